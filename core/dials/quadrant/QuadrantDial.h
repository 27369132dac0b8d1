#pragma once

#include <string>
#include <utility>

#include "dials/common/DialSheet.h"
#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

struct DialPlotRequest;
class CoordinateListTarget;

// The quadrant: a quarter disc whose upper edge is aimed at the sun. A plumb line
// hung from the corner C falls at the angle of the sun's altitude from the downward
// vertical and crosses the arc of the day at the point that tells the time. Points
// are given by a radius r (the date) and an angle theta from the downward vertical
// towards the right (the altitude): (C.x + r sin theta, C.y + r cos theta), y down.

// Radii of a date, for a quadrant of radius m (everything in millimetres).
// Calendar scale: `day` is the day of the year (beyond the last day of the year for
// the second half-year band of a plot file, so that 1 January follows 31 December).
double QuadrantCalendarRadius(const DialSettings& s, double m, double day);
// Declination scale: `delta` in degrees, folded onto one band for the half year.
double QuadrantDeclinationRadius(const DialSettings& s, double m, double delta);
// Stereographic (Gunter) scale: R tan((90 - eps)/2) tan((90 + delta)/2).
double QuadrantStereographicRadius(double R, double epsilon, double delta);
// The outer radius of the stereographic date scale, m - 13 s.
double QuadrantStereographicOuter(double m, double unit);

// The point of radius r and angle theta (degrees from the downward vertical).
MmPoint QuadrantPoint(MmPoint centre, double r, double thetaDegrees);

// The ordinary hours a quadrant shows on the canvas: with zone time or mean time
// morning and afternoon lines differ, so a range across noon keeps one side (the
// first hour becomes 12 when last - 12 >= 12 - first, else the last hour does).
std::pair<int, int> QuadrantCanvasHours(const DialSettings& s);
// Temporal bounds above 12 are taken as 12.
std::pair<int, int> QuadrantTemporalHours(const DialSettings& s);

// Which quadrant of a plot file is drawn.
enum class QuadrantPart {
  Canvas,          // the one quadrant of the screen and the printer page
  Morning,         // zone time: hours up to noon
  Afternoon,       // zone time: hours from noon on
  SummerHalf,      // mean time: 21 June .. 21 December
  WinterHalf,      // mean time: 21 December .. 21 June
  Whole,           // a plot file that needs one quadrant only
};

// The page the quadrant is laid out on.
struct QuadrantPage : DialSheet {
  double radius = 150;     // m as drawn, mm
  double unit = 1;         // s, the drawing unit of the scale band, mm
  bool plotFile = false;   // the plot file's fixed zodiac start dates
  bool mirrored = false;   // the first quadrant of a plot file mirrored (QuadrantMirrored)
};

// The whole construction for the page: one quadrant for the canvas and the printer,
// one or two side by side for the plot file (morning and afternoon for zone time, the
// two half years for the mean-time construction). Refused (with its notice on the
// face) for temporal hours beyond 65 degrees of latitude.
Drawing BuildQuadrantDial(const DialSettings& s, const QuadrantPage& page);

// The page of the drawing window's canvas (`onScreen`) or the printer page.
QuadrantPage CanvasQuadrantPage(const DialSettings& s, double width, double height, bool onScreen,
                                const DrawingView& view);
// The page of the plot file (404 x 276 mm).
QuadrantPage PlotQuadrantPage(const DialSettings& s);

// The two notes of the drawing window's quadrant panel.
std::pair<std::string, std::string> QuadrantPanelNotes(const DialSettings& s);

// Registry routines: the canvas construction and the plot file.
void DrawQuadrantDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);
bool WriteQuadrantDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                           CoordinateListTarget* list);

// The unit multiplier of the quadrant's plot file when it feeds a DXF drawing: plain
// plotter units (1) for the calendar and the declination scale, 25 for the
// stereographic scale.
int QuadrantDxfMultiplier(const DialSettings& s);

}  // namespace skiagraf
