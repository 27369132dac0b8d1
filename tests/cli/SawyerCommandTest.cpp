// Sawyer's equiangular dial from the command line: plot in every format with its
// options, the DXF at true size, the printed page, the shadow command, and the
// options and designs refused.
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

class SawyerCommandTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() /
                 ("skiagraf-sawyer-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string In(const std::string& name) const { return (dir / name).string(); }
};

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(SawyerCommandTest, PlotsEveryFormatAndPrints) {
  // Mean time with straight lines, half-hour lines: the lines are of mean time.
  CliRun run = RunCli("plot --type w --lang en --sawyer-time mean-straight --hour-step 30 --line-angle 6 -o " +
                      In("w.svg"));
  ASSERT_EQ(run.status, 0) << run.err;
  std::string text = ReadFile(In("w.svg"));
  EXPECT_NE(text.find("Sawyer's equiangular dial (horizontal)"), std::string::npos);
  EXPECT_NE(text.find("mean time, straight hour lines"), std::string::npos);
  EXPECT_NE(text.find("line angle 6.00 deg/h"), std::string::npos);
  EXPECT_GT(Count(text, "class=\"hour-line mean-time\""), 20u);
  EXPECT_EQ(Count(text, "class=\"hour-line apparent-time\""), 0u);
  // Half figure-eights, in German: the straight lines of apparent time and the loops.
  run = RunCli("plot --type w --lang de --sawyer-time mean-loops --date-lines 0 -o " + In("l.svg"));
  ASSERT_EQ(run.status, 0) << run.err;
  text = ReadFile(In("l.svg"));
  EXPECT_NE(text.find("Winkeltreue Sawyer-Sonnenuhr"), std::string::npos);
  EXPECT_NE(text.find("Steinbock"), std::string::npos);
  // The half figure-eights are lines of mean time, each drawn for its half year.
  EXPECT_GT(Count(text, "class=\"hour-line mean-time\""), 10u);

  run = RunCli("plot --type w --lat -35 --format hpgl -o " + In("w.plt"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(In("w.plt")).rfind("IN;VS 1;PA;IW 0 0 ", 0), 0u);
  run = RunCli("plot --type w --format dxf -o " + In("w.dxf"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(ReadFile(In("w.dxf")).find("ENTITIES"), std::string::npos);

  run = RunCli("print --type w --gnomon 60 --pdf " + In("w.pdf"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(In("w.pdf")).rfind("%PDF", 0), 0u);
  // Larger than the page: printed at a smaller scale, and the user is told so.
  EXPECT_NE(run.err.find("1 : "), std::string::npos) << run.err;
}

// The DXF is at true size: the hour lines meet at C, and the crosses at C and O lie
// the line centre's distance apart; the lines are the chosen angle apart.
TEST_F(SawyerCommandTest, DxfIsTrueSize) {
  ASSERT_TRUE(FindPythonModule("ezdxf", "python3-ezdxf"));
  ASSERT_EQ(RunCli("plot --type w --line-centre 120 --line-angle 6 --format dxf -o " + In("w.dxf")).status, 0);
  const std::string script = In("check.py");
  std::ofstream(script) << R"(import sys, math, ezdxf
m = ezdxf.readfile(sys.argv[1]).modelspace()
segs = []
for e in m:
    if e.dxftype() == 'POLYLINE':
        v = [(p.dxf.location[0], p.dxf.location[1]) for p in e.vertices]
        if len(v) == 2: segs.append(v)
slanting = sorted((s for s in segs if abs(s[0][0] - s[1][0]) > 1), key=lambda s: -math.dist(*s))
(x1, y1), (x2, y2) = slanting[0]
(x3, y3), (x4, y4) = slanting[1]
d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / d
cx, cy = x1 + t * (x2 - x1), y1 + t * (y2 - y1)
crosses = sorted(s[0][1] for s in segs if abs(s[0][1] - s[1][1]) < 1e-6 and abs((s[0][0] + s[1][0]) / 2 - cx) < 0.01)
angles = sorted(set(round(math.degrees(math.atan2(s[1][0] - s[0][0], s[1][1] - s[0][1])), 3) for s in slanting))
steps = sorted(set(round(b - a, 1) for a, b in zip(angles, angles[1:])))
print(round(crosses[-1] - crosses[0], 2), abs(round(cy - crosses[-1], 2)), steps[0])
)";
  const std::string out = In("out.txt");
  ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + In("w.dxf") + " > " + out).c_str()), 0);
  EXPECT_EQ(ReadFile(out), "120.0 0.0 6.0\n");
}

TEST_F(SawyerCommandTest, TheShadowCommandReadsTheDial) {
  for (const char* time : {"09:00", "12:00", "15:30"}) {
    const CliRun r = RunCli(std::string("shadow --type w --lat 48 --date 2024-06-21 --time ") + time +
                            " --time-kind apparent --lang en");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("reads: ") + time), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("declination: 23."), std::string::npos) << r.out;
  }
  const CliRun mean = RunCli("shadow --type w --sawyer-time mean-straight --date-lines 2 --date 2024-11-01 --time 10:00 "
                             "--time-kind mean --lang en");
  ASSERT_EQ(mean.status, 0) << mean.err;
  EXPECT_NE(mean.out.find("reads: 10:00"), std::string::npos) << mean.out;
}

TEST_F(SawyerCommandTest, RefusesOptionsAndDesignsOutOfRange) {
  struct Case {
    const char* args;
    const char* message;
  } const cases[] = {
      {"--line-angle 20", "--line-angle must be a number from 0.5 to 15"},
      {"--line-centre -5", "--line-centre must be a number from 0 to 900"},
      {"--sawyer-time solar", "--sawyer-time must be apparent, zone, mean-loops or mean-straight, not 'solar'"},
      {"--gnomon 300", "--gnomon of the Sawyer dial must be a number from 5 to 200"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(std::string("plot --type w ") + c.args + " -o " + In("x.svg"));
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    EXPECT_FALSE(fs::exists(In("x.svg"))) << c.args;
  }
  // Near the equator and in the polar circle the dial is refused, with the reason.
  for (const char* lat : {"10", "-70"}) {
    const CliRun run = RunCli(std::string("plot --type w --lang en --lat ") + lat + " --format hpgl -o " + In("t.plt"));
    EXPECT_NE(run.status, 0) << lat;
    EXPECT_NE(run.err.find("latitudes from 24 to 65 degrees"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(In("t.plt"))) << lat;
  }
  const CliRun wide = RunCli("plot --type w --lang en --lat 60 --line-angle 15 --format hpgl -o " + In("w.plt"));
  EXPECT_NE(wide.status, 0);
  EXPECT_NE(wide.err.find("smaller angle of the lines"), std::string::npos) << wide.err;
}

}  // namespace
}  // namespace skiagraf
