/*
 * Reads a dial design from command-line options into a DialSettings. ReadDialDesign starts from
 * the defaults or a settings file and lays each group of options over it in a fixed order. Each
 * group reader writes one line to err and ends the read at the first refused value. The readers
 * share one settings object, and those that check an option against the dial type run after the
 * --type and --cylinder steps have chosen it. DialDesignValued and DialDesignFlags give the names
 * Options::Parse must accept for all this, and DialDesignHelp describes them; ParsePosition and
 * ParseCanvasSize parse coordinate pairs and canvas sizes.
 */
#include "cli/DialCliOptions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <sstream>
#include <vector>

#include "cli/AstroCliOptions.h"
#include "cli/BiazimuthalOptions.h"
#include "cli/SettingsOption.h"
#include "cli/HabermelOptions.h"
#include "cli/QuadrantAzimuthOptions.h"
#include "cli/RingOptions.h"
#include "dials/DialTypeRegistry.h"
#include "text/Language.h"

namespace skiagraf::cli {

namespace {

// A number option within its range (whole when `whole`); false after telling why not.
bool CheckedNumber(const std::string& command, std::ostream& err, const char* name, const std::string& text,
                   double low, double high, bool whole, double& value) {
  // Wholeness is tested against std::floor, so 12.5 fails a whole range while -3.0 passes; on
  // refusal `value` is left untouched.
  const auto v = ParseRealText(text);
  if (!v || *v < low || *v > high || (whole && *v != std::floor(*v))) {
    err << command << ": " << name << " must be a" << (whole ? " whole" : "") << " number from " << low << " to "
        << high << ", not '" << text << "'\n";
    return false;
  }
  value = *v;
  return true;
}

// The dimensions of the cylinder dials: the gnomon, the circumference of the hat
// dial's rim, the polar-style cylinder's radius, the date lines and the mean-time
// lines. Checked with the ranges of the parameter window.
bool ReadCylinderOptions(const Options& options, const std::string& command, std::ostream& err, DialSettings& s) {
  // The entry of the design's current type; a null entry counts as not a cylinder dial.
  const DialTypeEntry* entry = FindDialType(s);
  const bool cylinder = entry && entry->subKind == DialSubKind::CylinderKind;
  // CylinderKind 2 is the polar-style cylinder: the index of "polar" in ReadDialDesign's
  // --cylinder list shepherd, hat, polar.
  const bool polar = cylinder && s.CylinderKind == 2;
  struct Field {
    const char* name;
    bool applies;
    double low, high;
    bool whole;
    std::function<void(double)> set;
  };
  // --circumference applies to the shepherd's and the hat dial, --radius only to the polar-style
  // cylinder.
  const std::vector<Field> fields = {
      {"--circumference", cylinder && !polar, 0, 400, true, [&](double v) { s.CylinderAxisLength = static_cast<int>(v); }},
      {"--radius", polar, 4, 500, false, [&](double v) { s.CylinderRadius = v; }},
  };
  for (const Field& f : fields) {
    const auto text = options.Value(f.name);
    if (!text) continue;
    // An option given for the wrong kind is refused rather than ignored; e.g. --radius on a hat
    // dial names "--cylinder polar", and --circumference on the polar-style cylinder names "hat".
    if (!f.applies) {
      err << command << ": " << f.name << " goes with --type z --cylinder " << (polar || !cylinder ? "hat" : "polar")
          << "\n";
      return false;
    }
    double v = 0;
    if (!CheckedNumber(command, err, f.name, *text, f.low, f.high, f.whole, v)) return false;
    f.set(v);
  }
  // The gnomon of a cylinder dial is its own field: whole millimetres 4 .. 110 for the
  // shepherd's and the hat dial, 3 .. 220 for the polar-style cylinder.
  if (const auto text = options.Value("--gnomon"); text && cylinder) {
    const auto v = ParseRealText(*text);
    const double low = polar ? 3 : 4, high = polar ? 220 : 110;
    if (!v || *v < low || *v > high || (!polar && *v != std::floor(*v))) {
      err << command << ": --gnomon of this cylinder dial must be a" << (polar ? "" : " whole") << " number from "
          << low << " to " << high << ", not '" << *text << "'\n";
      return false;
    }
    if (polar) s.PolarCylinderGnomon = *v;
    else s.CylinderGnomonLength = static_cast<int>(*v);
  }
  // Only switches mean-time lines on; without --eot the design's choice stays.
  if (options.Has("--eot")) s.CylinderEotConstruction = true;
  return true;
}

// The parameters of the bifilar and the Peaucellier dial.
bool ReadThreadAndPeaucellierOptions(const Options& options, const std::string& command, std::ostream& err, DialSettings& s) {
  if (const auto text = options.Value("--threads")) {
    // Twelve numbers: x, y, z of the four thread ends P1 .. P4.
    std::vector<double> v;
    std::string item;
    std::istringstream in(*text);
    bool ok = true;
    // Every item is parsed: a bad one makes ok false and is not stored. A trailing comma yields no
    // empty last item from getline, so "1,...,12," still counts twelve numbers.
    while (std::getline(in, item, ',')) {
      const auto number = ParseRealText(item);
      ok = ok && number && *number >= -500 && *number <= 500;
      if (number) v.push_back(*number);
    }
    if (!ok || v.size() != 12) {
      err << command << ": --threads must be twelve numbers from -500 to 500 (x,y,z of P1 .. P4), not '" << *text
          << "'\n";
      return false;
    }
    // Three values per point: v[0..2] are P1's x, y, z and v[9..11] P4's.
    for (size_t i = 0; i < 4; ++i) s.BifilarPoints[i] = {v[3 * i], v[3 * i + 1], v[3 * i + 2]};
  }
  if (options.Has("--michnik")) s.BifilarClassicMichnik = true;
  if (const auto lines = options.Value("--date-lines")) {
    // The record's date-line choice. The cylinder dials draw the seven zodiac lines for
    // choice 0 and the solstices and the equinox for any other, so for them "7" means 0
    // and "3" keeps its meaning.
    if (*lines == "7") {
      // E.g. "7" stores '0', "3" stores '3' and "2" stores '2'; "10" is refused by the length
      // test.
      s.DateLineMode = '0';
    } else if (lines->size() != 1 || (*lines)[0] < '0' || (*lines)[0] > '3') {
      err << command << ": --date-lines must be 0 (zodiac), 1 (7th and 22nd), 2 (own dates) or 3 (none); "
          << "for a cylinder dial 7 or 3 lines; not '" << *lines << "'\n";
      return false;
    } else {
      s.DateLineMode = (*lines)[0];
    }
  }
  struct Real {
    const char* name;
    double low, high;
    std::function<void(double)> set;
  };
  // The unit is rounded to a whole number with std::lround, which rounds halves away from zero:
  // 12.5 becomes 13.
  for (const Real& r : {Real{"--peaucellier-k", -2.1, 2.1, [&](double v) { s.PeaucellierConstant = v; }},
                        Real{"--peaucellier-unit", 0, 300, [&](double v) { s.PeaucellierUnit = static_cast<int>(std::lround(v)); }}}) {
    if (const auto text = options.Value(r.name)) {
      const auto v = ParseRealText(*text);
      if (!v || *v < r.low || *v > r.high) {
        err << command << ": " << r.name << " must be a number from " << r.low << " to " << r.high << ", not '"
            << *text << "'\n";
        return false;
      }
      r.set(*v);
    }
  }
  return true;
}

// A word of a list given as an option: its index, or a message naming the words.
bool ChooseWord(const Options& options, const char* name, const std::vector<std::string>& words,
                const std::string& command, std::ostream& err, int& field) {
  // Without the option the field is left as it is, and the call succeeds.
  const auto value = options.Value(name);
  if (!value) return true;
  const auto found = std::find(words.begin(), words.end(), *value);
  if (found == words.end()) {
    err << command << ": " << name << " must be ";
    // The separators build "a, b or c"; a list of one word gets none.
    for (size_t n = 0; n < words.size(); ++n) err << (n == 0 ? "" : n + 1 == words.size() ? " or " : ", ") << words[n];
    err << ", not '" << *value << "'\n";
    return false;
  }
  // The stored code is the word's position in the list, so the list order fixes the codes: e.g.
  // "wall" in ground|wall|combined stores 1.
  field = static_cast<int>(found - words.begin());
  return true;
}

// The analemmatic dial's parameters: --axis, --face, --time, --date-marks, and the
// hour step of the dials that read HourInterval (their hour range is --hours, read for every dial).
bool ReadAnalemmaticOptions(const Options& options, const std::string& command, std::ostream& err, DialSettings& s) {
  if (const auto text = options.Value("--axis")) {
    const auto v = ParseRealText(*text);
    if (!v || *v < kAnalemmaticAxisMin || *v > kAnalemmaticAxisMax) {
      err << command << ": --axis must be a number from " << kAnalemmaticAxisMin << " to " << kAnalemmaticAxisMax
          << " (mm), not '" << *text << "'\n";
      return false;
    }
    s.AnalemmaticAxis = *v;
  }
  if (!ChooseWord(options, "--face", {"ground", "wall", "combined"}, command, err, s.AnalemmaticFace)) return false;
  if (!ChooseWord(options, "--dial-time", {"apparent", "zone", "mean-date", "mean-hours"}, command, err,
                  s.AnalemmaticTimeKind))
    return false;
  if (!ChooseWord(options, "--date-marks", {"months", "5days", "zodiac"}, command, err, s.AnalemmaticDateMarks))
    return false;
  int interval = 0;
  const std::vector<std::string> minutes = {"60", "30", "20", "15", "10"};
  // The index becomes a code character: "15" is index 3 and stored as '3', the same code that the
  // diagram's --interval stores for 15; "10" gives '4'.
  if (options.Value("--hour-step")) {
    if (!ChooseWord(options, "--hour-step", minutes, command, err, interval)) return false;
    s.HourInterval = static_cast<char>('0' + interval);
  }
  return true;
}

// The mean-time cone dial's parameters: the cone's half angle, the inclination of its
// axis, and no marked figure-eight (the plane it is fixed to, the scale and the marked
// hour are the two-position dial's --orientation, --drawing-scale and --analemma).
// Checked with the ranges of the parameter window.
bool ReadMeanTimeOptions(const Options& options, const std::string& command, std::ostream& err, DialSettings& s) {
  struct Real {
    const char* name;
    double low, high;
    bool whole;
    std::function<void(double)> set;
  };
  // Both ranges are inclusive; e.g. --cone-axis -30 is stored as 150.
  const std::vector<Real> fields = {
      {"--cone-angle", 0, 85, false, [&](double v) { s.ConeHalfAngle = v; }},
      // A negative inclination is stored as its supplement, as the parameter window does.
      {"--cone-axis", -175, 175, false, [&](double v) { s.ConeAxisInclination = v < 0 ? v + 180 : v; }},
  };
  for (const Real& f : fields) {
    const auto text = options.Value(f.name);
    if (!text) continue;
    double v = 0;
    if (!CheckedNumber(command, err, f.name, *text, f.low, f.high, f.whole, v)) return false;
    f.set(v);
  }
  // --no-analemma together with --analemma is refused; alone it clears MarkAnalemma and leaves the
  // other options as they are.
  if (options.Has("--no-analemma")) {
    if (options.Value("--analemma")) {
      err << command << ": --no-analemma cannot be given with --analemma\n";
      return false;
    }
    s.MarkAnalemma = false;
  }
  return true;
}

// The Sawyer dial's parameters: --line-angle, --line-centre, --sawyer-time (the
// gnomon, date lines and hour step are the common options). Checked with the ranges of
// the parameter window's Sawyer page.
bool ReadSawyerOptions(const Options& options, const std::string& command, std::ostream& err, DialSettings& s) {
  struct Real {
    const char* name;
    double* field;
    double low, high;
  };
  // Each value is written through the pointer into its field: line angle 0.5 .. 15, line centre 0
  // .. 900.
  for (const Real& r : {Real{"--line-angle", &s.SawyerLineAngle, 0.5, 15}, Real{"--line-centre", &s.SawyerLineCenter, 0, 900}}) {
    const auto text = options.Value(r.name);
    if (!text) continue;
    const auto v = ParseRealText(*text);
    if (!v || *v < r.low || *v > r.high) {
      err << command << ": " << r.name << " must be a number from " << r.low << " to " << r.high << ", not '" << *text
          << "'\n";
      return false;
    }
    *r.field = *v;
  }
  // Starts from the design's kind; SelectSawyerTimeKind runs only when --sawyer-time is given.
  int kind = s.SawyerTimeKind;
  if (options.Value("--sawyer-time")) {
    if (!ChooseWord(options, "--sawyer-time", {"apparent", "zone", "mean-loops", "mean-straight"}, command, err, kind))
      return false;
    SelectSawyerTimeKind(s, kind);
  }
  // The pin height was stored by ReadDialDesign under 1 .. 1000; only for the Sawyer dial ('w') is
  // it checked again afterwards, so e.g. --gnomon 300 is refused here.
  if (s.DialTypeCode == 'w' && options.Value("--gnomon") && (s.GnomonHeight < 5 || s.GnomonHeight > 200)) {
    err << command << ": --gnomon of the Sawyer dial must be a number from 5 to 200\n";
    return false;
  }
  return true;
}

}  // namespace

// The order matters: the location and wall numbers come first, then the type and cylinder kind,
// then the type-specific readers that check against that type, then the umbrella, the other option
// groups, the line families, the map layers, the language and last the horizon. The first refusal
// returns nothing, so partial settings never reach the caller.
std::optional<DialSettings> ReadDialDesign(const Options& options, const std::string& command, std::ostream& err) {
  DialSettings s = DefaultDialSettings();
  // Only a Refused status ends the read; any other status goes on with s as ReadSettingsOption
  // left it.
  if (ReadSettingsOption(options, command, err, s) == SettingsOptionStatus::Refused) return std::nullopt;
  struct Real {
    const char* name;
    double* field;
    double low, high;
  };
  // The same range test for each field; e.g. --lat 91 or --inclination 180 is refused.
  for (const Real& r : {Real{"--lat", &s.Latitude, -90, 90}, Real{"--lon", &s.Longitude, -180, 180},
                        Real{"--declination", &s.WallDeclination, -180, 180},
                        Real{"--inclination", &s.WallInclination, 0, 175},
                        Real{"--gnomon", &s.GnomonHeight, 1, 1000}}) {
    if (const auto text = options.Value(r.name)) {
      const auto v = ParseRealText(*text);
      if (!v || *v < r.low || *v > r.high) {
        err << command << ": " << r.name << " must be a number from " << r.low << " to " << r.high << ", not '"
            << *text << "'\n";
        return std::nullopt;
      }
      *r.field = *v;
    }
  }
  // A latitude within 0.000001 of zero, such as --lat 0, is stored as 0.000001.
  if (std::fabs(s.Latitude) < 0.000001) s.Latitude = 0.000001;
  if (!ReadThreadAndPeaucellierOptions(options, command, err, s)) return std::nullopt;
  if (const auto type = options.Value("--type")) {
    // The letters of the types drawn today, each with its first constructed kind
    // ('z' is the shepherd's dial).
    const DialTypeEntry* chosen = nullptr;
    std::vector<char> letters;
    for (const DialTypeEntry& e : DialTypes()) {
      // Each letter is listed once, and only its first constructed entry can become `chosen`,
      // because later entries with the same letter are skipped before the test.
      if (!e.Constructed() || e.subKind == DialSubKind::UmbrellaOrientation) continue;
      if (std::find(letters.begin(), letters.end(), e.letter) != letters.end()) continue;
      letters.push_back(e.letter);
      // Only a single character can match, so "hv" or an empty value is refused with the list of
      // letters.
      if (type->size() == 1 && (*type)[0] == e.letter) chosen = &e;
    }
    if (!chosen) {
      err << command << ": --type must be ";
      for (size_t n = 0; n < letters.size(); ++n)
        err << (n == 0 ? "" : n + 1 == letters.size() ? " or " : ", ") << letters[n];
      err << ", not '" << *type << "'\n";
      return std::nullopt;
    }
    // The umbrella stays as the design had it; --umbrella below sets it. A design of
    // that letter keeps its sub-kind (the settings file's CylinderKind).
    const bool umbrella = s.UmbrellaMode;
    if (s.DialTypeCode != chosen->letter) SelectDialTypeEntry(s, *chosen);
    s.UmbrellaMode = umbrella;
  }
  // Checked after --type, so "--type z --cylinder hat" works whatever type the design had.
  if (const auto kind = options.Value("--cylinder")) {
    static const std::vector<std::string> kKinds = {"shepherd", "hat", "polar"};
    const auto it = std::find(kKinds.begin(), kKinds.end(), *kind);
    if (it == kKinds.end()) {
      err << command << ": --cylinder must be shepherd, hat or polar, not '" << *kind << "'\n";
      return std::nullopt;
    }
    const DialTypeEntry* entry = FindDialType(s);
    if (!entry || entry->subKind != DialSubKind::CylinderKind) {
      err << command << ": --cylinder goes with --type z (or a cylinder design)\n";
      return std::nullopt;
    }
    s.CylinderKind = static_cast<int>(it - kKinds.begin());
  }
  // These readers come after --type and --cylinder because they decide which options apply from
  // the type just chosen.
  if (!ReadCylinderOptions(options, command, err, s)) return std::nullopt;
  if (!ReadAnalemmaticOptions(options, command, err, s)) return std::nullopt;
  if (!ReadMeanTimeOptions(options, command, err, s)) return std::nullopt;
  if (!ReadSawyerOptions(options, command, err, s)) return std::nullopt;
  // Applied after the type-specific readers, so the umbrella dial is selected from the fully read
  // type.
  if (options.Has("--umbrella")) SelectUmbrellaDial(s);
  if (!ApplyQuadrantAzimuthOptions(options, command, err, s)) return std::nullopt;
  if (!ApplyRingOptions(options, command, err, s)) return std::nullopt;
  if (!ApplyBiazimuthalOptions(options, command, err, s)) return std::nullopt;
  if (!ApplyHabermelOptions(options, command, err, s)) return std::nullopt;
  // Switches eight line families on; it never switches any off.
  if (options.Has("--all-lines")) {
    s.ApparentTimeLines = s.MeanTimeLines = s.MarkAnalemma = s.TemporalHours = true;
    s.BabylonianHours = s.ItalianHours = s.AltitudeLines = s.WholeHourDateLines = true;
  }
  // The world-map layers of planar dials: the named ones only, or none; without these
  // options the design's own choice (which the drawing window's expert panel shows).
  const bool coastline = options.Has("--coastline"), borders = options.Has("--borders");
  if (options.Has("--no-map") && (coastline || borders)) {
    err << command << ": --no-map cannot be given with --coastline or --borders\n";
    return std::nullopt;
  }
  // Naming a layer shows only the layers named and turns the expert panel on: --coastline alone
  // also sets DrawBorders false.
  if (coastline || borders) {
    s.ExpertPanel = true;
    s.DrawCoastline = coastline;
    s.DrawBorders = borders;
  } else if (options.Has("--no-map")) {
    s.DrawCoastline = s.DrawBorders = false;
  }
  // Without --lang the language follows the design's German flag; SetCurrentLanguage runs either
  // way.
  Language language = s.German ? Language::German : Language::English;
  if (const auto lang = options.Value("--lang")) {
    if (*lang == "de") {
      language = Language::German;
    } else if (*lang == "en") {
      language = Language::English;
    } else {
      err << command << ": --lang must be de or en, not '" << *lang << "'\n";
      return std::nullopt;
    }
  }
  SetCurrentLanguage(language);
  // Last, so that the horizon profile is loaded after the latitude and longitude are known.
  if (!LoadHorizonOption(options, command, err, s)) return std::nullopt;
  return s;
}

const std::vector<std::string>& DialDesignValued() {
  // Built once on the first call, with the other option groups' names appended to this list.
  static const std::vector<std::string> v = [] {
    std::vector<std::string> names = {"--settings", "--lang", "--type", "--lat", "--lon", "--declination",
                                      "--inclination", "--gnomon", "--cylinder", "--circumference", "--radius",
                                      "--threads", "--date-lines", "--peaucellier-k", "--peaucellier-unit",
                                      "--axis", "--face", "--dial-time", "--date-marks", "--hour-step",
                                      "--cone-angle", "--cone-axis",
                                      "--line-angle", "--line-centre", "--sawyer-time"};
    names.insert(names.end(), QuadrantAzimuthValued().begin(), QuadrantAzimuthValued().end());
    names.insert(names.end(), RingValued().begin(), RingValued().end());
    names.insert(names.end(), BiazimuthalValued().begin(), BiazimuthalValued().end());
    names.insert(names.end(), HabermelValued().begin(), HabermelValued().end());
    return names;
  }();
  return v;
}

const std::vector<std::string>& DialDesignFlags() {
  static const std::vector<std::string> v = [] {
    std::vector<std::string> names = {"--umbrella", "--all-lines", "--coastline", "--borders", "--no-map",
                                      "--eot", "--michnik", "--no-analemma"};
    names.insert(names.end(), QuadrantAzimuthFlags().begin(), QuadrantAzimuthFlags().end());
    names.insert(names.end(), BiazimuthalFlags().begin(), BiazimuthalFlags().end());
    return names;
  }();
  return v;
}

// Two integers of up to six digits, each with an optional minus sign, separated by a comma and no
// spaces: "12,-40" gives (12, -40), while "1.5,2" or "12, 40" is refused.
std::optional<PointD> ParsePosition(const std::string& text) {
  std::smatch m;
  static const std::regex kPosition("(-?[0-9]{1,6}),(-?[0-9]{1,6})");
  if (!std::regex_match(text, m, kPosition)) return std::nullopt;
  return PointD{std::stod(m[1]), std::stod(m[2])};
}

std::optional<PointD> ParseCanvasSize(const std::string& text) {
  std::smatch m;
  // The pattern allows 2 to 5 digits per side and the range test then narrows it: "99x200" matches
  // but is refused, "1000x620" is accepted.
  static const std::regex kSize("([0-9]{2,5})x([0-9]{2,5})");
  if (!std::regex_match(text, m, kSize)) return std::nullopt;
  const int w = std::stoi(m[1]), h = std::stoi(m[2]);
  if (w < 100 || h < 100 || w > 20000 || h > 20000) return std::nullopt;
  return PointD{static_cast<double>(w), static_cast<double>(h)};
}

// The settings option's help comes first, and the option groups' help texts follow the design's
// own lines.
std::string DialDesignHelp() {
  return SettingsOptionHelp() +
         "                    (without it: the program's defaults)\n"
         "  --type h|v|i|z|k|p|f|e|q|a|c|m|w|r  dial type: horizontal, vertical, inclining,\n"
         "                    cylinder dial (the shepherd's dial unless --cylinder or the\n"
         "                    design says otherwise), horizontal altitude dial, Peaucellier\n"
         "                    dial, bifilar dial, analemmatic dial, quadrant, azimuthal dial,\n"
         "                    two-position (biazimuthal) dial, mean-time cone dial, Sawyer\n"
         "                    dial, ring dial\n"
         "  --lat, --lon      latitude, longitude (degrees, east and south negative)\n"
         "  --declination D   wall declination (east negative)\n"
         "  --inclination Z   inclination of the face (0 horizontal .. 175)\n"
         "  --gnomon MM       gnomon height in millimetres (1 .. 1000)\n"
         "  --cylinder K      with --type z: shepherd, hat (hat dial) or polar (fixed cylinder\n"
         "                    with nodus and polar style); without it the design's kind\n"
         "  --gnomon MM       of a cylinder dial: its gnomon length (4 .. 110 whole mm;\n"
         "                    polar 3 .. 220)\n"
         "  --circumference MM  unrolled rim of the shepherd's and hat dial (0 .. 400)\n"
         "  --radius MM       radius of the polar-style cylinder (4 .. 500)\n"
         "  --eot             cylinder dials: hour lines of mean time (with the EoT)\n"
         "  --umbrella        the umbrella dial of that orientation\n"
         "  --all-lines       every hour-line family and the daylight-hour date lines\n"
         "  --axis MM         analemmatic dial: semi-major axis M in millimetres (50 .. 20000)\n"
         "  --face ground|wall|combined  analemmatic dial on the ground, on a wall (of the\n"
         "                    --declination), or on the ground beside a horizontal dial\n"
         "  --dial-time apparent|zone|mean-date|mean-hours  analemmatic dial: local apparent\n"
         "                    time, apparent zone time, or mean zone time with the equation of time\n"
         "                    in the date scale or at the hour points\n"
         "  --date-marks months|5days|zodiac  analemmatic dial: marks of the date scale\n"
         "  --hour-step 60|30|20|15|10  analemmatic, Sawyer, two-position and ring dial:\n"
         "                    minutes between their hour points or hour lines\n"
         "  --line-angle DEG  Sawyer dial: angle between its full-hour lines (0.5 .. 15)\n"
         "  --line-centre MM  Sawyer dial: distance of the lines' centre C from O (0 .. 900)\n"
         "  --sawyer-time apparent|zone|mean-loops|mean-straight  Sawyer dial: local apparent\n"
         "                    time, apparent zone time, mean time with half figure-eights, or\n"
         "                    mean time with straight hour lines (the pin's date scale a loop)\n"
         "                    (its --gnomon is the pin height, 5 .. 200; its --date-lines are\n"
         "                    lines per month: 0 one, 1 two, 2 three)\n"
         "  --coastline, --borders\n"
         "                    the world map's coastlines, borders on a planar or two-\n"
         "                    position dial: only\n"
         "                    the layers named (default: those the design has switched on)\n"
         "  --no-map          no world map on a planar or two-position dial\n"
         "  --date-lines N    date lines: 0 zodiac, 1 7th and 22nd, 2 own dates, 3 none;\n"
         "                    cylinder dials: 7 (the zodiac lines) or 3 (solstices, equinox)\n"
         "  --threads X1,Y1,Z1,...,X4,Y4,Z4  bifilar dial: the ends P1, P2 of thread 1 and\n"
         "                    P3, P4 of thread 2 in millimetres (x east, y north, z up)\n"
         "  --michnik         bifilar dial: thread 2 in the classical arrangement\n"
         "  --peaucellier-k K Peaucellier constant (-2.1 .. 2.1; 0 takes -0.8749)\n"
         "  --peaucellier-unit MM  Peaucellier dial: central distance of the equinox line\n"
         "                    (0 .. 300; 0 takes 35)\n"
         "  --cone-angle DEG  mean-time cone dial: half opening angle of the cone (0 .. 85;\n"
         "                    below 1 the dial is refused)\n"
         "  --cone-axis DEG   mean-time cone dial: inclination of the cone's axis from the\n"
         "                    northern horizon (-175 .. 175, negative + 180; the latitude\n"
         "                    makes it parallel to the earth's axis)\n"
         "  --no-analemma     mean-time cone dial: without the marked figure-eight\n"
         "                    (--orientation: the plane the cone is fixed to, a wall of\n"
         "                    --declination or a plane of --inclination; --drawing-scale: the\n"
         "                    scale of the developed cone; --analemma: the marked hour; its\n"
         "                    --date-lines: 0 one a month (zodiac), 1 two, 2 three, 3 none)\n"
         "  --lang de|en      language of the texts (default: that of the settings)\n" +
         QuadrantAzimuthHelp() + BiazimuthalHelp() + HabermelHelp() + RingHelp();
}

}  // namespace skiagraf::cli
