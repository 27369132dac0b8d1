/*
 * Pins the text the number formatters produce. FormatReal pads to a width with fixed decimals and
 * never cuts digits. FormatRealChecked reports a bad width or decimal count as an empty optional
 * and shows nothing. CoordinateText rounds to an integer and clamps.
 */
#include <gtest/gtest.h>

#include "base/NumberFormat.h"
#include "base/UserInterface.h"

namespace skiagraf {
namespace {

TEST(NumberFormat, RightAlignsWithFixedDecimals) {
  struct Case { double value; int width, decimals; const char* text; };
  // -0.001 at two decimals prints with no minus sign. A width smaller than the text, as with
  // 123456 in three columns, widens the field instead of cutting it.
  const Case cases[] = {
      {47.25, 7, 2, "  47.25"}, {-8.5, 6, 1, "  -8.5"}, {3.14159, 1, 1, "3.1"},
      {-0.001, 5, 2, " 0.00"},  {2.5, 0, 0, "2"},       {123456.0, 3, 0, "123456"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatReal(c.value, c.width, c.decimals), c.text) << c.value;
}

TEST(NumberFormat, ALargeNumberIsWrittenInFull) {
  const std::string text = FormatReal(-1e80, 6, 3);
  // One minus sign, the 81 digits of 1e80, and four characters for the point and three decimals;
  // the width of 6 adds nothing.
  EXPECT_EQ(text.size(), 1u + 81u + 4u) << text;
  EXPECT_EQ(text.substr(0, 2), "-1");
  EXPECT_EQ(text.substr(text.size() - 4), ".000");
}

// A width below the decimals is a conversion fault: reported to the caller (which
// shows message 25), never shown by the formatter itself.
TEST(NumberFormat, WidthBelowDecimalsIsReportedAndYieldsEmpty) {
  ScriptedUserInterface ui;
  // The scripted interface records anything shown, and it must stay empty because the fault is
  // only returned.
  ScopedUserInterface scoped(ui);
  EXPECT_EQ(FormatReal(1.0, 2, 3), "");
  EXPECT_FALSE(FormatRealChecked(1.0, 2, 3).has_value());
  EXPECT_FALSE(FormatRealChecked(1.0, 5, -1).has_value());
  EXPECT_EQ(FormatRealChecked(1.0, 5, 2), std::optional<std::string>(" 1.00"));
  EXPECT_TRUE(ui.shown.empty());
}

TEST(NumberFormat, CoordinatesAreRoundedAndClamped) {
  // Values beyond the clamp are cut to ±217000000 rather than printed in full.
  EXPECT_EQ(CoordinateText(3e8), "217000000");
  EXPECT_EQ(CoordinateText(-3e8), "-217000000");
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(CoordinateText(2.5), "2");
  EXPECT_EQ(CoordinateText(3.5), "4");
  EXPECT_EQ(CoordinateText(-7.4, 5), "   -7");
}

}  // namespace
}  // namespace skiagraf
