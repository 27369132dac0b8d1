// The ham-dial construction aid: date points, ray crossings and the marked points.
#include <gtest/gtest.h>

#include <cmath>

#include "base/UserInterface.h"
#include "dials/DialDispatch.h"
#include "dials/ham/HamDial.h"
#include "draw/RecordingSurface.h"

namespace skiagraf {
namespace {

constexpr double kDeg = 0.017453292519943295;

TEST(HamDial, DatePointsOnTheCircle) {
  const std::array<double, 7> d = HamDeclinations();
  const std::array<double, 7> expected = {-23.5, -20.3516, -11.75, 0, 11.75, 20.3516, 23.5};
  for (size_t j = 0; j < 7; ++j) EXPECT_NEAR(d[j], expected[j], 1e-4) << j;
  // e = 0, k = 2: the equinox point left of O, the solstices at +-47 degrees.
  const PointD O{500, 400};
  const double R = 200;
  const PointD equinox = HamDatePoint(O, R, 2, 0, 0);
  EXPECT_NEAR(equinox.x, O.x - R, 1e-9);
  EXPECT_NEAR(equinox.y, O.y, 1e-9);
  for (double delta : {23.5, -23.5}) {
    const PointD p = HamDatePoint(O, R, 2, 0, delta);
    EXPECT_NEAR(std::atan2(O.y - p.y, O.x - p.x) / kDeg, 2 * delta, 1e-9);
    EXPECT_NEAR(std::hypot(p.x - O.x, p.y - O.y), R, 1e-9);
  }
  // The equinox position turns every point.
  const PointD turned = HamDatePoint(O, R, 2, 30, 0);
  EXPECT_NEAR(std::atan2(O.y - turned.y, O.x - turned.x) / kDeg, 30, 1e-9);
}

TEST(HamDial, RayCrossingsAndParallelRays) {
  const PointD a{100, 300}, b{400, 250};
  const auto x = HamRayCrossing(a, 20, b, 50);
  ASSERT_TRUE(x.has_value());
  EXPECT_NEAR(x->y - a.y, std::tan(20 * kDeg) * (x->x - a.x), 1e-9);
  EXPECT_NEAR(x->y - b.y, std::tan(50 * kDeg) * (x->x - b.x), 1e-9);
  // Equal altitudes: parallel rays have no crossing.
  EXPECT_FALSE(HamRayCrossing(a, 35, b, 35).has_value());
  EXPECT_FALSE(HamRayCrossing(a, 90, b, 35).has_value());
  EXPECT_NEAR(HamAltitude(47, 0, 0), 43, 1e-9);
  EXPECT_NEAR(HamAltitude(47, 23.5, 0), 66.5, 1e-9);
}

// At the equator the sun stands equally high on the solstices, so the rays of the
// first and the last date are parallel at every hour: no line is drawn for them,
// while the other dates still cross the first one.
TEST(HamDial, ParallelRaysDrawNothing) {
  DialSettings s = DefaultDialSettings();
  s.AltitudeGnomonLength = 40;
  s.HamStretchFactor = 2;
  const auto count = [&](double latitude, double delta) {
    s.Latitude = latitude;
    HamAid aid;
    aid.on = true;
    const Drawing d = BuildHamAid(s, aid, 1120, 790, true, PageTransform::Screen(1120, false));
    int n = 0;
    for (const Element* e : d.OfKind(ElementKind::AltitudeLine)) n += std::fabs(e->tag.declination.Deg() - delta) < 1e-6;
    return n;
  };
  EXPECT_EQ(count(0, 23.5), 0);
  EXPECT_GT(count(0, 11.75), 0);
  EXPECT_GT(count(47, 23.5), 0);
}

TEST(HamDial, MarkedPointsAreStoredAndDrawn) {
  DialSettings s = DefaultDialSettings();
  s.AltitudeGnomonLength = 40;
  HamAid aid;
  aid.on = true;
  BuildHamAid(s, aid, 1120, 790, true, PageTransform::Screen(1120, false));
  EXPECT_EQ(aid.origin, (PointD{560, 395}));
  EXPECT_EQ(aid.scale, 8);  // 790 / 105 rounded
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(RecordHamPoint(aid, {100.0 + 50 * i, 600.0 - 30 * i}));
  EXPECT_FALSE(RecordHamPoint(aid, {900, 100}));
  EXPECT_EQ(aid.Count(), 8);
  ShowHamPoints(aid);
  const PageTransform screen = PageTransform::Screen(1120, false);
  const Drawing marks = BuildHamAid(s, aid, 1120, 790, true, screen);
  const auto circles = marks.OfKind(ElementKind::HourNumber);
  ASSERT_EQ(circles.size(), 8u);
  // Each mark is a circle of radius 5 around the clicked point.
  const MmPoint c0 = circles[0]->points[0], c1 = circles[0]->points[1];
  EXPECT_NEAR((c0.x + c1.x) / 2 * screen.unitsPerMm, 100, 1e-6);
  EXPECT_NEAR((c0.y + c1.y) / 2 * screen.unitsPerMm, 600, 1e-6);
  EXPECT_NEAR((c1.x - c0.x) / 2 * screen.unitsPerMm, 5, 1e-6);
  ASSERT_EQ(marks.OfKind(ElementKind::HourLine).size(), 1u);
  EXPECT_EQ(marks.OfKind(ElementKind::HourLine)[0]->points.size(), 8u);
  EXPECT_TRUE(marks.OfKind(ElementKind::AltitudeLine).empty());
  ClearHamPoints(aid);
  EXPECT_EQ(aid.Count(), 0);
  EXPECT_FALSE(aid.markMode);
}

// With a view in ham mode the aid goes over the dial of the record.
TEST(HamDial, DrawnOverTheDial) {
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = 'q';
  s.AltitudeDialKind = 0;
  RecordingSurface plain(1120, 790), withAid(1120, 790);
  DrawingView view;
  ASSERT_TRUE(ConstructDial(plain, true, view, s));
  HamAid aid;
  aid.on = true;
  view.ham = &aid;
  ASSERT_TRUE(ConstructDial(withAid, true, view, s));
  EXPECT_GT(withAid.Ops().size(), plain.Ops().size());
  s.DialTypeCode = 'r';  // no construction of its own: the aid alone
  RecordingSurface aidOnly(1120, 790);
  EXPECT_TRUE(ConstructDial(aidOnly, true, view, s));
  EXPECT_FALSE(aidOnly.Ops().empty());
}

}  // namespace
}  // namespace skiagraf
