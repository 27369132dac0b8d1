#include <gtest/gtest.h>

#include <cmath>

#include "dials/planar/PlanarTracer.h"

namespace skiagraf {
namespace {

class NoOutput : public PlanarOutput {
 public:
  void SelectPen(int) override {}
  void MoveTo(PointD) override {}
  void LineTo(PointD) override {}
  void Label(PointD, const std::string&) override {}
  void Mark(PointD, bool) override {}
  double TextHeight() const override { return 10; }
};

// The distance of c from the line through a and b.
double OffLine(PointD a, PointD b, PointD c) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::fabs(dx * (c.y - a.y) - dy * (c.x - a.x)) / std::hypot(dx, dy);
}

struct CutCase {
  const char* name;
  double x, yDown;  // the outer point in gnomon lengths from the foot
  char border;      // 'l', 'r', 't', 'b': where the segment leaves the rectangle
};

// A segment from the gnomon foot to a point outside the face ends on the border it
// crosses, on the straight line to that point - however far off the point lies.
TEST(SegmentCutting, EndsOnTheBorderItCrossesOnItsOwnLine) {
  PlanarFrame frame;
  PlanarViewport vp;
  vp.origin = {400, 300};
  vp.scale = 100;
  vp.cutLeft = 10;
  vp.cutTop = 20;
  vp.cutRight = 790;
  vp.cutBottom = 580;
  vp.visible = [](PointD) { return true; };
  NoOutput out;
  const LineTracer tracer(frame, vp, out);
  const CutCase cases[] = {
      {"right", 9, 1, 'r'},          {"left", -9, -1, 'l'},      {"top", 0.5, -7, 't'},
      {"bottom", -0.5, 9, 'b'},      {"steep right", 5, 2.6, 'r'}, {"far right", 3e7, 5e6, 'r'},
      {"far top", 2e6, -3e7, 't'},   {"far corner", 3e9, 5e8, 'r'},
  };
  for (const CutCase& c : cases) {
    const PointD p = vp.ToOutput(0, 0), q = vp.ToOutput(c.x, c.yDown);
    const PointD k = tracer.CutPoint(p, q);
    const PointD exact{400 + 100 * c.x, 300 + 100 * c.yDown};
    EXPECT_LT(OffLine(p, exact, k), 1e-6) << c.name;
    switch (c.border) {
      case 'l': EXPECT_NEAR(k.x, 10, 1e-9) << c.name; break;
      case 'r': EXPECT_NEAR(k.x, 790, 1e-9) << c.name; break;
      case 't': EXPECT_NEAR(k.y, 20, 1e-9) << c.name; break;
      case 'b': EXPECT_NEAR(k.y, 580, 1e-9) << c.name; break;
    }
    EXPECT_GE(k.x, 10 - 1e-9) << c.name;
    EXPECT_LE(k.x, 790 + 1e-9) << c.name;
    EXPECT_GE(k.y, 20 - 1e-9) << c.name;
    EXPECT_LE(k.y, 580 + 1e-9) << c.name;
  }
}

}  // namespace
}  // namespace skiagraf
