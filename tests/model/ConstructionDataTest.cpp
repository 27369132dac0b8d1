/*
 * Tests how designs (.skiag files) and the settings file are saved and loaded. It covers round
 * trips, the file-dialog choices, reload messages, the date-line section of the settings file, the
 * separate days file, and the repair of faulty designs into numbered backups. Each test works on
 * files named through Path and checks both what is left on disk and the messages collected in
 * ui.shown. Entries put into ui.files and ui.answers are what the file dialogs and the Yes/No
 * question return, so each test sets them before the call that reads them.
 */
#include "model/ConstructionData.h"

#include <gtest/gtest.h>

#include "FieldTable.h"
#include "dials/common/DateLines.h"
#include "ModelTestSupport.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

using testing_support::ChangedSettings;
using testing_support::ModelFileTest;

// Every test below runs in this ModelFileTest fixture, and each file name is passed through Path
// before use.
class ConstructionDataTest : public ModelFileTest {};

TEST_F(ConstructionDataTest, SavedDesignLoadsBackLineForLine) {
  DialSettings design = ChangedSettings();
  // ChangedSettings sets TemporalHourLines to true, which the field table marks as not carried by
  // the file; here it is set back to false before saving.
  design.TemporalHourLines = false;
  const auto path = Path("myDial.skiag");
  ASSERT_TRUE(SaveConstructionData(design, path));
  // A successful save reports the full path followed by the German saved notice, under the
  // Information caption.
  EXPECT_TRUE(ui.Showed(path.string() + " gespeichert!"));
  EXPECT_EQ(ui.shown.back().title, Caption(CaptionKind::Information));

  DialSettings loaded = DefaultDialSettings();
  // Loading into a default record means every field compared below must come from the file,
  // because each changed value differs from its default.
  const SettingsReadResult result = LoadConstructionData(loaded, path);
  EXPECT_TRUE(result.Opened);
  EXPECT_FALSE(result.Faulty());
  EXPECT_EQ(loaded.ColorPalette, design.ColorPalette);  // the design's own colours
  // Both records are written with the same arguments and compared as text, so every field the list
  // writes must have come back unchanged.
  EXPECT_EQ(WriteSettingsList(loaded, false, {}), WriteSettingsList(design, false, {}));
}

TEST_F(ConstructionDataTest, DesignColoursNeverComeFromTheSettingsFile) {
  DialSettings settings = DefaultDialSettings();
  // Pen 0 gets 111 in the settings file and 222 in the design, so the two sources can be told
  // apart in the saved design.
  settings.ColorPalette.Pens[0] = 111;
  ASSERT_TRUE(CreateSettingsFile(settings, Path("skiag.ini")));
  DialSettings design = DefaultDialSettings();
  design.ColorPalette.Pens[0] = 222;
  ASSERT_TRUE(SaveConstructionData(design, Path("d.skiag")));
  // Index 20 of the saved design, its 21st line, holds pen 0, and it is the design's 222 rather
  // than the 111 of skiag.ini.
  EXPECT_EQ((*LoadTextLines(Path("d.skiag")))[20], "222");
}

TEST_F(ConstructionDataTest, LoadingReplacesTheOwnDateLines) {
  DialSettings design = DefaultDialSettings();
  const auto path = Path("d.skiag");
  ASSERT_TRUE(SaveConstructionData(design, path));  // empty date section
  DialSettings s = DefaultDialSettings();
  // A date line present before loading must not survive a file whose date section is empty.
  s.OwnDateLines = {"01/03    ( 01. Mar )"};
  LoadConstructionData(s, path);
  EXPECT_TRUE(s.OwnDateLines.empty());
}

TEST_F(ConstructionDataTest, UnreadableFileIsReported) {
  DialSettings s = DefaultDialSettings();
  // For a file that does not exist, Opened is false and Message(24) is shown with the suffix 4;
  // ReloadReportsTheFile gets the suffix 3 when the path is a folder.
  const SettingsReadResult result = LoadConstructionData(s, Path("missing.skiag"));
  EXPECT_FALSE(result.Opened);
  EXPECT_TRUE(ui.Showed(Message(24) + "4"));
}

TEST_F(ConstructionDataTest, DialogsOfferTheirNamesAndCancelDoesNothing) {
  DialSettings s = DefaultDialSettings();
  // With ui.files holding a single std::nullopt, SaveConstructionDataAs returns false and nothing
  // is added to ui.shown.
  ui.files = {std::nullopt};
  EXPECT_FALSE(SaveConstructionDataAs(s));
  EXPECT_TRUE(ui.shown.empty());

  const auto target = Path("chosen.skiag");
  // When the next choice is a real path, the design is written there and the call returns true.
  ui.files = {target.string()};
  EXPECT_TRUE(SaveConstructionDataAs(s));
  EXPECT_TRUE(std::filesystem::exists(target));

  // The latitude is changed only after saving, so loading the chosen file must bring back the
  // default 47.251315 that was saved.
  s.Latitude = 5.0;
  ui.files = {target.string()};
  EXPECT_TRUE(LoadConstructionDataFrom(s));
  EXPECT_DOUBLE_EQ(s.Latitude, 47.251315);

  // These checks cover the dialog descriptions only: the save choice proposes myDial.skiag with
  // the extension skiag, and its filter lists *.skiag.
  const FileChoice save = SaveConstructionDataChoice(Language::German);
  EXPECT_EQ(save.title, Caption(CaptionKind::SaveConstruction, Language::German));
  EXPECT_EQ(save.initialName, "myDial.skiag");
  EXPECT_EQ(save.defaultExtension, "skiag");
  EXPECT_NE(save.filter.find("*.skiag"), std::string::npos);
  const FileChoice load = LoadConstructionDataChoice(Language::English);
  EXPECT_EQ(load.title, Caption(CaptionKind::LoadConstruction, Language::English));
  // The filter is made of description and pattern pairs separated by |, so loading accepts .ini
  // and .skiag and also offers all files.
  EXPECT_EQ(load.filter, "Start Configuration (*.ini,*.skiag)|*.ini;*.skiag|All Files (*.*)|*.*");
  // Settings are proposed as skiag.ini with the extension ini, and they use the same filter as
  // designs.
  EXPECT_EQ(SaveSettingsChoice(Language::German).initialName, "skiag.ini");
  EXPECT_EQ(SaveSettingsChoice(Language::German).defaultExtension, "ini");
  EXPECT_EQ(SaveSettingsChoice(Language::German).filter, save.filter);
}

// Saving the settings from the menu proposes the settings file that the program reads
// at start-up, so the saved settings are the ones found at the next start.
TEST_F(ConstructionDataTest, SettingsSaveDialogOpensOnTheSettingsFile) {
  const auto settings = Path("config/skiag.ini");
  std::filesystem::create_directories(settings.parent_path());
  DialSettings s = DefaultDialSettings();
  s.Latitude = 48.133333;
  ui.files = {settings.string()};
  // The path passed as the second argument is the one proposed: the single recorded file choice
  // must carry it in full as initialName.
  ASSERT_TRUE(SaveSettingsAs(s, settings));
  ASSERT_EQ(ui.fileChoices.size(), 1u);
  EXPECT_EQ(ui.fileChoices[0].initialName, settings.string());
  DialSettings back = DefaultDialSettings();
  // Reading the chosen file back yields 48.133333, so the dialog's answer was used as the target.
  EXPECT_TRUE(ReadSettingsFile(back, settings).Opened);
  EXPECT_DOUBLE_EQ(back.Latitude, 48.133333);
}

TEST_F(ConstructionDataTest, ReloadReportsTheFile) {
  const auto settings = Path("skiag.ini");
  ASSERT_TRUE(CreateSettingsFile(DefaultDialSettings(), settings));
  DialSettings s = DefaultDialSettings();
  s.Latitude = 3.0;
  // The reload reads the file into s, replaces the changed latitude 3.0 with the file's default,
  // and names the file in the German loaded notice.
  EXPECT_TRUE(ReloadSettingsFile(s, settings));
  EXPECT_TRUE(ui.Showed(settings.string() + " geladen!"));
  EXPECT_DOUBLE_EQ(s.Latitude, 47.251315);

  ui.shown.clear();
  std::filesystem::remove(settings);
  // With the file replaced by a folder of the same name, the reload fails, shows Message(24) with
  // the suffix 3, and gives no loaded notice.
  std::filesystem::create_directory(settings);
  EXPECT_FALSE(ReloadSettingsFile(s, settings));
  EXPECT_TRUE(ui.Showed(Message(24) + "3"));
  EXPECT_FALSE(ui.Showed("geladen"));
}

// --- the date lines of the settings file ------------------------------------------------

TEST_F(ConstructionDataTest, SaveDateLinesReplacesOnlyTheSection) {
  const auto settings = Path("skiag.ini");
  // The file has lines before the section, and only what follows [Datumslinien] may be rewritten.
  const std::vector<std::string> head = {"2024", "line 2", "[Datumslinien]", "01/01    ( 01. Jan )"};
  WriteLines(settings, head);
  const std::vector<std::string> list = {"29/02    ( 29. Feb )", "", "31/04    ( 31. Apr )", "05/07    ( 05. Jul )"};
  // With the year 2024, 29/02 is kept. 31/04 is refused with a message and dropped, and the empty
  // entry is dropped without a message.
  EXPECT_TRUE(SaveDateLinesToSettingsFile(list, 2024, settings));
  EXPECT_EQ(*LoadTextLines(settings), (std::vector<std::string>{"2024", "line 2", "[Datumslinien]",
                                                                "29/02    ( 29. Feb )", "05/07    ( 05. Jul )"}));
  EXPECT_TRUE(ui.Showed("31/04    ( 31. Apr ): Datum fehlerhaft!"));
}

TEST_F(ConstructionDataTest, SaveDateLinesAppendsAMissingSection) {
  const auto settings = Path("skiag.ini");
  WriteLines(settings, {"a", "b"});
  // When there is no section yet, the header and the given lines are added after the existing
  // lines.
  EXPECT_TRUE(SaveDateLinesToSettingsFile({"05/07    ( 05. Jul )"}, 2024, settings));
  EXPECT_EQ(*LoadTextLines(settings), (std::vector<std::string>{"a", "b", "[Datumslinien]", "05/07    ( 05. Jul )"}));
}

TEST_F(ConstructionDataTest, SaveDateLinesWithoutSettingsFileDoesNothing) {
  // Without a settings file, the call returns false and creates no file.
  EXPECT_FALSE(SaveDateLinesToSettingsFile({"05/07"}, 2024, Path("skiag.ini")));
  EXPECT_FALSE(std::filesystem::exists(Path("skiag.ini")));
}

TEST_F(ConstructionDataTest, LoadDateLinesSkipsEmptyAndFaultyLines) {
  const auto settings = Path("skiag.ini");
  // The section holds a valid date, an empty line, the impossible 31/04 and another valid date;
  // the line before the header is not read as a date.
  WriteLines(settings, {"x", "[Datumslinien]", "01/03    ( 01. Mar )", "", "31/04", "21/12    ( 21. Dez )"});
  DialSettings s = DefaultDialSettings();
  // The previous list is replaced, not extended.
  s.OwnDateLines = {"old"};
  EXPECT_TRUE(LoadDateLinesFromSettingsFile(s, settings, Path("skiag_days.ini")));
  EXPECT_EQ(s.OwnDateLines, (std::vector<std::string>{"01/03    ( 01. Mar )", "21/12    ( 21. Dez )"}));
  EXPECT_TRUE(ui.Showed("31/04: Datum fehlerhaft!"));
}

TEST_F(ConstructionDataTest, LoadedDatesAreKeptInTheFormTheDialsRead) {
  // The date check takes a day or month of one digit; the dials and the sorting read
  // the day from characters 1-2 and the month from 4-5, so such a line is kept as
  // the entry of its date. Lines already in that form stay as they are.
  const auto settings = Path("skiag.ini");
  // These are short forms: a one-digit day and month, blanks inside the date, text after the date,
  // a full entry with its own label, and a bare two-digit date.
  WriteLines(settings, {"x", "[Datumslinien]", "1/3", " 5/ 7", "9/11 Martini", "21/06    ( 21. Juni )", "29/02"});
  DialSettings s = DefaultDialSettings();
  // The reference year 2024 lets 29/02 pass the date check.
  s.ReferenceYear = 2024;
  ASSERT_TRUE(LoadDateLinesFromSettingsFile(s, settings, Path("skiag_days.ini")));
  // Short forms are rebuilt as the full entry with the month's abbreviation, dropping extra text
  // such as Martini, while 21/06 with its own label and 29/02 stay as written.
  EXPECT_EQ(s.OwnDateLines, (std::vector<std::string>{"01/03    ( 01. Mar )", "05/07    ( 05. Jul )",
                                                      "09/11    ( 09. Nov )", "21/06    ( 21. Juni )", "29/02"}));
  ui.shown.clear();
  s.DateLineMode = '2';
  // Building the list for mode '2' must show no message, which shows that every stored line can be
  // read by the dials.
  const std::vector<DateLine> lines = DateLineList('2', s);
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
  ASSERT_EQ(lines.size(), 5u);
  // Labels put the day right-aligned in two characters and the month in two digits: 1/3 becomes "
  // 1.03.".
  EXPECT_EQ(lines[0].label, " 1.03.");
  EXPECT_EQ(lines[1].label, " 5.07.");
  EXPECT_EQ(lines[2].label, " 9.11.");
  EXPECT_EQ(lines[4].label, "29.02.");
}

TEST_F(ConstructionDataTest, LoadDateLinesFallsBackToTheDaysFile) {
  const auto settings = Path("skiag.ini");
  const auto days = Path("skiag_days.ini");
  WriteLines(settings, {"x", "[Datumslinien]"});
  // An empty section falls back to the days file, where the empty line and xx are dropped.
  WriteLines(days, {"05/07    ( 05. Jul )", "", "xx"});
  DialSettings s = DefaultDialSettings();
  EXPECT_TRUE(LoadDateLinesFromSettingsFile(s, settings, days));
  EXPECT_EQ(s.OwnDateLines, (std::vector<std::string>{"05/07    ( 05. Jul )"}));

  // Neither source: a warning, the list unchanged.
  ui.shown.clear();
  std::filesystem::remove(days);
  // With the days file removed there is no source, so the call returns false, shows Message(63)
  // under the Problem caption, and keeps the one line loaded before.
  EXPECT_FALSE(LoadDateLinesFromSettingsFile(s, settings, days));
  EXPECT_TRUE(ui.Showed(Message(63)));
  EXPECT_EQ(ui.shown.back().title, Caption(CaptionKind::Problem));
  EXPECT_EQ(s.OwnDateLines.size(), 1u);
}

TEST_F(ConstructionDataTest, DaysFileKeepsLinesAsTheyAre) {
  const auto days = Path("skiag_days.ini");
  DialSettings s = DefaultDialSettings();
  // Before the days file exists, loading it returns false.
  EXPECT_FALSE(LoadDaysFile(s, days));
  s.OwnDateLines = {"05/07    ( 05. Jul )", "anything"};
  // The days file is written line by line with CRLF endings and without a date check, so
  // "anything" is kept as well.
  ASSERT_TRUE(SaveDaysFile(s.OwnDateLines, days));
  EXPECT_EQ(Bytes(days), "05/07    ( 05. Jul )\r\nanything\r\n");
  DialSettings r = DefaultDialSettings();
  EXPECT_TRUE(LoadDaysFile(r, days));
  EXPECT_EQ(r.OwnDateLines, s.OwnDateLines);
  // Saving onto dir fails and shows Message(18).
  EXPECT_FALSE(SaveDaysFile(s.OwnDateLines, dir));
  EXPECT_TRUE(ui.Showed(Message(18)));
}

// A faulty design repaired with Yes is moved to a backup of its own. Two designs of one
// folder used to share "skiag_ini.bak": the second repair replaced the first one's
// backup, and the first design's only original was gone.
TEST_F(ConstructionDataTest, EveryRepairedDesignKeepsItsOwnOriginal) {
  // Index 11 is the 12th line, which matches the 1-based FaultLine of 12 expected below.
  auto faulty = [](const std::string& line12) {
    std::vector<std::string> lines = DefaultLines();
    lines[11] = line12;  // a start hour out of 0 .. 24: reading stops at line 12
    return lines;
  };
  WriteLines(Path("a.skiag"), faulty("30"));
  WriteLines(Path("b.skiag"), faulty("31"));
  // This file holds the settings file's backup name, and no design repair may change it.
  WriteBytes(Path("skiag_ini.bak"), "the settings file's own backup");
  const std::string a = Bytes(Path("a.skiag")), b = Bytes(Path("b.skiag"));

  struct Repair {
    const char* design;
    std::string original;
    const char* backup;
  };
  const std::string a2 = a + "\r\n", a3 = a + "\r\n\r\n";  // later faulty versions of a.skiag
  // a.skiag is repaired three times: the first backup takes a.skiag.bak and later ones take the
  // next free numbered names .1.bak and .2.bak, while b.skiag gets its own b.skiag.bak.
  const Repair repairs[] = {{"a.skiag", a, "a.skiag.bak"},
                            {"b.skiag", b, "b.skiag.bak"},
                            {"a.skiag", a2, "a.skiag.1.bak"},
                            {"a.skiag", a3, "a.skiag.2.bak"}};
  for (const Repair& r : repairs) {
    WriteBytes(Path(r.design), r.original);
    ui.shown.clear();
    // The repair question is answered with Yes, and each pass loads into a fresh default record.
    ui.answers = {Answer::Yes};
    DialSettings s = DefaultDialSettings();
    const SettingsReadResult result = LoadConstructionData(s, Path(r.design));
    EXPECT_EQ(result.FaultLine, 12) << r.backup;
    EXPECT_TRUE(result.Repaired) << r.backup;
    EXPECT_EQ(result.Backup, Path(r.backup));
    // The message names the file the original was saved as.
    EXPECT_TRUE(ui.Showed("Die alte Version von " + std::string(r.design) + " ist unter dem Namen " + r.backup +
                          " gespeichert."))
        << r.backup;
    EXPECT_FALSE(ui.Showed(Message(37))) << r.backup;  // that one speaks of SKIAG.INI
    // After the repair, the design holds exactly the default lines.
    EXPECT_EQ(*LoadTextLines(Path(r.design)), DefaultLines()) << r.backup;  // rewritten with the defaults
  }
  // Every original is still there, byte for byte, and nothing else was touched.
  EXPECT_EQ(Bytes(Path("a.skiag.bak")), a);
  EXPECT_EQ(Bytes(Path("b.skiag.bak")), b);
  EXPECT_EQ(Bytes(Path("a.skiag.1.bak")), a2);
  EXPECT_EQ(Bytes(Path("a.skiag.2.bak")), a3);
  EXPECT_EQ(Bytes(Path("skiag_ini.bak")), "the settings file's own backup");
}

// The message in English, and a backup name taken by something that is no file.
TEST_F(ConstructionDataTest, ADesignBackupNeverReplacesWhatHoldsItsName) {
  // Messages are in English here, and the directory d.skiag.bak and the dangling link
  // d.skiag.1.bak occupy the first two backup names.
  SetCurrentLanguage(Language::English);
  std::vector<std::string> lines = DefaultLines();
  lines[11] = "30";
  WriteLines(Path("d.skiag"), lines);
  const std::string original = Bytes(Path("d.skiag"));
  std::filesystem::create_directory(Path("d.skiag.bak"));
  std::filesystem::create_symlink(Path("nowhere"), Path("d.skiag.1.bak"));  // a dangling link
  ui.answers = {Answer::Yes};
  DialSettings s = DefaultDialSettings();
  const SettingsReadResult result = LoadConstructionData(s, Path("d.skiag"));
  EXPECT_TRUE(result.Repaired);
  // The backup goes to the first name that nothing holds, d.skiag.2.bak.
  EXPECT_TRUE(ui.Showed("Old Version of d.skiag is saved as d.skiag.2.bak."));
  EXPECT_EQ(Bytes(Path("d.skiag.2.bak")), original);
  EXPECT_TRUE(std::filesystem::is_directory(Path("d.skiag.bak")));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("d.skiag.1.bak")));
  // The link's target was not created, so nothing was written through the link.
  EXPECT_FALSE(std::filesystem::exists(Path("nowhere")));
}

// When no backup can be made the design stays as it is and the message names it.
TEST_F(ConstructionDataTest, ADesignThatCannotBeBackedUpIsLeftAsItIs) {
  for (Language language : {Language::German, Language::English}) {
    SetCurrentLanguage(language);
    // The longest name a folder takes: with ".bak" added it is one too long.
    const std::string name = std::string(251, 'n') + ".sk";
    ASSERT_EQ(name.size(), 254u);
    std::vector<std::string> lines = DefaultLines();
    lines[11] = "30";
    WriteLines(Path(name), lines);
    const std::string original = Bytes(Path(name));
    ui.shown.clear();
    ui.answers = {Answer::Yes};
    DialSettings s = DefaultDialSettings();
    // Because the backup name cannot be created, the repair is refused even after Yes, and no
    // backup path is returned.
    const SettingsReadResult result = LoadConstructionData(s, Path(name));
    EXPECT_FALSE(result.Repaired);
    EXPECT_TRUE(result.Backup.empty());
    EXPECT_TRUE(ui.Showed(language == Language::English ? "Could not generate backup-file of " + name + " !"
                                                        : "Von " + name + " konnte keine Sicherungsdatei angelegt werden!"));
    // The design file keeps its original bytes.
    EXPECT_EQ(Bytes(Path(name)), original);
  }
}

}  // namespace
}  // namespace skiagraf
