#include <cmath>

#include <gtest/gtest.h>

#include "horizon/ElevationGrid.h"
#include "horizon/HorizonTestSupport.h"

namespace skiagraf {
namespace {

using testing_support::GridSpec;
using testing_support::GridText;
using testing_support::HorizonFileTest;

TEST(ElevationGrid, TilesOf3601RowsLoseTheirRepeatedFirstRowAndOf3600KeepAll) {
  for (const int rows : {3601, 3600, 1201, 1200}) {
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
    EXPECT_NEAR(g.North, std::round((46.999861111111 + g.Rows / 3600.0) * 1000) / 1000, 1e-12);
  }
}

TEST(ElevationGrid, NodataCellsHoldNoHeightAndDecimalsAreRounded) {
  GridSpec spec{4, 2, 10, 45, "0.000833333333", -32768};
  const std::string text = GridText(spec, [](int i, int j) { return i == 1 && j == 2 ? -32768 : 100 * i + j; }) +
                           "\r\n \t\n";
  ElevationGrid g;
  std::string reason;
  ASSERT_TRUE(ParseElevationGrid(text, g, reason)) << reason;
  EXPECT_FALSE(g.OneArcSecond());
  EXPECT_EQ(g.At(1, 2), kNoHeight);
  EXPECT_EQ(g.At(1, 3), 103);
  ASSERT_TRUE(ParseElevationGrid(
      "ncols 3\nnrows 1\nxllcorner 1.5\nyllcorner 2\ncellsize 0.001\n12.5 -3.6 -9999\n", g, reason))
      << reason;
  EXPECT_EQ(g.At(0, 0), 13);
  EXPECT_EQ(g.At(0, 1), -4);
  EXPECT_EQ(g.At(0, 2), kNoHeight);  // without a NODATA line -9999 is no data
}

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
      {"ncols 100000\nnrows 100000\nxllcorner 9\nyllcorner 47\ncellsize 0.1\n1 2 3 4\n", "larger"},
      {"ncols 1000\nnrows 1000\nxllcorner 9\nyllcorner 47\ncellsize 0.1\n1 2 3 4\n", "fewer"},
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
