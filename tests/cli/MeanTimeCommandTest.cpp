// skiagraf-cli with the mean-time cone dial: its drawing, plot files and PDF, its
// options, and the shadow on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "CliRun.h"
#include "dials/DialPlotFile.h"
#include "dials/meantime/MeanTimeDial.h"
#include "support/ExternalPrograms.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

const std::string kCone = " --type m --lat 48 --lon -11.5 --gnomon 90 --hours 7-17 ";

std::string In(const std::string& name) {
  return ScratchFile(name).string();
}

// SVG in both languages, HPGL, DXF and the printed PDF: each written, the SVG with its
// mean-time hour lines and its title in the language asked for.
TEST(MeanTimeCommand, DrawsPlotsAndPrintsTheConeDial) {
  for (const auto& [lang, title] : {std::pair{"de", "Kegelsonnenuhr"}, std::pair{"en", "Cone Sundial"}}) {
    const std::string svg = In(std::string("m-") + lang + ".svg");
    const CliRun r = RunCli("plot" + kCone + "--format svg -o " + svg + " --lang " + lang);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = ReadFile(svg);
    EXPECT_NE(text.find("hour-line mean-time"), std::string::npos);
    EXPECT_NE(text.find("date-line"), std::string::npos);
    EXPECT_NE(text.find(title), std::string::npos) << lang;
  }
  const CliRun hpgl = RunCli("plot" + kCone + "--format hpgl -o " + In("m.plt"));
  ASSERT_EQ(hpgl.status, 0) << hpgl.err;
  EXPECT_EQ(ReadFile(In("m.plt")).rfind("IN;", 0), 0u);
  const CliRun dxf = RunCli("plot" + kCone + "--format dxf -o " + In("m.dxf"));
  ASSERT_EQ(dxf.status, 0) << dxf.err;
  EXPECT_NE(ReadFile(In("m.dxf")).find("ENTITIES"), std::string::npos);
  const CliRun pdf = RunCli("print" + kCone + "--pdf " + In("m.pdf"));
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_EQ(ReadFile(In("m.pdf")).rfind("%PDF", 0), 0u);
}

// The DXF drawing is the plot page's construction at true size: the lines' extents in
// the DXF (millimetres, y up) are those of the drawing the plot routine builds.
TEST(MeanTimeCommand, TheDxfIsTrueSize) {
  ASSERT_TRUE(FindPythonModule("ezdxf", "python3-ezdxf"));
  const std::string dxf = In("size.dxf");
  ASSERT_EQ(RunCli("plot" + kCone + "--drawing-scale 150 --cone-angle 20 --format dxf -o " + dxf).status, 0);
  const std::string script = In("extent.py");
  std::ofstream(script) << R"(import sys, ezdxf
m = ezdxf.readfile(sys.argv[1]).modelspace()
pts = []
for e in m:
    if e.dxftype() == 'POLYLINE':
        v = [(p.dxf.location[0], p.dxf.location[1]) for p in e.vertices]
    elif e.dxftype() == 'LINE':
        v = [(e.dxf.start[0], e.dxf.start[1]), (e.dxf.end[0], e.dxf.end[1])]
    else:
        continue
    xs = [p[0] for p in v]
    if max(xs) - min(xs) > 400:  # the page's edge
        continue
    pts += v
print('%.2f %.2f %.2f %.2f' % (min(p[0] for p in pts), max(p[0] for p in pts), min(p[1] for p in pts), max(p[1] for p in pts)))
)";
  const std::string out = In("extent.txt");
  ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + dxf + " > " + out).c_str()), 0);
  double x0, x1, y0, y1;
  std::istringstream(ReadFile(out)) >> x0 >> x1 >> y0 >> y1;

  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = 'm';
  s.Latitude = 48;
  s.Longitude = -11.5;
  s.GnomonHeight = 90;
  s.DialTimeStart = 7;
  s.DialTimeEnd = 17;
  s.DrawingScale = 150;
  s.ConeHalfAngle = 20;
  // At 150 % the cone runs off the top of the plot page from the apex's usual place;
  // the file moves it down onto the page.
  MeanTimeRequest r = PlotFileMeanTimeRequest(DialPlotRequest{});
  const Drawing first = BuildMeanTimeDial(s, r);
  double firstTop = std::numeric_limits<double>::infinity();
  for (const Element* e : first.OfKind(ElementKind::Frame))
    for (const MmPoint& p : e->points) firstTop = std::min(firstTop, p.y);
  ASSERT_LT(firstTop, 0);
  r.apex.y += 2 * r.page.textMm - firstTop;
  const Drawing d = BuildMeanTimeDial(s, r);
  double left = std::numeric_limits<double>::infinity(), right = -left, top = left, bottom = -left;
  for (const Element& e : d.Elements()) {
    if (e.shape != Shape::Polyline) continue;
    for (const MmPoint& p : e.points) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  }
  EXPECT_NEAR(x0, left, 0.1);
  EXPECT_NEAR(x1, right, 0.1);
  // The DXF converter places y up to a third of a millimetre higher than the HPGL says.
  EXPECT_NEAR(y0, d.HeightMm() - bottom, 0.35);
  EXPECT_NEAR(y1, d.HeightMm() - top, 0.35);
  EXPECT_GT(right - left, 100);  // the cone at 150 %, not a sketch of it
}

// Values outside the ranges of the parameter window are refused with the option's name.
TEST(MeanTimeCommand, RefusesParametersOutOfRange) {
  for (const char* bad : {"--cone-angle 86", "--cone-axis 180", "--cone-angle x", "--no-analemma --analemma 9"}) {
    const CliRun r = RunCli("plot" + kCone + bad + " --format svg -o " + In("bad.svg"));
    EXPECT_EQ(r.status, 2) << bad;
    const std::string name = std::string(bad).substr(0, std::string(bad).find(' '));
    EXPECT_NE(r.err.find(name), std::string::npos) << bad << ": " << r.err;
  }
  // A half angle the parameter window takes but no cone can be rolled from.
  const CliRun flat = RunCli("plot" + kCone + "--cone-angle 0 --format hpgl -o " + In("flat.plt"));
  EXPECT_NE(flat.status, 0);
  EXPECT_NE(flat.err.find("1"), std::string::npos) << flat.err;
  EXPECT_FALSE(std::filesystem::exists(In("flat.plt")));
}

// skiagraf-cli shadow on the cone: the mean time it was given comes back as the
// reading, in both hemispheres, in local mean and in zone time.
TEST(MeanTimeCommand, TheShadowReadsMeanTime) {
  struct Case {
    std::string args, reads, declination;
  };
  const Case cases[] = {
      {"--lat 48 --date 2024-11-03 --time 15:40 --time-kind mean", "reads: 15:40\n", "declination: -15."},
      {"--lat 48 --date 2024-02-11 --time 10:15 --time-kind mean --hour-step 15", "reads: 10:15\n",
       "declination: -14."},
      {"--lat 48 --zone-time --date 2024-08-01 --time 13:25", "reads: 13:25\n", "declination: 17."},
      {"--lat -34 --cone-axis -34 --date 2024-05-05 --time 11:10 --time-kind mean", "reads: 11:10\n",
       "declination: 16."},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCli("shadow --type m --gnomon 100 --lon -11.5 --hours 7-17 " + c.args + " --lang en");
    EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
    EXPECT_NE(r.out.find(c.reads), std::string::npos) << c.args << ": " << r.out;
    EXPECT_NE(r.out.find(c.declination), std::string::npos) << c.args << ": " << r.out;
  }
  // Before sunrise there is no shadow.
  const CliRun night =
      RunCli("shadow --type m --lat 48 --date 2024-12-21 --time 05:00 --time-kind mean --lang en");
  EXPECT_NE(night.out.find("no shadow: the sun is below the horizon"), std::string::npos) << night.out;
}

}  // namespace
}  // namespace skiagraf
