// One full construction of the default vertical dial with every hour-line family
// on: what a wheel turn or a click on the canvas redraws.
#include <benchmark/benchmark.h>

#include "base/UserInterface.h"
#include "dials/planar/HourLineAngles.h"
#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "NullSurface.h"

namespace skiagraf {
namespace {

void BM_DefaultVerticalDialEveryFamily(benchmark::State& state) {
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  DialSettings s = DefaultDialSettings();
  s.ApparentTimeLines = s.MeanTimeLines = s.MarkAnalemma = s.TemporalHours = true;
  s.BabylonianHours = s.ItalianHours = s.AltitudeLines = s.WholeHourDateLines = true;
  s.HourLinesToStyleFoot = true;
  const HourLineAngleTable angles = ComputeHourLineAngles(s);
  NullSurface surface(1120, 790);
  DrawingView view;
  DefaultPlanarPlacement(s, 1120, 790, view);
  view.angles = &angles;
  for (auto _ : state) {
    view.zoom = 1.0;
    DrawPlanarDial(surface, true, view, s);
  }
  state.counters["lines"] = benchmark::Counter(static_cast<double>(surface.lines) / state.iterations());
}
BENCHMARK(BM_DefaultVerticalDialEveryFamily)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skiagraf
