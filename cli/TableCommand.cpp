// skiagraf-cli table: the tables of the tables window as text, CSV or files.
#include <iostream>

#include "astro/SunPositionReport.h"
#include "cli/AstroCliOptions.h"
#include "cli/Cli.h"
#include "model/TextFile.h"
#include "tables/AnnualTable.h"
#include "tables/EotPairs.h"
#include "tables/TableExport.h"

namespace skiagraf::cli {

namespace {

// Runs the table subcommand. It checks the options in a fixed order: the value options, the table
// word, options that belong to another table, the CSV separator, the site and then the year. It
// then builds the chosen table and prints it or writes it to a file. The pairs table arrives as
// ready lines from BuildPairsTable, while riseset and annual arrive as a TableDocument that the
// export code renders as text or CSV. Each refusal returns 2 before anything is written to out,
// and a failed file write returns 1.
const char* const kName = "table";

// Shown by main for --help; the text of the site options is appended from AstroSiteHelp.
std::string Help() {
  return "Usage: skiagraf-cli table riseset --year Y (--month M | --half 1|2)\n"
         "                          [--twilight civil|nautical|astronomical]\n"
         "       skiagraf-cli table annual --kind eot|eot-longitude|declination|transit --year Y\n"
         "       skiagraf-cli table pairs --values N --year Y\n"
         "       each with [--csv ';'|','] [-o FILE] [--settings FILE]\n"
         "                 [--lat DEG] [--lon DEG] [--zone DEG] [--lang de|en]\n\n"
         "Prints a table of the tables window as it is shown there.\n\n"
         "  riseset           rise and set times in zone time:\n"
         "  --year Y          the year, 1300 .. 2500 (with --settings: that of the file)\n"
         "  --month M         one month (1 .. 12): sunrise/sunset, end/begin of twilight,\n"
         "                    moonrise/moonset, equation of time and declination per day\n"
         "  --half 1|2        January .. June (1) or July .. December (2): sunrise,\n"
         "                    sunset and equation of time, six months side by side\n"
         "  --twilight KIND   twilight of the month table: civil (-6 deg, default),\n"
         "                    nautical (-12 deg) or astronomical (-18 deg)\n"
         "  annual            a value for every day of the year, a column per month:\n"
         "  --kind KIND       eot (equation of time at 12:00 zone time), eot-longitude\n"
         "                    (the same plus the longitude correction), declination,\n"
         "                    transit (zone time at which the sun crosses the meridian)\n"
         "  pairs             the equation of time for dates of equal declination and\n"
         "                    its symmetric approximation:\n"
         "  --values N        values per year: 72, 120, 144, 180, 240, 288 or 360\n"
         "  --csv SEP         the table as the CSV file of the window's export, fields\n"
         "                    separated by ';' or ','\n"
         "  -o FILE           write the text (or with --csv the CSV) file of the export\n"
         "                    instead of printing; an existing file is replaced only by\n"
         "                    a complete new one\n" +
         AstroSiteHelp() + "\nRefused input: a message on stderr, exit status 2, nothing on stdout.\n";
}

// Takes --year when it is given, else the year of a settings file, and refuses when there is
// neither. A missing --year always yields site.Year, so a failed parse can only come from given
// text, and yearText is set wherever that message dereferences it. The range message names the
// file when the year came from it, e.g. "year 1200 of the settings file is outside ...".
std::optional<int> ReadYear(const Options& options, const AstroSite& site, std::ostream& err) {
  const auto yearText = options.Value("--year");
  if (!yearText && !site.FromFile) {
    err << kName << ": --year is required (or --settings FILE)\n";
    return std::nullopt;
  }
  const auto year = yearText ? ParseIntText(*yearText) : std::optional<long>(site.Year);
  if (!year) {
    err << kName << ": --year '" << *yearText << "' is not a year\n";
    return std::nullopt;
  }
  if (*year < kMinYear || *year > kMaxYear) {
    err << kName << ": year " << *year << (yearText ? "" : " of the settings file") << " is outside " << kMinYear
        << " .. " << kMaxYear << "\n";
    return std::nullopt;
  }
  return static_cast<int>(*year);
}

// The rise/set table of --month or --half; nothing (reported) when refused.
std::optional<TableDocument> RiseSetTable(const Options& options, const AstroSite& site, int year,
                                          std::ostream& err) {
  const auto monthText = options.Value("--month");
  const auto halfText = options.Value("--half");
  // Both given or both absent is refused, because exactly one of the two selects the layout.
  if (monthText.has_value() == halfText.has_value()) {
    err << kName << ": give either --month M or --half 1|2\n";
    return std::nullopt;
  }
  // The selector not given stays 0, and both go to RiseSetDocument as they are: --half 2 passes
  // half 2 and month 0.
  long month = 0, half = 0;
  if (monthText) {
    const auto m = ParseIntText(*monthText);
    if (!m) {
      err << kName << ": --month '" << *monthText << "' is not a month\n";
      return std::nullopt;
    }
    if (*m < 1 || *m > 12) {
      err << kName << ": month " << *m << " is outside 1 .. 12\n";
      return std::nullopt;
    }
    month = *m;
  } else {
    const auto h = ParseIntText(*halfText);
    if (!h || (*h != 1 && *h != 2)) {
      err << kName << ": --half must be 1 or 2, not '" << *halfText << "'\n";
      return std::nullopt;
    }
    half = *h;
  }
  const auto twilight = ReadTwilight(options, kName, err);
  if (!twilight) return std::nullopt;
  return RiseSetDocument(static_cast<int>(half), static_cast<int>(month), year, site.Place, *twilight, site.Lang);
}

std::optional<TableDocument> AnnualTable(const Options& options, const AstroSite& site, int year, std::ostream& err) {
  const auto kindText = options.Value("--kind");
  if (!kindText) {
    err << kName << ": --kind is required (eot, eot-longitude, declination, transit)\n";
    return std::nullopt;
  }
  // The position of the matching name is the kind index for AnnualDocument: eot 0, eot-longitude
  // 1, declination 2, transit 3. Matching is exact, so other spellings are refused.
  const char* const names[] = {"eot", "eot-longitude", "declination", "transit"};
  for (int k = 0; k < 4; ++k)
    if (*kindText == names[k]) return AnnualDocument(year, k, site.Place, site.Lang);
  err << kName << ": unknown kind '" << *kindText << "' (eot, eot-longitude, declination, transit)\n";
  return std::nullopt;
}

int RunTable(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  std::string error;
  // Parse's error text is reported exactly as it comes back, with status 2.
  if (!options.Parse(args,
                     {"--year", "--month", "--half", "--twilight", "--kind", "--values", "--csv", "-o", "--settings",
                      "--lat", "--lon", "--zone", "--lang"},
                     {}, error, 1)) {
    err << kName << ": " << error << "\n";
    return 2;
  }
  const auto& words = options.Words();
  if (words.empty()) {
    err << kName << ": which table? (riseset, annual, pairs)\n";
    return 2;
  }
  // Only the first word picks the table, and the owner check below compares against it.
  const std::string& which = words.front();
  if (which != "riseset" && which != "annual" && which != "pairs") {
    err << kName << ": unknown table '" << which << "' (riseset, annual, pairs)\n";
    return 2;
  }
  // Options that belong to another table are refused rather than ignored.
  const std::vector<std::pair<std::string, std::string>> owners = {
      {"--month", "riseset"}, {"--half", "riseset"}, {"--twilight", "riseset"}, {"--kind", "annual"},
      {"--values", "pairs"}};
  // Runs before the site and year are read, so "table annual --month 3" is refused for --month
  // even when --year is missing too.
  for (const auto& [option, owner] : owners)
    if (options.Has(option) && which != owner) {
      err << kName << ": " << option << " belongs to the " << owner << " table\n";
      return 2;
    }

  const auto csv = options.Value("--csv");
  // Only the two separators of the export are accepted; without --csv the text layout is used.
  if (csv && *csv != ";" && *csv != ",") {
    err << kName << ": --csv takes ';' or ',', not '" << *csv << "'\n";
    return 2;
  }
  // The site comes first because ReadYear falls back on site.Year when the site was loaded from a
  // file.
  const auto site = ReadAstroSite(options, kName, err);
  if (!site) return 2;
  const auto year = ReadYear(options, *site, err);
  if (!year) return 2;
  const auto output = options.Value("-o");

  if (which == "pairs") {
    const auto valuesText = options.Value("--values");
    // A missing --values yields no number and fails the same check as a bad one; the message then
    // leaves out the ", not ..." part.
    const auto n = valuesText ? ParseIntText(*valuesText) : std::nullopt;
    if (!n || !IsPairsValueCount(static_cast<int>(*n))) {
      err << kName << ": --values must be one of 72, 120, 144, 180, 240, 288, 360"
          << (valuesText ? ", not '" + *valuesText + "'" : std::string()) << "\n";
      return 2;
    }
    // The text file and the printout separate the fields by "/", the CSV file by ";".
    const std::vector<std::string> lines =
        BuildPairsTable(static_cast<int>(*n), *year, csv ? *csv : std::string("/"), site->Lang);
    // Pairs are saved with SaveTextLines and report a Save error, while the other tables use
    // WriteTableFile and report an Open error.
    if (output) {
      if (!SaveTextLines(*output, lines)) {
        err << kName << ": Save error: File  " << *output << SaveFailureNote() << "\n";
        return 1;
      }
      return 0;
    }
    // Printed CSV lines end in CRLF and text lines in LF.
    for (const std::string& line : lines) out << line << (csv ? "\r\n" : "\n");
    return 0;
  }

  // Only annual and riseset remain here, and each helper reports its own refusal.
  const auto table = which == "annual" ? AnnualTable(options, *site, *year, err) : RiseSetTable(options, *site, *year, err);
  if (!table) return 2;
  const TableFormat format = csv ? TableFormat::Csv : TableFormat::Text;
  if (output) {
    // value_or supplies ';' when --csv is absent and the format is Text.
    if (!WriteTableFile(*output, *table, format, csv.value_or(";"))) {
      err << kName << ": Open error: File  " << *output << SaveFailureNote() << "\n";
      return 1;
    }
    return 0;
  }
  if (csv) {
    out << ExportText(*table, format, *csv);
    return 0;
  }
  for (const std::string& line : table->lines) out << line << '\n';
  return 0;
}

// Initializing this namespace-scope flag calls RegisterCommand; nothing in this file reads the
// flag.
const bool registered = RegisterCommand({kName, "annual, rise/set and equation-of-time pair tables", Help(), RunTable});

}  // namespace

}  // namespace skiagraf::cli
