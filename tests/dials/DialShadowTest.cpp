// The dials as instruments: the sun's shadow, cast in 3-D by the instrument model,
// read off the drawn construction (its tagged hour and date lines) gives the time and
// the declination of the instant. The two paths share only the astronomy.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "base/Angles.h"
#include "base/UserInterface.h"
#include "dials/DialShadow.h"
#include "dials/analemmatic/AnalemmaticDial.h"
#include "dials/planar/PlanarDial.h"
#include "shadow/ShadowReport.h"
#include "text/Language.h"
#include "SiteDesign.h"

namespace skiagraf {
namespace {

constexpr double kWidth = 1120, kHeight = 790;  // the canvas; 280 x 197.5 mm

struct Design {
  const char* name;
  char type;
  double latitude, declination, inclination;
  bool umbrella;
  MmPoint foot;       // on the 280 mm page
  bool localTime;     // apparent time of the site, else of the zone meridian
};

DialSettings Settings(const Design& d) {
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = d.type;
  s.UmbrellaMode = d.umbrella;
  s.Latitude = d.latitude;
  s.Longitude = 11.5;  // west of the zone meridian: zone and local apparent time differ
  s.ZoneMeridian = 15;
  s.WallDeclination = d.declination;
  s.WallInclination = d.type == 'v' ? 90 : d.inclination;
  s.ConeAxisInclination = d.inclination;
  s.GnomonHeight = 30;
  s.UmbrellaDiskRatio = 25;
  s.ApparentTimeLines = true;
  s.MeanTimeLines = false;
  s.MainTimeStart = 4;
  s.MainTimeEnd = 20;
  s.BifilarHourInterval = '4';  // six parts an hour
  s.BifilarLocalTime = d.localTime;
  s.DateLineMode = '0';  // the zodiac: lines of one declination each
  s.WholeHourDateLines = true;
  return s;
}

DialShadowModel Model(const DialSettings& s, MmPoint foot) {
  DrawingView view;
  DefaultPlanarPlacement(s, kWidth, kHeight, view);
  view.foot = {foot.x * kWidth / 280, foot.y * kWidth / 280};
  const auto m = ShadowModelFor(s, kWidth, kHeight, view);
  EXPECT_TRUE(m.has_value());
  return m ? *m : DialShadowModel{};
}

class DialShadowTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentLanguage(Language::English); }
  ScriptedUserInterface ui_;
  ScopedUserInterface scoped_{ui_};
};

// Through the year and the day, in both hemispheres, the shadow tip of every planar
// kind reads the dial's apparent time within a minute and the sun's declination
// within 0.2 degrees from the lines of one declination each (the zodiac and the days
// of whole daylight hours). (The date lines of the date list follow their day's sun,
// whose declination changes during the day; they are not checked to 0.2 degrees.)
TEST_F(DialShadowTest, PlanarDialsReadTheTimeAndTheDeclinationOfTheSun) {
  const Design designs[] = {
      {"horizontal", 'h', 48, 0, 0, false, {140, 150}, true},
      {"south wall", 'v', 48, 0, 90, false, {140, 40}, false},
      {"wall declining west", 'v', 48, 40, 90, false, {100, 40}, true},
      {"wall declining east", 'v', 48, -60, 90, false, {190, 40}, false},
      {"inclining face", 'i', 48, -30, 50, false, {140, 100}, true},
      {"horizontal umbrella", 'h', 48, 0, 0, true, {140, 150}, true},
      {"vertical umbrella", 'v', 48, 20, 90, true, {140, 40}, true},
      {"inclined umbrella", 'i', 48, 10, 35, true, {140, 120}, false},
      {"southern horizontal", 'h', -34, 0, 0, false, {140, 50}, true},
      {"southern north wall", 'v', -34, 170, 90, false, {140, 40}, false},
      {"southern inclining face", 'i', -34, 150, 40, false, {140, 100}, true},
  };
  for (const Design& d : designs) {
    const DialSettings s = Settings(d);
    const DialShadowModel m = Model(s, d.foot);
    ASSERT_TRUE(m.instrument) << d.name;
    int times = 0, declinations = 0, shadows = 0;
    for (double day = 3; day < 366; day += 11) {
      for (double lat = 4.1; lat < 20; lat += 0.53) {
        // `lat` is the local apparent time of the instant.
        const SunRay sun = SunRayAt(TimeKind::Apparent, s.ReferenceYear, day, lat, s.Latitude, s.Longitude,
                                    s.ZoneMeridian);
        const ShadowReport r = SimulateShadow(m, sun);
        if (!r.cast.Cast()) {
          EXPECT_TRUE(sun.altitude <= 0 || r.cast.none == NoShadow::BehindFace) << d.name;
          continue;
        }
        ++shadows;
        const double expected = d.localTime ? lat : lat + (s.Longitude - s.ZoneMeridian) / 15.0;
        if (r.reading.time) {
          EXPECT_NEAR(*r.reading.time, expected, 1.0 / 60)
              << d.name << " day " << day << " at " << lat << ", tip " << r.cast.tip.x << "/" << r.cast.tip.y;
          ++times;
        }
        if (r.reading.declination) {
          EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2)
              << d.name << " day " << day << " at " << lat << ", tip " << r.cast.tip.x << "/" << r.cast.tip.y;
          ++declinations;
        }
      }
    }
    // Most shadows fall on the drawn lines; some leave the page or pass the last line.
    EXPECT_GT(shadows, 200) << d.name;
    EXPECT_GT(times, shadows / 2) << d.name;
    EXPECT_GT(declinations, shadows / 2) << d.name;
  }
}


// A planar dial of mean time draws figure-eight hour lines, each as its two halves of
// rising and of falling declination: the shadow tip reads the mean time of the dial's
// meridian on the half of the sun's day, within a minute, and the declination.
TEST_F(DialShadowTest, PlanarDialsOfMeanTimeReadTheirFigureEights) {
  const Design designs[] = {
      {"horizontal, zone meridian", 'h', 48, 0, 0, false, {140, 150}, true},
      {"wall declining west, site meridian", 'v', 48, 40, 90, false, {100, 40}, false},
      {"inclining face", 'i', 52, -30, 50, false, {140, 100}, true},
      {"vertical umbrella", 'v', 48, 20, 90, true, {140, 40}, true},
      {"southern horizontal", 'h', -34, 0, 0, false, {140, 50}, false},
      {"southern north wall", 'v', -34, 170, 90, false, {140, 40}, true},
  };
  for (const Design& d : designs) {
    // On the north wall the low afternoon sun of spring and autumn casts the tip
    // between the equator line and the line of -11 degrees, 48 mm apart, with no
    // further date line across its track: read between the two, the declination is
    // half a degree off there.
    const double declinationWithin = d.declination == 170 ? 0.6 : 0.2;
    DialSettings s = Settings(d);
    s.ApparentTimeLines = false;
    s.MeanTimeLines = true;
    s.EotTimeStart = 5;
    s.EotTimeEnd = 19;
    s.EotHourInterval = '1';  // every half hour
    s.PlanarLocalTime = d.localTime;
    const DialShadowModel m = Model(s, d.foot);
    ASSERT_TRUE(m.instrument) << d.name;
    int times = 0, shadows = 0;
    for (double day = 2; day < 366; day += 9) {
      for (double clock = 5.2; clock < 19; clock += 0.61) {
        // Mean time of the zone meridian, or of the site's own meridian.
        const SunRay sun = SunRayAt(d.localTime ? TimeKind::Mean : TimeKind::Zone, s.ReferenceYear, day, clock,
                                    s.Latitude, s.Longitude, s.ZoneMeridian);
        const ShadowReport r = SimulateShadow(m, sun);
        if (!r.cast.Cast()) continue;
        ++shadows;
        const std::string where = std::string(d.name) + " day " + std::to_string(day) + " at " + ReadingClock(clock);
        if (r.reading.time) {
          EXPECT_EQ(r.reading.family, LineFamily::Mean) << where;
          EXPECT_NEAR(*r.reading.time, clock, 1.0 / 60) << where << " reads " << ReadingClock(*r.reading.time);
          ++times;
        }
        if (r.reading.declination) EXPECT_NEAR(*r.reading.declination, sun.declination, declinationWithin) << where;
      }
    }
    EXPECT_GT(shadows, 200) << d.name;
    EXPECT_GT(times, shadows / 2) << d.name;
  }
}


// At the solstices the shadow tip runs along the outermost date line, beyond the
// straight ends of the hour lines: it still reads the solstice's declination.
TEST_F(DialShadowTest, ShadowOnTheSolsticeLineReadsTheSolstice) {
  const Design designs[] = {
      {"horizontal", 'h', 48, 0, 0, false, {140, 150}, true},
      {"wall declining west", 'v', 47.25, 30, 90, false, {100, 40}, true},
      {"southern horizontal", 'h', -34, 0, 0, false, {140, 50}, true},
  };
  for (const Design& d : designs) {
    const DialSettings s = Settings(d);
    const DialShadowModel m = Model(s, d.foot);
    int read = 0;
    for (const double day : {171.0, 172.0, 355.0, 356.0}) {
      for (double lat = 6.1; lat < 18; lat += 0.25) {
        const SunRay sun = SunRayAt(TimeKind::Apparent, s.ReferenceYear, day, lat, s.Latitude, s.Longitude,
                                    s.ZoneMeridian);
        if (std::fabs(sun.declination) < 23.42) continue;
        const ShadowReport r = SimulateShadow(m, sun);
        if (!r.cast.Cast() || !r.reading.time) continue;
        const MmPoint t = r.cast.tip;
        if (t.x < 5 || t.x > 275 || t.y < 5 || t.y > 192) continue;  // well inside the page
        ASSERT_TRUE(r.reading.declination) << d.name << " day " << day << " at " << lat;
        EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2) << d.name << " day " << day << " at " << lat;
        ++read;
      }
    }
    EXPECT_GT(read, 10) << d.name;
  }
}

// The shadow of one design through the year and the day (local apparent time from
// 4:06 to 20 hours), compared with what the drawing reads there: the time of the
// dial's lines (apparent time of the site, or of the zone meridian, `shift` hours
// apart) and the sun's declination.
struct ReadCounts {
  int shadows = 0, times = 0, declinations = 0;
};
ReadCounts ExpectReadings(const DialShadowModel& m, const DialSettings& s, bool localTime, const std::string& name,
                          double declinationTolerance = 0.2) {
  ReadCounts n;
  for (double day = 3; day < 366; day += 11) {
    for (double lat = 4.1; lat < 20; lat += 0.53) {
      const SunRay sun = SunRayAt(TimeKind::Apparent, s.ReferenceYear, day, lat, s.Latitude, s.Longitude,
                                  s.ZoneMeridian);
      const ShadowReport r = SimulateShadow(m, sun);
      if (!r.cast.Cast()) continue;
      ++n.shadows;
      const double expected = localTime ? lat : lat + (s.Longitude - s.ZoneMeridian) / 15.0;
      const std::string where = name + " day " + std::to_string(day) + " at " + std::to_string(lat) + ", tip " +
                                std::to_string(r.cast.tip.x) + "/" + std::to_string(r.cast.tip.y);
      if (r.reading.time) {
        EXPECT_NEAR(*r.reading.time, expected, 1.0 / 60) << where;
        ++n.times;
      }
      if (r.reading.declination) {
        EXPECT_NEAR(*r.reading.declination, sun.declination, declinationTolerance) << where;
        ++n.declinations;
      }
    }
  }
  return n;
}

DialSettings CylinderDesign(int kind, double latitude, bool localTime) {
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = 'z';
  s.CylinderKind = kind;
  s.Latitude = latitude;
  s.Longitude = 11.5;
  s.ZoneMeridian = 15;
  s.LocalTime = localTime;
  s.ApparentTimeLines = true;
  s.DialTimeStart = 4;
  s.DialTimeEnd = 20;
  s.HourInterval = '4';  // six parts an hour
  s.CylinderEotConstruction = false;
  s.TemporalHours = s.BabylonianHours = s.ItalianHours = false;
  s.DateLineMode = '0';  // the zodiac
  return s;
}

// The hat dial: a level gnomon set on the rim at the sun's azimuth, its tip's shadow
// on the upright cylinder, unrolled. In both hemispheres it reads the apparent time
// within a minute and the declination within 0.2 degrees.
TEST_F(DialShadowTest, HatDialReadsTheTimeAndTheDeclinationOfTheSun) {
  struct Case {
    const char* name;
    double latitude;
    int gnomon, circumference;
    bool localTime;
  } const cases[] = {
      {"hat north", 47.25, 50, 250, true},
      {"hat north, zone meridian", 52, 40, 280, false},
      {"hat south", -34, 25, 250, true},
  };
  for (const Case& c : cases) {
    DialSettings s = CylinderDesign(1, c.latitude, c.localTime);
    s.CylinderGnomonLength = c.gnomon;
    s.CylinderAxisLength = c.circumference;
    DrawingView view;
    const auto m = ShadowModelFor(s, kWidth, kHeight, view);
    ASSERT_TRUE(m && m->instrument) << c.name;
    const ReadCounts n = ExpectReadings(*m, s, c.localTime, c.name);
    EXPECT_GT(n.shadows, 200) << c.name;
    EXPECT_GT(n.times, n.shadows * 3 / 4) << c.name;
    EXPECT_GT(n.declinations, n.shadows * 3 / 4) << c.name;
  }
}

// The fixed cylinder with nodus and polar style: the nodus at the end of a level rod
// standing out towards the wall declination, its shadow on the upright cylinder,
// unrolled around the rod's foot. The declination is read to 0.3 degrees: the reading
// fits a curve through three date lines that is exact on a flat face; on the cylinder,
// far to the side of the rod between zodiac lines 8 to 12 degrees apart, it is off by
// up to 0.29 degrees.
TEST_F(DialShadowTest, PolarCylinderDialReadsTheTimeAndTheDeclinationOfTheSun) {
  struct Case {
    const char* name;
    double latitude, declination;
    bool localTime;
    MmPoint foot;
  } const cases[] = {
      {"polar cylinder south", 47.25, -11.7, true, {140, 30}},
      {"polar cylinder west", 47.25, 35, false, {120, 40}},
      {"polar cylinder southern", -34, 170, true, {140, 30}},
  };
  for (const Case& c : cases) {
    DialSettings s = CylinderDesign(2, c.latitude, c.localTime);
    s.CylinderRadius = 60;
    s.PolarCylinderGnomon = 25;
    s.WallDeclination = c.declination;
    DrawingView view;
    view.foot = {c.foot.x * kWidth / 280, c.foot.y * kWidth / 280};
    const auto m = ShadowModelFor(s, kWidth, kHeight, view);
    ASSERT_TRUE(m && m->instrument) << c.name;
    const ReadCounts n = ExpectReadings(*m, s, c.localTime, c.name, 0.3);
    EXPECT_GT(n.shadows, 150) << c.name;
    EXPECT_GT(n.times, n.shadows / 2) << c.name;
    EXPECT_GT(n.declinations, n.shadows / 2) << c.name;
  }
}

// The bifilar dial: the shadows of both threads cast onto the plate in 3-D, the
// reading taken where they cross; both hemispheres, local and zone time, thread 2
// level or sloping and turned, heights scaled.
TEST_F(DialShadowTest, BifilarDialReadsTheTimeAndTheDeclinationOfTheSun) {
  const std::array<BifilarPoint, 4> level = {BifilarPoint{0, 50, 25}, {0, -50, 25}, {50, 0, 15}, {-50, 0, 15}};
  const std::array<BifilarPoint, 4> skew = {BifilarPoint{0, 40, 30}, {0, -60, 30}, {45, 15, 12}, {-55, -10, 22}};
  struct Case {
    const char* name;
    double latitude;
    bool localTime;
    std::array<BifilarPoint, 4> threads;
    double zoom;
    MmPoint origin;
  } const cases[] = {
      {"bifilar north", 47.25, true, level, 1.0, {140, 130}},
      {"bifilar south", -35, true, level, 1.0, {140, 70}},
      {"bifilar skew north", 52, false, skew, 1.5, {140, 110}},
      {"bifilar skew south", -42, false, skew, 0.8, {140, 90}},
  };
  for (const Case& c : cases) {
    DialSettings s = DefaultDialSettings();
    s.DialTypeCode = 'f';
    s.Latitude = c.latitude;
    s.Longitude = 11.5;
    s.ZoneMeridian = 15;
    s.BifilarLocalTime = c.localTime;
    s.BifilarPoints = c.threads;
    s.ApparentTimeLines = true;
    s.MainTimeStart = 4;
    s.MainTimeEnd = 20;
    s.BifilarHourInterval = '4';  // six parts an hour
    s.DateLineMode = '1';         // 13 lines of one declination each
    DrawingView view;
    view.zoom = c.zoom;
    view.foot = {c.origin.x * kWidth / 280, c.origin.y * kWidth / 280};
    const auto m = ShadowModelFor(s, kWidth, kHeight, view);
    ASSERT_TRUE(m && m->instrument) << c.name;
    const ReadCounts n = ExpectReadings(*m, s, c.localTime, c.name);
    EXPECT_GT(n.shadows, 200) << c.name;
    EXPECT_GT(n.times, n.shadows / 4) << c.name;
    EXPECT_GT(n.declinations, n.shadows / 4) << c.name;
  }
}

// A sun below the horizon or behind the wall casts no shadow, and the report says
// which; a lit face reports its tip and its reading in the chosen language.
TEST_F(DialShadowTest, NoShadowSaysWhy) {
  const Design wall{"south wall", 'v', 48, 0, 90, false, {140, 40}, true};
  const DialSettings s = Settings(wall);
  const DialShadowModel m = Model(s, wall.foot);
  struct Case {
    double day, time;
    NoShadow expected;
    const char* line;
  };
  const Case cases[] = {
      {172, 0.5, NoShadow::BelowHorizon, "no shadow: the sun is below the horizon"},
      {172, 5.5, NoShadow::BehindFace, "no shadow: the sun is behind the dial face"},  // up in the north-east
      {160, 11.3, NoShadow::None, "reads: 11:18"},
      {172, 11.3, NoShadow::None, "reads: 11:18"},
  };
  for (const Case& c : cases) {
    const SunRay sun = SunRayAt(TimeKind::Apparent, s.ReferenceYear, c.day, c.time, s.Latitude, s.Longitude,
                                s.ZoneMeridian);
    const ShadowReport r = SimulateShadow(m, sun);
    EXPECT_EQ(r.cast.none, c.expected) << c.time;
    const auto lines = ShadowReportLines(r);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.time << ": " << lines.front() << " / " << lines.at(lines.size() > 1 ? 1 : 0);
  }
  SetCurrentLanguage(Language::German);
  const SunRay night = SunRayAt(TimeKind::Apparent, s.ReferenceYear, 172, 0.5, s.Latitude, s.Longitude, s.ZoneMeridian);
  EXPECT_EQ(ShadowReportLines(SimulateShadow(m, night)).front(), "kein Schatten: die Sonne steht unter dem Horizont");
}

// The sun through the year (every `dayStep` days) and the day (local apparent time
// `lat` from 4:06 to 20:00 in steps of 32 minutes): each shadow's report goes to
// `check`, and the count of shadows comes back. An instant without a shadow must have
// the sun below the horizon or behind the face, or be `alsoNone`: a reason the
// instrument may give as well.
template <class Check>
int ThroughTheYear(const DialShadowModel& m, const DialSettings& s, const char* name, double dayStep, Check check,
                   NoShadow alsoNone = NoShadow::BehindFace) {
  int shadows = 0;
  for (double day = 3; day < 366; day += dayStep) {
    for (double lat = 4.1; lat < 20; lat += 0.53) {
      const SunRay sun = SunRayAt(TimeKind::Apparent, s.ReferenceYear, day, lat, s.Latitude, s.Longitude,
                                  s.ZoneMeridian);
      const ShadowReport r = SimulateShadow(m, sun);
      if (!r.cast.Cast()) {
        EXPECT_TRUE(sun.altitude <= 0 || r.cast.none == NoShadow::BehindFace || r.cast.none == alsoNone) << name;
        continue;
      }
      ++shadows;
      check(r, sun, day, lat);
    }
  }
  return shadows;
}

// The analemmatic dial: the shadow of the gnomon standing on the day's date mark meets
// the hour ellipse at the point of the time. Through the year and the day, on the
// ground in both hemispheres, on walls and with the horizontal dial beside it, the
// point the shadow meets reads the dial's time within a minute. With the equation of
// time in the date scale (the gnomon moved east or west along the face for the day)
// it reads the mean time of the zone meridian within a minute for an hour either side
// of noon. Further out the shift of the gnomon corrects less and less of the equation
// of time (nothing six hours from noon, where the shadow runs along the shift): for
// four hours either side of noon the reading lies between the zone's apparent and
// mean time, within a minute.
// With the equation of time in the hour points (an arc per hour, a tick on it for each
// date mark) it reads the mean time of the zone meridian within a minute all day, read
// at the day's place between the ticks of the date marks around it, whichever marks.
TEST_F(DialShadowTest, AnalemmaticDialReadsTheTimeWhereTheShadowMeetsTheEllipse) {
  struct Analemmatic {
    const char* name;
    double latitude;
    int face;            // 0 ground, 1 wall, 2 ground with the horizontal dial
    double declination;  // of the wall
    AnalemmaticTime time;
    double noonMinutes = 1;  // mean time in the date scale: the reading within an hour of noon
    AnalemmaticMarks marks = AnalemmaticMarks::MonthFirsts;
  };
  const Analemmatic designs[] = {
      {"ground", 48, 0, 0, AnalemmaticTime::Apparent},
      {"ground, zone time", 52, 0, 0, AnalemmaticTime::Zone},
      {"southern ground", -34, 0, 0, AnalemmaticTime::Apparent},
      {"southern ground, zone time", -34, 0, 0, AnalemmaticTime::Zone},
      {"ground with the horizontal dial", 45, 2, 0, AnalemmaticTime::Zone},
      {"south wall", 48, 1, 0, AnalemmaticTime::Apparent},
      {"wall declining east", 48, 1, -35, AnalemmaticTime::Zone},
      {"southern north wall", -34, 1, 180, AnalemmaticTime::Apparent},
      {"ground, mean time in the date scale", 48, 0, 0, AnalemmaticTime::MeanByDateScale},
      {"southern ground, mean time in the date scale", -34, 0, 0, AnalemmaticTime::MeanByDateScale},
      {"south wall, mean time in the date scale", 48, 1, 0, AnalemmaticTime::MeanByDateScale},
      // On a declining wall the noon line slants across the face, and the shift along
      // the face's horizontal corrects a little too much or too little already within
      // the hour around noon: there the reading is held to a minute and a half.
      {"wall declining west, mean time in the date scale", 52, 1, 30, AnalemmaticTime::MeanByDateScale, 1.5},
      {"ground, mean time in the hour points", 48, 0, 0, AnalemmaticTime::MeanByHourPoints},
      {"southern ground, mean time in the hour points", -34, 0, 0, AnalemmaticTime::MeanByHourPoints, 1,
       AnalemmaticMarks::FiveDays},
      {"wall declining east, mean time in the hour points", 48, 1, -35, AnalemmaticTime::MeanByHourPoints, 1,
       AnalemmaticMarks::Zodiac},
  };
  for (const Analemmatic& d : designs) {
    DialSettings s = DefaultDialSettings();
    SelectDialType(s, 'e');
    s.Latitude = d.latitude;
    s.Longitude = 11.5;
    s.ZoneMeridian = 15;
    s.AnalemmaticAxis = 1500;
    s.AnalemmaticFace = d.face;
    s.WallDeclination = d.declination;
    s.AnalemmaticTimeKind = static_cast<int>(d.time);
    s.AnalemmaticDateMarks = static_cast<int>(d.marks);
    s.DialTimeStart = 4;
    s.DialTimeEnd = 20;
    s.HourInterval = '1';  // every half hour
    DrawingView view;
    const auto m = ShadowModelFor(s, kWidth, kHeight, view);
    ASSERT_TRUE(m && m->instrument) << d.name;
    // Mean time in the date scale reads mean time near noon only; in the hour points
    // it reads it all day.
    const bool meanTime = d.time == AnalemmaticTime::MeanByDateScale;
    const bool meanHours = d.time == AnalemmaticTime::MeanByHourPoints;
    int times = 0, nearNoon = 0;
    const int shadows = ThroughTheYear(*m, s, d.name, 11, [&](const ShadowReport& r, const SunRay&, double day, double lat) {
      EXPECT_FALSE(r.reading.declination) << d.name;  // the date marks are where the gnomon stands
      const double apparent = d.time == AnalemmaticTime::Apparent ? lat : lat + (s.Longitude - s.ZoneMeridian) / 15.0;
      // Mean time runs behind apparent time by the equation of time (degrees of hour
      // angle, 4 minutes each) of the instant.
      const double mean =
          apparent - SunEphemeris(s.ReferenceYear, day + (lat - 12 + s.Longitude / 15) / 24).EquationOfTime / 15;
      const double expected = meanTime || meanHours ? mean : apparent;
      if (r.reading.time) {
        const std::string where = std::string(d.name) + " day " + std::to_string(day) + " at " + std::to_string(lat) +
                                  " reads " + ReadingClock(*r.reading.time) + ", expected " + ReadingClock(expected);
        const bool nearNoonHour = std::fabs(lat - 12) <= 1;
        const double within = (meanTime ? d.noonMinutes : 1.0) / 60;
        if (!meanTime || nearNoonHour) EXPECT_NEAR(*r.reading.time, expected, within) << where;
        if (meanTime && std::fabs(lat - 12) <= 4) {
          EXPECT_GE(*r.reading.time, std::min(apparent, mean) - within) << where;
          EXPECT_LE(*r.reading.time, std::max(apparent, mean) + within) << where;
        }
        if (nearNoonHour) ++nearNoon;
        ++times;
      }
    });
    // Only a shadow beyond the first or last hour point drawn goes unread.
    EXPECT_GT(shadows, 150) << d.name;
    EXPECT_GT(times, shadows * 4 / 5) << d.name;
    EXPECT_GT(nearNoon, 40) << d.name;
  }
}

// The analemmatic dial as it comes, with a point every hour from 10 to 18 o'clock:
// between the first hour point and the next the lines from the centre through the
// points fan out, and the shadow's point on the ellipse crosses them obliquely. Every
// few minutes through the morning hour, on days through the year, it reads the dial's
// time within a minute, on the ground and on a wall, in both hemispheres.
TEST_F(DialShadowTest, AnalemmaticDialReadsBesideItsFirstHourPoint) {
  struct Design {
    const char* name;
    double latitude;
    int face;
    AnalemmaticTime time;
  };
  const Design designs[] = {
      {"southern ground, zone time", -34, 0, AnalemmaticTime::Zone},
      {"southern ground", -34, 0, AnalemmaticTime::Apparent},
      {"ground, zone time", 48, 0, AnalemmaticTime::Zone},
      {"south wall, zone time", 48, 1, AnalemmaticTime::Zone},
  };
  for (const Design& d : designs) {
    DialSettings s = DefaultDialSettings();
    SelectDialType(s, 'e');
    s.Latitude = d.latitude;
    s.Longitude = 11.5;
    s.ZoneMeridian = 15;
    s.AnalemmaticFace = d.face;
    s.AnalemmaticTimeKind = static_cast<int>(d.time);
    s.DialTimeStart = 10;
    s.DialTimeEnd = 18;
    s.HourInterval = '0';  // every hour
    const auto m = ShadowModelFor(s, kWidth, kHeight, DrawingView{});
    ASSERT_TRUE(m && m->instrument) << d.name;
    int times = 0;
    for (double day = 2; day < 366; day += 13) {
      for (double clock = 10.05; clock < 11; clock += 0.05) {
        // The dial's time: local apparent time, or that of the zone meridian.
        const double shift = d.time == AnalemmaticTime::Zone ? (s.Longitude - s.ZoneMeridian) / 15.0 : 0;
        const SunRay sun = SunRayAt(TimeKind::Apparent, s.ReferenceYear, day, clock - shift, s.Latitude, s.Longitude,
                                    s.ZoneMeridian);
        const ShadowReport r = SimulateShadow(*m, sun);
        if (!r.cast.Cast() || !r.reading.time) continue;
        EXPECT_NEAR(*r.reading.time, clock, 1.0 / 60) << d.name << " day " << day << " at " << ReadingClock(clock)
                                                      << " reads " << ReadingClock(*r.reading.time);
        ++times;
      }
    }
    EXPECT_GT(times, 400) << d.name;
  }
}

// The azimuthal dial: the point of the day's circle in the direction of the sun's
// azimuth reads the local apparent time within a minute; its calendar circles give the
// day, not a declination. (Its circles of declination have no model yet: they say so.)
TEST_F(DialShadowTest, AzimuthalDialReadsThePointOfTheSunsAzimuthOnTheDaysCircle) {
  struct Azimuthal {
    const char* name;
    double latitude;
    bool zodiac, summerOutside;
  };
  const Azimuthal designs[] = {
      {"calendar circles", 48, false, false},
      {"calendar circles, summer outside", 52, false, true},
      {"southern calendar circles", -34, false, false},
      {"southern calendar circles, summer outside", -34, false, true},
      {"circles of declination", 48, true, false},
      {"circles of declination, summer outside", 52, true, true},
      {"southern circles of declination", -34, true, false},
  };
  for (const Azimuthal& d : designs) {
    DialSettings s = testing::SiteDesign('a', d.latitude, 4, 20);
    s.AzimuthCircleKind = 0;
    s.AzimuthBaseDiameter = 180;
    s.ZodiacDateCircles = d.zodiac;
    s.SummerArcOutside = d.summerOutside;
    s.HourInterval = '3';  // quarter hours
    DrawingView view;
    const auto m = ShadowModelFor(s, kWidth, kHeight, view);
    ASSERT_TRUE(m && m->instrument) << d.name;
    int times = 0, declinations = 0;
    const int shadows = ThroughTheYear(*m, s, d.name, 17, [&](const ShadowReport& r, const SunRay& sun, double day,
                                                               double lat) {
      const std::string where = std::string(d.name) + " day " + std::to_string(day) + " at " + std::to_string(lat) +
                                ", tip " + std::to_string(r.cast.tip.x) + "/" + std::to_string(r.cast.tip.y);
      if (!d.zodiac) EXPECT_FALSE(r.dateLines || r.reading.declination) << where;  // calendar circles give the day
      if (r.reading.declination) {
        EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2) << where;
        ++declinations;
      }
      // The hour lines of calendar circles end at the first and the last day of the
      // year; a week from those ends the reading draws its value from the lines on
      // one side only.
      const bool nearTheEnds = !d.zodiac && (day < 8 || day > 358);
      if (r.reading.time && !nearTheEnds) {
        EXPECT_NEAR(*r.reading.time, lat, 1.0 / 60) << where;
        ++times;
      }
    });
    EXPECT_GT(shadows, 100) << d.name;
    EXPECT_GT(times, shadows * 4 / 5) << d.name;
    if (d.zodiac) EXPECT_GT(declinations, shadows * 4 / 5) << d.name;
  }
}

// How far (millimetres) the instrument's tip moves a minute before or after the
// instant (local apparent time `lat` of `day`): the dial's resolution there.
double TipMovesInAMinute(const DialShadowModel& m, const DialSettings& s, double day, double lat, MmPoint tip) {
  double move = 0;
  for (const double minute : {-1.0, 1.0}) {
    const ShadowCast cast = m.instrument->Cast(
        SunRayAt(TimeKind::Apparent, s.ReferenceYear, day, lat + minute / 60, s.Latitude, s.Longitude, s.ZoneMeridian));
    if (cast.Cast()) move = std::max(move, std::hypot(cast.tip.x - tip.x, cast.tip.y - tip.y));
  }
  return move;
}

// The dials that read the sun's altitude: the shepherd's cylinder and the horizontal
// altitude dial, set to the day and turned towards the sun. Through the year and the
// day, in both hemispheres, with local and zone time and date scales of the whole or
// half the year, the reading gives the time on the instant's side of noon within a
// minute and the declination within 0.2 degrees. Near noon the sun's altitude hardly
// changes: where a minute moves the shadow's tip by less than 0.1 mm the dial cannot
// resolve the minute; there the reading must only lie on the instant's side of noon
// and within a quarter of an hour.
TEST_F(DialShadowTest, AltitudeDialsReadTheTimeOnTheInstantsSideOfNoon) {
  struct Case {
    const char* name;
    char type;  // 'z' shepherd's dial, 'k' horizontal altitude dial
    double latitude;
    bool localTime, wholeYear, upright;
  } const cases[] = {
      {"shepherd, local time", 'z', 47.25, true, true, false},
      {"shepherd, zone time, half year", 'z', 52, false, false, false},
      {"southern shepherd", 'z', -34, true, false, false},
      {"altitude dial, zone time", 'k', 48, false, true, true},
      {"altitude dial, local time, half year", 'k', 45, true, false, true},
      {"altitude dial without upright plate", 'k', 48, true, true, false},
      {"southern altitude dial", 'k', -34, false, true, true},
  };
  for (const Case& c : cases) {
    DialSettings s = CylinderDesign(0, c.latitude, c.localTime);
    s.DialTypeCode = c.type;
    s.TemporalHourLines = false;
    s.MonthScaleDouble = c.wholeYear;
    s.AddVerticalFace = c.upright;
    s.CylinderAxisLength = 200;
    const auto m = ShadowModelFor(s, kWidth, kHeight, DrawingView{});
    ASSERT_TRUE(m && m->instrument) << c.name;
    int resolved = 0, nearNoon = 0, declinations = 0;
    const int shadows = ThroughTheYear(*m, s, c.name, 11, [&](const ShadowReport& r, const SunRay& sun, double day,
                                                               double lat) {
      const std::string where = std::string(c.name) + " day " + std::to_string(day) + " at " + std::to_string(lat) +
                                ", tip " + std::to_string(r.cast.tip.x) + "/" + std::to_string(r.cast.tip.y);
      if (r.reading.declination) {
        EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2) << where;
        ++declinations;
      }
      if (!r.reading.time) return;
      const double expected = c.localTime ? lat : lat + (s.Longitude - s.ZoneMeridian) / 15.0;
      const double move = TipMovesInAMinute(*m, s, day, lat, r.cast.tip);
      // On the altitude dial the hour lines bend where the level plate meets the
      // upright one, and they end at the scale's far end: within 2 mm of either the
      // reading interpolates across the bend or past the last samples, to 2 minutes.
      bool nearBend = false;
      if (c.type == 'k') {
        const double b = s.HorizontalAltitudeGnomon, L2 = s.HorizontalScaleLength;
        const double t = std::tan(sun.altitude * kDegToRad);
        const double along = b / t <= L2 ? b / t : L2 + b - L2 * t;
        nearBend = std::fabs(along - L2) < 2 || along > L2 + (c.upright ? b : 0) - 2;
      }
      if (move >= 0.1) {
        EXPECT_NEAR(*r.reading.time, expected, (nearBend ? 2.0 : 1.0) / 60) << where;
        ++resolved;
      } else {
        EXPECT_NEAR(*r.reading.time, expected, 0.25) << where;
        EXPECT_EQ(*r.reading.time < expected - (lat - 12), lat < 12) << where;
        ++nearNoon;
      }
    }, NoShadow::NoPoint);  // a sun too high for the scale, a shadow beyond the plate
    EXPECT_GT(shadows, 150) << c.name;
    EXPECT_GT(resolved, shadows * 3 / 5) << c.name << " near noon " << nearNoon;
    EXPECT_GT(declinations, shadows * 3 / 5) << c.name;
  }
}

// Why an altitude dial casts no shadow to read: a day its date scale of half the year
// cannot stand for (with the equation of time the lines of the day of equal
// declination differ), a sun too high for the shepherd's scale, a shadow that runs
// past a plate without its upright; and a kind of dial that has no instrument model
// says so instead of calling its design refused (every kind has one now: a model
// without an instrument that is marked so stands for it).
TEST_F(DialShadowTest, AltitudeDialsSayWhyThereIsNoShadow) {
  DialSettings half = CylinderDesign(0, 48, true);
  half.MonthScaleDouble = false;
  half.CylinderEotConstruction = true;
  DialSettings tropic = CylinderDesign(0, 10, true);
  tropic.MonthScaleDouble = true;
  DialSettings plate = CylinderDesign(0, 48, true);
  plate.DialTypeCode = 'k';
  plate.TemporalHourLines = false;
  plate.MonthScaleDouble = true;
  plate.AddVerticalFace = false;
  struct Case {
    const char* name;
    const DialSettings* s;
    double day, time;
    NoShadow expected;
    const char* line;
  } const cases[] = {
      {"half year in spring", &half, 80, 10, NoShadow::OutsideScale,
       "no shadow: the dial's date scale does not hold this day"},
      // In its own half of the year it casts the shadow, read on its hour lines of mean
      // time: apparent 10:00 in early October is 9:48 local mean time (the sun is 12
      // minutes ahead of the mean sun).
      {"half year in autumn", &half, 280, 10, NoShadow::None, "reads: 09:48"},
      {"at night", &half, 280, 1, NoShadow::BelowHorizon, "no shadow: the sun is below the horizon"},
      {"tropical noon", &tropic, 172, 12, NoShadow::NoPoint, "no shadow: the shadow does not reach the dial face"},
      {"plate at sunrise", &plate, 172, 4.5, NoShadow::NoPoint, "no shadow: the shadow does not reach the dial face"},
      {"plate in the morning", &plate, 172, 9, NoShadow::None, "reads: 09:00"},
  };
  for (const Case& c : cases) {
    const auto m = ShadowModelFor(*c.s, kWidth, kHeight, DrawingView{});
    ASSERT_TRUE(m) << c.name;
    const SunRay sun = SunRayAt(TimeKind::Apparent, c.s->ReferenceYear, c.day, c.time, c.s->Latitude,
                                c.s->Longitude, c.s->ZoneMeridian);
    const ShadowReport r = SimulateShadow(*m, sun);
    EXPECT_EQ(r.cast.none, c.expected) << c.name;
    const auto lines = ShadowReportLines(r);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.name << ": " << lines.front();
  }
  DialShadowModel unmodelled;
  unmodelled.notModelled = true;
  const SunRay sun = SunRayAt(TimeKind::Apparent, 2024, 172, 10, 48, -11.5, -15);
  EXPECT_EQ(SimulateShadow(unmodelled, sun).cast.none, NoShadow::NoModel);
  EXPECT_EQ(ShadowReportLines(SimulateShadow(unmodelled, sun)).front(),
            "no shadow: this kind of dial has no instrument model yet");
  SetCurrentLanguage(Language::German);
  EXPECT_EQ(ShadowReportLines(SimulateShadow(unmodelled, sun)).front(),
            "kein Schatten: für diese Art Sonnenuhr gibt es noch kein Instrumentenmodell");
}

// The hybrid Peaucellier dial: the vertical gnomon's shadow met by the day's date line
// reads the local apparent time within a minute and the declination within 0.2
// degrees, in both hemispheres and with other constants. Within an hour of noon the
// shadow runs so nearly along the date lines (which run along the meridian) that it
// meets the day's line only far out, beyond the point where the drawn date lines turn
// across the meridian; there the instrument gives no point and says why.
TEST_F(DialShadowTest, PeaucellierDialReadsTheTimeAndTheDeclinationAwayFromNoon) {
  struct Case {
    const char* name;
    double latitude, k, unit, zoom;
  } const cases[] = {
      {"Peaucellier north", 48, 0, 0, 1},  // the default constant -0.8749 fits 48.8 degrees
      {"Peaucellier south", -40, -1 / std::tan(40 * kDegToRad), 0, 1},
      {"Peaucellier north, other constants", 52, -1 / std::tan(52 * kDegToRad), 30, 1.3},
  };
  for (const Case& c : cases) {
    DialSettings s = testing::SiteDesign('p', c.latitude, 4, 20);
    s.PeaucellierConstant = c.k;
    s.PeaucellierUnit = c.unit;
    s.HourInterval = '4';  // six parts an hour
    DrawingView view;
    view.zoom = c.zoom;
    const auto m = ShadowModelFor(s, kWidth, kHeight, view);
    ASSERT_TRUE(m && m->instrument) << c.name;
    int times = 0, declinations = 0;
    const int shadows = ThroughTheYear(*m, s, c.name, 11, [&](const ShadowReport& r, const SunRay& sun, double day,
                                                               double lat) {
      const std::string where = std::string(c.name) + " day " + std::to_string(day) + " at " + std::to_string(lat) +
                                ", tip " + std::to_string(r.cast.tip.x) + "/" + std::to_string(r.cast.tip.y);
      EXPECT_GT(std::fabs(lat - 12), 0.99) << where;  // an hour from noon at least
      if (r.reading.time) {
        EXPECT_NEAR(*r.reading.time, lat, 1.0 / 60) << where;
        ++times;
      }
      // Just past the hour from noon the shadow still crosses the date lines at a
      // narrow angle, and they end at the hour line of 11 or 13 o'clock: 0.25 degrees.
      if (r.reading.declination) {
        EXPECT_NEAR(*r.reading.declination, sun.declination, std::fabs(lat - 12) < 1.2 ? 0.25 : 0.2) << where;
        ++declinations;
      }
    }, NoShadow::AlongDateLines);
    EXPECT_GT(shadows, 150) << c.name;
    EXPECT_GT(times, shadows * 4 / 5) << c.name;
    EXPECT_GT(declinations, shadows * 4 / 5) << c.name;
    // Within the hour before and after noon: no point, and the reason.
    for (const double day : {20.0, 172.0, 300.0})
      for (const double lat : {11.1, 11.6, 12.0, 12.4, 12.9}) {
        const SunRay sun = SunRayAt(TimeKind::Apparent, s.ReferenceYear, day, lat, s.Latitude, s.Longitude,
                                    s.ZoneMeridian);
        const ShadowReport r = SimulateShadow(*m, sun);
        EXPECT_EQ(r.cast.none, NoShadow::AlongDateLines) << c.name << " day " << day << " at " << lat;
        EXPECT_EQ(ShadowReportLines(r).front(),
                  "no shadow: the shadow runs almost along the date lines and meets the day's line off the dial");
      }
  }
}

// The quadrant: held in the plane of the sun with its edge aimed at the sun, the plumb
// line from its corner through the bead set to the day reads the time on the
// instant's side of noon (its afternoon lines of local time are the morning lines'
// twins) within a minute, and the declination within 0.2 degrees; with the calendar
// band of the whole or half the year, the declination and the stereographic scale, in
// both hemispheres. Near noon, where a minute moves the bead by less than 0.1 mm, the
// reading must only lie on the instant's side of noon and within a quarter of an hour.
// With zone time the quadrant shows the afternoon lines only: a morning goes unread.
TEST_F(DialShadowTest, QuadrantReadsTheTimeOnTheInstantsSideOfNoon) {
  struct Case {
    const char* name;
    double latitude;
    int scale;  // 0 calendar, 1 declination, 2 stereographic
    bool yearRound, zoneTime;
  } const cases[] = {
      {"quadrant, calendar of the year", 48, 0, true, false},
      {"quadrant, calendar of half the year", 52, 0, false, false},
      {"southern quadrant, declination scale", -34, 1, true, false},
      {"quadrant, stereographic scale", 48, 2, false, false},
      {"southern quadrant, stereographic scale", -40, 2, false, false},
      {"quadrant, zone time", 48, 0, true, true},
  };
  for (const Case& c : cases) {
    DialSettings s = testing::SiteDesign('q', c.latitude, 4, 20);
    s.QuadrantDateScale = c.scale;
    s.YearRoundBand = c.yearRound;
    s.ZoneTime = c.zoneTime;
    s.HourInterval = '4';  // six parts an hour
    const auto m = ShadowModelFor(s, kWidth, kHeight, DrawingView{});
    ASSERT_TRUE(m && m->instrument) << c.name;
    const double shift = c.zoneTime ? -(s.ZoneMeridian - s.Longitude) / 15 : 0;
    int resolved = 0, declinations = 0;
    const int shadows = ThroughTheYear(*m, s, c.name, 11, [&](const ShadowReport& r, const SunRay& sun, double day,
                                                               double lat) {
      const std::string where = std::string(c.name) + " day " + std::to_string(day) + " at " + std::to_string(lat) +
                                ", tip " + std::to_string(r.cast.tip.x) + "/" + std::to_string(r.cast.tip.y);
      if (r.reading.declination) {
        EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2) << where;
        ++declinations;
      }
      if (!r.reading.time) return;
      const double move = TipMovesInAMinute(*m, s, day, lat, r.cast.tip);
      // The hour lines end at the vertical radius (altitude 0): within 2 degrees of it
      // the reading draws on the lines of one side only, to 2 minutes.
      if (move >= 0.1) {
        EXPECT_NEAR(*r.reading.time, lat + shift, (sun.altitude < 2 ? 2.0 : 1.0) / 60) << where;
        ++resolved;
      } else {
        EXPECT_NEAR(*r.reading.time, lat + shift, 0.25) << where;
        EXPECT_EQ(*r.reading.time < 12 + shift, lat < 12) << where;
      }
    }, NoShadow::OutsideScale);
    EXPECT_GT(shadows, 150) << c.name;
    EXPECT_GT(resolved, shadows * (c.zoneTime ? 1 : 3) / 5) << c.name;
    // The stereographic scale's ten zodiac arcs lie far apart near the corner: fewer
    // beads have arcs on both hour lines around them.
    EXPECT_GT(declinations, shadows * (c.scale == 2 ? 1 : 3) / 5) << c.name;
  }
}

// A quadrant of temporal hours: the plumb line at the same altitude in the morning and
// the afternoon falls on the same place, which reads hour t on the morning's side of
// noon and 12 - t on the afternoon's (noon is the end of the sixth temporal hour).
TEST_F(DialShadowTest, QuadrantOfTemporalHoursReadsTheAfternoonHour) {
  DialSettings s = testing::SiteDesign('q', 48, 4, 20);
  s.TemporalHourLines = true;
  s.DialTemporalStart = 0;
  s.DialTemporalEnd = 12;
  s.DialTemporalInterval = 3;  // quarters of an hour
  s.YearRoundBand = true;
  const auto m = ShadowModelFor(s, kWidth, kHeight, DrawingView{});
  ASSERT_TRUE(m && m->instrument);
  int pairs = 0;
  for (const double day : {40.0, 120.0, 172.0, 250.0, 330.0}) {
    for (const double before : {2.5, 3.3, 4.1}) {  // hours before and after apparent noon
      auto read = [&](double hour) {
        const SunRay sun = SunRayAt(TimeKind::Apparent, s.ReferenceYear, day, hour, s.Latitude, s.Longitude,
                                    s.ZoneMeridian);
        return SimulateShadow(*m, sun).reading.time;
      };
      const auto morning = read(12 - before), afternoon = read(12 + before);
      if (!morning || !afternoon) continue;
      EXPECT_GT(*morning, 0) << day << " " << before;
      EXPECT_LT(*morning, 6) << day << " " << before;
      EXPECT_NEAR(*afternoon, 12 - *morning, 0.1) << day << " " << before;
      ++pairs;
    }
  }
  EXPECT_GT(pairs, 8);
}

// Every planar and umbrella entry of the registry has an instrument model; a type
// without one gives none.
TEST_F(DialShadowTest, RegistryEntriesNameTheirModel) {
  for (const DialTypeEntry& e : DialTypes()) {
    if (e.traits.planarFace) {
      EXPECT_NE(e.shadowModel, nullptr) << e.id;
    }
  }
  for (const char* id : {"cylinder-shepherd", "horizontal-altitude"}) EXPECT_NE(DialTypeById(id)->shadowModel, nullptr) << id;
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = 'x';  // a letter that constructs nothing
  EXPECT_FALSE(HasShadowModel(s));
  EXPECT_FALSE(ShadowModelFor(s, kWidth, kHeight, DrawingView{}).has_value());
}

}  // namespace
}  // namespace skiagraf
