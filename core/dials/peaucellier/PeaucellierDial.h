#pragma once

#include <array>

#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

struct DialPlotRequest;
class CoordinateListTarget;

// The hybrid Peaucellier dial: a horizontal azimuthal dial. The shadow of a vertical
// gnomon standing at O is read against straight date lines that run east-west at a
// distance R / (1 + k tan(delta)) from O on either side; with that spacing the hour
// lines are straight too.
//
// On the page the meridian runs from O to the right, towards the pole of the
// observer's hemisphere; the afternoon side lies below it in the northern hemisphere
// and above it in the southern one, so that the page shows the plate as seen from
// above.

// Latitudes below this (in magnitude) are refused.
constexpr double kPeaucellierLatitudeLimit = 29.0;

// The highest latitude (in magnitude) the dial is constructed for: a date line runs
// from sunrise to one hour from noon, so on the winter solstice's line the sun must
// rise at least an hour before noon, tan|phi| tan(epsilon) <= cos 15 deg (about 65.8
// deg). Nearer the pole that line has no such piece and its points run off to
// infinity (the summer line's sun does not set at all beyond 90 deg - epsilon).
double PeaucellierUpperLatitude(double obliquity);

// The constants of a design: k and R with their defaults for a stored 0.
struct PeaucellierConstants {
  double k = -0.8749;
  double unit = 35;  // R in millimetres, before the scaling factor
};
PeaucellierConstants PeaucellierConstantsOf(const DialSettings& s);

// The declinations of the seven date lines, from +epsilon (j = 0, summer solstice)
// through 0 (j = 3) to -epsilon (j = 6): epsilon * sin(10 i deg), rounded to 0.001
// deg, for i = 9, 12, ..., 27.
std::array<double, 7> PeaucellierDeclinations(double obliquity);

struct PeaucellierPage {
  double width = 280, height = 198;
  double unit = 0.25;       // one device unit in millimetres
  bool print = false;       // printer page: wider lines, the origin kept on the page
  double legendFont = 6.7;  // Times New Roman of the legend
  double letterFont = 5.3;  // "N" / "S" beside O and the date-line letters
};

struct PeaucellierRequest {
  PeaucellierPage page;
  MmPoint origin;     // O, the foot of the vertical gnomon
  double scale = 1;   // the scaling factor, multiplies R
};

// The whole dial: date lines with their letters, the noon line, the north arrow,
// hour lines with their numbers and subdivisions, and the legend. Refused (the two
// lines that say why on the face, and the message): latitudes nearer the equator than
// 29 degrees or beyond PeaucellierUpperLatitude, and a Peaucellier constant that puts
// a date line at infinity.
Drawing BuildPeaucellierDial(const DialSettings& s, const PeaucellierRequest& request);

// The request for the drawing window's canvas (`onScreen`: pixels) or the printer
// page (tenths of a millimetre) of width x height units.
PeaucellierRequest CanvasPeaucellierRequest(double width, double height, bool onScreen, const DrawingView& view);

// The canvas and printer construction of the dial-type table.
void DrawPeaucellierDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);

// The plot file: the same lines on the plotter page, O taken from the drawing window.
bool WritePeaucellierDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                              CoordinateListTarget* list);

}  // namespace skiagraf
