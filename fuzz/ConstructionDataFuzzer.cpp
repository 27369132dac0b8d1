// libFuzzer target: a construction-data file ("*.skiag") read with
// LoadConstructionData and then drawn, as opening a design and showing or saving
// it does.
//
// Each input is written as "design.skiag" into a private folder; its length decides
// whether every question is answered Yes (repair and back up) or No. A design that
// was read is then drawn on a recording canvas as the drawing window draws it (with
// the hour-line table of the planar dials), and the folder must hold nothing but the
// file and its backup "design.skiag.bak".
//
// One input in 64 (by its length) is also written as the plot file of a DXF save
// (HPGL with the multiplier 25, into memory) and converted, and the DXF must be a
// well-formed drawing (DxfFault); one in 256 is drawn with the world map's layers
// as the design asks, the others without. The map and the plot file cost many times
// the rest of the drawing, so that most inputs go without them and the fuzzer tries
// many more designs a second; the map table and the converter have targets of
// their own.
//
// Crashes, hangs (an angle reduction that loops, a construction that never ends) and
// undefined behaviour are caught by libFuzzer and the sanitizers.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "dials/DialDispatch.h"
#include "dials/DialPlotFile.h"
#include "dials/DialTypeRegistry.h"
#include "dials/planar/HourLineAngles.h"
#include "draw/RecordingSurface.h"
#include "model/ConstructionData.h"
#include "model/DialSettings.h"
#include "model/SettingsLocation.h"
#include "plot/DxfConverter.h"
#include "plot/Hpgl.h"
#include "plot/PlotSave.h"

using namespace skiagraf;
using namespace skiagraf::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path folder = PrivateFolder("design");
  static const DialSettings defaults = DefaultDialSettings();
  SilentUserInterface ui;
  ScopedUserInterface scoped(ui);
  ui.answer = (size % 2 == 0) ? Answer::No : Answer::Yes;

  EmptyFolder(folder);
  const fs::path file = folder / "design.skiag";
  WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));

  DialSettings s = defaults;
  const SettingsReadResult read = LoadConstructionData(s, file);
  for (const std::string& name : FolderNames(folder))
    if (name != "design.skiag" && name != "design.skiag.bak") Fail("design", "unexpected file in the folder: " + name);
  if (!read.Opened) return 0;
  ui.answer = Answer::No;

  // The plot file of a DXF save, for one input length in 64. The world map's
  // coastlines and borders (some 80 000 points on the planar and two-position dials)
  // are drawn as the design asks for one length in 256 only.
  const bool plotFile = (size / 2) % 32 == 0;
  if ((size / 2) % 128 != 0) s.DrawCoastline = s.DrawBorders = false;

  // The drawing window's canvas.
  const double width = 1120, height = 790;
  DrawingView view;
  DefaultPlanarPlacement(s, width, height, view);
  HourLineAngleTable angles;
  const char type = s.DialTypeCode;
  if (type == 'h' || type == 'v' || type == 'i') {
    angles = ComputeHourLineAngles(s, view.zoom);
    view.angles = &angles;
  }
  RecordingSurface surface(width, height);
  const bool drawn = ConstructDial(surface, true, view, s);

  // The plot file of a DXF save, in memory.
  if (!plotFile || !drawn || !HasPlotWriter(s)) return 0;
  DialPlotRequest request;
  request.format = PlotFormat::Dxf;
  request.fileName = (folder / "design.dxf").string();
  request.lineWeight = 1;
  request.view = view;
  request.canvasWidth = width;
  request.canvasHeight = height;
  request.grid.ask = false;
  std::ostringstream hpgl;
  HpglWriter writer(hpgl, hpgl::kDxfMultiplier, 1);
  bool written = false;
  {
    ScopedPlotFile open(writer);
    written = WriteRequestedDialPlot(writer, s, request, nullptr);
  }
  if (!written) return 0;
  const DxfConversion dxf = ConvertHpglText(hpgl.str(), 1, DxfUnitScaleOf(s));
  if (dxf.isHpgl)
    if (const auto fault = DxfFault(dxf.dxf)) Fail("design", "malformed DXF of the design: " + *fault);
  return 0;
}
