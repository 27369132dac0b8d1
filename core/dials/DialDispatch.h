#pragma once

#include <string>

#include "dials/DialTypeRegistry.h"
#include "dials/planar/PlanarDial.h"
#include "draw/Surface.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

// The routines below read the registry (DialTypeRegistry.h).

// The construction of a dial-type letter without a sub-kind chosen (the first entry
// of the letter); nullptr for letters that draw nothing (yet). Umbrella dials go by
// their orientation letter.
DialConstruction ConstructionFor(char letter);
// The same for the record's entry, honouring the sub-kind of letters that stand for
// several dial types ('z': the shepherd's dial, the hat dial or the polar-style cylinder).
DialConstruction ConstructionFor(const DialSettings& s);

// Draws the record's dial through the table, and the ham-dial aid over it when the
// view has one; false when nothing was drawn.
bool ConstructDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);

// The plot-file routine of the record's dial type; nullptr when it has none (yet).
DialPlotRoutine PlotRoutineFor(const DialSettings& s);

// Writes the record's dial through its plot-file routine, with the placements of
// `view` and no coordinate list; false when there is no routine or it refused.
bool WriteDialPlot(HpglWriter& writer, const DrawingView& view, const DialSettings& s);

// The caption of the drawing window for the record's dial: " Konstruktion einer "
// followed by the type's name ("horizontalen Sonnenuhr", "Zylindersonnenuhr
// (Hirtensonnenuhr)", ...); a type without a construction gets NotConstructedYetText.
std::string ConstructionCaption(const DialSettings& s);

// Told when a print or save command meets a dial type without a construction or
// plot-file routine: there would be nothing on the page or in the file.
std::string NoConstructionMessage();

// Whether entry `item` of the dial-type list (0..14) leads to a drawing today: the
// planar letters and the umbrella dial, the shepherd's dial of the cylinder entry and
// the horizontal altitude dial. The dial-type window greys the others, the drawing
// window says on its canvas that there is nothing to draw yet.
bool DialTypeItemConstructed(int item);

// The name of a dial-type list entry as running text: without its accelerator mark
// and the blanks around it.
std::string DialTypeItemName(int item);

// One line for a window title or a canvas note: "<name> – noch keine Konstruktion".
std::string NotConstructedYetText(const DialSettings& s);

// What the program draws today, for the About box: the names of the entries that
// have a construction, as one sentence.
std::string ConstructedDialTypesSentence();


}  // namespace skiagraf
