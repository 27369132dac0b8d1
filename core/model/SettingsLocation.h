#pragma once

#include <filesystem>
#include <string>

namespace skiagraf {

inline constexpr const char* kSettingsFileName = "skiag.ini";
inline constexpr const char* kBackupFileName = "skiag_ini.bak";
inline constexpr const char* kDaysFileName = "skiag_days.ini";

// Where the settings file lives: beside the executable when that folder is writable
// (a build tree, a portable copy), otherwise in `xdgConfigHome`/skiagraf, or
// `home`/.config/skiagraf when XDG_CONFIG_HOME is unset, empty or not absolute. The
// backup and the days file live in the same folder. Pure: creates nothing.
std::filesystem::path ChooseSettingsFolder(const std::filesystem::path& executableFolder, bool executableFolderWritable,
                                           const std::string& xdgConfigHome, const std::string& home);

// The folder of the running program's settings, by the rule above, created if needed.
// An installed program (see InstalledDataFolder) never keeps them beside the executable,
// even when run by someone who may write there.
std::filesystem::path SettingsFolder();

// The data folder of an installed program, "<prefix>/share/skiagraf" for an executable
// in "<prefix>/bin"; empty when there is no such folder (a build tree, a portable copy).
std::filesystem::path InstalledDataFolder(const std::filesystem::path& executableFolder);

// Where the program's own files (help pages, title picture) are: the installed data
// folder, else the executable's folder. Never the working folder.
std::filesystem::path ProgramDataFolder();

// The folder of the running executable (from /proc/self/exe); empty if unknown.
std::filesystem::path ExecutableFolder();

std::filesystem::path SettingsFilePath();  // SettingsFolder() / "skiag.ini"
std::filesystem::path DaysFilePath();      // SettingsFolder() / "skiag_days.ini"

// The backup made when a faulty file is repaired, always in the folder of the file
// being repaired: "skiag_ini.bak" for the settings file "skiag.ini"; for any other
// file (a design) the file's own name with ".bak" added ("NAME.skiag.bak"), or, when
// that name is already taken, the first free numbered name "NAME.skiag.1.bak",
// "NAME.skiag.2.bak", ... up to kMostDesignBackups, so that the repair of one design
// never takes the place of the backup of another design or of an earlier repair.
// Empty when every numbered name is taken.
std::filesystem::path BackupPathFor(const std::filesystem::path& file);

// The backup name number `number` of a design: 0 gives "NAME.bak", n > 0 "NAME.n.bak".
std::filesystem::path DesignBackupPath(const std::filesystem::path& file, int number);
inline constexpr int kMostDesignBackups = 999;

// True when the file name is "skiag.ini" (letter case ignored).
bool IsSettingsFileName(const std::filesystem::path& file);

}  // namespace skiagraf
