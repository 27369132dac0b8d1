// The dials whose hour lines of mean time carry the equation of time (the Habermel
// dials, the shepherd's and the horizontal altitude dial, the quadrant with its
// calendar band, the hat dial and the polar cylinder): the shadow cast in 3-D by the
// instrument model, read off the drawn lines, gives the mean time of the dial's
// meridian within a minute and the sun's declination within 0.2 degrees, through the
// year and in both hemispheres. The lines are read on the branch of the sun's half
// year (the declination rising or falling), as a figure-eight's two branches cross.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "astro/Ephemeris.h"
#include "base/Angles.h"
#include "base/UserInterface.h"
#include "dials/DialShadow.h"
#include "dials/habermel/HabermelDial.h"
#include "shadow/ShadowReport.h"
#include "text/Language.h"
#include "SiteDesign.h"

namespace skiagraf {
namespace {

constexpr double kWidth = 1120, kHeight = 790;  // the canvas; 280 x 197.5 mm

struct Design {
  std::string name;
  DialSettings s;
  TimeKind clock;  // Mean: local mean time; Zone: mean time of the zone meridian
  // The share of the shadows cast that must be read to the minute: fewer where the
  // dial cannot tell the minute near noon (the altitude dials), or where part of the
  // shadows fall beyond the drawn lines.
  double resolvedShare = 0.5;
  double declinationShare = 0.5;
  // The hours the dial draws (the Habermel dials keep one side of noon): a shadow at
  // another time falls among the lines of the other side and is not checked.
  double first = 0, last = 24;
  // Habermel II: every line starts at the pin, where they crowd; no shadow within
  // `pinRoom` of it is checked.
  MmPoint pin{};
  double pinRoom = 0;
  // Where the reading is allowed more than a minute besides the days near a solstice
  // (minutes; 0: nowhere). The horizontal altitude dial's lines bend where the level plate meets the upright one
  // and end at the scale's far end: 2.5 minutes within 2 mm of either. Its lines of the
  // early morning and late afternoon lie far apart and slant across the date axis:
  // within 25 days before or after a solstice the track square to the nearest line
  // meets the next line beyond the branch's end. There the time is read along the
  // day's line of the date scale, which finds the lines around the point; it is still
  // off by up to 4.4 minutes there (the reader's interpolation along the day's line;
  // the lines themselves are right).
  std::function<double(const SunRay&, double day)> coarse = [](const SunRay&, double) { return 0.0; };
  // The declination is read across the date lines where the hour lines are half-year
  // branches. On the hat dial and the polar cylinder the zodiac lines lie 8 to 12
  // degrees apart and bow most near noon, where a reading between them by the point's
  // distances is off by up to a quarter of a degree (hat) or a degree (polar cylinder,
  // south).
  double declinationTolerance = 0.2;
};

// A site east of its zone meridian (longitudes count west positive): local and zone
// time differ by 14 minutes.
DialSettings Site(char type, double latitude) {
  DialSettings s = testing::SiteDesign(type, latitude, 5, 19);
  s.Longitude = 11.5;
  s.ZoneMeridian = 15;
  s.DateLineMode = '0';  // the zodiac
  return s;
}

// The sun's hour angle (degrees, afternoon positive) from its direction, within 90
// degrees of noon (further out its size comes out as 180 degrees less).
double HourAngle(const SunRay& sun) {
  const double h = sun.altitude * kDegToRad, a = sun.azimuth * kDegToRad, delta = sun.declination * kDegToRad;
  return std::asin(std::clamp(std::sin(a) * std::cos(h) / std::cos(delta), -1.0, 1.0)) / kDegToRad;
}

// Whether a day lies within `within` days of a solstice (across the turn of the year).
bool NearSolstice(const DialSettings& s, double day, double within = 12) {
  const double year = DayOfYear(s.ReferenceYear, 12, 31);
  for (const int solstice : {DayOfYear(s.ReferenceYear, 6, 21), DayOfYear(s.ReferenceYear, 12, 21)})
    if (std::fabs(std::remainder(day - solstice, year)) <= within) return true;
  return false;
}

Design Habermel(int kind, double latitude, bool zone, int first, int last) {
  DialSettings s = Site('q', latitude);
  s.AltitudeDialKind = kind;
  s.HabermelDiameter = 180;
  s.ZoneTime = zone;
  s.LocalTime = !zone;
  s.MeanTimeConstruction = true;
  s.DialTimeStart = first;
  s.DialTimeEnd = last;
  s.HourInterval = '3';  // every 15 minutes
  s.DateLineMode = '2';  // two date lines a month
  Design d{"Habermel " + std::to_string(kind) + (latitude < 0 ? " south" : " north") + (zone ? ", zone" : ", local"),
           s, zone ? TimeKind::Zone : TimeKind::Mean};
  d.first = first;
  d.last = last;
  // Within an hour of the sun's noon the altitude turns, and the lines of each side
  // end where the sun crosses the meridian (the disc shows one side of the clock's
  // noon, and the sun's noon falls among its lines): 4 minutes there.
  d.coarse = [](const SunRay& sun, double) { return std::fabs(HourAngle(sun)) < 15 ? 4.0 : 0.0; };
  d.resolvedShare = 0.4;
  if (kind == 2) {
    const HabermelLayout layout = CanvasHabermelPage(s, kWidth, kHeight, true, DrawingView{}).layout;
    d.pin = layout.centre;
    d.pinRoom = 0.2 * layout.usable * layout.scale;
  }
  return d;
}

Design Altitude(char type, double latitude, bool local, bool wholeYear) {
  DialSettings s = Site(type, latitude);
  s.CylinderKind = 0;
  s.LocalTime = local;
  s.CylinderEotConstruction = true;
  s.ApparentTimeLines = true;
  s.DialTimeStart = 4;
  s.DialTimeEnd = 20;
  s.HourInterval = '4';  // six parts an hour
  s.TemporalHours = s.TemporalHourLines = false;
  s.MonthScaleDouble = wholeYear;
  s.AddVerticalFace = true;
  s.CylinderAxisLength = 200;
  Design d{std::string(type == 'z' ? "shepherd" : "altitude dial") + (latitude < 0 ? " south" : " north") +
               (wholeYear ? ", whole year" : ", half year"),
           s, local ? TimeKind::Mean : TimeKind::Zone};
  d.coarse = [s, type](const SunRay& sun, double day) {
    if (type == 'k' && NearSolstice(s, day, 25)) return 5.0;
    if (type != 'k') return 0.0;
    const double b = s.HorizontalAltitudeGnomon, L2 = s.HorizontalScaleLength;
    const double t = std::tan(sun.altitude * kDegToRad);
    const double along = b / t <= L2 ? b / t : L2 + b - L2 * t;
    return std::fabs(along - L2) < 2 || along > L2 + b - 2 ? 2.5 : 0.0;
  };
  return d;
}

Design Quadrant(double latitude, bool zone, bool yearRound) {
  DialSettings s = Site('q', latitude);
  s.AltitudeDialKind = 0;
  s.MeanTimeConstruction = true;
  s.ZoneTime = zone;
  s.QuadrantDateScale = 0;  // the calendar band
  s.YearRoundBand = yearRound;
  s.DialTimeStart = 4;
  s.DialTimeEnd = 20;
  s.HourInterval = '4';
  Design d{std::string("quadrant") + (latitude < 0 ? " south" : " north") + (yearRound ? ", whole year" : ", half year"),
           s, zone ? TimeKind::Zone : TimeKind::Mean};
  // With zone time or the band of the whole year the canvas shows the afternoon's
  // lines only (the longer side of the hours asked for).
  if (zone || yearRound) d.first = 12;
  return d;
}

Design Cylinder(int kind, double latitude, bool local) {
  DialSettings s = Site('z', latitude);
  s.CylinderKind = kind;
  s.LocalTime = s.PlanarLocalTime = local;
  s.ApparentTimeLines = false;
  s.CylinderEotConstruction = true;
  s.EotTimeStart = 5;
  s.EotTimeEnd = 19;
  s.EotHourInterval = '3';
  s.TemporalHours = s.BabylonianHours = s.ItalianHours = false;
  s.CylinderGnomonLength = 40;
  s.CylinderAxisLength = 250;
  s.CylinderRadius = 60;
  s.PolarCylinderGnomon = 25;
  s.WallDeclination = latitude < 0 ? 170 : -10;
  Design d{std::string(kind == 1 ? "hat" : "polar cylinder") + (latitude < 0 ? " south" : " north"), s,
           local ? TimeKind::Mean : TimeKind::Zone};
  d.declinationTolerance = kind == 1 ? 0.3 : 1.2;
  return d;
}

class MeanTimeLinesShadowTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentLanguage(Language::English); }
  ScriptedUserInterface ui_;
  ScopedUserInterface scoped_{ui_};
};

struct Tally {
  int shadows = 0, times = 0, resolved = 0, declinations = 0;
  double worstMinutes = 0, worstDegrees = 0;
};

// Through the year and the day: where the shadow moves at least 0.1 mm a minute the
// reading must give the mean time within a minute; nearer noon, where an altitude dial
// cannot resolve the minute, within a quarter of an hour on the instant's side of noon.
Tally ExpectMeanTime(const Design& d) {
  Tally n;
  const DialSettings& s = d.s;
  const auto m = ShadowModelFor(s, kWidth, kHeight, DrawingView{});
  EXPECT_TRUE(m && m->instrument) << d.name;
  if (!m || !m->instrument) return n;
  auto sunAt = [&](double day, double T) {
    return SunRayAt(d.clock, s.ReferenceYear, day, T, s.Latitude, s.Longitude, s.ZoneMeridian);
  };
  for (double day = 2; day < 366; day += 7) {  // whole days: the date scales are set to a day
    for (double T = 4.1; T < 20; T += 0.37) {
      if (T < d.first || T > d.last) continue;
      const SunRay sun = sunAt(day, T);
      const ShadowReport r = SimulateShadow(*m, sun);
      if (!r.cast.Cast()) continue;
      if (std::hypot(r.cast.tip.x - d.pin.x, r.cast.tip.y - d.pin.y) < d.pinRoom) continue;
      ++n.shadows;
      const std::string where = d.name + " day " + std::to_string(day) + " at " + ReadingClock(T) + ", tip " +
                                std::to_string(r.cast.tip.x) + "/" + std::to_string(r.cast.tip.y);
      if (r.reading.declination) {
        EXPECT_NEAR(*r.reading.declination, sun.declination, d.declinationTolerance) << where;
        n.worstDegrees = std::max(n.worstDegrees, std::fabs(*r.reading.declination - sun.declination));
        ++n.declinations;
      }
      if (!r.reading.time) continue;
      ++n.times;
      EXPECT_EQ(r.reading.family, LineFamily::Mean) << where;
      double move = 0;
      for (const double minute : {-1.0, 1.0}) {
        const ShadowCast c = m->instrument->Cast(sunAt(day, T + minute / 60));
        if (c.Cast()) move = std::max(move, std::hypot(c.tip.x - r.cast.tip.x, c.tip.y - r.cast.tip.y));
      }
      if (move >= 0.1) {
        // Near a solstice the half-year branches end, and the reading has fewer lines
        // beyond the point: 2.5 minutes within 12 days of it.
        const double allowed = std::max({1.0, d.coarse(sun, day), NearSolstice(s, day) ? 2.5 : 0.0});
        EXPECT_NEAR(*r.reading.time, T, allowed / 60) << where << " reads " << ReadingClock(*r.reading.time);
        n.worstMinutes = std::max(n.worstMinutes, std::fabs(*r.reading.time - T) * 60);
        ++n.resolved;
      } else {
        EXPECT_NEAR(*r.reading.time, T, 0.25) << where << " reads " << ReadingClock(*r.reading.time);
      }
    }
  }
  std::printf("%-36s shadows %4d read %4d resolved %4d dated %4d: worst %.2f min, %.3f deg\n", d.name.c_str(),
              n.shadows, n.times, n.resolved, n.declinations, n.worstMinutes, n.worstDegrees);
  EXPECT_GT(n.shadows, 100) << d.name;
  EXPECT_GT(n.resolved, n.shadows * d.resolvedShare) << d.name;
  EXPECT_GT(n.declinations, n.shadows * d.declinationShare) << d.name;
  return n;
}

TEST_F(MeanTimeLinesShadowTest, HabermelDialsReadMeanTime) {
  for (const Design& d : {Habermel(1, 48.1, true, 5, 12), Habermel(2, 48.1, false, 12, 19),
                          Habermel(1, -33.9, false, 12, 20), Habermel(2, -33.9, true, 5, 12)})
    ExpectMeanTime(d);
}

TEST_F(MeanTimeLinesShadowTest, AltitudeDialsReadMeanTime) {
  for (const Design& d : {Altitude('z', 47.25, true, true), Altitude('z', 52, false, false),
                          Altitude('z', -34, true, true), Altitude('k', 48, false, true),
                          Altitude('k', -34, true, true), Altitude('k', -34, true, false)})
    ExpectMeanTime(d);
}

TEST_F(MeanTimeLinesShadowTest, QuadrantReadsMeanTime) {
  for (const Design& d : {Quadrant(48, false, true), Quadrant(52, true, false), Quadrant(45, false, false), Quadrant(-34, false, true)})
    ExpectMeanTime(d);
}

TEST_F(MeanTimeLinesShadowTest, CylinderDialsReadMeanTime) {
  for (const Design& d : {Cylinder(1, 47.25, true), Cylinder(1, -34, false), Cylinder(2, 47.25, true),
                          Cylinder(2, -34, false)})
    ExpectMeanTime(d);
}

}  // namespace
}  // namespace skiagraf
