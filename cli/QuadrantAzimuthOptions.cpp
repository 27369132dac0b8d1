/*
 * Applies the command-line options of the quadrant, the azimuthal dial, its altitude-circle
 * variant and the ham-dial aid to a DialSettings, and loads a horizon profile named by --horizon.
 * ApplyQuadrantAzimuthOptions checks ranged numbers through a table of field pointers, then fixed
 * choices, hour ranges and flags. It ends by calling ApplyAltitudeCircleOptions, so one call
 * covers both groups. Each apply function stops at the first refused value with a message on err
 * and returns false, and values stored before that stay in the settings. LoadHorizonOption is
 * separate and replaces the program-wide current profile only after all its checks pass. The
 * Valued and Flags lists tell the option parser which of these names take a value.
 */
#include "cli/QuadrantAzimuthOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

#include "cli/AstroCliOptions.h"
#include "base/UserInterface.h"
#include "horizon/HorizonProfile.h"
#include "text/Texts.h"

namespace skiagraf::cli {

namespace {

// "A-B" with whole numbers from `low` to `high`.
bool ParseRange(const std::string& text, int low, int high, int& first, int& last) {
  std::smatch m;
  // Each bound is one or two digits, so signs, spaces and three-digit values fail the match before
  // any range check, and std::stoi only ever gets plain digits.
  static const std::regex kRange("([0-9]{1,2})-([0-9]{1,2})");
  if (!std::regex_match(text, m, kRange)) return false;
  // The outputs are written before the range test, so a false return after a match has already
  // changed first and last. With bounds 0..24, "7-19" gives 7 and 19 and true, while "19-7" and
  // "8-25" give false.
  first = std::stoi(m[1]);
  last = std::stoi(m[2]);
  return first >= low && last <= high && first <= last;
}

}  // namespace

bool ApplyQuadrantAzimuthOptions(const Options& options, const std::string& command, std::ostream& err, DialSettings& s) {
  // Each entry holds the option, its inclusive bounds and the field it writes, so one loop parses,
  // checks and stores all four numbers.
  struct Real {
    const char* name;
    double low, high;
    double* field;
  };
  // The quadrant size is an int in the settings, so it is parsed into this double and rounded
  // after the loop; when the option is not given it keeps the design's value.
  double quadrantSize = s.QuadrantSize;
  for (const Real& r : {Real{"--quadrant-size", 20, 1000, &quadrantSize},
                        Real{"--base-diameter", 20, 1000, &s.AzimuthBaseDiameter},
                        Real{"--ham-size", 5, 200, &s.AltitudeGnomonLength},
                        Real{"--ham-stretch", 0.1, 10, &s.HamStretchFactor}}) {
    if (const auto text = options.Value(r.name)) {
      const auto v = ParseRealText(*text);
      // ParseRealText yields nothing for text that is no number; the bounds are inclusive, so
      // --ham-stretch 0.1 and 10 are both accepted.
      if (!v || *v < r.low || *v > r.high) {
        err << command << ": " << r.name << " must be a number from " << r.low << " to " << r.high << ", not '"
            << *text << "'\n";
        return false;
      }
      *r.field = *v;
    }
  }
  // std::lround rounds halves away from zero: --quadrant-size 150.5 stores 151 and 150.4 stores
  // 150.
  s.QuadrantSize = static_cast<int>(std::lround(quadrantSize));
  if (const auto scale = options.Value("--quadrant-scale")) {
    // Only the exact one-character texts are accepted, so "02" or " 1" are refused and the stoi
    // below cannot fail.
    if (*scale != "0" && *scale != "1" && *scale != "2") {
      err << command << ": --quadrant-scale must be 0 (calendar), 1 (declination) or 2 (stereographic), not '"
          << *scale << "'\n";
      return false;
    }
    s.QuadrantDateScale = std::stoi(*scale);
  }
  if (const auto hours = options.Value("--hours")) {
    // The range is written straight into the dial's start and end hours: "6-18" stores 6 and 18.
    if (!ParseRange(*hours, 0, 24, s.DialTimeStart, s.DialTimeEnd)) {
      err << command << ": --hours must be FROM-TO with 0 <= FROM <= TO <= 24, not '" << *hours << "'\n";
      return false;
    }
  }
  if (const auto temporal = options.Value("--temporal")) {
    // Bounds above 12 are accepted: the constructions take them as 12.
    if (!ParseRange(*temporal, 0, 24, s.DialTemporalStart, s.DialTemporalEnd)) {
      err << command << ": --temporal must be FIRST-LAST temporal hours, not '" << *temporal << "'\n";
      return false;
    }
    // Giving --temporal switches the temporal hour lines on; without it the design's setting
    // stays.
    s.TemporalHourLines = true;
  }
  // Flags only ever set their field; an absent flag leaves the value that the design already had.
  if (options.Has("--year-round")) s.YearRoundBand = true;
  if (options.Has("--summer-outside")) s.SummerArcOutside = true;
  if (options.Has("--zone-time")) s.ZoneTime = true;
  if (options.Has("--mean-time")) s.MeanTimeConstruction = true;
  if (options.Has("--mirrored")) s.QuadrantMirrored = true;
  // Both circle flags write the same field, so when both are given --zodiac-circles wins because
  // it is applied second.
  if (options.Has("--calendar-circles")) s.ZodiacDateCircles = false;
  if (options.Has("--zodiac-circles")) s.ZodiacDateCircles = true;
  if (options.Has("--babylonian")) s.BabylonianHours = true;
  if (options.Has("--italian")) s.ItalianHours = true;
  // The altitude-circle options are applied last, and only when everything above was accepted.
  return ApplyAltitudeCircleOptions(options, command, err, s);
}

bool ApplyAltitudeCircleOptions(const Options& options, const std::string& command, std::ostream& err,
                                DialSettings& s) {
  if (const auto kind = options.Value("--altitude-circles")) {
    static const std::vector<std::string> kSpacings = {"equal", "tonne", "stereographic"};
    const auto it = std::find(kSpacings.begin(), kSpacings.end(), *kind);
    // The word is refused unless the design's type code is 'a', even when the word itself is in
    // the list.
    if (it == kSpacings.end() || s.DialTypeCode != 'a') {
      err << command << ": --altitude-circles must be equal, tonne or stereographic, with --type a, not '"
          << *kind << "'\n";
      return false;
    }
    // Kind 1 switches the azimuthal dial to altitude circles. The spacing is the word's position
    // in kSpacings, so "tonne" stores 1.
    s.AzimuthCircleKind = 1;
    s.AltitudeCircleSpacing = static_cast<int>(it - kSpacings.begin());
  }
  if (const auto text = options.Value("--observer")) {
    const auto v = ParseRealText(*text);
    if (!v || *v < 10 || *v > 400) {
      err << command << ": --observer must be a number from 10 to 400, not '" << *text << "'\n";
      return false;
    }
    s.AzimuthObserverDistance = *v;
  }
  if (const auto text = options.Value("--date-lines-per-month")) {
    // Only the exact texts are accepted, as with --quadrant-scale; the value 4 stands for solstice
    // and equinox lines only.
    if (*text != "1" && *text != "2" && *text != "3" && *text != "4") {
      err << command << ": --date-lines-per-month must be 1, 2, 3 or 4 (solstices and equinoxes), not '" << *text
          << "'\n";
      return false;
    }
    s.AzimuthDateLinesPerMonth = std::stoi(*text);
  }
  if (options.Has("--no-ecliptic")) s.DrawEcliptic = false;
  return true;
}

bool LoadHorizonOption(const Options& options, const std::string& command, std::ostream& err, DialSettings& s) {
  // Without --horizon nothing is read and the settings stay as they are.
  const auto file = options.Value("--horizon");
  if (!file) return true;
  // The program's horizon profile, which the azimuthal dial with altitude circles and
  // the diagrams draw.
  HorizonProfile read = CurrentHorizonProfile();
  // The file is read into a copy of the current profile, and the current one is replaced only at
  // the end, so any refusal leaves it untouched.
  std::string reason;
  if (!ReadHorizonProfileFile(*file, read, reason)) {
    err << command << ": --horizon: '" << *file << "' is no horizon profile that can be read: " << reason << "\n";
    return false;
  }
  // A latitude or longitude given on the command line is never replaced: a profile of
  // another site is refused. Without them the profile brings its site, with a note.
  struct Given {
    const char* option;
    const char* name;
    double profile;
  };
  for (const Given& g : {Given{"--lat", "latitude", read.Latitude}, Given{"--lon", "longitude", read.Longitude}}) {
    const auto text = options.Value(g.option);
    // An option that is not given is skipped; --lat is compared with the profile's latitude and
    // --lon with its longitude.
    if (!text) continue;
    const auto typed = ParseRealText(*text);
    // A typed value that does not parse as a number counts as differing and is refused with the
    // same message.
    if (typed && SameProfileLocation(*typed, g.profile)) continue;
    char value[64];
    // %.10g prints up to ten significant digits without trailing zeros, so 48.5 shows as 48.5.
    std::snprintf(value, sizeof value, "%.10g", g.profile);
    // g.option[3] is 'o' only for "--lon", so the east-negative note follows the longitude alone.
    err << command << ": " << g.option << " " << *text << " differs from the " << g.name << " " << value
        << " of the horizon profile '" << *file << "'" << (g.option[3] == 'o' ? " (east negative)" : "")
        << "; leave " << g.option << " out to take the profile's site\n";
    return false;
  }
  // Any given --lat and --lon already match the profile at this point, so a differing site can
  // only come from the design. The note is shown and the design takes the profile's latitude and
  // longitude.
  if (!SameProfileLocation(read.Latitude, s.Latitude) || !SameProfileLocation(read.Longitude, s.Longitude)) {
    Ui().ShowMessage(Caption(CaptionKind::Information), Message(70), MessageIcon::Information);
    s.Latitude = read.Latitude;
    s.Longitude = read.Longitude;
  }
  CurrentHorizonProfile() = read;
  // Loading a profile also switches on its display in the diagrams.
  s.DiagramShowProfile = true;
  return true;
}

// The options of this group that take a value. --horizon is listed here even though
// LoadHorizonOption reads it, not the apply functions.
const std::vector<std::string>& QuadrantAzimuthValued() {
  static const std::vector<std::string> v = {"--quadrant-size", "--quadrant-scale", "--base-diameter", "--hours",
                                             "--temporal", "--ham-size", "--ham-stretch",
                                             "--altitude-circles", "--observer", "--date-lines-per-month",
                                             "--horizon"};
  return v;
}

// The options of this group that take no value.
const std::vector<std::string>& QuadrantAzimuthFlags() {
  static const std::vector<std::string> v = {"--year-round",     "--summer-outside",  "--zone-time",
                                             "--mean-time",      "--mirrored",        "--calendar-circles",
                                             "--zodiac-circles", "--babylonian",      "--italian",
                                             "--no-ecliptic"};
  return v;
}

// The ranges printed here are the same bounds that the functions above check.
std::string QuadrantAzimuthHelp() {
  return "  --hours A-B       first and last hour of the hour lines (quadrant, azimuthal,\n"
         "                    analemmatic, mean-time cone, two-position and ring dial)\n"
         "  --temporal A-B    temporal hour lines from A to B (bounds above 12 count as 12)\n"
         "  --zone-time       hour lines for apparent time at the zone meridian\n"
         "  --mean-time       hour lines with the equation of time\n"
         "  --summer-outside  the summer arc (21 June, +23.44 deg) outside\n"
         "  --quadrant-size MM    radius of the quadrant (20 .. 1000)\n"
         "  --quadrant-scale N    date scale of the quadrant: 0 calendar, 1 declination,\n"
         "                        2 stereographic (Gunter quadrant)\n"
         "  --year-round      quadrant: one band for the whole year; ring dial: one hole and\n"
         "                    one band of hour lines for the whole year\n"
         "  --mirrored        quadrant plot file: the left quadrant mirrored\n"
         "  --base-diameter MM    azimuthal dial: diameter of the base plate (20 .. 1000)\n"
         "  --calendar-circles, --zodiac-circles  azimuthal dial: circles for dates or signs\n"
         "  --babylonian, --italian  azimuthal and ring dial: Babylonian and Italian hours\n"
         "  --altitude-circles equal|tonne|stereographic  with --type a: the dial with circles\n"
         "                    of equal sun altitude, in equal steps, after Tonne's\n"
         "                    horizontoscope, or stereographic\n"
         "  --observer MM     horizontoscope: height of the eye above the plate (10 .. 400)\n"
         "  --date-lines-per-month N  altitude circles: date lines 1, 2 or 3 a month, or 4\n"
         "                    (solstices and equinoxes only)\n"
         "  --no-ecliptic     altitude circles: no heavier solstice and equinox lines\n"
         "  --horizon FILE    altitude circles: draw the horizon profile of the .ele file\n"
         "  --ham-size MM     ham-dial aid: radius of the construction circle (5 .. 200)\n"
         "  --ham-stretch K   ham-dial aid: degrees of circle per degree of declination\n";
}

}  // namespace skiagraf::cli
