/*
 * Turns option text into checked numbers, a site, a twilight kind and a calendar date for the
 * astronomy commands. ParseRealText and ParseIntText accept only text that is wholly a number, and
 * ReadReal builds on the first to fill one field within a range. ReadAstroSite starts from the
 * defaults or the settings file and then lets --lat, --lon, --zone and --lang override them, so
 * the order of those steps decides which value wins. Every refusal writes one "<command>: ..."
 * line to err and yields false or no value.
 */
#include "cli/AstroCliOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "astro/Ephemeris.h"
#include "astro/SunPositionReport.h"

#include "cli/SettingsOption.h"
#include "text/Texts.h"
#include "model/DialSettings.h"

namespace skiagraf::cli {

// Commas become points first, so "47,25" reads as 47.25; an empty text, trailing characters, an
// overflow or a non-finite value give no value.
std::optional<double> ParseRealText(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = '.';
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  // strtod also reads hexadecimal and "inf"/"nan"; a site value is a plain decimal number.
  if (t.find_first_not_of("+-.0123456789eE") != std::string::npos) return std::nullopt;
  return v;
}

std::optional<long> ParseIntText(const std::string& text) {
  // An optional minus and up to nine digits: no plus sign, no thousand leading zeros.
  const size_t digits = text.size() - (text.rfind('-', 0) == 0 ? 1 : 0);
  // The digits are counted after an optional leading minus: "" and "-" give zero, "1234567890"
  // gives ten, and any non-digit after the sign is refused before strtol runs; nine digits always
  // fit in a long.
  if (digits == 0 || digits > 9 || text.find_first_not_of("0123456789", text.size() - digits) != std::string::npos)
    return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || errno == ERANGE) return std::nullopt;
  return v;
}

namespace {

// Reads --name as a real within [lo, hi] into `value`; false (with a message) when
// the text is not a number or out of range.
bool ReadReal(const Options& options, const std::string& name, double lo, double hi, const std::string& what,
              const std::string& command, std::ostream& err, double& value) {
  const auto text = options.Value(name);
  // An absent option is no error: the value keeps whatever the caller put there, for a site the
  // one from the file or the defaults.
  if (!text) return true;
  const auto v = ParseRealText(*text);
  if (!v) {
    err << command << ": " << name << " '" << *text << "' is not a number\n";
    return false;
  }
  // The range is checked after parsing: --lat 95 gives "latitude 95 is outside -90 .. 90" and
  // leaves the latitude unchanged.
  if (*v < lo || *v > hi) {
    err << command << ": " << what << " " << *text << " is outside " << lo << " .. " << hi << "\n";
    return false;
  }
  value = *v;
  return true;
}

}  // namespace

std::optional<AstroSite> ReadAstroSite(const Options& options, const std::string& command, std::ostream& err) {
  // The site, year and language of the settings file, or the program's defaults.
  DialSettings design = DefaultDialSettings();
  const SettingsOptionStatus read = ReadSettingsOption(options, command, err, design);
  // A Refused status ends the read with no site; any other status goes on with the design as read
  // or the defaults, and only Read marks the site as coming from a file.
  if (read == SettingsOptionStatus::Refused) return std::nullopt;
  AstroSite site;
  site.Place = {design.Latitude, design.Longitude, design.ZoneMeridian};
  site.Lang = design.German ? Language::German : Language::English;
  site.Year = design.ReferenceYear;
  site.FromFile = read == SettingsOptionStatus::Read;

  // The options are applied after the file, so --lat 46 with a settings file at 47.25 yields 46;
  // the first refused option stops the rest.
  if (!ReadReal(options, "--lat", -90.0, 90.0, "latitude", command, err, site.Place.Latitude)) return std::nullopt;
  if (!ReadReal(options, "--lon", -180.0, 180.0, "longitude", command, err, site.Place.Longitude))
    return std::nullopt;
  if (!ReadReal(options, "--zone", -180.0, 180.0, "zone meridian", command, err, site.Place.ZoneMeridian))
    return std::nullopt;
  if (const auto lang = options.Value("--lang")) {
    if (*lang == "de")
      site.Lang = Language::German;
    else if (*lang == "en")
      site.Lang = Language::English;
    else {
      err << command << ": --lang must be de or en, not '" << *lang << "'\n";
      return std::nullopt;
    }
  }
  return site;
}

std::optional<TwilightKind> ReadTwilight(const Options& options, const std::string& command, std::ostream& err) {
  const auto text = options.Value("--twilight");
  if (!text || *text == "civil") return TwilightKind::Civil;
  if (*text == "nautical") return TwilightKind::Nautical;
  if (*text == "astronomical") return TwilightKind::Astronomical;
  err << command << ": --twilight must be civil, nautical or astronomical, not '" << *text << "'\n";
  return std::nullopt;
}

std::string AstroSiteHelp() {
  const DialSettings d = DefaultDialSettings();
  char buffer[512];
  // The defaults are printed from DefaultDialSettings, so the help shows the values the program
  // starts with.
  std::snprintf(buffer, sizeof buffer,
                "  --lat DEG         latitude, -90 .. 90, south negative (default %.6f)\n"
                "  --lon DEG         longitude, -180 .. 180, EAST NEGATIVE (default %.6f)\n"
                "  --zone DEG        zone meridian, -180 .. 180, east negative; -15 is Central\n"
                "                    European Time (default %.1f). Daylight saving time is never applied.\n"
                "  --lang de|en      language of the texts (default %s)\n",
                d.Latitude, d.Longitude, d.ZoneMeridian, d.German ? "de" : "en");
  return SettingsOptionHelp() + "                    (site, year and language; the options below override them)\n" +
         buffer;
}

bool ReadDate(const std::string& text, std::optional<int> fileYear, int& year, int& month, int& day,
              const std::string& command, std::ostream& err, DroppedDates droppedDates) {
  // Digits only: four for the year, one or two for the month and the day.
  static const std::regex kFull("([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})");
  static const std::regex kShort("([0-9]{1,2})-([0-9]{1,2})");
  std::smatch match;
  std::optional<long> y, m, d;
  // The short MM-DD form is tried only when a settings file supplies a year; without one, "06-22"
  // is refused as not a date.
  const bool full = std::regex_match(text, match, kFull);
  if (full) {
    y = std::stol(match[1]);
    m = std::stol(match[2]);
    d = std::stol(match[3]);
  } else if (fileYear && std::regex_match(text, match, kShort)) {
    y = *fileYear;
    m = std::stol(match[1]);
    d = std::stol(match[2]);
  }
  if (!y || !m || !d) {
    err << command << ": --date '" << text << "' is not a date YYYY-MM-DD" << (fileYear ? " or MM-DD" : "") << "\n";
    return false;
  }
  if (*y < kMinYear || *y > kMaxYear) {
    err << command << ": year " << *y << (full ? "" : " of the settings file") << " is outside "
        << kMinYear << " .. " << kMaxYear << "\n";
    return false;
  }
  if (*m < 1 || *m > 12) {
    err << command << ": month " << *m << " is outside 1 .. 12\n";
    return false;
  }
  year = static_cast<int>(*y);
  month = static_cast<int>(*m);
  // Days of the month in the calendar of the year (1500-02-29 exists, 1700-02-29 does not).
  const int next = month == 12 ? 1 : month + 1;
  const int nextYear = month == 12 ? year + 1 : year;
  // The days of the month are the distance in day numbers from the first of this month to the
  // first of the next, with December running into January of the next year: 2000-02 gives 29,
  // 1900-02 gives 28.
  int days = static_cast<int>(JulianDayNumber(1, next, nextYear) - JulianDayNumber(1, month, year));
  if (year == 1582 && month == 10) days = 31;  // the dropped dates are corrected later, with a message
  if (*d < 1 || *d > days) {
    err << command << ": day " << *d << " is outside 1 .. " << days << " for " << year << "-" << month << "\n";
    return false;
  }
  // With Refused, 1582-10-05 .. 14 stop here; with CorrectedLater they pass unchanged for the
  // caller to move.
  if (droppedDates == DroppedDates::Refused && IsDroppedCalendarDate(year, month, static_cast<int>(*d))) {
    // The first sentence of the program's message on these dates: "This date does not exist."
    const std::string message = Message(26);
    err << command << ": --date '" << text << "': " << message.substr(0, message.find('.') + 1)
        << " (1582-10-05 .. 1582-10-14 were dropped by the change to the Gregorian calendar)\n";
    return false;
  }
  day = static_cast<int>(*d);
  return true;
}

}  // namespace skiagraf::cli
