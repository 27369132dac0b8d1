#pragma once

#include "draw/Drawing.h"
#include "plot/Hpgl.h"

namespace skiagraf {

// The plot page of the dial types that write their own frame instead of the
// header's border, in millimetres (16157 x 11040 plotter units).
constexpr double kFramedPlotWidthMm = 16157.0 / hpgl::kUnitsPerMm;
constexpr double kFramedPlotHeightMm = 11040.0 / hpgl::kUnitsPerMm;

// Writes a drawing of that page as a plot file: "IN;VS 1;PA;", the drawing with the
// unit multiplier k, the page frame ";PU 1 1;PD 16157 1 16157 11040 1 11040 1 1;"
// (times k) and ";SP 0;IN;".
void WriteFramedDrawingHpgl(HpglWriter& writer, const Drawing& drawing, int k);

// Writes a drawing of the plotter page under the plot file's own header and border:
// the header, the line width for lines, the drawing and ";IW;IN;".
void WriteHeaderedDrawingHpgl(HpglWriter& writer, const Drawing& drawing);

}  // namespace skiagraf
