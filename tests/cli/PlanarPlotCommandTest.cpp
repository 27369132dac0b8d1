// The plot-file commands of skiagraf-cli for planar dials and the print command, run as
// a user runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <string>

#include "CliRun.h"
#include "base/UserInterface.h"
#include "dials/DialPlotFile.h"
#include "dials/planar/HourLineAngles.h"
#include "model/SettingsFile.h"
#include "support/ExternalPrograms.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;

class PlanarPlotCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("skiagraf-plot-cli-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string In(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

// The command writes exactly the file of the save path with the same request.
TEST_F(PlanarPlotCommandTest, WritesTheFileOfTheSavePath) {
  const CliRun run = RunCli("plot --type v --lat 48 --declination 20 --lang de --format hpgl -o " + In("cli.plt"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("Koordinatennetz"), std::string::npos);  // no questions

  SetCurrentLanguage(Language::German);
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = 'v';
  s.Latitude = 48;
  s.WallDeclination = 20;
  s.WallInclination = 90;
  DialPlotRequest r;
  r.fileName = In("core.plt");
  r.canvasWidth = 1120;
  r.canvasHeight = 790;
  DefaultPlanarPlacement(s, r.canvasWidth, r.canvasHeight, r.view);
  const HourLineAngleTable angles = ComputeHourLineAngles(s, 1.0);
  r.view.angles = &angles;
  r.grid.ask = false;
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  ASSERT_TRUE(SaveDialPlotFile(s, r).saved);
  const std::string plt = ReadFile(In("cli.plt"));
  EXPECT_GT(plt.size(), 5000u);
  EXPECT_EQ(plt, ReadFile(In("core.plt")));
}

TEST_F(PlanarPlotCommandTest, OptionsReachThePlotFile) {
  const CliRun run = RunCli("plot --type h --lat 48 --format hpgl --grid 10 --line-weight 2 --foot 560,395 "
                            "--text 100,700 --coordinates " + In("list.txt") + " -o " + In("opt.plt"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string plt = ReadFile(In("opt.plt"));
  // Foot at (560, 395) of the 1120 x 790 canvas: page (8079, 5521).
  EXPECT_NE(plt.find(";IW 0 0 16150 11030;SP 9;PU 8079 5521;CI 80;"), std::string::npos);
  EXPECT_NE(plt.find(";SP 4;PU 7879 5521;PD 8279 5521"), std::string::npos);
  // Text at (100, 700): page (1443, 1259).
  EXPECT_NE(plt.find(";SP 4;PU 1443 1259;SI  0.28, 0.50;"), std::string::npos);
  EXPECT_NE(plt.find(";PW 1;"), std::string::npos);
  EXPECT_NE(ReadFile(In("list.txt")).find("opt.plt"), std::string::npos);
}

TEST_F(PlanarPlotCommandTest, DxfFileForCadReaders) {
  const CliRun run = RunCli("plot --type i --lat 48 --declination 20 --inclination 60 --all-lines --format dxf -o " +
                            In("dial.dxf"));
  ASSERT_EQ(run.status, 0) << run.err;
  // The converter found nothing faulty (the clipping window at the horizon is read).
  EXPECT_EQ(run.err.find("Error"), std::string::npos) << run.err;
  const std::string dxf = ReadFile(In("dial.dxf"));
  EXPECT_NE(dxf.find("$ACADVER\r\n  1\r\nAC1009\r\n"), std::string::npos);
  EXPECT_NE(dxf.find("Geogr. L\xE4nge"), std::string::npos);  // Windows-1252 as on screen
  EXPECT_NE(dxf.find("S\xFC" "dabweichung"), std::string::npos);
  EXPECT_EQ(dxf.substr(dxf.size() - 5), "EOF\r\n");
  EXPECT_FALSE(fs::exists(In("skiagraf.$$$")));
}

// --coastline and --borders draw only the named layers of the world map, --no-map
// none; without them the design's own layers (both, by default). The SVG and the plot
// file carry the same choice, and the print command takes the options too.
TEST_F(PlanarPlotCommandTest, MapLayerOptions) {
  struct Case {
    const char* options;
    bool coastlines, borders;
  };
  for (const Case& c : {Case{"", true, true}, Case{"--coastline", true, false}, Case{"--borders", false, true},
                        Case{"--coastline --borders", true, true}, Case{"--no-map", false, false}}) {
    const std::string common = std::string("plot --type h --lat 47 --lon -8 ") + c.options;
    ASSERT_EQ(RunCli(common + " --format svg -o " + In("map.svg")).status, 0) << c.options;
    const std::string svg = ReadFile(In("map.svg"));
    EXPECT_EQ(svg.find("class=\"coastline\"") != std::string::npos, c.coastlines) << c.options;
    EXPECT_EQ(svg.find("class=\"border\"") != std::string::npos, c.borders) << c.options;
    ASSERT_EQ(RunCli(common + " --format hpgl -o " + In("map.plt")).status, 0) << c.options;
    const std::string plt = ReadFile(In("map.plt"));
    EXPECT_EQ(plt.find(";SP 11;PU 0 0;EA") != std::string::npos, c.coastlines) << c.options;
    EXPECT_EQ(plt.find(";SP 12;PU 0 0;EA") != std::string::npos, c.borders) << c.options;
  }
  const CliRun both = RunCli("plot --type h --no-map --coastline --format svg -o " + In("x.svg"));
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("--no-map"), std::string::npos);
  EXPECT_FALSE(fs::exists(In("x.svg")));
  EXPECT_EQ(RunCli("print --type v --lat 47 --declination 30 --coastline --pdf " + In("map.pdf")).status, 0);
  EXPECT_EQ(ReadFile(In("map.pdf")).rfind("%PDF", 0), 0u);
}

TEST_F(PlanarPlotCommandTest, RefusedInput) {
  for (const char* args : {"--format hpgl --line-weight 4", "--format hpgl --grid ten", "--format hpgl --grid 0",
                           "--format wmf", "--format svg --coordinates x.txt", "--format hpgl --foot 1x2",
                           "--format hpgl --text 3"}) {
    const CliRun run = RunCli(std::string("plot ") + args + " -o " + In("x.out"));
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_FALSE(run.err.empty()) << args;
    EXPECT_FALSE(fs::exists(In("x.out"))) << args;
  }
}

TEST_F(PlanarPlotCommandTest, PrintsAnA4LandscapePdf) {
  const CliRun run = RunCli("print --type h --lat 48 --gnomon 50 --pdf " + In("dial.pdf"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string pdf = ReadFile(In("dial.pdf"));
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_NE(pdf.find("/MediaBox [0 0 842"), std::string::npos);  // 297 mm wide
  EXPECT_EQ(RunCli("print --type h --pdf").status, 2);
}

// A page rendered by poppler at 254 dots per inch, where one pixel is 0.1 mm of paper,
// in grey levels (0 black, 255 white).
struct GreyPage {
  int width = 0, height = 0;
  std::string pixels;
  int At(int x, int y) const { return static_cast<unsigned char>(pixels[static_cast<size_t>(y * width + x)]); }
};

GreyPage RenderAt254Dpi(const std::string& pdf, const std::string& stem) {
  GreyPage page;
  std::string pdftoppm;
  EXPECT_TRUE(FindTestProgram("pdftoppm", "poppler-utils", &pdftoppm));
  if (pdftoppm.empty()) return page;
  const std::string command = pdftoppm + " -r 254 -gray -singlefile '" + pdf + "' '" + stem + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::istringstream in(ReadFile(stem + ".pgm"));
  std::string magic;
  int maximum = 0;
  in >> magic >> page.width >> page.height >> maximum;
  in.get();
  if (magic != "P5" || maximum != 255) return {};
  page.pixels.assign(std::istreambuf_iterator<char>(in), {});
  if (page.pixels.size() < static_cast<size_t>(page.width) * static_cast<size_t>(page.height)) return {};
  return page;
}

// Longest run of dark pixels along a row (or a column) inside the box.
int LongestDarkRun(const GreyPage& page, int x0, int y0, int x1, int y1, bool horizontal) {
  int best = 0;
  for (int a = horizontal ? y0 : x0; a < (horizontal ? y1 : x1); ++a) {
    int run = 0;
    for (int b = horizontal ? x0 : y0; b < (horizontal ? x1 : y1); ++b) {
      run = (horizontal ? page.At(b, a) : page.At(a, b)) < 160 ? run + 1 : 0;
      best = std::max(best, run);
    }
  }
  return best;
}

// The PDF as paper shows it: the page 7 mm and 5 mm from the sheet's corner, its frame
// 5 mm inside the page and 270 x 190 mm across, the gnomon's scale bar 50 mm.
TEST_F(PlanarPlotCommandTest, ThePrintedPdfIsTrueSize) {
  // Without the world map, whose lines would cross the measured bar.
  ASSERT_EQ(RunCli("print --type h --lat 48 --gnomon 50 --no-map --pdf " + In("dial.pdf")).status, 0);
  const GreyPage page = RenderAt254Dpi(In("dial.pdf"), In("dial"));
  ASSERT_EQ(page.width, 2971);  // 297 mm, rounded up
  ASSERT_EQ(page.height, 2100);
  // The frame: first and last lines met across the middle of the page.
  auto firstInk = [&](int from, int to, int step, bool along, int at) {
    for (int i = from; i != to; i += step)
      if ((along ? page.At(i, at) : page.At(at, i)) < 240) return i;
    return -1;
  };
  EXPECT_NEAR(firstInk(0, 400, 1, true, 1000), 120, 2);
  EXPECT_NEAR(firstInk(page.width - 1, 2500, -1, true, 1000), 120 + 2700, 2);
  EXPECT_NEAR(firstInk(0, 400, 1, false, 1500), 100, 2);
  EXPECT_NEAR(firstInk(page.height - 1, 1700, -1, false, 1500), 100 + 1900, 2);
  // The scale bar in the lower left corner of the page: upright and base 50 mm.
  EXPECT_NEAR(LongestDarkRun(page, 70, 1400, 770, 2050, true), 500, 3);
  EXPECT_NEAR(LongestDarkRun(page, 70, 1400, 770, 2050, false), 500, 3);
}

}  // namespace
}  // namespace skiagraf
