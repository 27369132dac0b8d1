// The azimuthal dial with date circles: its circles, its hour lines checked against
// the sun's azimuth, and its plot file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "astro/SunPosition.h"
#include "base/UserInterface.h"
#include "dials/DialTypeRegistry.h"
#include "dials/DialPlotFile.h"
#include "dials/DialShadow.h"
#include "dials/azimuthal/AzimuthalDial.h"
#include "draw/Drawing.h"
#include "plot/Hpgl.h"
#include "plot/PlotSave.h"
#include "shadow/ShadowReport.h"
#include "SiteDesign.h"
#include "support/DrawingGeometry.h"

namespace skiagraf {
namespace {

using testing::DistanceToLine;
using testing::LinesWhere;
using testing::RayCrossing;

constexpr double kDeg = 0.017453292519943295;

DialSettings Azimuthal(double latitude, bool zodiac) {
  DialSettings s = testing::SiteDesign('a', latitude, 6, 18);
  s.AzimuthCircleKind = 0;
  s.AzimuthBaseDiameter = 180;
  s.ZodiacDateCircles = zodiac;
  return s;
}

AzimuthalPage Page() {
  AzimuthalPage p;
  p.width = 280;
  p.height = 198;
  p.plateRadius = 90;
  return p;
}

TEST(AzimuthalDial, RadiiOfTheCircles) {
  const AzimuthalRadii r = AzimuthalDialRadii(90);
  EXPECT_NEAR(r.perDay, 90.0 / 480 * 365 / 410, 1e-12);
  EXPECT_NEAR(r.outer, 90 - 45 * r.perDay, 1e-12);
  EXPECT_NEAR(r.outer - r.inner, 365 * r.perDay, 1e-12);
  DialSettings s = Azimuthal(47, false);
  const int last = DayOfYear(s.ReferenceYear, 12, 31);
  // Calendar circles run from 1 January inside to 31 December outside, and the
  // other way round with the summer arc outside.
  EXPECT_NEAR(AzimuthalCalendarRadius(s, r, 1), r.inner + r.perDay, 1e-9);
  EXPECT_NEAR(AzimuthalCalendarRadius(s, r, 365), r.outer, 1e-9);
  s.SummerArcOutside = true;
  EXPECT_NEAR(AzimuthalCalendarRadius(s, r, last), r.inner, 1e-9);
  EXPECT_NEAR(AzimuthalCalendarRadius(s, r, 1), r.inner + (last - 1) * r.perDay, 1e-9);
  EXPECT_GT(AzimuthalCalendarRadius(s, r, 1), AzimuthalCalendarRadius(s, r, last));
  // Zodiac circles: +eps inside and -eps outside, reversed with the summer arc outside.
  const double eps = s.SolsticeDeclination;
  s.SummerArcOutside = false;
  EXPECT_NEAR(AzimuthalDeclinationRadius(s, r, eps), r.inner, 1e-9);
  EXPECT_NEAR(AzimuthalDeclinationRadius(s, r, -eps), r.outer, 1e-9);
  s.SummerArcOutside = true;
  EXPECT_NEAR(AzimuthalDeclinationRadius(s, r, eps), r.outer, 1e-9);
  EXPECT_NEAR(AzimuthalDeclinationRadius(s, r, 0), (r.inner + r.outer) / 2, 1e-9);
}

// The centre of the plate: the mean of a date circle's points.
MmPoint CentreOf(const Element& circle) {
  MmPoint c{0, 0};
  const std::size_t n = circle.points.size() - 1;  // the last point closes the circle
  for (std::size_t i = 0; i < n; ++i) {
    c.x += circle.points[i].x / n;
    c.y += circle.points[i].y / n;
  }
  return c;
}

// The plate lies level with "Süd" towards the south. The sun's direction in 3-D,
// dropped onto the plate, points from the centre to the day's circle at the point
// that the hour line of the time must pass.
MmPoint DirectionOnThePlate(double altitude, double azimuth) {
  const double h = altitude * kDeg, A = azimuth * kDeg;
  const std::array<double, 3> sun = {-std::cos(h) * std::sin(A), -std::cos(h) * std::cos(A), std::sin(h)};  // E, N, up
  // The page has x to the east and y to the south.
  return {sun[0], -sun[1]};
}

void CheckAzimuths(const DialSettings& s, const std::vector<std::pair<std::string, int>>& days,
                   const std::vector<double>& times, const std::string& what) {
  const Drawing d = BuildAzimuthalDial(s, Page());
  int checked = 0;
  for (const auto& [label, day] : days) {
    const auto circles = LinesWhere(d, ElementKind::DateLine, [&](const ElementTag& t) {
      return label.empty() ? true : t.dateLabel == label;
    });
    for (double time : times) {
      const double longitude = s.ZoneTime ? s.Longitude : s.ZoneMeridian;
      const SunPosition sun = SunPositionAtTime(s.ReferenceYear, day, s.MeanTimeConstruction, time, s.Latitude,
                                                longitude, s.ZoneMeridian);
      if (sun.Altitude <= 1 || sun.Altitude >= 88) continue;
      // The circle of the day: by its date, or (zodiac circles) by the sun's declination.
      const Element* circle = nullptr;
      for (const Element* c : circles)
        if (!label.empty() || std::fabs(c->tag.declination.Deg() - sun.Declination) < 0.05) circle = c;
      ASSERT_NE(circle, nullptr) << what << " day " << day;
      const MmPoint C = CentreOf(*circle);
      const auto at = RayCrossing(C, DirectionOnThePlate(sun.Altitude, sun.Azimuth), circle->points);
      ASSERT_TRUE(at.has_value());
      double best = 1e9;
      for (const Element* e :
           LinesWhere(d, ElementKind::HourLine, [&](const ElementTag& t) { return std::fabs(t.time - time) < 1e-9; }))
        best = std::min(best, DistanceToLine(*at, e->points));
      EXPECT_LT(best, 0.3) << what << " day " << day << " at " << time;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0) << what;
}

TEST(AzimuthalDial, TheSunsAzimuthOnTheDaysCircleLiesOnTheHourLine) {
  const int year = DefaultDialSettings().ReferenceYear;
  const std::vector<std::pair<std::string, int>> days = {
      {"1/2", DayOfYear(year, 2, 1)},  {"16/4", DayOfYear(year, 4, 16)}, {"1/7", DayOfYear(year, 7, 1)},
      {"16/9", DayOfYear(year, 9, 16)}, {"1/12", DayOfYear(year, 12, 1)}};
  const std::vector<double> times = {7, 8.5, 10, 12, 13, 15.5, 17};
  for (double latitude : {47.0, 55.0, -34.0, -50.0}) {
    DialSettings s = Azimuthal(latitude, false);
    s.HourInterval = '1';
    CheckAzimuths(s, days, times, "local apparent " + std::to_string(latitude));
    s.SummerArcOutside = true;
    s.ZoneTime = true;
    s.MeanTimeConstruction = true;
    CheckAzimuths(s, days, times, "zone mean time " + std::to_string(latitude));
  }
  // Zodiac circles: the days on which the sun stands on a circle's declination.
  DialSettings z = Azimuthal(47, true);
  std::vector<std::pair<std::string, int>> solstices;
  for (int day = 1; day <= 365; ++day) {
    const double delta = SunPositionAtTime(year, day, false, 12, 47, -15, -15).Declination;
    for (std::size_t i = 0; i <= 36; i += 3)
      if (std::fabs(delta - z.EclipticDeclinations[i]) < 0.02) solstices.emplace_back("", day);
  }
  ASSERT_GE(solstices.size(), 3u);
  CheckAzimuths(z, solstices, {12.0}, "zodiac noon");
}

// Mean time: the hour lines carry the equation of time and are drawn as the two
// half-year branches of each line. Through the year and the day, in both hemispheres,
// with local and zone time, calendar circles and circles of declination, the point of
// the sun's azimuth on the day's circle reads the clock within a minute on the
// branches of the sun's half year, and the circles of declination give the sun's
// declination within 0.2 degrees. (Circles of declination used to carry the line of
// one half year only, wrong by up to half an hour in the other.)
TEST(AzimuthalDial, MeanTimeIsReadOnTheBranchesOfTheSunsHalfYear) {
  struct Design {
    const char* name;
    double latitude;
    bool zodiac, summerOutside, zone;
  };
  const Design designs[] = {
      {"calendar circles, local mean time", 48, false, false, false},
      {"calendar circles, summer outside, zone time", 52, false, true, true},
      {"southern calendar circles, zone time", -34, false, false, true},
      {"circles of declination, local mean time", 48, true, false, false},
      {"circles of declination, summer outside, zone time", 52, true, true, true},
      {"southern circles of declination, local mean time", -34, true, false, false},
      {"southern circles of declination, summer outside, zone time", -42, true, true, true},
  };
  for (const Design& d : designs) {
    DialSettings s = testing::SiteDesign('a', d.latitude, 4, 20);
    s.AzimuthCircleKind = 0;
    s.AzimuthBaseDiameter = 180;
    s.ZodiacDateCircles = d.zodiac;
    s.SummerArcOutside = d.summerOutside;
    s.ZoneTime = d.zone;
    s.MeanTimeConstruction = true;
    s.HourInterval = '3';  // quarter hours
    const auto m = ShadowModelFor(s, 1120, 790, DrawingView{});
    ASSERT_TRUE(m && m->instrument) << d.name;
    const TimeKind clock = d.zone ? TimeKind::Zone : TimeKind::Mean;
    int shadows = 0, times = 0, declinations = 0;
    for (double day = 3; day < 366; day += 7)
      for (double t = 4.6; t < 20; t += 0.43) {
        const SunRay sun = SunRayAt(clock, s.ReferenceYear, day, t, s.Latitude, s.Longitude, s.ZoneMeridian);
        if (sun.altitude < 1 || sun.altitude > 85) continue;
        const ShadowReport r = SimulateShadow(*m, sun);
        if (!r.cast.Cast()) continue;
        ++shadows;
        const std::string where = std::string(d.name) + " day " + std::to_string(day) + " at " + std::to_string(t);
        // The lines of calendar circles end at the first and the last day of the year:
        // a week from those ends the reading has lines on one side only.
        if (r.reading.time && (d.zodiac || (day >= 8 && day <= 358))) {
          EXPECT_NEAR(*r.reading.time, t, 1.0 / 60) << where;
          ++times;
        }
        if (r.reading.declination) {
          EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2) << where;
          ++declinations;
        }
      }
    EXPECT_GT(shadows, 300) << d.name;
    EXPECT_GT(times, shadows * 4 / 5) << d.name;
    if (d.zodiac) EXPECT_GT(declinations, shadows * 4 / 5) << d.name;
  }
}

TEST(AzimuthalDial, NearlyOverheadSunBreaksTheLines) {
  const auto noonPieces = [](double latitude) {
    DialSettings s = Azimuthal(latitude, false);
    const Drawing d = BuildAzimuthalDial(s, Page());
    return LinesWhere(d, ElementKind::HourLine, [](const ElementTag& t) { return std::fabs(t.time - 12) < 1e-9; })
        .size();
  };
  EXPECT_EQ(noonPieces(47), 1u);
  EXPECT_GE(noonPieces(15), 2u);  // the sun passes the zenith twice a year
  // Below 24 degrees the note says the dial is not usable all year.
  DialSettings low = Azimuthal(15, false);
  const Drawing lowDial = BuildAzimuthalDial(low, Page());
  const Drawing dial24 = BuildAzimuthalDial(Azimuthal(24, false), Page());
  EXPECT_FALSE(lowDial.OfKind(ElementKind::Message).empty());
  EXPECT_TRUE(dial24.OfKind(ElementKind::Message).empty());
  // Temporal hours: constructed at 66 degrees, refused beyond.
  low.TemporalHourLines = true;
  low.Latitude = 66;
  EXPECT_FALSE(BuildAzimuthalDial(low, Page()).Refused());
  low.Latitude = -66.5;
  EXPECT_TRUE(BuildAzimuthalDial(low, Page()).Refused());
}

TEST(AzimuthalDial, HourFamiliesInTheirOrderAndColours) {
  DialSettings s = Azimuthal(47, true);
  s.TemporalHourLines = true;
  s.BabylonianHours = s.ItalianHours = true;
  const Drawing d = BuildAzimuthalDial(s, Page());
  std::vector<LineFamily> order;
  for (const Element* e : d.OfKind(ElementKind::HourLine)) {
    if (order.empty() || order.back() != e->tag.family) order.push_back(e->tag.family);
    const int pen = e->tag.family == LineFamily::Temporal     ? 8
                    : e->tag.family == LineFamily::Babylonian ? 4
                    : e->tag.family == LineFamily::Italian    ? 10
                                                              : 2;
    EXPECT_EQ(e->stroke.pen, pen);
  }
  EXPECT_EQ(order, (std::vector<LineFamily>{LineFamily::Apparent, LineFamily::Temporal, LineFamily::Babylonian,
                                            LineFamily::Italian}));
}

TEST(AzimuthalDial, PlotFileInPlainPlotterUnits) {
  DialSettings s = Azimuthal(47, true);
  const auto text = [&](int k) {
    std::ostringstream out;
    HpglWriter w(out, k, 1);
    EXPECT_TRUE(WriteAzimuthalDialPlot(w, s, {}, nullptr));
    return out.str();
  };
  const std::string hpgl = text(1);
  EXPECT_EQ(hpgl.rfind("IN;VS 1;PA;", 0), 0u);
  EXPECT_NE(hpgl.find(";PU 1 1;PD 16157 1 16157 11040 1 11040 1 1;"), std::string::npos);
  EXPECT_EQ(hpgl.substr(hpgl.size() - 9), ";SP 0;IN;");
  EXPECT_NE(hpgl.find(";SP 5;"), std::string::npos);  // sunrise and sunset
  EXPECT_EQ(text(hpgl::kDxfMultiplier), hpgl);
  DialSettings azimuthal = DefaultDialSettings();
  azimuthal.DialTypeCode = 'a';
  EXPECT_EQ(DxfUnitScaleOf(azimuthal), 40);
}

}  // namespace
}  // namespace skiagraf
