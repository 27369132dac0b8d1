// skiagraf-cli shadow: the gnomon's shadow on the design's dial at one instant, and
// what the dial reads there.
#include "astro/Ephemeris.h"
#include "astro/SunPositionReport.h"
#include "cli/AstroCliOptions.h"
#include "cli/Cli.h"
#include "cli/DialCliOptions.h"
#include "dials/DialShadow.h"
#include "shadow/ShadowReport.h"

namespace skiagraf::cli {
namespace {

// The command's name is the prefix of every message and the name it is registered under.
const char* const kName = "shadow";

std::string Help() {
  return "Usage: skiagraf-cli shadow [--settings FILE] --date YYYY-MM-DD --time HH:MM\n"
         "                           [--time-kind apparent|mean|zone] [--size WxH] [--foot X,Y]\n"
         "                           [--zoom Z] [--a3] [--lang de|en]\n\n"
         "Casts the sun's shadow on the design's dial as on a real instrument (the gnomon's\n"
         "tip, the umbrella disk's edge) and reads the drawn construction at the shadow's\n"
         "tip: the time of the hour lines around it and, where the dial has date lines,\n"
         "the declination. The dial is laid out as the drawing window lays it out on a\n"
         "canvas of W x H pixels; the tip is given in millimetres on that page, from its top\n"
         "left corner, x to the right and y downwards (as in the svg of the plot command).\n\n"
         "Prints (with --lang en)\n"
         "  shadow tip: X Y mm\n"
         "  reads: HH:MM\n"
         "  declination: D\n"
         "or 'no shadow: ' and why (the sun below the horizon or behind the face); exit 0.\n\n" +
         DialDesignHelp() +
         "  --date YYYY-MM-DD the date; with --settings also MM-DD in the file's reference year;\n"
         "                    1582-10-05 .. 14, dropped by the change of calendar, are refused\n"
         "  --time HH:MM      the clock time\n"
         "  --time-kind KIND  what --time means: apparent (local apparent solar time), mean\n"
         "                    (local mean time) or zone (standard time; default)\n"
         "  --size WxH        canvas size in pixels (default 1120x790)\n"
         "  --foot X,Y        gnomon foot placed on the canvas (default: the window's place)\n"
         "  --zoom Z          zoom of the gnomon height (default 1)\n"
         "  --a3              screen format A3 (the canvas width stands for 420 mm)\n"
         "\nDial types without an instrument model yet are refused (exit status 2).\n";
}

// Each refused input prints one message on err and returns 2 with nothing on out. Exit 0 covers
// both a shadow and a "no shadow" report.
int RunShadow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  std::string error;
  // The dial-design options come first; the command's date, time and view options are added so
  // that the parser accepts them.
  std::vector<std::string> valued = DialDesignValued(), flags = DialDesignFlags();
  valued.insert(valued.end(), {"--date", "--time", "--time-kind", "--size", "--foot", "--zoom"});
  flags.push_back("--a3");
  if (!options.Parse(args, valued, flags, error)) {
    err << kName << ": " << error << '\n';
    return 2;
  }
  // ReadDialDesign prints its own reason, so an empty result only needs the exit status.
  const auto design = ReadDialDesign(options, kName, err);
  if (!design) return 2;
  const DialSettings& s = *design;
  // This check runs before the date and time, so a dial type without a model is refused whatever
  // else is given.
  if (!HasShadowModel(s)) {
    err << kName << ": dial type '" << s.DialTypeCode << "' has no instrument model yet\n";
    return 2;
  }

  const auto date = options.Value("--date");
  if (!date) {
    err << kName << ": --date YYYY-MM-DD is required\n";
    return 2;
  }
  int year = 0, month = 0, day = 0;
  const bool fromFile = options.Has("--settings");
  // With --settings the date may be MM-DD and takes the file's reference year; otherwise a full
  // date is required. Unlike the sun command, no later-correction mode is passed, so the help
  // lists the dropped October 1582 days as refused.
  if (!ReadDate(*date, fromFile ? std::optional<int>(s.ReferenceYear) : std::nullopt, year, month, day, kName, err))
    return 2;
  const auto timeText = options.Value("--time");
  if (!timeText) {
    err << kName << ": --time HH:MM is required\n";
    return 2;
  }
  const auto time = ParseClockTime(*timeText);
  // An empty --time is refused in addition to a failed parse, so the shadow always gets an
  // explicit time.
  if (!time || timeText->empty()) {
    err << kName << ": --time '" << *timeText << "' is not a time of day HH:MM\n";
    return 2;
  }
  // Zone time is the default when --time-kind is absent.
  TimeKind kind = TimeKind::Zone;
  if (const auto k = options.Value("--time-kind")) {
    if (*k == "apparent")
      kind = TimeKind::Apparent;
    else if (*k == "mean")
      kind = TimeKind::Mean;
    else if (*k != "zone") {
      err << kName << ": --time-kind must be apparent, mean or zone, not '" << *k << "'\n";
      return 2;
    }
  }

  // The default canvas is 1120 x 790 pixels; --size replaces both sides.
  double width = 1120, height = 790;
  if (const auto size = options.Value("--size")) {
    const auto wh = ParseCanvasSize(*size);
    if (!wh) {
      err << kName << ": --size must be WxH with 100 .. 20000 pixels each, not '" << *size << "'\n";
      return 2;
    }
    width = wh->x;
    height = wh->y;
  }
  DrawingView view;
  view.a3 = options.Has("--a3");
  // The default placement depends on the final canvas size, so it must follow --size. --foot and
  // --zoom are applied after it, so they replace the foot and zoom it left in the view.
  DefaultPlanarPlacement(s, width, height, view);
  if (const auto foot = options.Value("--foot")) {
    const auto p = ParsePosition(*foot);
    if (!p) {
      err << kName << ": --foot must be X,Y in pixels, not '" << *foot << "'\n";
      return 2;
    }
    view.foot = *p;
  }
  if (const auto z = options.Value("--zoom")) {
    const auto v = ParseRealText(*z);
    // The zoom must lie above 0 and be at most 1000.
    if (!v || *v <= 0 || *v > 1000) {
      err << kName << ": --zoom must be a number above 0 and up to 1000\n";
      return 2;
    }
    view.zoom = *v;
  }

  // The model is built from the finished view, so every placement option has to be applied before
  // this call.
  const auto model = ShadowModelFor(s, width, height, view);
  // The construction's own messages (a refused umbrella, a latitude limit) as the
  // window would show them.
  ShowDrawingMessages(model->drawing.Messages());
  // The day of the year in the calendar of its year, as the sun-position window counts it.
  const double dayOfYear = ModifiedJulianDate(day, month, year, 0.0) - ModifiedJulianDate(0, 1, year, 0.0);
  // The day count is taken from day 0 of January, so 1 January gives 1 and 1 February gives 32.
  // With the site, the zone meridian and the kind of --time, this gives the sun's ray at that
  // instant.
  const SunRay sun = SunRayAt(kind, year, dayOfYear, *time, s.Latitude, s.Longitude, s.ZoneMeridian);
  // The simulated shadow becomes report lines, printed one per line, including the "no shadow"
  // case.
  for (const std::string& line : ShadowReportLines(SimulateShadow(*model, sun))) out << line << '\n';
  return 0;
}

// Initializing this namespace-scope flag registers the command before main runs; the bool itself
// is never read.
const bool registered = RegisterCommand({kName, "the sun's shadow on the dial at a date and time, and what it reads",
                                         Help(), RunShadow});

}  // namespace
}  // namespace skiagraf::cli
