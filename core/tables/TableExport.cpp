/*
 * Builds the documents the tables window shows and writes them as text or CSV files.
 * AnnualDocument and RiseSetDocument fill a TableDocument with the shown lines, the content kind,
 * the site and the language. ExportLines ensures a leading blank line, adds two site lines for
 * rise/set tables, and then either copies the lines or cuts every row into fixed character columns
 * for CSV. ExportText ends each line with CR LF, and WriteTableFile converts to Windows-1252
 * before saving. ExportTable runs the save dialog, the separator question and the error message in
 * that order.
 */
#include "tables/TableExport.h"

#include "astro/RiseSetTables.h"
#include "base/NumberFormat.h"
#include "base/UserInterface.h"
#include "model/TextFile.h"
#include "tables/AnnualTable.h"
#include "text/Encoding.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// Characters first..last (1-based) of a line; empty beyond its end.
std::string Columns(const std::string& line, int first, int last) { return CharacterSlice(line, first, last); }

bool IsRiseSet(TableContent c) { return c == TableContent::RiseSetMonth || c == TableContent::RiseSetHalfYear; }

// Index of the first heading line of a rise/set table (after the blank first line,
// title and location): the first line after a blank line.
int RiseSetHeadingIndex(const std::vector<std::string>& lines) {
  // Starting at 2 skips the blank first line and the title. When no blank-to-text step is found,
  // the result is lines.size(), so RiseSetCsv passes every line through whole.
  for (size_t i = 2; i < lines.size(); ++i)
    if (lines[i - 1] == " " && lines[i] != " ") return static_cast<int>(i);
  return static_cast<int>(lines.size());
}

void AnnualCsv(const std::vector<std::string>& lines, bool transit, const std::string& sep,
               std::vector<std::string>& out) {
  // With no month heading (-1), every line passes through as one field after an empty first field.
  const int heading = MonthHeadingIndex(lines);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (heading < 0 || static_cast<int>(i) < heading) {
      out.push_back(" " + sep + line);
      continue;
    }
    // The day label takes columns 1..3. Each cell is a 7-character window that includes the space
    // before it: cell j=2 of a normal table spans 11..17. Transit cells are 9 wide, since
    // "hh:mm:ss" plus its space.
    std::string row = Columns(line, 1, 3);
    for (int j = 1; j <= 12; ++j)
      row += sep + (transit ? Columns(line, 9 * j - 5, 9 * j + 3) : Columns(line, 7 * j - 3, 7 * j + 3));
    out.push_back(row);
  }
}

void RiseSetCsv(const std::vector<std::string>& lines, bool month, const std::string& sep,
                std::vector<std::string>& out) {
  const int heading = RiseSetHeadingIndex(lines);
  const int n = static_cast<int>(lines.size());
  for (int i = 0; i < n; ++i) {
    const std::string& line = lines[i];
    // The first lines up to the heading and the last two lines are kept whole, each behind one
    // separator.
    if (i < heading || i >= n - 2) {
      out.push_back(sep + line);
      continue;
    }
    std::string row;
    // The heading row is cut differently from data rows. In a month table, three 13-character
    // groups are each followed by an empty field. In a half-year table, six 7-character headings
    // are each followed by two empty fields.
    if (i == heading) {
      row = Columns(line, 1, 5) + sep;
      if (month) {
        for (int start : {7, 20, 33}) row += Columns(line, start, start + 12) + sep + " " + sep;
        row += Columns(line, 46, 52) + sep + Columns(line, 54, 61);
      } else {
        for (int k = 0; k < 6; ++k)
          row += Columns(line, 14 + 21 * k, 20 + 21 * k) + sep + " " + sep + " " + sep;
      }
    } else {
      row = " " + Columns(line, 1, 5);
      const int cells = month ? 9 : 18;
      // Data cells are 7 characters starting at column 5 (5..11, 12..18, ...). The trailing
      // separator ends every row with an empty field.
      for (int k = 0; k < cells; ++k) row += sep + Columns(line, 5 + 7 * k, 11 + 7 * k);
      row += sep;
    }
    out.push_back(row);
  }
}

}  // namespace

TableDocument AnnualDocument(int year, int kind, const Site& site, Language language) {
  AnnualKind k = AnnualKind::EquationOfTime;
  // The return value is ignored, so a kind outside 0..3 leaves EquationOfTime.
  AnnualKindFromIndex(kind, k);
  TableDocument doc;
  doc.lines = AnnualTableAsShown(year, k, site, language);
  doc.content = k == AnnualKind::MeridianPassage ? TableContent::AnnualTransit : TableContent::Annual;
  doc.site = site;
  doc.language = language;
  return doc;
}

TableDocument RiseSetDocument(int span, int month, int year, const Site& site, TwilightKind twilight,
                              Language language) {
  TableDocument doc;
  if (span == 0) {
    doc.lines = MonthRiseSetTableAsShown(month, year, site, twilight, language);
    doc.content = TableContent::RiseSetMonth;
  } else {
    // Span 1 starts the half-year table at month offset 0. Any other non-zero span starts it at 6.
    doc.lines = HalfYearSunTableAsShown(span == 1 ? 0 : 6, year, site, language);
    doc.content = TableContent::RiseSetHalfYear;
  }
  doc.site = site;
  doc.language = language;
  return doc;
}

std::vector<std::string> ExportLines(const TableDocument& table, TableFormat format, const std::string& separator) {
  std::vector<std::string> lines = table.lines;
  // Only one leading blank line is ensured. A table that already starts with " " is not given a
  // second one.
  if (lines.empty() || lines.front() != " ") lines.insert(lines.begin(), " ");
  const bool csv = format == TableFormat::Csv;
  std::vector<std::string> out;
  if (IsRiseSet(table.content)) {
    const Language l = table.language;
    // In CSV the site lines are wrapped in single blanks. Text output adds nothing.
    const std::string p = csv ? " " : "";
    out.push_back(p + Phrase(49, l) + Phrase(84, l) + Phrase(85, l) + FormatReal(table.site.Longitude, 7, 2) + p);
    out.push_back(p + std::string(24, ' ') + Phrase(86, l) + "             ... " + FormatReal(table.site.Latitude, 7, 2) +
                  p);
    out.push_back("");
  }
  if (!csv) {
    out.insert(out.end(), lines.begin(), lines.end());
  } else if (IsRiseSet(table.content)) {
    RiseSetCsv(lines, table.content == TableContent::RiseSetMonth, separator, out);
  } else {
    AnnualCsv(lines, table.content == TableContent::AnnualTransit, separator, out);
  }
  return out;
}

std::string ExportText(const TableDocument& table, TableFormat format, const std::string& separator) {
  std::string text;
  for (const std::string& line : ExportLines(table, format, separator)) text += line + "\r\n";
  return text;
}

bool WriteTableFile(const std::filesystem::path& path, const TableDocument& table, TableFormat format,
                    const std::string& separator) {
  return SaveFileBytes(path, Utf8ToCp1252(ExportText(table, format, separator)));
}

std::string AskCsvSeparator() {
  const Answer a = Ui().Ask(Caption(CaptionKind::Information),
                            "csv-trennzeichen wählen \r\nja = Standard (;) oder nein = Komma (,)",
                            QuestionButtons::YesNo);
  // Yes gives ";" and every other answer gives ",".
  return a == Answer::Yes ? ";" : ",";
}

std::string WithTableExtension(const std::string& name, TableFormat format) {
  std::filesystem::path path(name);
  // replace_extension swaps the last extension or adds one, so "Tabelle.TXT" saved as CSV becomes
  // "Tabelle.csv".
  path.replace_extension(format == TableFormat::Csv ? ".csv" : ".txt");
  return path.string();
}

std::optional<std::string> ExportTable(const TableDocument& table) {
  FileChoice choice;
  choice.title = Caption(CaptionKind::SaveTable);
  choice.filter = "Textdatei (*.TXT)|*.TXT|Excel-Datei (*.CSV)|*.CSV";
  choice.initialName = "Tabelle";
  choice.defaultExtension = "txt";
  choice.extensionFollowsFilter = true;
  int filter = 0;
  const auto chosen = Ui().ChooseSaveFileAndFilter(choice, filter);
  if (!chosen) return std::nullopt;
  const TableFormat format = filter == 1 ? TableFormat::Csv : TableFormat::Text;
  const std::string name = WithTableExtension(*chosen, format);
  // A text export never reads the separator, so ";" here only fills the parameter.
  const std::string separator = format == TableFormat::Csv ? AskCsvSeparator() : std::string(";");
  if (!WriteTableFile(name, table, format, separator)) {
    Ui().ShowMessage(Caption(CaptionKind::Error), "Open error: File  " + name + SaveFailureNote(), MessageIcon::Error);
    return std::nullopt;
  }
  return name;
}

}  // namespace skiagraf
