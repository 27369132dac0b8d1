// skiagraf-cli diagram: the diagrams of the tables window as SVG, HPGL or DXF files.
#include <map>

#include "cli/AstroCliOptions.h"
#include "cli/Cli.h"
#include "cli/DiagramCliOptions.h"
#include "cli/DialCliOptions.h"
#include "diagrams/Diagrams.h"
#include "draw/SvgSurface.h"
#include "model/TextFile.h"
#include "plot/PlotSave.h"

namespace skiagraf::cli {

// The value-taking option names of the diagrams. RunDiagram appends them to the design's names
// before Options::Parse, so a diagram option missing from this list is refused as unknown.
const std::vector<std::string>& DiagramValued() {
  static const std::vector<std::string> names = {"--kind",     "--eot-loops", "--date-lines", "--interval",
                                                 "--plane",    "--horizon",   "--year",       "--y-factor"};
  return names;
}
// The switches of the diagrams: --zone-time is used by both the drawing and the plot file,
// --mirror only by the plot file.
const std::vector<std::string>& DiagramFlags() {
  static const std::vector<std::string> names = {"--zone-time", "--mirror"};
  return names;
}

// Help lines for the diagram options; the command's full help puts them ahead of the design's
// help.
std::string DiagramOptionsHelp() {
  return "  --kind K          eot (equation of time), sunpath (rectangular sun-path\n"
         "                    diagram) or polar (polar sun-path diagram)\n"
         "  --year Y          the year, 1300 .. 2500 (default: that of the settings)\n"
         "  --zone-time       hour lines and the EoT graph for zone time (with the\n"
         "                    longitude correction) instead of local time\n"
         "  --eot-loops R     hour lines as analemma loops of mean time over the range\n"
         "                    whole, jun-dec (21 June - 21 December) or dec-jun\n"
         "  --date-lines V    date lines per month 1, 2 or 3; 4: solstices and equinoxes\n"
         "  --interval M      hour-line spacing 60, 30, 20 or 15 minutes\n"
         "  --plane DECL,INCL trace of a dial plane (declination from south, west\n"
         "                    positive; inclination 90 = vertical) and its sunlit times\n"
         "  --horizon FILE    horizon profile (.ele) drawn into the sun-path diagrams, the\n"
         "                    parts of the lines below it in pen 11\n"
         "  --mirror          eot plot file: minute axis mirrored\n"
         "  --y-factor F      eot plot file: scale of the minute axis, 0.05 .. 20\n";
}

// Builds the request in layers: first the dial design from its own options, then the diagram kind,
// then each optional diagram setting over the design's values. An option left out keeps what the
// design (settings file or defaults) already had. The first failed check writes one line and
// returns nothing, so a caller gets either a fully read request or none.
std::optional<DiagramRequest> ReadDiagramRequest(const Options& options, const std::string& command,
                                                 std::ostream& err, const std::string& kindOption) {
  // --date-lines of a diagram counts its date lines per month (4: the solstices and
  // the equinoxes), not the dial's choice of date lines: the design does not read it.
  auto design = ReadDialDesign(options.Without("--date-lines"), command, err);
  if (!design) return std::nullopt;
  DiagramRequest r;
  r.settings = *design;
  DialSettings& s = r.settings;
  // Writes "<command>: <why>" and yields std::nullopt, which each return site turns into an empty
  // optional<DiagramRequest>.
  auto refuse = [&](const std::string& why) {
    err << command << ": " << why << '\n';
    return std::nullopt;
  };
  static const std::map<std::string, DiagramKind> kinds = {
      {"eot", DiagramKind::EquationOfTime}, {"sunpath", DiagramKind::SunPath}, {"polar", DiagramKind::Polar}};
  const auto kind = options.Value(kindOption);
  // The kind has no default: a missing kind option is refused.
  if (!kind) return refuse(kindOption + " eot|sunpath|polar is needed");
  if (!kinds.count(*kind)) return refuse(kindOption + " must be eot, sunpath or polar, not '" + *kind + "'");
  r.kind = kinds.at(*kind);
  // The polar flag in the settings follows the kind, so code that reads only the settings sees the
  // same form of sun-path diagram.
  s.DiagramPolar = r.kind == DiagramKind::Polar;
  if (const auto y = options.Value("--year")) {
    const auto year = ParseIntText(*y);
    if (!year || *year < 1300 || *year > 2500) return refuse("--year must be 1300 .. 2500, not '" + *y + "'");
    s.ReferenceYear = static_cast<int>(*year);
    // The obliquity depends on the year, so it is recomputed right after ReferenceYear changes;
    // without --year the design's year and obliquity stay.
    ComputeObliquity(s);
  }
  // Set from the flag every time, on or off, rather than kept from the design.
  s.DiagramZoneTime = options.Has("--zone-time");
  // Naming a range also switches the loop hour lines on; e.g. "jun-dec" stores range 1.
  if (const auto loops = options.Value("--eot-loops")) {
    static const std::map<std::string, int> ranges = {{"whole", 0}, {"jun-dec", 1}, {"dec-jun", 2}};
    if (!ranges.count(*loops)) return refuse("--eot-loops must be whole, jun-dec or dec-jun, not '" + *loops + "'");
    s.DiagramEotHourLines = true;
    s.DiagramLoopRange = ranges.at(*loops);
  }
  if (const auto v = options.Value("--date-lines")) {
    // Only the four single digits pass this test, so std::stoi below cannot throw.
    if (*v != "1" && *v != "2" && *v != "3" && *v != "4") return refuse("--date-lines must be 1, 2, 3 or 4, not '" + *v + "'");
    s.AzimuthDateLinesPerMonth = std::stoi(*v);
  }
  if (const auto m = options.Value("--interval")) {
    // HourInterval holds a code character, not minutes: e.g. "20" is stored as '2'.
    static const std::map<std::string, char> codes = {{"60", '0'}, {"30", '1'}, {"20", '2'}, {"15", '3'}};
    if (!codes.count(*m)) return refuse("--interval must be 60, 30, 20 or 15, not '" + *m + "'");
    s.HourInterval = codes.at(*m);
  }
  if (const auto plane = options.Value("--plane")) {
    // Without a comma both parts stay empty and the value is refused; e.g. "15,90" gives
    // declination 15 and inclination 90.
    const auto comma = plane->find(',');
    const auto decl = comma == std::string::npos ? std::nullopt : ParseRealText(plane->substr(0, comma));
    const auto incl = comma == std::string::npos ? std::nullopt : ParseRealText(plane->substr(comma + 1));
    if (!decl || !incl || *decl < -180 || *decl > 180 || *incl < 0 || *incl > 180) {
      return refuse("--plane must be DECL,INCL with DECL -180 .. 180 and INCL 0 .. 180, not '" + *plane + "'");
    }
    s.DiagramPlaneSunlight = true;
    s.DiagramPlaneDeclination = *decl;
    s.DiagramPlaneInclination = *incl;
  }
  if (options.Value("--horizon")) {
    // Read (and checked against --lat and --lon) with the design's options.
    r.profile = DiagramProfileFrom(CurrentHorizonProfile());
    // Only the presence of --horizon is tested here; the profile is the one already current after
    // ReadDialDesign.
    s.DiagramShowProfile = true;
  }
  if (const auto f = options.Value("--y-factor")) {
    const auto v = ParseRealText(*f);
    // A value that is not a number or lies outside 0.05 .. 20 is refused; without the option the
    // plot keeps its own factor.
    if (!v || *v < 0.05 || *v > 20) return refuse("--y-factor must be 0.05 .. 20, not '" + *f + "'");
    r.plot.yFactor = *v;
  }
  r.plot.mirror = options.Has("--mirror");
  // The plot file takes its zone time from the same flag as the drawing, so both show the same
  // time.
  r.plot.zoneTime = s.DiagramZoneTime;
  return r;
}

// The plot file of a diagram, as the tables window's save panel writes it.
PlotConstruction DiagramPlotConstruction(const DiagramRequest& r) {
  // The qualified name calls the library function of that name with the request's parts, not this
  // wrapper again.
  return skiagraf::DiagramPlotConstruction(r.kind, r.settings, r.plot, r.profile);
}

namespace {

// Exit status 2 for refused input, before anything is written; 1 when writing the file fails; 0
// after the output path is printed on out.
int RunDiagram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  std::string error;
  // The accepted names are the design's, the diagram's and this command's own (--format, -o,
  // --size, --print); Parse refuses any other.
  std::vector<std::string> valued = DialDesignValued(), flags = DialDesignFlags();
  valued.insert(valued.end(), DiagramValued().begin(), DiagramValued().end());
  valued.insert(valued.end(), {"--format", "-o", "--size"});
  flags.insert(flags.end(), DiagramFlags().begin(), DiagramFlags().end());
  flags.push_back("--print");
  if (!options.Parse(args, valued, flags, error)) {
    err << "diagram: " << error << '\n';
    return 2;
  }
  // svg when --format is not given.
  const std::string format = options.Value("--format").value_or("svg");
  if (format != "svg" && format != "hpgl" && format != "dxf") {
    err << "diagram: unknown format '" << format << "'\n";
    return 2;
  }
  const auto output = options.Value("-o");
  // An empty -o value is refused just like a missing one.
  if (!output || output->empty()) {
    err << "diagram: -o OUT is needed\n";
    return 2;
  }
  // Screen canvas 1000x620, --print 2800x2000; --size replaces either one.
  double width = 1000, height = 620;
  const bool screen = !options.Has("--print");
  if (!screen) width = 2800, height = 2000;
  if (const auto size = options.Value("--size")) {
    // Accepts only WxH with each side from 100 to 20000.
    const auto wh = ParseCanvasSize(*size);
    if (!wh) {
      err << "diagram: --size must be WxH with 100 .. 20000 units each, not '" << *size << "'\n";
      return 2;
    }
    width = wh->x;
    height = wh->y;
  }
  // Read after the command's own checks, so a bad --format, -o or --size is reported before the
  // design is loaded.
  const auto request = ReadDiagramRequest(options, "diagram", err);
  if (!request) return 2;
  // SVG is drawn straight onto a surface; hpgl and dxf go through the plot construction of the
  // tables window's save command.
  if (format == "svg") {
    SvgSurface surface(width, height);
    DrawDiagram(request->kind, surface, width, height, screen, request->settings, request->profile);
    if (!SaveFileBytes(*output, surface.Document())) {
      err << "diagram: cannot write '" << *output << "': " << LastSaveFailure() << "\n";
      return 1;
    }
  } else {
    const PlotSaveResult result =
        SavePlotFile(DiagramPlotConstruction(*request), format == "dxf" ? PlotFormat::Dxf : PlotFormat::Hpgl, *output,
                     DiagramPlotSaveOptions(request->settings));
    // Conversion messages go to err even when the save succeeds.
    for (const std::string& line : result.conversionLog) err << "diagram: " << line << '\n';
    if (!result.saved) return 1;
  }
  // The output path reaches stdout only after a successful write.
  out << *output << '\n';
  return 0;
}

// Registration during static initialisation puts the command into Commands() before main looks it
// up.
const bool registered = RegisterCommand(
    {"diagram", "the equation-of-time graph or a sun-path diagram into a file (svg, hpgl, dxf)",
     "Usage: skiagraf-cli diagram --kind eot|sunpath|polar [--settings F] [--zone-time]\n"
     "         [--eot-loops whole|jun-dec|dec-jun] [--date-lines 1|2|3|4]\n"
     "         [--interval 60|30|20|15] [--plane DECL,INCL] [--horizon FILE.ele]\n"
     "         --format svg|hpgl|dxf -o OUT [--size WxH] [--print] [--mirror] [--y-factor F]\n\n"
     "svg: the diagram as the tables window draws it (default canvas 1000x620 pixels;\n"
     "--print: as on the printer's page, 2800x2000 tenths of a millimetre).\n"
     "hpgl, dxf: the plot file of the tables window's save command.\n\n" +
         DiagramOptionsHelp() + DialDesignHelp() +
         "\nRefused input: a message on stderr, exit status 2, nothing on stdout.\n",
     RunDiagram});

}  // namespace
}  // namespace skiagraf::cli
