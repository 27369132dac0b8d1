/*
 * Checks the input rules of the settings dialogs. Each test fills a TextEntryForm from a
 * DialSettings record, types text into named fields, then calls a field-exit, validate or transfer
 * function. It then checks the stored values, the refilled field texts and the messages the
 * ScriptedUserInterface caught. The field names such as Edit1 or EdSaw are the keys by which the
 * form finds its fields. The fixture sets German for every test, so expected texts are German
 * unless a test switches language.
 */
#include "model/InputRules.h"

#include <gtest/gtest.h>

#include "base/UserInterface.h"
#include "text/Language.h"

namespace skiagraf {
namespace {

class InputRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Message and chooser texts follow a global current language, so each test starts from German
    // whatever an earlier test left.
    SetCurrentLanguage(Language::German);
    s = DefaultDialSettings();
  }
  // Tests that switch to English would otherwise leave English set for the tests that run after
  // them.
  void TearDown() override { SetCurrentLanguage(Language::German); }

  DialSettings s;
  TextEntryForm form;
  ScriptedUserInterface ui;
  // Declared after ui because members are built in declaration order and destroyed in reverse: ui
  // exists when the scope takes it and outlives the scope.
  ScopedUserInterface scope{ui};
};

// ---- location and year ---------------------------------------------------------

TEST_F(InputRulesTest, DegreesMinutesSecondsGiveTheDecimalValue) {
  // One row per typed degree, minute and second triple, with the hemisphere and the expected
  // stored latitude and text of the decimal field Edit11.
  struct Case {
    const char* d;
    const char* m;
    const char* sec;
    bool south;
    double latitude;
    const char* decimalField;
  };
  // Worked first row: 47 + 15/60 + 5/3600 = 47 + 0.25 + 0.001389 = 47.251389; the third row gives
  // 33.868611 and turns negative because South is set.
  const Case cases[] = {
      {"47", "15", "5", false, 47.251389, " 47.251389"},
      {"0", "0", "0", false, 0.000001, "  0.000001"},  // a latitude of 0 is never stored in degree mode
      {"33", "52", "7", true, -33.868611, "-33.868611"},
      {"90", "60", "0", false, 90.0, " 90.000000"},  // beyond the pole: clamped
  };
  for (const Case& c : cases) {
    // Each row refills the fields from s, which the previous row changed, before typing its own
    // values.
    FillLocationFields(form, s);
    form["Edit1"].SetText(c.d);
    form["Edit2"].SetText(c.m);
    form["Edit8"].SetText(c.sec);
    Hemispheres h = HemispheresOf(s);
    h.South = c.south;
    // Passing false makes the degree, minute and second fields the input, as passing true with
    // Edit11 in the decimal tests shows.
    EXPECT_TRUE(ValidateLocation(form, false, h, s)) << c.d;
    // The tolerance of 5e-7 allows for rounding to the six decimals the decimal field shows.
    EXPECT_NEAR(s.Latitude, c.latitude, 5e-7) << c.d;
    EXPECT_EQ(form["Edit11"].Text(), c.decimalField) << c.d;
    EXPECT_TRUE(s.InputsValid);
  }
}

// Degrees, minutes and seconds typed in are shown again as typed after the value was
// stored with six decimals; the seconds carry into the minutes and degrees.
TEST_F(InputRulesTest, DegreeRowsShowWholeSecondsWithCarry) {
  struct Case {
    double value;
    int d, m, sec;
  };
  // Worked carry for 29.999999: 0.999999 * 60 = 59.99994 minutes, so 59 minutes and 59.9964
  // seconds, which round to 60 seconds and carry to 60 minutes and then to 30 degrees 0 minutes 0
  // seconds.
  for (const Case& c : {Case{48.133333, 48, 8, 0}, Case{-11.566667, 11, 34, 0}, Case{47.251389, 47, 15, 5},
                        Case{29.999999, 30, 0, 0}, Case{0.000001, 0, 0, 0}}) {
    // For a negative value ToDms gives the magnitude: -11.566667 yields 11 degrees 34 minutes.
    const Dms d = ToDms(c.value);
    EXPECT_EQ(d.Degrees, c.d) << c.value;
    EXPECT_EQ(d.Minutes, c.m) << c.value;
    EXPECT_EQ(d.Seconds, c.sec) << c.value;
  }
  // Round trip: 48 8 0 is stored as 48.133333, whose minutes come to 7.99998; only the carry lets
  // the refilled fields show 48, 8 and 0 again rather than 7 minutes and 60 seconds.
  FillLocationFields(form, s);
  form["Edit1"].SetText("48");
  form["Edit2"].SetText("8");
  form["Edit8"].SetText("0");
  ASSERT_TRUE(ValidateLocation(form, false, HemispheresOf(s), s));
  FillLocationFields(form, s);
  EXPECT_EQ(form["Edit1"].Text(), "48");
  EXPECT_EQ(form["Edit2"].Text(), "8");
  EXPECT_EQ(form["Edit8"].Text(), "0");
}

TEST_F(InputRulesTest, EastLongitudeIsNegativeAndShownInElevenCharacters) {
  FillLocationFields(form, s);
  form["Edit3"].SetText("9");
  form["Edit4"].SetText("35");
  form["Edit9"].SetText("24");
  Hemispheres h = HemispheresOf(s);
  h.East = true;
  // 9 + 35/60 + 24/3600 = 9.59; East makes it -9.59, which the field shows padded to eleven
  // characters.
  ASSERT_TRUE(ValidateLocation(form, false, h, s));
  EXPECT_DOUBLE_EQ(s.Longitude, -9.59);
  EXPECT_EQ(form["Edit13"].Text(), "  -9.590000");
}

TEST_F(InputRulesTest, DecimalEntries) {
  FillLocationFields(form, s);
  // A comma is taken as the decimal separator, giving 47.5.
  form["Edit11"].SetText("47,5");
  ASSERT_TRUE(ValidateLocation(form, true, HemispheresOf(s), s));
  EXPECT_DOUBLE_EQ(s.Latitude, 47.5);
  // A decimal 0 stays 0 and reads as south in the degree fields.
  form["Edit11"].SetText("0");
  // Unlike degree mode, where 0 0 0 becomes 0.000001, a decimal 0 is stored as exactly 0.
  ASSERT_TRUE(ValidateLocation(form, true, HemispheresOf(s), s));
  EXPECT_EQ(s.Latitude, 0.0);
  EXPECT_TRUE(HemispheresOf(s).South);
  // Leaving a decimal field refills its degree row.
  form["Edit13"].SetText("-9.590825");
  EXPECT_TRUE(LocationFieldExit(form, "Edit13", s));
  EXPECT_EQ(form["Edit3"].Text(), "9");
  EXPECT_EQ(form["Edit4"].Text(), "35");
  EXPECT_EQ(form["Edit9"].Text(), "27");
}

TEST_F(InputRulesTest, ZoneFarFromLongitudeAsksFirst) {
  for (Answer answer : {Answer::No, Answer::Yes}) {
    // Each pass starts with cleared messages and a single queued answer, so it sees only its own
    // warning.
    ui.shown.clear();
    ui.answers = {answer};
    FillLocationFields(form, s);
    form["Edit13"].SetText("3");
    // Longitude 3 and zone -15 lie 18 degrees apart, beyond the 15 degrees the warning names.
    form["Edit15"].SetText("-15");
    // Counting focus calls before validation shows that only the No answer sends the user back to
    // the zone field.
    const int focused = form["Edit15"].FocusCount();
    EXPECT_EQ(ValidateLocation(form, true, HemispheresOf(s), s), answer == Answer::Yes);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("mehr als 15 Grad"), std::string::npos);
    EXPECT_EQ(ui.shown[0].title, "Skiagraf - Warnung!");
    EXPECT_EQ(form["Edit15"].FocusCount(), focused + (answer == Answer::No ? 1 : 0));
    EXPECT_EQ(s.InputsValid, answer == Answer::Yes);
  }
}

TEST_F(InputRulesTest, ReferenceYearRange) {
  FillLocationFields(form, s);
  // 1300 is the lower end of the named range; 1299 is refused and the stored year keeps the last
  // accepted value.
  form["Edit5"].SetText("1300");
  EXPECT_TRUE(ValidateLocation(form, true, HemispheresOf(s), s));
  EXPECT_EQ(s.ReferenceYear, 1300);
  form["Edit5"].SetText("1299");
  EXPECT_FALSE(ValidateLocation(form, true, HemispheresOf(s), s));
  EXPECT_EQ(s.ReferenceYear, 1300);
  EXPECT_TRUE(ui.Showed("[1300..2500] !"));
  EXPECT_FALSE(s.InputsValid);
}

TEST_F(InputRulesTest, EmptiedDegreeFieldKeepsThePartOfTheStoredValue) {
  s.Latitude = 47.251389;
  FillLocationFields(form, s);
  // Leaving an emptied degree field refills it from the stored latitude, 47 from 47.251389;
  // validation does the same for the minutes, 15, and keeps the stored value.
  form["Edit1"].SetText("");
  EXPECT_TRUE(LocationFieldExit(form, "Edit1", s));
  EXPECT_EQ(form["Edit1"].Text(), "47");
  form["Edit2"].SetText("");
  EXPECT_TRUE(ValidateLocation(form, false, HemispheresOf(s), s));
  EXPECT_EQ(form["Edit2"].Text(), "15");
  EXPECT_NEAR(s.Latitude, 47.251389, 5e-7);
}

// ---- dial type -----------------------------------------------------------------

TEST_F(InputRulesTest, ExpertModeLineReadsOnInBothLanguages) {
  // rfind at position 0 tests only for a prefix; the rest of each line is not checked.
  EXPECT_EQ(ExpertModeLine(true).rfind("Experten-Modus = on!    Wechsel des Experten-Modus", 0), 0u);
  SetCurrentLanguage(Language::English);
  EXPECT_EQ(ExpertModeLine(true).rfind("Expert mode is switched on!", 0), 0u);
}

TEST_F(InputRulesTest, TypeListWithoutExpertModeHasFourteenItems) {
  const std::vector<int> items = DialTypeListItems(false);
  // Without expert mode the list has 14 items and holds neither 9 nor 10; with it, 16, as the last
  // line checks.
  ASSERT_EQ(items.size(), 14u);
  EXPECT_EQ(std::count(items.begin(), items.end(), 9), 0);
  EXPECT_EQ(std::count(items.begin(), items.end(), 10), 0);
  // The bifilar dial keeps its own letter in the short list.
  s.ExpertMode = false;
  // Item 11 of the short list must still select letter f with expert mode off.
  SelectDialTypeItem(s, items[11]);
  EXPECT_EQ(s.DialTypeCode, 'f');
  // The analemmatic dial closes the list, in either mode.
  EXPECT_EQ(items.back(), kAnalemmaticItem);
  EXPECT_EQ(DialTypeListItems(true).size(), 16u);
}

TEST_F(InputRulesTest, ClosingWithHorizontalZeroesThePlane) {
  // Item 0 with its default fields passes validation and leaves declination and inclination at 0.
  SelectDialTypeItem(s, 0);
  FillDialTypeFields(form, s);
  EXPECT_TRUE(ValidateDialType(form, s));
  EXPECT_EQ(s.WallDeclination, 0.0);
  EXPECT_EQ(s.WallInclination, 0.0);
}

TEST_F(InputRulesTest, DialTypeFieldChecks) {
  // The wall declination: +-180 is stored just inside the range, beyond is refused.
  SelectDialType(s, 'v');
  FillDialTypeFields(form, s);
  form["Edit1"].SetText("-180");
  // -180 is accepted but stored as 179.9999; 181 is refused and the stored value stays.
  EXPECT_TRUE(DialTypeFieldExit(form, "Edit1", s));
  EXPECT_DOUBLE_EQ(s.WallDeclination, 179.9999);
  form["Edit1"].SetText("181");
  EXPECT_FALSE(DialTypeFieldExit(form, "Edit1", s));
  EXPECT_DOUBLE_EQ(s.WallDeclination, 179.9999);
  EXPECT_TRUE(ui.Showed("Wandabweichung muss im Bereich [-180 ° ... +180 °] liegen!"));
  // An inclined dial refuses an inclination of 0 and shows the stored one again.
  SelectDialType(s, 'i');
  FillDialTypeFields(form, s);
  // Selecting 'i' after 'v' keeps the inclination 90 of the vertical dial; refusing 0 rewrites the
  // field with it in the seven-character format.
  form["Edit2"].SetText("0");
  EXPECT_FALSE(DialTypeFieldExit(form, "Edit2", s));
  EXPECT_EQ(form["Edit2"].Text(), "  90.00");  // the vertical dial left 90
  // Any other refused inclination stays in the field for correcting.
  form["Edit2"].SetText("176");
  // The refused 176 stays typed for correcting while the stored 90 is kept.
  EXPECT_FALSE(DialTypeFieldExit(form, "Edit2", s));
  EXPECT_EQ(form["Edit2"].Text(), "176");
  EXPECT_DOUBLE_EQ(s.WallInclination, 90.0);
  // The shepherd's dial takes whole millimetres.
  SelectDialType(s, 'z');
  FillDialTypeFields(form, s);
  form["Edit3"].SetText("35.7");
  // 35.7 becomes 35: the fraction is cut off, not rounded.
  EXPECT_TRUE(DialTypeFieldExit(form, "Edit3", s));
  EXPECT_EQ(s.CylinderGnomonLength, 35);
}

TEST_F(InputRulesTest, HabermelGnomonAndDiameterInBothDirections) {
  // Kind 1 and kind 2 give different gnomons for the same diameter 190 at latitude 47.25 and
  // obliquity 23.44.
  EXPECT_NEAR(HabermelGnomonFromDiameter(190, 47.25, 23.44, 1), 66.88, 0.01);
  EXPECT_NEAR(HabermelGnomonFromDiameter(190, 47.25, 23.44, 2), 38.61, 0.01);
  EXPECT_NEAR(HabermelDiameterFromGnomon(60, 47.25, 23.44, 1), 171.99, 0.01);
  // The two functions invert each other: diameter 150 to gnomon and back returns 150 within 1e-9
  // for both kinds.
  for (int kind : {1, 2})
    EXPECT_NEAR(HabermelDiameterFromGnomon(HabermelGnomonFromDiameter(150, 47.25, 23.44, kind), 47.25, 23.44, kind),
                150.0, 1e-9);
  // Opening the parameter window derives the gnomon from the diameter and shows it.
  s.Latitude = 47.25;
  s.Obliquity = 23.44;
  s.AltitudeDialKind = 2;
  s.HabermelDiameter = 190;
  s.AltitudeGnomonLength = 0;
  // With kind 2 and diameter 190 the derived gnomon equals the direct call above, 38.61, and the
  // field shows it with one decimal.
  DeriveHabermelGnomon(s);
  EXPECT_NEAR(s.AltitudeGnomonLength, 38.61, 0.01);
  FillParameterFields(form, s);
  EXPECT_EQ(form["EdHabermel"].Text(), "38.6");
  s.HabermelDiameter = 15;  // no gnomon at all
  DeriveHabermelGnomon(s);
  // For a diameter of 15 the derived length falls back to exactly 3.0625 rather than a computed
  // value.
  EXPECT_EQ(s.AltitudeGnomonLength, 3.0625);
  s.HabermelDiameter = 200;
  // Leaving the gnomon field of the quadrant page recomputes the diameter.
  s.Latitude = 47.25;
  s.Obliquity = 23.44;
  s.AltitudeDialKind = 1;
  FillParameterFields(form, s);
  form["EdHabermel"].SetText("60");
  // Gnomon 60 with kind 1 gives 171.99 as in the direct call above; the diameter field shows it
  // rounded to 172.0.
  EXPECT_TRUE(ParameterFieldExit(form, "EdHabermel", s));
  EXPECT_NEAR(s.HabermelDiameter, 171.99, 0.01);
  EXPECT_EQ(form["EdHabermel2"].Text(), "172.0");
  // A gnomon whose diameter would exceed 200 is refused with its warning.
  form["EdHabermel"].SetText("80");
  // The return value is not checked; what counts is that 171.99 survives and the warning is shown.
  ParameterFieldExit(form, "EdHabermel", s);
  EXPECT_NEAR(s.HabermelDiameter, 171.99, 0.01);
  EXPECT_TRUE(ui.Showed("Zeiger der Sonnenuhr zu groß!"));
}

// ---- parameter window ------------------------------------------------------------

TEST_F(InputRulesTest, PageOfEachDialType) {
  struct Case {
    char letter;
    bool umbrella;
    bool expert;
    ParameterPage page;
  };
  // 'i' reaches the bifilar page here as an umbrella dial, and 'm' reaches the mean-time page only
  // in expert mode, the planar page otherwise.
  const Case cases[] = {
      {'h', false, true, ParameterPage::Planar},       {'i', true, true, ParameterPage::Bifilar},
      {'f', false, true, ParameterPage::Bifilar},      {'q', false, true, ParameterPage::Quadrant},
      {'z', false, true, ParameterPage::Cylinder},     {'k', false, true, ParameterPage::HorizontalAltitude},
      {'r', false, true, ParameterPage::Ring},         {'a', false, true, ParameterPage::Azimuthal},
      {'c', false, true, ParameterPage::Biazimuthal},  {'m', false, true, ParameterPage::MeanTime},
      {'m', false, false, ParameterPage::Planar},      {'w', false, true, ParameterPage::Sawyer},
      {'p', false, true, ParameterPage::Sawyer},
  };
  for (const Case& c : cases) {
    s.DialTypeCode = c.letter;
    s.UmbrellaMode = c.umbrella;
    s.ExpertMode = c.expert;
    EXPECT_EQ(PageFor(s), c.page) << c.letter;
  }
}

TEST_F(InputRulesTest, SawyerLatitudeGuard) {
  struct Case {
    const char* typed;
    double stored;
  };
  // Nonzero latitudes nearer 0 than 0.0049 are pushed out to 0.0049 with their sign; exactly 0
  // stays 0 and 12.5 passes unchanged.
  for (const Case& c : {Case{"0.001", 0.0049}, Case{"-0.001", -0.0049}, Case{"0", 0.0}, Case{"12.5", 12.5}}) {
    s.DialTypeCode = 'w';
    FillParameterFields(form, s);
    form["EdSaw"].SetText(c.typed);
    EXPECT_TRUE(TransferPage(form, ParameterPage::Sawyer, s)) << c.typed;
    EXPECT_DOUBLE_EQ(s.Latitude, c.stored) << c.typed;
  }
}

TEST_F(InputRulesTest, ConeAxisBelowZeroGetsHalfACircle) {
  s.DialTypeCode = 'm';
  FillParameterFields(form, s);
  form["EdNeig"].SetText("-40");
  // A negative axis inclination is stored plus 180: -40 gives 140 on transfer, and the field exit
  // does the same, -20 giving 160.
  EXPECT_TRUE(TransferPage(form, ParameterPage::MeanTime, s));
  EXPECT_DOUBLE_EQ(s.ConeAxisInclination, 140.0);
  form["EdNeig"].SetText("-20");
  EXPECT_TRUE(ParameterFieldExit(form, "EdNeig", s));
  EXPECT_DOUBLE_EQ(s.ConeAxisInclination, 160.0);
}

// The cone's pattern scale and marked figure-eight hour have fields of their own on the
// mean-time page; each page stores its own fields.
TEST_F(InputRulesTest, MeanTimePageStoresItsScaleAndFigureEightHour) {
  s.DialTypeCode = 'm';
  FillParameterFields(form, s);
  form["EdScaleb"].SetText("250");
  form["Ed2b"].SetText("15");
  form["EdScale"].SetText("70");  // the two-position page's field is not read here
  EXPECT_TRUE(TransferPage(form, ParameterPage::MeanTime, s));
  EXPECT_EQ(s.DrawingScale, 250);
  EXPECT_EQ(s.AnalemmaHour, 15);
  form["Ed2b"].SetText("24");
  // 24 is refused for the figure-eight hour, so the whole transfer fails.
  EXPECT_FALSE(TransferPage(form, ParameterPage::MeanTime, s));
}

TEST_F(InputRulesTest, RingWidthHasAWiderRangeOnTransfer) {
  s.DialTypeCode = 'r';
  FillParameterFields(form, s);
  form["rBreitEdit"].SetText("250");
  // On field exit the limit is narrower: 250 is refused and the width keeps 80, while the transfer
  // accepts 250 and refuses only 301.
  EXPECT_FALSE(ParameterFieldExit(form, "rBreitEdit", s));
  EXPECT_DOUBLE_EQ(s.RingWidth, 80.0);
  EXPECT_TRUE(TransferPage(form, ParameterPage::Ring, s));
  EXPECT_DOUBLE_EQ(s.RingWidth, 250.0);
  form["rBreitEdit"].SetText("301");
  EXPECT_FALSE(TransferPage(form, ParameterPage::Ring, s));
  EXPECT_TRUE(ui.Showed("Bitte zuerst die fehlerhafte Eingabe korrigieren!"));
  EXPECT_FALSE(s.InputsValid);
}

TEST_F(InputRulesTest, InclinedUmbrellaTilt) {
  struct Case {
    const char* ratio;
    bool passes;
  };
  // A disk ratio of 100 with tilt 45 is refused with its message, 50 passes; the orientation is
  // 'i' either way.
  for (const Case& c : {Case{"100", false}, Case{"50", true}}) {
    ui.shown.clear();
    // Each pass clears the shown messages first, so Showed sees only the message of this pass.
    SelectUmbrellaDial(s);
    s.DialTypeCode = 'i';
    FillParameterFields(form, s);
    form["EdSolKreis"].SetText(c.ratio);
    form["EdSolNeig"].SetText("45");
    EXPECT_EQ(TransferPage(form, ParameterPage::Bifilar, s), c.passes) << c.ratio;
    EXPECT_EQ(ui.Showed("Diese Neigung der Pultuhr ist beim gegebenen Kreisradius nicht möglich !"), !c.passes);
    EXPECT_EQ(s.UmbrellaOrientation, 'i');
  }
  // A ratio of 0 is only reported.
  s.UmbrellaDiskRatio = 0;
  ui.shown.clear();
  // Ratio 0 still lets the check return true while showing its message.
  EXPECT_TRUE(UmbrellaTiltCheck(s));
  EXPECT_TRUE(ui.Showed("Kreisradius = 0 ist nicht zulässig !"));
}

TEST_F(InputRulesTest, RulesOfThePageChoices) {
  // Without expert mode the ring-hole offsets are the plain ones.
  s.ExpertMode = false;
  s.Obliquity = 23.44;
  s.RingHoleOffset = 5;
  s.RingHoleOffsetMax = 3;
  // Without expert mode the offset is reset to 0 and its maximum to 11.72, half of the obliquity
  // 23.44 set above.
  ApplyParameterExpertRules(s);
  EXPECT_EQ(s.RingHoleOffset, 0.0);
  EXPECT_DOUBLE_EQ(s.RingHoleOffsetMax, 11.72);
  // The local/zone choices set local time as the complement of zone time.
  SelectZoneTimeItem(s, 1);
  EXPECT_TRUE(s.ZoneTime);
  EXPECT_FALSE(s.LocalTime);
  SelectZoneTimeItem(s, 0);
  EXPECT_FALSE(s.ZoneTime);
  EXPECT_TRUE(s.LocalTime);
  // The stereographic scale of the quadrant forces local time.
  s.ZoneTime = true;
  s.LocalTime = false;
  // Scale 1 leaves zone time alone; only scale 2 clears it and sets local time.
  SelectQuadrantDateScale(s, 1);
  EXPECT_TRUE(s.ZoneTime);
  SelectQuadrantDateScale(s, 2);
  EXPECT_EQ(s.QuadrantDateScale, 2);
  EXPECT_FALSE(s.ZoneTime);
  EXPECT_TRUE(s.LocalTime);
  // The plane orientation of the two-position dials is read modulo 3.
  s.ConeOrientation = 7;
  // 7 modulo 3 gives item 1.
  EXPECT_EQ(ConeOrientationItem(s), 1);
}

TEST_F(InputRulesTest, TransferSettlesTheTimeKind) {
  // Quadrant: temporal hours are never zone time.
  s.DialTypeCode = 'q';
  s.ZoneTime = true;
  s.TemporalHourLines = true;
  FillParameterFields(form, s);
  // Settling happens inside TransferPage: with temporal hours on, zone time is cleared though it
  // was set.
  ASSERT_TRUE(TransferPage(form, ParameterPage::Quadrant, s));
  EXPECT_FALSE(s.ZoneTime);
  // Ring: temporal hours are neither local nor zone time; local time is local time.
  s.DialTypeCode = 'r';
  s.ZoneTime = true;
  s.LocalTime = true;
  FillParameterFields(form, s);
  ASSERT_TRUE(TransferPage(form, ParameterPage::Ring, s));
  EXPECT_FALSE(s.ZoneTime);
  EXPECT_FALSE(s.LocalTime);
  s.TemporalHourLines = false;
  // With temporal hours off, the same transfer sets local time again.
  ASSERT_TRUE(TransferPage(form, ParameterPage::Ring, s));
  EXPECT_TRUE(s.LocalTime);
}

TEST_F(InputRulesTest, ConeHalfAngleNote) {
  s.DialTypeCode = 'm';
  s.ConeAxisInclination = 30;
  FillParameterFields(form, s);
  form["EdSpi"].SetText("20");
  // 20 is below the axis inclination 30 and passes silently; 40 is above it, yet the exit succeeds
  // and stores it, only the note being shown.
  EXPECT_TRUE(ParameterFieldExit(form, "EdSpi", s));
  EXPECT_FALSE(ui.Showed("Der Winkel muss kleiner als die Neigung der Kegelachse sein!"));
  form["EdSpi"].SetText("40");
  EXPECT_TRUE(ParameterFieldExit(form, "EdSpi", s));
  EXPECT_DOUBLE_EQ(s.ConeHalfAngle, 40.0);  // reported, but kept
  EXPECT_TRUE(ui.Showed("Der Winkel muss kleiner als die Neigung der Kegelachse sein!"));
}

TEST_F(InputRulesTest, LinesPerMonthChoosersOfferOneToThree) {
  const std::vector<std::string> items = ChooserItems(ChooserList::LinesPerMonth, s);
  EXPECT_EQ(items, (std::vector<std::string>{" 1 pro Monat", " 2 pro Monat", " 3 pro Monat"}));
  // "No date lines" of the planar dials is no entry of theirs.
  s.DateLineMode = '3';
  // Mode '3' has no index in the planar chooser, so -1; applying index 3 to cLinZl2 leaves mode
  // '1' untouched.
  EXPECT_EQ(ChooserIndex(s, "cLinZl"), -1);
  s.DateLineMode = '1';
  ApplyChooser(s, "cLinZl2", 3);
  EXPECT_EQ(s.DateLineMode, '1');
  EXPECT_EQ(ChooserItems(ChooserList::MarkDays, s).front(), "(  1.  )");
}

TEST_F(InputRulesTest, HourChoosersSpeakTheCurrentLanguage) {
  SetCurrentLanguage(Language::German);
  const std::vector<std::string> german = ChooserItems(ChooserList::HourA, s);
  // Index n holds hour n, as items 8 and 19 show.
  ASSERT_EQ(german.size(), 25u);
  EXPECT_EQ(german[8], " 8  Uhr");
  SetCurrentLanguage(Language::English);
  const std::vector<std::string> english = ChooserItems(ChooserList::HourA, s);
  // German is restored right after reading the English list, before any assertion can end the test
  // early.
  SetCurrentLanguage(Language::German);
  ASSERT_EQ(english.size(), 25u);
  EXPECT_EQ(english[8], " 8  h");
  EXPECT_EQ(english[19], " 19  h");
  for (const std::string& item : english) EXPECT_EQ(item.find("Uhr"), std::string::npos) << item;
}

TEST_F(InputRulesTest, ChoosersStoreTheirIndex) {
  // Different chooser names share one setting: CEotStund and cEotInt2 both use EotHourInterval,
  // ComboAnf and coBiAnf MainTimeStart, cLinZlS and cLinZlH DateLineMode; index 4 is stored as the
  // character '6', ChoEnd stores 60 from index 5 and cDatLin 4 from index 3.
  ApplyChooser(s, "CEotStund", 4);
  EXPECT_EQ(s.EotHourInterval, '6');
  EXPECT_EQ(ChooserIndex(s, "cEotInt2"), 4);
  ApplyChooser(s, "ComboAnf", 13);
  EXPECT_EQ(s.MainTimeStart, 13);
  EXPECT_EQ(ChooserIndex(s, "coBiAnf"), 13);
  ApplyChooser(s, "ChoEnd", 5);
  EXPECT_EQ(s.AltitudeLineEnd, 60);
  ApplyChooser(s, "cDatLin", 3);
  EXPECT_EQ(s.AzimuthDateLinesPerMonth, 4);
  ApplyChooser(s, "cLinZlS", 2);
  EXPECT_EQ(s.DateLineMode, '2');
  EXPECT_EQ(ChooserIndex(s, "cLinZlH"), 2);
  // The empty fifth item of the date-line groups stands for own dates.
  EXPECT_EQ(DateLineModeOfItem(4), '2');
  // An index outside the list changes nothing.
  ApplyChooser(s, "cItInt", 4);
  // Index 4 lies outside the cItInt list, so ItalianInterval keeps 1.
  EXPECT_EQ(s.ItalianInterval, 1);
}

}  // namespace
}  // namespace skiagraf
