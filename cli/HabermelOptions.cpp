/*
 * Applies the Habermel options to a design that has already been read. --habermel picks one of the
 * two registry entries and selects it into the settings. --habermel-diameter and --habermel-gnomon
 * are each range-checked, and both end up setting HabermelDiameter; a pin length is first
 * converted to a diameter for the site's latitude. The sizes are handled in the order diameter,
 * then gnomon, so when both are given the diameter derived from the pin wins. Last, the pin is
 * recomputed from whatever diameter results.
 */
#include "cli/HabermelOptions.h"

#include <cmath>

#include "cli/AstroCliOptions.h"
#include "dials/DialTypeRegistry.h"
#include "model/InputRules.h"

namespace skiagraf::cli {

bool ApplyHabermelOptions(const Options& options, const std::string& command, std::ostream& err, DialSettings& s) {
  if (const auto kind = options.Value("--habermel")) {
    // Only the exact texts "1" and "2" select an entry; anything else, such as "01", gives nullptr
    // and is refused.
    const DialTypeEntry* entry = *kind == "1" ? DialTypeById("habermel-1") : *kind == "2" ? DialTypeById("habermel-2") : nullptr;
    if (!entry) {
      err << command << ": --habermel must be 1 or 2, not '" << *kind << "'\n";
      return false;
    }
    SelectDialTypeEntry(s, *entry);
  }
  // Decided after --habermel has been applied, so a design read as type 'q' with kind 1 or 2
  // accepts the size options without --habermel.
  const bool habermel = s.DialTypeCode == 'q' && (s.AltitudeDialKind == 1 || s.AltitudeDialKind == 2);
  for (const char* name : {"--habermel-diameter", "--habermel-gnomon"}) {
    const auto text = options.Value(name);
    if (!text) continue;
    if (!habermel) {
      err << command << ": " << name << " goes with --habermel 1 or 2 (or a Habermel design)\n";
      return false;
    }
    const bool diameter = std::string(name) == "--habermel-diameter";
    // The pin's range of 9 .. 100 mm only bounds the input; the diameter it yields is checked
    // again against 30 .. 200 below.
    const double low = diameter ? 30 : 9, high = diameter ? 200 : 100;
    const auto v = ParseRealText(*text);
    if (!v || *v < low || *v > high) {
      err << command << ": " << name << " must be a number from " << low << " to " << high << " (mm), not '" << *text
          << "'\n";
      return false;
    }
    double d = *v;
    if (!diameter) {
      d = HabermelDiameterFromGnomon(*v, std::fabs(s.Latitude), s.Obliquity, s.AltitudeDialKind);
      // Written as a negated range test so that a NaN diameter is refused as well.
      if (!(d >= 30 && d <= 200)) {
        err << command << ": --habermel-gnomon " << *text << " gives a disc of " << std::lround(d)
            << " mm at this latitude; the diameter must lie from 30 to 200 mm\n";
        return false;
      }
    }
    s.HabermelDiameter = d;
  }
  // The pin follows from the diameter, as in the parameter window.
  if (habermel) UpdateHabermelGnomon(s);
  return true;
}

const std::vector<std::string>& HabermelValued() {
  static const std::vector<std::string> v = {"--habermel", "--habermel-diameter", "--habermel-gnomon"};
  return v;
}

std::string HabermelHelp() {
  return "  --habermel 1|2    the Habermel altitude dial I (pin sliding in a slot) or II (pin at\n"
         "                    the centre, ring set on the rim); its hours: --hours, --hour-step,\n"
         "                    --temporal, --zone-time, --mean-time; date lines per month:\n"
         "                    --date-lines 0 (one, zodiac), 1 (two), 2 (three), 3 (none)\n"
         "  --habermel-diameter MM  diameter of the Habermel disc (30 .. 200); the pin follows\n"
         "  --habermel-gnomon MM    length of the Habermel pin (9 .. 100); the diameter follows\n";
}

}  // namespace skiagraf::cli
