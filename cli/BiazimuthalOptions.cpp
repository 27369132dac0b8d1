/*
 * Reads the options of the two-position and mean-time cone dials into a design that has already
 * been read, checking each value against its range. Numeric options pass through one helper that
 * takes a setter, so fields of different types share the parsing and the message, while the word
 * options are matched against fixed lists. BiazimuthalValued and BiazimuthalFlags name these
 * options for the parser, and BiazimuthalHelp describes them.
 */
#include "cli/BiazimuthalOptions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>

#include "cli/AstroCliOptions.h"

namespace skiagraf::cli {

namespace {

// The number of a valued option within its range (a whole number where `whole`), into
// `field`; false with "<command>: <name> must be ..." on `err` for any other text.
bool ReadNumber(const Options& options, const char* name, double low, double high, bool whole,
                const std::string& command, std::ostream& err, const std::function<void(double)>& field) {
  const auto text = options.Value(name);
  if (!text) return true;
  const auto v = ParseRealText(*text);
  // A value is accepted only when it parses, lies in the closed range and, for whole options, has
  // no fraction: --analemma 12 passes, while 12.5 and 24 are refused.
  if (v && *v >= low && *v <= high && (!whole || *v == std::floor(*v))) {
    field(*v);
    return true;
  }
  err << command << ": " << name << " must be a " << (whole ? "whole " : "") << "number from " << low << " to "
      << high << ", not '" << *text << "'\n";
  return false;
}

}  // namespace

bool ApplyBiazimuthalOptions(const Options& options, const std::string& command, std::ostream& err, DialSettings& s) {
  // The && chain stops at the first refused number, so only one message is written, and the
  // options read before it have already changed the design.
  const bool numbers =
      ReadNumber(options, "--second-lat", -90, 90, false, command, err, [&](double v) { s.SecondLatitude = v; }) &&
      ReadNumber(options, "--second-lon", -180, 180, false, command, err, [&](double v) { s.SecondLongitude = v; }) &&
      ReadNumber(options, "--second-declination", -180, 180, false, command, err,
                 [&](double v) { s.SecondWallDeclination = v; }) &&
      ReadNumber(options, "--drawing-scale", 5, 99000, true, command, err,
                 [&](double v) { s.DrawingScale = static_cast<int>(v); }) &&
      ReadNumber(options, "--analemma", 1, 23, true, command, err, [&](double v) {
        // Giving an hour also switches the figure-eight on.
        s.MarkAnalemma = true;
        s.AnalemmaHour = static_cast<int>(v);
      });
  if (!numbers) return false;
  if (options.Has("--second-vertical")) s.SecondVertical = true;
  if (const auto face = options.Value("--orientation")) {
    static const std::vector<std::string> kFaces = {"horizontal", "vertical", "inclining"};
    const auto it = std::find(kFaces.begin(), kFaces.end(), *face);
    if (it == kFaces.end()) {
      err << command << ": --orientation must be horizontal, vertical or inclining, not '" << *face << "'\n";
      return false;
    }
    // The position in the list is the stored code: horizontal 0, vertical 1, inclining 2.
    s.ConeOrientation = static_cast<int>(it - kFaces.begin());
  }
  if (const auto which = options.Value("--time-of")) {
    if (*which != "A" && *which != "B") {
      err << command << ": --time-of must be A or B, not '" << *which << "'\n";
      return false;
    }
    // A is stored as 0, B as 1.
    s.BiazimuthalTimePosition = *which == "B" ? 1 : 0;
  }
  if (const auto hours = options.Value("--eot-hours")) {
    std::smatch m;
    static const std::regex kRange("([0-9]{1,2})-([0-9]{1,2})");
    // One or two digits on each side, with FROM not after TO and TO at most 24: "7-17" gives 7 and
    // 17, while "9-8" and "3-25" are refused; the digit limit keeps stoi within range.
    if (!std::regex_match(*hours, m, kRange) || std::stoi(m[1]) > std::stoi(m[2]) || std::stoi(m[2]) > 24) {
      err << command << ": --eot-hours must be FROM-TO with 0 <= FROM <= TO <= 24, not '" << *hours << "'\n";
      return false;
    }
    s.EotTimeStart = std::stoi(m[1]);
    s.EotTimeEnd = std::stoi(m[2]);
  }
  return true;
}

// Options missing from the lists given to Parse are refused there as unknown, so
// ApplyBiazimuthalOptions never sees them.
const std::vector<std::string>& BiazimuthalValued() {
  static const std::vector<std::string> v = {"--second-lat", "--second-lon", "--second-declination", "--orientation",
                                             "--time-of",    "--drawing-scale", "--analemma",         "--eot-hours"};
  return v;
}

const std::vector<std::string>& BiazimuthalFlags() {
  static const std::vector<std::string> v = {"--second-vertical"};
  return v;
}

std::string BiazimuthalHelp() {
  return "  --orientation horizontal|vertical|inclining  two-position dial: the face at\n"
         "                    position A (--lat, --lon, --declination, --inclination);\n"
         "                    mean-time cone dial: the plane it is fixed to\n"
         "  --second-lat, --second-lon  two-position dial: the site of position B\n"
         "                    (degrees, east and south negative)\n"
         "  --second-declination D  the wall declination at position B (east negative)\n"
         "  --second-vertical the face at position B is a wall (else it is horizontal)\n"
         "  --time-of A|B     the dial shows the time of position A or B\n"
         "  --drawing-scale P two-position dial: size in percent (5 .. 99000; 100: map\n"
         "                    radius 50 mm); mean-time cone dial: scale of its pattern\n"
         "  --analemma H      the figure-eight of mean time at the whole hour H (1 .. 23)\n"
         "  --eot-hours A-B   with --mean-time: the hours of the figure-eights of mean time\n"
         "                    (the two-position dial reads --date-lines as lines a month:\n"
         "                    0 the zodiac, 1 the 6th and 21st, 2 the 1st, 11th and 21st)\n";
}

}  // namespace skiagraf::cli
