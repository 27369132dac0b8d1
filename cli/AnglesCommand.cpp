// skiagraf-cli angles: the hour-line angles table of a planar dial.
#include "cli/Cli.h"
#include "cli/DialCliOptions.h"
#include "dials/DialTypeRegistry.h"
#include "dials/planar/HourLineAngles.h"

namespace skiagraf::cli {
namespace {

// Returns 2 for any refused option, design or dial type, and 0 after printing; the design flags
// plus --memo are the accepted flags, so Parse refuses any other flag.
int RunAngles(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  std::string error;
  std::vector<std::string> flags = DialDesignFlags();
  flags.insert(flags.end(), {"--memo"});
  if (!options.Parse(args, DialDesignValued(), flags, error)) {
    err << "angles: " << error << '\n';
    return 2;
  }
  const auto design = ReadDialDesign(options, "angles", err);
  if (!design) return 2;
  const DialSettings& s = *design;
  // Only dial types whose traits mark a planar face have an angles table; any other type stops
  // here before ComputeHourLineAngles runs.
  if (!TraitsOf(s).planarFace) {
    err << "angles: the angles table is given for planar dials (h, v, i); the design has type '"
        << s.DialTypeCode << "'\n";
    return 2;
  }
  const HourLineAngleTable t = ComputeHourLineAngles(s);
  out << t.DialKindLabel << '\n';
  for (const auto& row : t.Grid) {
    // Trailing empty cells are cut so that a line ends without tabs: cells "12", "0.0", "", ""
    // print as 12, a tab and 0.0, and a row of only empty cells prints as an empty line.
    size_t last = row.size();
    while (last > 0 && row[last - 1].empty()) --last;
    for (size_t i = 0; i < last; ++i) out << (i ? "\t" : "") << row[i];
    out << '\n';
  }
  out << t.SunlitLabel << '\n';
  if (options.Has("--memo"))
    for (const auto& line : t.MemoLines) out << line << '\n';
  return 0;
}

// Initialising this constant during static initialisation enters the command into the registry
// before main runs.
const bool registered = RegisterCommand(
    {"angles", "hour-line angles table of a planar dial",
     "Usage: skiagraf-cli angles [--settings FILE] [--lang de|en] [--memo]\n\n"
     "Prints the table of hour-line angles as the drawing window's grid shows it: the\n"
     "dial kind, one line per grid row with its cells separated by tabs (time, angle\n"
     "from the vertical through S in degrees, tangent; four groups per row), and the\n"
     "period of sunshine on the face over the year in local apparent time.\n\n" +
         DialDesignHelp() + "  --memo            also print the dial data and the face quantities\n",
     RunAngles});

}  // namespace
}  // namespace skiagraf::cli
