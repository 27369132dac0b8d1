// Sawyer's equiangular dial: straight hour lines from one centre at equal angles, a
// vertical pin set on the date scale by the day. The proof is its shadow: the sun's
// ray over the pin's top, cast in 3-D by the instrument model, read off the drawn
// lines, gives the dial's time and the sun's declination.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "base/UserInterface.h"
#include "dials/DialShadow.h"
#include "dials/DialTypeRegistry.h"
#include "dials/sawyer/SawyerDial.h"
#include "draw/RecordingSurface.h"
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

// The apparent local time of the sun's direction, from its hour angle.
double SunRayApparentTime(const DialSettings& s, const SunRay& sun) {
  const double phi = s.Latitude * kDegToRad;
  const double h = std::atan2(-sun.toSun.east, sun.toSun.up * std::cos(phi) - sun.toSun.north * std::sin(phi));
  return 12 + h / kDegToRad / 15;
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
    {"wide lines far north", 62, 0, 12, 0, 20, '0'},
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
        // The half figure-eights dial reads apparent time off its straight lines.
        const double expected =
            d.kind == 2 ? Expected(s, SunRayApparentTime(s, sun), 0) : Expected(s, t, d.kind);
        EXPECT_NEAR(*r.reading.time, expected, 1.0 / 60)
            << d.name << ", " << date.label << " at " << t << ", tip " << r.cast.tip.x << "/" << r.cast.tip.y;
        if (d.kind != 3 && r.reading.declination) {
          ++declinations;
          EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2) << d.name << ", " << date.label << " at " << t;
        }
      }
    }
    EXPECT_GT(shadows, 8 * static_cast<int>(g.dates.size())) << d.name;
    EXPECT_GT(read, shadows * 9 / 10) << d.name;
    // Only near the ends of the hour lines, where a single date line crosses them, is
    // no declination read.
    if (d.kind != 3) EXPECT_GT(declinations, read * 4 / 5) << d.name;
    std::printf("%s: %d shadows, %d read, %d declinations\n", d.name, shadows, read, declinations);
  }
}

}  // namespace
}  // namespace skiagraf
