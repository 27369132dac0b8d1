#include "cli/DialCliOptions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cli/AstroCliOptions.h"
#include "cli/SettingsOption.h"
#include "dials/DialTypeRegistry.h"
#include "text/Language.h"

namespace skiagraf::cli {

namespace {

// A word of a list given as an option: its index, or a message naming the words.
bool ChooseWord(const Options& options, const char* name, const std::vector<std::string>& words,
                const std::string& command, std::ostream& err, int& field) {
  const auto value = options.Value(name);
  if (!value) return true;
  const auto found = std::find(words.begin(), words.end(), *value);
  if (found == words.end()) {
    err << command << ": " << name << " must be ";
    for (size_t n = 0; n < words.size(); ++n) err << (n == 0 ? "" : n + 1 == words.size() ? " or " : ", ") << words[n];
    err << ", not '" << *value << "'\n";
    return false;
  }
  field = static_cast<int>(found - words.begin());
  return true;
}

// The analemmatic dial's parameters: --axis, --face, --time, --date-marks, and the
// hour range and interval of the dials that read DialTimeStart/End and HourInterval.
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
  if (!ChooseWord(options, "--time", {"apparent", "zone", "mean-date", "mean-hours"}, command, err,
                  s.AnalemmaticTimeKind))
    return false;
  if (!ChooseWord(options, "--date-marks", {"months", "5days", "zodiac"}, command, err, s.AnalemmaticDateMarks))
    return false;
  if (const auto hours = options.Value("--hours")) {
    const size_t dash = hours->find('-');
    const auto from = dash == std::string::npos ? std::nullopt : ParseIntText(hours->substr(0, dash));
    const auto to = dash == std::string::npos ? std::nullopt : ParseIntText(hours->substr(dash + 1));
    if (!from || !to || *from < 0 || *to > 24 || *from > *to) {
      err << command << ": --hours must be FROM-TO with 0 <= FROM <= TO <= 24, not '" << *hours << "'\n";
      return false;
    }
    s.DialTimeStart = static_cast<int>(*from);
    s.DialTimeEnd = static_cast<int>(*to);
  }
  int interval = 0;
  const std::vector<std::string> minutes = {"60", "30", "20", "15", "10"};
  if (options.Value("--interval")) {
    if (!ChooseWord(options, "--interval", minutes, command, err, interval)) return false;
    s.HourInterval = static_cast<char>('0' + interval);
  }
  return true;
}

}  // namespace

std::optional<DialSettings> ReadDialDesign(const Options& options, const std::string& command, std::ostream& err) {
  DialSettings s = DefaultDialSettings();
  if (ReadSettingsOption(options, command, err, s) == SettingsOptionStatus::Refused) return std::nullopt;
  struct Real {
    const char* name;
    double* field;
    double low, high;
  };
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
  if (std::fabs(s.Latitude) < 0.000001) s.Latitude = 0.000001;
  if (const auto type = options.Value("--type")) {
    // The letters of the types drawn today, each with its first constructed kind
    // ('z' is the shepherd's dial).
    const DialTypeEntry* chosen = nullptr;
    std::vector<char> letters;
    for (const DialTypeEntry& e : DialTypes()) {
      if (!e.Constructed() || e.subKind == DialSubKind::UmbrellaOrientation) continue;
      if (std::find(letters.begin(), letters.end(), e.letter) != letters.end()) continue;
      letters.push_back(e.letter);
      if (type->size() == 1 && (*type)[0] == e.letter) chosen = &e;
    }
    if (!chosen) {
      err << command << ": --type must be ";
      for (size_t n = 0; n < letters.size(); ++n)
        err << (n == 0 ? "" : n + 1 == letters.size() ? " or " : ", ") << letters[n];
      err << ", not '" << *type << "'\n";
      return std::nullopt;
    }
    // The umbrella stays as the design had it; --umbrella below sets it.
    const bool umbrella = s.UmbrellaMode;
    SelectDialTypeEntry(s, *chosen);
    s.UmbrellaMode = umbrella;
  }
  if (options.Has("--umbrella")) SelectUmbrellaDial(s);
  if (!ReadAnalemmaticOptions(options, command, err, s)) return std::nullopt;
  if (options.Has("--all-lines")) {
    s.ApparentTimeLines = s.MeanTimeLines = s.MarkAnalemma = s.TemporalHours = true;
    s.BabylonianHours = s.ItalianHours = s.AltitudeLines = s.WholeHourDateLines = true;
  }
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
  return s;
}

const std::vector<std::string>& DialDesignValued() {
  static const std::vector<std::string> v = {"--settings", "--lang", "--type", "--lat", "--lon", "--declination",
                                             "--inclination", "--gnomon", "--axis", "--face", "--time",
                                             "--date-marks", "--hours", "--interval"};
  return v;
}

const std::vector<std::string>& DialDesignFlags() {
  static const std::vector<std::string> v = {"--umbrella", "--all-lines"};
  return v;
}

std::string DialDesignHelp() {
  return SettingsOptionHelp() +
         "                    (without it: the program's defaults)\n"
         "  --type h|v|i|z|k|e  dial type: horizontal, vertical, inclining, shepherd's dial,\n"
         "                    horizontal altitude dial, analemmatic dial\n"
         "  --lat, --lon      latitude, longitude (degrees, east and south negative)\n"
         "  --declination D   wall declination (east negative)\n"
         "  --inclination Z   inclination of the face (0 horizontal .. 175)\n"
         "  --gnomon MM       gnomon height in millimetres (1 .. 1000)\n"
         "  --umbrella        the umbrella dial of that orientation\n"
         "  --all-lines       every hour-line family and the daylight-hour date lines\n"
         "  --axis MM         analemmatic dial: semi-major axis M in millimetres (50 .. 20000)\n"
         "  --face ground|wall|combined  analemmatic dial on the ground, on a wall (of the\n"
         "                    --declination), or on the ground beside a horizontal dial\n"
         "  --time apparent|zone|mean-date|mean-hours  analemmatic dial: local apparent time,\n"
         "                    apparent zone time, or mean zone time with the equation of time\n"
         "                    in the date scale or at the hour points\n"
         "  --date-marks months|5days|zodiac  analemmatic dial: marks of the date scale\n"
         "  --hours FROM-TO   hours of the analemmatic dial (and the other non-planar dials)\n"
         "  --interval 60|30|20|15|10  minutes between their hour points\n"
         "  --lang de|en      language of the texts (default: that of the settings)\n";
}

}  // namespace skiagraf::cli
