/*
 * Tests the handling of own dates. CheckOwnDate parses a day/month text against a year and returns
 * its validity, a key of month * 100 + day and the normalised and displayed texts; it may also
 * show a message, depending on DateCheckMessage. The list functions build on it: AddOwnDate
 * inserts checked entries in key order, RemoveOwnDate and OwnDateSortKey work on stored entries,
 * and AddDefaultOwnDates fills only an empty list. A ScriptedUserInterface is scoped per test or
 * per row to catch what is shown.
 */
#include "model/OwnDates.h"

#include <gtest/gtest.h>

#include "base/UserInterface.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

struct DateCase {
  const char* text;
  int year;
  bool valid;
  int key;
  const char* dateText;
  const char* displayText;
};

TEST(CheckOwnDateTest, Cases) {
  // The key is month * 100 + day, so 29/02 gives 229 and 31/12 gives 1231; invalid dates give -1
  // and empty texts, and 29/02 passes in 2000 but not in 1900.
  const DateCase cases[] = {
      {"29/02", 2024, true, 229, "29/02", "29. Feb"},
      {"29/02", 2000, true, 229, "29/02", "29. Feb"},
      {"29/02", 2023, false, -1, "", ""},
      {"29/02", 1900, false, -1, "", ""},
      {"28/02", 1900, true, 228, "28/02", "28. Feb"},
      {"30/02", 2024, false, -1, "", ""},
      {"31/04", 2024, false, -1, "", ""},
      {"30/04", 2024, true, 430, "30/04", "30. Apr"},
      {"31/06", 2024, false, -1, "", ""},
      {"31/09", 2024, false, -1, "", ""},
      {"31/11", 2024, false, -1, "", ""},
      {"31/12", 2024, true, 1231, "31/12", "31. Dez"},
      {"00/05", 2024, false, -1, "", ""},
      {"01/00", 2024, false, -1, "", ""},
      {"01/13", 2024, false, -1, "", ""},
      {"32/01", 2024, false, -1, "", ""},
      {"5 /07", 2024, true, 705, "05/07", "05. Jul"},
      {"5/7", 2024, true, 705, "05/07", "05. Jul"},
      {"05/7 ", 2024, true, 705, "05/07", "05. Jul"},
      {"05/10    ( 05. Oct )", 2024, true, 1005, "05/10", "05. Okt"},
      {"0507", 2024, false, -1, "", ""},
      {"  /  ", 2024, false, -1, "", ""},
      {"ab/cd", 2024, false, -1, "", ""},
      {"", 2024, false, -1, "", ""},
  };
  // Single digits are padded, so 5/7 becomes 05/07; text after the date, as in a stored entry, is
  // ignored, and the abbreviation follows the language argument, so Oct becomes Okt.
  for (const DateCase& c : cases) {
    const OwnDateCheck r = CheckOwnDate(c.text, DateCheckMessage::None, c.year, Language::German);
    EXPECT_EQ(r.Valid, c.valid) << c.text << " " << c.year;
    EXPECT_EQ(r.Key, c.key) << c.text;
    EXPECT_EQ(r.DateText, c.dateText) << c.text;
    EXPECT_EQ(r.DisplayText, c.displayText) << c.text;
  }
}

TEST(CheckOwnDateTest, EnglishAbbreviationAndEntry) {
  const OwnDateCheck r = CheckOwnDate("05/10", DateCheckMessage::None, 2024, Language::English);
  // An entry is the date, four spaces and the display text in parentheses; an invalid date gives
  // an empty entry.
  EXPECT_EQ(OwnDateEntry(r), "05/10    ( 05. Oct )");
  EXPECT_EQ(OwnDateEntry(CheckOwnDate("31/04", DateCheckMessage::None, 2024, Language::English)), "");
}

TEST(CheckOwnDateTest, MessagesOfTheTwoVariants) {
  struct Row {
    const char* text;
    DateCheckMessage kind;
    std::string shown;  // "" when nothing is shown
  };
  const Row rows[] = {
      {"31/04", DateCheckMessage::Input, Message(6, Language::German)},
      {"31/04", DateCheckMessage::File, "31/04: " + Message(57, Language::German)},
      {"", DateCheckMessage::File, ""},
      {"31/04", DateCheckMessage::None, ""},
      {"30/04", DateCheckMessage::Input, ""},
  };
  for (const Row& r : rows) {
    // A fresh interface per row keeps the messages of each row apart.
    ScriptedUserInterface ui;
    ScopedUserInterface scope(ui);
    CheckOwnDate(r.text, r.kind, 2024, Language::German);
    // File messages put the typed text before Message(57) and Input shows Message(6) alone; None,
    // valid dates and an empty text read from a file show nothing.
    if (r.shown.empty()) {
      EXPECT_TRUE(ui.shown.empty()) << r.text;
    } else {
      ASSERT_EQ(ui.shown.size(), 1u) << r.text;
      EXPECT_EQ(ui.shown[0].text, r.shown);
      EXPECT_EQ(ui.shown[0].title, Caption(CaptionKind::Error, Language::German));
      EXPECT_EQ(ui.shown[0].icon, MessageIcon::Error);
    }
  }
}

TEST(OwnDateListTest, InsertsInOrderAndBeforeItsTwin) {
  ScriptedUserInterface ui;
  ScopedUserInterface scope(ui);
  std::vector<std::string> list;
  // Added out of order, the three land sorted by key: 01/03, 05/07, 21/12.
  EXPECT_EQ(AddOwnDate(list, "21/12", 2024, Language::German), AddOwnDateResult::Added);
  EXPECT_EQ(AddOwnDate(list, "01/03", 2024, Language::German), AddOwnDateResult::Added);
  EXPECT_EQ(AddOwnDate(list, "05/07", 2024, Language::German), AddOwnDateResult::Added);
  EXPECT_EQ(list, (std::vector<std::string>{"01/03    ( 01. Mar )", "05/07    ( 05. Jul )", "21/12    ( 21. Dez )"}));

  // The twin is told apart by the language of its display text.
  EXPECT_EQ(AddOwnDate(list, "05/10", 2024, Language::English), AddOwnDateResult::Added);
  // Same key 1005 as the English entry: the new German one goes in before it, at index 2, and no
  // message is shown.
  EXPECT_EQ(AddOwnDate(list, "05/10", 2024, Language::German), AddOwnDateResult::Added);
  EXPECT_EQ(list[2], "05/10    ( 05. Okt )");
  EXPECT_EQ(list[3], "05/10    ( 05. Oct )");
  EXPECT_EQ(list.size(), 5u);
  EXPECT_TRUE(ui.shown.empty());
}

TEST(OwnDateListTest, EmptyAndInvalidInputAddNothing) {
  ScriptedUserInterface ui;
  ScopedUserInterface scope(ui);
  std::vector<std::string> list = {"01/03    ( 01. Mar )"};
  // Blank or underscore-only fields count as Empty and show nothing; an invalid date shows
  // Message(6) and is not added.
  EXPECT_EQ(AddOwnDate(list, "  /  ", 2024, Language::German), AddOwnDateResult::Empty);
  EXPECT_EQ(AddOwnDate(list, "__/__", 2024, Language::German), AddOwnDateResult::Empty);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(AddOwnDate(list, "29/02", 2023, Language::German), AddOwnDateResult::Invalid);
  EXPECT_TRUE(ui.Showed(Message(6, Language::German)));
  EXPECT_EQ(list.size(), 1u);
}

TEST(OwnDateListTest, RemoveOnlyAnExistingEntry) {
  std::vector<std::string> list = {"a", "b", "c"};
  // Indexes -1 and 3 lie outside a three-entry list and are refused without change.
  EXPECT_FALSE(RemoveOwnDate(list, -1));
  EXPECT_FALSE(RemoveOwnDate(list, 3));
  EXPECT_EQ(list.size(), 3u);
  EXPECT_TRUE(RemoveOwnDate(list, 1));
  EXPECT_EQ(list, (std::vector<std::string>{"a", "c"}));
}

TEST(OwnDateListTest, SortKeyFromTheFirstFiveCharacters) {
  const std::pair<const char*, int> rows[] = {
      {"05/07    ( 05. Jul )", 705}, {"31/12", 1231}, {"5/07", -1}, {"xx/yy", -1}, {"", -1}};
  // Only an exact DD/MM start gives a key; 5/07 lacks the leading zero and yields -1.
  for (auto [entry, key] : rows) EXPECT_EQ(OwnDateSortKey(entry), key) << entry;
}

// An empty list gets the equinox and the solstices, named in the program's language;
// the dates themselves (the first five characters) are the same in both.
TEST(OwnDateListTest, DefaultDatesAreNamedInTheLanguage) {
  std::vector<std::string> german, english, kept{"01/05    ( 01. Mai )"};
  EXPECT_TRUE(AddDefaultOwnDates(german, Language::German));
  EXPECT_TRUE(AddDefaultOwnDates(english, Language::English));
  // Defaults go only into an empty list; the non-empty list makes the call return false and keeps
  // its one entry.
  EXPECT_FALSE(AddDefaultOwnDates(kept, Language::English));
  EXPECT_EQ(german, (std::vector<std::string>{"21/03    ( 21. März )", "21/06    ( 21. Juni )",
                                              "21/12    ( 21. Dezember )"}));
  EXPECT_EQ(english, (std::vector<std::string>{"21/03    ( 21. March )", "21/06    ( 21. June )",
                                               "21/12    ( 21. December )"}));
  ASSERT_EQ(kept.size(), 1u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(OwnDateSortKey(german[i]), OwnDateSortKey(english[i]));
}

TEST(LeapYearTest, GregorianRule) {
  const std::pair<int, bool> rows[] = {{2024, true}, {2000, true}, {2023, false}, {1900, false},
                                       {1600, true}, {1500, false}, {2100, false}};
  // Divisible by 4 makes a leap year, except centuries, which need divisibility by 400: 1600 and
  // 2000 are leap years, 1500, 1900 and 2100 are not.
  for (auto [year, leap] : rows) EXPECT_EQ(IsGregorianLeapYear(year), leap) << year;
}

}  // namespace
}  // namespace skiagraf
