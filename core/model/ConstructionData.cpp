/*
 * Connects the dialog-driven file actions of the program to the settings reader and writer: saving
 * and loading construction data, saving and reloading the start-up settings file, and keeping the
 * own date lines. Each action asks Ui() for a file name where needed, delegates the file work to
 * ReadSettingsFile, WriteSettingsList, SaveSettingsFile, LoadTextLines or SaveTextLines, and shows
 * the outcome as a message. Own date lines live either in a "[Datumslinien]" section at the end of
 * the settings file or in a separate days file.
 */
#include "model/ConstructionData.h"

#include <exception>
#include <system_error>

#include "model/OwnDates.h"
#include "model/TextFile.h"
#include "text/Texts.h"

namespace skiagraf {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDatesHeader = "[Datumslinien]";

// Both the construction-data save choice and the settings save choice use this filter, so either
// kind of file can be chosen from either dialog.
std::string SaveFilter(Language language) {
  return language == Language::English
             ? "Start Configuration (*.ini)|*.ini|Your own Construction Data (*.skiag)|*.skiag|All Files (*.*)|*.*"
             : "Startkonfiguration (*.ini)|*.ini|Andere Konstruktionsdaten (*.skiag)|*.skiag|Alle Dateien (*.*)|*.*";
}

// Shows message 24 with the digit appended; '4' marks a failed construction-data load and '3' a
// failed settings reload.
void ReportUnsolved(char digit) {
  Ui().ShowMessage(Caption(CaptionKind::Error), Message(24) + digit, MessageIcon::Error);
}

// Moves the lines into OwnDateLines: empty ones skipped, faulty ones reported.
void TakeDateLines(DialSettings& s, const std::vector<std::string>& lines, size_t first) {
  s.OwnDateLines.clear();
  // Starts at `first`, so the caller can skip the section header or pass 0 to take a whole days
  // file.
  for (size_t i = first; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const OwnDateCheck date = CheckOwnDate(lines[i], DateCheckMessage::File, s.ReferenceYear);
    if (date.Valid) s.OwnDateLines.push_back(OwnDateListEntry(lines[i], date));
  }
}

}  // namespace

FileChoice SaveConstructionDataChoice(Language language) {
  return FileChoice{Caption(CaptionKind::SaveConstruction, language), SaveFilter(language), "myDial.skiag", "skiag"};
}

FileChoice LoadConstructionDataChoice(Language language) {
  return FileChoice{Caption(CaptionKind::LoadConstruction, language),
                    language == Language::English
                        ? "Start Configuration (*.ini,*.skiag)|*.ini;*.skiag|All Files (*.*)|*.*"
                        : "Starteinstellungen (*.ini,*.skiag)|*.ini;*.skiag|Alle Dateien (*.*)|*.*",
                    "", "skiag"};
}

FileChoice SaveSettingsChoice(Language language) {
  return FileChoice{Caption(CaptionKind::SaveConstruction, language), SaveFilter(language), "skiag.ini", "ini"};
}

bool SaveConstructionData(const DialSettings& s, const fs::path& path) {
  if (!SaveTextLines(path, WriteSettingsList(s, false, path))) {
    ReportSaveFailure(path);
    return false;
  }
  Ui().ShowMessage(Caption(CaptionKind::Information), path.string() + Message(58), MessageIcon::Information);
  return true;
}

bool SaveConstructionDataAs(const DialSettings& s, const fs::path& proposed, fs::path* savedTo) {
  FileChoice choice = SaveConstructionDataChoice(CurrentLanguage());
  // A proposed name replaces the default "myDial.skiag".
  if (!proposed.empty()) choice.initialName = proposed.string();
  const auto name = Ui().ChooseSaveFile(choice);
  if (!name || name->empty() || !SaveConstructionData(s, *name)) return false;
  // `savedTo` is written only after a successful save, so a cancelled dialog leaves it unchanged.
  if (savedTo) *savedTo = *name;
  return true;
}

SettingsReadResult LoadConstructionData(DialSettings& s, const fs::path& path) {
  try {
    SettingsReadResult result = ReadSettingsFile(s, path);
    // A file that exists but cannot be read has been reported by the reader, with the reason.
    if (!result.Opened && !result.Created && result.ReadError.empty()) ReportUnsolved('4');
    return result;
  } catch (const std::exception&) {
    ReportUnsolved('4');
    return SettingsReadResult{};
  }
}

bool LoadConstructionDataFrom(DialSettings& s) {
  const auto name = Ui().ChooseOpenFile(LoadConstructionDataChoice(CurrentLanguage()));
  if (!name || name->empty()) return false;
  return LoadConstructionData(s, *name).Opened;
}

bool SaveSettingsAs(const DialSettings& s, const fs::path& settingsFile) {
  FileChoice choice = SaveSettingsChoice(CurrentLanguage());
  // The dialog opens on the settings file the program reads at start-up, wherever
  // that lives, not in the working folder.
  if (!settingsFile.empty()) choice.initialName = settingsFile.string();
  const auto name = Ui().ChooseSaveFile(choice);
  if (!name || name->empty()) return false;
  return SaveSettingsFile(s, *name, settingsFile);
}

bool ReloadSettingsFile(DialSettings& s, const fs::path& settingsFile) {
  try {
    const SettingsReadResult result = ReadSettingsFile(s, settingsFile);
    if (!result.Opened) {
      if (!result.Created && result.ReadError.empty()) ReportUnsolved('3');
      // A settings file that had to be created counts as success, but it gets no "loaded" message.
      return result.Created;
    }
    Ui().ShowMessage(Caption(CaptionKind::Information), settingsFile.string() + Message(56),
                     MessageIcon::Information);
    return true;
  } catch (const std::exception&) {
    ReportUnsolved('3');
    return false;
  }
}

bool SaveDateLinesToSettingsFile(const std::vector<std::string>& dateList, int referenceYear,
                                 const fs::path& settingsFile) {
  auto lines = LoadTextLines(settingsFile);
  if (!lines) return false;
  for (size_t i = 0; i < lines->size(); ++i) {
    // Everything from the header on is dropped, so the date section has to be the last part of the
    // file for the other settings to survive. Only the first header counts.
    if ((*lines)[i] == kDatesHeader) {
      lines->resize(i);
      break;
    }
  }
  lines->push_back(kDatesHeader);
  for (const std::string& entry : dateList) {
    if (entry.empty()) continue;
    // Entries that fail the check are left out of the file rather than written.
    if (CheckOwnDate(entry, DateCheckMessage::File, referenceYear).Valid) lines->push_back(entry);
  }
  if (!SaveTextLines(settingsFile, *lines)) {
    ReportSaveFailure(settingsFile);
    return false;
  }
  return true;
}

bool LoadDateLinesFromSettingsFile(DialSettings& s, const fs::path& settingsFile, const fs::path& daysFile) {
  if (auto lines = LoadTextLines(settingsFile)) {
    size_t first = 0;
    while (first < lines->size() && (*lines)[first] != kDatesHeader) ++first;
    if (lines->size() - first >= 2) {
      TakeDateLines(s, *lines, first + 1);
      return true;
    }
  }
  if (auto lines = LoadTextLines(daysFile)) {
    TakeDateLines(s, *lines, 0);
    return true;
  }
  // Message 63 appears only when neither file supplies dates.
  Ui().ShowMessage(Caption(CaptionKind::Problem), Message(63), MessageIcon::Warning);
  return false;
}

bool SaveDaysFile(const std::vector<std::string>& ownDateLines, const fs::path& daysFile) {
  if (!SaveTextLines(daysFile, ownDateLines)) {
    ReportSaveFailure(daysFile);
    return false;
  }
  return true;
}

bool LoadDaysFile(DialSettings& s, const fs::path& daysFile) {
  auto lines = LoadTextLines(daysFile);
  if (!lines) return false;
  // Unlike TakeDateLines, the lines are taken as they stand, without skipping empty lines or
  // checking them.
  s.OwnDateLines = std::move(*lines);
  return true;
}

}  // namespace skiagraf
