#pragma once

#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "astro/SunPosition.h"
#include "draw/Surface.h"
#include "horizon/HorizonProfile.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

// The three diagrams of the tables window: the equation of time over the year, the
// sun-path diagram in rectangular form (altitude against azimuth) and in polar form
// (the sky seen from above). Each is drawn by one routine for screen and printer
// through the drawing surface; the plotter versions write HPGL in plotter units.
// The options come from the diagram fields of DialSettings, the site from its
// location, the year from ReferenceYear.

enum class DiagramKind { EquationOfTime, SunPath, Polar };

// A horizon profile as the diagrams draw it: elevation of the skyline by azimuth
// (degrees from south, west positive) and the profile's name. Empty: no profile.
struct DiagramProfile {
  std::vector<std::pair<double, double>> points;  // (azimuth, elevation), ascending azimuth
  std::string name;
  bool empty() const { return points.empty(); }
  // Elevation of the point nearest to `azimuth`; -90 without points.
  double ElevationAt(double azimuth) const;
};

// The loaded horizon profile as the diagrams draw it; empty when none is loaded.
DiagramProfile DiagramProfileFrom(const HorizonProfile& profile);

// Geometry the canvas and the plotter versions share.
namespace diagram {

// Declinations of the date lines of the rectangular diagram with `perMonth` lines per
// month (1..3, 4 = solstices and equinox only), with the flag of a main line.
struct DateLine {
  double declination = 0;
  bool main = true;
  int zodiacIndex = 0;  // k = 1..7 of a main line, 0 for a sub-line
};
std::vector<DateLine> RectangularDateLines(const ObliquityData& ob, int perMonth);
// Declinations of the polar diagram: i = 0 .. 36/b with b = 6/V (18 for V = 4).
std::vector<DateLine> PolarDateLines(const ObliquityData& ob, int perMonth);

// Half the day arc H0 for a declination: 0 when the sun never rises, 180 when it
// never sets.
double HalfDayArc(double declination, double latitude);

// Altitude of the horizon of a dial plane (inclination i, 90 vertical; declination a)
// at azimuth A.
double PlaneHorizonAltitude(double azimuth, double inclination, double declination);
// True when the sun at (altitude, azimuth) lies behind the plane.
bool BehindPlane(double altitude, double azimuth, double inclination, double declination);

// Sub-divisions n of an hour (n + 1 lines per hour) from the HourInterval code.
int HourSubdivisions(const DialSettings& s);
// The hour-angle shift of zone time, lambda - Z, or 0 for local time.
double ZoneShift(const DialSettings& s);

// A day of an hour line: its date (month 0 is December of the year before), the
// declination and equation of time of 12:00 UT, and whether it lies after 21 June.
struct LineDay {
  int month = 0, day = 0;
  double declination = 0, equationOfTime = 0;
  bool secondHalf = false;
};
// The days the rectangular diagram's hour lines run through: without loops the days
// 21 June .. 21 December (the line depends on the declination only), with loops the
// chosen range; `fine` uses the plotter's days 2j + 1 in the months near the
// solstices and equinoxes.
std::vector<LineDay> HourLineDays(const DialSettings& s, bool fine);

// Texts of the diagrams in the current language.
std::string TimeScaleName(const DialSettings& s);   // local/zone, apparent/mean
std::string LoopRangeText(int range);               // "  for whole year" ...
std::string SunlitPeriodText(const DialSettings& s);  // earliest/latest sunlight on the plane

}  // namespace diagram

// Screen (true) or printer page. Left/top is the corner of the diagram's area.
void DrawEquationOfTimeGraph(DrawSurface& surface, double left, double top, bool zoneTime, bool screen,
                             double height, double width, const DialSettings& s);
void DrawSunPathDiagram(DrawSurface& surface, double left, double top, bool zoneTime, bool screen, double height,
                        double width, const DialSettings& s, const DiagramProfile& profile = {});
void DrawPolarSunPathDiagram(DrawSurface& surface, double width, double height, bool screen, const DialSettings& s,
                             const DiagramProfile& profile = {});

// The skyline in a diagram: draws nothing for an empty profile. `toSurface` maps
// (altitude, azimuth) to the surface.
template <typename Map>
void DrawHorizonProfile(DrawSurface& surface, const DiagramProfile& profile, const PenSpec& pen, Map toSurface,
                        bool closed) {
  if (profile.empty()) return;
  surface.SetPen(pen);
  std::vector<PointD> line;
  for (const auto& [azimuth, elevation] : profile.points) line.push_back(toSurface(elevation, azimuth));
  if (closed && !line.empty()) line.push_back(line.front());
  surface.Polyline(line);
}

// Draws the diagram of `kind` as the tables window shows it (screen) or prints it
// (printer page of width x height).
void DrawDiagram(DiagramKind kind, DrawSurface& surface, double width, double height, bool screen,
                 const DialSettings& s, const DiagramProfile& profile = {});

// Plotter files. Every coordinate is a plain plotter unit; the writer's unit
// multiplier is not applied (DXF conversion uses the unit scale 40).
struct EotPlotOptions {
  bool zoneTime = false;
  bool mirror = false;  // minute axis flipped
  double yFactor = 1.0;  // 0.05 .. 20
};
void WriteEquationOfTimeGraphHpgl(HpglWriter& w, const DialSettings& s, const EotPlotOptions& o);
void WriteSunPathDiagramHpgl(HpglWriter& w, const DialSettings& s, bool zoneTime, const DiagramProfile& profile = {});
void WritePolarDiagramHpgl(HpglWriter& w, const DialSettings& s, bool zoneTime, const DiagramProfile& profile = {});

// Suggested file names of the save panel ("EoT.plt", "Azi.plt", "Eot.dxf",
// "Sonnenpositionen.dxf").
std::string SuggestedDiagramFileName(DiagramKind kind, bool dxf);
// Unit scale of the DXF conversion of a diagram file.
constexpr double kDiagramDxfUnitScale = 40;

}  // namespace skiagraf
