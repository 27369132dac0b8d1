// skiagraf-cli given terrain grids and horizon profiles it must not trust: grids at
// the pole and of cells of 1e-300 degree, a profile with an impossible elevation, and
// a profile of another site than the latitude and longitude typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "horizon/HorizonTestSupport.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

using testing_support::GridSpec;
using testing_support::GridText;
using testing_support::HorizonFileTest;

std::string Sample(const std::string& name) { return std::string(SKIAGRAF_TEST_DATA) + "/horizon/" + name; }

// Grids that made the calculation loop for hours (at the pole), overflow an index
// and then report success (cells of 1e-300 degree), or run past the fuzzer's time
// limit (near the pole) are refused: exit 2, the reason with its line and the range,
// nothing written.
TEST_F(HorizonFileTest, HorizonRefusesGridsAtThePoleAndOfImpossibleCells) {
  // A grid of 3" cells whose top row lies on the pole: its cells are sound, its
  // latitude is not.
  WriteBytes(Path("pole.asc"), GridText({3, 3, 9, 90 - 2 * 0.000833333333333, "0.000833333333333"},
                                        [](int, int) { return 5; }));
  const std::string out = " -o " + Path("out.ele").string();
  const struct {
    std::string args, reason;
  } cases[] = {
      {"--asc " + Sample("grid-at-pole.asc") + " --lat 90 --lon -9.5 --max-distance 0",
       "line 5: cellsize 0.5 lies outside 0.1 .. 60 arc seconds (0.0000278 .. 0.0167 degree); SRTM grids have 1\""},
      {"--asc " + Sample("tiny-cells-a.asc") + " --asc " + Sample("tiny-cells-b.asc") +
           " --lat 47 --lon -9 --max-distance 0",
       "line 5: cellsize 1e-300 lies outside 0.1 .. 60 arc seconds"},
      {"--asc " + Sample("grid-near-pole-fuzzed.asc") + " --lat 89.999833 --lon -3.000833 --max-distance 0",
       "the latitude 89.9998 lies too near the pole: a horizon is computed for latitudes -89.5 .. 89.5"},
      {"--asc " + Path("pole.asc").string() + " --lat 90 --lon -9.0008 --max-distance 0",
       "the latitude 90 lies too near the pole"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli("horizon " + c.args + out);
    EXPECT_EQ(run.status, 2) << c.args << "\n" << run.err;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.args << "\n" << run.err;
    EXPECT_FALSE(std::filesystem::exists(Path("out.ele"))) << c.args;
  }
}

// A profile that cannot be read is refused with the line, the value and its range, on
// every command that takes --horizon.
TEST(HostileHorizonProfile, AFaultyProfileIsRefusedWithItsLineAndValue) {
  const std::string svg = ScratchFile("skiagraf-never.svg").string();
  for (const std::string& command :
       std::vector<std::string>{"diagram --kind polar -o " + svg, "info --type h",
                                "plot --type a --altitude-circles equal --format svg -o " + svg}) {
    const CliRun run = RunCli(command + " --horizon " + Sample("profile-elevation-91.ele"));
    EXPECT_EQ(run.status, 2) << command << "\n" << run.err;
    EXPECT_EQ(run.out, "") << command;
    EXPECT_NE(run.err.find("--horizon: '" + Sample("profile-elevation-91.ele") +
                           "' is no horizon profile that can be read: line 4: elevation 91,0000 lies outside "
                           "-90 .. 90 degrees"),
              std::string::npos)
        << command << "\n" << run.err;
    EXPECT_FALSE(std::filesystem::exists(svg));
  }
}

// A latitude or longitude typed on the command line is never replaced by the site of
// a profile: a conflict is an error naming both values. Without them the profile
// brings its site, with the note the window shows.
TEST(HostileHorizonProfile, AnExplicitSiteIsNeverReplacedByTheProfiles) {
  const std::string profile = " --horizon " + Sample("profile-at-47.9.ele");
  const std::string svg = ScratchFile("skiagraf-site.svg").string();
  const std::string pdf = ScratchFile("skiagraf-site.pdf").string();
  const std::string commands[] = {"info --type h",
                                  "plot --type a --altitude-circles equal --format svg -o " + svg,
                                  "diagram --kind sunpath -o " + svg,
                                  "print --type h --pdf " + pdf,
                                  "shadow --type h --date 2024-06-21 --time 12:00"};
  for (const std::string& command : commands) {
    const CliRun lat = RunCli(command + " --lat 10" + profile);
    EXPECT_EQ(lat.status, 2) << command << "\n" << lat.err;
    EXPECT_EQ(lat.out, "") << command;
    EXPECT_NE(lat.err.find("--lat 10 differs from the latitude 47.9 of the horizon profile"), std::string::npos)
        << command << "\n" << lat.err;
    const CliRun lon = RunCli(command + " --lon 5" + profile);
    EXPECT_EQ(lon.status, 2) << command << "\n" << lon.err;
    EXPECT_NE(lon.err.find("--lon 5 differs from the longitude -9.9 of the horizon profile"), std::string::npos)
        << command << "\n" << lon.err;
    // The same site typed, or none: the profile is taken.
    const CliRun same = RunCli(command + " --lat 47.9 --lon -9.9" + profile);
    EXPECT_EQ(same.status, 0) << command << "\n" << same.err;
    EXPECT_EQ(same.err.find(Message(70, Language::German)), std::string::npos) << command;
    const CliRun none = RunCli(command + profile);
    EXPECT_EQ(none.status, 0) << command << "\n" << none.err;
    EXPECT_NE(none.err.find(Message(70, Language::German)), std::string::npos) << command << "\n" << none.err;
  }
  // The dial data state the profile's site when none was typed.
  const CliRun info = RunCli("info --type h --lang en" + profile);
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("47.9"), std::string::npos) << info.out;
}

}  // namespace
}  // namespace skiagraf
