#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/DialSettings.h"

namespace skiagraf {

// The settings file "skiag.ini" and the construction-data files "*.skiag" share one
// positional format: lines 1 to 19 by their number, then the sections "[Farben]"
// (twelve colours), "[Zeiten]" (fourteen range lines and the interval line) and
// "[Datumslinien]" (the own date lines). Windows-1252, CR LF, "." as decimal point.

// A real number rounded to `decimals`, right-aligned in at least `width` characters,
// "." as decimal point whatever the locale, no exponent; a wider number is written in
// full.
std::string FileReal(double value, int width, int decimals);

// The 39 characters of line 10 and the dial-type text of line 11.
std::string OptionString(const DialSettings& s);
std::string DialTypeText(const DialSettings& s);

// The lines of the file for the record: lines 1 to 49, then every own date line that
// passes the date check (a failing one is reported and skipped). With
// `keepFileColours` the colour section comes from the existing `settingsFile` when it
// has one; otherwise, and when that file is missing, from the record's palette.
std::vector<std::string> WriteSettingsList(const DialSettings& s, bool keepFileColours,
                                           const std::filesystem::path& settingsFile);

// The lines a save of the record into `settingsFile` would write (its colour section
// kept from that file, as SaveSettingsFile does), without reporting anything.
std::vector<std::string> SettingsSnapshot(const DialSettings& s, const std::filesystem::path& settingsFile);

// True when saving the record into `settingsFile` would change what the file holds:
// the text the save would write differs both from the file's present text and from
// `saved`, the snapshot taken when the file was last read or written. Fields that the
// file does not hold never count.
bool SaveWouldChangeSettingsFile(const DialSettings& s, const std::filesystem::path& settingsFile,
                                 const std::vector<std::string>& saved);

// Writes the record to `path` (colours of the record) and reports
// "<path>   gespeichert!" or the save failure. False when the save failed.
bool CreateSettingsFile(const DialSettings& s, const std::filesystem::path& path);

// The menu's "save settings": the record with the colours kept from `settingsFile`,
// saved to `path`; reports "<path> gespeichert!" or the save failure.
bool SaveSettingsFile(const DialSettings& s, const std::filesystem::path& path,
                      const std::filesystem::path& settingsFile);

// What a read found.
struct SettingsReadResult {
  bool Opened = false;           // the file existed and its lines were read
  bool Created = false;          // a missing "skiag.ini" was created from the defaults
  bool StructuralFault = false;  // headers missing, out of order, or 25 lines or fewer
  int FaultLine = 0;             // 1-based line of the fault that stopped the reading
  int FieldMessages = 0;         // messages about single values (also those without a fault)
  int DateFaults = 0;            // own date lines refused
  bool Repaired = false;         // the user accepted the repair and the file was rewritten
  std::filesystem::path Backup;  // where a repair moved the faulty file (empty: nowhere)
  std::string ReadError;         // why a file that exists could not be read (then Opened is false)
  bool Faulty() const { return StructuralFault || FaultLine > 0 || FieldMessages > 0 || DateFaults > 0; }
};

// The catalogue texts that report the backup of a repaired design: "%1" stands for
// the design's file name, "%2" for the backup's.
inline constexpr int kDesignBackupText = 980;
inline constexpr int kDesignBackupFailedText = 981;

// Reads a settings or construction-data file into the record, colours and own date
// lines included. Faulty values get their fallbacks, questions and messages go
// through Ui(): a missing "skiag.ini" may be created, a faulty file may be repaired
// (the old one is kept beside it: "skiag_ini.bak" for the settings file, "NAME.bak" or
// a numbered "NAME.n.bak" that no earlier backup holds for a design). The obliquity of the year read
// is derived afterwards, except after a structural fault. A file that exists but
// cannot be read (an I/O error, a device, a pipe) is reported through Ui() with
// UnreadableFileMessage, and the record is left as it was; a folder is not read
// and not reported (Opened is false).
SettingsReadResult ReadSettingsFile(DialSettings& s, const std::filesystem::path& path);

// The same on lines already in memory (`path` names them in messages and is the file
// a repair rewrites).
SettingsReadResult ReadSettingsLines(DialSettings& s, const std::vector<std::string>& lines,
                                     const std::filesystem::path& path);

// "<path> : Die Datei kann nicht gelesen werden (<reason>)" / "<path> : Cannot read
// the file (<reason>)": the message of a settings or construction-data file that
// exists but cannot be read.
std::string UnreadableFileMessage(const std::filesystem::path& path, const std::string& reason);

// The save-failure message: "<path> :", a line break, "INI-Datei konnte nicht
// gespeichert werden! (Schreibgeschützt?)".
void ReportSaveFailure(const std::filesystem::path& path);

}  // namespace skiagraf
