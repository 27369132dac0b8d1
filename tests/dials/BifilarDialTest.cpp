// The bifilar dial: its hour and date lines checked against the crossing of the two
// thread shadows cast in 3-D, its edge cases and its plot file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/UserInterface.h"
#include "dials/DialPlotFile.h"
#include "dials/bifilar/BifilarDial.h"
#include "draw/Drawing.h"
#include "plot/Hpgl.h"
#include "support/DrawingDistance.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

constexpr double kRad = 0.017453292519943295;

struct Vec {
  double x, y, z;
};
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec Minus(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The direction towards the sun in dial coordinates (x east, y north, z up) for an
// hour angle (west positive) and a declination, at latitude phi.
Vec SunDirection(double hourAngle, double declination, double phi) {
  const double H = hourAngle * kRad, d = declination * kRad, f = phi * kRad;
  return {-std::cos(d) * std::sin(H), std::cos(f) * std::sin(d) - std::sin(f) * std::cos(d) * std::cos(H),
          std::sin(f) * std::sin(d) + std::cos(f) * std::cos(d) * std::cos(H)};
}

// The shadow of a thread is where the plane through the thread and the sun's direction
// meets the plate z = 0: the line n.x X + n.y Y = n . P. The crossing of two such lines,
// on the page (origin at `origin`, y down).
bool CrossingOnPage(const std::array<Vec, 4>& ends, Vec sun, MmPoint origin, MmPoint& out) {
  const Vec n1 = Cross(Minus(ends[1], ends[0]), sun), n2 = Cross(Minus(ends[3], ends[2]), sun);
  const double c1 = Dot(n1, ends[0]), c2 = Dot(n2, ends[2]);
  const double det = n1.x * n2.y - n1.y * n2.x;
  if (std::fabs(det) < 1e-12) return false;
  const double X = (c1 * n2.y - n1.y * c2) / det, Y = (n1.x * c2 - c1 * n2.x) / det;
  out = {origin.x + X, origin.y - Y};
  return true;
}

DialSettings Design(double latitude) {
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = 'f';
  s.UmbrellaMode = false;
  s.Latitude = latitude;
  s.Longitude = 10;
  s.ZoneMeridian = 15;
  s.ApparentTimeLines = true;
  s.MainTimeStart = 6;
  s.MainTimeEnd = 18;
  s.BifilarHourInterval = '1';  // 30 min
  s.DateLineMode = '1';         // 13 lines
  return s;
}

BifilarRequest Page(MmPoint origin) {
  BifilarRequest r;
  r.page = {600, 600, 1.25, 0.25, 4};
  r.origin = origin;
  return r;
}

std::array<Vec, 4> Ends(const DialSettings& s, double scale) {
  std::array<Vec, 4> v{};
  for (size_t i = 0; i < 4; ++i) v[i] = {s.BifilarPoints[i].x, s.BifilarPoints[i].y, s.BifilarPoints[i].z * scale};
  return v;
}

// The crossing of the two thread shadows, cast in 3-D, lies on the hour line of its
// time and on the date line of its declination: both hemispheres, local and zone
// time, thread 2 level or sloping and turned, heights scaled.
TEST(BifilarDialTest, ShadowCrossingLiesOnItsHourAndDateLine) {
  struct Case {
    double latitude;
    bool localTime;
    std::array<BifilarPoint, 4> threads;
    double scale;
  };
  const std::array<BifilarPoint, 4> level = {BifilarPoint{0, 50, 25}, {0, -50, 25}, {50, 0, 15}, {-50, 0, 15}};
  const std::array<BifilarPoint, 4> skew = {BifilarPoint{0, 40, 30}, {0, -60, 30}, {45, 15, 12}, {-55, -10, 22}};
  for (const Case& c : {Case{47.25, true, level, 1.0}, Case{-35, true, level, 1.0}, Case{52, false, skew, 1.5},
                        Case{-42, false, skew, 0.8}}) {
    SCOPED_TRACE(c.latitude);
    DialSettings s = Design(c.latitude);
    s.BifilarLocalTime = c.localTime;
    s.BifilarPoints = c.threads;
    BifilarRequest r = Page({300, 300});
    r.heightScale = c.scale;
    const Drawing d = BuildBifilarDial(s, r);
    ASSERT_TRUE(d.Messages().empty());
    const std::array<Vec, 4> ends = Ends(s, c.scale);
    const double shift = c.localTime ? 0 : s.Longitude - s.ZoneMeridian;
    int checked = 0;
    const auto crossing = [&](double T, double delta, MmPoint& p) {
      const Vec sun = SunDirection(15 * (T - 12) - shift, delta, c.latitude);
      return sun.z > std::sin(1 * kRad) && CrossingOnPage(ends, sun, r.origin, p);
    };
    const auto hourLine = [](double T) {
      return [T](const ElementTag& t) { return t.kind == ElementKind::HourLine && std::fabs(t.time - T) < 1e-9; };
    };
    for (double T = 6; T <= 18; T += 0.5) {
      for (int line = 0; line <= 36; line += 3) {
        const double delta = s.EclipticDeclinations[static_cast<size_t>(line)];
        MmPoint p, later, further;
        if (!crossing(T, delta, p) || !crossing(T + 0.03, delta, later) || !crossing(T, delta + 0.2, further))
          continue;
        if (p.x < 5 || p.y < 5 || p.x > 595 || p.y > 595) continue;
        // Where the crossing races across the plate (thread 2's shadow nearly parallel
        // to thread 1's) the lines' samples stand far apart; not a place to measure.
        if (std::hypot(later.x - p.x, later.y - p.y) > 2 || std::hypot(further.x - p.x, further.y - p.y) > 2) continue;
        SCOPED_TRACE(testing::Message() << "T=" << T << " delta=" << delta);
        const double onHour = DistanceToLines(d, p, hourLine(T));
        EXPECT_LT(onHour, 0.15);
        EXPECT_LT(DistanceToLines(d, p,
                             [&](const ElementTag& t) {
                               return t.kind == ElementKind::DateLine && std::fabs(t.declination.Deg() - delta) < 1e-9;
                             }),
                  0.15);
        // Nearer to its own hour line than to those half an hour away.
        EXPECT_LT(onHour, DistanceToLines(d, p, hourLine(T - 0.5)));
        EXPECT_LT(onHour, DistanceToLines(d, p, hourLine(T + 0.5)));
        ++checked;
      }
    }
    EXPECT_GT(checked, 60);
  }
}

MmPoint PolePoint(const Drawing& d) {
  for (const Element& e : d.Elements())
    if (e.tag.kind == ElementKind::FootMark && e.shape == Shape::Rectangle)
      return {(e.points[0].x + e.points[1].x) / 2, (e.points[0].y + e.points[1].y) / 2};
  ADD_FAILURE() << "no pole point";
  return {};
}

// The classical arrangement with thread 2 east-west: every hour line is straight and
// runs through the pole point; the noon line (H = 0 replaced by a tiny angle) stands
// on the meridian through the origin.
TEST(BifilarDialTest, ClassicalArrangementGivesStraightHourLinesThroughThePolePoint) {
  for (double latitude : {47.25, -38.0}) {
    SCOPED_TRACE(latitude);
    DialSettings s = Design(latitude);
    s.BifilarClassicMichnik = true;
    s.BifilarPoints = {BifilarPoint{0, 50, 30}, {0, -50, 30}, {60, 5, 99}, {-60, 5, 1}};
    const BifilarRequest r = Page({300, 300});
    const Drawing d = BuildBifilarDial(s, r);
    const MmPoint pole = PolePoint(d);
    // Thread 2 at the height z1 sin|phi| of the classical dial: the pole point lies
    // at 5 mm + z2 cot|phi| towards the equator from thread 2.
    const double z2 = 30 * std::sin(std::fabs(latitude) * kRad);
    const double poleNorth = 5 - z2 / std::tan(std::fabs(latitude) * kRad) * (latitude > 0 ? 1 : -1);
    EXPECT_NEAR(pole.x, 300, 1e-6);
    EXPECT_NEAR(pole.y, 300 - poleNorth, 0.02);  // the pole point is taken at 89.99 deg
    int lines = 0;
    for (const Element* e : d.OfKind(ElementKind::HourLine)) {
      if (e->points.size() < 3) continue;
      ++lines;
      // Every vertex on the line from the pole point through the first vertex (the
      // pole point, taken for a declination of 89.99 deg, is off by 1e-4 of the distance).
      const MmPoint a = e->points.front();
      const double len = std::hypot(a.x - pole.x, a.y - pole.y);
      for (const MmPoint& p : e->points)
        EXPECT_LT(std::fabs((a.x - pole.x) * (p.y - pole.y) - (a.y - pole.y) * (p.x - pole.x)) / len,
                  0.01 + 3e-4 * std::hypot(p.x - pole.x, p.y - pole.y))
            << "hour " << e->tag.time;
      if (std::fabs(e->tag.time - 12) < 1e-9) {
        for (const MmPoint& p : e->points) {
          EXPECT_NEAR(p.x, 300, 0.01);
        }
      }
    }
    EXPECT_GT(lines, 20);
  }
}

// Hour lines take samples with the sun below the horizon too (|h| > 0.2 deg): the
// straight hour line of 18 h runs on through the pole point, to the side where the
// shadows of the daytime sun never fall.
TEST(BifilarDialTest, HourLinesExtendPastTheDateLinesBeyondThePolePoint) {
  DialSettings s = Design(47.25);
  s.BifilarClassicMichnik = true;
  s.BifilarPoints = {BifilarPoint{0, 50, 25}, {0, -50, 25}, {50, 0, 15}, {-50, 0, 15}};
  const BifilarRequest r = Page({300, 300});
  const Drawing d = BuildBifilarDial(s, r);
  const MmPoint pole = PolePoint(d);
  // The daytime side: where the shadows cross at 18 h in midsummer.
  const double z2 = 25 * std::sin(47.25 * kRad);
  const std::array<Vec, 4> ends = {Vec{0, 50, 25}, {0, -50, 25}, {50, 0, z2}, {-50, 0, z2}};
  MmPoint day;
  ASSERT_TRUE(CrossingOnPage(ends, SunDirection(90, s.EclipticDeclinations[0], 47.25), r.origin, day));
  int daySide = 0, farSide = 0;
  for (const Element* e : d.OfKind(ElementKind::HourLine))
    if (std::fabs(e->tag.time - 18) < 1e-9)
      for (const MmPoint& p : e->points) {
        const double along = (p.x - pole.x) * (day.x - pole.x) + (p.y - pole.y) * (day.y - pole.y);
        (along > 0 ? daySide : farSide)++;
      }
  EXPECT_GT(daySide, 0);
  EXPECT_GT(farSide, 0);
}

// Even full hours carry their number at the summer end of the line; with the option
// of lines to the foot point that end is joined to the pole point.
TEST(BifilarDialTest, EvenHoursNumberedAndJoinedToThePolePoint) {
  for (bool toFoot : {false, true}) {
    DialSettings s = Design(47.25);
    s.HourLinesToStyleFoot = toFoot;
    const Drawing d = BuildBifilarDial(s, Page({300, 300}));
    const MmPoint pole = PolePoint(d);
    std::vector<double> numbered;
    for (const Element* e : d.OfKind(ElementKind::HourNumber)) numbered.push_back(e->tag.time);
    EXPECT_EQ(numbered, (std::vector<double>{6, 8, 10, 12, 14, 16, 18}));
    int joined = 0;
    for (const Element* e : d.OfKind(ElementKind::HourLine))
      if (e->points.size() == 2 && e->points.back() == pole) {
        ++joined;
        EXPECT_EQ(static_cast<int>(e->tag.time) % 2, 0);
      }
    EXPECT_EQ(joined, toFoot ? 7 : 0);
  }
}

// Thread 2 north-south and level: its shadow runs parallel to that of thread 1 for
// every sun. The error comes at the first visible sample and nothing more is drawn.
TEST(BifilarDialTest, ParallelThreadsStopTheConstruction) {
  DialSettings s = Design(47.25);
  s.BifilarPoints = {BifilarPoint{0, 50, 25}, {0, -50, 25}, {30, 40, 15}, {30, -40, 15}};
  const Drawing d = BuildBifilarDial(s, Page({300, 300}));
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0].title, "Problem");
  EXPECT_EQ(d.Messages()[0].text, "Both shadowcasting objects\rare parallel!\rPlease, correct it!");
  EXPECT_EQ(d.Messages()[0].icon, MessageIcon::Error);
  EXPECT_TRUE(d.OfKind(ElementKind::DateLine).empty());
  EXPECT_TRUE(d.OfKind(ElementKind::HourLine).empty());
  EXPECT_TRUE(d.OfKind(ElementKind::TitleBlock).empty());
  EXPECT_FALSE(d.OfKind(ElementKind::Frame).empty());

  // A sloping thread 2 in a north-south plane casts a parallel shadow only at noon:
  // that one instant has no crossing, the rest of the dial is drawn.
  s.BifilarPoints[3].z = 30;
  const Drawing sloping = BuildBifilarDial(s, Page({300, 300}));
  EXPECT_TRUE(sloping.Messages().empty());
  EXPECT_FALSE(sloping.OfKind(ElementKind::HourLine).empty());
}

// Thread 1 off the north-south plane or not level: told, corrected, drawn.
TEST(BifilarDialTest, ThreadOneIsCorrectedAndTheDialDrawn) {
  SetCurrentLanguage(Language::German);
  DialSettings s = Design(47.25);
  s.BifilarPoints[0] = {7, 50, 25};
  s.BifilarPoints[1] = {0, -50, 40};
  const Drawing d = BuildBifilarDial(s, Page({300, 300}));
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0].title, "Information");
  EXPECT_EQ(d.Messages()[0].text, "First thread must lie within yz-plane parallel to y-axis!");
  EXPECT_EQ(d.Messages()[0].icon, MessageIcon::Warning);
  std::vector<std::string> texts;
  for (const Element& e : d.Elements())
    if (e.shape == Shape::Text) texts.push_back(e.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "P1 (0.0,50.0,25.0)"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "P2 (0.0,-50.0,25.0)"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Faden 1, Höhe = 25.00"), texts.end());
  EXPECT_FALSE(d.OfKind(ElementKind::HourLine).empty());
}

// The four date-line choices and the colour of the middle line.
TEST(BifilarDialTest, DateLineChoicesAndTheMiddleLine) {
  struct Case {
    char mode;
    size_t lines;
  };
  for (const Case& c : {Case{'0', 7}, Case{'1', 13}, Case{'2', 3}, Case{'3', 0}}) {
    SCOPED_TRACE(c.mode);
    DialSettings s = Design(47.25);
    s.DateLineMode = c.mode;
    s.OwnDateLines.clear();  // own dates: none chosen gives 21.06., 23.09., 21.12.
    const Drawing d = BuildBifilarDial(s, Page({300, 300}));
    std::vector<double> declinations;
    for (const Element* e : d.OfKind(ElementKind::DateLine)) {
      if (std::find(declinations.begin(), declinations.end(), e->tag.declination.Deg()) == declinations.end())
        declinations.push_back(e->tag.declination.Deg());
      const bool middle = std::fabs(e->tag.declination.Deg()) < (c.mode == '2' ? 1.0 : 1e-9);
      EXPECT_EQ(e->stroke.pen, middle ? 10 : 1) << e->tag.declination.Deg();
    }
    EXPECT_EQ(declinations.size(), c.lines);
  }
}

// The plot file: the commands of its page, pens and labels, and the same lines as the
// canvas at 40 units per millimetre; in DXF mode everything 25 times larger.
TEST(BifilarDialTest, PlotFileCarriesItsPageAndTheSameLines) {
  DialSettings s = Design(47.25);
  s.DateLineMode = '0';
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  DialPlotRequest r;
  r.canvasWidth = 1120;
  r.canvasHeight = 790;
  r.view.foot = {560, 592};
  for (int k : {1, 25}) {
    SCOPED_TRACE(k);
    std::ostringstream out;
    HpglWriter writer(out, k);
    ASSERT_TRUE(WriteBifilarDialPlot(writer, s, r, nullptr));
    const std::string f = out.str();
    EXPECT_EQ(f.rfind("IN;VS 1;PA;IW 0 0 " + std::to_string(16157 * k) + " " + std::to_string(11038 * k), 0), 0u);
    EXPECT_NE(f.find(";SP 4;PU 0 0;"), std::string::npos);
    EXPECT_NE(f.find(k == 1 ? ";SI  0.18, 0.27;" : ";SI  4.50, 6.75;"), std::string::npos);
    // The circle at the origin: x = 560 * 16157 / 1120, y = 10480 - 592 * 10480 / 790.
    const double x0 = 560.0 * 16157 / 1120 * k, y0 = (10480 - 592.0 * 10480 / 790) * k;
    EXPECT_NE(f.find("PU " + HpglInt(x0) + " " + HpglInt(y0) + ";CI " + HpglInt(16400.0 * k / 180) + " ,0.2;"),
              std::string::npos);
    for (const char* pen : {";SP 1;", ";SP 10;", ";SP 2;", ";SP 8;"}) EXPECT_NE(f.find(pen), std::string::npos) << pen;
    EXPECT_NE(f.find("LB Bifilare SU\x03"), std::string::npos);
    EXPECT_NE(f.find("LBLine1\x03"), std::string::npos);
    EXPECT_NE(f.find("LBLine2\x03"), std::string::npos);
    EXPECT_EQ(f.substr(f.size() - 7), ";IW;IN;");
    // The equinox line of the file and of the construction on the plotter page.
    BifilarRequest q;
    q.page = {410, 287, 0, 1.0 / 40, 2.7};
    q.origin = {x0 / k / 40, (11480 - y0 / k) / 40};
    const Drawing d = BuildBifilarDial(s, q);
    const Element* equinox = nullptr;
    for (const Element* e : d.OfKind(ElementKind::DateLine))
      if (e->stroke.pen == 10) equinox = e;
    ASSERT_NE(equinox, nullptr);
    const MmPoint mid = equinox->points[equinox->points.size() / 2];
    const std::string vertex = HpglInt(mid.x * 40 * k) + " " + HpglInt((287 - mid.y) * 40 * k);
    const size_t pen10 = f.find(";SP 10;");
    ASSERT_NE(pen10, std::string::npos);
    EXPECT_NE(f.find(vertex, pen10), std::string::npos) << vertex;
  }
  EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
}  // namespace skiagraf
