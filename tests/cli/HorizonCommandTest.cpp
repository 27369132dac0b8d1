/*
 * Runs the horizon command on a small elevation grid written in SetUp and checks the profile file,
 * the printed summary, the refusals and a write that fails. Refused input must end with status 2
 * and a failed write with status 1, and either way an existing output file keeps its bytes.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "cli/CliRun.h"
#include "horizon/HorizonCalculation.h"
#include "horizon/HorizonTestSupport.h"
#include "model/TextFile.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

using testing_support::GridSpec;
using testing_support::GridText;
using testing_support::HorizonFileTest;

// A 3" grid of 0.2 x 0.2 degrees from 9 E, 47 N with a tower 30 cells (2.8 km) north
// of the node at 47.1 N, 9.1 E.
class HorizonCommandTest : public HorizonFileTest {
 protected:
  void SetUp() override {
    HorizonFileTest::SetUp();
    // The cell size 0.000833… is 1/1200 degree (3 arcsec), and the corner lies half a cell
    // south-west of 9 E, 47 N, so cell centres fall on 9 + k/1200 E and 47 + k/1200 N; column 120
    // is 9.1 E.
    const GridSpec spec{241, 241, 9 - 0.5 / 1200, 47 - 0.5 / 1200, "0.000833333333333"};
    // Rows are listed from north to south, so row 90 is 240 − 90 = 150 cells north of 47 N, 30
    // north of the observer's row 120; every other cell is 400 m.
    WriteBytes(Path("tile.asc"), GridText(spec, [](int i, int j) { return i == 90 && j == 120 ? 1500 : 400; }));
  }
  std::string Common() const {
    // East longitude is given as negative on the command line: --lon -9.1 is 9.1 E, which the file
    // stores as positive.
    return "horizon --asc " + Path("tile.asc").string() + " --lat 47.1 --lon -9.1 --max-distance 5 -o " +
           Path("out.ele").string();
  }
};

TEST_F(HorizonCommandTest, WritesTheProfileFileAndPrintsTheSummary) {
  const CliRun run = RunCli(Common() + " --min-distance 120 --platform 2");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find(CatalogueText(453, Language::German)), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("3 arcsec"), std::string::npos);
  EXPECT_NE(run.out.find("720" + CatalogueText(450, Language::German)), std::string::npos);
  EXPECT_NE(run.out.find("Horizontprofil erstellt! Standorthöhe=402"), std::string::npos);
  EXPECT_NE(run.out.find(Path("out.ele").string() + " gespeichert!"), std::string::npos);
  const auto lines = LoadTextLines(Path("out.ele"));
  ASSERT_TRUE(lines);
  // Three header lines and 720 profile rows, the count the summary reports.
  ASSERT_EQ(lines->size(), 723u);
  EXPECT_EQ((*lines)[1].substr(0, 14), "  9,1000000000");  // east positive in the file
  // 120 m is stored as 180.
  EXPECT_NE((*lines)[2].find("Höhe=400 + 2;  Mindestabstand der Objekte=180"), std::string::npos);
  // The tower, due north (azimuth -180): 1100 m above the observer's eye at 30 cells.
  const double d = 30 * kEarthRadius * (3.14159265358979323846 / 180) / 1200;
  char expected[32];
  // The height difference is 1500 − 402 = 1098 m, the observer standing 2 m above the 400 m
  // ground; d is 30 cells of 1/1200 degree along a meridian.
  std::snprintf(expected, sizeof expected, "%9.4f", std::atan(1098 / d) * 180 / 3.14159265358979323846);
  std::string e = expected;
  // The file writes a decimal comma, while snprintf writes a point.
  e[e.find('.')] = ',';
  EXPECT_EQ((*lines)[3].substr(0, 19), "-180,00 \t " + e);

  const CliRun english = RunCli(Common() + " --lang en");
  ASSERT_EQ(english.status, 0) << english.err;
  EXPECT_NE(english.out.find("Calculation done! Central point (elevation)=400"), std::string::npos);
  EXPECT_NE(LoadTextLines(Path("out.ele"))->at(2).find("Altitude of Central Point=400 + 0"), std::string::npos);
}

TEST_F(HorizonCommandTest, RefusedInputWritesNothingAndKeepsAnExistingFile) {
  WriteBytes(Path("bad.asc"), "ncols 2\nnrows 2\nxllcorner 9\nyllcorner 47\ncellsize 0.001\n1 2 x 4\n");
  const std::string tile = " --asc " + Path("tile.asc").string();
  const std::string out = " -o " + Path("out.ele").string();
  // 48.5 N lies outside the tile, which spans 47 to 47.2 N; the last case would write the profile
  // over the grid it reads.
  const struct {
    std::string args, message;
  } cases[] = {
      {"--lat 48.5 --lon -9.1" + tile + out, CatalogueText(480, Language::German)},
      {"--lat 47.1 --lon -9.1 --asc " + Path("bad.asc").string() + out, "'x' is no whole number"},
      {"--lat 47.1 --lon -9.1 --asc " + Path("none.asc").string() + out, "No such file"},
      {"--lat 47.1 --lon -9.1" + tile + " --asc " + Path("bad.asc").string() + out, "'x'"},
      {"--lat 47.1 --lon -9.1 --min-distance 600" + tile + out, "minimum distance 600 m is outside 100 .. 500"},
      {"--lat 47.1 --lon -9.1 --platform 301" + tile + out, "platform height"},
      {"--lat 47.1 --lon -9.1 --max-distance 1e3" + tile + out, "maximum distance"},
      {"--lat 91 --lon -9.1" + tile + out, "latitude 91"},
      {"--lat 47.1 --lon x" + tile + out, "--lon 'x' is not a number"},
      {"--lat 47.1 --lon -9.1" + out, "--asc FILE is needed"},
      {"--lat 47.1" + tile + out, "--lat and --lon are needed"},
      {"--lat 47.1 --lon -9.1" + tile, "-o OUT.ele is needed"},
      {"--lat 47.1 --lon -9.1 --lat 47" + tile + out, "given twice"},
      {"--lat 47.1 --lon -9.1 --lang fr" + tile + out, "--lang must be de or en"},
      {"--lat 47.1 --lon -9.1" + tile + " -o " + Path("tile.asc").string(), "the grid would be lost"},
  };
  // Each case starts from a file holding "keep me", which must survive byte for byte: a refusal
  // may not write, truncate or replace the output.
  for (const auto& c : cases) {
    WriteBytes(Path("out.ele"), "keep me");
    const CliRun run = RunCli("horizon " + c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
    EXPECT_EQ(Bytes(Path("out.ele")), "keep me") << c.args;
  }
  std::filesystem::remove(Path("out.ele"));
  EXPECT_EQ(RunCli("horizon --lat 48.5 --lon -9.1" + tile + out).status, 2);
  EXPECT_FALSE(std::filesystem::exists(Path("out.ele")));
  // No temporary file is left behind either.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"bad.asc", "tile.asc"}));
}

TEST_F(HorizonCommandTest, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
  WriteBytes(Path("out.ele"), "keep me");
  // A disk that takes 4 KB: the profile (about 30 KB) does not fit.
  const CliRun full = RunCliOnFullDisk(4096, Common());
  // The 4 KB limit lets the file be started but not finished; status 1 tells a failed write apart
  // from refused input.
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.out, "");
  EXPECT_NE(full.err.find("Save error: File  " + Path("out.ele").string()), std::string::npos) << full.err;
  EXPECT_EQ(Bytes(Path("out.ele")), "keep me");
  // Appending to Common() extends the -o path to out.ele/no/such/folder.ele, below a path that is
  // a file, so no folder can be made there.
  const CliRun missing = RunCli(Common() + "/no/such/folder.ele");
  EXPECT_EQ(missing.status, 1);
  EXPECT_FALSE(std::filesystem::exists(Path("out.ele/no")));
}

}  // namespace
}  // namespace skiagraf
