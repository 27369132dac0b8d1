#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "astro/RiseSet.h"
#include "astro/SunPosition.h"
#include "text/Language.h"

namespace skiagraf {

// What a table list holds; the export splits the columns of each kind differently.
enum class TableContent {
  Annual,           // equation of time, EoT + longitude, declination (cells of 7 characters)
  AnnualTransit,    // times of meridian passage (cells of 9 characters)
  RiseSetMonth,     // one month of sun, twilight and moon
  RiseSetHalfYear,  // six months of sunrise, sunset and equation of time
};

enum class TableFormat { Text, Csv };

// A table as the window shows it, with what the export adds to it: the site of the
// location lines of rise/set tables and the language of their captions.
struct TableDocument {
  std::vector<std::string> lines;
  TableContent content = TableContent::Annual;
  Site site;
  Language language = Language::German;
};

// The tables as the window shows them, with what their export needs. `span` 0 is
// the single month `month`, 1 January .. June, 2 July .. December.
TableDocument AnnualDocument(int year, int kind, const Site& site, Language language);
TableDocument RiseSetDocument(int span, int month, int year, const Site& site, TwilightKind twilight,
                              Language language);

// The lines of the file (UTF-8, without line ends). A text file holds the table as
// shown; a CSV file splits every row into fields joined by `separator` (";" or ",").
// Rise/set tables begin with two lines naming the site and an empty line.
std::vector<std::string> ExportLines(const TableDocument& table, TableFormat format, const std::string& separator);

// The same lines, each ended by CR LF.
std::string ExportText(const TableDocument& table, TableFormat format, const std::string& separator);

// Writes the file in Windows-1252 through a replacement file: an existing file is
// replaced only by a complete new one. False when it could not be written
// (LastSaveFailure() says why).
bool WriteTableFile(const std::filesystem::path& path, const TableDocument& table, TableFormat format,
                    const std::string& separator);

// The question that chooses the CSV separator: Yes ";" (the standard), No ",".
std::string AskCsvSeparator();

// "Tabelle speichern" of the tables window: the save dialog (text or CSV by its
// filter, the file's extension set to match), the separator question for CSV, then
// the file. Cancelling leaves no file; a file that cannot be written is reported as
// "Open error: File  " + name. Returns the name written, or nothing.
std::optional<std::string> ExportTable(const TableDocument& table);

// The name with its extension replaced by ".txt" or ".csv".
std::string WithTableExtension(const std::string& name, TableFormat format);

}  // namespace skiagraf
