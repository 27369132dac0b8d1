// Date lines of vertical and inclined faces end at the face's horizon line: checked
// with the sun's ray cast through the gnomon tip in space, independently of the
// construction, on the plot file and on the canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/UserInterface.h"
#include "dials/planar/PlanarDial.h"
#include "dials/planar/PlanarDialHpgl.h"
#include "draw/RecordingSurface.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

constexpr double kR = 3.14159265358979323846 / 180.0;

struct Vec {
  double x, y, z;  // east, north, up
};
Vec operator*(double k, Vec v) { return {k * v.x, k * v.y, k * v.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A face turned by D from south (west positive), tilted by zeta from the horizontal,
// with a gnomon of g millimetres standing on it: x to the right and y upwards along
// the face, millimetres from the foot.
struct Face {
  double D, zeta, g;
  Vec Normal() const {
    return {-std::sin(zeta * kR) * std::sin(D * kR), -std::sin(zeta * kR) * std::cos(D * kR), std::cos(zeta * kR)};
  }
  Vec Right() const { return {std::cos(D * kR), -std::sin(D * kR), 0}; }
  Vec Up() const { return Cross(Normal(), Right()); }

  // The sun's altitude that throws the tip's shadow onto the face point (x, y): the
  // ray from the point through the tip points at the sun.
  double SunAltitudeAt(double x, double y) const {
    const Vec ray = g * Normal() - (x * Right() + y * Up());
    return std::asin(ray.z / std::sqrt(Dot(ray, ray))) / kR;
  }
  // The shadow of the tip for a sun at altitude h and azimuth A (from south, west
  // positive).
  void Shadow(double h, double A, double& x, double& y) const {
    const Vec sun{-std::cos(h * kR) * std::sin(A * kR), -std::cos(h * kR) * std::cos(A * kR), std::sin(h * kR)};
    const Vec shadow = g * Normal() - (g / Dot(sun, Normal())) * sun;
    x = Dot(shadow, Right());
    y = Dot(shadow, Up());
  }
};

// One pen stroke in face millimetres.
struct Stroke {
  std::vector<PointD> points;
  bool firstOnBorder = false, lastOnBorder = false;
};

// The strokes of the date-line pens (1 and 11) in a plot file, in millimetres from
// the foot (y up): the construction lines written with the line width for lines (a
// file of line weight 2), not the legend's samples.
std::vector<Stroke> PlotFileDateStrokes(const std::string& hpgl, PointD foot) {
  std::vector<Stroke> strokes;
  int pen = 0;
  PointD at;
  bool down = false;
  bool lines = false;
  const auto border = [](PointD p) {
    return p.x <= 1 || p.y <= 1 || p.x >= hpgl::kPageWidth - 1 || p.y >= hpgl::kPageHeight - 1;
  };
  const auto mm = [&](PointD p) { return PointD{(p.x - foot.x) / 40.0, (p.y - foot.y) / 40.0}; };
  std::stringstream commands(hpgl);
  std::string c;
  while (std::getline(commands, c, ';')) {
    while (!c.empty() && c.front() == ' ') c.erase(0, 1);
    const std::string name = c.substr(0, 2);
    std::istringstream numbers(c.size() > 2 ? c.substr(2) : std::string());
    std::vector<PointD> pts;
    double x, y;
    while (numbers >> x >> y) pts.push_back({x, y});
    if (name == "PW") {
      lines = std::atof(c.c_str() + 2) > 0;
    } else if (name == "SP") {
      pen = std::atoi(c.c_str() + 2);
      down = false;
    } else if (name == "PU") {
      down = false;
      if (!pts.empty()) at = pts.back();
    } else if (name == "PD" && lines && (pen == 1 || pen == 11)) {
      if (pts.empty()) continue;
      if (!down) strokes.push_back({{mm(at)}, border(at), false});
      for (const PointD& p : pts) strokes.back().points.push_back(mm(p));
      at = pts.back();
      strokes.back().lastOnBorder = border(at);
      down = true;
    } else if (name == "PD") {
      if (!pts.empty()) at = pts.back();
    }
  }
  return strokes;
}

// The strokes of the date-line pens on a canvas, in millimetres from the foot.
std::vector<Stroke> CanvasDateStrokes(const RecordingSurface& canvas, PointD foot, double pxPerMm) {
  std::vector<Stroke> strokes;
  const double W = canvas.Width(), H = canvas.Height();
  const auto border = [&](PointD p) { return p.x <= 1 || p.y <= 1 || p.x >= W - 1 || p.y >= H - 1; };
  const auto mm = [&](PointD p) { return PointD{(p.x - foot.x) / pxPerMm, (foot.y - p.y) / pxPerMm}; };
  PointD end{1e300, 1e300};
  for (const auto& op : canvas.Ops()) {
    if (op.kind != RecordingSurface::Kind::Line || (op.pen.palettePen != 1 && op.pen.palettePen != 11)) continue;
    const PointD a = op.points[0], b = op.points[1];
    if (strokes.empty() || a.x != end.x || a.y != end.y) strokes.push_back({{mm(a)}, border(a), false});
    strokes.back().points.push_back(mm(b));
    strokes.back().lastOnBorder = border(b);
    end = b;
  }
  return strokes;
}

struct HorizonCase {
  const char* name;
  char type;
  double latitude, D, zeta;
  bool placeFoot;   // the foot moved low on the page, so that the horizon lies on it
  double sunriseX;  // where the equinox line must start (the 6:00 point), mm; 0: not checked
};

class HorizonCrossingTest : public ::testing::TestWithParam<HorizonCase> {
 protected:
  void SetUp() override { SetCurrentLanguage(Language::German); }

  DialSettings Design() const {
    const HorizonCase& c = GetParam();
    DialSettings s = DefaultDialSettings();
    s.DialTypeCode = c.type;
    s.Latitude = c.latitude;
    s.WallDeclination = c.D;
    s.WallInclination = c.zeta;
    s.GnomonHeight = 50;
    s.WholeHourDateLines = true;  // more lines of constant declination
    // The coastlines share pen 11 with the daylight-hour lines that these checks find
    // by their pen.
    s.DrawCoastline = false;
    return s;
  }
  Face FaceOf() const {
    const HorizonCase& c = GetParam();
    return {c.D, c.zeta, 50};
  }

  // Every point of the lines has the sun above the horizon; every end that does not
  // stand on the border of the drawing stands on the horizon line. Returns the
  // number of points checked.
  int CheckStrokes(const std::vector<Stroke>& strokes, double tolerance, const char* where) {
    const Face face = FaceOf();
    int checked = 0;
    for (const Stroke& st : strokes) {
      for (const PointD& p : st.points) {
        EXPECT_GT(face.SunAltitudeAt(p.x, p.y), -tolerance) << where << ": point " << p.x << "/" << p.y;
        ++checked;
      }
      // A line ends in the open only where the sun crosses the horizon.
      if (!st.firstOnBorder) {
        EXPECT_NEAR(face.SunAltitudeAt(st.points.front().x, st.points.front().y), 0.0, tolerance)
            << where << ": a line starts at " << st.points.front().x << "/" << st.points.front().y;
      }
      if (!st.lastOnBorder) {
        EXPECT_NEAR(face.SunAltitudeAt(st.points.back().x, st.points.back().y), 0.0, tolerance)
            << where << ": a line ends at " << st.points.back().x << "/" << st.points.back().y;
      }
    }
    return checked;
  }

  // `shown` tells whether a face point (mm) lies in the drawing.
  void ExpectEquinoxSunrise(const std::vector<Stroke>& strokes, double within, const char* where,
                            const std::function<bool(double, double)>& shown) {
    const HorizonCase& c = GetParam();
    if (c.sunriseX == 0) return;
    double x, y;
    FaceOf().Shadow(0.0, -90.0, x, y);  // the equinox sun rising due east
    ASSERT_NEAR(x, c.sunriseX, 0.01);
    if (!shown(x, y)) return;
    double best = 1e9;
    for (const Stroke& st : strokes)
      for (const PointD& e : {st.points.front(), st.points.back()}) best = std::min(best, std::hypot(e.x - x, e.y - y));
    EXPECT_LT(best, within) << where << ": no line ends at the equinox sunrise " << x << "/" << y;
  }
};

TEST_P(HorizonCrossingTest, PlotFileLinesStopAtTheHorizon) {
  const DialSettings s = Design();
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  PlanarHpglOptions o;
  o.grid.ask = false;
  const PointD foot = GetParam().placeFoot ? PointD{8200, 7000} : DefaultPlanarFootOnPage(s, 1, 50 * 40.0);
  o.placedFoot = foot;
  std::ostringstream out;
  HpglWriter w(out, 1, 2);
  ASSERT_TRUE(WritePlanarDialHpgl(w, s, o));
  const std::vector<Stroke> strokes = PlotFileDateStrokes(out.str(), foot);
  EXPECT_GT(CheckStrokes(strokes, 0.02, "plot file"), 50);
  ExpectEquinoxSunrise(strokes, 0.05, "plot file", [&](double x, double y) {
    const double px = foot.x + 40 * x, py = foot.y + 40 * y;
    return px > 0 && px < hpgl::kPageWidth && py > 0 && py < hpgl::kPageHeight;
  });
}

TEST_P(HorizonCrossingTest, CanvasLinesStopAtTheHorizon) {
  const DialSettings s = Design();
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  RecordingSurface canvas(1120, 790);
  DrawingView view;
  DefaultPlanarPlacement(s, 1120, 790, view);
  if (GetParam().placeFoot) view.foot = {560, 300};
  DrawPlanarDial(canvas, true, view, s);
  const std::vector<Stroke> strokes = CanvasDateStrokes(canvas, view.foot, 1120.0 / 280.0);
  EXPECT_GT(CheckStrokes(strokes, 0.01, "canvas"), 50);
  ExpectEquinoxSunrise(strokes, 0.01, "canvas", [&](double x, double y) {
    const double px = view.foot.x + 4 * x, py = view.foot.y - 4 * y;
    return px > 0 && px < 1120 && py > 0 && py < 790;
  });
}

INSTANTIATE_TEST_SUITE_P(
    Faces, HorizonCrossingTest,
    ::testing::Values(HorizonCase{"inclinedSouthEast", 'i', 48, -20, 60, false, -158.626},
                      HorizonCase{"verticalSouthEast", 'v', 48, -30, 90, true, -86.603},
                      HorizonCase{"verticalSouthWest", 'v', 48, 40, 90, true, 0},
                      HorizonCase{"inclinedSouth", 'i', 40, 0, 45, false, 0},
                      HorizonCase{"inclinedNorth", 'i', 48, 180, 30, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skiagraf
