// The planar dial as a drawing: its elements found by their tags and checked against
// the sun's shadow and against the plot file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "base/UserInterface.h"
#include "dials/planar/PlanarDial.h"
#include "dials/planar/PlanarDialHpgl.h"
#include "draw/Drawing.h"
#include "plot/Hpgl.h"
#include "support/DrawingGeometry.h"
#include "text/Encoding.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

constexpr double kDeg = 0.017453292519943295;

// Text sizes as a plain monospaced face would have them.
class PlainMeasure : public TextMeasure {
 public:
  double WidthMm(const std::string& text, const TextStyle& font) override {
    return 0.55 * font.sizeMm * static_cast<double>(text.size());
  }
  double HeightMm(const std::string&, const TextStyle& font) override { return font.sizeMm; }
};

DialSettings Design(char type, double latitude, double declination = 0, double inclination = 0) {
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = type;
  s.UmbrellaMode = false;
  s.Latitude = latitude;
  s.Longitude = 15;
  s.ZoneMeridian = 15;
  s.WallDeclination = declination;
  s.WallInclination = type == 'v' ? 90 : inclination;
  s.GnomonHeight = 35;
  s.ApparentTimeLines = true;
  s.PolarTriangle = true;
  return s;
}

// The A4 canvas of the drawing window, 280 x 198 mm, with the foot where asked.
PlanarDialDrawing Build(const DialSettings& s, MmPoint foot) {
  PlanarDialRequest r;
  r.page.width = 280;
  r.page.height = 198;
  r.page.halfWidth = 140;
  r.page.halfHeight = 99;
  r.foot = foot;
  PlainMeasure measure;
  return BuildPlanarDial(s, r, measure);
}

double DistanceToPolyline(MmPoint p, const std::vector<MmPoint>& line) { return testing::DistanceToLine(p, line); }

class PlanarDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentLanguage(Language::German); }
  ScriptedUserInterface ui_;
  ScopedUserInterface scoped_{ui_};
};

// Every construction line is cut at the frame: no vertex of an hour or date line lies
// outside it, whichever border the line leaves by, and some lines do reach a border.
TEST_F(PlanarDrawingTest, LinesEndAtTheFrame) {
  struct Case {
    const char* name;
    DialSettings s;
    MmPoint foot;
  };
  DialSettings umbrella = Design('h', 48);
  umbrella.UmbrellaMode = true;
  const Case cases[] = {
      {"horizontal, foot near the left", Design('h', 48), {20, 150}},
      {"horizontal, foot near the right", Design('h', 48), {262, 150}},
      {"declining wall", Design('v', 48, 40), {140, 30}},
      {"inclined face", Design('i', 48, -30, 50), {60, 120}},
      {"horizontal umbrella", umbrella, {140, 150}},
  };
  for (const Case& c : cases) {
    DialSettings s = c.s;
    s.DateLineMode = '0';
    const Drawing d = Build(s, c.foot).drawing;
    int lines = 0, onBorder = 0;
    for (const Element& e : d.Elements()) {
      if (e.tag.kind != ElementKind::HourLine && e.tag.kind != ElementKind::DateLine) continue;
      ++lines;
      for (const MmPoint& p : e.points) {
        EXPECT_GE(p.x, -1e-9) << c.name;
        EXPECT_LE(p.x, 280 + 1e-9) << c.name;
        EXPECT_GE(p.y, -1e-9) << c.name;
        EXPECT_LE(p.y, 198 + 1e-9) << c.name;
        if (std::fabs(p.x) < 1e-6 || std::fabs(p.x - 280) < 1e-6) ++onBorder;
      }
    }
    EXPECT_GT(lines, 10) << c.name;
    EXPECT_GT(onBorder, 0) << c.name << ": no line reaches a side of the frame";
  }
}

// The umbrella dial marks the time by the edge of the disk's shadow: the point of the
// shadow farthest from the foot, the nodus shadow moved out by the disk radius (the
// disk is parallel to the face). Its hour lines are checked against that shadow, cast
// in 3-D independently of the construction, on a horizontal face and a south wall.
TEST_F(PlanarDrawingTest, UmbrellaHourLinesFollowTheDiskShadow) {
  for (const char type : {'h', 'v'}) {
    DialSettings s = Design(type, 48);
    s.UmbrellaMode = true;
    s.UmbrellaDiskRatio = 30;
    s.GnomonHeight = 40;
    s.DateLineMode = '3';
    const MmPoint foot = type == 'h' ? MmPoint{140, 150} : MmPoint{140, 40};
    const Drawing d = Build(s, foot).drawing;
    const double g = 40, R = g * 30 / 100.0, phi = 48 * kDeg;
    int checked = 0;
    for (const Element* e : d.OfKind(ElementKind::HourLine)) {
      if (e->tag.family != LineFamily::Apparent) continue;
      const double H = 15 * (e->tag.time - 12) * kDeg;
      // The shadow's curve over the year, densely, in mm from the foot (x right, y down).
      std::vector<MmPoint> curve;
      for (double delta = -23.5; delta <= 23.5; delta += 0.02) {
        const double dl = delta * kDeg;
        // The direction towards the sun: east, north, up.
        const double east = -std::cos(dl) * std::sin(H);
        const double north = std::cos(phi) * std::sin(dl) - std::sin(phi) * std::cos(dl) * std::cos(H);
        const double up = std::sin(phi) * std::sin(dl) + std::cos(phi) * std::cos(dl) * std::cos(H);
        if (up <= 1e-4) continue;
        double x, y;  // the nodus shadow on the face
        if (type == 'h') {
          // A rod of height g on the ground; the face seen from above, north up.
          x = -g * east / up;
          y = g * north / up;
        } else {
          // A rod of length g out of a south wall; the wall seen from the south.
          if (north >= -0.01) continue;  // the sun behind the wall
          const double t = -g / north;
          x = -t * east;
          y = t * up;
        }
        const double len = std::hypot(x, y);
        const double k = len > 1e-9 ? (len + R) / len : 1;
        curve.push_back({foot.x + k * x, foot.y + k * y});
      }
      ASSERT_GT(curve.size(), 10u);
      for (const MmPoint& p : e->points) {
        if (p.x <= 1e-6 || p.x >= 280 - 1e-6 || p.y <= 1e-6 || p.y >= 198 - 1e-6) continue;  // cut at the frame
        // Close to the wall's horizon the sun stands too low for the sampled shadow.
        if (type == 'v' && p.y < foot.y + 5) continue;
        EXPECT_LT(DistanceToPolyline(p, curve), 0.05) << type << " " << e->tag.time << " at " << p.x << "/" << p.y;
        ++checked;
      }
    }
    EXPECT_GT(checked, 100) << type;
  }
}

struct Triangle {
  MmPoint tip;  // relative to the foot, mm, y downwards
  MmPoint s;    // the end on the substyle, likewise
};

Triangle CanvasTriangle(const Drawing& d, MmPoint foot) {
  const auto parts = d.OfKind(ElementKind::StyleTriangle);
  for (const Element* e : parts) {
    if (e->shape != Shape::Polyline || e->points.size() != 4) continue;
    return {{e->points[1].x - foot.x, e->points[1].y - foot.y}, {e->points[2].x - foot.x, e->points[2].y - foot.y}};
  }
  ADD_FAILURE() << "no style triangle";
  return {};
}

// The plot file of the design with the gnomon foot where the drawing of Build has it:
// the canvas's 198 mm stand on the plot page's lower edge.
std::string PlotFile(const DialSettings& s, MmPoint foot) {
  std::ostringstream out;
  HpglWriter w(out, 1);
  PlanarHpglOptions o;
  o.grid.ask = false;
  o.placedFoot = PointD{foot.x * 40, (198 - foot.y) * 40};
  EXPECT_TRUE(WritePlanarDialHpgl(w, s, o));
  return out.str();
}

Triangle PlotTriangle(const DialSettings& s, MmPoint foot) {
  const std::string h = PlotFile(s, foot);
  static const std::regex triangle(
      ";SP 4;PU +(-?\\d+) +(-?\\d+);PD +(-?\\d+) +(-?\\d+);PU +(-?\\d+) +(-?\\d+);PD +(-?\\d+) +(-?\\d+) +(-?\\d+) "
      "+(-?\\d+)");
  std::smatch m;
  if (!std::regex_search(h, m, triangle)) {
    ADD_FAILURE() << "no style triangle in the plot file";
    return {};
  }
  const double x0 = std::stod(m[1]), y0 = std::stod(m[2]);
  const double tx = std::stod(m[7]), ty = std::stod(m[8]);
  const double sx = std::stod(m[9]), sy = std::stod(m[10]);
  return {{(tx - x0) / 40, -(ty - y0) / 40}, {(sx - x0) / 40, -(sy - y0) / 40}};
}

// The style triangle stands on the same side of the substyle on the canvas and in the
// plot file, at the gnomon's length from P and square to P-S. With S straight above
// or below P (horizontal dials, south walls, faces inclined to the south) the tip
// points left; on a wall declining east, with S up to the right, up to the left.
TEST_F(PlanarDrawingTest, StyleTriangleTipOnTheSameSideInEveryOutput) {
  struct Case {
    const char* name;
    DialSettings s;
    MmPoint foot;
    double tipX, tipY;  // expected direction of the tip from P (unit, y downwards)
  };
  const Case cases[] = {
      {"horizontal north", Design('h', 48), {140, 160}, -1, 0},
      {"horizontal south", Design('h', -35), {140, 40}, -1, 0},
      {"south wall", Design('v', 48), {140, 40}, -1, 0},
      {"wall declining east", Design('v', 48, -40), {140, 40}, -0.87, -0.5},
      {"inclined face", Design('i', 48, 0, 60), {140, 150}, -1, 0},
      {"declining wall near the equator", Design('v', 0.3, -40), {140, 40}, 0, -1},
      // S lies metres away: the canvas draws the triangle to the point where P-S
      // leaves the frame.
      {"horizontal near the equator", Design('h', 0.3), {140, 160}, -1, 0},
  };
  for (const Case& c : cases) {
    const Drawing d = Build(c.s, c.foot).drawing;
    const Triangle canvas = CanvasTriangle(d, c.foot);
    const double C = 35;
    EXPECT_NEAR(std::hypot(canvas.tip.x, canvas.tip.y), C, 1e-6) << c.name;
    EXPECT_NEAR(canvas.tip.x * canvas.s.x + canvas.tip.y * canvas.s.y, 0, 1e-6) << c.name;
    const double along = (canvas.tip.x * c.tipX + canvas.tip.y * c.tipY) / C;
    EXPECT_GT(along, 0.5) << c.name << ": tip at " << canvas.tip.x << "/" << canvas.tip.y;
    const Triangle plot = PlotTriangle(c.s, c.foot);
    EXPECT_NEAR(plot.tip.x, canvas.tip.x, 0.05) << c.name;
    EXPECT_NEAR(plot.tip.y, canvas.tip.y, 0.05) << c.name;
  }
}

// The plot file numbers each hour line at its summer end, 250 plotter units beyond it
// on horizontal and inclined faces and 300 below it on walls (towards the equator side
// of the page): with the offset taken back, every number stands on the hour line of
// its hour in the drawing.
TEST_F(PlanarDrawingTest, PlotFileHourNumbersStandOnTheirHourLines) {
  struct Case {
    char type;
    MmPoint foot;
    double offset;  // plotter units from the number back up to its line
    int numbersEveryHour;  // numbers on the canvas area with "number every hour"
  };
  for (const Case& c : {Case{'h', {140, 160}, 250, 8}, Case{'v', {140, 40}, 300, 7}})
  for (const bool every : {false, true}) {
    DialSettings s = Design(c.type, 48);
    s.NumberEveryHour = every;
    s.DateLineMode = '3';
    const MmPoint foot = c.foot;
    const Drawing d = Build(s, foot).drawing;
    const std::string h = PlotFile(s, foot);
    static const std::regex number(";PU (-?\\d+) (-?\\d+);LB(\\d{1,2})\x03");
    int checked = 0;
    for (auto it = std::sregex_iterator(h.begin(), h.end(), number); it != std::sregex_iterator(); ++it) {
      const int hour = std::stoi((*it)[3]);
      // Back from plotter units (y up from the page foot) to the drawing's millimetres.
      const MmPoint at{std::stod((*it)[1]) / 40, 198 - (std::stod((*it)[2]) + c.offset) / 40};
      // The plot page is larger than the canvas: numbers beyond the canvas have no line
      // to stand on there.
      if (at.x < 5 || at.x > 275 || at.y < 5 || at.y > 193) continue;
      double best = std::numeric_limits<double>::infinity();
      for (const Element* e : d.OfKind(ElementKind::HourLine))
        if (e->tag.family == LineFamily::Apparent && std::fabs(e->tag.time - hour) < 1e-9)
          best = std::min(best, DistanceToPolyline(at, e->points));
      EXPECT_LT(best, 0.2) << c.type << " hour " << hour << (every ? " (every hour)" : "");
      ++checked;
    }
    EXPECT_GE(checked, every ? c.numbersEveryHour : 3) << c.type;
  }
}

// The construction shows nothing itself: its messages come back in the drawing.
TEST_F(PlanarDrawingTest, MessagesComeBackInTheDrawing) {
  DialSettings s = Design('i', 48, 0, 80);
  s.UmbrellaMode = true;
  s.ConeAxisInclination = 80;
  s.UmbrellaDiskRatio = 30;
  const PlanarDialDrawing refused = Build(s, {140, 100});
  EXPECT_TRUE(refused.drawing.Refused());
  ASSERT_EQ(refused.drawing.Messages().size(), 1u);
  EXPECT_NE(refused.drawing.Messages()[0].text.find("Diese Neigung der Pultuhr"), std::string::npos);
  DialSettings italian = Design('h', 66.5);
  italian.ItalianHours = true;
  const PlanarDialDrawing high = Build(italian, {140, 160});
  ASSERT_EQ(high.drawing.Messages().size(), 1u);
  EXPECT_NE(high.drawing.Messages()[0].text.find("Italische und Babylonische Stunden"), std::string::npos);
  EXPECT_TRUE(ui_.shown.empty());
}

}  // namespace
}  // namespace skiagraf
