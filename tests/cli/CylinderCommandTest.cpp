// skiagraf-cli plot and print for the hat dial and the polar-style cylinder dial.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliRun.h"
#include "model/DialSettings.h"
#include "model/SettingsFile.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;

class CylinderCommandTest : public ::testing::Test {
 protected:
  // Each test gets a folder named after itself, so tests run side by side never share one; the
  // name is taken from the running test when the fixture is built.
  fs::path dir = fs::temp_directory_path() /
                 ("skiagraf-cylinder-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  // Removes what an earlier, interrupted run left before making the folder afresh, so every check
  // below sees only files of this run.
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

// Both kinds in both languages: the SVG, with and without --print, must carry the kind's subtitle;
// the HPGL file starts with its fixed header and names the cylinder radius only for the
// polar-style dial; the DXF has an ENTITIES section and print --pdf makes a PDF.
TEST_F(CylinderCommandTest, EveryFormatAndThePrintedPageForBothKinds) {
  struct Case {
    const char* kind;
    const char* lang;
    const char* subtitle;
    bool radiusLine;
  } const cases[] = {{"hat", "de", " (Hutsonnenuhr)", false},
                     {"hat", "en", " (Hat Dial)", false},
                     {"polar", "de", " (Polstab)", true},
                     {"polar", "en", " (Polar Style)", true}};
  for (const Case& c : cases) {
    const std::string base = (dir / (std::string(c.kind) + "-" + c.lang)).string();
    const std::string common = std::string(" --type z --cylinder ") + c.kind + " --lang " + c.lang;
    for (const char* extra : {"", " --print"}) {
      const CliRun svg = RunCli("plot" + common + extra + " --format svg -o " + base + ".svg");
      ASSERT_EQ(svg.status, 0) << svg.err;
      EXPECT_NE(ReadFile(base + ".svg").find(c.subtitle), std::string::npos) << c.kind << extra;
    }
    const CliRun hpgl = RunCli("plot" + common + " --format hpgl --grid 10 -o " + base + ".plt");
    ASSERT_EQ(hpgl.status, 0) << hpgl.err;
    const std::string plt = ReadFile(base + ".plt");
    // rfind with position 0 can only match at the start, so this checks that the file begins with
    // the header rather than merely containing it.
    EXPECT_EQ(plt.rfind("IN;VS 1;PA;IW 0 0 16157 11038;", 0), 0u);
    EXPECT_NE(plt.find(c.subtitle), std::string::npos) << c.kind;
    EXPECT_NE(plt.find(";SP 9;PU 8200 9700;CI 80;"), std::string::npos) << c.kind;
    const std::string radius = std::string(c.lang) == "de" ? "Zylinderradius" : "Cylinder Radius";
    // The German or English wording of the radius line must appear exactly when radiusLine is set,
    // that is for the polar kind only.
    EXPECT_EQ(plt.find(radius) != std::string::npos, c.radiusLine) << c.kind;
    const CliRun dxf = RunCli("plot" + common + " --format dxf -o " + base + ".dxf");
    ASSERT_EQ(dxf.status, 0) << dxf.err;
    EXPECT_NE(ReadFile(base + ".dxf").find("ENTITIES"), std::string::npos);
    const CliRun pdf = RunCli("print" + common + " --pdf " + base + ".pdf");
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_EQ(ReadFile(base + ".pdf").rfind("%PDF", 0), 0u);
  }
  // None of the runs may leave a file of this name in the test's folder.
  EXPECT_FALSE(fs::exists(dir / "skiagraf.$$$"));
}

TEST_F(CylinderCommandTest, SettingsFileKindAndDimensionOptions) {
  // A design of the hat dial stays a hat dial with --type z.
  DialSettings s = DefaultDialSettings();
  // CylinderKind 1 is the kind whose plot carries the hat subtitle checked below; the command line
  // names only --type z, so the kind must come from the settings file.
  s.DialTypeCode = 'z';
  s.CylinderKind = 1;
  const fs::path design = dir / "hat.skiag";
  ASSERT_TRUE(CreateSettingsFile(s, design));
  const fs::path svg = dir / "hat.svg";
  ASSERT_EQ(RunCli("plot --settings " + design.string() + " --type z --format svg -o " + svg.string()).status, 0);
  EXPECT_NE(ReadFile(svg).find(" (Hutsonnenuhr)"), std::string::npos);

  // A circumference above 300 mm is reduced with the note (and the box on stderr).
  const CliRun reduced = RunCli("plot --type z --cylinder hat --circumference 301 --gnomon 40 --format svg -o " +
                                svg.string());
  // 301 is just past 300; the dial is drawn with the reduced value, so the run still ends with
  // status 0.
  ASSERT_EQ(reduced.status, 0) << reduced.err;
  EXPECT_NE(ReadFile(svg).find("horizontale Monatsachse zu groß, wurde verkleinert"), std::string::npos);
  EXPECT_NE(reduced.err.find("horizontale Monatsachse zu groß"), std::string::npos);

  // The radius and the gnomon of the polar-style dial reach the plot file's legend.
  const fs::path plt = dir / "polar.plt";
  ASSERT_EQ(RunCli("plot --type z --cylinder polar --radius 80 --gnomon 30.5 --declination 20 --format hpgl -o " +
                   plt.string())
                .status,
            0);
  // The radius given as 80 is printed with two decimals.
  EXPECT_NE(ReadFile(plt).find("Zylinderradius = 80.00 mm"), std::string::npos);

  struct Refused {
    const char* args;
    const char* says;
  } const refused[] = {
      {"--type z --cylinder cone", "--cylinder must be shepherd, hat or polar"},
      {"--type h --cylinder hat", "--cylinder goes with --type z"},
      {"--type z --cylinder hat --radius 80", "--radius goes with"},
      {"--type z --cylinder polar --circumference 200", "--circumference goes with"},
      {"--type z --cylinder hat --circumference 401", "--circumference must be a whole number from 0 to 400"},
      {"--type z --cylinder hat --gnomon 3", "--gnomon of this cylinder dial"},
      {"--type z --cylinder polar --gnomon 221", "--gnomon of this cylinder dial"},
      {"--type z --cylinder hat --date-lines 5", "--date-lines must be 0 (zodiac)"},
  };
  // Each refused option ends with status 2, the status of refused input, and its message names the
  // option at fault.
  for (const Refused& r : refused) {
    const CliRun run = RunCli(std::string("plot ") + r.args + " --format svg -o " + (dir / "x.svg").string());
    EXPECT_EQ(run.status, 2) << r.args;
    EXPECT_NE(run.err.find(r.says), std::string::npos) << r.args << ": " << run.err;
  }
  // None of the refused runs may leave the output file behind.
  EXPECT_FALSE(fs::exists(dir / "x.svg"));
}

}  // namespace
}  // namespace skiagraf
