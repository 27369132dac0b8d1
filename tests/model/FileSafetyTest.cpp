// Reading and saving files that are not what they seem: unreadable files, devices
// and pipes, the longest names, full disks, temporaries left by killed saves.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "model/SettingsFile.h"
#include "model/TextFile.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;
using testing_support::ModelFileTest;

class FileSafetyTest : public ModelFileTest {
 protected:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path Fifo(const std::string& name) const {
    const fs::path p = Path(name);
    EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
    return p;
  }
};

bool IsCharacterDevice(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A node of the device /dev/full (1, 7) in the test's folder, so that a save that
// wrongly replaced it would not replace the machine's own /dev/full.
bool MakeFullDevice(const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; }

// A read error used to escape as std::ios_base::failure and end the program.
TEST_F(FileSafetyTest, AFileThatCannotBeReadIsReportedWithTheReason) {
  ASSERT_TRUE(fs::exists("/proc/self/mem"));
  std::string reason;
  EXPECT_FALSE(LoadTextLines("/proc/self/mem", &reason).has_value());
  EXPECT_EQ(reason, std::strerror(EIO));

  DialSettings s = DefaultDialSettings();
  s.ReferenceYear = 1999;
  const SettingsReadResult r = ReadSettingsFile(s, "/proc/self/mem");
  EXPECT_FALSE(r.Opened);
  EXPECT_EQ(r.ReadError, std::strerror(EIO));
  EXPECT_EQ(s.ReferenceYear, 1999);  // the record is left as it was
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "/proc/self/mem : Die Datei kann nicht gelesen werden (" + std::string(std::strerror(EIO)) + ")");
  EXPECT_EQ(ui.shown[0].icon, MessageIcon::Error);
}

// A pipe without a writer would block the reader for ever; a device never ends.
TEST_F(FileSafetyTest, PipesAndDevicesAreNotRead) {
  const fs::path fifo = Fifo("pipe.skiag");
  for (const fs::path& p : {fifo, fs::path("/dev/zero")}) {
    std::string reason;
    EXPECT_FALSE(LoadTextLines(p, &reason).has_value()) << p;
    EXPECT_EQ(reason, "not a regular file") << p;
  }
  DialSettings s = DefaultDialSettings();
  EXPECT_EQ(ReadSettingsFile(s, fifo).ReadError, "not a regular file");
}

// As root a rename over a device node succeeds: the device was replaced by a regular
// file and the save said "saved".
TEST_F(FileSafetyTest, OnlyARegularFileOrAMissingNameIsReplaced) {
  const fs::path fifo = Fifo("pipe.txt");
  fs::create_symlink(fifo, Path("link.txt"));
  std::vector<fs::path> targets = {fifo, Path("link.txt")};
  std::vector<std::string> names = {"link.txt", "pipe.txt"};
  const bool device = MakeFullDevice(Path("full"));
  if (device) {
    targets.push_back(Path("full"));
    names.insert(names.begin(), "full");
  }
  for (const fs::path& target : targets) {
    EXPECT_FALSE(SaveFileBytes(target, "a drawing")) << target;
    EXPECT_EQ(LastSaveFailure(), "not a regular file") << target;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  if (device) {
    EXPECT_TRUE(IsCharacterDevice(Path("full")));
  }
  EXPECT_EQ(Names(), names);  // and no temporary file

  // The messages of a failed save say why.
  EXPECT_FALSE(CreateSettingsFile(DefaultDialSettings(), fifo));
  EXPECT_TRUE(ui.Showed(Message(18) + " (not a regular file)"));
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// The repair of a faulty file moves it to the backup "skiag_ini.bak", which used to be
// removed first whatever it was.
TEST_F(FileSafetyTest, TheRepairNeverRemovesABackupThatIsNoRegularFile) {
  auto lines = DefaultLines();
  lines[1] = " 95.000000;  10.00";  // a latitude out of range: a fault of line 2
  WriteLines(Path("skiag.ini"), lines);
  const std::string faulty = Bytes(Path("skiag.ini"));
  const fs::path backup = Fifo("skiag_ini.bak");
  ui.answers.push_back(Answer::Yes);
  DialSettings s = DefaultDialSettings();
  const SettingsReadResult r = ReadSettingsFile(s, Path("skiag.ini"));
  EXPECT_EQ(r.FaultLine, 2);
  EXPECT_FALSE(r.Repaired);
  EXPECT_TRUE(ui.Showed(Message(36)));  // no backup could be made
  EXPECT_TRUE(fs::is_fifo(backup));
  EXPECT_EQ(Bytes(Path("skiag.ini")), faulty);  // without a backup the file stays as it is
}

// The temporary name used to be "." + the name + ".XXXXXX": too long for names of
// 248 characters and more.
TEST_F(FileSafetyTest, TheLongestNameTheFolderTakesCanBeSaved) {
  for (size_t length : {size_t{248}, size_t{255}}) {
    const fs::path target = Path(std::string(length - 4, 'n') + ".plt");
    ASSERT_TRUE(SaveFileBytes(target, "first")) << length << ": " << LastSaveFailure();
    ReplacementFile file(target);
    ASSERT_TRUE(file.IsOpen()) << length;
    const std::string temporary = fs::path(file.TemporaryPath()).filename().string();
    EXPECT_EQ(temporary.size(), std::string(kReplacementPrefix).size() + 6) << temporary;
    EXPECT_EQ(temporary.rfind(kReplacementPrefix, 0), 0u) << temporary;
    file.Stream() << "second";
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(Bytes(target), "second");
    fs::remove(target);
  }
  EXPECT_TRUE(Names().empty());
}

TEST_F(FileSafetyTest, AFullDiskIsReportedWithTheReasonAndKeepsTheOldFile) {
  const fs::path target = Path("skiag.ini");
  WriteBytes(target, "old");
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = CreateSettingsFile(DefaultDialSettings(), target);
  const std::string failure = LastSaveFailure();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(failure, std::strerror(EFBIG));
  EXPECT_TRUE(ui.Showed(Message(18) + " (" + std::strerror(EFBIG) + ")"));
  EXPECT_EQ(Bytes(target), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"skiag.ini"});
}

// A save killed half-way leaves its temporary file; the next save into the folder
// removes those of a day ago, and nothing else.
TEST_F(FileSafetyTest, ASaveRemovesStaleTemporariesOfItsOwnOnly) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(25);
  const std::vector<std::string> stale = {".skiag-a1B2c3", "skiagraf.$$$Xy9zQ0"};
  const std::vector<std::string> kept = {".skiag-notes", ".skiag-a1B2c3.txt", "skiagraf.$$$",
                                         "SKIAGRAF.$$$", ".skiag-",           "notes.txt"};
  for (const auto& list : {stale, kept})
    for (const std::string& name : list) {
      WriteBytes(Path(name), "x");
      fs::last_write_time(Path(name), old);
    }
  WriteBytes(Path(".skiag-Fresh9"), "a save of another program window, going on");
  fs::create_directory(Path(".skiag-Dir123"));
  fs::last_write_time(Path(".skiag-Dir123"), old);
  ASSERT_TRUE(SaveFileBytes(Path("new.txt"), "new"));
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {".skiag-Fresh9", ".skiag-Dir123", "new.txt"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
}

}  // namespace
}  // namespace skiagraf
