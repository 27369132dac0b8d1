// The biazimuthal (compressed gnomonic) dial: one plate read at two positions. The
// proof is the shadow: at each position a rod square to the plate, the sun of that
// site from the astronomy core, the plate on that site's face; the point where the
// rod's shadow line meets the shadow line of the other rod (cast at the same instant
// with the plate at its own position) must read the chosen position's time and the
// sun's declination from the drawn lines.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "astro/SunPosition.h"
#include "base/UserInterface.h"
#include "dials/DialDispatch.h"
#include "dials/DialPlotFile.h"
#include "dials/DialShadow.h"
#include "dials/biazimuthal/BiazimuthalDial.h"
#include "dials/biazimuthal/BiazimuthalShadow.h"
#include "map/WorldMap.h"
#include "plot/Hpgl.h"
#include "shadow/DialReading.h"
#include "shadow/ShadowReport.h"
#include "support/DrawingDistance.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

struct Design {
  const char* name;
  double latA, lonA;
  int orientationA;  // 0 horizontal, 1 vertical, 2 inclining
  double declinationA, inclinationA;
  double latB, lonB;
  bool verticalB;
  double declinationB;
  int shownPosition;  // 0: the time of A, 1: that of B
  bool zoneTime;
};

DialSettings Settings(const Design& d) {
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = 'c';
  s.ExpertMode = true;
  s.Latitude = d.latA;
  s.Longitude = d.lonA;
  s.ZoneMeridian = -15;
  s.ConeOrientation = d.orientationA;
  s.WallDeclination = d.declinationA;
  s.WallInclination = d.inclinationA;
  s.SecondLatitude = d.latB;
  s.SecondLongitude = d.lonB;
  s.SecondVertical = d.verticalB;
  s.SecondWallDeclination = d.declinationB;
  s.BiazimuthalTimePosition = d.shownPosition;
  s.ZoneTime = d.zoneTime;
  s.MeanTimeConstruction = false;
  s.MarkAnalemma = false;
  s.DialTimeStart = 4;
  s.DialTimeEnd = 20;
  s.HourInterval = '4';  // six lines an hour
  s.DateLineMode = '2';  // three lines a month, each of one declination
  return s;
}

BiazimuthalRequest Page() {
  BiazimuthalRequest r;
  r.page.width = 600;
  r.page.height = 450;
  r.page.font = 3;
  return r;
}

// The chosen position's apparent time at the zone time `zone` (local, or at the zone
// meridian), from the equation of time of the instant.
double ExpectedTime(const DialSettings& s, int year, double day, double zone) {
  const SunPosition p = SunPositionAtTime(year, day, true, zone, s.Latitude, s.Longitude, s.ZoneMeridian);
  const double longitude = s.BiazimuthalTimePosition == 1 ? s.SecondLongitude : s.Longitude;
  double t = zone + p.EquationOfTime / 15.0 + (s.ZoneTime ? 0 : (s.ZoneMeridian - longitude) / 15.0);
  return std::fmod(t + 48, 24);
}

class BiazimuthalDialTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentLanguage(Language::English); }
  ScriptedUserInterface ui_;
  ScopedUserInterface scoped_{ui_};
};

const Design kDesigns[] = {
    {"horizontal at A, west-facing wall at B", 47.25, -9.59, 0, 0, 0, 47.25, -15.0, true, 78.3, 0, false},
    {"south wall at A, horizontal at B, time of B", 48, -11.5, 1, 0, 90, 40.4, 3.7, false, 0, 1, false},
    {"inclining face at A, declining wall at B, zone time", 48, -11.5, 2, -30, 50, 52.5, -13.4, true, 20, 0, true},
    {"two horizontal plates far apart", 47.25, -9.59, 0, 0, 0, 38.7, 9.1, false, 0, 1, false},
    {"southern: horizontal at A, north wall at B", -34, -18.4, 0, 0, 0, -26.2, -28.0, true, 170, 0, false},
    {"across the equator, zone time of B", 10, -20, 0, 0, 0, -12, -25, false, 0, 1, true},
    {"the defaults: two horizontal plates 3.7 degrees apart", 47.25, -9.59, 0, 0, 0, 47.25, -15.0, false, 0, 0,
     false},
};

// Through the year and the day, at both positions, the crossing of the two shadow
// lines reads the chosen position's time within a minute and the sun's declination
// within 0.2 degrees; both positions find the same point.
TEST_F(BiazimuthalDialTest, ShadowsAtBothPositionsReadTheChosenTime) {
  for (const Design& d : kDesigns) {
    SCOPED_TRACE(d.name);
    const DialSettings s = Settings(d);
    const Drawing drawing = BuildBiazimuthalDial(s, Page());
    ASSERT_FALSE(drawing.Refused());
    const auto atA = BiazimuthalInstrument(s, drawing, 0), atB = BiazimuthalInstrument(s, drawing, 1);
    ASSERT_TRUE(atA && atB);
    int shadows = 0, times = 0, declinations = 0, both = 0, stretchedReadings = 0;
    for (double day = 3; day < 366; day += 23) {
      for (double zone = 4.1; zone < 20; zone += 0.67) {
        const SunRay sunA = SunRayAt(TimeKind::Zone, s.ReferenceYear, day, zone, s.Latitude, s.Longitude, s.ZoneMeridian);
        const SunRay sunB =
            SunRayAt(TimeKind::Zone, s.ReferenceYear, day, zone, s.SecondLatitude, s.SecondLongitude, s.ZoneMeridian);
        const ShadowCast castA = atA->Cast(sunA), castB = atB->Cast(sunB);
        if (castA.Cast() && castB.Cast()) {
          ++both;
          EXPECT_NEAR(castA.tip.x, castB.tip.x, 0.05) << "day " << day << " at " << zone;
          EXPECT_NEAR(castA.tip.y, castB.tip.y, 0.05) << "day " << day << " at " << zone;
        }
        for (const ShadowCast* cast : {&castA, &castB}) {
          if (!cast->Cast()) continue;
          ++shadows;
          const DialReading r = ReadDrawing(drawing, cast->tip);
          const double expected = ExpectedTime(s, s.ReferenceYear, day, zone);
          if (r.time) {
            ++times;
            EXPECT_NEAR(std::remainder(*r.time - expected, 24), 0, 1.0 / 60)
                << (cast == &castA ? "A" : "B") << " day " << day << " at " << zone << ": tip " << cast->tip.x
                << "/" << cast->tip.y;
          }
          if (r.declination) {
            ++declinations;
            // Where the map is stretched far (the shadow runs more than 2 mm a minute)
            // the date lines stand far apart and the reading between them is coarser.
            const SunRay next = SunRayAt(TimeKind::Zone, s.ReferenceYear, day, zone + 1.0 / 60, s.Latitude,
                                         s.Longitude, s.ZoneMeridian);
            const ShadowCast moved = atA->Cast(next);
            const bool stretched =
                !moved.Cast() || std::hypot(moved.tip.x - cast->tip.x, moved.tip.y - cast->tip.y) > 2;
            stretchedReadings += stretched;
            EXPECT_NEAR(*r.declination, sunA.declination, stretched ? 0.3 : 0.2)
                << (cast == &castA ? "A" : "B") << " day " << day << " at " << zone;
          }
        }
      }
    }
    EXPECT_GT(shadows, 150);
    EXPECT_GT(times, shadows * 2 / 3);
    EXPECT_GT(declinations, shadows * 2 / 3);
    EXPECT_GT(both, 10);
    EXPECT_LT(stretchedReadings, declinations / 5);
  }
}

// The design as it comes (lines every hour, the zodiac's date lines) in the drawing
// window, through the shadow panel's reading: the hour lines stand far apart, and the
// date lines bow between them, so the declination is read along the hour line through
// the tip, not shared between the two around it. Through the year and the day the tip
// reads the time of A within a minute and the sun's declination within 0.2 degrees,
// the declination also at the right edge of the canvas, which cuts the outer date lines
// off.
TEST_F(BiazimuthalDialTest, TheDefaultDesignReadsTheDeclinationBetweenItsHourLines) {
  DialSettings s = DefaultDialSettings();
  SelectDialType(s, 'c');
  s.ExpertMode = true;
  ASSERT_EQ(s.HourInterval, '0');
  ASSERT_EQ(s.DateLineMode, '0');
  const auto m = ShadowModelFor(s, 1120, 790, DrawingView{});
  ASSERT_TRUE(m && m->instrument);
  int shadows = 0, times = 0, declinations = 0;
  for (double day = 2; day < 366; day += 7) {
    for (double zone = 5.05; zone < 19; zone += 0.35) {
      const SunRay sun = SunRayAt(TimeKind::Zone, s.ReferenceYear, day, zone, s.Latitude, s.Longitude, s.ZoneMeridian);
      const ShadowReport r = SimulateShadow(*m, sun);
      if (!r.cast.Cast()) continue;
      ++shadows;
      const std::string where = "day " + std::to_string(day) + " at " + ReadingClock(zone) + ", tip " +
                                std::to_string(r.cast.tip.x) + "/" + std::to_string(r.cast.tip.y);
      if (r.reading.time) {
        // Near the canvas's edges, which cut the hour lines off an hour apart, the hour
        // is read from fewer lines and is good to two minutes.
        const MmPoint t = r.cast.tip;
        const bool inside = t.x > 30 && t.x < 250 && t.y > 30 && t.y < 167;
        EXPECT_NEAR(std::remainder(*r.reading.time - ExpectedTime(s, s.ReferenceYear, day, zone), 24), 0,
                    (inside ? 1.0 : 2.0) / 60)
            << where;
        ++times;
      }
      if (r.reading.declination) {
        EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2) << where;
        ++declinations;
      }
    }
  }
  // Many shadows fall beyond the canvas, where the map runs on undrawn.
  EXPECT_GT(shadows, 1000);
  EXPECT_GT(times, 700);
  EXPECT_GT(declinations, times * 9 / 10);
}

// The rods stand where the drawing marks them, and at A the drawn line points straight
// up the page: the drawing stands as the plate does at position A.
TEST_F(BiazimuthalDialTest, TheDrawingStandsAsThePlateAtA) {
  const DialSettings s = Settings(kDesigns[1]);
  const Drawing drawing = BuildBiazimuthalDial(s, Page());
  int lines = 0;
  for (const Element* e : drawing.OfKind(ElementKind::GnomonFigure)) {
    if (e->tag.value != 1) continue;
    ++lines;
    EXPECT_NEAR(e->points[1].x, e->points[0].x, 1e-6);
    EXPECT_LT(e->points[1].y, e->points[0].y);
  }
  EXPECT_EQ(lines, 1);
  // The two rods stand 2 R sin(beta) apart, beta half the angle between the plates.
  std::vector<MmPoint> rods;
  for (const Element* e : drawing.OfKind(ElementKind::GnomonFigure))
    if (e->tag.value == 1 || e->tag.value == 2) rods.push_back(e->points[0]);
  ASSERT_EQ(rods.size(), 2u);
  const double beta = BiazimuthalFocusDistance(s) / 2 * 0.017453292519943295;
  EXPECT_NEAR(std::hypot(rods[0].x - rods[1].x, rods[0].y - rods[1].y), 2 * BiazimuthalRadius(s, 1) * std::sin(beta),
              1e-6);
}

// Mean time: at a clock time of mean time (local or zone) the crossing of the shadows
// lies on the figure-eight of that hour, closer than the shadow moves in a minute.
TEST_F(BiazimuthalDialTest, FigureEightsCarryTheMeanTime) {
  for (bool zone : {false, true}) {
    DialSettings s = Settings(kDesigns[0]);
    s.ZoneTime = zone;
    s.MeanTimeConstruction = true;
    s.MarkAnalemma = true;
    s.AnalemmaHour = 13;
    s.EotTimeStart = 9;
    s.EotTimeEnd = 16;
    const Drawing drawing = BuildBiazimuthalDial(s, Page());
    const auto atA = BiazimuthalInstrument(s, drawing, 0);
    ASSERT_TRUE(atA);
    int checked = 0;
    for (int hour = 9; hour <= 16; ++hour) {
      const LineFamily family = hour == 13 ? LineFamily::Analemma : LineFamily::Mean;
      for (double day = 2; day < 366; day += 9) {
        // The clock: local mean time of A, or zone time.
        const TimeKind kind = zone ? TimeKind::Zone : TimeKind::Mean;
        const double clock = hour;
        const SunRay sun = SunRayAt(kind, s.ReferenceYear, day, clock, s.Latitude, s.Longitude, s.ZoneMeridian);
        const SunRay later =
            SunRayAt(kind, s.ReferenceYear, day, clock + 1.0 / 60, s.Latitude, s.Longitude, s.ZoneMeridian);
        const ShadowCast c = atA->Cast(sun), c2 = atA->Cast(later);
        if (!c.Cast() || !c2.Cast()) continue;
        // Where the map runs out of the page (the sun near the map's edge) nothing is drawn.
        if (c.tip.x < 0 || c.tip.x > 600 || c.tip.y < 0 || c.tip.y > 450) continue;
        const double minute = std::hypot(c2.tip.x - c.tip.x, c2.tip.y - c.tip.y);
        const double off = DistanceToLines(drawing, c.tip, [&](const ElementTag& t) {
          return t.kind == ElementKind::HourLine && t.family == family && std::fabs(t.time - hour) < 1e-9;
        });
        EXPECT_LT(off, minute) << "hour " << hour << " day " << day;
        ++checked;
      }
    }
    EXPECT_GT(checked, 150);
  }
}

// Mean time as the shadow panel reads it: a design with figure-eights of mean time is
// read on the half-year branches of its figure-eights, not on its straight lines of
// apparent time. Through the year and the day, in both hemispheres, with the time of
// A or of B, local or zone time, the shadow reads the mean time of the dial's
// meridian within a minute and the sun's declination within 0.2 degrees.
TEST_F(BiazimuthalDialTest, MeanTimeIsReadOnTheBranchesOfTheSunsHalfYear) {
  for (const std::size_t i : {0u, 1u, 2u, 4u}) {
    const Design& d = kDesigns[i];
    SCOPED_TRACE(d.name);
    DialSettings s = Settings(d);
    s.MeanTimeConstruction = true;
    s.MarkAnalemma = true;  // the marked hour is one of the lines of mean time too
    s.AnalemmaHour = 13;
    s.EotTimeStart = 6;
    s.EotTimeEnd = 18;
    const auto m = ShadowModelFor(s, 1120, 790, DrawingView{});
    ASSERT_TRUE(m && m->instrument);
    const double shownLongitude = s.BiazimuthalTimePosition == 1 ? s.SecondLongitude : s.Longitude;
    int times = 0, declinations = 0, coarse = 0;
    for (double day = 3; day < 366; day += 9)
      for (double zone = 5.1; zone < 19; zone += 0.37) {
        const SunRay sun = SunRayAt(TimeKind::Zone, s.ReferenceYear, day, zone, s.Latitude, s.Longitude, s.ZoneMeridian);
        const ShadowReport r = SimulateShadow(*m, sun);
        if (!r.cast.Cast() || !r.reading.time) continue;
        // The clock: zone time, or the mean time of the shown position's meridian
        // (longitudes east negative).
        const double expected = s.ZoneTime ? zone : zone + (s.ZoneMeridian - shownLongitude) / 15.0;
        const std::string where = "day " + std::to_string(day) + " at " + std::to_string(zone) + ": tip " +
                                  std::to_string(r.cast.tip.x) + "/" + std::to_string(r.cast.tip.y);
        EXPECT_EQ(r.reading.family, LineFamily::Mean) << where;
        // Within a month of the December solstice, half-way between two figure-eights
        // an hour apart, the reading between them was found up to 1.2 minutes off (0.6
        // mm of the shadow's way): allowed there, and counted.
        const double error = std::fabs(std::remainder(*r.reading.time - expected, 24));
        const bool december = std::fabs(std::remainder(day - 356, 365.25)) < 30;
        EXPECT_LT(error, (december ? 1.25 : 1.0) / 60) << where;
        coarse += error > 1.0 / 60;
        ++times;
        if (r.reading.declination) {
          EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2) << where;
          ++declinations;
        }
      }
    EXPECT_GT(times, 600);
    EXPECT_LT(coarse, times / 100);
    EXPECT_GT(declinations, times * 4 / 5);
  }
}

// The world map: with the sun in the zenith of a place on a coastline, the crossing of
// the rods' shadows lies on the drawn coastline.
TEST_F(BiazimuthalDialTest, TheShadowsCrossOnThePlaceWithTheSunOverhead) {
  DialSettings s = Settings(kDesigns[1]);
  s.ExpertPanel = true;
  s.DrawCoastline = true;
  s.DrawBorders = false;
  const Drawing drawing = BuildBiazimuthalDial(s, Page());
  ASSERT_FALSE(drawing.OfKind(ElementKind::Coastline).empty());
  EXPECT_TRUE(drawing.OfKind(ElementKind::Border).empty());
  const auto atA = BiazimuthalInstrument(s, drawing, 0);
  ASSERT_TRUE(atA);
  const double rad = 0.017453292519943295, f = s.Latitude * rad, l = -s.Longitude * rad;  // east longitude
  int checked = 0;
  for (const MapPolyline& line : BuiltInWorldMap().coastlines) {
    // The long coasts only: an island smaller than the finest detail drawn is left out.
    if (line.size() < 200) continue;
    for (std::size_t i = 0; i < line.size(); i += 7) {
      const MapPoint& p = line[i];
      if (std::fabs(p.latitude) > 23) continue;
      // The place's direction in the horizon frame of A: the sun stands there.
      const double dl = p.longitude * rad - l;
      SunRay sun;
      sun.toSun = {p.cosLat * std::sin(dl),
                   std::cos(f) * p.sinLat - std::sin(f) * p.cosLat * std::cos(dl),
                   std::sin(f) * p.sinLat + std::cos(f) * p.cosLat * std::cos(dl)};
      sun.altitude = std::asin(sun.toSun.up) / rad;
      sun.declination = p.latitude;
      const ShadowCast c = atA->Cast(sun);
      if (!c.Cast() || c.tip.x < 0 || c.tip.x > 600 || c.tip.y < 0 || c.tip.y > 450) continue;
      const double off =
          DistanceToLines(drawing, c.tip, [](const ElementTag& t) { return t.kind == ElementKind::Coastline; });
      EXPECT_LT(off, 0.3) << p.latitude << " / " << p.longitude;
      ++checked;
    }
  }
  EXPECT_GT(checked, 30);
}

// Plates whose normals lie more than 120 degrees apart are refused with the message
// that the points lie too far apart; the plot file writes nothing.
TEST_F(BiazimuthalDialTest, PlatesTooFarApartAreRefused) {
  DialSettings s = Settings(kDesigns[0]);
  s.Latitude = 60;
  s.Longitude = 0;
  s.SecondLatitude = -70;
  s.SecondLongitude = 100;
  s.SecondVertical = false;
  EXPECT_GT(BiazimuthalFocusDistance(s), 120);
  const Drawing drawing = BuildBiazimuthalDial(s, Page());
  EXPECT_TRUE(drawing.Refused());
  ASSERT_EQ(drawing.Messages().size(), 1u);
  EXPECT_NE(drawing.Messages()[0].text.find("The distance of the focus points is to large."), std::string::npos);
  EXPECT_NE(drawing.Messages()[0].text.find("The construction is not calculated!"), std::string::npos);
  EXPECT_TRUE(drawing.Elements().empty());
  EXPECT_FALSE(BiazimuthalInstrument(s, drawing, 0));
  std::ostringstream out;
  HpglWriter writer(out);
  DrawingMessages messages;
  DialPlotRequest request;
  request.view.messages = &messages;
  EXPECT_FALSE(WriteBiazimuthalDialPlot(writer, s, request, nullptr));
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(ui_.shown.empty());
  // Just inside the limit the dial is drawn.
  s.SecondLatitude = -40;
  s.SecondLongitude = 30;
  ASSERT_LT(BiazimuthalFocusDistance(s), 120);
  EXPECT_FALSE(BuildBiazimuthalDial(s, Page()).Refused());
}

// A drawing scale that puts a rod off the page is drawn with a note saying so.
TEST_F(BiazimuthalDialTest, RodOffThePageIsNoted) {
  DialSettings s = Settings(kDesigns[0]);  // rods 2 R sin(45 deg) apart
  for (const auto& [scale, noted] : {std::pair{100, false}, std::pair{900, true}}) {
    s.DrawingScale = scale;
    const Drawing drawing = BuildBiazimuthalDial(s, Page());
    EXPECT_EQ(drawing.Messages().size(), noted ? 1u : 0u) << scale;
    if (noted) EXPECT_NE(drawing.Messages()[0].text.find("off the page"), std::string::npos);
  }
}

// The place where a plate lies level: a horizontal plate at its own site; a south wall
// at 48 degrees north, whose normal points south, at latitude 48 - 90 = -42 on the
// same meridian.
TEST_F(BiazimuthalDialTest, EquivalentPlaces) {
  DialSettings s = Settings(kDesigns[1]);
  const BiazimuthalPlace a = BiazimuthalEquivalentPlace(s, 0), b = BiazimuthalEquivalentPlace(s, 1);
  EXPECT_NEAR(a.latitude, -42, 1e-9);
  EXPECT_NEAR(a.longitude, -11.5, 1e-9);
  EXPECT_NEAR(b.latitude, 40.4, 1e-9);
  EXPECT_NEAR(b.longitude, 3.7, 1e-9);
}

// Date lines by lines per month; the hour lines by the interval; every line of the
// drawing on the page.
TEST_F(BiazimuthalDialTest, DateLinesHourLinesAndThePage) {
  for (char mode : {'0', '1', '2', '3'}) {
    DialSettings s = Settings(kDesigns[0]);
    s.DateLineMode = mode;
    s.HourInterval = '0';
    const Drawing drawing = BuildBiazimuthalDial(s, Page());
    std::vector<double> declinations;
    for (const Element* e : drawing.OfKind(ElementKind::DateLine)) {
      const double d = e->tag.declination.Deg();
      bool seen = false;
      for (double x : declinations) seen = seen || std::fabs(x - d) < 1e-9;
      if (!seen) declinations.push_back(d);
      for (const MmPoint& p : e->points) {
        EXPECT_GE(p.x, -1e-9);
        EXPECT_LE(p.x, 600 + 1e-9);
        EXPECT_GE(p.y, -1e-9);
        EXPECT_LE(p.y, 450 + 1e-9);
      }
    }
    const std::size_t expected = mode == '1' ? 13 : mode == '2' ? 19 : 7;
    EXPECT_EQ(declinations.size(), expected) << mode;
    EXPECT_EQ(drawing.Messages().size(), mode == '3' ? 1u : 0u) << mode;
    std::vector<double> hours;
    for (const Element* e : drawing.OfKind(ElementKind::HourLine)) hours.push_back(e->tag.time);
    for (double h : hours) EXPECT_NEAR(h, std::round(h), 1e-9);
  }
}

}  // namespace
}  // namespace skiagraf
