// skiagraf-cli plot, print and shadow for the two-position (biazimuthal) dial
// (--type c), with the options it reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CliRun.h"
#include "support/ExternalPrograms.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;

// Each test works in a fresh directory named after it, removed after the test, and In builds a
// path inside it.
class BiazimuthalCommandTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("skiagraf-c-cli-" + std::string(::testing::UnitTest::GetInstance()
                                                                                  ->current_test_info()
                                                                                  ->name()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string In(const std::string& name) const { return (dir / name).string(); }
};

// A horizontal plate at A, a wall at B.
const std::string kDesign = "--type c --lat 47.25 --lon -9.59 --orientation horizontal --second-lat 47.25 "
                            "--second-lon -15 --second-vertical --second-declination 78.3 ";

// Each row is plotted as SVG with and without --print, then as HPGL, DXF and a PDF page. The SVG
// must hold the row's text, apparent-time hour lines and date lines; the HPGL must hold the row's
// label bytes.
TEST_F(BiazimuthalCommandTest, EveryFormatInBothLanguagesAndHemispheres) {
  struct Case {
    std::string args;
    const char* svgText;   // UTF-8
    const char* plotText;  // Windows-1252 bytes of the plot file
  } const cases[] = {
      {kDesign + "--lang de", "Biazimutale Sonnenuhr", "LBBiazimutale Sonnenuhr"},
      {kDesign + "--lang en --time-of B --zone-time --mean-time --eot-hours 9-15 --hour-step 15",
       "apparent time at the zone meridian of position 2 (B)", "LBCompressed gnomonic sundial"},
      {"--type c --lang en --lat -34 --lon -18.4 --second-lat -26.2 --second-lon -28 --second-vertical "
       "--second-declination 170 --orientation inclining --inclination 30 --declination 160",
       "inclining 30.00", "LBB: latitude -26.20"},
      {kDesign + "--lang de --date-lines 2 --drawing-scale 150 --analemma 11", "Achterschleifen",
       "LB 1.07."},
  };
  // The counter gives each row its own base file name, so one row's files can't stand in for
  // another's.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string base = In("dial" + std::to_string(n++));
    for (const char* extra : {"", " --print"}) {
      const CliRun svg = RunCli("plot " + c.args + extra + " --format svg -o " + base + ".svg");
      ASSERT_EQ(svg.status, 0) << svg.err;
      const std::string text = ReadFile(base + ".svg");
      EXPECT_NE(text.find(c.svgText), std::string::npos) << extra;
      EXPECT_NE(text.find("class=\"hour-line apparent-time\""), std::string::npos) << extra;
      EXPECT_NE(text.find("class=\"date-line\""), std::string::npos) << extra;
    }
    const CliRun hpgl = RunCli("plot " + c.args + " --format hpgl -o " + base + ".plt");
    ASSERT_EQ(hpgl.status, 0) << hpgl.err;
    const std::string plt = ReadFile(base + ".plt");
    // Every row's HPGL must start with the same header and window and end by resetting the window
    // and initialising.
    EXPECT_EQ(plt.rfind("IN;VS 1;PA;IW 0 0 16157 11038;", 0), 0u);
    EXPECT_NE(plt.find(c.plotText), std::string::npos);
    EXPECT_EQ(plt.substr(plt.size() - 7), ";IW;IN;");
    const CliRun dxf = RunCli("plot " + c.args + " --format dxf -o " + base + ".dxf");
    ASSERT_EQ(dxf.status, 0) << dxf.err;
    EXPECT_NE(ReadFile(base + ".dxf").find("ENTITIES"), std::string::npos);
    // The print command takes the same design options as plot.
    const CliRun print = RunCli("print " + c.args + " --pdf " + base + ".pdf");
    ASSERT_EQ(print.status, 0) << print.err;
    EXPECT_EQ(ReadFile(base + ".pdf").rfind("%PDF", 0), 0u);
  }
}

// The DXF is at true size: two horizontal plates on one meridian 30 degrees apart
// stand 2 R sin 15 degrees apart on the plate, R = 50 mm x the drawing scale.
TEST_F(BiazimuthalCommandTest, DxfIsTrueSize) {
  // The check reads the DXF through Python's ezdxf module and fails the test when that module
  // can't be found.
  ASSERT_TRUE(FindPythonModule("ezdxf", "python3-ezdxf"));
  for (int scale : {100, 250}) {
    const std::string file = In("c" + std::to_string(scale) + ".dxf");
    ASSERT_EQ(RunCli("plot --type c --lat 48 --lon -10 --second-lat 18 --second-lon -10 --orientation horizontal "
                     "--drawing-scale " + std::to_string(scale) + " --format dxf -o " + file)
                  .status,
              0);
    const std::string script = In("check.py");
    // The script prints the number of circles and the distance between the first two centres,
    // rounded to hundredths.
    std::ofstream(script) << R"(import sys, math, ezdxf
m = ezdxf.readfile(sys.argv[1]).modelspace()
c = [e.dxf.center for e in m if e.dxftype() == 'CIRCLE']
print(len(c), round(math.hypot(c[0].x - c[1].x, c[0].y - c[1].y), 2))
)";
    const std::string out = In("out.txt");
    // A nonzero exit from the shell, whether from the interpreter or the script, fails the test.
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + file + " > " + out).c_str()), 0);
    // For scale 100: 2 × 50 × sin 15° ≈ 25.88. For scale 250: 2 × 125 × sin 15° ≈ 64.70.
    const double expected = 2 * 50 * scale / 100.0 * std::sin(15 * 0.017453292519943295);
    const std::string text = ReadFile(out);
    // Exactly two circles, one per plate, then the distance.
    EXPECT_EQ(text.substr(0, 2), "2 ");
    EXPECT_NEAR(std::stod(text.substr(2)), expected, 0.03) << text;
  }
}

// The shadow at A reads the time it was given (apparent time of A); with --time-of B
// the same instant reads B's time, 5.41 degrees further east: 21.6 minutes later.
TEST_F(BiazimuthalCommandTest, ShadowReadsTheChosenPositionsTime) {
  // At both times the shadow at A reads the given apparent time, and the declination on that day
  // starts with 20.
  for (const char* time : {"14:10", "16:40"}) {
    const CliRun a =
        RunCli("shadow " + kDesign + "--date 2024-05-21 --time " + time + " --time-kind apparent --lang en");
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_NE(a.out.find(std::string("reads: ") + time + "\n"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("declination: 20."), std::string::npos) << a.out;
  }
  const CliRun b = RunCli("shadow " + kDesign + "--time-of B --date 2024-05-21 --time 16:40 --time-kind apparent --lang en");
  // 16:40 plus 21.6 minutes is 17:01.6, which reads as 17:02.
  EXPECT_NE(b.out.find("reads: 17:02\n"), std::string::npos) << b.out;
}

// Each bad option must exit 2 and write no file. Its error must name that option, found as the
// text up to the first space.
TEST_F(BiazimuthalCommandTest, OptionsAreCheckedAndFarPlatesRefused) {
  for (const char* bad : {"--second-lat 91", "--second-lon x", "--second-declination 200", "--orientation upright",
                          "--time-of C", "--drawing-scale 4", "--drawing-scale 12.5", "--analemma 24",
                          "--eot-hours 15-9"}) {
    const CliRun run = RunCli("plot --type c --format svg -o " + In("x.svg") + " " + bad);
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_NE(run.err.find(std::string(bad).substr(0, std::string(bad).find(' '))), std::string::npos) << bad;
    EXPECT_FALSE(fs::exists(In("x.svg"))) << bad;
  }
  // Positions this far apart are refused: the plot fails with its message and writes nothing, and
  // the shadow command prints a fixed refusal line on stdout.
  const std::string far = "--type c --lat 60 --lon 0 --second-lat -70 --second-lon 100 --lang en ";
  const CliRun plot = RunCli("plot " + far + "--format hpgl -o " + In("far.plt"));
  // Only a nonzero status is required here, not the 2 used for bad options.
  EXPECT_NE(plot.status, 0);
  EXPECT_NE(plot.err.find("The distance of the focus points is to large."), std::string::npos) << plot.err;
  EXPECT_FALSE(fs::exists(In("far.plt")));
  const CliRun shadow = RunCli("shadow " + far + "--date 2024-05-21 --time 12:00");
  EXPECT_EQ(shadow.out, "no shadow: the construction refuses this design\n");
}

}  // namespace
}  // namespace skiagraf
