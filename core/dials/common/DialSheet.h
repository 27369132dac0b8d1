#pragma once

#include <string>

#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "plot/Hpgl.h"

namespace skiagraf {

// The sheet of the dials that are laid out on a page of their own (quadrant,
// azimuthal dial): its size in millimetres on the canvas, the printer page or the
// plot file, the notice of refused temporal hours, and the routines that paint the
// sheet on a surface and write it into a plot file.

struct DialSheet {
  double width = 280, height = 198;  // mm
  double margin = 0;                 // mm, a clip on the printer page
  double font = 3.5;                 // labels, mm
  double titleFont = 5;              // the title, mm
};

// The drawing window's canvas (`onScreen`, fonts for large screen fonts too) or the
// printer page, with `printFont` as the label size on paper.
DialSheet CanvasDialSheet(double width, double height, bool onScreen, const DrawingView& view, double printFont);

// Temporal hours beyond the latitude limit: the notice "Temporalstunden sind in
// dieser geogr. Breite nicht möglich! / Die Sonnenuhr wird deshalb nicht konstruiert."
// in navy, and below it the dial's title; the drawing is refused.
void AddTemporalHoursRefusal(Drawing& d, const DialSheet& sheet, const std::string& title);

// Paints the drawing of a sheet made by CanvasDialSheet on the surface.
void PaintDialSheet(const Drawing& d, const DialSheet& sheet, DrawSurface& surface, bool onScreen,
                    const DrawingView& view);

// Writes the drawing as a framed plot file with the unit multiplier k; a refused
// drawing tells the user why (error box) and writes nothing (false).
bool WriteDialSheetPlot(HpglWriter& writer, const Drawing& d, int k);

}  // namespace skiagraf
