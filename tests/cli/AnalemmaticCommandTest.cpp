// The analemmatic dial from the command line: plot in every format with its options,
// the coordinate list for laying it out, the printed page, and the options refused.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "CliRun.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty directory named after the test, removed afterwards, so files from
// another test or an earlier run can't be taken for this run's.
class AnalemmaticCommandTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() /
                 ("skiagraf-analemmatic-cli-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(AnalemmaticCommandTest, PlotsEveryFormatWithItsOptions) {
  const std::string svg = (dir / "e.svg").string();
  CliRun run = RunCli("plot --type e --lang en --face wall --declination 20 --dial-time zone --hours 8-16 --hour-step 30 -o " +
                      svg);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = ReadFile(svg);
  EXPECT_NE(text.find("Analemmatic Sundial (vertical)"), std::string::npos);
  EXPECT_NE(text.find("apparent zone time"), std::string::npos);
  // 8:00 .. 16:00 every 30 minutes: seventeen hour points, each a dot and a tick.
  size_t points = 0;
  // Each search starts one past the previous match, so every occurrence of the class attribute is
  // counted once.
  for (size_t at = text.find("class=\"hour-line apparent-time\""); at != std::string::npos;
       at = text.find("class=\"hour-line apparent-time\"", at + 1))
    ++points;
  EXPECT_EQ(points, 34u);

  const std::string plt = (dir / "e.plt").string(), list = (dir / "e.txt").string();
  run = RunCli("plot --type e --axis 4000 --lat -33.9 --format hpgl -o " + plt + " --coordinates " + list);
  ASSERT_EQ(run.status, 0) << run.err;
  // rfind at position 0 can match only at the start, so this checks that the HPGL file begins with
  // that header.
  EXPECT_EQ(ReadFile(plt).rfind("IN;VS 1;PA;IW 0 0 ", 0), 0u);
  const std::string coordinates = ReadFile(list);
  // 12:00 at the end of the minor axis, south of the centre: M sin(-33.9 deg).
  std::smatch m;
  // The regex captures the x and y columns of the 12:00 row, and the row must end in CRLF.
  ASSERT_TRUE(std::regex_search(coordinates, m, std::regex("12:00\\s+(-?[0-9.]+)\\s+(-?[0-9.]+)\r\n")))
      << coordinates;
  EXPECT_DOUBLE_EQ(std::stod(m[1]), 0.0);
  // With a 4000 axis at latitude -33.9, y is -4000 × sin 33.9° ≈ -2231. The constant turns degrees
  // into radians, and 0.06 allows for the list's rounding.
  EXPECT_NEAR(std::stod(m[2]), -4000 * std::sin(33.9 * 0.017453292519943295), 0.06);
  // No --lang is given on this run, and the list must carry the German heading for the date marks.
  EXPECT_NE(coordinates.find("Datumsmarken"), std::string::npos);

  const std::string dxf = (dir / "e.dxf").string();
  run = RunCli("plot --type e --face combined --date-marks zodiac --format dxf -o " + dxf);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(ReadFile(dxf).find("ENTITIES"), std::string::npos);
  EXPECT_NE(ReadFile(dxf).find("Steinbock"), std::string::npos);
  // The DXF export must leave no skiagraf.$$$ file behind in the test directory.
  EXPECT_FALSE(fs::exists(dir / "skiagraf.$$$"));

  const std::string pdf = (dir / "e.pdf").string();
  // An axis of 3000 doesn't fit the page, yet the run still succeeds and gives the reduced scale
  // on stderr.
  run = RunCli("print --type e --axis 3000 --dial-time mean-hours --pdf " + pdf);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(pdf).rfind("%PDF", 0), 0u);
  // Too large for the page: printed at a smaller scale, and the user is told so.
  EXPECT_NE(run.err.find("1 : 50"), std::string::npos) << run.err;
}

// Each value lies outside what its option accepts. The command must exit 2, name the accepted
// values or form, and write no file.
TEST_F(AnalemmaticCommandTest, RefusesOptionsOutOfTheirRange) {
  const std::string out = (dir / "x.svg").string();
  struct Case {
    const char* args;
    const char* message;
  } const cases[] = {
      {"--axis 10", "--axis must be a number from 50 to 20000"},
      {"--axis 30000", "--axis must be a number from 50 to 20000"},
      {"--face floor", "--face must be ground, wall or combined, not 'floor'"},
      {"--dial-time solar", "--dial-time must be apparent, zone, mean-date or mean-hours"},
      {"--date-marks weekly", "--date-marks must be months, 5days or zodiac"},
      {"--hours 18-8", "--hours must be FROM-TO"},
      {"--hours 8", "--hours must be FROM-TO"},
      {"--hour-step 7", "--hour-step must be 60, 30, 20, 15 or 10, not '7'"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(std::string("plot --type e ") + c.args + " -o " + out);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    EXPECT_FALSE(fs::exists(out)) << c.args;
  }
}

}  // namespace
}  // namespace skiagraf
