// A construction that refuses the design or stops, one whose points are not finite,
// and one that puts nothing of itself on its page: no file in any format (svg, hpgl,
// dxf, the pdf of print), the reason on stderr, exit status 1. And the options of the
// diagrams within the ranges their help names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliRun.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;

struct Refusal {
  const char* args;    // the design
  const char* reason;  // a piece of what stderr says
  bool plotFilesOnly = false;  // the canvas (svg) still shows part of it
};

// Designs that cannot be drawn: parallel threads, the Peaucellier dial at the equator,
// at the pole and beside it, and a mean-time cone whose lines all fall off the page.
const Refusal kRefusals[] = {
    {"--type f --threads 0,0,0,0,0,0,0,0,0,0,0,0", "parallel"},
    {"--type f --threads 0,50,25,0,-50,25,30,40,15,30,-40,15", "parallel"},
    {"--type p --lat 0", "29"},
    {"--type p --lat 90", "90"},
    {"--type p --lat 89.99", "89.99"},
    {"--type p --lat -89.99", "-89.99"},
    {"--type m --cone-angle 85", "page", true},
    {"--type m --drawing-scale 99000", "page"},
};

TEST(RefusedConstructionCommandTest, NoFileInAnyFormatAndTheReasonOnStderr) {
  int n = 0;
  for (const Refusal& r : kRefusals) {
    for (const char* format : {"svg", "hpgl", "dxf"}) {
      if (r.plotFilesOnly && std::string(format) == "svg") continue;
      const fs::path out = ScratchFile("refused-" + std::to_string(++n) + "." + format);
      const CliRun run =
          RunCli(std::string("plot --lang en ") + r.args + " --format " + format + " -o " + out.string());
      const std::string what = std::string(r.args) + " as " + format;
      EXPECT_EQ(run.status, 1) << what << "\n" << run.err;
      EXPECT_NE(run.err.find(r.reason), std::string::npos) << what << "\n" << run.err;
      EXPECT_FALSE(fs::exists(out)) << what;
      EXPECT_TRUE(run.out.empty()) << what;
    }
  }
}

TEST(RefusedConstructionCommandTest, AnExistingFileKeepsItsContent) {
  const fs::path out = ScratchFile("kept.plt");
  ASSERT_EQ(RunCli("plot --type p --lat 47 --format hpgl -o " + out.string()).status, 0);
  const std::string before = ReadFile(out);
  ASSERT_FALSE(before.empty());
  const CliRun run = RunCli("plot --type p --lat 89.99 --format hpgl -o " + out.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ReadFile(out), before);
}

TEST(RefusedConstructionCommandTest, PrintWritesNoPdfOfARefusedConstruction) {
  for (const char* args : {"--type f --threads 0,0,0,0,0,0,0,0,0,0,0,0", "--type p --lat 89.99"}) {
    const fs::path pdf = ScratchFile("refused.pdf");
    const CliRun run = RunCli(std::string("print --lang en ") + args + " --pdf " + pdf.string());
    EXPECT_EQ(run.status, 1) << args << "\n" << run.err;
    EXPECT_FALSE(run.err.empty()) << args;
    EXPECT_FALSE(fs::exists(pdf)) << args;
  }
}

// The Peaucellier dial from its lower limit up to its upper one, derived from the
// winter line (about 65.8 degrees), and refused beyond with the latitude and range.
TEST(RefusedConstructionCommandTest, PeaucellierLatitudeRange) {
  for (const char* lat : {"29", "-29", "47", "65.8", "-65.8"}) {
    const fs::path out = ScratchFile(std::string("p") + lat + ".svg");
    const CliRun run = RunCli(std::string("plot --type p --lat ") + lat + " --format svg -o " + out.string());
    EXPECT_EQ(run.status, 0) << lat << "\n" << run.err;
    EXPECT_TRUE(fs::exists(out)) << lat;
  }
  const fs::path out = ScratchFile("p66.svg");
  const CliRun run = RunCli("plot --lang en --type p --lat 66 --format svg -o " + out.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("latitude 66"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("65.8"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(out));
}

TEST(RefusedConstructionCommandTest, DiagramSizeWithinItsRange) {
  for (const char* size : {"000x000", "99x620", "1000x99", "20001x620", "0100x0100x"}) {
    const fs::path out = ScratchFile("size.svg");
    const CliRun run = RunCli(std::string("diagram --kind eot --format svg --size ") + size + " -o " + out.string());
    EXPECT_EQ(run.status, 2) << size;
    EXPECT_NE(run.err.find("100 .. 20000"), std::string::npos) << size;
    EXPECT_FALSE(fs::exists(out)) << size;
  }
  const fs::path out = ScratchFile("size-ok.svg");
  EXPECT_EQ(RunCli("diagram --kind eot --format svg --size 100x20000 -o " + out.string()).status, 0);
  EXPECT_NE(ReadFile(out).find("width=\"100\""), std::string::npos);
}

// --date-lines of a diagram takes 1 .. 4 (4: solstices and equinoxes), in "diagram"
// and in "print --diagram"; the dial's --date-lines keeps 0 .. 3.
TEST(RefusedConstructionCommandTest, DiagramDateLinesTakeTheDiagramsValues) {
  const fs::path svg = ScratchFile("four.svg");
  const CliRun four = RunCli("diagram --kind sunpath --date-lines 4 --format svg -o " + svg.string());
  EXPECT_EQ(four.status, 0) << four.err;
  EXPECT_TRUE(fs::exists(svg));
  const fs::path pdf = ScratchFile("four.pdf");
  const CliRun printed = RunCli("print --diagram sunpath --date-lines 4 --pdf " + pdf.string());
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_TRUE(fs::exists(pdf));
  for (const char* bad : {"0", "5"}) {
    const CliRun run = RunCli(std::string("diagram --kind sunpath --format svg --date-lines ") + bad + " -o " +
                              ScratchFile("bad.svg").string());
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_NE(run.err.find("1, 2, 3 or 4"), std::string::npos) << run.err;
  }
  const CliRun dial = RunCli("plot --type h --date-lines 4 --format svg -o " + ScratchFile("dial.svg").string());
  EXPECT_EQ(dial.status, 2);
  EXPECT_NE(dial.err.find("3 (none)"), std::string::npos) << dial.err;
}

}  // namespace
}  // namespace skiagraf
