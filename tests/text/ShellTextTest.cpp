/*
 * Checks the shell texts: the two menu caption lists and each caption's depth in the menu tree,
 * the dial data labels and their fixed column width, zodiac names and symbols, notes, the
 * pen-colour legend groups and their titles, control captions and picture captions. Lookups take
 * an index or an enumerator. An index just past the end of a table, or -1 where tried, gives an
 * empty string; menu depth lookups out of range give -1 instead.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "text/Texts.h"
#include "text/TextTestSupport.h"

namespace skiagraf {
namespace {

// Both languages have exactly 45 entries with no '-' separator among them, and '&About' is
// expected as the last entry in German too.
TEST(MenuCaptions, BothListsHaveFortyFiveEntriesEndingWithAbout) {
  for (Language language : {Language::German, Language::English}) {
    const std::vector<std::string> list = MenuCaptions(language);
    ASSERT_EQ(list.size(), 45u);
    EXPECT_EQ(list.back(), "&About");
    for (const std::string& caption : list) {
      EXPECT_FALSE(caption.empty());
      EXPECT_NE(caption, "-") << "separators are not entries";
    }
  }
}

// The first eight captions of each language must match exactly, including their padding blanks.
TEST(MenuCaptions, ListsBeginAsQuoted) {
  const std::vector<std::string> german = {"  &Datei  ",        "&Sonnenuhr erstellen", "Fenster s&chließen",
                                           "Drucker &einrichten", "&Drucken...",          "&Fenster ausdrucken",
                                           "&Beenden",           "  &Optionen "};
  const std::vector<std::string> english = {"  &Files  ",  "&Generate Dial (Wizard)", "&Close all Windows",
                                            "Printer &Setup", "&Print...",             "Print &Window",
                                            "&Quit",       "   &Options "};
  const auto g = MenuCaptions(Language::German);
  const auto e = MenuCaptions(Language::English);
  EXPECT_EQ(std::vector<std::string>(g.begin(), g.begin() + 8), german);
  EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + 8), english);
}

// Depth 0 is a menu title, 1 an item and 2 a sub-menu item. The list must start with a title and
// have exactly 5 titles, and indexes -1 and 45 must give -1.
TEST(MenuCaptions, DepthsDescribeFiveMenusWithTheirItems) {
  int menus = 0;
  EXPECT_EQ(MenuCaptionDepth(0), 0);
  for (int i = 0; i < kMenuCaptionCount; ++i) {
    const int depth = MenuCaptionDepth(i);
    ASSERT_GE(depth, 0);
    ASSERT_LE(depth, 2);
    if (depth == 0) ++menus;
    // A sub-menu item follows its sub-menu or a sibling, never a menu title.
    if (depth == 2) {
      // The entry before a depth-2 item must be depth 1 or 2, meaning its sub-menu or a sibling.
      // Index 0 is depth 0, so i - 1 is never negative when this runs.
      EXPECT_GE(MenuCaptionDepth(i - 1), 1) << i;
    }
  }
  EXPECT_EQ(menus, 5);
  EXPECT_EQ(MenuCaptionDepth(-1), -1);
  EXPECT_EQ(MenuCaptionDepth(45), -1);
  // The language items sit in the language sub-menu.
  const auto g = MenuCaptions(Language::German);
  for (int i = 0; i < kMenuCaptionCount; ++i) {
    if (g[i] == "&Deutsch" || g[i] == "&English") {
      EXPECT_EQ(MenuCaptionDepth(i), 2);
    }
  }
}

TEST(MenuCaptions, CurrentLanguageSelectsTheList) {
  LanguageGuard guard;
  SetCurrentLanguage(Language::English);
  EXPECT_EQ(MenuCaptions().front(), "  &Files  ");
  SetCurrentLanguage(Language::German);
  EXPECT_EQ(MenuCaptions().front(), "  &Datei  ");
}

// Labels are an enum numbered from 0. Each one below kDialLabelCount has text in both languages,
// and the value kDialLabelCount itself gives an empty string.
TEST(DialDataLabels, EveryLabelExistsInBothLanguages) {
  for (int i = 0; i < kDialLabelCount; ++i) {
    const auto label = static_cast<DialLabel>(i);
    EXPECT_FALSE(DialDataLabel(label, Language::German).empty()) << i;
    EXPECT_FALSE(DialDataLabel(label, Language::English).empty()) << i;
  }
  EXPECT_EQ(DialDataLabel(static_cast<DialLabel>(kDialLabelCount), Language::German), "");
}

TEST(DialDataLabels, QuotedLabelsReadExactly) {
  struct Case {
    DialLabel label;
    const char* german;
    const char* english;
  };
  const Case cases[] = {
      {DialLabel::HorizontalTitle, "horizontale SONNENUHR", "horizontal SUNDIAL"},
      {DialLabel::IncliningUmbrellaTitle, "SCHIRMUHR,pultförmig", "inclining Umbrella Sundial"},
      {DialLabel::Latitude, "     Geogr. Breite:", "     Latitude     :"},
      {DialLabel::GnomonHeight, "     Gnomonhöhe normal zum Zifferblatt   :", "     Length of gnomon, orthogonal to dial:"},
      {DialLabel::StyleIntersection, "     Durchstosspunkt des Polstabes       : S(",
       "     Intersection of style and dial face : S("},
      {DialLabel::SubstyleShadowTime, "     Schatten auf Substilare um (WOZ)    :", "     Shadow on sub-style (local app.time):"},
      {DialLabel::Degrees, " Grad", " deg "},
      {DialLabel::OClock, " Uhr", " o´clock"},
      {DialLabel::DirectionToPole, "     Richtung Sonnenuhr-Standpunkt -> Pol:", "     Direction dial position -> pole P:  "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DialDataLabel(c.label, Language::German), c.german);
    EXPECT_EQ(DialDataLabel(c.label, Language::English), c.english);
  }
  // The label columns line up: every "...:" label of a data line ends at the same column.
  const DialLabel aligned[] = {DialLabel::Declination, DialLabel::Inclination, DialLabel::GnomonHeight,
                               DialLabel::StyleAngle,  DialLabel::StyleLength, DialLabel::SubstyleDirection,
                               DialLabel::SubstyleShadowTime};
  // Each aligned label is exactly 42 characters in both languages, counted as characters so the
  // 'ö' in 'Gnomonhöhe' counts once; this puts the colon in the same column on every data line.
  for (Language language : {Language::German, Language::English}) {
    for (DialLabel label : aligned) {
      EXPECT_EQ(CharacterCount(DialDataLabel(label, language)), 42) << static_cast<int>(label);
    }
  }
}

TEST(ZodiacNames, TwelveSignsFromTheRam) {
  const char* german[] = {"Widder", "Stier",   "Zwilling", "Krebs",     "Löwe",       "Jungfrau",
                          "Waage",  "Skorpion", "Schütze", "Steinbock", "Wassermann", "Fische"};
  const char* english[] = {"Ram",     "Bull",    "Twins",  "Crab", "Lion",         "Virgin",
                           "Balance", "Scorpion", "Archer", "Goat", "Water-Bearer", "Fishes"};
  // Index 0 is the Ram and the order runs through to 11, the Fishes; -1 and 12 give an empty
  // string.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(ZodiacName(i, Language::German), german[i]);
    EXPECT_EQ(ZodiacName(i, Language::English), english[i]);
  }
  EXPECT_EQ(ZodiacName(-1, Language::German), "");
  EXPECT_EQ(ZodiacName(12, Language::English), "");
}

// Notes 0 to 16 must exist, and the German and English text of each must differ, which catches a
// note left untranslated; 17 and -1 are empty.
TEST(Notes, SeventeenNotesInBothLanguages) {
  for (int n = 0; n <= 16; ++n) {
    EXPECT_FALSE(NoteText(n, Language::German).empty()) << n;
    EXPECT_FALSE(NoteText(n, Language::English).empty()) << n;
    EXPECT_NE(NoteText(n, Language::German), NoteText(n, Language::English)) << n;
  }
  EXPECT_EQ(NoteText(17, Language::German), "");
  EXPECT_EQ(NoteText(-1, Language::English), "");
}

TEST(ColourLegend, PlanarGroupReadsAsQuoted) {
  const std::vector<LegendRow> german = ColourLegend(0, Language::German);
  const std::vector<LegendRow> english = ColourLegend(0, Language::English);
  ASSERT_EQ(german.size(), 12u);
  const char* expectedGerman[] = {"= Deklinationslinien",  "= volle Stunden mit EoT", "= volle Stunden ohne EoT",
                                  "= Text",                "= Sonnenhöhe",            "= Italische Stunden",
                                  "= Babylonische Stunden", "= Unterteilung der vollen Stunden",
                                  "= Koordinaten",         "= Temporalstunden",       "= Küstenlinien",
                                  "= Grenzen"};
  const char* expectedEnglish[] = {"= declination lines", "= full hours with EoT", "= full hours without EoT",
                                   "= text", "= lines for sun altitude", "= Italian hours", "= Babylonian hours",
                                   "= hour lines for not full hours", "= grid (coordinates)", "= temporal hours",
                                   "= coast lines", "= boundaries"};
  // Group 0 has 12 rows; each row's pen is its 1-based position written as a string, and each
  // meaning starts with '= '.
  for (int pen = 1; pen <= 12; ++pen) {
    EXPECT_EQ(german[pen - 1].pen, std::to_string(pen));
    EXPECT_EQ(german[pen - 1].meaning, expectedGerman[pen - 1]);
    EXPECT_EQ(english[pen - 1].pen, std::to_string(pen));
    EXPECT_EQ(english[pen - 1].meaning, expectedEnglish[pen - 1]);
  }
}

TEST(ColourLegend, EveryGroupHasTwelveRowsAndRowsWithPenHaveMeanings) {
  // Groups start at every multiple of 12 below kLegendRowCount. Each has 12 rows beginning with a
  // pen row, and any row with a pen must have a meaning, while rows without a pen may be blank.
  for (int offset = 0; offset < kLegendRowCount; offset += 12) {
    const auto rows = ColourLegend(offset, Language::English);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_FALSE(rows[0].pen.empty()) << "group at offset " << offset << " starts with a pen";
    for (const auto& row : rows) {
      if (!row.pen.empty()) {
        EXPECT_FALSE(row.meaning.empty()) << offset << " pen " << row.pen;
      }
    }
  }
  // Past the table the panel shows empty rows rather than garbage.
  const auto beyond = ColourLegend(90, Language::German);
  // Offset 90 reaches past the table, and row 6 there comes back with an empty pen and an empty
  // meaning.
  EXPECT_EQ(beyond[6].pen, "");
  EXPECT_EQ(beyond[6].meaning, "");
}

TEST(ColourLegend, TitleNamesTheDialFamily) {
  // The title takes a number and puts the dial family name after 'Farben für' or 'Colors for'.
  EXPECT_EQ(ColourLegendTitle(32, Language::German), "Farben für Bifilare Sonnenuhr");
  EXPECT_EQ(ColourLegendTitle(40, Language::English), "Colors for Sawyer Sundials");
}

}  // namespace
}  // namespace skiagraf

namespace skiagraf {
namespace {

// Each ShellText below kShellTextCount has a caption in both languages, and kShellTextCount itself
// gives an empty string. The German gallery caption is expected in English wording, exactly as
// stored.
TEST(ShellCaptions, EveryControlCaptionExistsInBothLanguages) {
  for (int i = 0; i < kShellTextCount; ++i)
    for (Language language : {Language::German, Language::English})
      EXPECT_FALSE(ShellCaption(static_cast<ShellText>(i), language).empty()) << i;
  EXPECT_EQ(ShellCaption(ShellText::PopupSaveSettings, Language::German), "Einstellungen speichern");
  EXPECT_EQ(ShellCaption(ShellText::WizardNext, Language::German), "&Weiter   > ...");
  EXPECT_EQ(ShellCaption(ShellText::PaletteLineWidth, Language::German), "   &Linienstärke    ");
  EXPECT_EQ(ShellCaption(ShellText::PaletteSave, Language::German), "Farben &speichern");
  EXPECT_EQ(ShellCaption(ShellText::GalleryStart, Language::German), "&Start Photo Gallery");
  EXPECT_EQ(ShellCaption(static_cast<ShellText>(kShellTextCount), Language::German), "");
}

TEST(ShellCaptions, PicturesHaveCaptionsAndZodiacSymbolsAreUnicode) {
  // Picture captions are looked up by picture number; a number with no picture, such as 42, gives
  // an empty string.
  EXPECT_EQ(PictureCaption(1105, Language::German), "Horizontale Sonnenuhr");
  EXPECT_EQ(PictureCaption(3014, Language::English), "Hat dial");
  EXPECT_EQ(PictureCaption(42, Language::German), "");
  // ZodiacSymbol returns the Unicode zodiac signs in the same order as ZodiacName: 0 is U+2648, 11
  // is U+2653, and -1 is empty.
  EXPECT_EQ(ZodiacSymbol(0), "\u2648");
  EXPECT_EQ(ZodiacSymbol(11), "\u2653");
  EXPECT_EQ(ZodiacSymbol(-1), "");
}

}  // namespace
}  // namespace skiagraf
