// The quadrant: its date scales, its hour lines read with a plumb line, and its plot file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "astro/SunPosition.h"
#include "base/UserInterface.h"
#include "dials/DialTypeRegistry.h"
#include "dials/DialPlotFile.h"
#include "dials/quadrant/QuadrantDial.h"
#include "draw/Drawing.h"
#include "plot/DxfConverter.h"
#include "plot/Hpgl.h"
#include "plot/PlotSave.h"
#include "SiteDesign.h"
#include "support/DrawingGeometry.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

using testing::DistanceToLine;
using testing::LinesWhere;
using testing::RayCrossing;

constexpr double kDeg = 0.017453292519943295;

DialSettings Quadrant(double latitude, int scale = 0) {
  DialSettings s = testing::SiteDesign('q', latitude, 7, 17);
  s.AltitudeDialKind = 0;
  s.QuadrantDateScale = scale;
  s.QuadrantSize = 150;
  s.YearRoundBand = false;
  return s;
}

QuadrantPage Page() {
  QuadrantPage p;
  p.width = 280;
  p.height = 198;
  p.radius = 150;
  p.unit = 1.5;
  return p;
}

TEST(QuadrantDial, DateRadiiOfTheThreeScales) {
  const double m = 150;
  DialSettings s = Quadrant(47);
  const int june21 = DayOfYear(s.ReferenceYear, 6, 21), december21 = DayOfYear(s.ReferenceYear, 12, 21);
  // Half-year band: 21 June inside, 21 December outside; reversed with the summer arc outside.
  EXPECT_NEAR(QuadrantCalendarRadius(s, m, june21), m / 2, 1e-9);
  EXPECT_NEAR(QuadrantCalendarRadius(s, m, december21), m, 1e-9);
  s.SummerArcOutside = true;
  EXPECT_NEAR(QuadrantCalendarRadius(s, m, june21), m, 1e-9);
  EXPECT_NEAR(QuadrantCalendarRadius(s, m, december21), m / 2, 1e-9);
  // Year-round band: 1 January on m/2, 31 December on m.
  s.YearRoundBand = true;
  EXPECT_NEAR(QuadrantCalendarRadius(s, m, 1), m / 2, 1e-9);
  EXPECT_NEAR(QuadrantCalendarRadius(s, m, DayOfYear(s.ReferenceYear, 12, 31)), m, 1e-9);

  // Declination scale, year round: the equinox on 3m/4 either way, the solstices on the edges.
  const double eps = s.SolsticeDeclination;
  for (bool outside : {false, true}) {
    s.SummerArcOutside = outside;
    EXPECT_NEAR(QuadrantDeclinationRadius(s, m, 0), 0.75 * m, 1e-9);
    EXPECT_NEAR(QuadrantDeclinationRadius(s, m, eps), outside ? m : m / 2, 1e-9);
    EXPECT_NEAR(QuadrantDeclinationRadius(s, m, -eps), outside ? m / 2 : m, 1e-9);
  }
  // Half-year fold: both solstices on one radius, the equinox on the other edge.
  s.YearRoundBand = false;
  for (bool outside : {false, true}) {
    s.SummerArcOutside = outside;
    EXPECT_NEAR(QuadrantDeclinationRadius(s, m, eps), QuadrantDeclinationRadius(s, m, -eps), 1e-9);
    EXPECT_NEAR(QuadrantDeclinationRadius(s, m, 10), QuadrantDeclinationRadius(s, m, -10), 1e-9);
    EXPECT_NEAR(QuadrantDeclinationRadius(s, m, eps), outside ? m : m / 2, 1e-9);
    EXPECT_NEAR(QuadrantDeclinationRadius(s, m, 0), outside ? m / 2 : m, 1e-9);
  }

  // Stereographic: +eps on R, the equinox on R tan((90 - eps)/2), -eps on R tan^2.
  const double R = QuadrantStereographicOuter(m, 1.5);
  EXPECT_NEAR(R, m - 13 * 1.5, 1e-12);
  const double t = std::tan((90 - eps) / 2 * kDeg);
  EXPECT_NEAR(QuadrantStereographicRadius(R, eps, eps), R, 1e-9);
  EXPECT_NEAR(QuadrantStereographicRadius(R, eps, 0), R * t, 1e-9);
  EXPECT_NEAR(QuadrantStereographicRadius(R, eps, -eps), R * t * t, 1e-9);
}

// The drawn arcs stand where the scale puts them: 21 June and 21 December of the
// half-year band, and the equinox arc of the year-round declination scale.
TEST(QuadrantDial, DrawnArcsLieOnTheirRadii) {
  DialSettings s = Quadrant(47);
  const Drawing d = BuildQuadrantDial(s, Page());
  // The corner C: where the two bounding radii meet.
  const auto frames = LinesWhere(d, ElementKind::Frame, [](const ElementTag&) { return true; });
  ASSERT_GE(frames.size(), 2u);
  const MmPoint C = frames[1]->points[1];
  const auto radiusOf = [&](const Drawing& dr, const std::string& label) {
    const auto arcs = LinesWhere(dr, ElementKind::DateLine, [&](const ElementTag& t) { return t.dateLabel == label; });
    EXPECT_EQ(arcs.size(), 1u) << label;
    if (arcs.empty()) return -1.0;
    const MmPoint p = arcs.front()->points[arcs.front()->points.size() / 2];
    return std::hypot(p.x - C.x, p.y - C.y);
  };
  EXPECT_NEAR(radiusOf(d, "21/6"), 75, 1e-6);
  EXPECT_NEAR(radiusOf(d, "21/12"), 150, 1e-6);
  s.SummerArcOutside = true;
  const Drawing reversed = BuildQuadrantDial(s, Page());
  EXPECT_NEAR(radiusOf(reversed, "21/6"), 150, 1e-6);
  EXPECT_NEAR(radiusOf(reversed, "21/12"), 75, 1e-6);

  s = Quadrant(47, 1);
  s.YearRoundBand = true;
  const Drawing zodiac = BuildQuadrantDial(s, Page());
  const auto equinox = LinesWhere(zodiac, ElementKind::DateLine,
                                  [](const ElementTag& t) { return std::fabs(t.declination.Deg()) < 1e-6; });
  ASSERT_EQ(equinox.size(), 1u);
  const MmPoint p = equinox.front()->points.front();
  EXPECT_NEAR(std::hypot(p.x - C.x, p.y - C.y), 112.5, 1e-6);
  // 19 arcs every 10 degrees of ecliptic longitude, the sign boundaries in colour 6.
  const auto arcs = LinesWhere(zodiac, ElementKind::DateLine, [](const ElementTag&) { return true; });
  EXPECT_EQ(arcs.size(), 19u);
  EXPECT_EQ(std::count_if(arcs.begin(), arcs.end(), [](const Element* e) { return e->stroke.pen == 6; }), 7);
}

// The instrument in 3-D: the edge from the far end of the upper radius through C
// points at the sun; a plumb line hangs from C. In the plane of the quadrant, with x
// along the upper radius and y along the other one (away from the edge), the plumb
// line's direction is found from the world vectors alone. Where it crosses the arc of
// the day, the hour line of the time must pass.
MmPoint PlumbDirection(double altitude, double azimuth) {
  const double h = altitude * kDeg, A = azimuth * kDeg;
  // x east, y north, z up; azimuth from south, west positive.
  const std::array<double, 3> sun = {-std::cos(h) * std::sin(A), -std::cos(h) * std::cos(A), std::sin(h)};
  const std::array<double, 3> edge = {-sun[0], -sun[1], -sun[2]};  // C to the far end
  const std::array<double, 3> down = {0, 0, -1};
  const auto dot = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  };
  std::array<double, 3> side = {down[0] - dot(down, edge) * edge[0], down[1] - dot(down, edge) * edge[1],
                                down[2] - dot(down, edge) * edge[2]};
  const double n = std::sqrt(dot(side, side));
  for (double& c : side) c /= n;
  return {dot(down, edge), dot(down, side)};
}

struct Instant {
  int month, day;
  double time;
};

void CheckPlumbLine(const DialSettings& s, const std::vector<Instant>& instants, const std::string& what) {
  const Drawing d = BuildQuadrantDial(s, Page());
  const auto frames = LinesWhere(d, ElementKind::Frame, [](const ElementTag&) { return true; });
  const MmPoint C = frames[1]->points[1];
  int checked = 0;
  for (const Instant& at : instants) {
    const double day = DayOfYear(s.ReferenceYear, at.month, at.day);
    const double longitude = s.ZoneTime ? s.Longitude : s.ZoneMeridian;
    const SunPosition sun = SunPositionAtTime(s.ReferenceYear, day, s.MeanTimeConstruction, at.time, s.Latitude,
                                              longitude, s.ZoneMeridian);
    if (sun.Altitude <= 0.5) continue;
    const std::string label = std::to_string(at.day) + "/" + std::to_string(at.month);
    const auto arcs = LinesWhere(d, ElementKind::DateLine, [&](const ElementTag& t) { return t.dateLabel == label; });
    ASSERT_EQ(arcs.size(), 1u) << what << " " << label;
    const auto cross = RayCrossing(C, PlumbDirection(sun.Altitude, sun.Azimuth), arcs.front()->points);
    ASSERT_TRUE(cross.has_value()) << what << " " << label;
    // Local apparent time draws the afternoon line of T as the morning line of 24 - T.
    const auto lines = LinesWhere(d, ElementKind::HourLine, [&](const ElementTag& t) {
      return std::fabs(t.time - at.time) < 1e-9 || (!s.ZoneTime && !s.MeanTimeConstruction &&
                                                    std::fabs(t.time - (24 - at.time)) < 1e-9);
    });
    ASSERT_FALSE(lines.empty()) << what << " no line for " << at.time;
    double best = 1e9;
    for (const Element* e : lines) best = std::min(best, DistanceToLine(*cross, e->points));
    EXPECT_LT(best, 0.3) << what << " " << label << " at " << at.time << " h=" << sun.Altitude;
    ++checked;
  }
  EXPECT_GE(checked, static_cast<int>(instants.size()) / 2) << what;
}

TEST(QuadrantDial, PlumbLineFallsOnTheHourLineOfTheTime) {
  const std::vector<Instant> summerHalf = {{7, 1, 9},   {8, 11, 15},  {9, 21, 12}, {10, 1, 10.5},
                                           {11, 11, 14}, {12, 1, 13}, {6, 21, 8},  {9, 11, 16}};
  for (double latitude : {47.0, 52.5, -33.9, -45.0}) {
    DialSettings s = Quadrant(latitude);
    s.HourInterval = '1';  // half hours
    CheckPlumbLine(s, summerHalf, "local apparent time " + std::to_string(latitude));
    // Zone time: the canvas keeps the afternoon (7..17 spans noon, 17 - 12 >= 12 - 7).
    s.ZoneTime = true;
    s.MeanTimeConstruction = true;
    CheckPlumbLine(s, {{7, 1, 13}, {8, 11, 15}, {9, 21, 12.5}, {11, 11, 14}, {12, 1, 16}},
                   "zone mean time " + std::to_string(latitude));
    // The year-round band.
    s.YearRoundBand = true;
    CheckPlumbLine(s, {{1, 1, 13}, {3, 16, 15}, {5, 1, 12.5}, {8, 16, 14}, {11, 1, 16}},
                   "year round " + std::to_string(latitude));
  }
}

TEST(QuadrantDial, HourRangesOfTheCanvas) {
  DialSettings s = Quadrant(47);
  s.ZoneTime = true;
  const auto times = [&](const DialSettings& d) {
    std::vector<double> t;
    const Drawing drawing = BuildQuadrantDial(d, Page());  // kept alive while its elements are read
    for (const Element* e : drawing.OfKind(ElementKind::HourNumber)) t.push_back(e->tag.time);
    std::sort(t.begin(), t.end());
    t.erase(std::unique(t.begin(), t.end()), t.end());
    return t;
  };
  // 8..15: 15 - 12 < 12 - 8, so the morning is drawn.
  s.DialTimeStart = 8;
  s.DialTimeEnd = 15;
  EXPECT_EQ(QuadrantCanvasHours(s), std::make_pair(8, 12));
  // 10..16: the afternoon.
  s.DialTimeStart = 10;
  s.DialTimeEnd = 16;
  EXPECT_EQ(QuadrantCanvasHours(s), std::make_pair(12, 16));
  EXPECT_EQ(times(s), (std::vector<double>{12, 13, 14, 15, 16}));
  // Temporal bounds above 12 are taken as 12.
  s.TemporalHourLines = true;
  s.DialTemporalStart = 2;
  s.DialTemporalEnd = 15;
  EXPECT_EQ(QuadrantTemporalHours(s), std::make_pair(2, 12));
  const auto temporal = BuildQuadrantDial(s, Page());
  const auto lines = LinesWhere(temporal, ElementKind::HourLine, [](const ElementTag& t) {
    return t.family == LineFamily::Temporal;
  });
  ASSERT_FALSE(lines.empty());
  double highest = 0;
  for (const Element* e : lines) highest = std::max(highest, e->tag.time);
  EXPECT_LE(highest, 12.0);
  // Temporal hours beyond 65 degrees: the notice only.
  s.Latitude = 66;
  const Drawing refused = BuildQuadrantDial(s, Page());
  EXPECT_TRUE(refused.Refused());
  EXPECT_FALSE(refused.OfKind(ElementKind::Message).empty());
  EXPECT_TRUE(refused.OfKind(ElementKind::HourLine).empty());
}

// Hour lines leave the quadrant across the vertical radius at the interpolated
// crossing: no vertex lies left of C, and lines that set end on the radius.
TEST(QuadrantDial, HourLinesStayInsideTheQuadrant) {
  DialSettings s = Quadrant(60);
  s.DialTimeStart = 4;
  s.DialTimeEnd = 12;
  s.YearRoundBand = true;
  const Drawing d = BuildQuadrantDial(s, Page());
  const MmPoint C = LinesWhere(d, ElementKind::Frame, [](const ElementTag&) { return true; })[1]->points[1];
  int onRadius = 0;
  for (const Element* e : LinesWhere(d, ElementKind::HourLine, [](const ElementTag&) { return true; })) {
    for (const MmPoint& p : e->points) EXPECT_GE(p.x, C.x - 1e-9);
    for (const MmPoint& p : {e->points.front(), e->points.back()})
      if (std::fabs(p.x - C.x) < 1e-6) ++onRadius;
  }
  EXPECT_GT(onRadius, 0);  // 4 h and 5 h at 60 degrees rise during the year
}

std::string PlotText(const DialSettings& s, int k) {
  std::ostringstream out;
  HpglWriter w(out, k, 1);
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  EXPECT_TRUE(WriteQuadrantDialPlot(w, s, {}, nullptr));
  return out.str();
}

TEST(QuadrantDial, PlotFile) {
  SetCurrentLanguage(Language::English);
  DialSettings s = Quadrant(47, 1);
  const std::string text = PlotText(s, 1);
  EXPECT_EQ(text.rfind("IN;VS 1;PA;", 0), 0u);
  EXPECT_NE(text.find(";PU 1 1;PD 16157 1 16157 11040 1 11040 1 1;"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 9), ";SP 0;IN;");
  // The zodiac legend's start dates are the fixed German labels, whatever the language.
  for (const char* label : {"(21.Mar -)", "(21.Mai -)", "(23.Okt -)", "(22.Dez -)", "(19.Feb -)"})
    EXPECT_NE(text.find(std::string(";LB") + label), std::string::npos) << label;
  EXPECT_NE(text.find(";SP 6;"), std::string::npos);
  EXPECT_NE(text.find(";SP 2;"), std::string::npos);

  // Feeding a DXF: plain plotter units for the calendar and declination scales, 25
  // times larger for the stereographic scale, with the converter's unit scale to match.
  EXPECT_EQ(PlotText(s, hpgl::kDxfMultiplier), text);
  {
    DialSettings calendar = s;
    calendar.QuadrantDateScale = 1;
    EXPECT_EQ(DxfUnitScaleOf(calendar), 40);
  }
  s.QuadrantDateScale = 2;
  const std::string gunter = PlotText(s, 1), gunterDxf = PlotText(s, hpgl::kDxfMultiplier);
  EXPECT_NE(gunterDxf.find(";PU 25 25;PD 403925 25"), std::string::npos);
  EXPECT_NE(gunter.find("Gunter - Quadrant"), std::string::npos);
  EXPECT_EQ(DxfUnitScaleOf(s), 1000);
  SetCurrentLanguage(Language::German);
}

// The DXF drawing is in millimetres whichever multiplier its plot file took: the page
// frame ends at 403.925 mm and the title is as high as in the plain file.
TEST(QuadrantDial, DxfInMillimetresForEveryScale) {
  for (int scale : {0, 1, 2}) {
    DialSettings s = Quadrant(47, scale);
    std::ostringstream plot;
    HpglWriter writer(plot, hpgl::kDxfMultiplier);
    ScriptedUserInterface ui;
    ScopedUserInterface scoped(ui);
    ASSERT_TRUE(WriteQuadrantDialPlot(writer, s, {}, nullptr));
    const DxfConversion dxf = ConvertHpglText(plot.str(), 1, DxfUnitScaleOf(s));
    ASSERT_TRUE(dxf.converted) << scale;
    std::stringstream in(dxf.dxf.substr(dxf.dxf.find("ENTITIES")));
    std::string code, value, entity;
    double maxX = 0, tallest = 0;
    std::getline(in, value);
    while (std::getline(in, code) && std::getline(in, value)) {
      const int c = std::stoi(code);
      if (c == 0) entity = value.substr(0, value.find('\r'));
      if (c == 10) maxX = std::max(maxX, std::stod(value));
      if (c == 40 && entity == "TEXT") tallest = std::max(tallest, std::stod(value));
    }
    EXPECT_NEAR(maxX, 403.925, 0.01) << scale;
    EXPECT_NEAR(tallest, 4.48, 0.05) << scale;  // the title's characters, 0.448 cm
  }
}

// Zone time across noon and the mean-time half years give two quadrants side by side;
// the mirrored file turns the left one over.
TEST(QuadrantDial, TwoQuadrantsInThePlotFile) {
  DialSettings s = Quadrant(47);
  s.QuadrantMirrored = false;
  const auto corners = [](const Drawing& d) {
    std::vector<std::pair<MmPoint, MmPoint>> radii;  // C and the far end of the upper radius
    for (const Element* e : LinesWhere(d, ElementKind::Frame, [](const ElementTag&) { return true; }))
      if (e->points.size() == 3) radii.emplace_back(e->points[1], e->points[0]);
    return radii;
  };
  EXPECT_EQ(corners(BuildQuadrantDial(s, PlotQuadrantPage(s))).size(), 1u);
  s.ZoneTime = true;
  const Drawing zone = BuildQuadrantDial(s, PlotQuadrantPage(s));
  auto two = corners(zone);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_GT(two[0].second.x, two[0].first.x);
  const auto times = [](const Drawing& d, double low, double high) {
    int n = 0;
    for (const Element* e : d.OfKind(ElementKind::HourLine)) n += e->tag.time >= low && e->tag.time <= high;
    return n;
  };
  EXPECT_GT(times(zone, 7, 11), 0);
  EXPECT_GT(times(zone, 13, 17), 0);
  s.QuadrantMirrored = true;
  two = corners(BuildQuadrantDial(s, PlotQuadrantPage(s)));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_LT(two[0].second.x, two[0].first.x);  // the left quadrant opens to the left
  EXPECT_GT(two[1].second.x, two[1].first.x);
  EXPECT_GT(two[1].first.x, two[0].first.x);
  s.ZoneTime = false;
  s.QuadrantMirrored = false;
  s.MeanTimeConstruction = true;
  EXPECT_EQ(corners(BuildQuadrantDial(s, PlotQuadrantPage(s))).size(), 2u);
}

TEST(QuadrantDial, PanelNotes) {
  SetCurrentLanguage(Language::German);
  DialSettings s = Quadrant(47);
  EXPECT_EQ(QuadrantPanelNotes(s).first.rfind("Bei wahrer Ortszeit", 0), 0u);
  s.ZoneTime = true;
  EXPECT_EQ(QuadrantPanelNotes(s).first.rfind("Die Anzeige von Zeiten am Zonenmeridian", 0), 0u);
  s.ZoneTime = false;
  s.MeanTimeConstruction = true;
  EXPECT_EQ(QuadrantPanelNotes(s).first.rfind("Stundenlinien mit Zeitgleichung", 0), 0u);
  s.YearRoundBand = true;
  EXPECT_EQ(QuadrantPanelNotes(s).first.rfind("Die Stundenlinien werden nur", 0), 0u);
}

}  // namespace
}  // namespace skiagraf
