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

// Sawyer's equiangular dial on a horizontal plate. The full-hour lines are straight
// lines through one centre C, `SawyerLineAngle` degrees apart; C lies
// `SawyerLineCenter` millimetres from the point O along the noon line, towards the
// pole. A vertical pin of height `GnomonHeight` stands on the date scale at the mark
// of the day; its shadow crosses the day's date line on the hour line of the time.
// Near the instant at which the pin's shadow runs along an hour line (true noon for
// the apparent-time kinds) the tip of the shadow itself lies on the hour line.
//
// Plate coordinates: millimetres from O, x to the right and y up the page; the page's
// up is the direction of the noon shadow (north in the northern hemisphere, south in
// the southern), its right is east in the north and west in the south, so that the
// southern dial is the northern one seen from below.

struct SawyerPoint {
  double x = 0;
  double y = 0;
};

// One day of the date scale: where the pin stands, and the date line on which the
// shadow is read that day.
struct SawyerDate {
  int day = 0;              // day of the reference year
  std::string label;        // the sign of the zodiac or the date
  bool rising = false;      // the declination grows on that day
  double declination = 0;   // degrees, at noon of the zone meridian
  double equationOfTime = 0;  // degrees of hour angle
  double shift = 0;         // hour angle (degrees) of the hour lines' time shift on that day
  SawyerPoint pin;          // where the pin stands
  // The date line: where the pin's shadow crosses the hour line of each instant,
  // pieces broken where the shadow does not reach the hour line. Empty when the date
  // line of an earlier day with (nearly) the same declination is drawn instead.
  std::vector<std::vector<SawyerPoint>> line;
  std::string lineLabel;    // the labels of every day read on this line
};

struct SawyerHourLine {
  double time = 0;   // dial time, hours
  bool full = true;  // a full hour
  double angle = 0;  // degrees from the noon line, positive to the afternoon side
  SawyerPoint from, to;  // the piece crossed by the date lines
};

// Mean time with half figure-eights: the mean-time point of each day for one hour,
// over the half year of rising (December to June) or falling declination.
struct SawyerHalfLoop {
  double time = 0;
  bool rising = false;
  std::vector<std::vector<SawyerPoint>> pieces;
};

struct SawyerGeometry {
  bool refused = false;
  std::string refusal;            // why the design cannot be built
  double latitude = 0;
  int kind = 0;                   // SawyerTimeKind 0..3
  double lineAngle = 5;           // degrees per hour
  double gnomon = 35;             // pin height
  SawyerPoint centre;             // C
  double lineShift = 0;           // hour angle (degrees) of the lines' constant shift (zone time)
  std::vector<SawyerDate> dates;
  std::vector<SawyerPoint> dateScale;  // the line or loop the pin stands on
  std::vector<SawyerHourLine> hours;
  std::vector<SawyerHalfLoop> loops;
  SawyerPoint low, high;          // bounds of everything drawn
};

// The angle of the hour lines per hour and the limits of the design.
constexpr double kSawyerMinLatitude = 24, kSawyerMaxLatitude = 65;

SawyerGeometry ComputeSawyerDial(const DialSettings& s);

// The record's time kind, 0..3 (a settings file may carry 4: read as the last kind).
inline int SawyerTimeKindOf(const DialSettings& s) { return s.SawyerTimeKind < 0 ? 0 : s.SawyerTimeKind > 3 ? 3 : s.SawyerTimeKind; }

// Where the pin stands for a declination and a time shift of the hour lines (degrees
// of hour angle; the equation of time for mean time with straight hour lines).
std::optional<SawyerPoint> SawyerPinPlace(const SawyerGeometry& g, double declination, double shift);

// The page the dial is drawn on: width x height mm with a margin, the plate at `scale`
// mm on the page per mm (0: as large as fits, at most `maxScale`).
struct SawyerRequest {
  double width = 280, height = 198;
  double margin = 0;
  double scale = 0;
  double maxScale = 1;
  double fontMm = 4;
  double markMm = 1.2;
  bool titleBlock = true;
};

struct SawyerDrawing {
  Drawing drawing;
  double scale = 1;   // mm on the page per mm of the plate
  MmPoint origin;     // O on the page
};

SawyerDrawing BuildSawyerDial(const DialSettings& s, const SawyerRequest& request);

// The request of the drawing window's canvas (`onScreen`, pixels) or printer page.
SawyerRequest CanvasSawyerRequest(double width, double height, bool onScreen, const DrawingView& view);

// The drawing on the canvas or printer page, with the print's scale message.
SawyerDrawing CanvasSawyerDrawing(const DialSettings& s, double width, double height, bool onScreen,
                                  const DrawingView& view);

// The registry's canvas routine and plot file (true size, one unit one millimetre).
void DrawSawyerDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);
bool WriteSawyerDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                         CoordinateListTarget* list);

}  // namespace skiagraf
