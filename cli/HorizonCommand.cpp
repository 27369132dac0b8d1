// skiagraf-cli horizon: the horizon profile of a site computed from SRTM ASCII grids,
// written as a profile file (.ele), as the calculation panel of the tables window does.
#include <iostream>

#include "cli/AstroCliOptions.h"
#include "cli/Cli.h"
#include "horizon/HorizonCalculation.h"
#include "model/DialSettings.h"
#include "model/TextFile.h"
#include "text/Texts.h"

namespace skiagraf::cli {

namespace {

// Prefix of every message on `err`.
const char* const kName = "horizon";

std::string Help() {
  return "Usage: skiagraf-cli horizon --asc FILE [--asc MORE ...] --lat DEG --lon DEG -o OUT.ele\n"
         "                            [--min-distance M] [--platform H] [--max-distance KM]\n"
         "                            [--lang de|en]\n\n"
         "Computes the horizon profile (720 points, every 0.5 deg of azimuth) seen from a site\n"
         "from terrain grids in the SRTM ASCII-grid format and writes it as a profile file.\n"
         "Prints the summary of the calculation and the height of the site.\n\n"
         "  --asc FILE        the grid holding the site; further --asc grids are the\n"
         "                    neighbouring tiles of the same cell size (any order)\n"
         "  --lat DEG         latitude of the site, -89.5 .. 89.5, south negative (nearer\n"
         "                    a pole the grid's columns shrink to nothing)\n"
         "  --lon DEG         longitude of the site, -180 .. 180, EAST NEGATIVE\n"
         "  --min-distance M  minimum distance of the terrain in metres, 100 .. 500;\n"
         "                    below 180 it is taken as 180 (default 180)\n"
         "  --platform H      height of the observer above the ground in metres, 0 .. 300\n"
         "                    (default 0)\n"
         "  --max-distance KM maximum distance of the terrain in kilometres, 0 .. 300\n"
         "                    (default 60)\n"
         "  -o OUT.ele        the profile file to write\n"
         "  --lang de|en      language of the texts (default de)\n\n"
         "Grids have cells of 0.1 .. 60 arc seconds (SRTM: 1 or 3).\n\n"
         "Refused input (an unreadable grid, a site outside the first grid, a value out of\n"
         "range): a message on stderr naming the line and value where a file is at fault, exit status 2, nothing on stdout, no file written and\n"
         "an existing OUT kept. A file that cannot be written: exit status 1, OUT kept.\n";
}

// A message of the program as the command prints it: "\n\r" breaks become lines.
std::string Lines(const std::string& text) {
  // Drops a '\r' only when it directly follows '\n': "a\n\rb" becomes "a\nb", while a lone '\r' or
  // a "\r\n" pair is kept.
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i > 0 && text[i - 1] == '\n')) lines += text[i];
  return lines;
}

// An absent option leaves `value` at its default and succeeds; only text that is present but not a
// number fails.
bool ReadNumber(const Options& options, const std::string& name, double& value, std::ostream& err) {
  const auto text = options.Value(name);
  if (!text) return true;
  const auto v = ParseRealText(*text);
  if (!v) {
    err << kName << ": " << name << " '" << *text << "' is not a number\n";
    return false;
  }
  value = *v;
  return true;
}

int RunHorizon(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  std::string error;
  // --asc is the repeatable valued option and is read back below with Values; there are no flags.
  if (!options.Parse(args, {"--lat", "--lon", "--min-distance", "--platform", "--max-distance", "-o", "--lang"}, {},
                     error, 0, {"--asc"})) {
    err << kName << ": " << error << "\n";
    return 2;
  }
  // The grids are kept in command-line order; the first one is the grid that must hold the site.
  const std::vector<std::string> grids = options.Values("--asc");
  if (grids.empty()) {
    err << kName << ": --asc FILE is needed\n";
    return 2;
  }
  if (!options.Has("--lat") || !options.Has("--lon")) {
    err << kName << ": --lat and --lon are needed\n";
    return 2;
  }
  const auto output = options.Value("-o");
  if (!output || output->empty()) {
    err << kName << ": -o OUT.ele is needed\n";
    return 2;
  }
  // The language comes from the default settings unless --lang is given, and is set before any
  // catalogue text below (CatalogueText, Message, SummaryText) is produced.
  Language language = DefaultDialSettings().German ? Language::German : Language::English;
  if (const auto lang = options.Value("--lang")) {
    if (*lang != "de" && *lang != "en") {
      err << kName << ": --lang must be de or en, not '" << *lang << "'\n";
      return 2;
    }
    language = *lang == "de" ? Language::German : Language::English;
  }
  SetCurrentLanguage(language);

  HorizonParameters p;
  if (!ReadNumber(options, "--lat", p.Latitude, err) || !ReadNumber(options, "--lon", p.Longitude, err) ||
      !ReadNumber(options, "--min-distance", p.MinimumDistance, err) ||
      !ReadNumber(options, "--platform", p.PlatformHeight, err) ||
      !ReadNumber(options, "--max-distance", p.MaximumDistance, err))
    return 2;
  // The refused entry indexes both kWhat and values, so their order must match the order of the
  // enumerators. For example, index 3 prints "platform height 400 m is outside 0 .. 300" for
  // --platform 400.
  if (const auto refused = RefusedHorizonEntry(p)) {
    static const char* const kWhat[] = {"latitude %g is outside -90 .. 90", "longitude %g is outside -180 .. 180",
                                        "minimum distance %g m is outside 100 .. 500",
                                        "platform height %g m is outside 0 .. 300",
                                        "maximum distance %g km is outside 0 .. 300"};
    const double values[] = {p.Latitude, p.Longitude, p.MinimumDistance, p.PlatformHeight, p.MaximumDistance};
    char text[128];
    const int i = static_cast<int>(*refused);
    std::snprintf(text, sizeof text, kWhat[i], values[i]);
    err << kName << ": " << text << "\n";
    return 2;
  }
  // The range check above uses the value as entered; the calculation gets the stored value, which
  // per the help turns 150 into 180.
  p.MinimumDistance = StoredMinimumDistance(p.MinimumDistance);

  HorizonCalculation calculation(p);
  for (const std::string& grid : grids) {
    std::string reason;
    // The first grid that fails stops the command with status 2 before anything is computed, so no
    // file is written. A site outside the grid has its own catalogue text; every other result gets
    // Message(24).
    switch (calculation.ReadTile(grid, {}, reason)) {
      case TileResult::Added: break;
      case TileResult::CentreOutside:
        err << kName << ": " << grid << ": " << CatalogueText(480) << " (" << reason << ")\n";
        return 2;
      default:
        err << kName << ": " << grid << ": " << Message(24) << "0 (" << reason << ")\n";
        return 2;
    }
  }
  // Runs only once every grid has been added.
  calculation.Compute({});
  HorizonProfile profile = calculation.Result();
  // On a failed save the status is 1 and nothing is printed on `out`.
  if (!SaveHorizonProfile(*output, profile)) {
    err << kName << ": Save error: File  " << *output << SaveFailureNote() << "\n";
    return 1;
  }
  // The summary goes to `out` only after the file has been saved.
  out << Lines(calculation.SummaryText()) << "\n" << calculation.DoneText() << "\n" << *output << Message(58) << "\n";
  return 0;
}

// Initialising this namespace-scope constant calls RegisterCommand during static initialisation,
// which enters "horizon" among the commands.
const bool registered =
    RegisterCommand({kName, "compute a horizon profile from SRTM ASCII grids into a .ele file", Help(), RunHorizon});

}  // namespace

}  // namespace skiagraf::cli
