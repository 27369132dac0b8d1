// The mean-time cone dial: the nodus's shadow, cast in 3-D onto the inside of the cone
// by the instrument model and developed onto the page, read off the drawn figure-eight
// branches and date lines; the cut outline, the scale and the designs it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/UserInterface.h"
#include "dials/DialShadow.h"
#include "dials/DialTypeRegistry.h"
#include "dials/meantime/MeanTimeDial.h"
#include "shadow/ShadowReport.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

constexpr double kWidth = 1120, kHeight = 790;  // the canvas; 280 x 197.5 mm

struct Design {
  const char* name;
  double latitude;
  double axis;         // ConeAxisInclination
  double halfAngle;
  int orientation;     // ConeOrientation
  double declination;  // of the wall or the inclined plane
  double inclination;
  bool zoneTime;
  char interval;       // HourInterval
  char dateLines;      // DateLineMode
};

DialSettings Settings(const Design& d) {
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = 'm';
  s.Latitude = d.latitude;
  s.Longitude = -11.5;  // east of the zone meridian: zone and local mean time differ
  s.ZoneMeridian = -15;
  s.ConeAxisInclination = d.axis;
  s.ConeHalfAngle = d.halfAngle;
  s.ConeOrientation = d.orientation;
  s.WallDeclination = d.declination;
  s.WallInclination = d.inclination;
  s.ZoneTime = d.zoneTime;
  s.GnomonHeight = 120;
  s.DrawingScale = 100;
  s.DialTimeStart = 6;
  s.DialTimeEnd = 18;
  s.HourInterval = d.interval;
  s.DateLineMode = d.dateLines;
  return s;
}

DrawingView View() {
  DrawingView view;
  view.foot = {kWidth / 2, 0.95 * kHeight};
  view.textAnchor = {4, 4};
  return view;
}

class MeanTimeDialTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentLanguage(Language::English); }
  ScriptedUserInterface ui_;
  ScopedUserInterface scoped_{ui_};
};

// Through the year and the day, in both hemispheres, with the axis parallel to the
// earth's axis or not, on the ground, a wall or an inclined plane: the shadow of the
// nodus on the cone reads the dial's mean time (local or zone) within a minute on the
// branches of the sun's half year, and the declination within 0.2 degrees.
TEST_F(MeanTimeDialTest, TheNodusShadowReadsMeanTimeAndTheDeclination) {
  const Design designs[] = {
      {"polar axis on the ground", 48, 48, 12, 0, 0, 0, false, '0', '0'},
      {"polar axis, zone time, 15 minutes", 48, 48, 25, 0, 0, 0, true, '3', '1'},
      {"steeper axis on a wall declining west", 48, 62, 20, 1, 35, 90, false, '1', '2'},
      {"flatter axis on an inclined plane", 52, 40, 15, 2, -20, 50, true, '0', '0'},
      {"southern polar axis", -34, 146, 12, 0, 0, 0, false, '0', '0'},
      {"southern axis on a north wall, zone time", -34, 150, 30, 1, 170, 90, true, '2', '2'},
  };
  for (const Design& d : designs) {
    const DialSettings s = Settings(d);
    const auto m = ShadowModelFor(s, kWidth, kHeight, View());
    ASSERT_TRUE(m.has_value()) << d.name;
    ASSERT_TRUE(m->instrument) << d.name;
    const TimeKind kind = d.zoneTime ? TimeKind::Zone : TimeKind::Mean;
    int shadows = 0, times = 0, declinations = 0;
    for (double day = 2; day < 366; day += 9.3) {
      for (double T = 6.05; T < 18; T += 0.53) {
        const SunRay sun = SunRayAt(kind, s.ReferenceYear, day, T, s.Latitude, s.Longitude, s.ZoneMeridian);
        const ShadowReport r = SimulateShadow(*m, sun);
        if (!r.cast.Cast()) continue;
        ++shadows;
        if (r.reading.time) {
          EXPECT_NEAR(*r.reading.time, T, 1.0 / 60)
              << d.name << " day " << day << " at " << T << ", tip " << r.cast.tip.x << "/" << r.cast.tip.y;
          ++times;
        }
        if (r.reading.declination) {
          EXPECT_NEAR(*r.reading.declination, sun.declination, 0.2)
              << d.name << " day " << day << " at " << T << ", tip " << r.cast.tip.x << "/" << r.cast.tip.y;
          ++declinations;
        }
      }
    }
    EXPECT_GT(shadows, 300) << d.name;
    EXPECT_GT(times, 0.85 * shadows) << d.name;
    EXPECT_GT(declinations, 0.8 * shadows) << d.name;
  }
}

}  // namespace
}  // namespace skiagraf
