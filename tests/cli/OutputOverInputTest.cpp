// Outputs that name a file the command reads: the design, a horizon profile, a grid.
// Every command that writes a file used to write over its own input and say "done".
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "base/UserInterface.h"
#include "horizon/HorizonProfile.h"
#include "model/DialSettings.h"
#include "model/SettingsFile.h"
#include "model/TextFile.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;

class OutputOverInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skiag-same-file-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    ScriptedUserInterface quiet;
    ScopedUserInterface scope(quiet);
    ASSERT_TRUE(SaveTextLines(In("my.skiag"), WriteSettingsList(DefaultDialSettings(), false, {})));
    HorizonProfile profile;
    profile.Latitude = 48;
    profile.Longitude = -11.5;
    for (ProfilePoint& p : profile.Points) p.Elevation = 5;
    ASSERT_TRUE(SaveHorizonProfile(In("hills.ele"), profile));
    std::ofstream(dir / "tile.asc") << "ncols 2\nnrows 2\nxllcorner 9\nyllcorner 47\ncellsize 0.1\n1 2\n3 4\n";
    fs::create_directory(dir / "sub");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string In(const std::string& name) const { return (dir / name).string(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
};

// Each command that writes a file, the option of its output and the input it is given.
struct Writer {
  std::string command;  // the command line without the input and the output
  std::string output;   // the output option
  std::string input;    // the input option
  std::string file;     // the input's file in the test's folder
};

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = {
      {"plot --format dxf", "-o", "--settings", "my.skiag"},
      {"plot --format svg", "-o", "--settings", "my.skiag"},
      {"plot --format hpgl", "-o", "--settings", "my.skiag"},
      {"plot --format hpgl -o @other.plt", "--coordinates", "--settings", "my.skiag"},
      {"table annual --kind eot", "-o", "--settings", "my.skiag"},
      {"table pairs --values 72", "-o", "--settings", "my.skiag"},
      {"diagram --kind eot --format hpgl", "-o", "--settings", "my.skiag"},
      {"print", "--pdf", "--settings", "my.skiag"},
      {"print --diagram polar", "--pdf", "--settings", "my.skiag"},
      {"settings", "--write", "--settings", "my.skiag"},
      {"diagram --kind sunpath --format svg", "-o", "--horizon", "hills.ele"},
      {"print --diagram sunpath", "--pdf", "--horizon", "hills.ele"},
      {"plot --type a --altitude-circles equal --format svg", "-o", "--horizon", "hills.ele"},
      {"horizon --lat 47.1 --lon -9.1", "-o", "--asc", "tile.asc"},
  };
  return writers;
}

// "@name" in a command line is a file of the test's folder.
std::string InFolder(const std::string& text, const fs::path& dir) {
  return std::regex_replace(text, std::regex("@"), dir.string() + "/");
}

TEST_F(OutputOverInputTest, AnOutputThatNamesAnInputIsRefusedBeforeAnythingIsWritten) {
  ASSERT_EQ(::symlink("my.skiag", In("link.skiag").c_str()), 0);
  ASSERT_EQ(::symlink("hills.ele", In("link.ele").c_str()), 0);
  ASSERT_EQ(::symlink("tile.asc", In("link.asc").c_str()), 0);
  const std::vector<std::string> before = Names();
  for (const Writer& w : Writers()) {
    const std::string original = ReadFile(dir / w.file);
    const std::string extension = fs::path(w.file).extension().string();
    // The same file by the same name, through "./" and "..", through a symbolic link
    // and through a hard link made for the run.
    for (const std::string& output : {In(w.file), (dir / "." / w.file).string(), In("sub/../" + w.file),
                                      In("link" + extension), In("hard" + extension)}) {
      fs::create_hard_link(dir / w.file, dir / ("hard" + extension));
      const std::string args = InFolder(w.command, dir) + " " + w.input + " " + In(w.file) + " " + w.output + " " +
                               output;
      const CliRun run = RunCli(args);
      fs::remove(dir / ("hard" + extension));
      EXPECT_EQ(run.status, 2) << args;
      EXPECT_EQ(run.out, "") << args;
      EXPECT_NE(run.err.find(w.output + " and " + w.input + " name the same file '" + In(w.file) + "'"),
                std::string::npos)
          << args << "\n" << run.err;
      EXPECT_EQ(ReadFile(dir / w.file), original) << args;
      EXPECT_EQ(Names(), before) << args;
    }
  }
}

// The check belongs to the option parser of every command: for each command the
// program lists, an output named like its design or its horizon profile leaves that
// file alone, whatever else the command line lacks.
TEST_F(OutputOverInputTest, NoCommandWritesOverTheFilesItIsGiven) {
  const CliRun help = RunCli("--help");
  ASSERT_EQ(help.status, 0);
  std::vector<std::string> commands;
  static const std::regex kCommand("^  ([a-z]+)  ");
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, kCommand)) commands.push_back(m[1]);
  }
  ASSERT_GE(commands.size(), 10u) << help.out;
  const std::vector<std::string> before = Names();
  for (const std::string& command : commands) {
    for (const auto& [input, file] : {std::pair{"--settings", "my.skiag"}, std::pair{"--horizon", "hills.ele"},
                                     std::pair{"--asc", "tile.asc"}}) {
      const std::string original = ReadFile(dir / file);
      for (const char* output : {"-o", "--pdf", "--write", "--coordinates"}) {
        const std::string args = command + " " + input + " " + In(file) + " " + output + " " + In(file);
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 2) << args << "\n" << run.err;
        EXPECT_EQ(ReadFile(dir / file), original) << args;
        EXPECT_EQ(Names(), before) << args;
      }
    }
  }
}

// Outputs that name other files are still written, an output beside its input too.
TEST_F(OutputOverInputTest, OutputsBesideTheInputsAreWritten) {
  for (const std::string& args :
       {"plot --settings " + In("my.skiag") + " --format hpgl -o " + In("my.plt") + " --coordinates " + In("my.txt"),
        "settings --settings " + In("my.skiag") + " --write " + In("copy.skiag"),
        "diagram --kind sunpath --horizon " + In("hills.ele") + " -o " + In("hills.svg")}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0) << args << "\n" << run.err;
  }
  for (const char* name : {"my.plt", "my.txt", "copy.skiag", "hills.svg"})
    EXPECT_GT(fs::file_size(dir / name), 0u) << name;
}

}  // namespace
}  // namespace skiagraf
