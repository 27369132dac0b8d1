// skiagraf-cli plot and print for the quadrant, the azimuthal dial and the ham-dial aid.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "CliRun.h"

namespace skiagraf {
namespace {

struct PlotCase {
  const char* args;    // design options
  const char* format;  // svg, hpgl, dxf
  const char* marker;  // a text the file must contain
};

// Each case runs "plot" with the design options, writes the file under the case's format, and
// stops the whole test at the first non-zero exit status, with stderr shown. The marker is then
// looked for anywhere in the written text, so a pen command, a DXF entity name or a caption each
// qualify.
TEST(QuadrantAzimuthCommands, PlotWritesEveryFormat) {
  const PlotCase cases[] = {
      {"--type q --lang de", "svg", "QUADRANT - SONNENUHR"},
      {"--type q --lang en --quadrant-scale 1 --year-round --summer-outside", "svg", "Ram"},
      {"--type q --quadrant-scale 2", "svg", "Gunter - Quadrant"},
      {"--type q --zone-time --hours 7-17 --mirrored", "hpgl", ";PU 1 1;PD 16157 1 16157 11040 1 11040 1 1;"},
      {"--type q --quadrant-scale 1 --lang en", "hpgl", ";LB(21.Mai -)"},
      {"--type q --temporal 1-14", "dxf", "AcDbText"},
      {"--type q --quadrant-scale 2", "dxf", "Gunter - Quadrant"},
      {"--type a --lang de", "svg", "AZIMUTALE SONNENUHR"},
      {"--type a --lang en --calendar-circles --summer-outside --babylonian --italian", "svg", "1st of month"},
      {"--type a --base-diameter 220 --temporal 1-11", "hpgl", ";SP 8;"},
      {"--type a --lat 15", "dxf", "AcDbText"},
      {"--type h --ham --ham-size 40 --ham-stretch 2.5 --ham-equinox 10", "svg", "Schinkensonnenuhr"},
      {"--type q --ham --ham-equinox 10 --lang en", "svg", "Position of equinox [deg] =   10.0"},
  };
  // One stem serves every case; the format name is appended as the extension, so the svg, hpgl and
  // dxf files of different cases share it.
  const std::string path = ScratchFile("skiagraf-quadrant-azimuth-cli-test").string();
  for (const PlotCase& c : cases) {
    // Removing the file first keeps a file left by an earlier case or run from matching the marker
    // when the command wrote nothing.
    std::remove((path + "." + c.format).c_str());
    const CliRun run =
        RunCli(std::string("plot ") + c.args + " --format " + c.format + " -o " + path + "." + c.format);
    ASSERT_EQ(run.status, 0) << c.args << ": " << run.err;
    const std::string text = ReadFile(path + "." + c.format);
    EXPECT_NE(text.find(c.marker), std::string::npos) << c.args << " " << c.format;
    std::remove((path + "." + c.format).c_str());
  }
}

// "rfind(..., 0) == 0" tests that the file begins with "%PDF". The last case prints the ham-dial
// aid on a vertical dial.
TEST(QuadrantAzimuthCommands, PrintMakesAPdf) {
  for (const char* args : {"--type q --lang en", "--type q --quadrant-scale 2", "--type a --lang de",
                           "--type v --ham --ham-size 30"}) {
    const std::string pdf = ScratchFile("skiagraf-quadrant-azimuth-cli-test.pdf").string();
    std::remove(pdf.c_str());
    const CliRun run = RunCli(std::string("print ") + args + " --pdf " + pdf);
    ASSERT_EQ(run.status, 0) << args << ": " << run.err;
    EXPECT_EQ(ReadFile(pdf).rfind("%PDF", 0), 0u) << args;
    std::remove(pdf.c_str());
  }
}

// Each option set must end with exit status 2 and a non-empty stderr. Among them are a ham option
// given without --ham, and --ham with an hpgl plot.
TEST(QuadrantAzimuthCommands, RefusesBadValues) {
  for (const char* args : {"--type q --quadrant-scale 3", "--type q --hours 12-7", "--type q --quadrant-size 5",
                           "--type a --base-diameter x", "--type q --temporal 1", "--type q --ham --format hpgl",
                           "--type q --ham-equinox 10", "--type q --ham --ham-equinox east"}) {
    const CliRun run = RunCli(std::string("plot ") + args + " -o " + ScratchFile("skiagraf-never.svg").string());
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_FALSE(run.err.empty()) << args;
  }
}

}  // namespace
}  // namespace skiagraf
