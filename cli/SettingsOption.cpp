/*
 * Reads the design from the file named by --settings into a DialSettings and reports whether the
 * option was absent, refused with a message on err, or read. The path must exist and be a regular
 * file before ReadSettingsFile runs. Afterwards a file that did not open, or that lacks the
 * settings structure, is refused.
 */
#include "cli/SettingsOption.h"

#include <filesystem>
#include <system_error>

namespace skiagraf::cli {

SettingsOptionStatus ReadSettingsOption(const Options& options, const std::string& command, std::ostream& err,
                                        DialSettings& s, SettingsReadResult* result) {
  const auto path = options.Value("--settings");
  if (!path) return SettingsOptionStatus::Absent;
  // With an error code the filesystem calls do not throw; a failing check reads as false and is
  // refused with the same message.
  std::error_code ec;
  // Checked first: for a missing "skiag.ini" the reader would offer to create one.
  if (!std::filesystem::exists(*path, ec)) {
    err << command << ": settings file '" << *path << "' not found\n";
    return SettingsOptionStatus::Refused;
  }
  if (!std::filesystem::is_regular_file(*path, ec)) {
    err << command << ": settings file '" << *path << "' is not a regular file\n";
    return SettingsOptionStatus::Refused;
  }
  // The reader itself says why a file cannot be read (on stderr, as every message).
  const SettingsReadResult r = ReadSettingsFile(s, *path);
  // The reader's result is handed out before the checks below, so the caller gets it also when the
  // file is refused.
  if (result) *result = r;
  if (!r.Opened) {
    err << command << ": settings file '" << *path << "' cannot be read"
        << (r.ReadError.empty() ? std::string() : ": " + r.ReadError) << "\n";
    return SettingsOptionStatus::Refused;
  }
  if (r.StructuralFault) {
    err << command << ": '" << *path
        << "' is not a settings file (the sections [Farben], [Zeiten], [Datumslinien] are missing or out of "
           "order, or it has 25 lines or fewer)\n";
    return SettingsOptionStatus::Refused;
  }
  return SettingsOptionStatus::Read;
}

std::string SettingsOptionHelp() {
  return "  --settings FILE   read the design from a settings file (skiag.ini) or a\n"
         "                    construction-data file (*.skiag); faulty values get their\n"
         "                    fallbacks, the reader's messages and questions go to stderr\n"
         "                    after their title, and every question is answered No\n";
}

}  // namespace skiagraf::cli
