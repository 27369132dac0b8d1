#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "draw/Drawing.h"

namespace skiagraf {

// The world map of the map overlays: coastlines and political borders as polylines
// of geographic points, read from the map table built into the program, and their
// gnomonic projection onto a dial face so that the shadow of the gnomon's tip points
// at the place where the sun stands in the zenith.

enum class MapLayer { Coastlines, Borders };

// One point of the map: east longitude and latitude in degrees, with the sines and
// cosines the projection needs, computed once when the table is read.
struct MapPoint {
  double longitude = 0;  // east positive
  double latitude = 0;
  double sinLat = 0, cosLat = 1, sinLon = 0, cosLon = 1;
};
MapPoint MakeMapPoint(double eastLongitude, double latitude);

using MapPolyline = std::vector<MapPoint>;

struct WorldMap {
  std::vector<MapPolyline> coastlines;
  std::vector<MapPolyline> borders;
  const std::vector<MapPolyline>& Layer(MapLayer layer) const {
    return layer == MapLayer::Coastlines ? coastlines : borders;
  }
};

// Reads a map table: the coastline section, the line "Grenze", the border section.
// A line "> -b", any line of at most 7 characters or one that begins with "<" ends
// the current polyline; every other line is a point: after leading blanks, the
// longitude is the longest prefix of the characters "+-.0123456789", the characters
// after it that are not among them are skipped, the rest is the latitude. A point
// outside latitude -90..90 or longitude -180..180 is skipped and ends the polyline.
// A point whose texts are not numbers is skipped with a warning in `warnings` (the
// latitude text, " / ", the longitude text, " : " and "Das ist keine reelle Zahl."),
// and reading goes on.
WorldMap ReadWorldMap(std::string_view text, DrawingMessages* warnings);

// The map table built into the program, as text.
std::string_view BuiltInWorldMapText();
// The built-in table, read once on first use (the program reads it at start-up).
const WorldMap& BuiltInWorldMap();

// The gnomonic projection of the map onto the plane of an equivalent horizontal dial
// at latitude `latitude` (phi'), centred on the meridian of east longitude
// `centreLongitude`, with a gnomon of `gnomon` millimetres, then turned by `rotation`
// degrees. x and y are millimetres from the gnomon foot; the point stands on the face
// at (foot.x - x, foot.y + y), y downwards.
struct MapProjection {
  double latitude = 0;
  double centreLongitude = 0;
  double rotation = 0;
  double gnomon = 1;

  PointD Project(const MapPoint& p) const;
  // u: the cosine of the point's distance from the centre; at or below 1e-6 the
  // point lies on or behind the plane of the dial's horizon and casts no shadow there.
  double Facing(const MapPoint& p) const;
  PointD Project(double latitudeDeg, double eastLongitudeDeg) const {
    return Project(MakeMapPoint(eastLongitudeDeg, latitudeDeg));
  }
  // The place of a map point on the face, in millimetres.
  MmPoint Place(MmPoint foot, const MapPoint& p) const {
    const PointD q = Project(p);
    return {foot.x - q.x, foot.y + q.y};
  }

 private:
  friend MapProjection MakeMapProjection(double, double, double, double, double);
  double sinPhi_ = 0, cosPhi_ = 1, sinC_ = 0, cosC_ = 1, sinRho_ = 0, cosRho_ = 1;
  bool rotate_ = false;
};

// The projection for an equivalent dial of latitude phi' (limited to +-89.999),
// centre east longitude, rotation rho and gnomon G. `poleDistance` is the distance of
// the style's pole point from the foot for the same gnomon (0 or less: none): when
// |phi'| > 0.05 degrees the gnomon is scaled so that the projected north pole falls
// there.
MapProjection MakeMapProjection(double latitude, double centreLongitude, double rotation, double gnomon,
                                double poleDistance);

// Where a layer is placed: the page in millimetres, the gnomon foot on it, and the
// smallest step between two drawn vertices (finer detail than one device unit is
// not drawn).
struct MapPlacement {
  double width = 280, height = 198;
  MmPoint foot;
  double minStep = 0;
};

// The polylines of a layer on the page. A point is drawn only inside the page
// enlarged by a fifth on each side and only on the near side of the earth; a polyline
// is broken where it leaves that area and resumed where it comes back.
std::vector<std::vector<MmPoint>> PlaceMapLayer(const std::vector<MapPolyline>& layer, const MapProjection& projection,
                                                const MapPlacement& placement);

// Adds the layer's polylines to the drawing, tagged as coastlines or borders.
void AddMapLayer(Drawing& drawing, MapLayer layer, const std::vector<MapPolyline>& lines,
                 const MapProjection& projection, const MapPlacement& placement, const Stroke& stroke);

}  // namespace skiagraf
