// skiagraf-cli plot and print for the bifilar dial (--type f) and the Peaucellier
// dial (--type p), with the options they read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CliRun.h"
#include "support/ExternalPrograms.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;

class ThreadAndAzimuthDialCommandTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("skiagraf-fp-cli-" + std::string(::testing::UnitTest::GetInstance()
                                                                                   ->current_test_info()
                                                                                   ->name()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string In(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(ThreadAndAzimuthDialCommandTest, EveryFormatInBothLanguagesAndHemispheres) {
  struct Case {
    const char* args;
    const char* svgText;   // UTF-8
    const char* plotText;  // Windows-1252 bytes of the plot file
  } const cases[] = {
      {"--type f --lang de", "Bifilare Sonnenuhr", "LB Bifilare SU"},
      {"--type f --lang en --lat -33.9 --michnik", "Bifilar Sundial", "LBP3 (50.0,0.0,13.9)"},
      {"--type p --lang de", "Frühlings-Datumslinie", "Fr\xFChlings-Datumslinie"},
      {"--type p --lang en --lat -41", "Hybrid Peaucellier Sundial, azimuthal", "Latitude = 41.00 S"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string base = In("dial" + std::to_string(n++));
    for (const char* extra : {"", " --print"}) {
      const CliRun svg = RunCli(std::string("plot ") + c.args + extra + " --format svg -o " + base + ".svg");
      ASSERT_EQ(svg.status, 0) << svg.err;
      EXPECT_NE(ReadFile(base + ".svg").find(c.svgText), std::string::npos) << extra;
    }
    const CliRun hpgl = RunCli(std::string("plot ") + c.args + " --format hpgl -o " + base + ".plt");
    ASSERT_EQ(hpgl.status, 0) << hpgl.err;
    const std::string plt = ReadFile(base + ".plt");
    EXPECT_EQ(plt.rfind("IN;VS 1;PA;IW 0 0 16157 11038;", 0), 0u);
    EXPECT_NE(plt.find(c.plotText), std::string::npos);
    EXPECT_EQ(plt.substr(plt.size() - 7), ";IW;IN;");
    const CliRun dxf = RunCli(std::string("plot ") + c.args + " --format dxf -o " + base + ".dxf");
    ASSERT_EQ(dxf.status, 0) << dxf.err;
    EXPECT_NE(ReadFile(base + ".dxf").find("ENTITIES"), std::string::npos);
    const CliRun print = RunCli(std::string("print ") + c.args + " --pdf " + base + ".pdf");
    ASSERT_EQ(print.status, 0) << print.err;
    EXPECT_EQ(ReadFile(base + ".pdf").rfind("%PDF", 0), 0u);
  }
}

// The DXF is at true size: the Peaucellier dial's equinox line lies R millimetres
// from O on both sides, and the bifilar dial's circle at the origin has the radius
// of 16400 / 180 plotter units.
TEST_F(ThreadAndAzimuthDialCommandTest, DxfIsTrueSize) {
  ASSERT_TRUE(FindPythonModule("ezdxf", "python3-ezdxf"));
  ASSERT_EQ(RunCli("plot --type p --peaucellier-unit 40 --format dxf -o " + In("p.dxf")).status, 0);
  ASSERT_EQ(RunCli("plot --type f --format dxf -o " + In("f.dxf")).status, 0);
  const std::string script = In("check.py");
  std::ofstream(script) << R"(import sys, ezdxf
for name in sys.argv[1:]:
    m = ezdxf.readfile(name).modelspace()
    c = [e for e in m if e.dxftype() == 'CIRCLE'][0]
    ys = sorted(set(round(v.dxf.location[1] - c.dxf.center[1], 2) for e in m if e.dxftype() == 'POLYLINE' for v in e.vertices))
    print(round(c.dxf.radius, 3), 40.0 in ys, -40.0 in ys)
)";
  const std::string out = In("out.txt");
  ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + In("p.dxf") + " " + In("f.dxf") + " > " + out).c_str()),
            0);
  const std::string text = ReadFile(out);
  EXPECT_EQ(text.substr(0, text.find('\n')), "2.278 True True");
  EXPECT_EQ(text.substr(text.find('\n') + 1, 5), "2.278");
}

TEST_F(ThreadAndAzimuthDialCommandTest, OptionsAreChecked) {
  for (const char* bad : {"--threads 1,2,3", "--threads 0,50,25,0,-50,25,50,0,15,-50,0,600", "--date-lines 4",
                          "--peaucellier-k 3", "--peaucellier-unit -1", "--threads a,b"}) {
    const CliRun run = RunCli(std::string("plot --type f --format svg -o ") + In("x.svg") + " " + bad);
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_FALSE(run.err.empty()) << bad;
    EXPECT_FALSE(fs::exists(In("x.svg"))) << bad;
  }
  // Thread 2 north-south and level: the construction says so and stops, and a
  // construction that stopped is no drawing to keep.
  const CliRun parallel =
      RunCli("plot --type f --threads 0,50,25,0,-50,25,30,40,15,30,-40,15 --format svg -o " + In("p.svg"));
  EXPECT_EQ(parallel.status, 1);
  EXPECT_NE(parallel.err.find("parallel"), std::string::npos);
  EXPECT_FALSE(fs::exists(In("p.svg")));
  // The Peaucellier dial refuses latitudes nearer the equator than 29 degrees.
  const CliRun tropic = RunCli("plot --type p --lat 20 --format hpgl -o " + In("t.plt"));
  EXPECT_NE(tropic.status, 0);
  EXPECT_FALSE(fs::exists(In("t.plt")));
}

}  // namespace
}  // namespace skiagraf
