// skiagraf-cli print: the construction printed at true size into a PDF file, through
// the printed page of the drawing window and Qt's PDF writer (no printer support, no
// Widgets program).
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "ConstructionPrint.h"
#include "DiagramPrint.h"
#include "FontSetup.h"
#include "cli/AstroCliOptions.h"
#include "cli/Cli.h"
#include "cli/DiagramCliOptions.h"
#include "cli/DialCliOptions.h"
#include "cli/HamOption.h"
#include "dials/DialDispatch.h"
#include "dials/planar/HourLineAngles.h"

namespace skiagraf::cli {
namespace {

// Qt's fonts and PDF writer need an application object; without a display it runs
// offscreen. The drawing faces are mapped to installed fonts as in the desktop program,
// so that the page is lettered as the window prints it.
std::unique_ptr<QGuiApplication> EnsureApplication() {
  if (QGuiApplication::instance()) return nullptr;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "skiagraf-cli";
  static char* argv[] = {name, nullptr};
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  gui::InstallFontSubstitutions();
  return app;
}

// print --diagram: the diagram as the tables window prints it.
int PrintDiagram(const Options& options, const std::string& pdf, std::ostream& out, std::ostream& err) {
  for (const char* construction : {"--zoom", "--no-footer"}) {
    if (options.Has(construction)) {
      err << "print: " << construction << " belongs to the construction, not to --diagram\n";
      return 2;
    }
  }
  const auto request = ReadDiagramRequest(options, "print", err, "--diagram");
  if (!request) return 2;
  const auto app = EnsureApplication();
  if (!gui::PrintDiagramPdf(pdf, request->kind, request->settings, request->profile)) {
    err << "print: the page was not printed\n";
    return 1;
  }
  out << pdf << '\n';
  return 0;
}

int RunPrint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  std::string error;
  std::vector<std::string> valued = DialDesignValued(), flags = DialDesignFlags();
  valued.insert(valued.end(), {"--pdf", "--zoom", "--diagram", "--ham-equinox"});
  flags.insert(flags.end(), {"--no-footer", "--ham"});
  for (const std::string& name : DiagramValued())
    if (name != "--kind" && name != "--y-factor") valued.push_back(name);
  flags.push_back("--zone-time");
  if (!options.Parse(args, valued, flags, error)) {
    err << "print: " << error << '\n';
    return 2;
  }
  const auto pdf = options.Value("--pdf");
  if (!pdf || pdf->empty()) {
    err << "print: --pdf OUT is needed\n";
    return 2;
  }
  if (options.Has("--diagram")) return PrintDiagram(options, *pdf, out, err);
  // Without --diagram, options the diagrams share with the design (--date-lines,
  // --zone-time) are the design's, as for "plot"; the diagrams' own need --diagram.
  const auto designs = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (const std::string& name : DiagramValued()) {
    if (name != "--year" && options.Has(name) && !designs(DialDesignValued(), name)) {
      err << "print: " << name << " needs --diagram KIND\n";
      return 2;
    }
  }
  if (options.Has("--zone-time") && !designs(DialDesignFlags(), "--zone-time")) {
    err << "print: --zone-time needs --diagram KIND\n";
    return 2;
  }
  const auto design = ReadDialDesign(options, "print", err);
  if (!design) return 2;
  DialSettings s = *design;
  if (!ConstructionFor(s)) {
    err << "print: dial type '" << s.DialTypeCode << "' has no construction yet\n";
    return 2;
  }
  // The drawing window's default canvas and placements.
  const double width = 1120, height = 790;
  DrawingView view;
  if (const auto z = options.Value("--zoom")) {
    const auto v = ParseRealText(*z);
    if (!v || *v <= 0 || *v > 1000) {
      err << "print: --zoom must be a number above 0 and up to 1000\n";
      return 2;
    }
    view.zoom = *v;
  }
  DefaultPlanarPlacement(s, width, height, view);
  bool hamOk = true;
  std::optional<HamAid> ham = HamAidOption(options, "print", err, hamOk);
  if (!hamOk) return 2;
  if (ham) view.ham = &*ham;
  HourLineAngleTable angles;
  if (TraitsOf(s).planarFace && !options.Has("--no-footer")) {
    angles = ComputeHourLineAngles(s, view.zoom);
    view.angles = &angles;
  }

  const auto app = EnsureApplication();
  if (!gui::PrintConstructionPdf(*pdf, s, view, width, height)) {
    err << "print: the page was not printed\n";
    return 1;
  }
  out << *pdf << '\n';
  return 0;
}

const bool registered = RegisterCommand(
    {"print", "print the construction at true size into a PDF file",
     "Usage: skiagraf-cli print [--settings FILE] [overrides] --pdf OUT [--zoom Z] [--no-footer]\n"
     "                          [--lang de|en] [--ham [--ham-equinox E]]\n"
     "       skiagraf-cli print --diagram eot|sunpath|polar [diagram options] [--settings FILE]\n"
     "                          [overrides] --pdf OUT\n\n"
     "Prints the design as the drawing window's print command does, on an A4 landscape\n"
     "page at true size (1 mm of the dial is 1 mm on paper), into the PDF file OUT.\n"
     "With --diagram: the diagram as the tables window prints it, on an A4 landscape page.\n\n" +
         DialDesignHelp() +
         "  --pdf OUT         the PDF file to write\n"
         "  --diagram K       print the diagram K instead of the construction; K and the\n"
         "                    diagram options as for \"diagram\" (without --mirror, --y-factor)\n"
         "  --zoom Z          zoom of the gnomon height (default 1)\n"
         "  --no-footer       leave out the sunlit-period footer\n"
         "  --ham             the ham-dial construction aid over the design\n"
         "  --ham-equinox E   circle angle of the aid's equinox point in degrees (default 0)\n",
     RunPrint});

}  // namespace
}  // namespace skiagraf::cli
