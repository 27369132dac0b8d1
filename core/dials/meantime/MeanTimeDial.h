#pragma once

#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

struct DialPlotRequest;
class CoordinateListTarget;

// The mean-time cone dial: the inside of a cone whose axis lies in the meridian,
// inclined by ConeAxisInclination against the northern horizon (the default, the
// latitude, puts it parallel to the earth's axis; above 90 degrees it rises towards
// the south). The apex is the cone's lower end, the cone opens upwards towards the
// raised pole. The nodus sits on the axis GnomonHeight from the apex; its shadow
// falls on the inside of the cone, where mean time is read on figure-eight hour lines
// and the date on the date lines. The drawing is the developed (unrolled) part of the
// cone that the shadow sweeps, at DrawingScale percent, printed side inwards: the
// apex at the foot point, the lowest generator of the cone running straight up from
// it, the morning hours to the left.

// The cone of a design, in millimetres on the page.
struct ConeDesign {
  double halfAngle = 12;        // alpha, degrees
  double axisInclination = 47;  // from the northern horizon through the zenith, degrees
  double nodus = 35;            // the nodus's distance from the apex, scaled
  double scale = 1;             // DrawingScale / 100
  int orientation = 0;          // 0 horizontal, 1 vertical, 2 inclining plane it is fixed to
};
ConeDesign ConeDesignOf(const DialSettings& s);

// Half angles below this give no cone to roll.
constexpr double kConeHalfAngleMin = 1.0;

struct MeanTimePage {
  double width = 280, height = 198;
  double textMm = 3.5;   // the legend's text height
  bool print = false;
};

struct MeanTimeRequest {
  MeanTimePage page;
  MmPoint apex;                    // the cone's apex on the page
  std::optional<MmPoint> legend;   // top left of the legend; nothing: the page's top left
};

// The developed cone: its cut outline with the glue flaps, the mean-time hour lines as
// the two half-year branches of their figure-eights (tagged with the half year), the
// date lines, the figure-eight of AnalemmaHour with the first of each month, the hour
// numbers, and the legend with the nodus's position; a refusal for a cone that cannot
// be rolled.
Drawing BuildMeanTimeDial(const DialSettings& s, const MeanTimeRequest& request);

// The request for the drawing window's canvas (`onScreen`: pixels) or the printer
// page (tenths of a millimetre) of width x height units.
MeanTimeRequest CanvasMeanTimeRequest(double width, double height, bool onScreen, const DrawingView& view);

// The canvas and printer construction of the dial-type table; on the printer page a
// cone that would run off the page is moved onto it.
void DrawMeanTimeDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);

// The plot file: the same drawing on the plotter page, the apex placed as on the
// drawing window's canvas, the whole cut outline moved onto the page where it would
// run off it.
MeanTimeRequest PlotFileMeanTimeRequest(const DialPlotRequest& request);
bool WriteMeanTimeDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                           CoordinateListTarget* list);

}  // namespace skiagraf
