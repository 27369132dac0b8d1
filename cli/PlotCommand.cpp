// skiagraf-cli plot: the construction as the drawing window draws it, written to a file.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <regex>

#include "cli/AstroCliOptions.h"
#include "cli/Cli.h"
#include "cli/DialCliOptions.h"
#include "cli/HamOption.h"
#include "dials/DialDispatch.h"
#include "dials/DialPlotFile.h"
#include "dials/DialSvg.h"
#include "dials/planar/HourLineAngles.h"
#include "model/TextFile.h"
#include "plot/PlotSave.h"

namespace skiagraf::cli {
namespace {

// Everything one plot needs, built by RunPlot and handed to the writer chosen by --format. `view`
// collects the placement, zoom and the optional ham aid and angle table, which are held by
// pointer.
struct PlotRequest {
  DialSettings settings;
  double width = 1120, height = 790;
  bool onScreen = true;  // false: the printer's page in tenths of a millimetre
  DrawingView view;
  std::string output;
  bool footPlaced = false, textPlaced = false;
  // The spacing in millimetres; for svg only whether it is above 0 matters, through view.grid.
  int gridMillimetres = 0;  // 0: no grid
  // Set from the settings, clamped to 1 .. 3, and then overridden by --line-weight.
  int lineWeight = 1;       // from the settings unless --line-weight
  std::string coordinates;  // coordinate list file, empty for none
};

// Draws the design on an SVG canvas of the requested size.
int WriteSvg(PlotRequest& r, std::ostream& err) {
  std::string rejection;
  // An empty optional means the type has no construction at all; a drawing that exists but was
  // refused comes back through `rejection`.
  const std::optional<std::string> svg = DialSvg(r.settings, r.view, r.width, r.height, r.onScreen, &rejection);
  if (!svg) {
    err << "plot: dial type '" << r.settings.DialTypeCode << "' has no construction yet\n";
    return 2;
  }
  // A refused or stopped construction, or one that draws nothing on its page, leaves
  // no file, as in the plot files.
  if (!rejection.empty()) {
    err << "plot: nothing written: " << rejection << "\n";
    return 1;
  }
  // An existing file is replaced only by a completely written drawing.
  if (!SaveFileBytes(r.output, *svg)) {
    err << "plot: cannot write '" << r.output << "': " << LastSaveFailure() << "\n";
    return 1;
  }
  return 0;
}

// The plot file as the save panel of the drawing window writes it, without its
// questions: the grid only when asked for with --grid.
int WritePlotFile(PlotRequest& r, PlotFormat format, std::ostream& err) {
  // Checked here rather than in RunPlot, so svg still works for types without a plot writer.
  if (!HasPlotWriter(r.settings)) {
    err << "plot: dial type '" << r.settings.DialTypeCode << "' has no plot file routine yet\n";
    return 2;
  }
  DialPlotRequest p;
  p.format = format;
  p.fileName = r.output;
  p.lineWeight = r.lineWeight;
  p.view = r.view;
  p.canvasWidth = r.width;
  p.canvasHeight = r.height;
  p.footPlaced = r.footPlaced;
  p.textPlaced = r.textPlaced;
  // The save panel's grid question is never asked; the spacing comes straight from --grid, where 0
  // means no grid.
  p.grid.ask = false;
  p.grid.millimetres = r.gridMillimetres;
  if (!r.coordinates.empty()) {
    p.coordinates = CoordinateOutput::TextFile;
    p.coordinateFileName = r.coordinates;
  }
  const PlotSaveResult result = SaveDialPlotFile(r.settings, p);
  for (const std::string& line : result.conversionLog) err << "plot: " << line << '\n';
  // Status 0 needs both the plot file and any requested coordinate list; either failure gives 1.
  // Conversion messages go to `err` in both cases.
  return result.saved && !result.coordinateListFailed ? 0 : 1;
}

// One writer per output format.
const std::map<std::string, std::function<int(PlotRequest&, std::ostream&)>>& Writers() {
  // The keys are exactly the accepted --format values; any other name is refused in RunPlot before
  // the design is read.
  static const std::map<std::string, std::function<int(PlotRequest&, std::ostream&)>> writers = {
      {"svg", WriteSvg},
      {"hpgl", [](PlotRequest& r, std::ostream& err) { return WritePlotFile(r, PlotFormat::Hpgl, err); }},
      {"dxf", [](PlotRequest& r, std::ostream& err) { return WritePlotFile(r, PlotFormat::Dxf, err); }},
  };
  return writers;
}

// The order of the steps matters. The canvas size (--print, then --size) is fixed before the
// design's default placement is computed. --foot and --text then replace parts of that placement,
// and the checks that need the design come after it has been read.
int RunPlot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  std::string error;
  std::vector<std::string> valued = DialDesignValued(), flags = DialDesignFlags();
  valued.insert(valued.end(),
                {"--format", "-o", "--size", "--zoom", "--foot", "--text", "--grid", "--line-weight", "--coordinates",
                 "--ham-equinox"});
  flags.insert(flags.end(), {"--a3", "--no-footer", "--print", "--ham"});
  if (!options.Parse(args, valued, flags, error)) {
    err << "plot: " << error << '\n';
    return 2;
  }
  PlotRequest r;
  // Without --format the output is svg.
  const std::string format = options.Value("--format").value_or("svg");
  const auto writer = Writers().find(format);
  if (writer == Writers().end()) {
    err << "plot: unknown format '" << format << "'\n";
    return 2;
  }
  const auto output = options.Value("-o");
  if (!output || output->empty()) {
    err << "plot: -o OUT is needed\n";
    return 2;
  }
  r.output = *output;
  // The page size of --print can still be overridden by a --size given alongside it.
  if (options.Has("--print")) {
    r.onScreen = false;
    r.width = 2800;  // the printable area of a landscape A4 page in tenths of a millimetre
    r.height = 2000;
  }
  if (const auto size = options.Value("--size")) {
    const auto wh = ParseCanvasSize(*size);
    if (!wh) {
      err << "plot: --size must be WxH with 100 .. 20000 pixels each, not '" << *size << "'\n";
      return 2;
    }
    r.width = wh->x;
    r.height = wh->y;
  }
  const auto design = ReadDialDesign(options, "plot", err);
  if (!design) return 2;
  r.settings = *design;
  // A weight in the settings outside 1 .. 3 is pulled to the nearest end: 0 becomes 1 and 5
  // becomes 3.
  r.lineWeight = std::clamp(r.settings.PlotLineWeight, 1, 3);
  // Uses the final canvas size, so --size and --print shift the default foot and text places; an
  // explicit --foot or --text below overwrites them.
  DefaultPlanarPlacement(r.settings, r.width, r.height, r.view);
  if (const auto foot = options.Value("--foot")) {
    const auto p = ParsePosition(*foot);
    if (!p) {
      err << "plot: --foot must be X,Y in pixels, not '" << *foot << "'\n";
      return 2;
    }
    r.view.foot = *p;
    r.footPlaced = true;
  }
  if (const auto text = options.Value("--text")) {
    const auto p = ParsePosition(*text);
    if (!p) {
      err << "plot: --text must be X,Y in pixels, not '" << *text << "'\n";
      return 2;
    }
    r.view.textAnchor = *p;
    r.textPlaced = true;
  }
  if (const auto grid = options.Value("--grid")) {
    static const std::regex kGrid("[0-9]{1,4}");
    // At most four digits, so stoi cannot overflow; "0" and "0000" pass the pattern but are
    // refused by the test for less than 1.
    if (!std::regex_match(*grid, kGrid) || std::stoi(*grid) < 1) {
      err << "plot: --grid must be the grid spacing in whole millimetres (1 .. 9999), not '" << *grid << "'\n";
      return 2;
    }
    r.gridMillimetres = std::stoi(*grid);
  }
  if (const auto weight = options.Value("--line-weight")) {
    if (*weight != "1" && *weight != "2" && *weight != "3") {
      err << "plot: --line-weight must be 1 (thin), 2 (medium) or 3 (thick), not '" << *weight << "'\n";
      return 2;
    }
    r.lineWeight = std::stoi(*weight);
  }
  if (const auto list = options.Value("--coordinates")) {
    // Refused for svg because only the hpgl and dxf writers produce a coordinate list.
    if (format == "svg" || list->empty()) {
      err << "plot: --coordinates TXT goes with --format hpgl or dxf\n";
      return 2;
    }
    r.coordinates = *list;
  }
  if (const auto z = options.Value("--zoom")) {
    const auto v = ParseRealText(*z);
    if (!v || *v <= 0 || *v > 1000) {
      err << "plot: --zoom must be a number above 0 and up to 1000\n";
      return 2;
    }
    r.view.zoom = *v;
  }
  bool hamOk = true;
  // Validated for every format, so a bad --ham-equinox gives status 2 even before the format check
  // below.
  std::optional<HamAid> ham = HamAidOption(options, "plot", err, hamOk);
  if (!hamOk) return 2;
  if (ham) {
    if (format != "svg") {
      err << "plot: the ham-dial aid has no plot file; draw it with --format svg or print it\n";
      return 2;
    }
    // Points at the local `ham`, which lives until RunPlot returns and so outlives the writer call
    // below.
    r.view.ham = &*ham;
  }
  // A list asked for is written, or refused when the type's plot file has none.
  if (!r.coordinates.empty() && !OffersCoordinateList(r.settings)) {
    err << "plot: dial type '" << r.settings.DialTypeCode << "' has no coordinate list; --coordinates is refused\n";
    return 2;
  }
  r.view.grid = r.gridMillimetres > 0;
  r.view.a3 = options.Has("--a3");
  HourLineAngleTable angles;
  // The sunlit-period footer is drawn only for planar faces; its table is computed with the final
  // zoom and lives in `angles` until the writer returns.
  if (TraitsOf(r.settings).planarFace && !options.Has("--no-footer")) {
    angles = ComputeHourLineAngles(r.settings, r.view.zoom);
    r.view.angles = &angles;
  }
  // The path of the written file goes to `out` only when the writer reports 0.
  const int rc = writer->second(r, err);
  if (rc == 0) out << r.output << '\n';
  return rc;
}

// Registered at static initialisation; the help text joins the usage, DialDesignHelp and the plot
// options.
const bool registered = RegisterCommand(
    {"plot", "draw the construction into a file (svg, hpgl, dxf)",
     "Usage: skiagraf-cli plot [--settings FILE] --format svg|hpgl|dxf -o OUT [--size WxH]\n"
     "                         [--print] [--zoom Z] [--foot X,Y] [--text X,Y] [--grid MM] [--a3]\n"
     "                         [--no-footer] [--line-weight 1|2|3] [--coordinates TXT] [--lang de|en]\n"
     "                         [--ham [--ham-equinox E]]\n\n"
     "svg: draws the design as the drawing window draws it on a canvas of W x H pixels\n"
     "(default 1120x790). hpgl, dxf: writes the plot file that the drawing window's save\n"
     "command writes for the design (HPGL, or DXF converted from it), without its\n"
     "questions, for the dial types that have one.\n\n" +
         DialDesignHelp() +
         "  --format F        output format: svg (default), hpgl or dxf\n"
         "  -o OUT            the file to write\n"
         "  --size WxH        canvas size in pixels (default 1120x790)\n"
         "  --print           svg: draw as on the printer's page, in tenths of a millimetre\n"
         "                    (default size 2800x2000, a landscape A4 page)\n"
         "  --zoom Z          zoom of the gnomon height (default 1)\n"
         "  --foot X,Y        gnomon foot placed on the canvas (default: the window's default\n"
         "                    place on the screen, the plot file's own place in a plot file)\n"
         "  --text X,Y        text block placed on the canvas (plot files)\n"
         "  --grid MM         coordinate grid: in a plot file with a spacing of MM millimetres;\n"
         "                    on the svg canvas any spacing draws the 10 mm grid\n"
         "  --line-weight N   line width of a plot file: 1 thin, 2 medium, 3 thick (default:\n"
         "                    that of the settings)\n"
         "  --coordinates TXT also write the coordinate list of the plot file into TXT\n"
         "                    (the types whose plot file has one: the planar, umbrella and\n"
         "                    analemmatic dials; refused for the others). When the list\n"
         "                    cannot be written, neither file is saved (exit status 1)\n"
         "  --a3              screen format A3 (the canvas width stands for 420 mm)\n"
         "  --ham             svg: the ham-dial construction aid over the design\n"
         "  --ham-equinox E   circle angle of the aid's equinox point in degrees (default 0)\n"
         "  --no-footer       leave out the sunlit-period footer (as before the angles\n"
         "                    table has been opened)\n",
     RunPlot});

}  // namespace
}  // namespace skiagraf::cli
