// The Habermel altitude dials: a vertical disc turned to face the sun, the shadow of a
// horizontal pin falling L tan h straight down on it. The shadow, cast in 3-D by the
// instrument model, must lie on the drawn hour line of its instant and between the
// right date lines, through the year, in both hemispheres, for both kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "astro/RiseSet.h"
#include "astro/SunPosition.h"
#include "base/UserInterface.h"
#include "dials/DialPlotFile.h"
#include "dials/DialShadow.h"
#include "dials/DialTypeRegistry.h"
#include "dials/habermel/HabermelDial.h"
#include "plot/Hpgl.h"
#include "shadow/DialReading.h"
#include "support/DrawingGeometry.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

using testing::DistanceToLine;
using testing::LinesWhere;

constexpr double kWidth = 1120, kHeight = 790;  // the canvas; 280 x 197.5 mm

enum class Clock { LocalApparent, ZoneApparent, Mean, Temporal };

struct Design {
  const char* name;
  int kind;
  double latitude, longitude, zoneMeridian;
  Clock clock;
  int first = 5, last = 19;  // the hours drawn
  char dateLines = '2';
};

DialSettings Settings(const Design& d) {
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = 'q';
  s.AltitudeDialKind = d.kind;
  s.Latitude = d.latitude;
  s.Longitude = d.longitude;
  s.ZoneMeridian = d.zoneMeridian;
  s.HabermelDiameter = 180;
  s.ZoneTime = d.clock == Clock::ZoneApparent || d.clock == Clock::Mean;
  s.LocalTime = !s.ZoneTime;
  s.MeanTimeConstruction = d.clock == Clock::Mean;
  s.TemporalHourLines = d.clock == Clock::Temporal;
  s.DialTemporalStart = 0;
  s.DialTemporalEnd = 12;
  s.DialTemporalInterval = 3;  // quarter temporal hours
  s.DialTimeStart = d.first;
  s.DialTimeEnd = d.last;
  s.HourInterval = '3';  // every 15 minutes
  s.DateLineMode = d.dateLines;
  return s;
}

DialShadowModel Model(const DialSettings& s) {
  DrawingView view;
  const auto m = ShadowModelFor(s, kWidth, kHeight, view);
  EXPECT_TRUE(m.has_value());
  return m ? *m : DialShadowModel{};
}

SunRay Ray(double altitude, double azimuth, double declination, int year, double day) {
  SunRay sun;
  sun.altitude = altitude;
  sun.azimuth = azimuth;
  sun.declination = declination;
  sun.toSun = SkyDirection(altitude, azimuth);
  sun.year = year;
  sun.day = day;
  return sun;
}

// The sun at a time of the dial's clock: local apparent time, apparent time of the
// zone meridian, mean zone time, or a temporal hour (0 at sunrise, 6 at noon, 12 at
// sunset, counted on the day's declination at noon).
SunRay SunAt(const DialSettings& s, Clock clock, double day, double time) {
  const int y = s.ReferenceYear;
  switch (clock) {
    case Clock::LocalApparent: return SunRayAt(TimeKind::Apparent, y, day, time, s.Latitude, s.Longitude, s.ZoneMeridian);
    case Clock::Mean: return SunRayAt(TimeKind::Zone, y, day, time, s.Latitude, s.Longitude, s.ZoneMeridian);
    case Clock::ZoneApparent: {
      const SunPosition p = SunPositionAtTime(y, day, false, time, s.Latitude, s.Longitude, s.ZoneMeridian);
      return Ray(p.Altitude, p.Azimuth, p.Declination, y, day);
    }
    case Clock::Temporal: {
      const double noon = SunPositionNoonDeclination(y, day, false, 12, s.Latitude, s.Longitude, s.Longitude).Declination;
      const double arc = SemiDiurnalArc(noon, s.Latitude).HourAngle;
      const HorizontalPosition h = HorizontalCoordinates((time - 6) / 6 * arc, noon, s.Latitude);
      return Ray(h.Altitude, h.Azimuth, noon, y, day);
    }
  }
  return {};
}

// The times of the drawn hour lines, and the time a line stands for at an instant:
// where morning and afternoon lines coincide, the afternoon time is read on the line
// of its morning twin.
struct DrawnTimes {
  double low = 99, high = -99;
  bool folded = false;
  double turn = 24;
  double OnDial(double t) const { return folded && t > turn / 2 ? turn - t : t; }
};
DrawnTimes TimesOf(const Drawing& d, bool folded, double turn) {
  DrawnTimes r;
  r.folded = folded;
  r.turn = turn;
  for (const Element* e : d.OfKind(ElementKind::HourLine)) {
    r.low = std::min(r.low, e->tag.time);
    r.high = std::max(r.high, e->tag.time);
  }
  return r;
}

double DistanceToTime(const Drawing& d, double time, MmPoint p) {
  double best = 1e9;
  for (const Element* e : LinesWhere(d, ElementKind::HourLine, [&](const ElementTag& t) {
         return std::fabs(t.time - time) < 1e-6;
       }))
    best = std::min(best, DistanceToLine(p, e->points));
  return best;
}

// The sun's hour angle (degrees, negative in the morning) from its altitude and azimuth.
double HourAngle(const SunRay& sun, double latitude) {
  constexpr double k = 0.017453292519943295;
  const double A = sun.azimuth * k, h = sun.altitude * k, phi = latitude * k;
  return std::atan2(std::sin(A), std::cos(A) * std::sin(phi) + std::tan(h) * std::cos(phi)) / k;
}

class HabermelDialTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentLanguage(Language::English); }
  ScriptedUserInterface ui_;
  ScopedUserInterface scoped_{ui_};
};

// Through the year and the day, north and south, both kinds and every kind of time:
// the shadow of the pin's end, cast in 3-D, reads the instant's time within a minute
// (on the instant's side of noon where the lines differ) and the sun's declination
// within 0.2 degrees from the drawn, tagged lines; and at the full and half hours it
// lies on the drawn line of that very time, within a minute's spacing of the lines.
TEST_F(HabermelDialTest, TheShadowOfThePinReadsTheTimeAndTheDate) {
  const Design designs[] = {
      {"I north, local apparent", 1, 47.3, -11.4, -15, Clock::LocalApparent},
      {"II north, local apparent", 2, 47.3, -11.4, -15, Clock::LocalApparent},
      {"I south, local apparent", 1, -33.9, -151.2, -150, Clock::LocalApparent},
      {"II south, local apparent", 2, -33.9, -151.2, -150, Clock::LocalApparent, 5, 19, '2'},
      {"I north, zone time afternoon", 1, 52.5, -13.4, -15, Clock::ZoneApparent, 10, 20},
      {"II south, zone time morning", 2, -41.3, -174.8, -180, Clock::ZoneApparent, 4, 13, '1'},
      {"I north far, local apparent", 1, 62, -25, -30, Clock::LocalApparent, 3, 12, '0'},
      {"I north, zodiac lines", 1, 51.5, 0.1, 0, Clock::LocalApparent, 4, 20, '0'},
      {"II north, temporal", 2, 40.4, 3.7, -15, Clock::Temporal},
      {"I south, temporal", 1, -35, 58.4, 45, Clock::Temporal},
      {"I north, mean zone time morning", 1, 48.1, -11.6, -15, Clock::Mean, 5, 12},
      {"II south, mean zone time afternoon", 2, -33.9, -151.2, -150, Clock::Mean, 12, 20},
  };
  for (const Design& design : designs) {
    SCOPED_TRACE(design.name);
    const DialSettings s = Settings(design);
    const DialShadowModel m = Model(s);
    ASSERT_FALSE(m.drawing.Refused());
    ASSERT_TRUE(m.instrument);
    const bool temporal = design.clock == Clock::Temporal;
    const bool folded = temporal || design.clock == Clock::LocalApparent;
    const DrawnTimes times = TimesOf(m.drawing, folded, temporal ? 12 : 24);
    const bool readable = design.clock != Clock::Mean;  // mean-time lines are checked by their tags alone
    const double step = 0.25;                           // the drawn lines' interval
    DrawingView view;
    const HabermelLayout layout = CanvasHabermelPage(s, kWidth, kHeight, true, view).layout;
    const MmPoint pin = layout.centre;
    const double pinRoom = layout.usable * layout.scale;
    int cast = 0, checked = 0, read = 0, onLine = 0, dated = 0;
    double worstMinutes = 0, worstDegrees = 0, worstLine = 0;
    for (double day = 4; day <= 365; day += 11.3) {
      const double span = temporal ? 12 : 24;
      for (double t = 0.25; t < span; t += span / 57) {
        const SunRay sun = SunAt(s, design.clock, day, t);
        const ShadowCast c = m.instrument->Cast(sun);
        if (!c.Cast()) continue;
        const double onDial = times.OnDial(t);
        if (onDial < times.low + 0.02 || onDial > times.high - 0.02) continue;
        ++cast;
        // Between lines that crowd (near the pin of kind II, where every line starts,
        // near sunrise), where the shadow moves less than 0.03 mm a minute, and within an
        // hour of noon, where
        // the altitude turns, a time is not read by the distances to the lines; the
        // drawn lines themselves are checked there (below).
        const ShadowCast later = m.instrument->Cast(SunAt(s, design.clock, day, t + (temporal ? 0.5 : 1) / 60));
        const bool moves = later.Cast() && std::hypot(later.tip.x - c.tip.x, later.tip.y - c.tip.y) > 0.03;
        const double below = std::floor(onDial / step) * step;
        const double apart = DistanceToTime(m.drawing, below, c.tip) + DistanceToTime(m.drawing, below + step, c.tip);
        const bool nearPin = design.kind == 2 && std::hypot(c.tip.x - pin.x, c.tip.y - pin.y) < 0.2 * pinRoom;
        if (readable && moves && apart > 1 && !nearPin && std::fabs(HourAngle(sun, s.Latitude)) > 15) {
          ++checked;
          const DialReading r = ReadDrawing(m.drawing, c.tip);
          if (r.time) {
            ++read;
            worstMinutes = std::max(worstMinutes, std::fabs(*r.time - onDial) * 60);
            EXPECT_NEAR(*r.time, onDial, 1.0 / 60) << "day " << day << " time " << t << " at " << c.tip.x << "," << c.tip.y;
          }
          if (r.declination) {
            ++dated;
            worstDegrees = std::max(worstDegrees, std::fabs(*r.declination - sun.declination));
            EXPECT_NEAR(*r.declination, sun.declination, 0.2) << "day " << day << " time " << t << " at " << c.tip.x << "," << c.tip.y;
          }
        }
      }
      // At the drawn times themselves: on the line of that time, no farther from it
      // than the shadow moves in a minute (or the plotter's 0.05 mm).
      for (double t = times.low; t <= times.high + 1e-9; t += step) {
        for (const double instant : folded ? std::vector<double>{t, (temporal ? 12 : 24) - t} : std::vector<double>{t}) {
          const SunRay sun = SunAt(s, design.clock, day, instant);
          const ShadowCast c = m.instrument->Cast(sun);
          const ShadowCast later = m.instrument->Cast(SunAt(s, design.clock, day, instant + (temporal ? 0.5 : 1) / 60));
          if (!c.Cast() || !later.Cast()) continue;
          const double own = DistanceToTime(m.drawing, t, c.tip);
          if (own > 5) continue;  // the line is cut at the rim there
          ++onLine;
          const double minute = std::hypot(later.tip.x - c.tip.x, later.tip.y - c.tip.y);
          worstLine = std::max(worstLine, own / std::max(minute, 1e-9));
          EXPECT_LE(own, std::max(minute, 0.05)) << "day " << day << " time " << instant << " at " << c.tip.x << "," << c.tip.y;
        }
      }
    }
    EXPECT_GT(cast, 300);
    EXPECT_GT(onLine, 100);
    if (readable) {
      EXPECT_GT(checked, cast / 8);
      EXPECT_GE(read, checked * 9 / 10) << "read " << read << " of " << checked;
      EXPECT_GE(dated, checked * 7 / 10) << "dated " << dated << " of " << checked;
    }
    std::printf("%-36s cast %4d checked %4d read %4d dated %4d on-line %4d: worst %.2f min, %.3f deg, line %.2f min\n",
                design.name, cast, checked, read, dated, onLine, worstMinutes, worstDegrees, worstLine);
  }
}

// Every line stays on the disc; the date lines of the chosen count per month.
TEST_F(HabermelDialTest, LinesStayOnTheDiscAndDateLinesFollowTheCount) {
  for (int kind : {1, 2}) {
    for (double diameter : {30.0, 120.0, 200.0}) {
      for (const auto& [mode, count] : std::vector<std::pair<char, int>>{{'0', 7}, {'1', 24}, {'2', 36}, {'3', 0}}) {
        SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(diameter) + " " + mode);
        Design design{"", kind, 50, -8, -15, Clock::LocalApparent, 4, 20, mode};
        DialSettings s = Settings(design);
        s.HabermelDiameter = diameter;
        const HabermelPage page = PlotHabermelPage(s);
        const Drawing d = BuildHabermelDial(s, page);
        ASSERT_FALSE(d.Refused());
        EXPECT_EQ(static_cast<int>(d.OfKind(ElementKind::DateLine).size()), count);
        const HabermelLayout& l = page.layout;
        EXPECT_DOUBLE_EQ(l.scale, 1.0);  // true size on the plot page
        EXPECT_FALSE(d.OfKind(ElementKind::HourLine).empty());
        for (ElementKind k : {ElementKind::HourLine, ElementKind::DateLine})
          for (const Element* e : d.OfKind(k))
            for (const MmPoint& p : e->points)
              EXPECT_LE(std::hypot(p.x - l.centre.x, p.y - l.centre.y), l.usable + 1e-6);
      }
    }
  }
}

// Designs the dial cannot serve are refused with a message on the face and in the
// drawing, and their plot file writes nothing.
TEST_F(HabermelDialTest, RefusesTheTropicsThePolesAndTemporalHoursFarNorth) {
  struct Case {
    double latitude;
    bool temporal;
    bool refused;
  };
  for (const Case c : {Case{10, false, true}, Case{-24, false, true}, Case{25.5, false, false}, Case{86, false, true},
                       Case{-84, false, false}, Case{66, true, true}, Case{64, true, false}}) {
    for (int kind : {1, 2}) {
      SCOPED_TRACE(std::to_string(c.latitude) + " kind " + std::to_string(kind));
      Design design{"", kind, c.latitude, 0, 0, Clock::LocalApparent};
      DialSettings s = Settings(design);
      s.TemporalHourLines = c.temporal;
      const Drawing d = BuildHabermelDial(s, PlotHabermelPage(s));
      EXPECT_EQ(d.Refused(), c.refused);
      EXPECT_EQ(d.Messages().empty(), !c.refused);
      EXPECT_EQ(d.OfKind(ElementKind::Message).empty(), !c.refused);
      std::ostringstream out;
      HpglWriter writer(out);
      DialPlotRequest request;
      DrawingMessages messages;
      request.view.messages = &messages;
      EXPECT_EQ(WriteHabermelDialPlot(writer, s, request, nullptr), !c.refused);
      EXPECT_EQ(out.str().empty(), c.refused);
      EXPECT_TRUE(ui_.shown.empty());
    }
  }
}

// A disc outside 30 .. 200 mm is refused naming the diameter and its range, not the
// latitude: a diameter of 0 used to be blamed on a latitude of 47.25 degrees.
TEST_F(HabermelDialTest, RefusesADiameterOutsideItsRangeNamingIt) {
  struct Case {
    double diameter;
    bool refused;
  };
  for (const Case c : {Case{0, true}, Case{29.9, true}, Case{-100, true}, Case{1e9, true}, Case{std::nan(""), true},
                       Case{30, false}, Case{200, false}}) {
    for (int kind : {1, 2}) {
      SCOPED_TRACE(std::to_string(c.diameter) + " kind " + std::to_string(kind));
      Design design{"", kind, 47.25, 0, 0, Clock::LocalApparent};
      DialSettings s = Settings(design);
      s.HabermelDiameter = c.diameter;
      const Drawing d = BuildHabermelDial(s, PlotHabermelPage(s));
      EXPECT_EQ(d.Refused(), c.refused);
      if (!c.refused) continue;
      ASSERT_EQ(d.Messages().size(), 1u);
      const std::string& text = d.Messages()[0].text;
      EXPECT_EQ(text.find("Diameter Habermel = "), 0u) << text;
      EXPECT_NE(text.find("Value has to be within Interval [30 .. 200] !"), std::string::npos) << text;
      EXPECT_EQ(text.find("latitude"), std::string::npos) << text;
    }
  }
}

// The canvas shows the disc at true size where it fits and smaller where it does not,
// saying so; the plot file draws the same lines as the canvas.
TEST_F(HabermelDialTest, CanvasAndPlotFileDrawTheSameLines) {
  for (int kind : {1, 2}) {
    Design design{"", kind, 47, -11, -15, Clock::LocalApparent};
    DialSettings s = Settings(design);
    s.HabermelDiameter = 150;
    DrawingView view;
    const HabermelPage canvas = CanvasHabermelPage(s, kWidth, kHeight, true, view);
    EXPECT_DOUBLE_EQ(canvas.layout.scale, 1.0);
    const Drawing a = BuildHabermelDial(s, canvas), b = BuildHabermelDial(s, PlotHabermelPage(s));
    for (ElementKind k : {ElementKind::HourLine, ElementKind::DateLine, ElementKind::HourNumber})
      EXPECT_EQ(a.OfKind(k).size(), b.OfKind(k).size());
    s.HabermelDiameter = 200;
    const HabermelPage small = CanvasHabermelPage(s, kWidth, kHeight, true, view);
    EXPECT_LT(small.layout.scale, 1.0);
    const Drawing c = BuildHabermelDial(s, small);
    bool said = false;
    for (const Element* e : c.OfKind(ElementKind::TitleBlock)) said |= e->text.find("reduced to") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_LE(small.layout.centre.y + small.layout.radius * small.layout.scale, small.height);
  }
}

}  // namespace
}  // namespace skiagraf
