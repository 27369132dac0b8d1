/*
 * Tests ParseElevationGrid, which turns ASCII grid text (header lines ncols, nrows, xllcorner,
 * yllcorner, cellsize and optional NODATA_value, then the heights row by row) into an
 * ElevationGrid, and ReadElevationGrid, which does the same from a file. The tests check how tile
 * rows and corners are aligned, how decimals and no-data values become heights, and that every
 * refusal gives a reason naming the line, the value and its range. Several tests set Rows to 77
 * first to prove that a refused grid is left as it was. Progress callbacks are used to cancel a
 * read or to shrink or remove the file while it is read.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "horizon/ElevationGrid.h"
#include "horizon/HorizonTestSupport.h"

namespace skiagraf {
namespace {

using testing_support::GridSpec;
using testing_support::GridText;
using testing_support::HorizonFileTest;

// Rows ending in 01 (3601, 1201) lose their first row. For 3601 rows Rows becomes 3600 and At(0,
// 0) is the file's row 1, column 0, i.e. 1 * 3 + 0 = 3; the last cell is 3600 * 3 + 2 = 10802.
TEST(ElevationGrid, TilesOf3601RowsLoseTheirRepeatedFirstRowAndOf3600KeepAll) {
  for (const int rows : {3601, 3600, 1201, 1200}) {
    // The corners lie half a 1" cell west and south of 9 E, 47 N; the parsed grid puts West and
    // South on those whole degrees.
    GridSpec spec{3, rows, 8.999861111111, 46.999861111111, "0.000278"};
    const std::string text = GridText(spec, [](int i, int j) { return i * 3 + j; });
    ElevationGrid g;
    std::string reason;
    ASSERT_TRUE(ParseElevationGrid(text, g, reason)) << reason;
    const bool drops = rows % 100 == 1;
    EXPECT_EQ(g.Rows, drops ? rows - 1 : rows);
    EXPECT_EQ(g.DroppedFirstRow, drops);
    EXPECT_EQ(g.At(0, 0), drops ? 3 : 0);  // the first row kept
    EXPECT_EQ(g.At(g.Rows - 1, 2), (rows - 1) * 3 + 2);  // the last row of the file
    EXPECT_DOUBLE_EQ(g.CellSize, 1.0 / 3600.0);  // 0.000278 is one arc second
    EXPECT_TRUE(g.OneArcSecond());
    EXPECT_DOUBLE_EQ(g.West, 9.0);
    EXPECT_DOUBLE_EQ(g.South, 47.0);
    // North is rounded to thousandths: for 3600 rows 46.999861111111 + 1 = 47.999861..., times
    // 1000 rounds to 48000, giving 48.0.
    EXPECT_NEAR(g.North, std::round((46.999861111111 + g.Rows / 3600.0) * 1000) / 1000, 1e-12);
  }
}

TEST(ElevationGrid, NodataCellsHoldNoHeightAndDecimalsAreRounded) {
  // A 3" cell (0.000833333333) is no one-arc-second grid; the text ends with trailing blank lines
  // and whitespace, which are accepted.
  GridSpec spec{4, 2, 10, 45, "0.000833333333", -32768};
  const std::string text = GridText(spec, [](int i, int j) { return i == 1 && j == 2 ? -32768 : 100 * i + j; }) +
                           "\r\n \t\n";
  ElevationGrid g;
  std::string reason;
  ASSERT_TRUE(ParseElevationGrid(text, g, reason)) << reason;
  EXPECT_FALSE(g.OneArcSecond());
  EXPECT_EQ(g.At(1, 2), kNoHeight);
  EXPECT_EQ(g.At(1, 3), 103);
  // Decimals round to the nearest metre: 12.5 becomes 13 and -3.6 becomes -4.
  ASSERT_TRUE(ParseElevationGrid(
      "ncols 3\nnrows 1\nxllcorner 1.5\nyllcorner 2\ncellsize 0.001\n12.5 -3.6 -9999\n", g, reason))
      << reason;
  EXPECT_EQ(g.At(0, 0), 13);
  EXPECT_EQ(g.At(0, 1), -4);
  EXPECT_EQ(g.At(0, 2), kNoHeight);  // without a NODATA line -9999 is no data
}

// Each faulty text must fail with its reason fragment, e.g. an unknown key or a repeated ncols
// gives "no grid header", and 40000 lies outside the height range.
TEST(ElevationGrid, FaultyGridsAreRefusedWithAReasonAndLeaveTheGridAlone) {
  const std::string header = "ncols 2\nnrows 2\nxllcorner 9\nyllcorner 47\ncellsize 0.000833333\nNODATA_value -9999\n";
  const struct {
    std::string text, reason;
  } cases[] = {
      {"", "lacks"},
      {"ncols two\n", "no number"},
      {"ncols 2\nnrows 2\nxllcorner 9\nyllcorner 47\ncellsize 0.1\nfoo 3\n1 2 3 4\n", "no grid header"},
      {"ncols 2\nncols 2\n", "no grid header"},
      {"ncols 2.5\nnrows 2\nxllcorner 9\nyllcorner 47\ncellsize 0.1\n1 2 3 4 5\n", "whole numbers"},
      {"ncols 2\nnrows 2\nxllcorner 9\nyllcorner 47\ncellsize 0\n1 2 3 4\n", "cellsize"},
      {"ncols 2\nnrows 2\nxllcorner 9\nyllcorner 147\ncellsize 0.1\n1 2 3 4\n", "outside the earth"},
      {"ncols 100000\nnrows 100000\nxllcorner 9\nyllcorner 47\ncellsize 0.0001\n1 2 3 4\n", "larger"},
      {"ncols 1000\nnrows 1000\nxllcorner 9\nyllcorner 47\ncellsize 0.001\n1 2 3 4\n", "fewer"},
      {header + "1 2 3\n", "fewer"},
      {header + "1 2 3 4 5\n", "more values"},
      {header + "1 2 x 4\n", "'x'"},
      {header + "1 2 3e2 4\n", "'3e2'"},
      {header + "1 2 40000 4\n", "no height"},
      {header + "1 2 12345678901 4\n", "no whole number"},
      {header + "1 2 - 4\n", "'-'"},
  };
  for (const auto& c : cases) {
    ElevationGrid g;
    g.Rows = 77;
    std::string reason;
    EXPECT_FALSE(ParseElevationGrid(c.text, g, reason)) << c.text;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << " -> " << reason;
    EXPECT_EQ(g.Rows, 77);
  }
}

// Every refusal names the line it concerns (1-based), the value as it stands and what
// it may be.
TEST(ElevationGrid, ARefusalNamesTheLineTheValueAndTheRange) {
  const std::string header = "ncols 2\nnrows 2\nxllcorner 9\nyllcorner 47\ncellsize 0.000833333\nNODATA_value -9999\n";
  const struct {
    std::string text, reason;
  } cases[] = {
      {"ncols 2\nnrows 2\nxllcorner 9\nyllcorner 47\ncellsize 1e-300\n1 2 3 4\n",
       "line 5: cellsize 1e-300 lies outside 0.1 .. 60 arc seconds"},
      {"ncols 2\nnrows 2\nxllcorner 9\nyllcorner 47\ncellsize 0.5\n1 2 3 4\n", "line 5: cellsize 0.5 lies outside"},
      {"ncols 2\nnrows 2\nxllcorner 9\nyllcorner 47\ncellsize 0.00002\n1 2 3 4\n", "SRTM grids have 1\""},
      {"nrows 2\nncols 0\nxllcorner 9\nyllcorner 47\ncellsize 0.001\n1 2\n", "line 2: ncols 0:"},
      {"ncols 2\nnrows 2\nxllcorner 400\nyllcorner 47\ncellsize 0.001\n1 2 3 4\n",
       "line 3: xllcorner 400 lies outside the earth (-360 .. 360)"},
      {"ncols 2\nnrows 2\nxllcorner 9\nyllcorner -91\ncellsize 0.001\n1 2 3 4\n", "line 4: yllcorner -91"},
      {"ncols 2\nnrows 3\nxllcorner 9\nyllcorner 89.999\ncellsize 0.000833333\n1 2 3 4 5 6\n",
       "line 2: nrows 3 rows of 0.000833333 degree from yllcorner 89.999 reach 90.00"},
      {"ncols 2\nnrows 2\nxllcorner 9\nyllcorner 47\ncellsize 0.001\nNODATA_value 1.5\n1 2 3 4\n",
       "line 6: NODATA_value 1.5"},
      {"ncols 2\nnrows 2\ncellsize\n", "line 3: header line has no number"},
      {header + "1 2\n3 x\n", "line 8: value 4 'x' is no whole number of metres (-32767 .. 32767)"},
      {header + "1 2\n\n3 40000\n", "line 9: value 4 (40000) is no height in metres (-32767 .. 32767)"},
      {header + "1 2\n3\n", "line 9: the file holds fewer values than ncols x nrows (2 x 2 = 4): it ends after 3"},
      {header + "1 2\n3 4\n\n5\n", "line 10: '5': the file holds more values than ncols x nrows (2 x 2 = 4)"},
  };
  for (const auto& c : cases) {
    ElevationGrid g;
    std::string reason;
    EXPECT_FALSE(ParseElevationGrid(c.text, g, reason)) << c.text;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << " -> " << reason;
  }
  // The cell sizes of real grids are taken, down to a tenth and up to sixty arc seconds.
  for (const char* cell : {"0.000277777777778", "0.000278", "0.000833333333", "0.0000277777777778", "0.0166666666667",
                           "0.01"}) {
    ElevationGrid g;
    std::string reason;
    EXPECT_TRUE(ParseElevationGrid(GridText({2, 2, 9, 47, cell}, [](int, int) { return 1; }), g, reason))
        << cell << ": " << reason;
  }
}

// The sample grids of cells of 1e-300 degree and of half a degree reaching over the
// pole are refused when they are read.
TEST(ElevationGrid, HostileSampleGridsAreRefusedWithTheirCellSize) {
  for (const char* name : {"tiny-cells-a.asc", "tiny-cells-b.asc", "grid-at-pole.asc"}) {
    ElevationGrid g;
    std::string reason;
    EXPECT_FALSE(ReadElevationGrid(std::string(SKIAGRAF_TEST_DATA) + "/horizon/" + name, g, reason)) << name;
    EXPECT_EQ(reason.rfind("line 5: cellsize ", 0), 0u) << name << ": " << reason;
    EXPECT_NE(reason.find("0.1 .. 60 arc seconds"), std::string::npos) << reason;
  }
}

// A grid file that shrinks while it is read (another program writing it, a drive
// removed) is refused with a reason; the reading never touches bytes that are gone.
// The file is cut at the first progress report, after it was opened.
TEST_F(HorizonFileTest, AGridFileThatShrinksWhileItIsReadIsRefused) {
  // The 200 x 200 text exceeds 100000 bytes; the file is cut to 0, 100 and half its size, once
  // only, guarded by cut, and the reason must give both byte counts.
  const std::string text = GridText({200, 200, 9, 47, "0.000833333333"}, [](int i, int j) { return 100 + i + j; });
  ASSERT_GT(text.size(), 100'000u);
  for (const off_t keep : {off_t{0}, off_t{100}, static_cast<off_t>(text.size() / 2)}) {
    WriteBytes(Path("g.asc"), text);
    bool cut = false;
    ComputationControl control;
    control.Progress = [&](double) {
      if (!cut) {
        ASSERT_EQ(::truncate(Path("g.asc").c_str(), keep), 0);
      }
      cut = true;
    };
    ElevationGrid g;
    g.Rows = 77;
    std::string reason;
    EXPECT_FALSE(ReadElevationGrid(Path("g.asc"), g, reason, control)) << keep;
    EXPECT_TRUE(cut);
    EXPECT_NE(reason.find("the file shrank while it was read (" + std::to_string(keep) + " of " +
                          std::to_string(text.size()) + " bytes)"),
              std::string::npos)
        << reason;
    EXPECT_EQ(g.Rows, 77);
  }
  // A file removed while it is read is read to its end: the open file keeps its bytes.
  WriteBytes(Path("g.asc"), text);
  ComputationControl control;
  // The file is removed at each report; once it is gone, std::filesystem::remove returns false
  // without throwing, and the open file still yields all 200 rows.
  control.Progress = [&](double) { std::filesystem::remove(Path("g.asc")); };
  ElevationGrid g;
  std::string reason;
  EXPECT_TRUE(ReadElevationGrid(Path("g.asc"), g, reason, control)) << reason;
  EXPECT_EQ(g.Rows, 200);
}

// Reading the file gives the same heights as parsing its text; a missing file, the fixture's
// directory ("not a regular file") and an empty file are refused.
TEST_F(HorizonFileTest, AGridFileIsReadAsItsTextAndOnlyARegularFile) {
  const std::string text = GridText({5, 4, 9, 47, "0.000833333333"}, [](int i, int j) { return i * j; });
  WriteBytes(Path("g.asc"), text);
  ElevationGrid fromFile, fromText;
  std::string reason;
  ASSERT_TRUE(ReadElevationGrid(Path("g.asc"), fromFile, reason)) << reason;
  ASSERT_TRUE(ParseElevationGrid(text, fromText, reason));
  EXPECT_EQ(fromFile.Heights, fromText.Heights);
  EXPECT_FALSE(ReadElevationGrid(Path("none.asc"), fromFile, reason));
  EXPECT_FALSE(ReadElevationGrid(dir, fromFile, reason));
  EXPECT_EQ(reason, "not a regular file");
  WriteBytes(Path("empty.asc"), "");
  EXPECT_FALSE(ReadElevationGrid(Path("empty.asc"), fromFile, reason));
}

// The callback sets cancel once the fraction passes 0.3; the parse then fails with "cancelled",
// Rows stays 0, and more than one report shows that progress was reported before the stop.
TEST(ElevationGrid, ACancelStopsTheReading) {
  const std::string text = GridText({100, 2000, 9, 47, "0.000833333333"}, [](int, int) { return 1; });
  std::atomic<bool> cancel{false};
  int reports = 0;
  ComputationControl control{[&](double f) {
                               ++reports;
                               if (f > 0.3) cancel = true;
                             },
                             &cancel};
  ElevationGrid g;
  std::string reason;
  EXPECT_FALSE(ParseElevationGrid(text, g, reason, control));
  EXPECT_EQ(reason, "cancelled");
  EXPECT_EQ(g.Rows, 0);
  EXPECT_GT(reports, 1);
}

}  // namespace
}  // namespace skiagraf
