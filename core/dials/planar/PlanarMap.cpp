/*
 * Projects the built-in world map's coastlines and borders onto a planar dial face, either into a
 * Drawing or into the planar plot file. MapLayersOf decides which layers the settings ask for.
 * PlanarMapProjection treats the face as an equivalent horizontal dial and fits the map's scale to
 * the distance from the foot to the style's pole point. AddPlanarMap draws a red cross at the
 * gnomon foot and then the layers in the requested order. WritePlanarMapHpgl converts plotter
 * units to millimetres and writes each layer as a separate plot, each with its own header and
 * cross.
 */
#include "dials/planar/PlanarMap.h"

#include <cmath>

#include "base/NumberFormat.h"
#include "dials/planar/PlanarDial.h"
#include "dials/planar/PlanarGeometry.h"
#include "plot/DrawingHpgl.h"

namespace skiagraf {

namespace {

constexpr Rgb kRed{255, 0, 0};
// The pen number also picks the layer's palette colour through PaletteColor.
constexpr int kCoastlinePen = 11;
constexpr int kBorderPen = 12;

void AddLayer(Drawing& d, const DialSettings& s, MapLayer layer, const MapProjection& projection,
              const MapPlacement& placement) {
  const int pen = layer == MapLayer::Coastlines ? kCoastlinePen : kBorderPen;
  AddMapLayer(d, layer, BuiltInWorldMap().Layer(layer), projection, placement,
              Stroke{pen, PaletteColor(s, pen), 1});
}

// Two red pen-4 segments, each 2 × arm long, crossing at the foot.
void AddFootCross(Drawing& d, MmPoint foot, double arm) {
  const Stroke red{4, kRed, 1};
  d.Line({ElementKind::FootMark}, red, {{foot.x - arm, foot.y}, {foot.x + arm, foot.y}});
  d.Line({ElementKind::FootMark}, red, {{foot.x, foot.y - arm}, {foot.x, foot.y + arm}});
}

}  // namespace

PlanarMapLayers MapLayersOf(const DialSettings& s) {
  PlanarMapLayers layers;
  const bool planar = s.DialTypeCode == 'h' || s.DialTypeCode == 'v' || s.DialTypeCode == 'i';
  // Both flags stay false, so nothing is drawn, unless the face is horizontal, vertical or
  // inclined, the umbrella is off and the expert panel is on.
  if (!planar || s.UmbrellaMode || !s.ExpertPanel) return layers;
  layers.coastlines = s.DrawCoastline;
  layers.borders = s.DrawBorders;
  return layers;
}

MapProjection PlanarMapProjection(const DialSettings& s, const PlanarFrame& f, double gnomonMm) {
  // A horizontal face is its own equivalent dial; any other face is one at another
  // place, with its clock shifted and its meridian turned.
  EquivalentDial e{s.Latitude, 0, 0};
  // A horizontal face keeps the site latitude with zero shift and rotation; a vertical face is
  // converted with inclination 90.
  if (f.type != 'h') e = EquivalentHorizontalDial(f.type == 'v' ? 90.0 : f.inclination, s.WallDeclination, s.Latitude);
  const PointD pole = StyleFootOffset(f, gnomonMm);
  // The pole's distance from the foot sets the map scale, so the projected north pole lands on the
  // style's pole point.
  const double poleDistance = std::hypot(pole.x, pole.y);
  // The program counts longitudes east negative; the map east positive.
  return MakeMapProjection(e.Latitude, -(s.Longitude + e.LongitudeShift), e.Rotation, gnomonMm, poleDistance);
}

void AddPlanarMap(Drawing& d, const DialSettings& s, const PlanarFrame& f, MmPoint foot, double gnomonMm, double unit,
                  double crossArm, bool bordersFirst) {
  const PlanarMapLayers layers = MapLayersOf(s);
  // Without any layer, not even the foot cross is drawn.
  if (!layers.Any()) return;
  const MapProjection projection = PlanarMapProjection(s, f, gnomonMm);
  const MapPlacement placement{d.WidthMm(), d.HeightMm(), foot, unit};
  AddFootCross(d, foot, crossArm);
  const MapLayer first = bordersFirst ? MapLayer::Borders : MapLayer::Coastlines;
  const MapLayer second = bordersFirst ? MapLayer::Coastlines : MapLayer::Borders;
  for (const MapLayer layer : {first, second})
    if (layer == MapLayer::Coastlines ? layers.coastlines : layers.borders) AddLayer(d, s, layer, projection, placement);
}

void WritePlanarMapHpgl(HpglWriter& w, const DialSettings& s, const PlanarFrame& f, PointD foot, double gnomonPlotter) {
  const PlanarMapLayers layers = MapLayersOf(s);
  if (!layers.Any()) return;
  const double k = w.K();
  // At k = 1 this gives 40 plotter units per millimetre, so a foot at x = 2000 lies 50 mm from the
  // left edge.
  const double units = 40.0 * k;  // plotter units per millimetre
  const double pageW = hpgl::kPageWidth * k, pageH = hpgl::kPageHeight * k;
  // The y axis is flipped because plotter y grows upwards while the map's millimetres grow
  // downwards from the top of the page.
  const MmPoint footMm{foot.x / units, (pageH - foot.y) / units};
  const double gnomonMm = gnomonPlotter / units;
  const MapProjection projection = PlanarMapProjection(s, f, gnomonMm);
  // One plotter step (1 / units mm) is the finest detail the layer keeps.
  const MapPlacement placement{pageW / units, pageH / units, footMm, 1.0 / units};
  const std::string window = HpglInt(pageW) + " " + HpglInt(pageH);
  for (const MapLayer layer : {MapLayer::Coastlines, MapLayer::Borders}) {
    if (!(layer == MapLayer::Coastlines ? layers.coastlines : layers.borders)) continue;
    const int pen = layer == MapLayer::Coastlines ? kCoastlinePen : kBorderPen;
    // Each layer restarts the plotter, sets the window to the whole page, selects the layer's pen
    // and scales the character size by k.
    w.Write(";IN;VS 1;PA;IW 0 0 " + window + ";SP " + std::to_string(pen) + ";PU 0 0;EA " + window +
            ";PU 0 0;SI " + FormatReal(0.22 * k, 5, 2) + "," + FormatReal(0.32 * k, 5, 2) + ";");
    // The cross at the foot with pen 4, then the layer with its own pen.
    Drawing d(pageW / units, pageH / units);
    // The arm is 200 plotter units at k = 1, which is 5 mm.
    AddFootCross(d, footMm, 200.0 / 40.0);
    AddLayer(d, s, layer, projection, placement);
    PageLayout page;
    page.widthMm = d.WidthMm();
    page.heightMm = d.HeightMm();
    WriteDrawingHpgl(w, d, page);
  }
}

}  // namespace skiagraf
