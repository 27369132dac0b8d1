/*
 * Turns --ham and --ham-equinox into a HamAid. Without --ham the result is empty, and a lone
 * --ham-equinox clears `ok`. With --ham the aid is on, and its equinox comes from the option when
 * that lies within -360 .. 360.
 */
#include "cli/HamOption.h"

#include "cli/AstroCliOptions.h"

namespace skiagraf::cli {

std::optional<HamAid> HamAidOption(const Options& options, const std::string& command, std::ostream& err, bool& ok) {
  ok = true;
  const auto equinox = options.Value("--ham-equinox");
  if (!options.Has("--ham")) {
    if (equinox) {
      err << command << ": --ham-equinox goes with --ham\n";
      ok = false;
    }
    return std::nullopt;
  }
  HamAid aid;
  aid.on = true;
  if (equinox) {
    const auto v = ParseRealText(*equinox);
    if (!v || *v < -360 || *v > 360) {
      err << command << ": --ham-equinox must be an angle from -360 to 360 degrees, not '" << *equinox << "'\n";
      ok = false;
      return std::nullopt;
    }
    aid.equinox = *v;
  }
  return aid;
}

}  // namespace skiagraf::cli
