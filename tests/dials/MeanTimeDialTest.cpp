// The mean-time cone dial: the nodus's shadow, cast in 3-D onto the inside of the cone
// by the instrument model and developed onto the page, read off the drawn figure-eight
// branches and date lines; the cut outline, the scale and the designs it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/UserInterface.h"
#include "dials/DialShadow.h"
#include "dials/DialPlotFile.h"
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

MeanTimeRequest Request() {
  MeanTimeRequest r;
  r.apex = {140, 190};
  r.legend = MmPoint{2, 2};
  return r;
}

std::vector<const Element*> MeanHourLines(const Drawing& d) {
  std::vector<const Element*> lines;
  for (const Element* e : d.OfKind(ElementKind::HourLine))
    if (e->tag.family == LineFamily::Mean) lines.push_back(e);
  return lines;
}

// Whether a point lies inside a closed polyline (even-odd rule).
bool Inside(const std::vector<MmPoint>& polygon, MmPoint p) {
  bool in = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const MmPoint a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// A cone of no opening cannot be rolled: the design is refused with a message, and
// neither the plot file nor the instrument model has a dial.
TEST_F(MeanTimeDialTest, RefusesAConeWithoutOpening) {
  DialSettings s = Settings({"flat", 48, 48, 0.5, 0, 0, 0, false, '0', '0'});
  const Drawing d = BuildMeanTimeDial(s, Request());
  EXPECT_TRUE(d.Refused());
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_NE(d.Messages()[0].text.find("at least 1 degree"), std::string::npos);
  const auto m = ShadowModelFor(s, kWidth, kHeight, View());
  ASSERT_TRUE(m.has_value());
  EXPECT_FALSE(m->instrument);
  s.ConeHalfAngle = 1;
  EXPECT_FALSE(BuildMeanTimeDial(s, Request()).Refused());
}

// On the ground the cone must open less than its axis rises, or it reaches below the
// plane its apex stands on: the user is told, and the dial is still drawn. On a wall
// the cone stands off the wall on its bracket and nothing is said.
TEST_F(MeanTimeDialTest, TellsWhenTheConeReachesBelowItsBase) {
  DialSettings s = Settings({"low axis", 48, 20, 30, 0, 0, 0, false, '0', '0'});
  const Drawing ground = BuildMeanTimeDial(s, Request());
  ASSERT_EQ(ground.Messages().size(), 1u);
  EXPECT_NE(ground.Messages()[0].text.find("smaller than the inclination of the cone axis"), std::string::npos);
  EXPECT_FALSE(MeanHourLines(ground).empty());
  s.ConeOrientation = 1;
  s.WallDeclination = 0;
  EXPECT_TRUE(BuildMeanTimeDial(s, Request()).Messages().empty());
  // An axis tilted over the zenith to the south counts from the southern horizon.
  s = Settings({"southern", -30, 160, 25, 0, 0, 0, false, '0', '0'});
  EXPECT_FALSE(BuildMeanTimeDial(s, Request()).Messages().empty());
  s.ConeHalfAngle = 15;
  EXPECT_TRUE(BuildMeanTimeDial(s, Request()).Messages().empty());
}

// The record allows orientations 0 .. 8; the dial reads them modulo 3: 4 is the wall,
// 5 the inclined plane.
TEST_F(MeanTimeDialTest, ReadsTheOrientationModuloThree) {
  for (const int stored : {4, 5}) {
    DialSettings s = Settings({"wall", 48, 48, 12, stored, 40, 60, false, '0', '0'});
    const Drawing high = BuildMeanTimeDial(s, Request());
    s.ConeOrientation = stored % 3;
    const Drawing low = BuildMeanTimeDial(s, Request());
    ASSERT_EQ(high.Elements().size(), low.Elements().size()) << stored;
    for (size_t i = 0; i < high.Elements().size(); ++i) EXPECT_EQ(high.Elements()[i].points, low.Elements()[i].points);
    // A wall declining west hides the morning sun, which the ground does not.
    s.ConeOrientation = 0;
    EXPECT_GT(MeanHourLines(BuildMeanTimeDial(s, Request())).size(), MeanHourLines(low).size()) << stored;
  }
}

// DrawingScale scales the developed cone about its apex: at 250 % every vertex of the
// hour lines lies 2.5 times as far from the apex, in the same direction.
TEST_F(MeanTimeDialTest, TheScaleEnlargesTheConeAboutItsApex) {
  DialSettings s = Settings({"polar", 48, 48, 12, 0, 0, 0, false, '0', '0'});
  s.GnomonHeight = 40;
  const MeanTimeRequest r = Request();
  const Drawing full = BuildMeanTimeDial(s, r);
  s.DrawingScale = 250;
  const Drawing large = BuildMeanTimeDial(s, r);
  const auto a = MeanHourLines(full), b = MeanHourLines(large);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i]->points.size(), b[i]->points.size());
    for (size_t k = 0; k < a[i]->points.size(); ++k) {
      const MmPoint p = a[i]->points[k], q = b[i]->points[k];
      EXPECT_NEAR(q.x - r.apex.x, 2.5 * (p.x - r.apex.x), 1e-6);
      EXPECT_NEAR(q.y - r.apex.y, 2.5 * (p.y - r.apex.y), 1e-6);
    }
  }
}

// Every hour and date line lies inside the cut outline, the first frame element, whatever
// the cone: narrow or wide, over the ground or a wall, north or south.
TEST_F(MeanTimeDialTest, TheLinesLieInsideTheCutOutline) {
  const Design designs[] = {
      {"narrow", 48, 48, 5, 0, 0, 0, false, '3', '2'},
      {"wide", 48, 48, 60, 0, 0, 0, false, '0', '1'},
      {"steep on a wall", 30, 75, 20, 1, -30, 90, true, '1', '0'},
      {"south", -40, 140, 12, 0, 0, 0, false, '0', '0'},
      {"near the pole", 80, 80, 20, 0, 0, 0, false, '0', '0'},
      {"on the equator", 0, 0, 12, 1, 0, 90, false, '0', '0'},
  };
  for (const Design& d : designs) {
    DialSettings s = Settings(d);
    s.GnomonHeight = 30;
    const Drawing drawing = BuildMeanTimeDial(s, Request());
    const auto frames = drawing.OfKind(ElementKind::Frame);
    ASSERT_FALSE(frames.empty()) << d.name;
    const std::vector<MmPoint>& outline = frames.front()->points;
    int vertices = 0;
    for (const ElementKind kind : {ElementKind::HourLine, ElementKind::DateLine})
      for (const Element* e : drawing.OfKind(kind))
        for (const MmPoint& p : e->points) {
          EXPECT_TRUE(Inside(outline, p)) << d.name << " " << p.x << "/" << p.y;
          ++vertices;
        }
    EXPECT_GT(vertices, 100) << d.name;
  }
}

// Printed side inwards and seen from the axis, the morning hours stand on the side of
// the cone away from the morning sun: west, to the left in the northern hemisphere,
// where the lowest generator points north; to the right in the southern one.
TEST_F(MeanTimeDialTest, MorningHoursStandOnTheWesternSide) {
  for (const double latitude : {48.0, -48.0}) {
    DialSettings s = Settings({"side", latitude, latitude < 0 ? 180 + latitude : latitude, 12, 0, 0, 0, false, '0',
                               '0'});
    const MeanTimeRequest r = Request();
    const Drawing d = BuildMeanTimeDial(s, r);
    for (const Element* e : MeanHourLines(d)) {
      if (std::fabs(e->tag.time - 12) < 1.5) continue;
      const bool left = e->points.front().x < r.apex.x;
      EXPECT_EQ(left, (e->tag.time < 12) == (latitude > 0)) << latitude << " " << e->tag.time;
    }
  }
}

// The plot file refuses what the canvas refuses and writes nothing.
TEST_F(MeanTimeDialTest, ThePlotFileRefusesTheSameDesigns) {
  DialSettings s = Settings({"flat", 48, 48, 0, 0, 0, 0, false, '0', '0'});
  std::ostringstream file;
  HpglWriter writer(file);
  DialPlotRequest request;
  DrawingMessages messages;
  request.view.messages = &messages;
  EXPECT_FALSE(WriteMeanTimeDialPlot(writer, s, request, nullptr));
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(file.str().empty());
}

// The drawing scale and the cone's height size everything: outside what the parameter
// window takes the design is refused, naming the field and its range. A scale of
// 2147483647 used to make the glue flaps alone allocate without bound. At the largest
// allowed sizes the drawing stays a bounded number of elements.
TEST_F(MeanTimeDialTest, RefusesSizesOutsideTheWindowsRangesAndStaysBoundedInside) {
  struct Case {
    int scale;
    double gnomon;
    const char* refusal;  // empty: drawn
  };
  const Case cases[] = {
      {2147483647, 120, "Drawing scale = 2147483647: Value has to be within Interval [5 .. 99000] !"},
      {99001, 120, "Drawing scale = 99001:"},
      {0, 120, "Drawing scale = 0:"},
      {-2147483647 - 1, 120, "Drawing scale = -2147483648:"},
      {100, 1e12, "Cone height = 1e+12: Value has to be within Interval [3 .. 500] !"},
      {100, 2, "Cone height = 2:"},
      {100, std::nan(""), "Cone height = nan:"},
      {99000, 500, ""},
      {5, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " % " + std::to_string(c.gnomon) + " mm");
    DialSettings s = Settings({"polar", 48, 48, 12, 0, 0, 0, false, '0', '0'});
    s.DrawingScale = c.scale;
    s.GnomonHeight = c.gnomon;
    const Drawing d = BuildMeanTimeDial(s, Request());
    EXPECT_EQ(d.Refused(), *c.refusal != 0);
    if (*c.refusal != 0) {
      ASSERT_EQ(d.Messages().size(), 1u);
      EXPECT_NE(d.Messages()[0].text.find(c.refusal), std::string::npos) << d.Messages()[0].text;
      EXPECT_TRUE(d.Elements().empty());
      continue;
    }
    EXPECT_FALSE(MeanHourLines(d).empty());
    EXPECT_LT(d.Elements().size(), 1500u);
    size_t points = 0;
    for (const Element& e : d.Elements()) points += e.points.size();
    EXPECT_LT(points, 100000u);
  }
}

}  // namespace
}  // namespace skiagraf
