#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dials/planar/PlanarDial.h"
#include "draw/Drawing.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

struct DialPlotRequest;
class CoordinateListTarget;

// The analemmatic dial: a gnomon perpendicular to the face, standing on the date scale
// at the mark of the day, throws its shadow onto the hour point of the time on an
// ellipse. The ellipse is the orthographic image, along the gnomon, of a circle of
// radius M in the plane of the equator; the date scale is the image of the earth's
// axis, the mark of declination d at M tan d from the centre along it. On the ground
// (vertical gnomon) the hour point of hour angle t lies at x = M sin t,
// y = M sin(latitude) cos t and the date mark at y = M cos(latitude) tan d; on a wall
// the gnomon is horizontal and perpendicular to the wall.

// A point of the face in millimetres from the centre of the ellipse: x to the right
// (east on the ground, along the wall on a wall), y up (north on the ground, up the
// wall).
struct FacePoint {
  double x = 0;
  double y = 0;
};

struct AnalemmaticHourPoint {
  double time = 0;        // the clock time of the point, hours
  double hourAngle = 0;   // degrees, negative in the morning
  FacePoint at;
};

struct AnalemmaticDateMark {
  int day = 0;            // day of the reference year
  std::string label;      // "1.3." / "21.6." or the sign of the zodiac
  bool labelled = true;   // false for the unlabelled ticks between the labels
  bool rising = false;    // the sun's declination grows on that day (labels to the left)
  double declination = 0; // degrees
  double equationOfTime = 0;  // degrees of hour angle
  FacePoint at;           // where the gnomon stands on that day
};

// With the equation of time at the hour points every hour is an arc of the ellipse
// over the year; its ticks are the days of the date marks.
struct AnalemmaticHourArc {
  double time = 0;
  std::vector<FacePoint> arc;
  std::vector<AnalemmaticDateMark> ticks;  // `at` is the point of the arc on that day
};

// The hour lines of the horizontal dial beside the analemmatic one, on the same noon
// line: lines from its centre for the same clock times, so that both read alike.
struct CombinedHourLine {
  double time = 0;
  FacePoint from, to;
};

struct AnalemmaticGeometry {
  double axis = 0;                 // M
  double minorAxis = 0;            // M sin(latitude) on the ground
  int face = 0;                    // AnalemmaticFace
  AnalemmaticTime time = AnalemmaticTime::Apparent;
  std::vector<FacePoint> ellipse;  // closed
  std::vector<AnalemmaticHourPoint> hours;
  std::vector<AnalemmaticHourArc> hourArcs;  // only with the equation of time at the hour points
  std::vector<AnalemmaticDateMark> dates;
  std::vector<FacePoint> dateScale;  // the line (or, with the equation of time, the curve) the gnomon stands on
  std::optional<FacePoint> north;    // direction of north on the face (the ground only)
  FacePoint combinedCentre;          // the horizontal dial's centre
  std::vector<CombinedHourLine> combined;
  FacePoint low, high;               // bounds of everything drawn
};

// The geometry of the record's analemmatic dial in millimetres of the face.
AnalemmaticGeometry ComputeAnalemmaticDial(const DialSettings& s);

// The hour angle (degrees) at which the sun stands at clock time `time` on `day`, for
// the time kind of the record (the equation of time counts only where the hour points
// carry it: with it in the date scale the gnomon's place takes care of it).
double AnalemmaticHourAngle(const DialSettings& s, double time, double equationOfTime = 0);

// Where the dial is drawn: a page of width x height mm with a margin, the dial at
// `scale` mm on the page per mm of the face (0: as large as fits), texts of `fontMm`.
struct AnalemmaticRequest {
  double width = 280, height = 198;
  double margin = 0;
  double scale = 0;
  double maxScale = 1;     // the dial is never drawn larger than this
  double fontMm = 4;
  double markMm = 1.2;     // radius of the hour dots, half length of the date ticks
  bool titleBlock = true;
};

struct AnalemmaticDrawing {
  Drawing drawing;
  double scale = 1;   // mm on the page per mm of the face
  MmPoint centre;     // the ellipse's centre on the page
};

AnalemmaticDrawing BuildAnalemmaticDial(const DialSettings& s, const AnalemmaticRequest& request);

// The canvas routine of the registry: the screen fits the dial to the canvas, the
// printer draws it at true size when it fits on the page and otherwise says at which
// scale it is printed.
void DrawAnalemmaticDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);

// The request of the canvas (`onScreen`, pixels) or printer page (tenths of a mm).
AnalemmaticRequest CanvasAnalemmaticRequest(double width, double height, bool onScreen, const DrawingView& view);

// The plot file: the dial at true size (one drawing unit is one millimetre, whatever
// the size of the dial), and the coordinate list when one is asked for.
bool WriteAnalemmaticDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                              CoordinateListTarget* list);

// The coordinate list for laying the dial out with a tape measure: every hour point
// and date mark in millimetres from the centre, CR LF line ends.
std::string AnalemmaticCoordinateList(const DialSettings& s);

// The SVG of the canvas, in millimetres.
std::string AnalemmaticDialSvg(const DialSettings& s, DrawingView& view, double width, double height, bool onScreen,
                               std::string* rejection = nullptr);

}  // namespace skiagraf
