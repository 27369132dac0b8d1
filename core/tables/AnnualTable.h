#pragma once

#include <string>
#include <vector>

#include "astro/SunPosition.h"
#include "text/Language.h"

namespace skiagraf {

// The annual tables: one row per day of the month, one column per month.
enum class AnnualKind {
  EquationOfTime = 0,      // equation of time at 12:00 zone time
  EotLongitude = 1,        // equation of time plus the longitude correction
  Declination = 2,         // declination of the sun at 12:00 zone time
  MeridianPassage = 3,     // zone time at which a sundial shows 12 (transit)
};

// The kind for a number 0..3 (the item of the window's radio group); nothing else.
bool AnnualKindFromIndex(int index, AnnualKind& kind);

// The whole annual table: title, notes, the longitude line, the month heading and a
// row per day with a blank line before days 1, 6, 11, 16, 21 and 26. Dates that do
// not exist are blank cells (February 30, 31; February 29 of a common year; day 31
// of a 30-day month); 5 .. 14 October 1582 read "----". Up to 1590 every fourth
// year is a leap year, from then on the Gregorian rule applies.
std::vector<std::string> BuildAnnualTable(int year, AnnualKind kind, const Site& site, Language language);

// The annual table as the window shows it: title, two notes, a blank line, the month
// heading and the day rows (without the blank line before day 1).
std::vector<std::string> AnnualTableAsShown(int year, AnnualKind kind, const Site& site, Language language);

// The window caption of a kind of annual table.
std::string AnnualTableCaption(AnnualKind kind, Language language);

// Index of the month heading in a table as shown or built; -1 when there is none.
// The heading is the line with "Jan" in columns 7..9.
int MonthHeadingIndex(const std::vector<std::string>& lines);

// The transit cell: the zone time of meridian passage from d = longitude
// correction - equation of time (degrees), "hh:mm:ss".
std::string TransitTimeText(double d);

}  // namespace skiagraf
