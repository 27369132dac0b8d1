/*
 * Checks how the settings folder is chosen from the executable's folder, whether it is writable,
 * the XDG config folder and the home folder. It also checks when a bin folder counts as installed,
 * where settings, day and backup files go, and which paths name the settings file.
 */
#include "model/SettingsLocation.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace skiagraf {
namespace {

TEST(SettingsLocationTest, ChoosesTheFolder) {
  struct Row {
    const char* name;
    const char* exe;
    bool writable;
    const char* xdg;
    const char* home;
    const char* folder;
  };
  const Row rows[] = {
      {"WritableProgramFolder", "/opt/sk", true, "/x", "/home/u", "/opt/sk"},
      {"InstalledUsesXdg", "/usr/bin", false, "/home/u/cfg", "/home/u", "/home/u/cfg/skiagraf"},
      {"XdgUnsetUsesHome", "/usr/bin", false, "", "/home/u", "/home/u/.config/skiagraf"},
      {"RelativeXdgIgnored", "/usr/bin", false, "cfg", "/home/u", "/home/u/.config/skiagraf"},
      {"UnknownExecutable", "", true, "", "/home/u", "/home/u/.config/skiagraf"},
      {"NothingKnown", "", false, "", "", "./skiagraf"},
  };
  // The rows run from the most to the least preferred folder. A writable program folder wins.
  // Otherwise an absolute XDG folder gets skiagraf appended, and an empty or relative one falls
  // back to home/.config/skiagraf. With no executable, writable is ignored. With nothing known the
  // result is ./skiagraf.
  for (const Row& r : rows) EXPECT_EQ(ChooseSettingsFolder(r.exe, r.writable, r.xdg, r.home), r.folder) << r.name;
}

// An executable in <prefix>/bin with <prefix>/share/skiagraf beside it is installed;
// anything else (a build tree, a bin folder without the data) is not.
TEST(SettingsLocationTest, InstalledDataFolder) {
  namespace fs = std::filesystem;
  const fs::path prefix = fs::temp_directory_path() / "skiagraf-prefix-test";
  // Clears anything left from an earlier run, so bin does not start out with a share/skiagraf
  // beside it.
  fs::remove_all(prefix);
  fs::create_directories(prefix / "bin");
  // A bin folder whose prefix has no share/skiagraf is not installed and gives an empty path.
  EXPECT_EQ(InstalledDataFolder(prefix / "bin"), fs::path{});
  fs::create_directories(prefix / "share" / "skiagraf");
  EXPECT_EQ(InstalledDataFolder(prefix / "bin"), prefix / "share" / "skiagraf");
  // Here prefix/share/skiagraf exists, yet the result is empty: the given folder itself must be
  // the bin one.
  EXPECT_EQ(InstalledDataFolder(prefix / "share"), fs::path{});
  EXPECT_EQ(InstalledDataFolder({}), fs::path{});
  fs::remove_all(prefix);
}

TEST(SettingsLocationTest, BackupAndDaysFileBesideTheSettings) {
  // The settings file name matches in any case, and its backup is always the lowercase
  // skiag_ini.bak in the same folder.
  EXPECT_EQ(BackupPathFor("/a/b/skiag.ini"), "/a/b/skiag_ini.bak");
  EXPECT_EQ(BackupPathFor("/a/b/SKIAG.INI"), "/a/b/skiag_ini.bak");
  // A design keeps a backup of its own name; it used to share the settings file's.
  EXPECT_EQ(BackupPathFor("/nonexistent-folder/design.skiag"), "/nonexistent-folder/design.skiag.bak");
  // Index 0 gives the plain .bak; any other index goes between the design name and .bak.
  EXPECT_EQ(DesignBackupPath("/a/design.skiag", 0), "/a/design.skiag.bak");
  EXPECT_EQ(DesignBackupPath("/a/design.skiag", 2), "/a/design.skiag.2.bak");
  EXPECT_EQ(DesignBackupPath("/a/my.ini", 1), "/a/my.ini.1.bak");
  EXPECT_EQ(SettingsFilePath().parent_path(), DaysFilePath().parent_path());
  EXPECT_EQ(SettingsFilePath().filename(), "skiag.ini");
  EXPECT_EQ(DaysFilePath().filename(), "skiag_days.ini");
}

TEST(SettingsLocationTest, SettingsFileName) {
  EXPECT_TRUE(IsSettingsFileName("/x/skiag.ini"));
  EXPECT_TRUE(IsSettingsFileName("SKIAG.INI"));
  EXPECT_FALSE(IsSettingsFileName("/x/skiag.ini.bak"));
  // Only the last path component counts, so a folder named skiag.ini or an added .bak suffix is
  // rejected.
  EXPECT_FALSE(IsSettingsFileName("/skiag.ini/other"));
}

}  // namespace
}  // namespace skiagraf
