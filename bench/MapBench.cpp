// The world map of the overlays: reading the built-in table (done once, at start-up;
// target under 30 ms) and what both layers add to a redraw of a planar dial on the
// canvas (target under 5 ms): the layers built into the drawing, and the whole
// redraw with and without them.
#include <benchmark/benchmark.h>

#include "base/UserInterface.h"
#include "dials/planar/PlanarDial.h"
#include "dials/planar/PlanarMap.h"
#include "map/WorldMap.h"
#include "model/DialSettings.h"
#include "NullSurface.h"

namespace skiagraf {
namespace {

void BM_ReadWorldMapTable(benchmark::State& state) {
  std::size_t points = 0;
  for (auto _ : state) {
    const WorldMap map = ReadWorldMap(BuiltInWorldMapText(), nullptr);
    points = 0;
    for (const auto* layer : {&map.coastlines, &map.borders})
      for (const MapPolyline& l : *layer) points += l.size();
    benchmark::DoNotOptimize(points);
  }
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_ReadWorldMapTable)->Unit(benchmark::kMillisecond);

DialSettings HorizontalDialWithMap(bool map) {
  DialSettings s = DefaultDialSettings();
  s.DialTypeCode = 'h';
  s.Latitude = 47;
  s.Longitude = -8;
  s.ExpertPanel = true;
  s.DrawCoastline = s.DrawBorders = map;
  return s;
}

// Both layers projected, cut and thinned into the drawing of the 1120 x 790 canvas.
void BM_MapLayersIntoTheDrawing(benchmark::State& state) {
  const DialSettings s = HorizontalDialWithMap(true);
  BuiltInWorldMap();  // read at start-up, not per redraw
  const PlanarFrame f = PlanarEntry(s, 1.0);
  const double unit = 280.0 / 1120.0;
  std::size_t elements = 0;
  for (auto _ : state) {
    Drawing d(280, 790 * unit);
    AddPlanarMap(d, s, f, {140, 150}, f.gnomon, unit, 8 * unit, true);
    elements = d.Elements().size();
    benchmark::DoNotOptimize(elements);
  }
  state.counters["polylines"] = static_cast<double>(elements);
}
BENCHMARK(BM_MapLayersIntoTheDrawing)->Unit(benchmark::kMillisecond);

// The whole redraw of the canvas (construction and painter) onto a surface that
// draws nothing, without (0) and with (1) both layers: the difference is what the map
// adds.
void BM_HorizontalDialRedraw(benchmark::State& state) {
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  const DialSettings s = HorizontalDialWithMap(state.range(0) != 0);
  BuiltInWorldMap();
  DrawingView view;
  DefaultPlanarPlacement(s, 1120, 790, view);
  for (auto _ : state) {
    NullSurface surface(1120, 790);
    view.zoom = 1.0;
    DrawPlanarDial(surface, true, view, s);
    benchmark::DoNotOptimize(surface.lines);
  }
}
BENCHMARK(BM_HorizontalDialRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skiagraf
