// Sawyer's equiangular dial: straight hour lines from one centre at equal angles, a
// vertical pin set on the date scale by the day. The proof is its shadow: the sun's
// ray over the pin's top, cast in 3-D by the instrument model, read off the drawn
// lines, gives the dial's time and the sun's declination.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "base/UserInterface.h"
#include "dials/DialShadow.h"
#include "dials/DialTypeRegistry.h"
#include "dials/sawyer/SawyerDial.h"
#include "dials/DialDispatch.h"
#include "dials/DialPlotFile.h"
#include "plot/Hpgl.h"
#include "shadow/ShadowReport.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

constexpr double kWidth = 1120, kHeight = 790;  // the canvas; 280 x 197.5 mm

struct Design {
  const char* name;
  double latitude;
  int kind;           // SawyerTimeKind
  double lineAngle;   // degrees per hour
  double centre;      // OC, mm
  double gnomon;      // mm
  char dates;         // DateLineMode: lines per month
};

DialSettings Settings(const Design& d) {
  DialSettings s = DefaultDialSettings();
  SelectDialType(s, 'w');
  SelectSawyerTimeKind(s, d.kind);
  s.Latitude = d.latitude;
  s.Longitude = 11.5;  // west of the zone meridian: zone and local time differ
  s.ZoneMeridian = 15;
  s.SawyerLineAngle = d.lineAngle;
  s.SawyerLineCenter = d.centre;
  s.GnomonHeight = d.gnomon;
  s.DateLineMode = d.dates;
  s.HourInterval = '1';  // half hours
  return s;
}

// The clock the dial shows, for SunRayAt.
TimeKind ClockOf(int kind) { return kind >= 2 ? TimeKind::Mean : TimeKind::Apparent; }

// The dial's reading for apparent local time `t` of the clock of `kind`.
double Expected(const DialSettings& s, double t, int kind) {
  return kind == 1 ? t + (s.Longitude - s.ZoneMeridian) / 15.0 : t;
}

// The distance of `p` from the polyline `line`.
double DistanceTo(const std::vector<MmPoint>& line, MmPoint p) {
  double nearest = 1e9;
  for (size_t i = 1; i < line.size(); ++i) {
    const MmPoint a = line[i - 1], b = line[i];
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
    nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
  }
  return nearest;
}

class SawyerDialTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentLanguage(Language::English); }
  ScriptedUserInterface ui_;
  ScopedUserInterface scoped_{ui_};
};

const Design kDesigns[] = {
    {"apparent time", 48, 0, 5, 90, 35, '2'},
    {"apparent zone time", 52, 1, 4, 60, 30, '1'},
    {"southern apparent time", -34, 0, 6, 120, 40, '1'},
    {"mean time, straight lines", 47.25, 3, 5, 90, 35, '2'},
    {"southern mean time, straight lines", -38, 3, 7.5, 50, 30, '2'},
    {"mean time, half figure-eights", 50, 2, 5, 90, 35, '0'},
    {"wide lines far north", 62, 0, 12, 0, 20, '1'},
    {"southern mean time, half figure-eights", -36, 2, 6, 100, 35, '1'},
};

// On every drawn day, through the day, the pin's shadow crosses the day's date line on
// the hour line of the dial's time (within a minute) and the reading there gives the
// sun's declination within 0.2 degrees.
TEST_F(SawyerDialTest, TheShadowOfThePinReadsTheTimeAndTheDeclination) {
  for (const Design& d : kDesigns) {
    const DialSettings s = Settings(d);
    DrawingView view;
    const auto m = ShadowModelFor(s, kWidth, kHeight, view);
    ASSERT_TRUE(m && m->instrument) << d.name;
    const SawyerGeometry g = ComputeSawyerDial(s);
    ASSERT_FALSE(g.refused) << d.name << ": " << g.refusal;
    int read = 0, shadows = 0, declinations = 0;
    for (const SawyerDate& date : g.dates) {
      for (double t = 4.1; t < 20; t += 0.37) {
        const SunRay sun =
            SunRayAt(ClockOf(d.kind), s.ReferenceYear, date.day, t, s.Latitude, s.Longitude, s.ZoneMeridian);
        if (sun.altitude < 2) continue;
        const ShadowReport r = SimulateShadow(*m, sun);
        if (!r.cast.Cast()) continue;
        ++shadows;
        if (!r.reading.time) continue;
        ++read;
        // The half figure-eights dial reads mean time on the half figure-eight of the
        // sun's half year, not on its straight lines of apparent time.
        const double expected = Expected(s, t, d.kind);
        EXPECT_NEAR(*r.reading.time, expected, 1.0 / 60)
            << d.name << ", " << date.label << " at " << t << ", tip " << r.cast.tip.x << "/" << r.cast.tip.y;
        if (d.kind != 3 && r.reading.declination) {
          ++declinations;
          EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2) << d.name << ", " << date.label << " at " << t;
        }
      }
    }
    EXPECT_GT(shadows, 8 * static_cast<int>(g.dates.size())) << d.name;
    // The half figure-eights stand at the full hours only: the shadow of the half hour
    // beyond the first and the last of a day has one on one side only.
    EXPECT_GT(read, shadows * (d.kind == 2 ? 17 : 18) / 20) << d.name;
    // Only near the ends of the hour lines, where a single date line crosses them, is
    // no declination read.
    if (d.kind != 3) EXPECT_GT(declinations, read * 4 / 5) << d.name;
    std::printf("%s: %d shadows, %d read, %d declinations\n", d.name, shadows, read, declinations);
  }
}

// The full-hour lines are straight, pass through the centre C (OC above O on the
// noon line), and stand the chosen angle apart; with zone time the whole fan turns by
// the longitude's difference from the zone meridian, and mean time with straight
// lines keeps its noon line on the meridian.
TEST_F(SawyerDialTest, FullHourLinesMeetAtTheCentreTheChosenAngleApart) {
  for (const Design& d : kDesigns) {
    const DialSettings s = Settings(d);
    DrawingView view;
    const SawyerDrawing built = CanvasSawyerDrawing(s, kWidth, kHeight, true, view);
    ASSERT_FALSE(built.drawing.Refused()) << d.name;
    const MmPoint c{built.origin.x, built.origin.y - built.scale * d.centre};
    const double perHour = d.lineAngle / 15.0;
    const double turn = d.kind == 1 ? perHour * (s.ZoneMeridian - s.Longitude) : 0;
    const double side = d.latitude >= 0 ? 1 : -1;
    int full = 0;
    for (const Element* e : built.drawing.OfKind(ElementKind::HourLine)) {
      if (e->tag.declinationTrend != 0) continue;  // the half figure-eights
      ASSERT_EQ(e->points.size(), 2u) << d.name;
      const MmPoint a = e->points[0], b = e->points[1];
      // The line carried on passes through C.
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      EXPECT_LT(std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / len, 1e-6) << d.name;
      // Its angle from the noon line (up the page), to the afternoon side.
      const double angle = std::atan2(side * (b.x - c.x), c.y - b.y) / kDegToRad;
      EXPECT_NEAR(angle, d.lineAngle * (e->tag.time - 12) + turn, 1e-6) << d.name << " " << e->tag.time;
      if (std::fabs(e->tag.time - std::round(e->tag.time)) < 1e-9) ++full;
    }
    EXPECT_GE(full, 9) << d.name;
  }
}

// Around true noon the pin's place makes the tip of its shadow itself lie on the
// hour line of the time: the shadow's far end reads the time within a minute.
TEST_F(SawyerDialTest, AroundNoonTheTipOfTheShadowReadsTheTime) {
  const Design d = kDesigns[0];
  const DialSettings s = Settings(d);
  DrawingView view;
  const auto m = ShadowModelFor(s, kWidth, kHeight, view);
  ASSERT_TRUE(m && m->instrument);
  for (int day : {21, 80, 172, 266, 355})
    for (double t : {11.75, 12.0, 12.25}) {
      const SunRay sun = SunRayAt(TimeKind::Apparent, s.ReferenceYear, day, t, s.Latitude, s.Longitude, s.ZoneMeridian);
      const ShadowCast cast = m->instrument->Cast(sun);
      ASSERT_TRUE(cast.Cast()) << day << " " << t;
      const DialReading r = ReadDrawing(m->drawing, cast.outline.front().back());
      ASSERT_TRUE(r.time) << day << " " << t;
      EXPECT_NEAR(*r.time, t, 1.0 / 60) << day << " " << t;
    }
}

// Mean time with half figure-eights: on every drawn day the point the shadow marks
// lies on the half figure-eight of the mean time (of that half of the year), within
// the width of a minute there.
TEST_F(SawyerDialTest, TheHalfFigureEightsCarryTheMeanTime) {
  const Design d = kDesigns[5];
  ASSERT_EQ(d.kind, 2);
  const DialSettings s = Settings(d);
  DrawingView view;
  const auto m = ShadowModelFor(s, kWidth, kHeight, view);
  ASSERT_TRUE(m && m->instrument);
  const SawyerDrawing built = CanvasSawyerDrawing(s, kWidth, kHeight, true, view);
  const MmPoint c{built.origin.x, built.origin.y - built.scale * d.centre};
  const double minuteTurn = d.lineAngle / 60 * kDegToRad;  // radians of the fan per minute
  const SawyerGeometry g = ComputeSawyerDial(s);
  int checked = 0;
  for (const SawyerDate& date : g.dates) {
    for (int hour = 7; hour <= 17; ++hour) {
      const SunRay sun = SunRayAt(TimeKind::Mean, s.ReferenceYear, date.day, hour, s.Latitude, s.Longitude,
                                  s.ZoneMeridian);
      if (sun.altitude < 2) continue;
      const ShadowCast cast = m->instrument->Cast(sun);
      if (!cast.Cast()) continue;
      double nearest = 1e9;
      for (const Element* e : built.drawing.OfKind(ElementKind::HourLine)) {
        if (e->tag.declinationTrend == 0 || std::fabs(e->tag.time - hour) > 1e-9) continue;
        EXPECT_EQ(e->tag.family, LineFamily::Mean);
        if ((e->tag.declinationTrend == 1) != date.rising && std::fabs(std::fabs(date.declination) - s.Obliquity) > 0.5)
          continue;
        nearest = std::min(nearest, DistanceTo(e->points, cast.tip));
      }
      const double minute = std::hypot(cast.tip.x - c.x, cast.tip.y - c.y) * minuteTurn;
      EXPECT_LT(nearest, minute) << date.label << " " << hour;
      ++checked;
    }
  }
  EXPECT_GT(checked, 60);
}

// What the shadow reads every third day of the year through the day, each reading
// checked: the dial's time within a minute, the declination within 0.2 degrees where
// read (for the half figure-eights also across the drawn date lines alone).
struct YearOfReadings {
  int shadows = 0, read = 0, declinations = 0, drawnDeclinations = 0;
  double worstMinutes = 0, worstDeclination = 0;
};
YearOfReadings ReadThroughTheYear(const Design& d, const DialSettings& s, const DialShadowModel& m) {
  YearOfReadings y;
  for (double day = 2; day < 366; day += 3)
    for (double t = 5.1; t < 19; t += 0.37) {
      const SunRay sun = SunRayAt(ClockOf(d.kind), s.ReferenceYear, day, t, s.Latitude, s.Longitude, s.ZoneMeridian);
      if (sun.altitude < 2) continue;
      const ShadowReport r = SimulateShadow(m, sun);
      if (!r.cast.Cast()) continue;
      ++y.shadows;
      if (!r.reading.time) continue;
      ++y.read;
      const double expected = Expected(s, t, d.kind);
      y.worstMinutes = std::max(y.worstMinutes, std::fabs(*r.reading.time - expected) * 60);
      EXPECT_NEAR(*r.reading.time, expected, 1.0 / 60) << d.name << ", day " << day << " at " << t;
      if (d.kind != 3 && r.reading.declination) {
        ++y.declinations;
        y.worstDeclination = std::max(y.worstDeclination, std::fabs(*r.reading.declination - sun.declination));
        EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2) << d.name << ", day " << day << " at " << t;
      }
      // The half figure-eights are read along the day's own line; the point also lies
      // where it should among the drawn date lines, read across them along the straight
      // lines of apparent time drawn with the half figure-eights.
      if (d.kind == 2) {
        const DialReading drawn = ReadDrawing(m.drawing, r.cast.tip);
        if (drawn.declination) {
          ++y.drawnDeclinations;
          y.worstDeclination = std::max(y.worstDeclination, std::fabs(*drawn.declination - sun.declination));
          EXPECT_NEAR(*drawn.declination, sun.declination, 0.2) << d.name << ", day " << day << " at " << t;
        }
      }
    }
  return y;
}

// Mean time with half figure-eights on the days between the date lines: with two or
// three date lines a month the pin's shadow, set between them, reads the mean time
// within a minute through the whole year, in both hemispheres. (One date line a sign
// follows below.)
TEST_F(SawyerDialTest, BetweenTheDateLinesTheHalfFigureEightsReadMeanTime) {
  const Design designs[] = {
      {"mean time, half figure-eights, three lines a month", 50, 2, 5, 90, 35, '2'},
      {"southern mean time, half figure-eights, two lines a month", -36, 2, 6, 100, 35, '1'},
  };
  for (const Design& d : designs) {
    const DialSettings s = Settings(d);
    const auto m = ShadowModelFor(s, kWidth, kHeight, DrawingView{});
    ASSERT_TRUE(m && m->instrument) << d.name;
    const YearOfReadings y = ReadThroughTheYear(d, s, *m);
    EXPECT_GT(y.shadows, 2000) << d.name;
    EXPECT_GT(y.read, y.shadows * 17 / 20) << d.name;
    EXPECT_GT(y.drawnDeclinations, y.read * 4 / 5) << d.name;
    EXPECT_GT(y.declinations, y.read * 4 / 5) << d.name;
  }
}

// With the default date lines, one for each sign of the zodiac a month apart, the days
// between them read as well as the drawn days: the pin's shadow, set by the day, crosses
// the day's own date line on the hour line of the dial's time (within a minute) and the
// declination read there is the sun's (within 0.2 degrees), for every time kind, in
// both hemispheres. (A model that guessed the day's line between the drawn ones was up
// to ten minutes off here.)
TEST_F(SawyerDialTest, WithOneDateLineASignTheDaysBetweenReadTheTime) {
  const Design designs[] = {
      {"apparent time, one line a sign", 48, 0, 5, 90, 35, '0'},
      {"apparent zone time, one line a sign", 52, 1, 4, 60, 30, '0'},
      {"mean time, half figure-eights, one line a sign", 50, 2, 5, 90, 35, '0'},
      {"southern mean time, half figure-eights, one line a sign", -36, 2, 6, 100, 35, '0'},
      {"mean time, straight lines, one line a sign", 47.25, 3, 5, 90, 35, '0'},
      {"southern apparent time, one line a sign", -34, 0, 6, 120, 40, '0'},
  };
  for (const Design& d : designs) {
    const DialSettings s = Settings(d);
    const auto m = ShadowModelFor(s, kWidth, kHeight, DrawingView{});
    ASSERT_TRUE(m && m->instrument) << d.name;
    const YearOfReadings y = ReadThroughTheYear(d, s, *m);
    // On the drawn days the day's line is the drawn one: with the pin set to a drawn
    // line's declination the point the shadow marks lies on that drawn line. (With the
    // equation of time on the date scale the line of a sign's day is drawn for the sign's
    // declination, a few tenths of a degree from the day's own.)
    const SawyerGeometry g = ComputeSawyerDial(s);
    double worstOff = 0;
    int onLine = 0;
    for (const SawyerDate& date : g.dates) {
      if (d.kind == 3) break;
      for (double t = 6.1; t < 18; t += 0.53) {
        SunRay sun =
            SunRayAt(ClockOf(d.kind), s.ReferenceYear, date.day, t, s.Latitude, s.Longitude, s.ZoneMeridian);
        sun.declination = date.declination;
        if (sun.altitude < 2) continue;
        const ShadowCast cast = m->instrument->Cast(sun);
        if (!cast.Cast()) continue;
        double off = 1e9;
        for (const Element* e : m->drawing.OfKind(ElementKind::DateLine)) {
          if (std::fabs(e->tag.declination.Deg() - date.declination) > 0.01) continue;
          off = std::min(off, DistanceTo(e->points, cast.tip));
        }
        ++onLine;
        worstOff = std::max(worstOff, off);
        EXPECT_LT(off, 0.05) << d.name << ", " << date.label << " at " << t;
      }
    }
    std::printf("%s: %d shadows, %d read, %d declinations, worst %.2f min, %.3f deg, %.3f mm off the drawn lines\n",
                d.name, y.shadows, y.read, y.declinations, y.worstMinutes, y.worstDeclination, worstOff);
    EXPECT_GT(y.shadows, 2000) << d.name;
    EXPECT_GT(y.read, y.shadows * 17 / 20) << d.name;
    if (d.kind != 3) {
      EXPECT_GT(y.declinations, y.read * 4 / 5) << d.name;
      EXPECT_GT(onLine, 100) << d.name;
    }
    if (d.kind == 2) {
      EXPECT_GT(y.drawnDeclinations, y.read * 4 / 5) << d.name;
    }
  }
}

// Designs that cannot work are refused with the reason; the extremes of the page's
// ranges draw lines that stay on the page, on a plate of a sensible size.
TEST_F(SawyerDialTest, RefusesWhatCannotWorkAndDrawsTheExtremes) {
  struct Refused {
    double latitude, lineAngle;
    const char* reason;
  } const refused[] = {
      {10, 5, "latitudes from 24 to 65 degrees"},
      {-80, 5, "latitudes from 24 to 65 degrees"},
      {0, 5, "latitudes from 24 to 65 degrees"},
      {60, 15, "smaller angle of the lines"},
  };
  for (const Refused& r : refused) {
    DialSettings s = Settings(kDesigns[0]);
    s.Latitude = r.latitude;
    s.SawyerLineAngle = r.lineAngle;
    DrawingView view;
    const SawyerDrawing built = CanvasSawyerDrawing(s, kWidth, kHeight, true, view);
    EXPECT_TRUE(built.drawing.Refused()) << r.latitude;
    ASSERT_EQ(built.drawing.Messages().size(), 1u) << r.latitude;
    EXPECT_NE(built.drawing.Messages()[0].text.find(r.reason), std::string::npos) << built.drawing.Messages()[0].text;
    EXPECT_TRUE(built.drawing.Elements().empty());
    const auto m = ShadowModelFor(s, kWidth, kHeight, view);
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->instrument);
  }
  const Design extremes[] = {
      {"narrowest lines", 45, 0, 0.5, 90, 35, '0'},
      {"widest lines", 30, 3, 15, 900, 200, '2'},
      {"centre at O, shortest pin", -50, 1, 5, 0, 5, '1'},
      {"edge of the range", 65, 2, 3, 450, 100, '0'},
  };
  for (const Design& d : extremes) {
    const DialSettings s = Settings(d);
    DrawingView view;
    const SawyerDrawing built = CanvasSawyerDrawing(s, kWidth, kHeight, true, view);
    ASSERT_FALSE(built.drawing.Refused()) << d.name;
    int lines = 0;
    for (ElementKind kind : {ElementKind::HourLine, ElementKind::DateLine})
      for (const Element* e : built.drawing.OfKind(kind)) {
        ++lines;
        for (const MmPoint& p : e->points) {
          EXPECT_TRUE(p.x >= -1e-6 && p.x <= built.drawing.WidthMm() + 1e-6) << d.name << " x " << p.x;
          EXPECT_TRUE(p.y >= -1e-6 && p.y <= built.drawing.HeightMm() + 1e-6) << d.name << " y " << p.y;
        }
      }
    EXPECT_GT(lines, 10) << d.name;
    // The shadows of a low sun, metres long, stay off the plate: no date line runs
    // more than half as far again from C as the noon line reaches.
    const MmPoint c{built.origin.x, built.origin.y - built.scale * d.centre};
    double noon = 0, farthest = 0;
    for (const Element* e : built.drawing.OfKind(ElementKind::HourLine))
      if (std::fabs(e->tag.time - 12) < 1e-9 && e->tag.declinationTrend == 0)
        for (const MmPoint& p : e->points) noon = std::max(noon, std::hypot(p.x - c.x, p.y - c.y));
    for (const Element* e : built.drawing.OfKind(ElementKind::DateLine))
      for (const MmPoint& p : e->points) farthest = std::max(farthest, std::hypot(p.x - c.x, p.y - c.y));
    EXPECT_GT(noon, 0) << d.name;
    EXPECT_LT(farthest, 1.5 * noon) << d.name;
  }
  // A settings file may carry time kind 4: drawn as mean time with straight lines.
  DialSettings four = Settings(kDesigns[3]), three = four;
  four.SawyerTimeKind = 4;
  DrawingView view;
  EXPECT_EQ(CanvasSawyerDrawing(four, kWidth, kHeight, true, view).drawing.Elements().size(),
            CanvasSawyerDrawing(three, kWidth, kHeight, true, view).drawing.Elements().size());
  const auto m = ShadowModelFor(four, kWidth, kHeight, view);
  ASSERT_TRUE(m && m->instrument);
  const SunRay sun = SunRayAt(TimeKind::Mean, four.ReferenceYear, 306, 10.5, four.Latitude, four.Longitude,
                              four.ZoneMeridian);
  const ShadowReport r = SimulateShadow(*m, sun);
  ASSERT_TRUE(r.reading.time);
  EXPECT_NEAR(*r.reading.time, 10.5, 1.0 / 60);
}

// The plot file is the same construction at true size: as many hour and date lines,
// written through the shared HPGL writer.
TEST_F(SawyerDialTest, ThePlotFileDrawsTheSameLinesAtTrueSize) {
  const DialSettings s = Settings(kDesigns[3]);
  DrawingView view;
  const SawyerDrawing canvas = CanvasSawyerDrawing(s, kWidth, kHeight, true, view);
  const SawyerGeometry g = ComputeSawyerDial(s);
  size_t dateLines = 0;
  for (const SawyerDate& d : g.dates) dateLines += d.line.size();
  EXPECT_EQ(canvas.drawing.OfKind(ElementKind::HourLine).size(), g.hours.size());
  EXPECT_EQ(canvas.drawing.OfKind(ElementKind::DateLine).size(), dateLines);
  std::ostringstream out;
  HpglWriter writer(out);
  DialPlotRequest request;
  DrawingMessages messages;
  request.view.messages = &messages;
  ASSERT_TRUE(WriteSawyerDialPlot(writer, s, request, nullptr));
  const std::string file = out.str();
  // One pen-down run per line at least, and the page at true size: as wide as the plate
  // and its labels.
  size_t runs = 0;
  for (size_t at = file.find("PD"); at != std::string::npos; at = file.find("PD", at + 1)) ++runs;
  EXPECT_GE(runs, g.hours.size() + dateLines);
  const double width = g.high.x - g.low.x;
  const size_t iw = file.find("IW 0 0 ");
  ASSERT_NE(iw, std::string::npos);
  EXPECT_GT(std::stod(file.substr(iw + 7)) / 40.0, width);
}

// The drawing window's caption names the dial in both languages.
TEST_F(SawyerDialTest, TheCaptionNamesTheDial) {
  DialSettings s = Settings(kDesigns[0]);
  EXPECT_EQ(ConstructionCaption(s), "Construction of a Sawyer Equiangular Sundial");
  SetCurrentLanguage(Language::German);
  EXPECT_EQ(ConstructionCaption(s), " Konstruktion einer winkeltreuen Sawyer-Sonnenuhr");
}

}  // namespace
}  // namespace skiagraf
