// skiagraf-cli plot, print and shadow for the ring dial.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "CliRun.h"

namespace skiagraf {
namespace {

TEST(RingCommand, PlotWritesEveryFormatWithItsOptions) {
  struct Case {
    const char* args;
    const char* format;
    const char* marker;
  };
  // The hpgl and dxf cases check only a pen selection or a text entity, while the svg cases check
  // captions built from the options. For example, D = 120 gives a band length of 377.0 mm.
  const Case cases[] = {
      {"--lang de", "svg", "RINGSONNENUHR (Bauernring)"},
      {"--lang en --ring-deflection both", "svg", "dashed: ray kept in the ring"},
      {"--lang en --year-round --ring-offset 10 --ring-deflection considered", "svg", "spot lies on the date line"},
      {"--ring-diameter 120 --ring-width 30 --ring-hole 40 --lang en", "svg", "D = 120 mm, width 30.0 mm, band length 377.0 mm"},
      {"--temporal 1-11 --lang en", "svg", "temporal hours"},
      {"--babylonian --italian --ring-babylonian all-day --ring-italian afternoon", "svg", "hour-line babylonian"},
      {"--ring-offsets 5,-15", "hpgl", ";SP 5;"},
      {"--ring-diameter 300", "dxf", "AcDbText"},
  };
  const std::string path = ScratchFile("skiagraf-ring-cli-test").string();
  for (const Case& c : cases) {
    std::remove((path + "." + c.format).c_str());
    // "--type r" is prefixed here, so the cases carry only the ring's own options.
    const CliRun run = RunCli(std::string("plot --type r ") + c.args + " --format " + c.format + " -o " + path + "." +
                              c.format);
    ASSERT_EQ(run.status, 0) << c.args << ": " << run.err;
    const std::string text = ReadFile(path + "." + c.format);
    EXPECT_NE(text.find(c.marker), std::string::npos) << c.args << " " << c.format;
    std::remove((path + "." + c.format).c_str());
  }
}

// The plot file holds the band at true size: strip A's frame is pi D / 2 long.
TEST(RingCommand, PlotFileAtTrueSize) {
  const std::string path = ScratchFile("skiagraf-ring-cli-test.plt").string();
  const CliRun run = RunCli("plot --type r --ring-diameter 200 --format hpgl -o " + path);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string hpgl = ReadFile(path);
  std::smatch m;
  // The first segment drawn with pen 1 is taken as strip A's frame. The capture groups are the PU
  // start (x1, y1) and the PD end (x2, y2), and the doubled ";;" must appear literally.
  ASSERT_TRUE(std::regex_search(hpgl, m, std::regex(";SP 1;;PU (\\d+) (\\d+);PD (\\d+) (\\d+)")));
  // Only the x span is measured, so the segment is taken as horizontal. Dividing by 40 turns
  // plotter units into millimetres. For D = 200 the expected length is pi * 100 = 314.16 mm,
  // within 0.05 mm.
  EXPECT_NEAR((std::stod(m[3]) - std::stod(m[1])) / 40, M_PI * 100, 0.05);
  std::remove(path.c_str());
}

// A band whose half does not fit the printer page is not drawn: the message says why,
// and a refused construction leaves no PDF (exit status 1).
TEST(RingCommand, PrintMakesAPdfOrSaysTheBandIsTooLong) {
  const std::string pdf = ScratchFile("skiagraf-ring-cli-test.pdf").string();
  std::remove(pdf.c_str());
  const CliRun run = RunCli("print --type r --lang en --pdf " + pdf);
  // The default diameter fits the page and must print. The 300 mm ring below must be refused with
  // exit status 1 and the named message.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(pdf).rfind("%PDF", 0), 0u);
  std::remove(pdf.c_str());
  const CliRun large = RunCli("print --type r --ring-diameter 300 --lang en --pdf " + pdf);
  EXPECT_EQ(large.status, 1);
  EXPECT_NE(large.err.find("The half ring is longer than the printable area!"), std::string::npos) << large.err;
  EXPECT_FALSE(std::filesystem::exists(pdf));
  std::remove(pdf.c_str());
}

// The ring reads the same altitude before and after noon; the reading takes the
// instant's side of noon.
TEST(RingCommand, ShadowReadsBothHalvesOfTheDay) {
  // At 09:15 and 14:45 apparent time, both 2 h 45 min from noon, the sun stands at the same
  // altitude. The reading must still match the given instant, and the trailing newline rules out
  // any longer time text.
  for (const char* time : {"09:15", "14:45"}) {
    const CliRun r = RunCli(std::string("shadow --type r --lat 48 --lon -15 --hour-step 15 --date 2024-05-21 --time ") +
                            time + " --time-kind apparent --lang en");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("reads: ") + time + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("declination: 20."), std::string::npos) << r.out;
  }
}

TEST(RingCommand, RefusesBadValues) {
  // Each value must be refused with exit status 2. The ring-offset pairs cover a single value, two
  // negative values and a descending pair.
  for (const char* args : {"--ring-diameter 5", "--ring-width 400", "--ring-hole 95", "--ring-offset 30",
                           "--ring-offsets 5", "--ring-offsets -1,-5", "--ring-offsets 5,3", "--ring-deflection some",
                           "--ring-babylonian noon", "--ring-italian x"}) {
    const CliRun run = RunCli(std::string("plot --type r ") + args + " -o " + ScratchFile("skiagraf-never.svg").string());
    EXPECT_EQ(run.status, 2) << args;
    // The option name is the text before the first space, so for "--ring-offsets 5,3" stderr must
    // contain "--ring-offsets".
    EXPECT_NE(run.err.find(std::string(args).substr(0, std::string(args).find(' '))), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace skiagraf
