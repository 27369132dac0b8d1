/*
 * Tests the reading and writing of the dial settings file. The fixed 49-line layout from
 * DefaultLines is fed to ReadSettingsFile with one line or the whole structure damaged, and each
 * case checks the fallback value, the stopping fault line, the messages and the repair question.
 * Further tests cover the helpers that format a record into lines (FileReal, OptionString,
 * DialTypeText, WriteSettingsList), the colours taken over from the settings file, ReplacementFile
 * writes that replace the target only on commit, and the CRLF, Windows-1252 file format. The
 * ModelFileTest fixture supplies the temporary folder `dir`, `Path` and a recording `ui`. Answers
 * must be queued in `ui.answers` before a call that may ask a question.
 */
#include "model/SettingsFile.h"

#include <sys/resource.h>

#include <clocale>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "FieldTable.h"
#include "ModelTestSupport.h"
#include "astro/Ephemeris.h"
#include "model/ConstructionData.h"
#include "model/SettingsLocation.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

using testing_support::AllFields;
using testing_support::ChangedSettings;
using testing_support::ModelFileTest;

// Adds helpers that sum up what `ui` recorded, so a test can assert that a read raised exactly the
// expected boxes.
class SettingsFileTest : public ModelFileTest {
 protected:
  // Number of error boxes and questions shown so far.
  int Complaints() const {
    // Confirmations such as the "gespeichert!" box carry no error or question icon, so they are
    // not counted; only faults and questions are.
    int n = 0;
    for (const auto& shown : ui.shown)
      if (shown.question || shown.icon == MessageIcon::Error || shown.icon == MessageIcon::Question) ++n;
    return n;
  }
  // Keeps the order in which the texts were shown; tests search it with std::find, so position
  // does not matter.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& shown : ui.shown) texts.push_back(shown.text);
    return texts;
  }
};

// Round trip: every field marked as saved must come back unchanged, and rewriting the read record
// must give identical lines.
TEST_F(SettingsFileTest, WriteThenReadReproducesEverySavedField) {
  DialSettings written = ChangedSettings();
  // The time kind writes temporal hours instead of zone time; see OptionStringTest.
  written.TemporalHourLines = false;
  const auto path = Path("skiag.ini");
  // ASSERT rather than EXPECT, because without a written file the read below has nothing to test.
  ASSERT_TRUE(CreateSettingsFile(written, path));
  EXPECT_TRUE(ui.Showed(path.string() + "   gespeichert!"));
  // Cleared so that Complaints below counts only boxes raised by the read.
  ui.shown.clear();

  // The read starts from defaults, so a field the reader skipped keeps its default and fails the
  // comparison wherever ChangedSettings differs from it.
  DialSettings read = DefaultDialSettings();
  const SettingsReadResult result = ReadSettingsFile(read, path);
  EXPECT_TRUE(result.Opened);
  EXPECT_FALSE(result.Faulty());
  EXPECT_EQ(Complaints(), 0) << (ui.shown.empty() ? "" : ui.shown.front().text);
  // Fields without the saved flag are not in the file and keep their defaults, so only the saved
  // ones are compared; `f.name` labels a failing field.
  for (const auto& f : AllFields())
    if (f.saved) {
      EXPECT_TRUE(f.same(read, written)) << f.name;
    }
  // The obliquity follows the year just read.
  EXPECT_DOUBLE_EQ(read.Obliquity, ComputeObliquityData(1999).Obliquity);
  // Written again, the design gives the same lines.
  EXPECT_EQ(WriteSettingsList(read, false, {}), WriteSettingsList(written, false, {}));
}

// Pins the exact text of the default file, including the blank padding, since the reader and older
// files depend on fixed field widths.
TEST_F(SettingsFileTest, DefaultLinesHaveTheirFieldWidths) {
  const auto lines = DefaultLines();
  // 49 lines: 19 value lines, "[Farben]" with 12 colours, "[Zeiten]" with 15 lines, and the
  // "[Datumslinien]" header last.
  ASSERT_EQ(lines.size(), 49u);
  const std::pair<int, std::string> expected[] = {
      {1, "2020"},
      {2, " 47.251315;       47.25"},
      {3, " -9.590825;      -15.00"},
      {4, "      -15.00"},
      {5, " 35.00; 51.00;  250.00;    270"},
      {6, "70,180,120,25,100,150, 200.0"},
      {7, " -11.700000; 78.300000"},
      {8, "  25.458900; 47.251315; 12.000000"},
      {9, "13;  90.0;   5.00;   0"},
      {11, "v"},
      {14, "Djjjj"},
      {15, "true"},
      {16, "  35.000000; 150.00;  80.00; 30.0"},
      {17, "    2.0;    32;  -0.8749"},
      {20, "[Farben]"},
      {21, "0"},
      {32, "10543327"},
      {33, "[Zeiten]"},
      {34, "9"},
      {47, "6"},
      {48, "010100"},
      {49, "[Datumslinien]"},
  };
  // The 1-based file line is turned into a vector index, and the line number is printed with a
  // failure.
  for (const auto& [line, text] : expected) EXPECT_EQ(lines[static_cast<size_t>(line - 1)], text) << line;
  EXPECT_EQ(lines[18], "  0.0; 50.0; 25.0;  0.0;-50.0; 25.0; 50.0;  0.0; 15.0;-50.0;  0.0; 15.0;");
  const double half = DefaultDialSettings().Obliquity / 2;
  EXPECT_EQ(lines[17], FileReal(0, 7, 2) + ";" + FileReal(half, 7, 2) + ";" + FileReal(-half, 7, 2));
}

// FileReal(value, width, decimals) pads on the left to at least `width` and never switches to
// exponent notation.
TEST(FileRealTest, RoundsPadsAndNeverUsesAnExponent) {
  struct Row {
    double value;
    int width, decimals;
    const char* text;
  };
  // The rows show that ties go to the even digit (2.5 gives 2, 3.5 gives 4, 0.125 gives 0.12), and
  // that -0.004 rounds to "0.00" with no minus sign. Width is only a minimum: 1e20 with width 5
  // prints all 23 characters.
  const Row rows[] = {
      {47.251315, 10, 6, " 47.251315"}, {-0.004, 7, 2, "   0.00"},  {2.5, 2, 0, " 2"},
      {3.5, 2, 0, " 4"},                {1e20, 5, 1, "100000000000000000000.0"},
      {-123456.789, 5, 1, "-123456.8"}, {0.125, 6, 2, "  0.12"}, {270, 7, 0, "    270"},
  };
  for (const Row& r : rows) EXPECT_EQ(FileReal(r.value, r.width, r.decimals), r.text) << r.value;
}

// OptionString packs one option per character into 39 places. The checks tie chosen places to
// their fields: 0 DateLineMode, 1 EotHourInterval, 18 the bifilar interval, 24 the analemma mark
// days, 29 the line width, 35 the quadrant date scale, 38 the reserved place.
TEST(OptionStringTest, PositionsCarryTheirFields) {
  DialSettings s = DefaultDialSettings();
  s.DateLineMode = '2';
  s.EotHourInterval = '6';  // " 10 min" in the equation-of-time chooser
  s.BifilarHourInterval = '4';
  s.AnalemmaMarkDays = 3;
  s.LineWidth = 2;
  s.QuadrantDateScale = 1;
  // The values set above all differ from the defaults, so a field written to the wrong place shows
  // up.
  const std::string o = OptionString(s);
  ASSERT_EQ(o.size(), 39u);
  EXPECT_EQ(o[0], '2');
  EXPECT_EQ(o[1], '6');
  EXPECT_EQ(o[18], '4');
  EXPECT_EQ(o[24], '3');
  EXPECT_EQ(o[29], '2');
  EXPECT_EQ(o[35], '1');
  // With NumberEveryHour at its default of true the reserved place keeps '0'.
  EXPECT_EQ(o[38], '0');
  s.NumberEveryHour = false;  // the drawing window's "number every hour" lives in the reserved place
  EXPECT_EQ(OptionString(s)[38], 'n');
  s.NumberEveryHour = true;
  struct Kind {
    bool temporal, zone;
    char c;
  };
  // Place 12 holds the time kind: '0' local, '1' zone and '2' temporal. Temporal wins, so zone
  // time plus temporal still gives '2'.
  for (Kind k : {Kind{false, false, '0'}, Kind{false, true, '1'}, Kind{true, false, '2'}, Kind{true, true, '2'}}) {
    s.TemporalHourLines = k.temporal;
    s.ZoneTime = k.zone;
    EXPECT_EQ(OptionString(s)[12], k.c);
  }
}

TEST(DialTypeTextTest, LetterAndSubKind) {
  struct Row {
    char letter;
    bool umbrella;
    int kind;  // written into the sub-kind field of the letter
    const char* text;
  };
  // The rows show that umbrella mode puts 's' before 'v', and that 'q', 'm' and 'z' append their
  // kind digit. 'c' writes '0' even with kind 1, and 'f' and 'h' write the letter alone.
  const Row rows[] = {{'v', true, 0, "sv"}, {'q', false, 2, "q2"}, {'c', false, 1, "c0"}, {'m', false, 2, "m2"},
                      {'z', false, 1, "z1"}, {'f', false, 0, "f"},  {'h', false, 0, "h"}};
  for (const Row& r : rows) {
    DialSettings s = DefaultDialSettings();
    s.DialTypeCode = r.letter;
    s.UmbrellaMode = r.umbrella;
    // All three kind fields get the same value, so each letter shows whichever one it writes.
    s.AltitudeDialKind = s.ConeOrientation = s.CylinderKind = r.kind;
    EXPECT_EQ(DialTypeText(s), r.text);
  }
}

// --- per-line rules -------------------------------------------------------------------

struct LineCase {
  // Also the suffix of the generated test name, so it must be unique and fit a gtest name.
  const char* name;
  // 1-based number of the file line that is replaced.
  int line;  // 1-based line that is replaced
  const char* text;
  // Expected SettingsReadResult::FaultLine; a value above 0 also means the repair question must
  // appear for that line.
  int faultLine;  // 0: the reading goes through
  // Each must appear among the shown texts, and together with the question they must be every
  // complaint raised.
  std::vector<std::string> messages;  // texts that must be shown (besides the repair question)
  // Optional; sets fields before the read so that the check can tell whether a value was kept, set
  // or replaced by its fallback.
  std::function<void(DialSettings&)> before;
  // Always set; asserts the fields of the record after the read.
  std::function<void(const DialSettings&)> check;
};

// Parameterised over LineCase, so each case runs with a fresh fixture and its own temporary
// folder.
class LineRuleTest : public SettingsFileTest, public ::testing::WithParamInterface<LineCase> {};

// Applies the shared rules to every case: fault line, question, the exact number of complaints,
// how far the read went, and that the file is left as written.
TEST_P(LineRuleTest, FallbackMessageAndFault) {
  const LineCase& c = GetParam();
  // Starting from the default lines means only the replaced line can cause a fault.
  auto lines = DefaultLines();
  lines[static_cast<size_t>(c.line - 1)] = c.text;
  const auto path = Path("skiag.ini");
  WriteLines(path, lines);

  DialSettings s = DefaultDialSettings();
  // Values the file does not hold, to see which lines were read.
  s.MainTimeEnd = 23;
  s.ColorPalette.Pens[0] = 4711;
  if (c.before) c.before(s);
  // Declining the repair keeps the file and the values read so far. A read without a fault never
  // uses this answer.
  ui.answers.push_back(Answer::No);
  const SettingsReadResult result = ReadSettingsFile(s, path);

  EXPECT_EQ(result.FaultLine, c.faultLine);
  // The question names the file and the fault line, then Message(14), with "\n\r" between them.
  const std::string question = "skiag.ini : line " + std::to_string(c.faultLine) + "\n\r" + Message(14);
  // The question must appear exactly when a fault is expected; a case without a fault must not
  // show it.
  EXPECT_EQ(ui.Showed(question), c.faultLine > 0);
  const auto texts = Texts();
  for (const std::string& m : c.messages)
    EXPECT_NE(std::find(texts.begin(), texts.end(), m), texts.end()) << "missing message: " << m;
  // The count is exact, so a case also fails when the read raises a message it does not list.
  const int expectedComplaints = static_cast<int>(c.messages.size()) + (c.faultLine > 0 ? 1 : 0);
  EXPECT_EQ(Complaints(), expectedComplaints);
  // A fault stops the reading: the colours after it keep their old value.
  if (c.faultLine > 0 && c.faultLine < 21) {
    EXPECT_EQ(s.ColorPalette.Pens[0], 4711);
  } else if (c.faultLine == 0 && c.line != 21) {
    EXPECT_EQ(s.ColorPalette.Pens[0], 0);
  }
  // The file itself is left alone when the repair is declined.
  EXPECT_EQ(*LoadTextLines(path), lines);
  // Runs after the shared checks, on the record as the read left it.
  c.check(s);
}

const std::string kFaulty = " : INI-Datei ist fehlerhaft!";

INSTANTIATE_TEST_SUITE_P(
    Lines, LineRuleTest,
    ::testing::Values(
        LineCase{"YearNotANumber", 1, "20x0", 0, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.ReferenceYear, 2020); }},
        LineCase{"YearFirstOfRange", 1, "1300", 0, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.ReferenceYear, 1300); }},
        LineCase{"YearLastOfRange", 1, " 2500 ", 0, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.ReferenceYear, 2500); }},
        // A year outside 1300 .. 2500 is a fault with the fallback 2020; far outside it
        // used to make every later angle reduction loop for hours.
        LineCase{"YearBeforeRange", 1, "1299", 1, {}, nullptr,
                 [](const DialSettings& s) {
                   EXPECT_EQ(s.ReferenceYear, 2020);
                   EXPECT_EQ(s.MainTimeEnd, 23);  // the reading stopped at line 1
                 }},
        LineCase{"YearAfterRange", 1, "2501", 1, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.ReferenceYear, 2020); }},
        LineCase{"YearFarInThePast", 1, "-99999999", 1, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.ReferenceYear, 2020); }},
        // The smallest integer: the obliquity derived after the fault is that of 2020.
        LineCase{"YearSmallestInteger", 1, "-2147483648", 1, {}, nullptr,
                 [](const DialSettings& s) {
                   // The year's fallback is applied before the obliquity is derived, so even
                   // INT_MIN gives the 2020 value of about 23.436 degrees.
                   EXPECT_EQ(s.ReferenceYear, 2020);
                   EXPECT_NEAR(s.Obliquity, 23.436, 0.001);
                 }},
        LineCase{"LatitudeZeroBecomesTiny", 2, "  0.000000;       -0.00", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // A latitude of zero, including "-0.00", is not a fault; both latitudes become
                   // 0.000001 instead.
                   EXPECT_DOUBLE_EQ(s.Latitude, 0.000001);
                   EXPECT_DOUBLE_EQ(s.SecondLatitude, 0.000001);
                 }},
        LineCase{"OneNumberKeepsSecondLatitude", 2, " 10.500000", 0, {},
                 [](DialSettings& s) { s.SecondLatitude = 33.0; },
                 [](const DialSettings& s) {
                   // With one number only the first latitude is set; the second keeps the 33.0 the
                   // `before` step gave it.
                   EXPECT_DOUBLE_EQ(s.Latitude, 10.5);
                   EXPECT_DOUBLE_EQ(s.SecondLatitude, 33.0);
                 }},
        LineCase{"LatitudeOutOfRange", 2, " 95.000000;  10.00", 2, {}, nullptr,
                 [](const DialSettings& s) {
                   // The fallback 47.25 differs from the default record's 47.251315, so this shows
                   // that the fallback was written and the old value was not simply kept.
                   EXPECT_DOUBLE_EQ(s.Latitude, 47.25);
                   EXPECT_EQ(s.MainTimeEnd, 23);
                 }},
        LineCase{"LatitudeNotANumber", 2, " 4..5", 2, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.Latitude, 47.25); }},
        LineCase{"SecondLongitudeOutOfRange", 3, " 10.000000; 200.00", 3, {}, nullptr,
                 [](const DialSettings& s) {
                   // The first longitude is stored before the second is checked. Only the second,
                   // at 200, falls back to -9.59.
                   EXPECT_DOUBLE_EQ(s.Longitude, 10.0);
                   EXPECT_DOUBLE_EQ(s.SecondLongitude, -9.59);
                 }},
        LineCase{"AxisLengthNotInteger", 5, " 35.00; 51.00;  250.00; 270.5", 5, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.CylinderAxisLength, 270); }},
        LineCase{"Line6EmptyItemsSkipped", 6, "5,2,,3, 4 ,x,86, 99.5", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // Empty items between commas are skipped, so "3" lands in the third field. " 4
                   // " is trimmed. "x" takes the fallback 150 without a fault, although the
                   // default file holds 100 there.
                   EXPECT_EQ(s.CylinderGnomonLength, 5);
                   EXPECT_EQ(s.HorizontalScaleLength, 2);
                   EXPECT_EQ(s.HorizontalMonthScaleLength, 3);
                   EXPECT_EQ(s.HorizontalAltitudeGnomon, 4);
                   EXPECT_EQ(s.DrawingScale, 150);  // "x" gives the fallback
                   EXPECT_EQ(s.QuadrantSize, 86);
                   EXPECT_DOUBLE_EQ(s.HabermelDiameter, 99.5);
                 }},
        LineCase{"Line6SplitsAtSemicolons", 6, "11;12;13;14;15;96;37.5", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   EXPECT_EQ(s.CylinderGnomonLength, 11);
                   EXPECT_EQ(s.QuadrantSize, 96);
                   EXPECT_DOUBLE_EQ(s.HabermelDiameter, 37.5);
                 }},
        // The lengths that size a drawing take what the input windows take: outside it
        // a value is a fault with its fallback and a message naming the line. A drawing
        // scale of 2147483647 used to pass and made the cone dial allocate without bound;
        // a Habermel disc of 0 passed and was blamed on the latitude.
        LineCase{"DrawingScaleHuge", 6, "70,180,120,25, 2147483647,150, 200.0", 6,
                 {"In Line 5:2147483647" + kFaulty}, nullptr,
                 [](const DialSettings& s) {
                   EXPECT_EQ(s.DrawingScale, 150);
                   EXPECT_EQ(s.MainTimeEnd, 23);  // the reading stopped at line 6
                 }},
        LineCase{"DrawingScaleBeyondAnInteger", 6, "70,180,120,25,99999999999,150, 200.0", 6,
                 {"In Line 5:99999999999" + kFaulty}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.DrawingScale, 150); }},
        LineCase{"DrawingScaleJustAbove", 6, "70,180,120,25,99001,150, 200.0", 6, {"In Line 5:99001" + kFaulty},
                 nullptr, [](const DialSettings& s) { EXPECT_EQ(s.DrawingScale, 150); }},
        LineCase{"Line6RangeEnds", 6, "3,0,0,1,5,80, 30.0", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // The lower ends are all accepted: gnomon 3, horizontal altitude gnomon 1,
                   // drawing scale 5, quadrant 80 and Habermel diameter 30.
                   EXPECT_EQ(s.CylinderGnomonLength, 3);
                   EXPECT_EQ(s.HorizontalAltitudeGnomon, 1);
                   EXPECT_EQ(s.DrawingScale, 5);
                   EXPECT_EQ(s.QuadrantSize, 80);
                   EXPECT_DOUBLE_EQ(s.HabermelDiameter, 30.0);
                 }},
        LineCase{"Line6OtherRangeEnds", 6, "220,260,180,220,99000,200, 200.0", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // The upper ends are accepted too: 220, 260, 180, 99000 and 200. The cases
                   // around here show that one step beyond (261, 99001, 200.1) is a fault.
                   EXPECT_EQ(s.CylinderGnomonLength, 220);
                   EXPECT_EQ(s.HorizontalScaleLength, 260);
                   EXPECT_EQ(s.HorizontalMonthScaleLength, 180);
                   EXPECT_EQ(s.DrawingScale, 99000);
                   EXPECT_EQ(s.QuadrantSize, 200);
                 }},
        LineCase{"CylinderGnomonHuge", 6, "100000,180,120,25,100,150, 200.0", 6, {"In Line 5:100000" + kFaulty},
                 nullptr, [](const DialSettings& s) { EXPECT_EQ(s.CylinderGnomonLength, 70); }},
        LineCase{"HorizontalScaleHuge", 6, "70,261,120,25,100,150, 200.0", 6, {"In Line 5:261" + kFaulty}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.HorizontalScaleLength, 170); }},
        LineCase{"MonthScaleNegative", 6, "70,180,-1,25,100,150, 200.0", 6, {"In Line 5:-1" + kFaulty}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.HorizontalMonthScaleLength, 150); }},
        LineCase{"AltitudeGnomonHuge", 6, "70,180,120,2000000,100,150, 200.0", 6, {"In Line 5:2000000" + kFaulty},
                 nullptr, [](const DialSettings& s) { EXPECT_EQ(s.HorizontalAltitudeGnomon, 150); }},
        LineCase{"QuadrantTooSmall", 6, "70,180,120,25,100,79, 200.0", 6, {"In Line 5:79" + kFaulty}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.QuadrantSize, 150); }},
        LineCase{"HabermelDiameterZero", 6, "70,180,120,25,100,150, 0", 6, {"In Line 5:0" + kFaulty}, nullptr,
                 [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.HabermelDiameter, 200.0); }},
        LineCase{"HabermelDiameterTooLarge", 6, "70,180,120,25,100,150, 200.1", 6, {"In Line 5:200.1" + kFaulty},
                 nullptr, [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.HabermelDiameter, 200.0); }},
        LineCase{"GnomonHuge", 5, "1000000000.00; 51.00;  250.00;    270", 5,
                 {"In Line 4:1000000000.00" + kFaulty}, nullptr,
                 [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.GnomonHeight, 35.0); }},
        LineCase{"GnomonTooLarge", 5, "500.01; 51.00;  250.00;    270", 5, {"In Line 4:500.01" + kFaulty}, nullptr,
                 [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.GnomonHeight, 35.0); }},
        LineCase{"PolarGnomonTooLarge", 5, " 35.00; 221.00;  250.00;    270", 5, {"In Line 4:221.00" + kFaulty},
                 nullptr,
                 [](const DialSettings& s) {
                   // 221 is one past the polar gnomon's range. That field alone falls back to 40;
                   // the gnomon height read just before keeps 35.
                   EXPECT_DOUBLE_EQ(s.GnomonHeight, 35.0);
                   EXPECT_DOUBLE_EQ(s.PolarCylinderGnomon, 40.0);
                 }},
        LineCase{"CylinderRadiusHuge", 5, " 35.00; 51.00; 1000000.00;    270", 5,
                 {"In Line 4:1000000.00" + kFaulty}, nullptr,
                 [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.CylinderRadius, 250.0); }},
        LineCase{"CylinderAxisHuge", 5, " 35.00; 51.00;  250.00; 400000", 5, {"In Line 4:400000" + kFaulty}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.CylinderAxisLength, 270); }},
        LineCase{"Line5RangeEnds", 5, "500.00;  3.00;    4.00;      0", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   EXPECT_DOUBLE_EQ(s.GnomonHeight, 500.0);
                   EXPECT_DOUBLE_EQ(s.PolarCylinderGnomon, 3.0);
                   EXPECT_DOUBLE_EQ(s.CylinderRadius, 4.0);
                   EXPECT_EQ(s.CylinderAxisLength, 0);
                 }},
        LineCase{"HabermelNotANumber", 6, "70,180,120,25,100,150, 2oo", 6, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.HabermelDiameter, 200.0); }},
        LineCase{"SecondDeclinationCheckedWhenMissing", 7, " 10.000000", 7, {},
                 [](DialSettings& s) { s.SecondWallDeclination = 500.0; },
                 [](const DialSettings& s) {
                   EXPECT_DOUBLE_EQ(s.WallDeclination, 10.0);
                   EXPECT_DOUBLE_EQ(s.SecondWallDeclination, -11.7);
                 }},
        LineCase{"ConeAxisTooSmall", 8, " 25.000000;  0.500000; 10.000000", 8,
                 {"Line 7:0.500000; 10.000000" + kFaulty},
                 [](DialSettings& s) { s.ConeHalfAngle = 3.0; },
                 [](const DialSettings& s) {
                   // The message quotes the rest of the line from the axis on. The half-angle
                   // after the faulty axis is not applied, so `before`'s 3.0 remains.
                   EXPECT_DOUBLE_EQ(s.WallInclination, 25.0);
                   EXPECT_DOUBLE_EQ(s.ConeAxisInclination, 47.251315);  // the latitude read on line 2
                   EXPECT_DOUBLE_EQ(s.ConeHalfAngle, 3.0);
                 }},
        LineCase{"ConeAxisFallbackSouth", 8, " 25.000000;  0.000000", 8, {"Line 7:0.000000" + kFaulty},
                 [](DialSettings&) {},
                 [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.ConeAxisInclination, 47.251315); }},
        LineCase{"ConeHalfAngleTooLarge", 8, " 25.000000; 40.000000; 90.000000", 8,
                 {"In Line 7:90.000000" + kFaulty}, nullptr,
                 [](const DialSettings& s) {
                   // The axis 40 is accepted first; only the half-angle 90 falls back to 20.
                   EXPECT_DOUBLE_EQ(s.ConeAxisInclination, 40.0);
                   EXPECT_DOUBLE_EQ(s.ConeHalfAngle, 20.0);
                 }},
        LineCase{"InclinationTakenWithoutCheck", 8, "400.000000; 40.000000; 10.000000", 0, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.WallInclination, 400.0); }},
        LineCase{"AnalemmaHourInvalidGives12", 9, "1.5;  90.0;   5.00;   0", 0, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.AnalemmaHour, 12); }},
        LineCase{"SawyerCenterTooLarge", 9, "13; 950.0;   5.00;   0", 9, {"Line 8:950.0;   5.00;   0" + kFaulty},
                 nullptr, [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.SawyerLineCenter, 90.0); }},
        LineCase{"SawyerAngleTooLarge", 9, "13;  90.0;  12.00;   0", 9, {"In Line 8:12.00" + kFaulty}, nullptr,
                 [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.SawyerLineAngle, 5.0); }},
        LineCase{"SawyerKindTooLarge", 9, "13;  90.0;   5.00;   5", 9, {"In Line 8:5" + kFaulty}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.SawyerTimeKind, 2); }},
        LineCase{"DateLineModeInvalid", 10, "90njjjnnnnnn0njnnj1jnnnn1jj0j1nn0110nj0", 10, {},
                 [](DialSettings& s) { s.DateLineMode = '2'; },
                 [](const DialSettings& s) { EXPECT_EQ(s.DateLineMode, '0'); }},
        LineCase{"EotIntervalMissing", 10, "  2", 10, {},
                 [](DialSettings& s) { s.EotHourInterval = '3'; },
                 [](const DialSettings& s) {
                   EXPECT_EQ(s.DateLineMode, '2');  // leading blanks removed
                   EXPECT_EQ(s.EotHourInterval, '0');
                 }},
        LineCase{"TimeKindZone", 10, "06njjjnnnnnn1njnnj1jnnnn1jj0j1nn0110nj0", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // '1' in place 12 selects zone time, clears local time and leaves temporal hour
                   // lines off.
                   EXPECT_EQ(s.EotHourInterval, '6');
                   EXPECT_TRUE(s.ZoneTime);
                   EXPECT_FALSE(s.LocalTime);
                   EXPECT_FALSE(s.TemporalHourLines);
                 }},
        LineCase{"TimeKindTemporalKeepsZone", 10, "00njjjnnnnnn2njnnj1jnnnn1jj0j1nn0110nj0", 0, {},
                 [](DialSettings& s) {
                   s.ZoneTime = true;
                   s.LocalTime = false;
                 },
                 [](const DialSettings& s) {
                   // '2' only turns on temporal hour lines; the zone and local flags set by
                   // `before` stay as they were.
                   EXPECT_TRUE(s.TemporalHourLines);
                   EXPECT_TRUE(s.ZoneTime);
                   EXPECT_FALSE(s.LocalTime);
                 }},
        LineCase{"ShortOptionsStopAtPosition25", 10, "00jjjjjjjjjj0jjjjj1jjjjj", 10, {},
                 [](DialSettings& s) { s.ZodiacDateCircles = false; },
                 [](const DialSettings& s) {
                   EXPECT_TRUE(s.MeanTimeLines);  // position 24 was read
                   // The string ends after 24 characters, so place 24 is missing: the mark days
                   // become 0 and the short line is a fault.
                   EXPECT_EQ(s.AnalemmaMarkDays, 0);
                   EXPECT_FALSE(s.ZodiacDateCircles);  // position 27 was not
                 }},
        // The reserved last place holds "number every hour": 'n' turns it off, the '0'
        // of older files and a missing place leave it on.
        LineCase{"EveryHourNumberOff", 10, "00njjjnnnnnn0njnnj1jnnnn1jj0j1nn0110njn", 0, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_FALSE(s.NumberEveryHour); }},
        LineCase{"EveryHourNumberOnInOlderFiles", 10, "00njjjnnnnnn0njnnj1jnnnn1jj0j1nn0110nj0", 0, {},
                 [](DialSettings& s) { s.NumberEveryHour = false; },
                 [](const DialSettings& s) { EXPECT_TRUE(s.NumberEveryHour); }},
        LineCase{"OptionalTailMissing", 10, "00njjjnnnnnn0njnnj1jnnnn4jj1", 0, {},
                 [](DialSettings& s) {
                   // Values set beforehand show which of the missing places leave a field
                   // unchanged and which reset it.
                   s.LineWidth = 5;
                   s.ConeOrientation = 2;
                   s.AltitudeCircleSpacing = 2;
                   s.AzimuthCircleKind = 1;
                   s.WholeHourDateLines = true;
                 },
                 [](const DialSettings& s) {
                   // The 28-character line ends just after the ring deflection mode in place 27,
                   // and this shortness is not a fault. The line width stays unchanged and
                   // WholeHourDateLines keeps its value, while the cone, altitude circle and
                   // azimuth fields fall back to 0, 1 and 0.
                   EXPECT_EQ(s.AnalemmaMarkDays, 4);
                   EXPECT_EQ(s.RingDeflectionMode, 1);
                   EXPECT_EQ(s.LineWidth, 5);  // position 30 missing: unchanged
                   EXPECT_EQ(s.ConeOrientation, 0);
                   EXPECT_EQ(s.AltitudeCircleSpacing, 1);
                   EXPECT_EQ(s.AzimuthCircleKind, 0);
                   EXPECT_TRUE(s.WholeHourDateLines);  // only read when present
                 }},
        LineCase{"RingDeflectionInvalid", 10, "00njjjnnnnnn0njnnj1jnnnn1jj7j1nn0110nj0", 10, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.RingDeflectionMode, 0); }},
        LineCase{"LineWidthNotADigit", 10, "00njjjnnnnnn0njnnj1jnnnn1jj0jxnn0110nj0", 10, {},
                 [](DialSettings& s) { s.LineWidth = 3; },
                 [](const DialSettings& s) { EXPECT_EQ(s.LineWidth, 3); }},
        LineCase{"DigitTailOutOfRange", 10, "00njjjnnnnnn0njnnj1jnnnn1jj0j1nn9939nj0", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // Digits outside their ranges in places 32 to 35 each become 0 without stopping
                   // the read.
                   EXPECT_EQ(s.ConeOrientation, 0);
                   EXPECT_EQ(s.AltitudeCircleSpacing, 0);
                   EXPECT_EQ(s.AzimuthCircleKind, 0);
                   EXPECT_EQ(s.QuadrantDateScale, 0);
                 }},
        LineCase{"MeanTimeDial", 11, "c1", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // "c" with kind digit 1 is stored as dial letter 'm' and clears umbrella mode,
                   // which matches DialTypeText's "c0" and "m2" rows above.
                   EXPECT_EQ(s.DialTypeCode, 'm');
                   EXPECT_FALSE(s.UmbrellaMode);
                 }},
        LineCase{"VerticalUmbrella", 11, "sv", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // A leading 's' sets umbrella mode and the letter after it becomes the dial
                   // letter.
                   EXPECT_EQ(s.DialTypeCode, 'v');
                   EXPECT_TRUE(s.UmbrellaMode);
                 }},
        LineCase{"UmbrellaNeverOnAnotherLetter", 11, "sq", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // "sq" still sets umbrella mode, but the letter becomes 'h' instead of 'q'.
                   EXPECT_EQ(s.DialTypeCode, 'h');
                   EXPECT_TRUE(s.UmbrellaMode);
                 }},
        LineCase{"CylinderKind", 11, "z2", 0, {}, [](DialSettings& s) { s.UmbrellaMode = true; },
                 [](const DialSettings& s) {
                   // A letter without the 's' clears umbrella mode that was set before, and the
                   // digit is taken as the cylinder kind.
                   EXPECT_EQ(s.DialTypeCode, 'z');
                   EXPECT_EQ(s.CylinderKind, 2);
                   EXPECT_FALSE(s.UmbrellaMode);
                 }},
        LineCase{"QuadrantKindNotADigit", 11, "qx", 0, {}, [](DialSettings& s) { s.AltitudeDialKind = 2; },
                 [](const DialSettings& s) {
                   // A kind that is not a digit gives 0 without a fault.
                   EXPECT_EQ(s.DialTypeCode, 'q');
                   EXPECT_EQ(s.AltitudeDialKind, 0);
                 }},
        LineCase{"MainStartOutOfRangeStopsReading", 12, "30", 12, {}, nullptr,
                 [](const DialSettings& s) {
                   // The fallback 7 differs from the default file's 8, so the check shows that the
                   // fallback was applied.
                   EXPECT_EQ(s.MainTimeStart, 7);
                   EXPECT_EQ(s.MainTimeEnd, 23);  // line 13 onward keep their old values
                 }},
        LineCase{"MainEndNotANumber", 13, "x", 13, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.MainTimeEnd, 23); }},
        LineCase{"EnglishAndFlags", 14, "Ejnj", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // 'E' selects English; the following 'j'/'n' characters set the expert mode,
                   // expert panel and border flags in that order.
                   EXPECT_FALSE(s.German);
                   EXPECT_TRUE(s.ExpertMode);
                   EXPECT_FALSE(s.ExpertPanel);
                   EXPECT_TRUE(s.DrawBorders);
                   EXPECT_FALSE(s.DrawCoastline);  // missing character
                 }},
        LineCase{"NormalWindowsOnlyExactFalse", 15, "False", 0, {},
                 [](DialSettings& s) { s.NormalWindows = false; },
                 [](const DialSettings& s) { EXPECT_TRUE(s.NormalWindows); }},
        LineCase{"Line16Items", 16, "abc;-5;x;95", 0, {"Line 16/1" + kFaulty, "Line 16/3" + kFaulty},
                 [](DialSettings& s) { s.UmbrellaDiskRatio = 0.7; },
                 [](const DialSettings& s) {
                   EXPECT_DOUBLE_EQ(s.UmbrellaDiskRatio, 0.7);
                   EXPECT_DOUBLE_EQ(s.RingDiameter, 5.0);  // "-" is only taken in item 1
                   EXPECT_DOUBLE_EQ(s.RingWidth, 50.0);
                   EXPECT_DOUBLE_EQ(s.RingHolePosition, 50.0);
                 }},
        LineCase{"Line16RangeFallbacks", 16, "r=-0.25; 400; w 12.5; 91", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // Leading letters such as "r=" and "w " are skipped before the number. 400 for
                   // the ring diameter falls back to 110 and 91 for the hole position to 50, both
                   // silently.
                   EXPECT_DOUBLE_EQ(s.UmbrellaDiskRatio, -0.25);
                   EXPECT_DOUBLE_EQ(s.RingDiameter, 110.0);
                   EXPECT_DOUBLE_EQ(s.RingWidth, 12.5);
                   EXPECT_DOUBLE_EQ(s.RingHolePosition, 50.0);
                 }},
        LineCase{"Line16WithoutSemicolon", 16, "   0.420000", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // Without a ';' only the disk ratio is read; the ring diameter keeps 150.
                   EXPECT_DOUBLE_EQ(s.UmbrellaDiskRatio, 0.42);
                   EXPECT_DOUBLE_EQ(s.RingDiameter, 150.0);
                 }},
        LineCase{"Line17Fallbacks", 17, "    0.5;     5;   3.0000;  7", 0,
                 {"Line 17/1" + kFaulty, "In Line 16:5" + kFaulty, "In Line 16:3.0000" + kFaulty,
                  "In Line 16:7" + kFaulty},
                 [](DialSettings& s) { s.SawyerTimeKind = 1; },
                 [](const DialSettings& s) {
                   EXPECT_DOUBLE_EQ(s.AltitudeGnomonLength, 2.0);
                   EXPECT_EQ(s.PeaucellierUnit, 32);
                   EXPECT_DOUBLE_EQ(s.PeaucellierConstant, -0.9876);
                   EXPECT_EQ(s.SawyerTimeKind, 2);
                 }},
        // Line 16 and 17 never stop the reading: a size out of its range gets its
        // fallback and a message.
        LineCase{"DiskRatioHugeKeepsTheRatio", 16, "1000000000.000000; 150.00;  80.00; 30.0", 0,
                 {"Line 16/1" + kFaulty}, [](DialSettings& s) { s.UmbrellaDiskRatio = 0.7; },
                 [](const DialSettings& s) {
                   // A ratio out of range keeps the value the record had before (0.7) instead of a
                   // fixed fallback.
                   EXPECT_DOUBLE_EQ(s.UmbrellaDiskRatio, 0.7);
                   EXPECT_DOUBLE_EQ(s.RingDiameter, 150.0);
                 }},
        LineCase{"DiskRatioRangeEnd", 16, "-1000.000000", 0, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.UmbrellaDiskRatio, -1000.0); }},
        LineCase{"RingWidthHuge", 16, "  0.350000; 150.00; 99999.00; 30.0", 0, {"Line 16/3" + kFaulty}, nullptr,
                 [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.RingWidth, 50.0); }},
        LineCase{"Line17SizesHuge", 17, " 5000.0; 30000;  -0.8749", 0,
                 {"Line 17/1" + kFaulty, "In Line 16:30000" + kFaulty}, nullptr,
                 [](const DialSettings& s) {
                   // Upper ends are exceeded: 5000 and 30000 fall back to 2.0 and 32, each with a
                   // message.
                   EXPECT_DOUBLE_EQ(s.AltitudeGnomonLength, 2.0);
                   EXPECT_EQ(s.PeaucellierUnit, 32);
                 }},
        LineCase{"Line17RangeEnds", 17, "  200.0;   300;  -0.8749", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // 200 and 300 are the largest values still accepted.
                   EXPECT_DOUBLE_EQ(s.AltitudeGnomonLength, 200.0);
                   EXPECT_EQ(s.PeaucellierUnit, 300);
                 }},
        LineCase{"Line17MissingTokensGetDefaults", 17, "   12.5", 0, {},
                 [](DialSettings& s) {
                   s.PeaucellierUnit = 99;
                   s.PeaucellierConstant = 1.5;
                 },
                 [](const DialSettings& s) {
                   EXPECT_DOUBLE_EQ(s.AltitudeGnomonLength, 12.5);
                   EXPECT_EQ(s.PeaucellierUnit, 32);
                   EXPECT_DOUBLE_EQ(s.PeaucellierConstant, -0.8749);
                 }},
        LineCase{"RingOffsetOutOfRange", 18, "  30.00;   1.00;  -1.00", 18, {},
                 [](DialSettings& s) { s.RingHoleOffset = 3.0; },
                 [](const DialSettings& s) {
                   EXPECT_DOUBLE_EQ(s.RingHoleOffset, 0.0);
                   EXPECT_DOUBLE_EQ(s.RingHoleOffsetMax, s.Obliquity / 2);
                 }},
        LineCase{"RingOffsetSigns", 18, "   1.00;  -1.00;   1.00", 0,
                 {"In Line 17:-1.00" + kFaulty, "In Line 17:1.00" + kFaulty},
                 [](DialSettings& s) {
                   // The offsets follow the obliquity derived before this read.
                   s.Obliquity = 20.0;
                 },
                 [](const DialSettings& s) {
                   // The limits are recomputed from the obliquity already in the record (20,
                   // giving ±10). The written limits 1 and -1 differ from them and each raises a
                   // message.
                   EXPECT_DOUBLE_EQ(s.RingHoleOffset, 1.0);
                   EXPECT_DOUBLE_EQ(s.RingHoleOffsetMax, 10.0);
                   EXPECT_DOUBLE_EQ(s.RingHoleOffsetMin, -10.0);
                 }},
        LineCase{"RingOffsetMissing", 18, "", 0, {},
                 [](DialSettings& s) {
                   s.RingHoleOffset = 3.0;
                   s.RingHoleOffsetMax = 3.0;
                 },
                 [](const DialSettings& s) {
                   EXPECT_DOUBLE_EQ(s.RingHoleOffset, 0.0);
                   EXPECT_NEAR(s.RingHoleOffsetMax, ComputeObliquityData(2020).Obliquity / 2, 1e-12);
                 }},
        LineCase{"BifilarNotANumber", 19, "  1.0; 2.0; abc; 4.0", 19, {"In Lines 18f. :abc" + kFaulty}, nullptr,
                 [](const DialSettings& s) {
                   // The values up to the bad one are stored; "abc" becomes 999 and the read
                   // stops, so the next point keeps 0.
                   EXPECT_DOUBLE_EQ(s.BifilarPoints[0].x, 1.0);
                   EXPECT_DOUBLE_EQ(s.BifilarPoints[0].y, 2.0);
                   EXPECT_DOUBLE_EQ(s.BifilarPoints[0].z, 999.0);
                   EXPECT_DOUBLE_EQ(s.BifilarPoints[1].x, 0.0);  // not read
                 }},
        LineCase{"BifilarOutOfRange", 19, "  1.0; 600.0;", 19, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_DOUBLE_EQ(s.BifilarPoints[0].y, 999.0); }},
        LineCase{"ColourNotAnInteger", 25, "blue", 25, {}, nullptr,
                 [](const DialSettings& s) {
                   EXPECT_EQ(s.ColorPalette.Pens[0], 0);  // read before the fault
                   EXPECT_EQ(s.ColorPalette.Pens[4], 32896);  // unchanged
                 }},
        LineCase{"EmptyColourKeepsSlot", 21, "", 0, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.ColorPalette.Pens[0], 4711); }},
        LineCase{"RangeOutOfRange", 34, "25", 34, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.EotTimeStart, 8); }},
        LineCase{"AltitudeRangeBelowTen", 43, "5", 43, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.AltitudeLineEnd, 10); }},
        LineCase{"RangeNotANumberKeepsValue", 37, "12a", 37, {}, [](DialSettings& s) { s.BabylonianEnd = 3; },
                 [](const DialSettings& s) { EXPECT_EQ(s.BabylonianEnd, 3); }},
        LineCase{"IntervalsShort", 48, "  3", 0, {}, [](DialSettings& s) { s.ItalianInterval = 2; },
                 [](const DialSettings& s) {
                   // After the leading blanks are removed only one digit is left. It sets the
                   // first interval, and the rest keep their values without a fault.
                   EXPECT_EQ(s.BabylonianInterval, 3);
                   EXPECT_EQ(s.ItalianInterval, 2);
                 }},
        LineCase{"IntervalNotADigit", 48, "01x100", 48, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.TemporalInterval, 0); }},
        LineCase{"IntervalPastItsList", 48, "010300", 48, {}, nullptr,
                 [](const DialSettings& s) { EXPECT_EQ(s.AltitudeInterval, 1); }},
        LineCase{"HourIntervalCharacter", 48, "0101320", 0, {}, nullptr,
                 [](const DialSettings& s) {
                   // The seventh character is kept as a character ('3'), while the digit before it
                   // is stored as a number.
                   EXPECT_EQ(s.HourInterval, '3');
                   EXPECT_EQ(s.DialTemporalInterval, 2);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- dates, colours, structure -------------------------------------------------------------

TEST_F(SettingsFileTest, FaultyDatesAreReportedAndSkipped) {
  // Date lines follow the "[Datumslinien]" header, which is the last line of the default file.
  auto lines = DefaultLines();
  lines.push_back("05/07    ( 05. Jul )");
  lines.push_back("31/04    ( 31. Apr )");
  lines.push_back("29/02");  // 2020 is a leap year
  const auto path = Path("design.skiag");
  WriteLines(path, lines);
  DialSettings s = DefaultDialSettings();
  // A list present before the read is replaced, not extended.
  s.OwnDateLines = {"01/01    ( 01. Jan )"};
  const SettingsReadResult result = ReadSettingsFile(s, path);
  EXPECT_EQ(result.FaultLine, 0);
  // A bad date is counted apart from FaultLine and does not stop the read, so the valid dates
  // after it are still taken.
  EXPECT_EQ(result.DateFaults, 1);
  // 31/04 is dropped and 29/02 is kept, because the reference year 2020 has that day.
  EXPECT_EQ(s.OwnDateLines, (std::vector<std::string>{"05/07    ( 05. Jul )", "29/02"}));
  EXPECT_TRUE(ui.Showed("31/04    ( 31. Apr ): Datum fehlerhaft!"));
  EXPECT_TRUE(ui.Showed("Fehlerhaftes Datum 31/04    ( 31. Apr ) in " + path.string()));
}

// Dates with one-digit fields and free text after them are rewritten into the "DD/MM    ( DD. Mon
// )" form; " 5/ 7 Sommer" becomes the same text as the full 05/07 line.
TEST_F(SettingsFileTest, DatesOfOneDigitAreKeptInTheFormTheDialsRead) {
  auto lines = DefaultLines();
  lines.push_back("1/3");
  lines.push_back(" 5/ 7 Sommer");
  lines.push_back("05/07    ( 05. Jul )");
  const auto path = Path("design.skiag");
  WriteLines(path, lines);
  DialSettings s = DefaultDialSettings();
  const SettingsReadResult result = ReadSettingsFile(s, path);
  EXPECT_EQ(result.DateFaults, 0);
  EXPECT_EQ(s.OwnDateLines,
            (std::vector<std::string>{"01/03    ( 01. Mar )", "05/07    ( 05. Jul )", "05/07    ( 05. Jul )"}));
}

// Fourteen colour lines replace the twelve, so two extra numbers stand before "[Zeiten]".
TEST_F(SettingsFileTest, ColourSectionFillsOnlyTwelveSlots) {
  auto lines = DefaultLines();
  std::vector<std::string> colours;
  for (int k = 1; k <= 14; ++k) colours.push_back(std::to_string(k * 11));
  // Indices 20 to 31 are the twelve colour lines after "[Farben]" at index 19.
  lines.erase(lines.begin() + 20, lines.begin() + 32);
  lines.insert(lines.begin() + 20, colours.begin(), colours.end());
  const auto path = Path("skiag.ini");
  WriteLines(path, lines);
  DialSettings s = DefaultDialSettings();
  const SettingsReadResult result = ReadSettingsFile(s, path);
  EXPECT_FALSE(result.Faulty());
  // Pen(k) is 1-based, while Pens[] is indexed from 0.
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(s.ColorPalette.Pen(k), k * 11);
  EXPECT_EQ(s.EotTimeStart, 9);  // the time section still read
}

// A line width of 10 needs two places, so the written option line grows to 40 characters and every
// place after it moves right by one.
TEST_F(SettingsFileTest, LineWidthOfTwoDigitsShiftsTheOptions) {
  DialSettings s = DefaultDialSettings();
  s.LineWidth = 10;
  s.FirstVertical = false;
  s.SecondVertical = true;
  const auto lines = WriteSettingsList(s, false, {});
  ASSERT_EQ(lines[9].size(), 40u);
  EXPECT_EQ(lines[9].substr(29, 2), "10");
  const auto path = Path("wide.skiag");
  WriteLines(path, lines);
  DialSettings r = DefaultDialSettings();
  ReadSettingsFile(r, path);
  // The reader takes only the single character in place 29, so the width becomes 1.
  EXPECT_EQ(r.LineWidth, 1);
  EXPECT_FALSE(r.FirstVertical);  // reads the '0'
  EXPECT_FALSE(r.SecondVertical);  // reads FirstVertical's 'n'
}

// A named change to the default lines that must make the file faulty as a whole.
struct StructureCase {
  const char* name;
  std::function<void(std::vector<std::string>&)> damage;
};

class StructureTest : public SettingsFileTest, public ::testing::WithParamInterface<StructureCase> {};

// Runs each damage twice, once declining and once accepting the rewrite, and writes the damaged
// file afresh before each run.
TEST_P(StructureTest, FaultyAsAWholeResetsAndOffersTheRewrite) {
  auto lines = DefaultLines();
  GetParam().damage(lines);
  for (Answer answer : {Answer::No, Answer::Yes}) {
    const auto path = Path("skiag.ini");
    WriteLines(path, lines);
    ui.shown.clear();
    ui.answers = {answer};
    DialSettings s = DefaultDialSettings();
    // Values that differ from the defaults show which fields the structural reset touches.
    s.Latitude = 12.0;
    s.ReferenceYear = 1999;
    s.DialTypeCode = 'q';
    const SettingsReadResult result = ReadSettingsFile(s, path);
    EXPECT_TRUE(result.StructuralFault);
    EXPECT_TRUE(ui.Showed(Message(14)));
    EXPECT_DOUBLE_EQ(s.Latitude, 47.251315);  // reset either way
    EXPECT_EQ(s.DialTypeCode, 'q');           // not in the reset list
    // Declining leaves the damaged file in place and creates no backup.
    if (answer == Answer::No) {
      EXPECT_EQ(*LoadTextLines(path), lines);
      EXPECT_FALSE(std::filesystem::exists(BackupPathFor(path)));
    } else {
      EXPECT_TRUE(result.Repaired);
      EXPECT_EQ(*LoadTextLines(BackupPathFor(path)), lines);  // the old file is kept
      const auto rewritten = *LoadTextLines(path);
      EXPECT_EQ(rewritten.size(), 49u);
      EXPECT_EQ(rewritten[10], "q0");
      EXPECT_EQ(rewritten[1], " 47.251315;       47.25");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Damage, StructureTest,
    ::testing::Values(
        StructureCase{"TwentyFiveLines", [](std::vector<std::string>& l) { l.resize(25); l[21] = "[Zeiten]";
                                                                           l[24] = "[Datumslinien]"; }},
        StructureCase{"TimesBeforeColours", [](std::vector<std::string>& l) { std::swap(l[19], l[32]); }},
        StructureCase{"NoDateSection", [](std::vector<std::string>& l) { l.pop_back(); }},
        StructureCase{"Empty", [](std::vector<std::string>& l) { l.clear(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// 26 lines, including "[Farben]" at index 19 and five colours, followed by the two headers, are
// accepted as a structure.
TEST_F(SettingsFileTest, TwentySixLinesAreEnough) {
  std::vector<std::string> lines = DefaultLines();
  lines.resize(26);
  lines.push_back("[Zeiten]");
  lines.push_back("[Datumslinien]");
  const auto path = Path("skiag.ini");
  WriteLines(path, lines);
  DialSettings s = DefaultDialSettings();
  EXPECT_FALSE(ReadSettingsFile(s, path).StructuralFault);
}

TEST_F(SettingsFileTest, RepairQuestionYesKeepsABackupAndRewritesDefaults) {
  auto lines = DefaultLines();
  lines[0] = "1999";
  lines[11] = "30";
  const auto path = Path("skiag.ini");
  WriteLines(path, lines);
  // An existing backup must be replaced, not kept.
  WriteBytes(BackupPathFor(path), "an older backup");
  ui.answers = {Answer::Yes};
  DialSettings s = DefaultDialSettings();
  const SettingsReadResult result = ReadSettingsFile(s, path);
  EXPECT_EQ(result.FaultLine, 12);
  EXPECT_TRUE(result.Repaired);
  EXPECT_TRUE(ui.Showed(Message(37)));
  EXPECT_EQ(*LoadTextLines(BackupPathFor(path)), lines);
  EXPECT_EQ(*LoadTextLines(path), DefaultLines());
  // After the repair the record holds the defaults (year 2020, start 8) and the obliquity of 2020,
  // not the 1999 that was read.
  EXPECT_EQ(s.ReferenceYear, 2020);
  EXPECT_EQ(s.MainTimeStart, 8);
  EXPECT_DOUBLE_EQ(s.Obliquity, ComputeObliquityData(2020).Obliquity);
}

// Declining keeps what was read before the fault, including year 1999, and creates no backup.
TEST_F(SettingsFileTest, RepairQuestionNoKeepsWhatWasRead) {
  auto lines = DefaultLines();
  lines[0] = "1999";
  lines[11] = "30";
  const auto path = Path("skiag.ini");
  WriteLines(path, lines);
  ui.answers = {Answer::No};
  DialSettings s = DefaultDialSettings();
  const SettingsReadResult result = ReadSettingsFile(s, path);
  EXPECT_FALSE(result.Repaired);
  EXPECT_EQ(s.ReferenceYear, 1999);
  EXPECT_DOUBLE_EQ(s.Obliquity, ComputeObliquityData(1999).Obliquity);  // derived after a stopped read too
  EXPECT_FALSE(std::filesystem::exists(BackupPathFor(path)));
  EXPECT_EQ(*LoadTextLines(path), lines);
}

// A non-empty folder where the backup belongs blocks the repair. Message(36) is shown and the
// settings file stays unchanged.
TEST_F(SettingsFileTest, RepairWithoutBackupLeavesTheFile) {
  auto lines = DefaultLines();
  lines[11] = "30";
  const auto path = Path("skiag.ini");
  WriteLines(path, lines);
  // A folder in the backup's place can neither be deleted nor replaced by the file.
  std::filesystem::create_directory(BackupPathFor(path));
  WriteBytes(BackupPathFor(path) / "keep", "x");
  ui.answers = {Answer::Yes};
  DialSettings s = DefaultDialSettings();
  const SettingsReadResult result = ReadSettingsFile(s, path);
  EXPECT_FALSE(result.Repaired);
  EXPECT_TRUE(ui.Showed(Message(36)));
  EXPECT_EQ(*LoadTextLines(path), lines);
}

// A missing file named skiag.ini leads to one question built from the path, Message(34) and
// Message(35). Yes writes the default file and loads the defaults, while No creates nothing and
// keeps the record.
TEST_F(SettingsFileTest, MissingSettingsFileAsksToCreateIt) {
  for (Answer answer : {Answer::No, Answer::Yes}) {
    const auto path = Path("skiag.ini");
    std::filesystem::remove(path);
    ui.shown.clear();
    ui.answers = {answer};
    DialSettings s = DefaultDialSettings();
    s.ReferenceYear = 1999;  // the missing-file path still derives the obliquity
    s.Latitude = 10.0;
    const SettingsReadResult result = ReadSettingsFile(s, path);
    EXPECT_FALSE(result.Opened);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_TRUE(ui.shown[0].question);
    // The question must be the first box shown, before anything else the call raises.
    EXPECT_EQ(ui.shown[0].text, path.string() + " : \n\r" + Message(34) + "\n\r" + Message(35));
    if (answer == Answer::Yes) {
      EXPECT_TRUE(result.Created);
      EXPECT_EQ(*LoadTextLines(path), DefaultLines());
      EXPECT_DOUBLE_EQ(s.Latitude, 47.251315);
      EXPECT_DOUBLE_EQ(s.Obliquity, ComputeObliquityData(2020).Obliquity);
    } else {
      EXPECT_FALSE(std::filesystem::exists(path));
      EXPECT_DOUBLE_EQ(s.Latitude, 10.0);
      EXPECT_DOUBLE_EQ(s.Obliquity, ComputeObliquityData(1999).Obliquity);
    }
  }
}

// For any other name a missing file is only reported through Opened being false, with no question
// and no file created.
TEST_F(SettingsFileTest, MissingFileOfAnotherNameAsksNothing) {
  DialSettings s = DefaultDialSettings();
  const SettingsReadResult result = ReadSettingsFile(s, Path("gone.skiag"));
  EXPECT_FALSE(result.Opened);
  EXPECT_FALSE(result.Created);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(Path("gone.skiag")));
}

// A directory of that name counts as not opened.
TEST_F(SettingsFileTest, AFolderIsNotReadable) {
  std::filesystem::create_directory(Path("folder.skiag"));
  DialSettings s = DefaultDialSettings();
  EXPECT_FALSE(ReadSettingsFile(s, Path("folder.skiag")).Opened);
}

// --- colours kept from the settings file ---------------------------------------------------

TEST_F(SettingsFileTest, SaveKeepsTheColoursOfTheSettingsFile) {
  const auto settings = Path("skiag.ini");
  std::vector<std::string> file = {"junk", "more junk", "[Farben]", "1", "2", "blue", "4"};
  WriteLines(settings, file);
  DialSettings s = DefaultDialSettings();
  const auto lines = WriteSettingsList(s, true, settings);
  const std::vector<std::string> colours(lines.begin() + 20, lines.begin() + 32);
  EXPECT_EQ(colours, (std::vector<std::string>{"1", "2", "0", "4", "255", "255", "255", "255", "255", "255", "255",
                                               "255"}));
  // Without the option the record's palette is written.
  EXPECT_EQ(WriteSettingsList(s, false, settings)[21], "16711680");
}

// If the settings file does not exist, or has no "[Farben]" section, the record's palette is
// written without any message.
TEST_F(SettingsFileTest, SaveWithoutSettingsFileWritesThePalette) {
  DialSettings s = DefaultDialSettings();
  s.ColorPalette.Pens[1] = 77;
  EXPECT_EQ(WriteSettingsList(s, true, Path("skiag.ini"))[21], "77");
  // A settings file without a colour section also leaves the palette.
  WriteLines(Path("skiag.ini"), {"2020", "[Zeiten]"});
  EXPECT_EQ(WriteSettingsList(s, true, Path("skiag.ini"))[21], "77");
  EXPECT_TRUE(ui.shown.empty());
}

// A settings path that cannot be read as a file falls back to the palette, but unlike a missing
// file it shows a message.
TEST_F(SettingsFileTest, UnreadableSettingsFileColoursAreReported) {
  std::filesystem::create_directory(Path("skiag.ini"));
  DialSettings s = DefaultDialSettings();
  s.ColorPalette.Pens[1] = 77;
  EXPECT_EQ(WriteSettingsList(s, true, Path("skiag.ini"))[21], "77");
  EXPECT_TRUE(ui.Showed("Ursprüngliche Farbeinstellung nicht gefunden!"));
}

// The menu save takes the colours stored in the settings file (1234), not the 99 now in the
// record. Its confirmation has a single space before "gespeichert!", while CreateSettingsFile uses
// three.
TEST_F(SettingsFileTest, MenuSaveReportsAndKeepsColours) {
  const auto settings = Path("skiag.ini");
  DialSettings s = DefaultDialSettings();
  s.ColorPalette.Pens[0] = 1234;
  ASSERT_TRUE(CreateSettingsFile(s, settings));
  s.ColorPalette.Pens[0] = 99;
  const auto copy = Path("copy.ini");
  ASSERT_TRUE(SaveSettingsFile(s, copy, settings));
  EXPECT_TRUE(ui.Showed(copy.string() + " gespeichert!"));
  EXPECT_EQ((*LoadTextLines(copy))[20], "1234");
}

// --- saving safely --------------------------------------------------------------------------

TEST_F(SettingsFileTest, SaveIntoAFolderFailsAndSaysSo) {
  const auto target = Path("skiag.ini");
  std::filesystem::create_directory(target);
  EXPECT_FALSE(CreateSettingsFile(DefaultDialSettings(), target));
  EXPECT_TRUE(ui.Showed(target.string() + " :\n\r" + Message(18)));
  EXPECT_TRUE(std::filesystem::is_directory(target));
  // No temporary file is left behind.
  int entries = 0;
  // The count includes every entry in the test folder, so a leftover temporary file would make it
  // 2.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(SettingsFileTest, SaveIntoAMissingFolderFails) {
  // A target whose parent folders do not exist fails with the same message.
  EXPECT_FALSE(CreateSettingsFile(DefaultDialSettings(), Path("no/such/folder/skiag.ini")));
  EXPECT_TRUE(ui.Showed(Message(18)));
}

// A write that fails partway must leave the old bytes in place and remove its temporary file.
TEST_F(SettingsFileTest, AnInterruptedWriteKeepsTheOldFile) {
  const auto target = Path("skiag.ini");
  const std::string old = "the old settings\r\n";
  WriteBytes(target, old);
  // Let the system refuse writes past 100 bytes, as a full disk would.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring it makes
  // the write fail with an error instead.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = SaveTextLines(target, DefaultLines());
  // The limit and the handler are restored before the first assertion, so a failing check cannot
  // leave them set for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(ok);
  // The old content is compared byte for byte, CRLF included.
  EXPECT_EQ(Bytes(target), old);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);
}

// A dial letter outside ASCII names no dial type, but a save writes the very byte back.
TEST_F(SettingsFileTest, ADialLetterOutsideAsciiSurvivesASave) {
  auto lines = DefaultLines();
  lines[10] = "\xC3\xB6";  // "ö", the byte 0xF6 in the file
  const auto path = Path("design.skiag");
  WriteLines(path, lines);
  DialSettings s = DefaultDialSettings();
  EXPECT_FALSE(ReadSettingsFile(s, path).Faulty());
  // The byte is kept as it is, even though it names no dial type, and reading it is not a fault.
  EXPECT_EQ(s.DialTypeCode, '\xF6');
  ASSERT_TRUE(SaveConstructionData(s, Path("again.skiag")));
  const std::string bytes = Bytes(Path("again.skiag"));
  // The byte stands alone on its own CRLF-terminated line in the saved file.
  EXPECT_NE(bytes.find("\r\n\xF6\r\n"), std::string::npos);
}

// ReplacementFile writes to a temporary file beside the target. Only a successful Commit puts it
// in the target's place; destruction without a commit removes the temporary file.
TEST_F(SettingsFileTest, AReplacementFileTakesThePlaceOfTheOldOneOnlyOnCommit) {
  const auto target = Path("drawing.plt");
  WriteBytes(target, "old");
  // Counts the entries in the test folder: 1 means only the target exists, 2 means a temporary
  // file is open beside it.
  auto entries = [&] { return std::distance(std::filesystem::directory_iterator(dir), {}); };
  {
    // Abandoned half way: the old file stays, the temporary one goes.
    ReplacementFile file(target);
    ASSERT_TRUE(file.IsOpen());
    file.Stream() << "half a drawing";
    // While the file is open, the temporary file exists next to the untouched target.
    EXPECT_EQ(entries(), 2);
  }
  EXPECT_EQ(Bytes(target), "old");
  EXPECT_EQ(entries(), 1);
  {
    // A stream that failed cannot be committed.
    ReplacementFile file(target);
    file.Stream() << "a drawing";
    // Setting badbit stands for any failed write; Commit checks the stream state and refuses.
    file.Stream().setstate(std::ios::badbit);
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_EQ(Bytes(target), "old");
  EXPECT_EQ(entries(), 1);
  {
    ReplacementFile file(target);
    file.Stream() << "new";
    EXPECT_TRUE(file.Commit());
  }
  EXPECT_EQ(Bytes(target), "new");
  EXPECT_EQ(entries(), 1);
  // A file in a missing folder cannot be opened, so the object reports that instead of throwing.
  EXPECT_FALSE(ReplacementFile(Path("no/such/folder/x.plt")).IsOpen());
}

// Every line ends in CRLF, with no bare LF, and text is stored as Windows-1252.
TEST_F(SettingsFileTest, FileIsWindows1252WithCrLf) {
  const auto target = Path("skiag.ini");
  ASSERT_TRUE(CreateSettingsFile(DefaultDialSettings(), target));
  const std::string bytes = Bytes(target);
  size_t lines = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_GT(i, 0u);
      EXPECT_EQ(bytes[i - 1], '\r') << "bare line feed at byte " << i;
      ++lines;
    }
  }
  // 49 line ends match the 49 default lines, and the last line is terminated too.
  EXPECT_EQ(lines, 49u);
  EXPECT_EQ(bytes.substr(bytes.size() - 16), "[Datumslinien]\r\n");

  ASSERT_TRUE(SaveTextLines(Path("text.ini"), {"Länge", "Maß"}));
  // The UTF-8 strings in memory become single bytes on disk ('ä' is 0xE4, 'ß' is 0xDF), and
  // loading converts them back.
  EXPECT_EQ(Bytes(Path("text.ini")), "L\xE4nge\r\nMa\xDF\r\n");
  EXPECT_EQ(*LoadTextLines(Path("text.ini")), (std::vector<std::string>{"Länge", "Maß"}));
}

// SplitTextLines treats CRLF, a lone LF and a lone CR each as one line end. A final line end does
// not add an empty line, and empty text gives no lines.
TEST(TextFileTest, SplitsAtEveryKindOfLineEnd) {
  struct Row {
    std::string text;
    std::vector<std::string> lines;
  };
  const Row rows[] = {{"a\r\nb\r\n", {"a", "b"}},  {"a\nb", {"a", "b"}},     {"a\rb\r", {"a", "b"}},
                      {"a\r\n\r\nb", {"a", "", "b"}}, {"", {}},              {"\r\n", {""}},
                      {"x\n\r", {"x", ""}}};
  for (const Row& r : rows) EXPECT_EQ(SplitTextLines(r.text), r.lines) << r.text;
}

// A German locale uses a decimal comma. Both writing and reading must keep the point regardless of
// the current C locale.
TEST_F(SettingsFileTest, GermanLocaleKeepsTheDecimalPoint) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // The current locale name is copied, because the pointer setlocale returns can be overwritten by
  // the next call.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8")) {
    GTEST_SKIP() << "no German locale installed";
  }
  const auto lines = DefaultLines();
  const auto path = Path("skiag.ini");
  const bool saveOk = SaveTextLines(path, lines);
  DialSettings s = DefaultDialSettings();
  // Set away from the file's value, so the check below proves that the latitude was parsed under
  // the German locale.
  s.Latitude = 0;
  const SettingsReadResult result = ReadSettingsFile(s, path);
  // The locale is restored before any assertion can end the test early.
  std::setlocale(LC_ALL, saved.c_str());
  ASSERT_TRUE(saveOk);
  EXPECT_EQ(lines[1], " 47.251315;       47.25");
  EXPECT_FALSE(result.Faulty());
  EXPECT_DOUBLE_EQ(s.Latitude, 47.251315);
}

}  // namespace
}  // namespace skiagraf
