// plot --coordinates: the list is written for every dial type whose plot file has one,
// refused for the others, and a list that cannot be written is never reported as saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "support/ExternalPrograms.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;

class CoordinateListCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skiag-list-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string In(const std::string& name) const { return (dir / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
};

// The planar dials (also as umbrella dials) and the analemmatic dial list their
// points; the plot files of the other types hold no list, and asking for one was
// silently ignored.
TEST_F(CoordinateListCommandTest, TheListIsWrittenWhereTheTypeHasOneAndRefusedElsewhere) {
  struct Case {
    std::string type;
    bool list;
  } const cases[] = {
      {"h", true},  {"v", true},  {"i", true},  {"h --umbrella", true}, {"e", true},  {"z", false},
      {"z --cylinder hat", false}, {"k", false}, {"p", false}, {"f", false}, {"q", false}, {"a", false},
      {"c", false}, {"m", false}, {"w", false}, {"r", false},
  };
  for (const Case& c : cases) {
    for (const char* format : {"hpgl", "dxf"}) {
      fs::remove_all(dir);
      fs::create_directory(dir);
      const std::string args = "plot --type " + c.type + " --format " + format + " -o " + In("dial.plt") +
                               " --coordinates " + In("list.txt");
      const CliRun run = RunCli(args);
      if (c.list) {
        EXPECT_EQ(run.status, 0) << args << "\n" << run.err;
        EXPECT_GT(fs::exists(In("list.txt")) ? fs::file_size(In("list.txt")) : 0, 200u) << args;
        EXPECT_EQ(Names(), (std::vector<std::string>{"dial.plt", "list.txt"})) << args;
      } else {
        EXPECT_EQ(run.status, 2) << args << "\n" << run.err;
        EXPECT_EQ(run.out, "") << args;
        EXPECT_NE(run.err.find("has no coordinate list"), std::string::npos) << args << "\n" << run.err;
        EXPECT_TRUE(Names().empty()) << args;
      }
    }
  }
}

// The list on a disk that is full while the drawing still fits (a small file system of
// its own, mounted in a mount namespace of the run): the drawing was saved, the list's
// failure shown, and the command ended with status 0 as if both had been saved. Now the
// save fails with the list's message, and the old plot file and the old list stay.
TEST_F(CoordinateListCommandTest, AListThatCannotBeWrittenFailsTheSaveAndKeepsTheOldFiles) {
  if (std::system("unshare -m true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespace for a full disk";
  ASSERT_TRUE(FindTestProgram("unshare", "util-linux"));
  ASSERT_TRUE(FindTestProgram("mount", "mount"));
  fs::create_directory(dir / "small");
  // Mounts one page of room (the old list takes it) over small/, puts the old list there, runs the command and
  // copies what small/ holds afterwards out into the test's folder.
  Write("full-disk.sh",
        "d=$1; shift\n"
        "mount -t tmpfs -o size=4k tmpfs \"$d/small\" || exit 99\n"
        "printf 'the old list' > \"$d/small/list.txt\"\n"
        "\"$@\"; rc=$?\n"
        "cp \"$d/small/list.txt\" \"$d/list-after.txt\"; ls -A \"$d/small\" > \"$d/small-names.txt\"\n"
        "exit $rc\n");
  for (const char* type : {"e", "h", "v --umbrella"}) {
    for (const char* format : {"hpgl", "dxf"}) {
      Write("dial.plt", "the old drawing");
      const std::string args = std::string("plot --type ") + type + " --format " + format + " -o " + In("dial.plt") +
                               " --coordinates " + In("small/list.txt");
      const CliRun run = RunCliAfter("unshare -m sh " + In("full-disk.sh") + " " + dir.string() + " ", args);
      ASSERT_NE(run.status, 99) << "the small file system could not be mounted";
      EXPECT_EQ(run.status, 1) << args << "\n" << run.err;
      EXPECT_EQ(run.out, "") << args;
      EXPECT_NE(run.err.find(In("small/list.txt") + " :"), std::string::npos) << args << "\n" << run.err;
      EXPECT_NE(run.err.find(std::string("Datei konnte nicht gespeichert werden! (") + std::strerror(ENOSPC) + ")"),
                std::string::npos)
          << run.err;
      EXPECT_EQ(run.err.find(" gespeichert!"), std::string::npos) << args << ": nothing is reported as saved\n"
                                                                  << run.err;
      EXPECT_EQ(ReadFile(dir / "list-after.txt"), "the old list") << args;
      EXPECT_EQ(ReadFile(dir / "small-names.txt"), "list.txt\n") << args << ": no temporary file is left";
      EXPECT_EQ(ReadFile(dir / "dial.plt"), "the old drawing") << args;
    }
  }
  // With room for it the list is written.
  const CliRun done = RunCli("plot --type e --format hpgl -o " + In("dial.plt") + " --coordinates " + In("list.txt"));
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_NE(ReadFile(dir / "list.txt").find("12:00"), std::string::npos);
}

}  // namespace
}  // namespace skiagraf
