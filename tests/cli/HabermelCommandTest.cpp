// skiagraf-cli plot, print and shadow for the Habermel altitude dials I and II.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "CliRun.h"

namespace skiagraf {
namespace {

TEST(HabermelCommand, PlotWritesEveryFormatAndPrintMakesAPdf) {
  struct Case {
    const char* args;
    const char* format;
    const char* marker;
  };
  const Case cases[] = {
      {"--habermel 1 --lang de", "svg", "HABERMEL - HÖHENSONNENUHR I<"},
      {"--habermel 2 --lang en --lat -34 --date-lines 0", "svg", "HABERMEL ALTITUDE DIAL II<"},
      {"--habermel 1 --habermel-diameter 150 --lang en", "svg", "Diameter = 150.0 mm"},
      {"--habermel 2 --habermel-gnomon 40 --lang en", "svg", "Gnomon height = 40 mm"},
      {"--habermel 2 --temporal 1-11 --lang en", "svg", "Temporal hours"},
      {"--habermel 1 --zone-time --mean-time --hours 12-19 --lang en", "svg", "Hour lines for the afternoon"},
      {"--habermel 1", "hpgl", ";PU 1 1;PD 16157 1 16157 11040 1 11040 1 1;"},
      {"--habermel 2 --date-lines 1", "dxf", "AcDbText"},
  };
  const std::string path = ScratchFile("skiagraf-habermel-cli-test").string();
  for (const Case& c : cases) {
    const std::string file = path + "." + c.format;
    std::remove(file.c_str());
    const CliRun run = RunCli(std::string("plot ") + c.args + " --format " + c.format + " -o " + file);
    ASSERT_EQ(run.status, 0) << c.args << ": " << run.err;
    EXPECT_NE(ReadFile(file).find(c.marker), std::string::npos) << c.args << " " << c.format;
    std::remove(file.c_str());
  }
  for (const char* args : {"--habermel 1 --lang en", "--habermel 2 --lang de"}) {
    const std::string pdf = path + ".pdf";
    std::remove(pdf.c_str());
    const CliRun run = RunCli(std::string("print ") + args + " --pdf " + pdf);
    ASSERT_EQ(run.status, 0) << args << ": " << run.err;
    EXPECT_EQ(ReadFile(pdf).rfind("%PDF", 0), 0u) << args;
    std::remove(pdf.c_str());
  }
}

// The pin's length gives the diameter by the window's relation; a design the dial
// cannot serve is refused, in the file command too.
TEST(HabermelCommand, RefusesBadValuesAndDesigns) {
  for (const char* args : {"--habermel 3", "--habermel 1 --habermel-diameter 20", "--habermel 2 --habermel-gnomon x",
                           "--type h --habermel-diameter 100", "--habermel 1 --lat 47 --habermel-gnomon 100"}) {
    const CliRun run = RunCli(std::string("plot ") + args + " -o " + ScratchFile("skiagraf-never.svg").string());
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_FALSE(run.err.empty()) << args;
  }
  const CliRun tropics = RunCli("plot --habermel 1 --lat 15 --format hpgl -o " + ScratchFile("skiagraf-habermel-tropics.plt").string() + " --lang en");
  EXPECT_NE(tropics.status, 0);
  EXPECT_NE((tropics.out + tropics.err).find("between 25 and 85 degrees"), std::string::npos) << tropics.err;
  std::remove(ScratchFile("skiagraf-habermel-tropics.plt").c_str());
}

// The shadow command reads the time the pin's shadow shows: an afternoon time of local
// apparent time on the line of its morning twin; apparent time of the zone meridian
// differs from the zone time given by the equation of time (2 November: 16 minutes).
TEST(HabermelCommand, ShadowReadsTheTime) {
  struct Case {
    std::string args, reads;
  };
  const Case cases[] = {
      {"--habermel 1 --lat 48 --lon -11.5 --hours 5-19 --date 2024-05-21 --time 09:30 --time-kind apparent", "reads: 09:30\n"},
      {"--habermel 2 --lat 48 --lon -11.5 --hours 5-19 --date 2024-05-21 --time 16:40 --time-kind apparent", "reads: 07:20\n"},
      {"--habermel 2 --lat -34 --lon -11.5 --zone-time --hours 12-20 --date 2024-11-02 --time 15:40", "reads: 15:56\n"},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCli("shadow " + c.args + " --hour-step 15 --lang en");
    EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
    EXPECT_NE(r.out.find(c.reads), std::string::npos) << c.args << ": " << r.out;
    EXPECT_TRUE(std::regex_search(r.out, std::regex("declination: -?[0-9]+\\.[0-9]+\n"))) << r.out;
  }
  // Mean time: the lines of both half years cross; the shadow is read on the branch of
  // the day's half year and gives the zone time.
  const CliRun mean = RunCli("shadow --habermel 1 --lat 48 --lon -11.5 --zone-time --mean-time --hours 6-12 "
                             "--hour-step 15 --date 2024-05-21 --time 09:30 --lang en");
  EXPECT_EQ(mean.status, 0) << mean.err;
  EXPECT_NE(mean.out.find("shadow tip: "), std::string::npos) << mean.out;
  EXPECT_NE(mean.out.find("reads: 09:30\n"), std::string::npos) << mean.out;
}

}  // namespace
}  // namespace skiagraf
