// skiagraf-cli settings, and --settings FILE on the sun and table commands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CliRun.h"
#include "astro/RiseSetTables.h"
#include "base/UserInterface.h"
#include "model/DialSettings.h"
#include "model/SettingsFile.h"
#include "model/TextFile.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;

class SettingsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skiag-cli-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::string Path(const std::string& name) const { return (dir / name).string(); }

  // The lines of the default file, with `changes` (0-based index, text) applied.
  static std::vector<std::string> Lines(const std::vector<std::pair<size_t, std::string>>& changes = {}) {
    ScriptedUserInterface quiet;
    ScopedUserInterface scope(quiet);
    std::vector<std::string> lines = WriteSettingsList(DefaultDialSettings(), false, {});
    for (const auto& [index, text] : changes) lines[index] = text;
    return lines;
  }

  std::string Write(const std::string& name, const std::vector<std::string>& lines) const {
    EXPECT_TRUE(SaveTextLines(Path(name), lines));
    return Path(name);
  }

  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::vector<std::string> Folder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
};

TEST_F(SettingsCommandTest, WriteWithoutFileWritesTheDefaults) {
  const CliRun run = RunCli("settings --write " + Path("out.ini"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(Path("out.ini") + "  " + Message(58, Language::German)), std::string::npos) << run.err;
  EXPECT_EQ(LoadTextLines(Path("out.ini")), Lines());
  EXPECT_NE(Bytes(Path("out.ini")).find("\r\n[Farben]\r\n"), std::string::npos);
}

TEST_F(SettingsCommandTest, WriteReproducesTheFileRead) {
  std::vector<std::string> design = Lines({{0, "1999"}, {1, " 10.500000;      -33.25"}, {10, "sv"}});
  design.push_back("05/07    ( 05. Jul )");
  const std::string in = Write("design.skiag", design);
  const CliRun run = RunCli("settings --settings " + in + " --write " + Path("copy.skiag"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LoadTextLines(Path("copy.skiag")), design);
}

TEST_F(SettingsCommandTest, CheckSortsFilesByTheirFaults) {
  std::vector<std::string> badDate = Lines();
  badDate.push_back("31/04    ( 31. Apr )");
  std::vector<std::string> tooShort = Lines();
  tooShort.resize(25);
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // empty: no file at all
    int status;
    std::string out;  // part of stdout ("" for none at all)
    std::string err;  // part of stderr
  } const cases[] = {
      {"clean.skiag", Lines(), 0, ": no faults", ""},
      // A bad main-time start stops the reading; the repair question names line 12.
      {"skiag.ini", Lines({{11, "30"}}), 1, "reading stopped at line 12",
       Caption(CaptionKind::Problem, Language::German) + ": skiag.ini : line 12"},
      // A message without a fault (line 16, item 3) still makes the file faulty.
      {"ring.skiag", Lines({{15, "  0.350000; 150.00;  x ;  30.0"}}), 1, "1 faulty value", "Line 16/3"},
      {"date.skiag", badDate, 1, "1 own date line refused", "31/04    ( 31. Apr ): Datum fehlerhaft!"},
      // A year far outside 1300 .. 2500 is a fault of line 1, not a clean file.
      {"year.skiag", Lines({{0, "-99999999"}}), 1, "reading stopped at line 1",
       Caption(CaptionKind::Problem, Language::German) + ": year.skiag : line 1"},
      {"short.skiag", tooShort, 2, "", "not a settings file"},
      {"missing.skiag", {}, 2, "", "not found"},
  };
  for (const Case& c : cases) {
    const std::string file = c.lines.empty() ? Path(c.name) : Write(c.name, c.lines);
    const std::string before = Bytes(file);
    const CliRun run = RunCli("settings --check --settings " + file);
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    if (c.out.empty())
      EXPECT_EQ(run.out, "") << c.name;
    else
      EXPECT_NE(run.out.find(c.out), std::string::npos) << c.name << ": " << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.name << ": " << run.err;
    // Checking never repairs, backs up or creates anything.
    EXPECT_EQ(Bytes(file), before) << c.name;
    EXPECT_FALSE(fs::exists(dir / "skiag_ini.bak")) << c.name;
    for (const std::string& name : Folder()) EXPECT_EQ(name.find(".bak"), std::string::npos) << c.name << ": " << name;
  }
}

// Two designs that used to pass the check as faultless: a mean-time cone drawn at
// 2147483647 % (plotting it allocated without bound, 16 GB and more) and a Habermel disc
// of 0 mm (plotting it blamed the latitude). Both are faulty at line 6, the line is
// named, and plotting them stays within 3 GB of address space: what was read before the
// fault is drawn, with the fallback of the faulty size.
TEST_F(SettingsCommandTest, DesignsWithSizesOutOfRangeAreFaultyAndPlotBounded) {
  // A sanitized build maps far more address space than that for its shadow memory
  // before it starts; it runs without the limit.
#if defined(__SANITIZE_ADDRESS__)
  const std::string limit;
#else
  const std::string limit = "ulimit -v 3000000; exec ";
#endif
  struct Case {
    std::string name, line6, type, token, typeOptions;
  } const cases[] = {
      {"cone-drawing-scale-2147483647.skiag", "70,180,120,25, 2147483647,150, 200.0", "m0", "2147483647",
       "--type m"},
      {"habermel-diameter-0.skiag", "70,180,120,25,100,150, 0", "q1", "0", "--type q --habermel 1"},
  };
  for (const Case& c : cases) {
    const std::string file = Write(c.name, Lines({{5, c.line6}, {10, c.type}}));
    const std::string before = Bytes(file);
    const CliRun check = RunCli("settings --check --settings " + file + " --lang en");
    EXPECT_EQ(check.status, 1) << c.name << ": " << check.out << check.err;
    EXPECT_EQ(check.out, file + ": faulty: reading stopped at line 6; 1 faulty value\n") << c.name;
    const std::string lineMessage = "In Line 5:" + c.token + " : INI-Datei ist fehlerhaft!";
    EXPECT_NE(check.err.find(lineMessage), std::string::npos) << c.name << ": " << check.err;

    // As read (the reading stops at line 6, the rest keeps the program's defaults) and
    // as the dial it was meant to be, with the fallback of the faulty size.
    for (const std::string& options : {std::string(), c.typeOptions}) {
      const std::string svg = Path(c.name + ".svg");
      fs::remove(svg);
      const CliRun plot =
          RunCliAfter(limit, "plot --settings " + file + " " + options + " --format svg -o " + svg + " --lang en");
      EXPECT_EQ(plot.status, 0) << c.name << " " << options << ": " << plot.err;
      EXPECT_NE(plot.err.find(lineMessage), std::string::npos) << c.name << ": " << plot.err;
      EXPECT_EQ(plot.err.find("bad_alloc"), std::string::npos) << c.name;
      EXPECT_EQ(plot.err.find("degrees of latitude"), std::string::npos) << c.name << ": " << plot.err;
      EXPECT_GT(fs::file_size(svg), 1000u) << c.name << " " << options;
    }
    EXPECT_EQ(Bytes(file), before) << c.name;  // answered No: nothing repaired
  }
}

TEST_F(SettingsCommandTest, RefusedInput) {
  struct Case {
    std::string args;
    const char* reason;
  } const cases[] = {
      {"settings", "--write"},
      {"settings --check", "--settings"},
      {"settings --write", "--write"},
      {"settings --check --settings x --lang fr", "lang"},
      {"settings --write out.ini extra", "extra"},
      {"sun --mode eot --date 06-22", "date"},  // MM-DD only with a settings file
      {"sun --mode eot --date 1999-06-22 --settings " + Path("none.ini"), "not found"},
      {"table riseset --month 6 --settings " + Path("none.skiag"), "not found"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.args << ": " << run.err;
  }
  EXPECT_TRUE(Folder().empty());
}

TEST_F(SettingsCommandTest, SunAndTableTakeSiteAndYearFromTheFile) {
  const std::string file =
      Write("site.skiag", Lines({{0, "1999"}, {1, " 47.250000;       47.25"}, {2, " -9.550000;       -15.00"}}));
  const Site site{47.25, -9.55, -15.0};

  const CliRun table = RunCli("table riseset --month 6 --settings " + file);
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.out, Joined(MonthRiseSetTableAsShown(6, 1999, site, TwilightKind::Civil, Language::German)));

  const CliRun sun = RunCli("sun --mode riseset --date 06-22 --settings " + file);
  ASSERT_EQ(sun.status, 0) << sun.err;
  EXPECT_NE(sun.out.find("1999- 6-22"), std::string::npos) << sun.out;
  EXPECT_NE(sun.out.find("  4:25 hh:min"), std::string::npos) << sun.out;

  // Options on the command line override the file; a full date overrides its year.
  const CliRun over = RunCli("table riseset --half 1 --year 2000 --lat 60 --settings " + file);
  ASSERT_EQ(over.status, 0) << over.err;
  EXPECT_EQ(over.out, Joined(HalfYearSunTableAsShown(0, 2000, Site{60, -9.55, -15.0}, Language::German)));

  // The file's language is the default language of the texts.
  const std::string english = Write("english.skiag", Lines({{0, "1999"}, {13, "Ejjjj"}}));
  const CliRun en = RunCli("sun --mode eot --date 1999-06-22 --settings " + english);
  EXPECT_NE(en.out.find(Phrase(89, Language::English)), std::string::npos) << en.out;

  // A year the windows refuse is a fault of the file: the reader stops at line 1 and
  // the year falls back to 2020, as the site lines after it keep the defaults.
  const std::string far = Write("far.skiag", Lines({{0, "2600"}}));
  const CliRun fallback = RunCli("table riseset --month 6 --settings " + far);
  EXPECT_EQ(fallback.status, 0) << fallback.err;
  EXPECT_NE(fallback.err.find("far.skiag : line 1"), std::string::npos) << fallback.err;
  const DialSettings defaults = DefaultDialSettings();
  EXPECT_EQ(fallback.out, Joined(MonthRiseSetTableAsShown(
                              6, 2020, Site{defaults.Latitude, defaults.Longitude, defaults.ZoneMeridian},
                              TwilightKind::Civil, Language::German)));
}

// A year far in the past used to make every angle reduction of the ephemeris count
// whole turns one by one (about 1e13 of them): the plot and the sun position hung.
TEST_F(SettingsCommandTest, AYearFarOutsideTheRangeEndsAtOnce) {
  const std::string far = Write("far.skiag", Lines({{0, "-99999999"}}));
  const CliRun plot = RunCli("plot --settings " + far + " -o " + Path("far.svg"));
  EXPECT_EQ(plot.status, 0) << plot.err;
  EXPECT_TRUE(fs::exists(dir / "far.svg"));
  const CliRun sun = RunCli("sun --mode eot --date 06-22 --settings " + far);
  EXPECT_EQ(sun.status, 0) << sun.err;
  EXPECT_NE(sun.out.find("2020"), std::string::npos) << sun.out;
}

TEST_F(SettingsCommandTest, HelpNamesEveryOption) {
  const CliRun all = RunCli("--help");
  EXPECT_NE(all.out.find("settings"), std::string::npos);
  struct Case {
    const char* command;
    std::vector<const char*> words;
  } const cases[] = {
      {"settings", {"--settings", "--write", "--check", "--lang", "0", "1", "2"}},
      {"sun", {"--settings", "MM-DD"}},
      {"table", {"--settings"}},
      {"info", {"--settings"}},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(std::string(c.command) + " --help");
    EXPECT_EQ(run.status, 0) << c.command;
    for (const char* word : c.words) EXPECT_NE(run.out.find(word), std::string::npos) << c.command << " " << word;
  }
}

}  // namespace
}  // namespace skiagraf
