// skiagraf-cli given files and command lines it must not trust: unreadable settings,
// full disks, devices and pipes as targets, one file named twice, the longest names,
// stray words and repeated options, and millions of equal faults.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "base/UserInterface.h"
#include "model/DialSettings.h"
#include "model/SettingsFile.h"
#include "model/TextFile.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;

class HostileInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skiag-hostile-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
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
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  // The default settings file's lines.
  static std::vector<std::string> Lines() {
    ScriptedUserInterface quiet;
    ScopedUserInterface scope(quiet);
    return WriteSettingsList(DefaultDialSettings(), false, {});
  }
  fs::path dir;
};

bool IsCharacterDevice(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A read error of the settings file used to end every command with an uncaught
// std::ios_base::failure (exit status 134).
TEST_F(HostileInputTest, ASettingsFileThatCannotBeReadIsRefusedWithTheReason) {
  const std::string ioError = std::strerror(EIO);
  const std::vector<std::string> commands = {"sun --mode eot --date 2020-01-01", "plot -o " + In("x.svg"), "info",
                                             "angles", "settings --check"};
  for (const std::string& command : commands) {
    const CliRun run = RunCli(command + " --settings /proc/self/mem");
    EXPECT_EQ(run.status, 2) << command << ": " << run.err;
    EXPECT_EQ(run.out, "") << command;
    EXPECT_NE(run.err.find("/proc/self/mem : Die Datei kann nicht gelesen werden (" + ioError + ")"), std::string::npos)
        << command << ": " << run.err;
    EXPECT_NE(run.err.find("cannot be read: " + ioError), std::string::npos) << command << ": " << run.err;
  }
  EXPECT_TRUE(Names().empty());
}

// The PDF used to be written in place: a full disk left a truncated file instead of
// the old one and the command said it had printed.
TEST_F(HostileInputTest, APrintThatCannotBeCompletedKeepsTheOldPdf) {
  const std::string pdf = In("dial.pdf");
  Write("dial.pdf", "%PDF-1.4 the old page %%EOF\n");
  const CliRun full = RunCliOnFullDisk(4096, "print --type h --pdf " + pdf);
  EXPECT_NE(full.status, 0) << full.err;
  EXPECT_EQ(full.out, "");
  EXPECT_NE(full.err.find("Datei konnte nicht gespeichert werden!"), std::string::npos) << full.err;
  EXPECT_EQ(ReadFile(pdf), "%PDF-1.4 the old page %%EOF\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"dial.pdf"});

  // A folder that does not exist is no printer that is not ready.
  const CliRun missing = RunCli("print --type h --pdf " + In("no/such/dial.pdf"));
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.err.find("Datei konnte nicht gespeichert werden!"), std::string::npos) << missing.err;
  EXPECT_EQ(missing.err.find("Drucker"), std::string::npos) << missing.err;

  // A print that succeeds replaces the old file with a whole PDF.
  const CliRun done = RunCli("print --type h --pdf " + pdf);
  ASSERT_EQ(done.status, 0) << done.err;
  const std::string page = ReadFile(pdf);
  EXPECT_EQ(page.rfind("%PDF-", 0), 0u);
  EXPECT_NE(page.find("%%EOF", page.size() - 8), std::string::npos);
  EXPECT_EQ(Names(), std::vector<std::string>{"dial.pdf"});
}

// As root a save put a regular file in the place of a device node and said "saved".
TEST_F(HostileInputTest, ADeviceOrAPipeIsNeverReplaced) {
  std::vector<std::string> targets;
  ASSERT_EQ(::mkfifo(In("pipe").c_str(), 0600), 0);
  targets.push_back(In("pipe"));
  // A node of /dev/full (1, 7) of the test's own, where the system allows one.
  if (::mknod(In("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) targets.push_back(In("full"));
  for (const std::string& target : targets) {
    for (const std::string& command :
         std::vector<std::string>{"plot --format hpgl -o " + target, "plot --format dxf -o " + target,
                                  "plot -o " + target, "settings --write " + target, "print --type h --pdf " + target,
                                  "plot --format hpgl -o " + In("dial.plt") + " --coordinates " + target}) {
      const CliRun run = RunCli(command);
      EXPECT_NE(run.status, 0) << command;
      EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << command << ": " << run.err;
      EXPECT_EQ(run.err.find("saved!"), std::string::npos) << command << ": " << run.err;
      EXPECT_EQ(run.err.find("gespeichert!"), std::string::npos) << command << ": " << run.err;
    }
  }
  EXPECT_TRUE(fs::is_fifo(In("pipe")));
  if (targets.size() > 1) {
    EXPECT_TRUE(IsCharacterDevice(In("full")));
  }
  // Neither a temporary file nor the plot file of the list that was refused is left.
  std::vector<std::string> expected = {"pipe"};
  if (targets.size() > 1) expected.insert(expected.begin(), "full");
  EXPECT_EQ(Names(), expected);
}

// The DXF save deleted a file of the user's called "skiagraf.$$$" and wrote its HPGL
// there; its temporary file now has a name of its own that did not exist before.
TEST_F(HostileInputTest, TheDxfSaveLeavesTheUsersFilesAlone) {
  Write("skiagraf.$$$", "my notes");
  Write("SKIAGRAF.$$$", "more notes");
  const CliRun run = RunCli("plot --type h --format dxf -o " + In("dial.dxf"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(dir / "skiagraf.$$$"), "my notes");
  EXPECT_EQ(ReadFile(dir / "SKIAGRAF.$$$"), "more notes");
  EXPECT_EQ(Names(), (std::vector<std::string>{"SKIAGRAF.$$$", "dial.dxf", "skiagraf.$$$"}));
}

// "-o x.plt --coordinates x.plt" said "saved" and the list replaced the drawing.
TEST_F(HostileInputTest, OneFileForTwoOutputsIsRefusedBeforeAnythingIsWritten) {
  Write("dial.plt", "the old drawing");
  fs::create_directory(dir / "sub");
  for (const std::string& list : {In("dial.plt"), In("sub/../dial.plt"), (dir / "." / "dial.plt").string()}) {
    for (const char* format : {"hpgl", "dxf"}) {
      const CliRun run =
          RunCli(std::string("plot --type h --format ") + format + " -o " + In("dial.plt") + " --coordinates " + list);
      EXPECT_EQ(run.status, 2) << list;
      EXPECT_NE(run.err.find("the same file"), std::string::npos) << run.err;
    }
  }
  // A hard link is the same file under another name.
  fs::create_hard_link(dir / "dial.plt", dir / "linked.txt");
  const CliRun linked =
      RunCli("plot --type h --format hpgl -o " + In("dial.plt") + " --coordinates " + In("linked.txt"));
  EXPECT_EQ(linked.status, 2);
  EXPECT_EQ(ReadFile(dir / "dial.plt"), "the old drawing");
  EXPECT_EQ(Names(), (std::vector<std::string>{"dial.plt", "linked.txt", "sub"}));
}

// The temporary name added a dot and seven characters to the name: names of 248 to
// 255 characters could not be saved.
TEST_F(HostileInputTest, TheLongestFileNamesCanBeSaved) {
  const std::string stem = std::string(251, 'd');  // + ".plt" = 255 characters
  for (const std::string& command : std::vector<std::string>{
           "plot --type h --format hpgl -o " + In(stem + ".plt"), "plot --type h --format dxf -o " + In(stem + ".dxf"),
           "plot --type h -o " + In(stem + ".svg"), "settings --write " + In(stem + ".ini"),
           "print --type h --pdf " + In(stem + ".pdf")}) {
    const CliRun run = RunCli(command);
    EXPECT_EQ(run.status, 0) << command.substr(0, 30) << ": " << run.err;
  }
  EXPECT_EQ(Names().size(), 5u);
  for (const std::string& name : Names()) EXPECT_EQ(name.size(), 255u) << name;
}

// Words the command does not take, an option given twice and dates with signs or
// piles of zeros were taken without a word (the later --settings silently won).
TEST_F(HostileInputTest, WhatTheCommandLineDoesNotUnderstandIsRefused) {
  const std::string a = In("a.skiag"), b = In("b.skiag");
  ASSERT_TRUE(SaveTextLines(a, Lines()));
  ASSERT_TRUE(SaveTextLines(b, Lines()));
  struct Case {
    std::string args;
    const char* reason;
  } const cases[] = {
      {"plot -o " + In("x.svg") + " stray", "unexpected argument 'stray'"},
      {"info --type h word", "unexpected argument 'word'"},
      {"angles --type h word", "unexpected argument 'word'"},
      {"print --type h --pdf " + In("x.pdf") + " word", "unexpected argument 'word'"},
      {"table riseset --month 6 --year 2000 again", "unexpected argument 'again'"},
      {"info --settings " + a + " --settings " + b, "option --settings is given twice"},
      {"plot -o " + In("x.svg") + " -o " + In("y.svg"), "option -o is given twice"},
      {"plot --type h --type v -o " + In("x.svg"), "option --type is given twice"},
      {"angles --type h --memo --memo", "option --memo is given twice"},
      {"sun --mode eot --date 2024-+1-+1", "not a date"},
      {"sun --mode eot --date 2024-01-" + std::string(3000, '0') + "1", "not a date"},
      {"sun --mode eot --date +2024-01-01", "not a date"},
      {"sun --mode eot --date 2024-1-1-1", "not a date"},
      {"table riseset --month +6 --year 2000", "not a month"},
      {"table riseset --month 6 --year " + std::string(1000, '0') + "2000", "not a year"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.args.substr(0, 80);
    EXPECT_EQ(run.out, "") << c.args.substr(0, 80);
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.args.substr(0, 80) << ": " << run.err;
  }
  // Fifty thousand stray words (as many as one shell command line takes) are refused
  // as one.
  std::string many = "info --type h";
  for (int i = 0; i < 50000; ++i) many += " w";
  const CliRun run = RunCli(many);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "info: unexpected argument 'w'\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.skiag", "b.skiag"}));
  // Dates as they are meant are still read.
  EXPECT_EQ(RunCli("sun --mode eot --date 2024-1-5").status, 0);
  EXPECT_EQ(RunCli("sun --mode eot --date 2024-01-05").status, 0);
}

// A file of millions of faulty own date lines printed every message: now one message
// and its count.
TEST_F(HostileInputTest, RepeatedMessagesAreCountedNotRepeated) {
  std::string text;
  for (const std::string& line : Lines()) text += line + "\r\n";
  for (int i = 0; i < 200000; ++i) text += "99/99\r\n";
  text += "31/04\r\n";
  Write("dates.skiag", text);
  const CliRun run = RunCli("settings --check --settings " + In("dates.skiag"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("200001 own date lines refused"), std::string::npos) << run.out;
  const auto count = [&](const std::string& fragment) {
    size_t n = 0;
    for (size_t at = run.err.find(fragment); at != std::string::npos; at = run.err.find(fragment, at + 1)) ++n;
    return n;
  };
  EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 12) << run.err.substr(0, 2000);
  // The check's message and the reader's for the line, each once with its count.
  EXPECT_EQ(count("(200000 times: "), 2u) << run.err.substr(0, 2000);
  EXPECT_EQ(count("99/99"), 4u) << run.err.substr(0, 2000);
  EXPECT_EQ(count("31/04"), 2u) << run.err.substr(0, 2000);  // a different line is reported as well
}

}  // namespace
}  // namespace skiagraf
