/*
 * Applies the ring-dial options to a DialSettings. Four numbers are checked against inclusive
 * bounds through a table of field pointers, a MAX,MIN pair sets the two hole declinations, and
 * three options are chosen from fixed words and stored as the word's index. Processing stops at
 * the first refused value with a message on err, and values already stored stay. RingValued lists
 * the options that take a value for the parser, and RingHelp prints them with the same ranges.
 */
#include "cli/RingOptions.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "cli/AstroCliOptions.h"

namespace skiagraf::cli {

namespace {

// The index of the option's word in `words`; false after a message for another word.
bool Word(const Options& options, const char* name, const std::vector<std::string>& words, const std::string& command,
          std::ostream& err, int& index) {
  const auto text = options.Value(name);
  // An absent option is accepted and leaves index as it was.
  if (!text) return true;
  const auto it = std::find(words.begin(), words.end(), *text);
  if (it == words.end()) {
    err << command << ": " << name << " must be ";
    // The words are joined with commas, with " or " before the last: for ignored, considered and
    // both the message reads "ignored, considered or both".
    for (std::size_t i = 0; i < words.size(); ++i) err << (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") << words[i];
    err << ", not '" << *text << "'\n";
    return false;
  }
  // The index is the word's position in the list: "considered" gives 1.
  index = static_cast<int>(it - words.begin());
  return true;
}

}  // namespace

bool ApplyRingOptions(const Options& options, const std::string& command, std::ostream& err, DialSettings& s) {
  struct Real {
    const char* name;
    double low, high;
    double* field;
  };
  // Each entry names the option, its inclusive bounds and the field it writes; the single hole
  // offset may lie on either side of 0, from -23.44 to 23.44.
  for (const Real& r : {Real{"--ring-diameter", 10, 300, &s.RingDiameter}, Real{"--ring-width", 4.5, 300, &s.RingWidth},
                        Real{"--ring-hole", 10, 90, &s.RingHolePosition},
                        Real{"--ring-offset", -23.44, 23.44, &s.RingHoleOffset}}) {
    if (const auto text = options.Value(r.name)) {
      const auto v = ParseRealText(*text);
      if (!v || *v < r.low || *v > r.high) {
        err << command << ": " << r.name << " must be a number from " << r.low << " to " << r.high << ", not '"
            << *text << "'\n";
        return false;
      }
      *r.field = *v;
    }
  }
  if (const auto text = options.Value("--ring-offsets")) {
    std::smatch m;
    // The text must be two parts split at one comma, neither part empty nor holding another comma.
    // "15,-10" gives MAX 15 and MIN -10, while "15" and "1,2,3" fail the match and are refused
    // below.
    static const std::regex kPair("([^,]+),([^,]+)");
    std::optional<double> high, low;
    if (std::regex_match(*text, m, kPair)) {
      high = ParseRealText(m[1]);
      low = ParseRealText(m[2]);
    }
    // MAX is the summer hole and must lie from 0 to 23.44, MIN the winter hole from -23.44 to 0. A
    // part that is no number leaves its optional empty and is refused here as well.
    if (!high || !low || *high < 0 || *high > 23.44 || *low > 0 || *low < -23.44) {
      err << command << ": --ring-offsets must be MAX,MIN with 0 <= MAX <= 23.44 and -23.44 <= MIN <= 0, not '"
          << *text << "'\n";
      return false;
    }
    s.RingHoleOffsetMax = *high;
    s.RingHoleOffsetMin = *low;
  }
  // The deflection modes are stored as 0 ignored, 1 considered and 2 both.
  if (!Word(options, "--ring-deflection", {"ignored", "considered", "both"}, command, err, s.RingDeflectionMode))
    return false;
  // The Babylonian and Italian options share one word list, so 0 is morning, 1 afternoon and 2
  // all-day for both.
  const std::vector<std::string> parts = {"morning", "afternoon", "all-day"};
  if (!Word(options, "--ring-babylonian", parts, command, err, s.RingBabylonianPart)) return false;
  if (!Word(options, "--ring-italian", parts, command, err, s.RingItalianPart)) return false;
  return true;
}

const std::vector<std::string>& RingValued() {
  static const std::vector<std::string> v = {"--ring-diameter",   "--ring-width",       "--ring-hole",
                                             "--ring-offset",     "--ring-offsets",     "--ring-deflection",
                                             "--ring-babylonian", "--ring-italian"};
  return v;
}

std::string RingHelp() {
  return "  --ring-diameter MM  ring dial: diameter of the ring (10 .. 300)\n"
         "  --ring-width MM   ring dial: width of the band (4.5 .. 300)\n"
         "  --ring-hole DEG   ring dial: the hole's place, degrees around the ring from the\n"
         "                    suspension point (10 .. 90)\n"
         "  --ring-offset D   ring dial with --year-round: the declination whose date line\n"
         "                    the one hole sits on (-23.44 .. 23.44)\n"
         "  --ring-offsets MAX,MIN  ring dial with two bands: the declinations of the summer\n"
         "                    hole (0 .. 23.44) and the winter hole (-23.44 .. 0)\n"
         "  --ring-deflection ignored|considered|both  ring dial: hour lines for the ray kept\n"
         "                    in the ring's plane, for the ring turned until the spot lies on\n"
         "                    the date line, or both\n"
         "  --ring-babylonian, --ring-italian morning|afternoon|all-day  ring dial: the part\n"
         "                    of the day of its Babylonian and Italian hours\n";
}

}  // namespace skiagraf::cli
