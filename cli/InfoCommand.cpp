// skiagraf-cli info: the dial-data text of a planar dial.
#include <cmath>

#include "cli/Cli.h"
#include "cli/DialCliOptions.h"
#include "cli/AstroCliOptions.h"
#include "dials/DialTypeRegistry.h"
#include "dials/planar/PlanarInfoText.h"

namespace skiagraf::cli {
namespace {

// Parses the design options plus --zoom, validates the zoom, reads the design, refuses non-planar
// types and prints the dial-data lines.
int RunInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  std::string error;
  std::vector<std::string> valued = DialDesignValued();
  valued.insert(valued.end(), {"--zoom"});
  if (!options.Parse(args, valued, DialDesignFlags(), error)) {
    err << "info: " << error << '\n';
    return 2;
  }
  double zoom = 1.0;
  if (const auto z = options.Value("--zoom")) {
    const auto v = ParseRealText(*z);
    // Accepts 0 < Z <= 1000; zero, negative numbers and non-numbers are refused.
    if (!v || *v <= 0 || *v > 1000) {
      err << "info: --zoom must be a number above 0 and up to 1000\n";
      return 2;
    }
    zoom = *v;
  }
  const auto design = ReadDialDesign(options, "info", err);
  if (!design) return 2;
  const DialSettings& s = *design;
  // Checked only after the design has been read, so faults in the settings file are reported
  // first.
  if (!TraitsOf(s).planarFace) {
    err << "info: the dial data are given for planar dials (h, v, i); the design has type '" << s.DialTypeCode
        << "'\n";
    return 2;
  }
  PlanarInfoTexts texts;
  // The gnomon height is scaled by the zoom and rounded to two decimals: 80 mm at zoom 1.25 gives
  // 100.00, and 33.333 at zoom 1 gives 33.33.
  PlanarDialInfoOfRecord(s, std::round(s.GnomonHeight * zoom * 100.0) / 100.0, s.UmbrellaMode, texts);
  for (const auto& line : texts.lines) out << line << '\n';
  return 0;
}

// Registered at static initialisation; the help text is built from DialDesignHelp plus --zoom.
const bool registered = RegisterCommand(
    {"info", "dial data of a planar dial (polar style, substyle, S)",
     "Usage: skiagraf-cli info [--settings FILE] [overrides] [--lang de|en] [--zoom Z]\n\n"
     "Prints the dial-data text of the design's planar dial (horizontal, vertical or\n"
     "inclining): site, face, gnomon, the point S where the polar style meets the face,\n"
     "style height and length, substyle direction and the time of the shadow on the\n"
     "substyle.\n\n" +
         DialDesignHelp() + "  --zoom Z          gnomon height x Z, as the drawing window shows it (default 1)\n",
     RunInfo});

}  // namespace
}  // namespace skiagraf::cli
