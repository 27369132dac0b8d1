// The annual, rise/set and pairs tables of skiagraf-cli, their CSV text and files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "CliRun.h"
#include "tables/EotPairs.h"
#include "tables/TableExport.h"
#include "text/Encoding.h"

namespace skiagraf {
namespace {

// The site of every expected document here, the same values as the --lat 47.25 --lon -9.55 --zone
// -15 passed on the command lines, so the command's output and the directly built document can be
// compared byte for byte.
const Site kSite{47.25, -9.55, -15.0};

TEST(TableCommand, AnnualTablesAreTheWindowsList) {
  const char* kinds[] = {"eot", "eot-longitude", "declination", "transit"};
  // k is both the index into kinds and the kind number AnnualDocument takes, so the order of kinds
  // must follow that numbering; only k == 3 (transit) runs with --lang en, the rest use the German
  // default.
  for (int k = 0; k < 4; ++k) {
    const CliRun run = RunCli(std::string("table annual --lat 47.25 --lon -9.55 --zone -15 --year 2000 --kind ") +
                              kinds[k] + (k == 3 ? " --lang en" : ""));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Joined(AnnualDocument(2000, k, kSite, k == 3 ? Language::English : Language::German).lines));
  }
  // The same transit table with the options in another order and no --zone; the row of day 1 must
  // show 12:25:05.
  const CliRun transit = RunCli("table annual --kind transit --year 2000 --lat 47.25 --lon -9.55 --zone -15");
  EXPECT_NE(transit.out.find(" 1. 12:25:05"), std::string::npos);
}

TEST(TableCommand, CsvTextAndFilesAreTheExport) {
  const TableDocument doc = AnnualDocument(2000, 0, kSite, Language::German);
  // The separator is quoted so the shell passes ';' as an argument instead of ending the command.
  for (const char* sep : {",", ";"}) {
    const CliRun run = RunCli(std::string("table annual --kind eot --year 2000 --lat 47.25 --lon -9.55 --csv '") + sep + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ExportText(doc, TableFormat::Csv, sep));
  }
  // The process id in the name keeps concurrent test runs from sharing the folder.
  const auto dir = std::filesystem::temp_directory_path() / ("skiag-cli-table-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto txt = dir / "month.txt";
  const CliRun month = RunCli("table riseset --month 6 --year 1999 --lat 47.25 --lon -9.55 -o " + txt.string());
  ASSERT_EQ(month.status, 0) << month.err;
  EXPECT_EQ(month.out, "");
  const TableDocument june = RiseSetDocument(0, 6, 1999, kSite, TwilightKind::Civil, Language::German);
  // A file written with -o is Windows-1252, while stdout is UTF-8, so the expected export text is
  // converted before comparing.
  EXPECT_EQ(ReadFile(txt), Utf8ToCp1252(ExportText(june, TableFormat::Text, ";")));

  const auto csv = dir / "pairs.csv";
  const CliRun pairs = RunCli("table pairs --values 72 --year 2000 --csv ';' -o " + csv.string());
  ASSERT_EQ(pairs.status, 0) << pairs.err;
  std::string expected;
  // Each line of the pairs file ends in CRLF.
  for (const std::string& line : BuildPairsTable(72, 2000, ";", Language::German)) expected += line + "\r\n";
  EXPECT_EQ(ReadFile(csv), Utf8ToCp1252(expected));

  // A file that cannot be written: exit 1, the old state kept.
  const CliRun failed = RunCli("table annual --kind eot --year 2000 -o " + (dir / "no" / "t.txt").string());
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("Open error"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(TableCommand, PairsTable) {
  const CliRun run = RunCli("table pairs --values 288 --year 2000");
  ASSERT_EQ(run.status, 0) << run.err;
  // Without --csv the pairs table uses "/" as separator.
  EXPECT_EQ(run.out, Joined(BuildPairsTable(288, 2000, "/", Language::German)));
  size_t rows = 0;
  // Advancing p by one past each match keeps find from counting the same "Vgl." again; 288 values
  // give 145 such rows.
  for (size_t p = 0; (p = run.out.find("Vgl.", p)) != std::string::npos; ++p) ++rows;
  EXPECT_EQ(rows, 145u);
}

TEST(TableCommand, RefusalsPrintNothing) {
  const struct {
    const char* args;
    const char* reason;
  } cases[] = {
      {"table annual --kind eot --year 1299", "1299"},
      {"table annual --kind eot --year 2501", "2501"},
      {"table annual --kind sunshine --year 2000", "sunshine"},
      {"table annual --year 2000", "--kind"},
      {"table annual --kind eot --year 2000 --month 3", "--month"},
      {"table pairs --values 100 --year 2000", "100"},
      {"table pairs --year 2000", "--values"},
      {"table pairs --values 72 --year 1200", "1200"},
      {"table riseset --month 6 --year 2000 --csv tab", "--csv"},
      {"table riseset --month 6 --year 2000 --kind eot", "--kind"},
  };
  // Every refusal exits with 2 and prints nothing on stdout; 1299 and 2501 lie just outside the
  // accepted years.
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.args << ": " << run.err;
  }
}

}  // namespace
}  // namespace skiagraf
