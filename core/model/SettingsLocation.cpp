/*
 * Works out where the program's files live on Linux. The executable's folder comes from
 * /proc/self/exe. An executable in a "bin" folder with an existing sibling "share/skiagraf" counts
 * as installed. The settings folder follows from that, from whether the executable's folder is
 * writable, and from XDG_CONFIG_HOME and HOME. SettingsFolder creates that folder, and the
 * settings and days file paths are built on it. Backup names for repaired designs are found by
 * probing the file's folder for the first free name.
 */
#include "model/SettingsLocation.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <system_error>

namespace skiagraf {

namespace fs = std::filesystem;

fs::path ChooseSettingsFolder(const fs::path& executableFolder, bool executableFolderWritable,
                              const std::string& xdgConfigHome, const std::string& home) {
  // An empty executable folder (when /proc/self/exe could not be read) is never chosen, even when
  // flagged writable.
  if (!executableFolder.empty() && executableFolderWritable) return executableFolder;
  fs::path base;
  if (!xdgConfigHome.empty() && fs::path(xdgConfigHome).is_absolute()) {
    base = xdgConfigHome;
  } else if (!home.empty()) {
    base = fs::path(home) / ".config";
  } else {
    // With neither variable usable the result is "./skiagraf", relative to the working folder.
    base = ".";
  }
  return base / "skiagraf";
}

fs::path ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

fs::path InstalledDataFolder(const fs::path& executableFolder) {
  if (executableFolder.empty() || executableFolder.filename() != "bin") return {};
  const fs::path data = executableFolder.parent_path() / "share" / "skiagraf";
  std::error_code ec;
  return fs::is_directory(data, ec) ? data : fs::path{};
}

fs::path ProgramDataFolder() {
  const fs::path exeFolder = ExecutableFolder();
  const fs::path installed = InstalledDataFolder(exeFolder);
  return installed.empty() ? exeFolder : installed;
}

fs::path SettingsFolder() {
  const fs::path exeFolder = ExecutableFolder();
  // access() checks with the real user id. An installed executable's folder is treated as not
  // writable before access() is even asked.
  const bool writable = !exeFolder.empty() && InstalledDataFolder(exeFolder).empty() &&
                        ::access(exeFolder.c_str(), W_OK) == 0;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const fs::path folder = ChooseSettingsFolder(exeFolder, writable, xdg ? xdg : "", home ? home : "");
  std::error_code ec;
  // Errors are ignored: the path is returned even when the folder could not be created.
  fs::create_directories(folder, ec);
  return folder;
}

fs::path SettingsFilePath() { return SettingsFolder() / kSettingsFileName; }

fs::path DaysFilePath() { return SettingsFolder() / kDaysFileName; }

fs::path DesignBackupPath(const fs::path& file, int number) {
  std::string name = file.filename().string();
  // For example, "a.skiag" with number 2 gives "a.skiag.2.bak", and number 0 gives "a.skiag.bak".
  if (number > 0) name += "." + std::to_string(number);
  return file.parent_path() / (name + ".bak");
}

fs::path BackupPathFor(const fs::path& file) {
  if (IsSettingsFileName(file)) return file.parent_path() / kBackupFileName;
  // Numbers 0 to kMostDesignBackups are tried in order, so the first free name wins.
  for (int number = 0; number <= kMostDesignBackups; ++number) {
    const fs::path candidate = DesignBackupPath(file, number);
    std::error_code ec;
    // A dangling link or anything else under that name counts as taken.
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
  return {};
}

bool IsSettingsFileName(const fs::path& file) {
  std::string name = file.filename().string();
  // The cast to unsigned char keeps bytes above 127 valid for tolower.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == kSettingsFileName;
}

}  // namespace skiagraf
