#pragma once

#include <initializer_list>
#include <string>

#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"

namespace skiagraf {

// Hands a finished construction to the drawing window's canvas (`onScreen`) or the
// printer page: its messages go to the view's message list (or are shown at once when
// the view has none), and the drawing is painted through the canvas or printer
// transform of the surface (of a refused design only its notice and frame).
void ShowConstruction(const Drawing& drawing, DrawSurface& surface, bool onScreen, DrawingView& view);

// A construction's messages go to the view's message list, or are shown at once when
// the view has none; true unless the construction refused the design.
bool PassOnMessages(const Drawing& drawing, const DrawingView& view);

// The drawing without the elements of the given kinds: the plot files of some types
// write their frame, grid and legend as fixed commands of their own and take only the
// construction's lines from the drawing.
Drawing WithoutKinds(const Drawing& drawing, std::initializer_list<ElementKind> kinds);

// The lines per hour of an hour-interval choice ('0' .. '4': 60, 30, 20, 15 and
// 10 min); 1 for any other character.
int LinesPerHourOf(char interval);

// A number with `decimals` decimals and no leading blanks, for labels that run on
// after a caption.
std::string TrimmedReal(double value, int decimals);

}  // namespace skiagraf
