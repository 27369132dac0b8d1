#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astro/SunPosition.h"
#include "draw/Drawing.h"

namespace skiagraf {

// A dial as a physical instrument: the element that casts the shadow (nodus, gnomon
// edge, polar style, threads, hole) and the surface that receives it, placed in the
// millimetres of the dial's drawing. For a sun direction the instrument gives the
// point of the shadow (or light spot) that marks the time, or says why there is none.
// The instrument is built from the dial's physical description alone; it never asks
// the construction's projection, so that a shadow read off the drawn lines checks
// the construction.

// A direction or a point in the local horizon frame: east, north, up (millimetres
// where it is a point).
struct Vec3 {
  double east = 0, north = 0, up = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.east + b.east, a.north + b.north, a.up + b.up}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.east - b.east, a.north - b.north, a.up - b.up}; }
inline Vec3 operator*(double k, Vec3 a) { return {k * a.east, k * a.north, k * a.up}; }
inline double Dot(Vec3 a, Vec3 b) { return a.east * b.east + a.north * b.north + a.up * b.up; }
Vec3 Cross(Vec3 a, Vec3 b);
double Length(Vec3 a);
Vec3 Normalised(Vec3 a);

// The unit vector towards a point of the sky at `altitude` above the horizon and
// `azimuth` from south, west positive (degrees).
Vec3 SkyDirection(double altitude, double azimuth);

// The sun as the instruments see it at one instant.
struct SunRay {
  Vec3 toSun;                // unit vector towards the sun
  double altitude = 0;       // degrees
  double azimuth = 0;        // from south, west positive
  double declination = 0;    // degrees
  int year = 2020;
  double day = 1;            // day of the year (1 = 1 January), with its fraction
};

// The sun at a clock time of the given kind on a day of the year, at the site.
SunRay SunRayAt(TimeKind kind, int year, double day, double time, double latitude, double longitude,
                double zoneMeridian);

// Why an instrument casts no shadow.
// NoDial: the construction refused the design, so there is no instrument.
// OutsideScale: the instrument cannot be set to the day (its date scale does not hold
// it). NoModel: the dial is drawn, but this kind of it has no instrument model yet.
// AlongDateLines: the shadow runs so nearly along the date lines that it meets the
// day's line only off the drawn dial (the Peaucellier dial within an hour of noon).
enum class NoShadow { None, BelowHorizon, BehindFace, NoPoint, NoDial, OutsideScale, NoModel, AlongDateLines };

// "the sun is below the horizon" ... in the current language.
std::string NoShadowText(NoShadow why);

// The shadow on the face at one instant.
struct ShadowCast {
  NoShadow none = NoShadow::None;  // None: there is a shadow
  MmPoint tip;                     // the point that marks the time, on the drawing's page
  // The shadow of the gnomon as it lies on the face (the rod from its foot to the
  // tip, the umbrella disk's outline ...), each a polyline on the page.
  std::vector<std::vector<MmPoint>> outline;
  // The side of noon of the instant, for dials whose morning and afternoon lines
  // share one altitude: the reading takes the lines of that side.
  NoonSide side = NoonSide::Any;
  bool Cast() const { return none == NoShadow::None; }
};

class ShadowInstrument {
 public:
  virtual ~ShadowInstrument() = default;
  virtual ShadowCast Cast(const SunRay& sun) const = 0;
};

// A flat face in 3-D and its page: the face passes through `origin` (the page point
// `originOnPage`), `normal` points out of its lit side, `right` and `up` are the
// directions along the face of the page's x axis and of the page's upward direction
// (page y grows downwards).
struct FacePlane {
  Vec3 origin;
  Vec3 normal, right, up;
  MmPoint originOnPage;

  MmPoint OnPage(Vec3 p) const;
  // Where the ray from `from` away from the sun meets the face; nothing when the ray
  // runs parallel to it or away from it.
  std::optional<Vec3> Hit(Vec3 from, const SunRay& sun) const;
};

// A face of inclination `inclination` (0 horizontal, 90 vertical) whose normal turns
// `declination` from south (west positive): page x runs along the face horizontally,
// to the right for one who faces the face, page up runs up its slope. A horizontal
// face is seen from the south: x to the east, up to the north.
FacePlane TiltedFace(double inclination, double declination, MmPoint originOnPage);

// Where the ray from `from` away from the sun first meets the outside of an upright
// cylinder of `radius` whose axis runs through `axis`; nothing when it misses.
std::optional<Vec3> HitUprightCylinder(Vec3 axis, double radius, Vec3 from, const SunRay& sun);

// The azimuth (from south, west positive, degrees) of the horizontal direction from
// `axis` to `p`.
double AzimuthAround(Vec3 axis, Vec3 p);

// A point nodus at `nodus` over a flat face: the shadow of the nodus. `rodFoot` is
// where the rod that holds the nodus stands on the face, for the outline.
ShadowCast NodusOnFace(const FacePlane& face, Vec3 nodus, Vec3 rodFoot, const SunRay& sun);

// A round disk of `radius` centred on the top of a rod (the umbrella dial): the disk's
// plane has the normal `diskNormal`. The time is marked by the edge of the disk's
// shadow farthest from the rod's shadow: the shadow of the disk point that lies
// opposite the sun within the disk's plane. The outline holds the rod's shadow and
// the disk's.
ShadowCast DiskOnFace(const FacePlane& face, Vec3 centre, Vec3 rodFoot, Vec3 diskNormal, double radius,
                      const SunRay& sun);

// What an instrument model gives for one design: the drawing the shadow is read from
// (the construction on the drawing window's canvas), the transform from its
// millimetres to the canvas, and the instrument in the same millimetres.
struct DialShadowModel {
  Drawing drawing;
  PageTransform page;
  std::shared_ptr<const ShadowInstrument> instrument;  // nullptr: the design is refused
  // An altitude dial that cannot tell morning from afternoon: one line stands for the
  // two hours the same time from noon and is tagged with the morning one; with the
  // sun in the west the reading is the afternoon hour.
  bool morningTagsBothHalves = false;
  // No instrument because this kind of the dial is not modelled yet (not refused).
  bool notModelled = false;
  // A dial whose hour lines fan out across straight-on date lines (the ring's band) is
  // read as its user reads it: the time along the day's date line through the point,
  // the date across the date lines.
  bool readAlongDayPath = false;
  // A dial whose marks of the time move with the day (hour points of mean time that
  // carry the equation of time, a tick for each date): the lines the user reads on
  // the sun's day, read instead of `drawing`.
  std::function<Drawing(const SunRay&)> drawingOfDay;
};

// Text sizes for drawings that are read, not shown: the lines do not depend on where
// the texts stand, so any fixed measure places them.
class FixedTextMeasure : public TextMeasure {
 public:
  double WidthMm(const std::string& text, const TextStyle& font) override;
  double HeightMm(const std::string& text, const TextStyle& font) override;
};

// The side of noon of the sun: east of the meridian in the morning.
NoonSide SideOfNoon(const SunRay& sun);

}  // namespace skiagraf
