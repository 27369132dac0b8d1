// skiagraf-cli for the azimuthal dial with altitude circles: plot files in every
// format, the printed page, the horizon profile, refusals and the shadow reading.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CliRun.h"
#include "horizon/HorizonProfile.h"

namespace skiagraf {
namespace {

// Each row plots one altitude-circle spacing to a file of the given format. It then looks for a
// marker string that this option set should produce.
TEST(AltitudeCirclesCommand, PlotWritesEverySpacingAndFormat) {
  struct Case {
    const char* args;
    const char* format;
    const char* marker;
  };
  const Case cases[] = {
      {"--altitude-circles equal --lang de", "svg", "AZIMUTALE SONNENUHR MIT HÖHENKREISEN"},
      {"--altitude-circles tonne --observer 150 --lang en", "svg", "Observer distance = 150 mm"},
      {"--altitude-circles stereographic --lang en --date-lines-per-month 2 --calendar-circles", "svg",
       "further date lines"},
      {"--altitude-circles stereographic --temporal 1-11 --babylonian --italian", "svg", "hour-line italian"},
      {"--altitude-circles tonne --all-lines --lang en", "svg", "whole hours of daylight"},
      {"--altitude-circles equal --lat -34", "hpgl", ";SP 2;"},
      {"--altitude-circles tonne --no-ecliptic --lang en", "dxf", "AZIMUTHAL SUNDIAL WITH ALTITUDE CIRCLES"},
  };
  const std::string path = ScratchFile("skiagraf-altitude-circles-cli-test").string();
  for (const Case& c : cases) {
    const std::string file = path + "." + c.format;
    // Removing the file first keeps a copy from an earlier run from passing the marker check.
    std::remove(file.c_str());
    const CliRun run = RunCli(std::string("plot --type a ") + c.args + " --format " + c.format + " -o " + file);
    // ASSERT stops the test when the command fails, so a refused run's file is never read.
    ASSERT_EQ(run.status, 0) << c.args << ": " << run.err;
    EXPECT_NE(ReadFile(file).find(c.marker), std::string::npos) << c.args << " " << c.format;
    std::remove(file.c_str());
  }
  // Without the ecliptic the legend has no line for it.
  const CliRun plain = RunCli("plot --type a --altitude-circles equal --no-ecliptic --lang en --format svg -o " + path + ".svg");
  ASSERT_EQ(plain.status, 0) << plain.err;
  // The ecliptic legend phrase must be missing from the file plotted with --no-ecliptic.
  EXPECT_EQ(ReadFile(path + ".svg").find("ecliptic: solstices"), std::string::npos);
  std::remove((path + ".svg").c_str());
}

TEST(AltitudeCirclesCommand, PrintMakesAPdf) {
  const std::string pdf = ScratchFile("skiagraf-altitude-circles-cli-test.pdf").string();
  std::remove(pdf.c_str());
  const CliRun run = RunCli("print --type a --altitude-circles tonne --lang en --pdf " + pdf);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(pdf).rfind("%PDF", 0), 0u);
  std::remove(pdf.c_str());
}

// A profile file is drawn as the skyline, and its name stands in the title block.
TEST(AltitudeCirclesCommand, DrawsTheHorizonProfileOfAFile) {
  // The latitude and longitude match the plot command below. Every point gets an elevation of 5,
  // so the skyline has something to draw.
  HorizonProfile profile;
  profile.Latitude = 48;
  profile.Longitude = -11.5;
  for (ProfilePoint& p : profile.Points) p.Elevation = 5;
  const std::string ele = ScratchFile("skiagraf-altitude-circles-cli-test.ele").string(), svg = ScratchFile("skiagraf-altitude-circles-cli-test.svg").string();
  // The profile must be saved first, since the command takes it only by path.
  ASSERT_TRUE(SaveHorizonProfile(ele, profile));
  const CliRun run = RunCli("plot --type a --altitude-circles equal --lat 48 --lon -11.5 --horizon " + ele +
                            " --lang en --format svg -o " + svg);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = ReadFile(svg);
  EXPECT_NE(text.find("class=\"horizon\""), std::string::npos);
  EXPECT_NE(text.find("horizon profile"), std::string::npos);
  // The same plot without --horizon, written to the same file, must lose the horizon class, so the
  // skyline comes only from the profile.
  const CliRun none = RunCli("plot --type a --altitude-circles equal --lang en --format svg -o " + svg);
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(ReadFile(svg).find("class=\"horizon\""), std::string::npos);
  std::remove(ele.c_str());
  std::remove(svg.c_str());
}

// Each set is wrong in one way: an unknown spacing, altitude circles on type q, an observer of 5
// or a non-number, five date lines per month, or a missing profile file. Every one must exit 2
// with a reason on stderr.
TEST(AltitudeCirclesCommand, RefusesBadValues) {
  for (const char* args : {"--type a --altitude-circles round", "--type q --altitude-circles equal",
                           "--type a --altitude-circles tonne --observer 5", "--type a --observer far",
                           "--type a --date-lines-per-month 5", "--type a --horizon /nonexistent/x.ele"}) {
    const CliRun run = RunCli(std::string("plot ") + args + " -o " + ScratchFile("skiagraf-never.svg").string());
    EXPECT_EQ(run.status, 2) << args << ": " << run.err;
    EXPECT_FALSE(run.err.empty()) << args;
  }
}

// The shadow command reads the sun's point on each spacing.
TEST(AltitudeCirclesCommand, ShadowReadsTheSunsPoint) {
  // Every spacing is tried at two sites, one north and one south at different times. With
  // --time-kind apparent, the shadow must read back exactly the time given.
  for (const char* spacing : {"equal", "tonne", "stereographic"})
    for (const char* site : {"--lat 48 --lon -11.5 --time 10:00", "--lat -34 --lon -11.5 --time 14:00"}) {
      const CliRun r = RunCli(std::string("shadow --type a --altitude-circles ") + spacing + " --hours 6-18 " + site +
                              " --date 2024-05-21 --time-kind apparent --lang en");
      EXPECT_EQ(r.status, 0) << spacing << ": " << r.err;
      // The last five characters of the site string are the HH:MM passed with --time.
      const std::string time = std::string(site).substr(std::string(site).size() - 5);
      EXPECT_NE(r.out.find("reads: " + time + "\n"), std::string::npos) << spacing << " " << site << ": " << r.out;
      // The report must also print the sun's declination for the date.
      EXPECT_NE(r.out.find("declination: "), std::string::npos) << spacing << ": " << r.out;
    }
}

}  // namespace
}  // namespace skiagraf
