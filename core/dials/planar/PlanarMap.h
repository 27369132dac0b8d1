#pragma once

#include "dials/planar/PlanarTracer.h"
#include "draw/Drawing.h"
#include "map/WorldMap.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

// The world map on a planar dial: coastlines and borders projected onto the face so
// that the shadow of the gnomon's tip points at the place where the sun stands in the
// zenith. Every output takes the map from here: the drawing of the canvas, the
// printer and the SVG, and the planar plot file.

// The layers a design asks for: only on horizontal, vertical and inclining faces
// without the umbrella, while the expert panel is on.
struct PlanarMapLayers {
  bool coastlines = false;
  bool borders = false;
  bool Any() const { return coastlines || borders; }
};
PlanarMapLayers MapLayersOf(const DialSettings& s);

// The projection of the map onto the face of the frame: the face as an equivalent
// horizontal dial, the map centred on its place and turned by its rotation, the scale
// matched so that the projected north pole falls on the style's pole point for the
// gnomon of `gnomonMm` millimetres.
MapProjection PlanarMapProjection(const DialSettings& s, const PlanarFrame& f, double gnomonMm);

// Adds the layers the design asks for to the drawing of a planar face (page
// width x height millimetres, gnomon foot at `foot`): a red cross of `crossArm`
// millimetres at the foot, then the layers in the given order, coastlines with
// palette pen 11, borders with pen 12. `unit` is one device unit in millimetres;
// finer detail is not drawn.
void AddPlanarMap(Drawing& drawing, const DialSettings& s, const PlanarFrame& f, MmPoint foot, double gnomonMm,
                  double unit, double crossArm, bool bordersFirst);

// Appends the map layers to the planar plot file: coastlines first, then borders, each
// as its own plot with its header, the cross at the foot (pen 4) and the layer's pen.
// `foot` is the gnomon foot and `gnomonPlotter` the gnomon length in plotter units.
void WritePlanarMapHpgl(HpglWriter& writer, const DialSettings& s, const PlanarFrame& f, PointD foot,
                        double gnomonPlotter);

}  // namespace skiagraf
