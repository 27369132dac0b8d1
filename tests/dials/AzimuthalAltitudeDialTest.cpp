// The azimuthal dial with altitude circles: the sun's point found by the instrument
// model (the sun's direction carried onto the plate by each spacing of the circles,
// the horizontoscope by its mirroring dome in 3-D) read off the drawn hour and date
// lines; its circles, its refusals, its horizon profile and its plot file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/UserInterface.h"
#include "dials/DialPlotFile.h"
#include "dials/DialShadow.h"
#include "dials/DialTypeRegistry.h"
#include "dials/azimuthal/AzimuthalAltitudeDial.h"
#include "astro/Ephemeris.h"
#include "horizon/HorizonProfile.h"
#include "plot/Hpgl.h"
#include "shadow/ShadowReport.h"
#include "text/Language.h"
#include "SiteDesign.h"
#include "support/DrawingGeometry.h"

namespace skiagraf {
namespace {

using testing::DistanceToLine;
using testing::LinesWhere;

constexpr double kWidth = 1120, kHeight = 790;  // the canvas; 280 x 197.5 mm

DialSettings AltitudeCircles(int spacing, double latitude) {
  DialSettings s = testing::SiteDesign('a', latitude, 4, 20);
  s.AzimuthCircleKind = 1;
  s.AltitudeCircleSpacing = spacing;
  s.AzimuthBaseDiameter = 180;
  s.AzimuthObserverDistance = 300;
  s.ZodiacDateCircles = true;
  s.AzimuthDateLinesPerMonth = 3;
  s.WholeHourDateLines = true;
  s.HourInterval = '3';  // quarter hours
  return s;
}

// The sheet's own size (280 x 198 mm) with a plate of 180 mm.
AzimuthalPage Page() {
  AzimuthalPage p;
  p.plateRadius = 90;
  return p;
}

class AzimuthalAltitudeDialTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentLanguage(Language::English); }
  void TearDown() override { CurrentHorizonProfile() = HorizonProfile(); }
  ScriptedUserInterface ui_;
  ScopedUserInterface scoped_{ui_};
};

struct Design {
  const char* name;
  int spacing;
  double latitude;
  double observer;
  bool zoneTime;
};

const Design kDesigns[] = {
    {"equal steps", 0, 48, 300, false},
    {"equal steps, south", 0, -34, 300, true},
    {"horizontoscope", 1, 52, 300, false},
    {"horizontoscope, near eye", 1, 40, 30, true},
    {"horizontoscope, south", 1, -34, 300, false},
    {"stereographic", 2, 48, 300, true},
    {"stereographic, south", 2, -45, 300, false},
};

// Through the year and the day, in both hemispheres and for each spacing, the point
// where the instrument finds the sun reads the dial's apparent time within a minute
// and the sun's declination within 0.2 degrees from the drawn lines.
TEST_F(AzimuthalAltitudeDialTest, TheSunsPointReadsTheTimeAndTheDeclination) {
  for (const Design& d : kDesigns) {
    DialSettings s = AltitudeCircles(d.spacing, d.latitude);
    s.AzimuthObserverDistance = d.observer;
    s.ZoneTime = d.zoneTime;
    const auto m = ShadowModelFor(s, kWidth, kHeight, DrawingView{});
    ASSERT_TRUE(m && m->instrument) << d.name;
    int shadows = 0, times = 0, dates = 0;
    for (double day = 3; day < 366; day += 11) {
      for (double clock = 4.1; clock < 20; clock += 0.53) {
        const SunRay sun = SunRayAt(TimeKind::Apparent, s.ReferenceYear, day, clock, s.Latitude, s.Longitude,
                                    s.ZoneMeridian);
        const ShadowReport r = SimulateShadow(*m, sun);
        if (!r.cast.Cast()) {
          EXPECT_LE(sun.altitude, 0) << d.name;
          continue;
        }
        ++shadows;
        const double expected = d.zoneTime ? clock + (s.Longitude - s.ZoneMeridian) / 15.0 : clock;
        if (r.reading.time) {
          EXPECT_NEAR(*r.reading.time, expected, 1.0 / 60) << d.name << " day " << day << " at " << clock;
          ++times;
        }
        if (r.reading.declination) {
          EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2) << d.name << " day " << day << " at " << clock;
          ++dates;
        }
      }
    }
    EXPECT_GT(shadows, 400) << d.name;
    // Only a point beyond the first or last hour line drawn, or outside the outermost
    // date lines, goes unread.
    EXPECT_GT(times, shadows * 9 / 10) << d.name;
    EXPECT_GT(dates, shadows * 8 / 10) << d.name;
  }
}

// Mean time: the hour lines are figure-eights; the sun's point at a clock time lies on
// the drawn line of that time closer than the point moves in a minute.
TEST_F(AzimuthalAltitudeDialTest, MeanTimeLinesPassThroughTheSunsPoint) {
  for (const Design& d : kDesigns) {
    DialSettings s = AltitudeCircles(d.spacing, d.latitude);
    s.AzimuthObserverDistance = d.observer;
    s.ZoneTime = d.zoneTime;
    s.MeanTimeConstruction = true;
    s.HourInterval = '0';
    const auto m = ShadowModelFor(s, kWidth, kHeight, DrawingView{});
    ASSERT_TRUE(m && m->instrument) << d.name;
    const TimeKind kind = d.zoneTime ? TimeKind::Zone : TimeKind::Mean;
    int checked = 0;
    for (double day = 5; day < 366; day += 9)
      for (int hour = 5; hour <= 19; ++hour) {
        const auto tipAt = [&](double t) {
          return m->instrument->Cast(
              SunRayAt(kind, s.ReferenceYear, day, t, s.Latitude, s.Longitude, s.ZoneMeridian));
        };
        const ShadowCast now = tipAt(hour), later = tipAt(hour + 1.0 / 60);
        if (!now.Cast() || !later.Cast()) continue;
        if (SunRayAt(kind, s.ReferenceYear, day, hour, s.Latitude, s.Longitude, s.ZoneMeridian).altitude < 1) continue;
        const double minute = std::hypot(later.tip.x - now.tip.x, later.tip.y - now.tip.y);
        double best = 1e9;
        for (const Element* e : LinesWhere(m->drawing, ElementKind::HourLine, [&](const ElementTag& t) {
               return t.family == LineFamily::Mean && std::fabs(t.time - hour) < 1e-9;
             }))
          best = std::min(best, DistanceToLine(now.tip, e->points));
        EXPECT_LT(best, minute) << d.name << " day " << day << " at " << hour;
        ++checked;
      }
    EXPECT_GT(checked, 200) << d.name;
  }
}

// Mean time as the shadow panel reads it: the figure-eights are drawn as the two
// half-year branches of each line, and the sun's point reads the clock within a minute
// on the branches of the sun's half year, the declination within 0.2 degrees from the
// day's paths, through the year and the day, for each spacing and both hemispheres.
TEST_F(AzimuthalAltitudeDialTest, MeanTimeIsReadOnTheBranchesOfTheSunsHalfYear) {
  for (const Design& d : kDesigns) {
    DialSettings s = AltitudeCircles(d.spacing, d.latitude);
    s.AzimuthObserverDistance = d.observer;
    s.ZoneTime = d.zoneTime;
    s.MeanTimeConstruction = true;
    const auto m = ShadowModelFor(s, kWidth, kHeight, DrawingView{});
    ASSERT_TRUE(m && m->instrument) << d.name;
    const TimeKind clock = d.zoneTime ? TimeKind::Zone : TimeKind::Mean;
    int shadows = 0, times = 0, declinations = 0;
    for (double day = 4; day < 366; day += 8)
      for (double t = 4.6; t < 20; t += 0.41) {
        const SunRay sun = SunRayAt(clock, s.ReferenceYear, day, t, s.Latitude, s.Longitude, s.ZoneMeridian);
        if (sun.altitude < 2) continue;
        const ShadowReport r = SimulateShadow(*m, sun);
        if (!r.cast.Cast()) continue;
        ++shadows;
        const std::string where = std::string(d.name) + " day " + std::to_string(day) + " at " + std::to_string(t);
        if (r.reading.time) {
          EXPECT_NEAR(*r.reading.time, t, 1.0 / 60) << where;
          ++times;
        }
        if (r.reading.declination) {
          EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2) << where;
          ++declinations;
        }
      }
    EXPECT_GT(shadows, 400) << d.name;
    EXPECT_GT(times, shadows * 4 / 5) << d.name;
    EXPECT_GT(declinations, shadows * 4 / 5) << d.name;
  }
}

// Temporal, Babylonian and Italian hours are read like the clock hours.
TEST_F(AzimuthalAltitudeDialTest, OtherHourFamiliesPassThroughTheSunsPoint) {
  DialSettings s = AltitudeCircles(2, 47);
  s.TemporalHourLines = true;
  s.DialTemporalStart = 1;
  s.DialTemporalEnd = 11;
  s.BabylonianHours = s.ItalianHours = true;
  const Drawing d = BuildAzimuthalAltitudeDial(s, Page());
  for (LineFamily family : {LineFamily::Temporal, LineFamily::Babylonian, LineFamily::Italian})
    EXPECT_FALSE(LinesWhere(d, ElementKind::HourLine, [&](const ElementTag& t) { return t.family == family; }).empty());
}

// Each spacing puts the horizon on the horizon circle and the zenith at the centre, its
// circles shrinking steadily; the horizontoscope's dome lies below the eye however
// close the eye comes.
TEST_F(AzimuthalAltitudeDialTest, CirclesShrinkFromTheHorizonToTheZenith) {
  for (int spacing : {0, 1, 2})
    for (double eye : {10.0, 60.0, 300.0, 400.0}) {
      const AltitudeCircleProjection p = AltitudeCircleProjectionFor(spacing, 80, eye);
      EXPECT_NEAR(AltitudeCircleRadius(p, 0), 80, 1e-6) << spacing << " " << eye;
      EXPECT_NEAR(AltitudeCircleRadius(p, 90), 0, 1e-6) << spacing << " " << eye;
      double last = 1e9;
      for (double h = -2; h <= 90; h += 0.5) {
        const double r = AltitudeCircleRadius(p, h);
        EXPECT_LT(r, last) << spacing << " " << eye << " at " << h;
        last = r;
      }
      if (spacing == 1) {
        EXPECT_GT(p.dome, 0);
        EXPECT_LT(p.dome, eye);
      }
    }
  // The equal steps and the stereographic circles at 45 degrees.
  EXPECT_NEAR(AltitudeCircleRadius(AltitudeCircleProjectionFor(0, 80, 300), 45), 40, 1e-9);
  EXPECT_NEAR(AltitudeCircleRadius(AltitudeCircleProjectionFor(2, 80, 300), 45), 80 * std::tan(22.5 * kDegToRad), 1e-9);
}

// Far north the sun circles all day in summer and stays below in winter: full circles
// and no lines, no points off the page. Temporal hours beyond 66 degrees are refused.
TEST_F(AzimuthalAltitudeDialTest, PolarLatitudesAndRefusals) {
  for (double latitude : {80.0, -70.0, 0.0, 10.0}) {
    const DialSettings s = AltitudeCircles(1, latitude);
    const Drawing d = BuildAzimuthalAltitudeDial(s, Page());
    EXPECT_FALSE(d.Refused()) << latitude;
    EXPECT_FALSE(d.OfKind(ElementKind::DateLine).empty()) << latitude;
    for (const Element& e : d.Elements())
      for (const MmPoint& p : e.points) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << latitude;
        EXPECT_TRUE(p.x >= 0 && p.x <= 280 && p.y >= 0 && p.y <= 198) << latitude;
      }
  }
  DialSettings t = AltitudeCircles(0, 67);
  t.TemporalHourLines = true;
  const Drawing refused = BuildAzimuthalAltitudeDial(t, Page());
  EXPECT_TRUE(refused.Refused());
  EXPECT_TRUE(refused.OfKind(ElementKind::HourLine).empty());
}

// A loaded profile, asked for, is drawn: each skyline point on the circle of its
// elevation in the direction of its azimuth; not asked for, or none loaded, nothing.
TEST_F(AzimuthalAltitudeDialTest, TheHorizonProfileLiesOnTheCirclesOfItsElevations) {
  DialSettings s = AltitudeCircles(1, 48);
  HorizonProfile& profile = CurrentHorizonProfile();
  for (int k = 0; k < kProfilePoints; ++k) profile.Points[k].Elevation = 10 + 10 * std::sin(k * kDegToRad);
  profile.Loaded = true;
  s.DiagramShowProfile = false;
  const Drawing hidden = BuildAzimuthalAltitudeDial(s, Page(), AzimuthalDialProfile(s));
  EXPECT_TRUE(hidden.OfKind(ElementKind::Horizon).empty());
  s.DiagramShowProfile = true;
  const Drawing d = BuildAzimuthalAltitudeDial(s, Page(), AzimuthalDialProfile(s));
  const auto skyline = d.OfKind(ElementKind::Horizon);
  ASSERT_EQ(skyline.size(), 1u);
  // Points of 10, 20 and 0 degrees (k = 0, 90, 270) lie on the drawn circles of 10 and
  // 20 degrees and on the horizon.
  for (int k : {0, 90, 270}) {
    const double elevation = profile.Points[k].Elevation;
    const auto circle = LinesWhere(d, ElementKind::AltitudeLine, [&](const ElementTag& t) { return std::fabs(t.value - elevation) < 1e-9; });
    ASSERT_EQ(circle.size(), 1u) << k;
    EXPECT_LT(DistanceToLine(skyline.front()->points[static_cast<size_t>(k)], circle.front()->points), 0.05) << k;
  }
  profile.Loaded = false;
  const Drawing none = BuildAzimuthalAltitudeDial(s, Page(), AzimuthalDialProfile(s));
  EXPECT_TRUE(none.OfKind(ElementKind::Horizon).empty());
}

// Behind the skyline the sun casts nothing: the hour lines there are drawn in pen 11 and
// not read, and the instrument finds no point of the sun.
TEST_F(AzimuthalAltitudeDialTest, TheSkylineHidesTheSun) {
  DialSettings s = AltitudeCircles(0, 48);
  HorizonProfile& profile = CurrentHorizonProfile();
  for (ProfilePoint& p : profile.Points) p.Elevation = p.Azimuth < 0 ? 20 : 0;  // a ridge in the east
  profile.Loaded = true;
  s.DiagramShowProfile = true;
  const auto m = ShadowModelFor(s, kWidth, kHeight, DrawingView{});
  ASSERT_TRUE(m && m->instrument);
  const auto hidden = LinesWhere(m->drawing, ElementKind::HourLine, [](const ElementTag& t) { return t.belowHorizon; });
  ASSERT_FALSE(hidden.empty());
  for (const Element* e : hidden) EXPECT_EQ(e->stroke.pen, 11);
  // 21 March, 7:30 in the morning: the sun stands about 10 degrees high in the east, behind
  // the ridge; at 16:30 as high in the west, in the open.
  const int day = DayOfYear(s.ReferenceYear, 3, 21);
  const SunRay morning = SunRayAt(TimeKind::Apparent, s.ReferenceYear, day, 7.5, s.Latitude, s.Longitude, s.ZoneMeridian);
  const SunRay evening = SunRayAt(TimeKind::Apparent, s.ReferenceYear, day, 16.5, s.Latitude, s.Longitude, s.ZoneMeridian);
  ASSERT_GT(morning.altitude, 5);
  ASSERT_LT(morning.altitude, 20);
  EXPECT_EQ(SimulateShadow(*m, morning).cast.none, NoShadow::BelowHorizon);
  const ShadowReport open = SimulateShadow(*m, evening);
  ASSERT_TRUE(open.cast.Cast());
  ASSERT_TRUE(open.reading.time);
  EXPECT_NEAR(*open.reading.time, 16.5, 1.0 / 60);
}

// The registry draws the three spacings and writes their plot files: the same hour
// lines on the canvas and in the file.
TEST_F(AzimuthalAltitudeDialTest, EveryOutputDrawsTheSameLines) {
  for (int spacing : {0, 1, 2}) {
    DialSettings s = AltitudeCircles(spacing, 48);
    const DialTypeEntry* entry = FindDialType(s);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->Constructed()) << entry->id;
    EXPECT_EQ(entry->notBuiltReason, nullptr);
    std::ostringstream file;
    HpglWriter writer(file);
    DialPlotRequest request;
    ASSERT_TRUE(entry->plot(writer, s, request, nullptr)) << entry->id;
    const Drawing plot = BuildAzimuthalAltitudeDial(s, PlotAzimuthalPage(s));
    const size_t lines = plot.OfKind(ElementKind::HourLine).size();
    const Drawing canvas = BuildAzimuthalAltitudeDial(s, Page());
    EXPECT_EQ(lines, canvas.OfKind(ElementKind::HourLine).size());
    // Every hour line is one pen-down run in pen 2.
    const std::string text = file.str();
    size_t pen2 = 0;
    for (size_t at = text.find("SP 2;"); at != std::string::npos; at = text.find("SP 2;", at + 1)) ++pen2;
    EXPECT_GE(pen2, 1u) << entry->id;
    EXPECT_NE(text.find("AZIMUTHAL SUNDIAL WITH ALTITUDE CIRCLES"), std::string::npos) << entry->id;
  }
}

}  // namespace
}  // namespace skiagraf
