// The ring dial: the sun's ray through the hole of a hanging ring, cast in 3-D by the
// instrument model, read off the drawn band; the band at true size; its refusals and
// its plot file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "astro/RiseSet.h"
#include "base/UserInterface.h"
#include "dials/DialPlotFile.h"
#include "dials/DialShadow.h"
#include "dials/DialTypeRegistry.h"
#include "dials/ring/RingDial.h"
#include "plot/Hpgl.h"
#include "shadow/ShadowReport.h"
#include "text/Language.h"
#include "SiteDesign.h"

namespace skiagraf {
namespace {

constexpr double kWidth = 1120, kHeight = 790;  // the drawing window's canvas

DialSettings Ring(double latitude) {
  DialSettings s = testing::SiteDesign('r', latitude, 4, 20);
  s.HourInterval = '3';  // quarter hours
  s.RingDiameter = 150;
  s.RingWidth = 80;
  s.RingHolePosition = 30;
  s.YearRoundBand = false;
  s.RingHoleOffsetMax = s.Obliquity / 2;
  s.RingHoleOffsetMin = -s.Obliquity / 2;
  s.RingDeflectionMode = 1;
  return s;
}

class RingDialTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentLanguage(Language::English); }
  ScriptedUserInterface ui_;
  ScopedUserInterface scoped_{ui_};
};

std::vector<const Element*> HourLines(const Drawing& d, LineFamily family) {
  std::vector<const Element*> lines;
  for (const Element* e : d.OfKind(ElementKind::HourLine))
    if (e->tag.family == family) lines.push_back(e);
  return lines;
}

// The ring is read along the day's date line: where the horizontal through the point
// crosses the drawn hour lines of the family (found by their tags), the hour is taken
// between the crossings around the point (through up to four of them); the date
// between the drawn date lines above and below it, which lie across the band in
// proportion to the declination.
struct BandReading {
  std::optional<double> time, declination;
};

BandReading ReadAlongTheDateLine(const Drawing& d, LineFamily family, MmPoint p) {
  BandReading r;
  std::vector<std::pair<double, double>> crossings;  // x, hour
  for (const Element* e : d.OfKind(ElementKind::HourLine)) {
    if (e->tag.family != family) continue;
    for (std::size_t i = 1; i < e->points.size(); ++i) {
      const MmPoint a = e->points[i - 1], b = e->points[i];
      if ((a.y - p.y) * (b.y - p.y) > 0 || a.y == b.y) continue;
      crossings.push_back({a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x), e->tag.time});
      break;
    }
  }
  std::sort(crossings.begin(), crossings.end());
  std::size_t hi = 0;
  while (hi < crossings.size() && crossings[hi].first < p.x) ++hi;
  if (hi > 0 && hi < crossings.size()) {
    const std::size_t first = hi >= 2 ? hi - 2 : hi - 1, last = std::min(crossings.size() - 1, hi + 1);
    double value = 0;
    for (std::size_t i = first; i <= last; ++i) {
      double w = 1;
      for (std::size_t j = first; j <= last; ++j)
        if (j != i) w *= (p.x - crossings[j].first) / (crossings[i].first - crossings[j].first);
      value += w * crossings[i].second;
    }
    r.time = value;
  }
  std::vector<std::pair<double, double>> dates;  // y, declination
  for (const Element* e : d.OfKind(ElementKind::DateLine))
    if (e->points.front().x <= p.x && e->points.back().x >= p.x) dates.push_back({e->points.front().y, e->tag.declination.Deg()});
  std::sort(dates.begin(), dates.end());
  for (std::size_t i = 1; i < dates.size(); ++i)
    if (dates[i - 1].first <= p.y && dates[i].first >= p.y && dates[i].first > dates[i - 1].first)
      r.declination = dates[i - 1].second + (p.y - dates[i - 1].first) / (dates[i].first - dates[i - 1].first) *
                                                (dates[i].second - dates[i - 1].second);
  return r;
}

// Through the year and the day, in both hemispheres, with one hole or two, the
// deflection considered, ignored or both shown, the spot of light (or the point read
// across from it) reads the hour within a minute and the sun's declination within 0.2
// degrees. Morning and afternoon hours the same time from noon share a line, tagged
// with the morning hour: the reading is taken on the instant's side of noon.
TEST_F(RingDialTest, TheSpotOfLightReadsTheHourAndTheDate) {
  struct Case {
    const char* name;
    double latitude;
    bool yearRound;
    double offset;  // the one hole's declination
    int mode;
    bool temporal;
    double diameter, width, hole;
  };
  const Case cases[] = {
      {"two holes, deflection considered", 47.25, false, 0, 1, false, 150, 80, 30},
      {"two holes, deflection ignored", 47.25, false, 0, 0, false, 150, 80, 30},
      {"two holes, both shown", 52, false, 0, 2, false, 150, 80, 30},
      {"one hole on the equinox line", 47.25, true, 0, 1, false, 150, 80, 30},
      {"one hole off the middle", 40, true, 12, 1, false, 120, 60, 20},
      {"one hole, ignored", 40, true, -8, 0, false, 120, 60, 20},
      {"southern, two holes", -34, false, 0, 1, false, 150, 80, 12},
      {"southern, one hole, ignored", -34, true, 5, 0, false, 150, 80, 20},
      {"temporal hours", 50, false, 0, 1, true, 200, 50, 45},
      {"narrow band, hole near S", 30, false, 0, 1, false, 100, 20, 10},
  };
  for (const Case& c : cases) {
    DialSettings s = Ring(c.latitude);
    s.YearRoundBand = c.yearRound;
    s.RingHoleOffset = c.offset;
    s.RingDeflectionMode = c.mode;
    s.TemporalHourLines = c.temporal;
    s.DialTemporalStart = 0;
    s.DialTemporalEnd = 12;
    s.DialTemporalInterval = 3;
    s.RingDiameter = c.diameter;
    s.RingWidth = c.width;
    s.RingHolePosition = c.hole;
    const auto m = ShadowModelFor(s, kWidth, kHeight, DrawingView{});
    ASSERT_TRUE(m && m->instrument) << c.name;
    // The scale keeps to strip A: lines that run on into the hole's half are not read
    // across the joint (the construction says so, below).
    EXPECT_TRUE(m->drawing.Messages().empty()) << c.name;
    ASSERT_FALSE(HourLines(m->drawing, c.temporal ? LineFamily::Temporal : LineFamily::Apparent).empty()) << c.name;
    int spots = 0, times = 0, dates = 0, panel = 0, panelWithTest = 0, panelDates = 0;
    for (double day = 3; day < 366; day += 9) {
      for (double t = 4.1; t < 20; t += 0.53) {
        const SunRay sun = SunRayAt(TimeKind::Apparent, s.ReferenceYear, day, t, s.Latitude, s.ZoneMeridian,
                                    s.ZoneMeridian);
        const ShadowReport report = SimulateShadow(*m, sun);
        if (!report.cast.Cast()) {
          EXPECT_LE(sun.altitude, 0.5) << c.name << " day " << day << " at " << t;
          continue;
        }
        ++spots;
        const BandReading r = ReadAlongTheDateLine(m->drawing, c.temporal ? LineFamily::Temporal : LineFamily::Apparent,
                                                   report.cast.tip);
        // The hour the dial shows at this instant, on the morning side of noon.
        double expected = t <= 12 ? t : 24 - t;
        if (c.temporal) {
          const double h0 = SemiDiurnalArc(sun.declination, s.Latitude).HourAngle;
          const double k = (15 * (t - 12) + h0) / (h0 / 6);
          expected = k <= 6 ? k : 12 - k;
        }
        // Around noon the sun's altitude hardly changes: the spot moves a few hundredths
        // of a millimetre a minute, and a reading within 45 minutes of noon is good to a
        // few minutes only.
        const double fromNoon = c.temporal ? std::fabs(expected - 6) / 6 * 12 * SemiDiurnalArc(sun.declination, s.Latitude).HourAngle / 180
                                           : std::fabs(expected - 12);
        const double tolerance = fromNoon < 0.75 ? 6.0 / 60 : 1.0 / 60;
        if (r.time) {
          EXPECT_NEAR(*r.time, expected, tolerance)
              << c.name << " day " << day << " at " << t << ", spot " << report.cast.tip.x << "/" << report.cast.tip.y;
          ++times;
        }
        if (r.declination) {
          EXPECT_NEAR(*r.declination, sun.declination, 0.2) << c.name << " day " << day << " at " << t;
          ++dates;
        }
        // The shadow panel's reading (the shared reader, told by the model to read along
        // the day's date line) holds to the same minute and 0.2 degrees where the lines
        // fan out. It takes the instant's side of noon: the afternoon hour with the sun
        // in the west.
        if (report.reading.time) {
          const double noon = c.temporal ? 6 : 12, onItsSide = sun.azimuth > 0 ? 2 * noon - expected : expected;
          EXPECT_NEAR(*report.reading.time, onItsSide, tolerance)
              << c.name << " panel, day " << day << " at " << t << ", spot " << report.cast.tip.x << "/"
              << report.cast.tip.y;
          ++panel;
          if (r.time) ++panelWithTest;
        }
        if (report.reading.declination) {
          EXPECT_NEAR(*report.reading.declination, sun.declination, 0.2) << c.name << " panel, day " << day << " at " << t;
          ++panelDates;
        }
      }
    }
    // Only a spot beyond the first or last line drawn goes unread.
    EXPECT_GT(spots, 300) << c.name;
    EXPECT_GT(times, spots * 4 / 5) << c.name;
    EXPECT_GT(dates, times * 4 / 5) << c.name;
    // The panel reads wherever the proof reads, and gives the date as often.
    EXPECT_GE(panelWithTest, times) << c.name;
    EXPECT_GE(panelDates, dates) << c.name;
  }
}

// The band at true size for the plot file: two strips of half the circumference,
// the hole R alpha before the end of the second (the suspension point), and every hour
// line on the strips.
TEST_F(RingDialTest, TheUnrolledBandAtTrueSize) {
  for (const double diameter : {10.0, 150.0, 300.0}) {
    DialSettings s = Ring(47);
    s.RingDiameter = diameter;
    s.RingWidth = 4.5;
    s.RingHolePosition = 10;
    const Drawing d = BuildRingDial(s, PlotRingPage(s));
    ASSERT_FALSE(d.Refused()) << diameter;
    const auto frames = d.OfKind(ElementKind::Frame);
    ASSERT_EQ(frames.size(), 2u);
    for (const Element* f : frames) {
      EXPECT_NEAR(f->points[1].x - f->points[0].x, M_PI * diameter / 2, 1e-9) << diameter;
      EXPECT_NEAR(f->points[1].y - f->points[0].y, 4.5, 1e-9) << diameter;
    }
    const Element& b = *frames[1];
    std::vector<MmPoint> holes;
    for (const Element* e : d.OfKind(ElementKind::GnomonFigure))
      if (e->shape == Shape::Ellipse) holes.push_back({(e->points[0].x + e->points[1].x) / 2, (e->points[0].y + e->points[1].y) / 2});
    ASSERT_EQ(holes.size(), 2u);
    for (const MmPoint h : holes) EXPECT_NEAR(b.points[1].x - h.x, diameter / 2 * 10 * M_PI / 180, 1e-9) << diameter;
    for (const Element* line : d.OfKind(ElementKind::HourLine))
      for (const MmPoint p : line->points) {
        const bool onA = p.y >= frames[0]->points[0].y - 1e-6 && p.y <= frames[0]->points[1].y + 1e-6;
        const bool onB = p.y >= b.points[0].y - 1e-6 && p.y <= b.points[1].y + 1e-6;
        EXPECT_TRUE(onA || onB) << diameter;
        EXPECT_GE(p.x, b.points[0].x - 1e-6);
        EXPECT_LE(p.x, b.points[1].x + 1e-6);
      }
  }
}

// Both shown: the exact lines, and dashed without a family the lines of the ray kept in
// the ring's plane. On the hole's own date line they meet; a quarter of the year away
// the ray has to be turned aside and the two differ by more than a millimetre.
TEST_F(RingDialTest, BothVariantsShowTheDeflection) {
  DialSettings s = Ring(47);
  s.YearRoundBand = true;
  s.RingHoleOffset = 0;
  s.RingDeflectionMode = 2;
  s.DialTimeStart = s.DialTimeEnd = 9;
  const Drawing d = BuildRingDial(s, PlotRingPage(s));
  const auto exact = HourLines(d, LineFamily::Apparent), plane = HourLines(d, LineFamily::None);
  ASSERT_EQ(exact.size(), 1u);
  ASSERT_EQ(plane.size(), 1u);
  EXPECT_EQ(plane[0]->stroke.style, LineStyle::Dash);
  ASSERT_EQ(exact[0]->points.size(), plane[0]->points.size());
  const std::size_t n = exact[0]->points.size();
  // Points of one declination lie at one height; the middle one is the equinox line.
  const MmPoint e0 = exact[0]->points[n / 2], p0 = plane[0]->points[n / 2];
  EXPECT_NEAR(e0.y, p0.y, 1e-9);
  EXPECT_NEAR(e0.x, p0.x, 1e-6);
  const MmPoint e1 = exact[0]->points[n - 1], p1 = plane[0]->points[n - 1];
  EXPECT_GT(std::fabs(e1.x - p1.x), 1.0);
  // Deflection only moves the spot further along (the ray is seen steeper in the plane).
  EXPECT_GT(e1.x, p1.x);
}

// The page's choices: temporal hours instead of the ordinary ones, Babylonian hours
// early in the day only before noon, Italian hours late in the day only afternoon.
TEST_F(RingDialTest, FamiliesAndTheirPartsOfTheDay) {
  DialSettings s = Ring(47);
  s.BabylonianHours = s.ItalianHours = true;
  s.BabylonianStart = 2;
  s.BabylonianEnd = 2;
  s.ItalianStart = s.ItalianEnd = 22;  // two hours before sunset
  const auto count = [&](LineFamily f) {
    const Drawing d = BuildRingDial(s, PlotRingPage(s));
    return HourLines(d, f).size();
  };
  s.RingBabylonianPart = 0;
  s.RingItalianPart = 1;
  EXPECT_GT(count(LineFamily::Babylonian), 0u);
  EXPECT_GT(count(LineFamily::Italian), 0u);
  s.RingBabylonianPart = 1;
  s.RingItalianPart = 0;
  EXPECT_EQ(count(LineFamily::Babylonian), 0u);
  EXPECT_EQ(count(LineFamily::Italian), 0u);
  s.RingBabylonianPart = s.RingItalianPart = 2;
  EXPECT_GT(count(LineFamily::Babylonian), 0u);
  EXPECT_GT(count(LineFamily::Italian), 0u);
  EXPECT_GT(count(LineFamily::Apparent), 0u);
  EXPECT_EQ(count(LineFamily::Temporal), 0u);
  s.TemporalHourLines = true;
  EXPECT_EQ(count(LineFamily::Apparent), 0u);
  EXPECT_GT(count(LineFamily::Temporal), 0u);
}

// Designs that cannot be built say why: temporal hours beyond the latitude limit, a
// band longer than the printer page, a scale that runs into the hole's half.
TEST_F(RingDialTest, RefusalsAndNotes) {
  DialSettings polar = Ring(67);
  polar.TemporalHourLines = true;
  EXPECT_TRUE(BuildRingDial(polar, PlotRingPage(polar)).Refused());

  DialSettings large = Ring(47);
  large.RingDiameter = 300;
  RingPage printer = CanvasRingPage(large, 2870, 2000, false, DrawingView{});
  EXPECT_TRUE(printer.tooLarge);
  const Drawing refused = BuildRingDial(large, printer);
  EXPECT_TRUE(refused.Refused());
  ASSERT_EQ(refused.Messages().size(), 1u);
  EXPECT_NE(refused.Messages()[0].text.find("half ring"), std::string::npos);
  // On the screen the same band is shown reduced.
  const RingPage screen = CanvasRingPage(large, kWidth, kHeight, true, DrawingView{});
  EXPECT_TRUE(screen.reduced);
  EXPECT_LT(screen.layout.scale, 1);
  EXPECT_FALSE(BuildRingDial(large, screen).Refused());

  DialSettings tropic = Ring(0);  // at noon the sun stands high all year
  tropic.RingHolePosition = 30;
  const Drawing runsOn = BuildRingDial(tropic, PlotRingPage(tropic));
  ASSERT_FALSE(runsOn.Messages().empty());
  EXPECT_NE(runsOn.Messages()[0].text.find("second half of ring"), std::string::npos);
  // The lines that run on are cut where strip A ends and go on at the start of strip B,
  // whichever way they run: no piece of a line lies on both strips.
  const auto frames = runsOn.OfKind(ElementKind::Frame);
  ASSERT_EQ(frames.size(), 2u);
  int onB = 0;
  for (const Element* line : runsOn.OfKind(ElementKind::HourLine)) {
    const bool b = line->points.front().y > frames[1]->points[0].y - 1e-6;
    onB += b;
    for (const MmPoint p : line->points) EXPECT_EQ(p.y > frames[1]->points[0].y - 1e-6, b);
  }
  EXPECT_GT(onB, 0);
  EXPECT_TRUE(BuildRingDial(Ring(47), PlotRingPage(Ring(47))).Messages().empty());
}

TEST_F(RingDialTest, PlotFileInPlainPlotterUnits) {
  const DialSettings s = Ring(47);
  const auto text = [&](int k) {
    std::ostringstream out;
    HpglWriter w(out, k, 1);
    EXPECT_TRUE(WriteRingDialPlot(w, s, {}, nullptr));
    return out.str();
  };
  const std::string hpgl = text(1);
  EXPECT_EQ(hpgl.rfind("IN;VS 1;PA;", 0), 0u);
  EXPECT_EQ(hpgl.substr(hpgl.size() - 9), ";SP 0;IN;");
  EXPECT_NE(hpgl.find(";SP 5;"), std::string::npos);  // the hole
  EXPECT_EQ(text(hpgl::kDxfMultiplier), hpgl);
  EXPECT_EQ(DxfUnitScaleOf(s), 40);
}

}  // namespace
}  // namespace skiagraf
