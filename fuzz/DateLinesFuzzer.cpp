// libFuzzer target: reading the own date lines from the settings file's
// "[Datumslinien]" section or from the days file (LoadDateLinesFromSettingsFile).
//
// The input up to its first NUL byte becomes "skiag.ini", the rest "skiag_days.ini"
// (no NUL: no days file). Its length picks the reference year (a leap year, a
// common year, 1900 and 2000), so that 29 February is tried both ways. After each
// load it checks that
//   - the load says true exactly when there was something to load, and a failed
//     load leaves the list as it was,
//   - every date it took is a valid date of the reference year,
//   - the dials draw one date line for each date taken, without an error message
//     (the loader and the date-line list agree on what a date is),
//   - the dates saved into the settings file's section and loaded again give the
//     same list,
//   - the folder holds nothing but the two files.
// Crashes, hangs and undefined behaviour are caught by libFuzzer and the sanitizers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "dials/common/DateLines.h"
#include "model/ConstructionData.h"
#include "model/DialSettings.h"
#include "model/OwnDates.h"
#include "model/SettingsLocation.h"

using namespace skiagraf;
using namespace skiagraf::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path folder = PrivateFolder("dates");
  static const DialSettings defaults = DefaultDialSettings();
  SilentUserInterface ui;
  ScopedUserInterface scoped(ui);

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const bool hasDaysFile = nul != std::string_view::npos;
  const std::string_view settingsText = input.substr(0, nul);
  const std::string_view daysText = hasDaysFile ? input.substr(nul + 1) : std::string_view();
  static const int kYears[] = {2024, 2023, 1900, 2000};

  EmptyFolder(folder);
  const fs::path settingsFile = folder / kSettingsFileName;
  const fs::path daysFile = folder / kDaysFileName;
  WriteBytes(settingsFile, settingsText);
  if (hasDaysFile) WriteBytes(daysFile, daysText);

  DialSettings s = defaults;
  s.ReferenceYear = kYears[size % 4];
  s.OwnDateLines = {"01/01    ( 01. Jan )"};
  const std::vector<std::string> before = s.OwnDateLines;
  const bool loaded = LoadDateLinesFromSettingsFile(s, settingsFile, daysFile);

  for (const std::string& name : FolderNames(folder))
    if (name != kSettingsFileName && name != kDaysFileName) Fail("dates", "unexpected file in the folder: " + name);
  if (!loaded) {
    if (hasDaysFile) Fail("dates", "an existing days file was not loaded");
    if (s.OwnDateLines != before) Fail("dates", "a failed load changed the list");
    return 0;
  }

  for (const std::string& entry : s.OwnDateLines)
    if (!CheckOwnDate(entry, DateCheckMessage::None, s.ReferenceYear).Valid)
      Fail("dates", "an invalid date was taken: '" + entry + "'");

  ui.errors = 0;
  const std::vector<DateLine> lines = DateLineList('2', s);
  if (ui.errors != 0) Fail("dates", "a date taken by the loader is refused by the dials: " + ui.lastMessage);
  if (!s.OwnDateLines.empty() && lines.size() != s.OwnDateLines.size())
    Fail("dates", "the dials draw " + std::to_string(lines.size()) + " lines for " +
                      std::to_string(s.OwnDateLines.size()) + " dates");

  // Saved into the section and loaded again (without the days file, which the
  // section takes precedence over as soon as it holds a line).
  if (s.OwnDateLines.empty()) return 0;
  if (!SaveDateLinesToSettingsFile(s.OwnDateLines, s.ReferenceYear, settingsFile))
    Fail("dates", "saving the dates failed");
  fs::remove(daysFile);
  DialSettings t = defaults;
  t.ReferenceYear = s.ReferenceYear;
  if (!LoadDateLinesFromSettingsFile(t, settingsFile, daysFile)) Fail("dates", "the saved dates do not load");
  if (t.OwnDateLines != s.OwnDateLines) Fail("dates", "the saved dates load differently");
  return 0;
}
