#pragma once

#include <array>
#include <optional>
#include <string>

#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

struct DialPlotRequest;
class CoordinateListTarget;

// The bifilar dial after Michnik: a horizontal plate without a gnomon, two threads
// stretched above it. Thread 1 runs north-south, level, in the vertical plane through
// the origin; thread 2 is any straight line through two points. Time and date are read
// where the shadows of the two threads cross.
//
// Dial coordinates: x east, y north, z up, millimetres, the origin on the plate below
// the middle of thread 1.

// The four thread ends as the construction uses them: the classical arrangement
// applied, heights multiplied by the height scale, thread 1 made level and put into
// the north-south plane when it was not (`thread1Corrected`).
struct BifilarThreads {
  std::array<BifilarPoint, 4> p;
  bool thread1Corrected = false;
};
BifilarThreads BifilarThreadsOf(const DialSettings& s, double heightScale);

// The crossing of the two thread shadows on the plate for a sun at altitude h and
// azimuth A (degrees; azimuth from south, west positive), in dial coordinates (x east,
// y north). Empty when the two shadows are parallel there.
std::optional<std::pair<double, double>> BifilarShadowCrossing(const BifilarThreads& t, double altitude,
                                                               double azimuth);

// "P1 (x,y,z)" with one decimal each, as the labels show a thread end.
std::string BifilarPointText(const char* name, const BifilarPoint& p);

// The page the dial is laid out on, in millimetres.
struct BifilarPage {
  double width = 280, height = 198;
  double frame = 1.25;  // the frame stands this far inside the page
  double unit = 0.25;   // one device unit: the tolerances of the joining test and the marks
  double font = 4;      // label font; the title is half as large again
};

struct BifilarRequest {
  BifilarPage page;
  MmPoint origin;            // the point below thread 1's middle, on the page
  double heightScale = 1.0;  // multiplies every height
  bool grid = false;         // the 10 mm grid in colour 9
};

// Where the origin stands on the page: as requested, or in the middle of the page
// when the request puts it outside.
MmPoint BifilarOrigin(const BifilarPage& page, MmPoint requested);

// The whole dial: frame, grid, date lines, pole point, hour lines with their numbers,
// labels and the symbol of thread 1's height, each element tagged. Its messages: the
// correction of thread 1, and the parallel shadows, which stop the construction.
Drawing BuildBifilarDial(const DialSettings& s, const BifilarRequest& request);

// The request for the drawing window's canvas (`onScreen`: pixels) or the printer
// page (tenths of a millimetre) of width x height units.
BifilarRequest CanvasBifilarRequest(double width, double height, bool onScreen, const DrawingView& view);

// The canvas and printer construction of the dial-type table.
void DrawBifilarDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);

// The plot file: page 16400 x 11480 plotter units, the origin taken from the drawing
// window, the same lines as the canvas.
bool WriteBifilarDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                          CoordinateListTarget* list);

}  // namespace skiagraf
