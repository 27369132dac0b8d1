// The annual tables, their export, the equation-of-time pairs and the page layouts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/UserInterface.h"
#include "draw/RecordingSurface.h"
#include "model/TextFile.h"
#include "tables/AnnualTable.h"
#include "tables/EotPairs.h"
#include "tables/TableExport.h"
#include "tables/TableLayout.h"
#include "text/Encoding.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

// Latitude 47.25, longitude -9.55 (east negative, as the export header prints it) and zone
// meridian -15; the 5.45° gap is what makes the longitude correction non-zero.
const Site kZurichZone{47.25, -9.55, -15.0};
// Longitude equals the zone meridian, so any longitude correction is zero and the cells show the
// bare equation of time.
const Site kOnZone{47.25, -15.0, -15.0};

// The row of day `day` in a table as built or shown.
const std::string& Row(const std::vector<std::string>& lines, int day) {
  // Rows are only searched below the month heading, so title and note lines that happen to begin
  // with digits are never mistaken for a day.
  const int heading = MonthHeadingIndex(lines);
  // The size check skips the blank separator lines before std::stoi reads the two-character day
  // field; a leading blank such as " 1." still parses as 1.
  for (size_t i = static_cast<size_t>(heading) + 1; i < lines.size(); ++i)
    if (lines[i].size() > 3 && std::stoi(lines[i].substr(0, 2)) == day && lines[i][2] == '.') return lines[i];
  // A static empty string lets the function return a reference even when no row matches, for
  // example day 31 in a table without one.
  static const std::string none;
  return none;
}

// Cell of `month` (1..12) in a day row: after "dd. " the cells have 6 (or 8)
// characters and, from February on, a blank before them.
std::string Cell(const std::string& row, int month, bool transit = false) {
  // Transit cells are hh:mm:ss (8 characters); the other kinds use 6, such as " -3:17".
  const size_t width = transit ? 8 : 6;
  // Each later month adds the cell width plus one blank: with width 6, February starts at 4 + 7 =
  // 11; with width 8, November starts at 4 + 10 * 9 = 94.
  const size_t start = 4 + (static_cast<size_t>(month) - 1) * (width + 1);
  return row.substr(start, width);
}

// The EoT table checks formatting, blanks for impossible dates and the German heading.
TEST(AnnualTable, EquationOfTimeCellsAndMissingDates) {
  const auto lines = BuildAnnualTable(2000, AnnualKind::EquationOfTime, kOnZone, Language::German);
  EXPECT_EQ(Cell(Row(lines, 1), 1), " -3:17");
  EXPECT_EQ(Cell(Row(lines, 11), 2), "-14:15");
  // February 30 does not exist, so its cell is six blanks of the same width as a filled cell,
  // which keeps every row the same length.
  EXPECT_EQ(Cell(Row(lines, 30), 2), "      ");
  EXPECT_EQ(Cell(Row(lines, 31), 4), "      ");  // 31 April
  EXPECT_NE(Cell(Row(lines, 29), 2), "      ");  // 2000 is a leap year
  EXPECT_EQ(Row(lines, 1).size(), Row(lines, 31).size());
  EXPECT_EQ(lines[0], "  Zeitgleichung in min:sec für 2000   (Zonenmeridian = -15.0° )");
  EXPECT_EQ(lines[7], "      Jan    Feb    Mar    Apr    Mai    Jun    Jul    Aug    Sep    Okt    Nov    Dez");
  // A blank line before days 1, 6, 11, 16, 21, 26: 9 head lines, 31 rows, 6 blanks.
  EXPECT_EQ(lines.size(), 8u + 31u + 6u);
}

// At Zurich the transit is 12:00 plus the longitude correction plus the equation of time, which is
// why 1 January reads 12:25 and not near 12:03.
TEST(AnnualTable, TransitTimesAtLongitudeOffZone) {
  const auto lines = BuildAnnualTable(2000, AnnualKind::MeridianPassage, kZurichZone, Language::English);
  EXPECT_EQ(Cell(Row(lines, 1), 1, true), "12:25:05");
  EXPECT_EQ(Cell(Row(lines, 3), 11, true), "12:05:23");
  EXPECT_EQ(Cell(Row(lines, 30), 2, true), "        ");
  EXPECT_EQ(lines[7],
            "      Jan      Feb      Mar      Apr      May      Jun      Jul      Aug      Sep      Oct      Nov      Dec");
  // The correction is 4 minutes per degree of the gap to the zone meridian: (-9.55 - -15) * 4 =
  // 21.8 min = 21:48.
  EXPECT_NE(lines[5].find(" -9.55° =  21:48 min:sec"), std::string::npos) << lines[5];
  // The three branches of the transit cell.
  EXPECT_EQ(TransitTimeText(1.0), "12:04:00");
  // A negative argument goes before noon: -2 * 4 = -8 min gives 11:52:00.
  EXPECT_EQ(TransitTimeText(-2.0), "11:52:00");
  // Past 60 minutes the hour rolls over: 16 * 4 = 64 min gives 13:04:00.
  EXPECT_EQ(TransitTimeText(16.0), "13:04:00");
  // A place far from its zone meridian: the hour changes, the minutes stay positive.
  EXPECT_EQ(TransitTimeText(-16.0), "10:56:00");
  // 31 * 4 = 124 min crosses two hours.
  EXPECT_EQ(TransitTimeText(31.0), "14:04:00");
  // 14.99999 * 4 = 59.99996 min rounds to a full 3600 s, so the result is 13:00:00 and not
  // 12:60:00.
  EXPECT_EQ(TransitTimeText(14.99999), "13:00:00");
  // A 45° gap moves the transit about 3 hours earlier, and the hour keeps its leading zero.
  const auto far = BuildAnnualTable(2000, AnnualKind::MeridianPassage, {40.0, -60.0, -15.0}, Language::English);
  EXPECT_EQ(Cell(Row(far, 1), 1, true).substr(0, 3), "09:");
}

// Kinds 0 to 3 are tested, and only kind 3 has the wide transit cells.
TEST(AnnualTable, CalendarRulesInEveryKind) {
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    // Kind 3 is the meridian passage table, the only one with 8-character cells.
    const bool transit = kind == 3;
    const auto k = static_cast<AnnualKind>(kind);
    const auto y1582 = BuildAnnualTable(1582, k, kZurichZone, Language::German);
    for (int day = 1; day <= 31; ++day) {
      const std::string& row = Row(y1582, day);
      // The slice starts one character before the October cell so it includes the cell's leading
      // blank: for 6-wide cells it starts at 4 + 9 * 7 - 1 = 66 and is 7 long.
      const std::string october = row.substr(4 + 9 * (transit ? 9 : 7) - 1, transit ? 9 : 7);
      // 5 to 14 October 1582 were dropped by the Gregorian reform, so those days show dashes and
      // no other day does.
      if (day >= 5 && day <= 14) {
        EXPECT_EQ(october, transit ? "   ----  " : "   ----") << day;
      } else {
        EXPECT_EQ(october.find("----"), std::string::npos) << day;
      }
    }
    const std::string blank(transit ? 8 : 6, ' ');
    // 1500 is a Julian leap year, 1700 is a Gregorian non-leap year and 1600 is a Gregorian leap
    // year, so 29 February appears, vanishes and appears again.
    EXPECT_NE(Cell(Row(BuildAnnualTable(1500, k, kZurichZone, Language::German), 29), 2, transit), blank);
    EXPECT_EQ(Cell(Row(BuildAnnualTable(1700, k, kZurichZone, Language::German), 29), 2, transit), blank);
    EXPECT_NE(Cell(Row(BuildAnnualTable(1600, k, kZurichZone, Language::German), 29), 2, transit), blank);
  }
}

// The shown form differs from the built table: the head lines are compressed and the blank line
// before day 1 is dropped.
TEST(AnnualTable, ShownTableKeepsTitleNotesHeadingAndRows) {
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    const auto k = static_cast<AnnualKind>(kind);
    const auto all = BuildAnnualTable(2021, k, kZurichZone, Language::English);
    // The shown form has the title, two note lines, a single-blank spacer, the heading at index 4
    // and day 1 directly below it.
    const auto shown = AnnualTableAsShown(2021, k, kZurichZone, Language::English);
    EXPECT_EQ(shown[0], all[0]);
    EXPECT_EQ(shown[3], " ");
    EXPECT_EQ(MonthHeadingIndex(shown), 4);
    EXPECT_EQ(shown[5].substr(0, 3), " 1.");  // no blank line before day 1
    // 5 head lines, 31 day rows and 5 blank lines (before days 6, 11, 16, 21 and 26).
    EXPECT_EQ(shown.size(), 5u + 31u + 5u);
    // Kinds 1 (EotLongitude) and 3 (MeridianPassage) depend on longitude, so only their note line
    // mentions the correction.
    const bool withLongitude = kind == 1 || kind == 3;
    EXPECT_EQ(shown[2].find("Correction for longitude") != std::string::npos, withLongitude) << shown[2];
  }
  // On a site with no longitude gap, the first note line is still the phrase chosen for the kind,
  // and it differs between kinds 0 and 1.
  EXPECT_EQ(AnnualTableAsShown(2021, AnnualKind::EquationOfTime, kOnZone, Language::English)[1], Phrase(81, Language::English));
  EXPECT_EQ(AnnualTableAsShown(2021, AnnualKind::EotLongitude, kOnZone, Language::English)[1], Phrase(118, Language::English));
  EXPECT_EQ(AnnualTableCaption(AnnualKind::MeridianPassage, Language::German), "Tabelle der Meridiandurchgänge");
}

TEST(AnnualTable, DeclinationCellsAreRounded) {
  const auto lines = BuildAnnualTable(2000, AnnualKind::Declination, kOnZone, Language::German);
  EXPECT_EQ(Cell(Row(lines, 1), 1), "-23.04");  // -23.0355 to 0.001, then to 0.01
  // 21 June, June column: the solstice declination, with a blank in the sign position.
  EXPECT_EQ(Cell(Row(lines, 21), 6), " 23.44");
}

// Splits a CSV file into rows of fields.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text, char sep) {
  // The split is a plain one on every separator, with no quoting. A trailing separator produces an
  // empty last field, and an empty line produces one empty field.
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : SplitTextLines(text)) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
      if (c == sep) {
        fields.push_back(field);
        field.clear();
      } else {
        field += c;
      }
    }
    fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

// Removes only spaces from both ends.
std::string Trimmed(std::string s) {
  // For an all-blank string find_first_not_of returns npos and the whole string is erased;
  // find_last_not_of then returns npos, npos + 1 wraps to 0, and the second erase does nothing, so
  // the result is "".
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Kinds 0 and 3 cover both cell widths. Each is exported with both separators and compared field
// by field with the text cells.
TEST(TableExport, AnnualCsvReadBackColumnByColumn) {
  for (int kind : {0, 3}) {
    SCOPED_TRACE(kind);
    const TableDocument doc = AnnualDocument(2000, kind, kZurichZone, Language::German);
    for (char sep : {',', ';'}) {
      const std::string text = ExportText(doc, TableFormat::Csv, std::string(1, sep));
      // Exported lines end in CRLF.
      EXPECT_NE(text.find("\r\n"), std::string::npos);
      const auto rows = ReadCsv(text, sep);
      // Head lines: " " + separator + line.
      EXPECT_EQ(rows[1].size(), 2u);
      EXPECT_EQ(rows[1][1], doc.lines[0]);
      size_t heading = 0;
      while (heading < rows.size() && rows[heading].size() != 13) ++heading;
      ASSERT_LT(heading, rows.size());
      const char* de[] = {"Jan", "Feb", "Mar", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
      for (int j = 1; j <= 12; ++j) EXPECT_EQ(Trimmed(rows[heading][static_cast<size_t>(j)]), de[j - 1]);
      // Every field of every row is the cell of its month in the table.
      for (int day = 1; day <= 31; ++day) {
        const std::string& row = Row(doc.lines, day);
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const auto& r) { return r.size() == 13 && Trimmed(r[0]) == std::to_string(day) + "."; });
        ASSERT_NE(it, rows.end()) << day;
        for (int m = 1; m <= 12; ++m)
          EXPECT_EQ(Trimmed((*it)[static_cast<size_t>(m)]), Trimmed(Cell(row, m, kind == 3))) << day << "/" << m;
      }
    }
  }
}

// Rise and set table for June 1999 at Zurich, with civil twilight.
TEST(TableExport, RiseSetCsvAndLocationLines) {
  const TableDocument month = RiseSetDocument(0, 6, 1999, kZurichZone, TwilightKind::Civil, Language::English);
  const auto text = ExportLines(month, TableFormat::Text, ";");
  // Text export puts the position lines, an empty line and a single-blank line before the
  // document's own lines.
  EXPECT_EQ(text[0], "  Table for  Position: Longitude (East neg.)...   -9.55");
  EXPECT_EQ(text[1], std::string(24, ' ') + "Latitude             ...   47.25");
  EXPECT_EQ(text[2], "");
  EXPECT_EQ(text[3], " ");
  EXPECT_EQ(text[4], month.lines[0]);

  const auto rows = ReadCsv(ExportText(month, TableFormat::Csv, ","), ',');
  // The row of 22 June: day, then 9 cells of 7 characters and a closing separator.
  const auto row22 = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.size() > 1 && Trimmed(r[0]) == "22."; });
  ASSERT_NE(row22, rows.end());
  // 11 fields: the day, nine cells and an empty field after the closing separator.
  ASSERT_EQ(row22->size(), 11u);
  EXPECT_EQ(Trimmed((*row22)[1]), "4:25");
  EXPECT_EQ(Trimmed((*row22)[2]), "20:22");
  EXPECT_EQ(Trimmed((*row22)[3]), "21:02");
  EXPECT_EQ(Trimmed((*row22)[4]), "3:46");
  EXPECT_EQ(Trimmed((*row22)[7]), "-1:52");
  EXPECT_EQ(Trimmed((*row22)[8]), "23.44");
  EXPECT_EQ((*row22)[10], "");

  const TableDocument half = RiseSetDocument(1, 1, 2000, kZurichZone, TwilightKind::Civil, Language::German);
  const auto hrows = ReadCsv(ExportText(half, TableFormat::Csv, ";"), ';');
  const auto row1 = std::find_if(hrows.begin(), hrows.end(), [](const auto& r) { return r.size() > 1 && Trimmed(r[0]) == "1."; });
  ASSERT_NE(row1, hrows.end());
  // This layout has more columns, 20 fields per day row.
  ASSERT_EQ(row1->size(), 20u);
  EXPECT_EQ(Trimmed((*row1)[1]), "8:09");
  EXPECT_EQ(Trimmed((*row1)[2]), "16:42");
  EXPECT_EQ(Trimmed((*row1)[3]), "-3:17");
}

// Answers the save dialog with a name and the separator question with an answer.
struct ExportFixture : ::testing::Test {
  // The process id in the folder name keeps test processes running at the same time from sharing a
  // folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("skiag-tables-" + std::to_string(getpid()));
  ScriptedUserInterface ui;
  // Declared after ui, so it is built after ui and destroyed before it. The scripted answers then
  // serve ExportTable's dialogs for the fixture's whole lifetime.
  ScopedUserInterface scoped{ui};
  void SetUp() override { std::filesystem::create_directories(dir); }
  // remove_all also clears any subfolders a test creates, such as busy.txt.
  void TearDown() override { std::filesystem::remove_all(dir); }
  static std::string Read(const std::filesystem::path& p) {
    // Binary mode keeps the CR bytes, so the CRLF checks see exactly what was written.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

// Each export pops one file name and one separator answer. Exporting twice with two answers shows
// that the question is asked each time rather than remembered.
TEST_F(ExportFixture, SeparatorIsAskedOnEveryCsvExport) {
  const TableDocument doc = AnnualDocument(2000, 2, kOnZone, Language::German);
  ui.files.push_back((dir / "decl.CSV").string());
  // The answer No selects the comma.
  ui.answers.push_back(Answer::No);  // comma
  const auto first = ExportTable(doc);
  ASSERT_TRUE(first);
  // A name ending ".CSV" comes back with a lowercase ".csv" extension.
  EXPECT_EQ(*first, (dir / "decl.csv").string());
  const std::string comma = Read(*first);
  EXPECT_NE(comma.find("Jan ,"), std::string::npos);
  EXPECT_EQ(comma.find(';'), std::string::npos);

  // The same path is used again, so the second export overwrites the first file.
  ui.files.push_back((dir / "decl.csv").string());
  ui.answers.push_back(Answer::Yes);  // semicolon
  ASSERT_TRUE(ExportTable(doc));
  const std::string semicolon = Read(dir / "decl.csv");
  EXPECT_NE(semicolon.find("Jan ;"), std::string::npos);
  EXPECT_EQ(semicolon.find(','), std::string::npos);
  EXPECT_EQ(ui.fileChoices.back().filter, "Textdatei (*.TXT)|*.TXT|Excel-Datei (*.CSV)|*.CSV");
  EXPECT_EQ(ui.fileChoices.back().initialName, "Tabelle");
}

// No separator answer is queued, so a text export must not ask the question.
TEST_F(ExportFixture, TextExportIsWindows1252WithCrLf) {
  const TableDocument doc = AnnualDocument(2000, 0, kOnZone, Language::German);
  ui.files.push_back((dir / "eot").string());
  const auto name = ExportTable(doc);
  ASSERT_TRUE(name);
  // A name with no extension gets ".txt" appended.
  EXPECT_EQ(*name, (dir / "eot.txt").string());
  const std::string bytes = Read(*name);
  // The file bytes equal the UTF-8 export converted to Windows-1252.
  EXPECT_EQ(bytes, Utf8ToCp1252(ExportText(doc, TableFormat::Text, ";")));
  EXPECT_NE(bytes.find("f\xFCr 2000"), std::string::npos);  // "für" in Windows-1252
  // The first head line is a single blank, followed by CRLF.
  EXPECT_EQ(bytes.substr(0, 3), " \r\n");
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ExportFixture, CancelLeavesNoFileAndFailureKeepsTheOldOne) {
  const TableDocument doc = AnnualDocument(2000, 0, kOnZone, Language::German);
  // A nullopt file name acts as a cancelled dialog: the export fails and the folder stays empty.
  ui.files.push_back(std::nullopt);
  EXPECT_FALSE(ExportTable(doc));
  EXPECT_TRUE(std::filesystem::is_empty(dir));

  // The parent folder does not exist, so opening the file fails and an error message with the path
  // is shown.
  ui.files.push_back((dir / "missing" / "t.txt").string());
  EXPECT_FALSE(ExportTable(doc));
  EXPECT_TRUE(ui.Showed("Open error: File  " + (dir / "missing" / "t.txt").string()));

  // A folder in the file's place is never replaced.
  std::filesystem::create_directories(dir / "busy.txt");
  ui.files.push_back((dir / "busy.txt").string());
  EXPECT_FALSE(ExportTable(doc));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "busy.txt"));
}

TEST(EotPairs, RowsArePairsOfEqualDeclination) {
  // Each pair is n rows expected: n/2 + 1, for example 72 steps of 5° from 90 to 270 give 36 + 1 =
  // 37 rows.
  for (const auto& [n, rows] : {std::pair{72, 37}, std::pair{288, 145}, std::pair{360, 181}}) {
    SCOPED_TRACE(n);
    std::vector<EotPairRecord> records;
    const auto lines = BuildPairsTable(n, 2000, "/", Language::German, &records);
    int count = 0;
    double first = -1, last = -1;
    for (const std::string& line : lines) {
      // Only lines containing "Vgl." are pair rows; their fields are split on the "/" separator
      // passed to BuildPairsTable.
      if (line.find("Vgl.") == std::string::npos) continue;
      ++count;
      std::vector<std::string> f;
      std::stringstream in(line);
      for (std::string part; std::getline(in, part, '/');) f.push_back(part);
      ASSERT_GE(f.size(), 9u);
      const double l1 = std::stod(f[0]), l2 = std::stod(f[1]);
      if (first < 0) first = l1;
      last = l1;
      // Pairs are mirror longitudes of equal declination: 90 and 90 sum to 180, and 270 and 270
      // sum to 540, which is 180 mod 360.
      EXPECT_NEAR(std::fmod(l1 + l2, 360.0), 180.0, 1e-9) << line;
      const std::string et1 = Trimmed(f[6]), et2 = Trimmed(f[7]);
      // "0:00" has no sign, so it cannot be negated as text and must match itself.
      if (et1 == "0:00") {
        EXPECT_EQ(et2, "0:00");
      } else {
        // Otherwise the second equation of time is the first with its sign flipped.
        EXPECT_EQ(et1[0] == '-' ? et1.substr(1) : "-" + et1, et2) << line;
      }
    }
    EXPECT_EQ(count, rows);
    EXPECT_DOUBLE_EQ(first, 90.0);
    EXPECT_DOUBLE_EQ(last, 270.0);
    // One record per step, including both ends: n + 1.
    EXPECT_EQ(records.size(), static_cast<size_t>(n) + 1);
  }
}

TEST(EotPairs, SeriesAgreesWithKeplerAndWithTheEphemeris) {
  // With 360 steps the records are one degree apart, so index 90 is longitude 90.
  const auto records = ComputeEquationOfTimePairs(360, 2000);
  for (const EotPairRecord& r : records) {
    EXPECT_NEAR(std::stod(r.SeriesText), std::stod(r.KeplerText), 30.0) << r.Longitude;
    // The partner of longitude L is 180 - L up to 180 and 540 - L beyond it, for example L = 200
    // gives 340.
    EXPECT_EQ(r.Partner + static_cast<int>(r.Longitude), r.Longitude <= 180 ? 180 : 540);
  }
  // At the June solstice (L = 90) the equation of time is about -1.7 min.
  EXPECT_NEAR(records[90].SeriesSeconds, -100, 30);
  // At the solstice the declination equals the obliquity, about 23.439°.
  EXPECT_NEAR(records[90].Declination, 23.439, 0.001);
  // Negative seconds keep the sign in front of the minutes: -75 s is -1:15.
  EXPECT_EQ(FormatSeconds(-75), "-1:15");
  EXPECT_EQ(FormatSeconds(5), "0:05");
  EXPECT_EQ(FormatSeconds(0), "0:00");
  // The row count is right-aligned in a 4-character field.
  EXPECT_EQ(PairsRecordHeading(72), " nr    lam   delta   EoT[s]  Eotsym   (  72 Zeilen)");
}

// Three window sizes check that the chosen font fits both the height and the width less the 16
// margin.
TEST(TableLayout, FontShrinksUntilTheTableFitsTheWindow) {
  const auto shown = AnnualTableAsShown(2000, AnnualKind::MeridianPassage, kZurichZone, Language::English);
  const TableRenderSpec spec = AnnualRenderSpec(shown);
  for (const auto& [w, h] : {std::pair{1024.0, 640.0}, std::pair{1920.0, 950.0}, std::pair{600.0, 400.0}}) {
    RecordingSurface surface(w, h);
    const TableFit fit = FitTable(surface, shown, spec, w, h, 16);
    // 42 line heights must fit into the window height.
    EXPECT_LE(fit.lineHeight * 42, h) << w;
    EXPECT_LE(fit.width, w - 16) << w;
    EXPECT_LE(fit.points, 11);
    DrawTableImage(surface, shown, spec, fit, Rgb{});
    EXPECT_TRUE(surface.HasText("12:25:05"));
    EXPECT_TRUE(surface.OpsOfKind(RecordingSurface::Kind::Text).front()->font.bold);
  }
  RecordingSurface big(4000, 3000);
  // Even with ample room the size stays capped at 11 points.
  EXPECT_EQ(FitTable(big, shown, spec, 4000, 3000, 16).points, 11);
}

TEST(TableLayout, PrintedPagesStayOnThePage) {
  // Page widths: the narrow EoT table prints in portrait and the wide transit table in landscape.
  const double portrait = 1960, landscape = 2800;
  struct Case {
    std::vector<std::string> lines;
    bool transit;
    double width;
  };
  for (const Case& c : {Case{BuildAnnualTable(2000, AnnualKind::EquationOfTime, kOnZone, Language::German), false, portrait},
                        Case{BuildAnnualTable(2000, AnnualKind::MeridianPassage, kZurichZone, Language::German), true, landscape}}) {
    RecordingSurface page(c.width, 2000);
    DrawAnnualTablePage(page, c.lines, c.transit, c.width);
    for (const auto* op : page.OpsOfKind(RecordingSurface::Kind::Text))
      EXPECT_LE(op->points[0].x + page.TextWidth(op->text), c.width + 1) << op->text;
    // Two frames and four separators.
    EXPECT_EQ(page.OpsOfKind(RecordingSurface::Kind::Rectangle).size(), 2u);
    EXPECT_EQ(page.OpsOfKind(RecordingSurface::Kind::Line).size(), 4u);
    EXPECT_TRUE(page.HasText(c.transit ? "12:25:05" : " -3:17"));
  }
  const auto half = RiseSetDocument(2, 1, 2000, kZurichZone, TwilightKind::Civil, Language::English).lines;
  RecordingSurface page(landscape, 2000);
  // The rise and set page is laid out in landscape, and its last text item is italic.
  DrawRiseSetTablePage(page, half, true, landscape);
  for (const auto* op : page.OpsOfKind(RecordingSurface::Kind::Text))
    EXPECT_LE(op->points[0].x + page.TextWidth(op->text), landscape + 1);
  EXPECT_TRUE(page.OpsOfKind(RecordingSurface::Kind::Text).back()->font.italic);
}

}  // namespace
}  // namespace skiagraf
