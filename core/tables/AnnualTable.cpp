#include "tables/AnnualTable.h"

#include <cmath>

#include "astro/Ephemeris.h"
#include "astro/RiseSetTables.h"
#include "base/NumberFormat.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

std::string MonthHeading(bool transit, Language language) {
  // "      Jan    Feb ..." (4 + 2 blanks before January, 4 between the others) and
  // "      Jan      Feb ..." for the transit table.
  std::string out = "      " + MonthAbbreviation(1, language).substr(0, 3);
  for (int m = 2; m <= 12; ++m) out += std::string(transit ? 6 : 4, ' ') + MonthAbbreviation(m, language).substr(0, 3);
  return out;
}

// Minutes and seconds of a formatted equation of time as "mm:ss".
std::string MinutesSeconds(double degrees) {
  std::string text = CharacterSlice(FormatEquationOfTime(degrees), 2, 6);
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  while (text.size() < 5) text.insert(0, "0");
  return text;
}

}  // namespace

bool AnnualKindFromIndex(int index, AnnualKind& kind) {
  if (index < 0 || index > 3) return false;
  kind = static_cast<AnnualKind>(index);
  return true;
}

std::string TransitTimeText(double d) {
  // Whole hours (15 degrees) from noon and the minutes and seconds of the rest: 12 h
  // for 0 <= d < 15, 13 h above, 11 h below, and further hours for a place far from
  // its zone meridian, so that no cell ever shows a negative minute.
  int hour = 12 + static_cast<int>(std::floor(d / 15.0));
  std::string rest = MinutesSeconds(d - 15.0 * std::floor(d / 15.0));
  if (rest == "60:00") {  // the rest rounded up to the next hour
    ++hour;
    rest = "00:00";
  }
  const int h = ((hour % 24) + 24) % 24;
  return (h < 10 ? "0" : "") + std::to_string(h) + ":" + rest;
}

std::vector<std::string> BuildAnnualTable(int year, AnnualKind kind, const Site& site, Language language) {
  const double zone = site.ZoneMeridian;
  const bool withLongitude = kind == AnnualKind::EotLongitude || kind == AnnualKind::MeridianPassage;
  const bool transit = kind == AnnualKind::MeridianPassage;
  const double D = withLongitude ? site.Longitude - zone : 0.0;
  const std::string yearText = FormatInt(year, 4);
  std::vector<std::string> lines;

  switch (kind) {
    case AnnualKind::MeridianPassage: lines.push_back(Phrase(209, language)); break;
    case AnnualKind::Declination:
      lines.push_back(Phrase(78, language) + yearText + "  " + Phrase(82, language) + FormatReal(zone, 6, 1) + "° )");
      break;
    case AnnualKind::EotLongitude: lines.push_back(Phrase(117, language) + yearText); break;
    case AnnualKind::EquationOfTime:
      lines.push_back(Phrase(77, language) + yearText + "  " + Phrase(82, language) + FormatReal(zone, 5, 1) + "° )");
      break;
  }
  lines.push_back(" ");
  lines.push_back(" ");
  lines.push_back(kind == AnnualKind::EotLongitude     ? Phrase(118, language)
                  : kind == AnnualKind::EquationOfTime ? Phrase(81, language)
                                                       : std::string(" "));
  lines.push_back(transit ? Phrase(210, language) + yearText : Phrase(79, language));
  lines.push_back(withLongitude ? Phrase(38, language) + FormatReal(site.Longitude, 7, 2) + "° = " +
                                      FormatEquationOfTime(D) + " min:sec  " + Phrase(82, language) +
                                      FormatReal(zone, 6, 1) + "° )"
                                : std::string(" "));
  lines.push_back(" ");
  lines.push_back(MonthHeading(transit, language));

  const std::string missing(transit ? 8 : 6, ' ');
  for (int day = 1; day <= 31; ++day) {
    if (day % 5 == 1 && day < 31) lines.push_back(" ");
    std::string row = FormatInt(day, 2) + ". ";
    for (int month = 1; month <= 12; ++month) {
      if (year == 1582 && month == 10 && day >= 5 && day <= 14) {
        row += transit ? "   ----  " : "   ----";
        continue;
      }
      if (month > 1) row += ' ';
      if (day > TableDaysInMonth(year, month)) {
        row += missing;
        continue;
      }
      const SolarEphemeris e = NoonZoneEphemeris(year, month, day, zone);
      switch (kind) {
        case AnnualKind::EquationOfTime: row += FormatEquationOfTime(e.EquationOfTime); break;
        case AnnualKind::EotLongitude: row += FormatEquationOfTime(e.EquationOfTime - D); break;
        case AnnualKind::Declination:
          row += FormatReal(std::round(e.Declination * 1000.0) / 1000.0, 6, 2);
          break;
        case AnnualKind::MeridianPassage: row += TransitTimeText(D - e.EquationOfTime); break;
      }
    }
    lines.push_back(row);
  }
  return lines;
}

std::vector<std::string> AnnualTableAsShown(int year, AnnualKind kind, const Site& site, Language language) {
  const std::vector<std::string> all = BuildAnnualTable(year, kind, site, language);
  // Lines 1 and 2 are blank; line 3 is the first note (blank for the transit table),
  // line 4 the validity note, line 5 the longitude line (blank for kinds 0 and 2),
  // line 8 the blank line before day 1.
  std::vector<size_t> keep;
  switch (kind) {
    case AnnualKind::EquationOfTime:
    case AnnualKind::Declination: keep = {0, 3, 4, 6, 7}; break;
    case AnnualKind::EotLongitude: keep = {0, 3, 5, 6, 7}; break;
    case AnnualKind::MeridianPassage: keep = {0, 4, 5, 6, 7}; break;
  }
  std::vector<std::string> shown;
  for (size_t i : keep) shown.push_back(all[i]);
  shown.insert(shown.end(), all.begin() + 9, all.end());
  return shown;
}

std::string AnnualTableCaption(AnnualKind kind, Language language) {
  switch (kind) {
    case AnnualKind::Declination: return Title(2, language);
    case AnnualKind::MeridianPassage: return CatalogueText(68, language);
    default: return Title(1, language);
  }
}

int MonthHeadingIndex(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (CharacterSlice(lines[i], 7, 9) == "Jan") return static_cast<int>(i);
  return -1;
}

}  // namespace skiagraf
