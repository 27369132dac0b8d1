/*
 * Finds where the sun's ray through a gnomon point falls on a dial face, working in east-north-up
 * millimetres. SunRayAt turns a clock time into a SunRay that carries the unit vector towards the
 * sun. TiltedFace builds a FacePlane from its inclination and declination. NodusOnFace and
 * DiskOnFace first reject a sun below the horizon or behind the face, then intersect rays with the
 * plane through FacePlane::Hit and map the 3-D points to page millimetres with OnPage.
 * HitUprightCylinder gives the same ray test for an upright cylinder.
 */
#include "shadow/ShadowModel.h"

#include <cmath>

#include "base/Angles.h"
#include "text/Language.h"

namespace skiagraf {

Vec3 Cross(Vec3 a, Vec3 b) {
  // Right-handed in (east, north, up) order: east (1,0,0) × north (0,1,0) gives (0,0,1), up.
  return {a.north * b.up - a.up * b.north, a.up * b.east - a.east * b.up, a.east * b.north - a.north * b.east};
}

double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }

Vec3 Normalised(Vec3 a) {
  const double l = Length(a);
  // A zero vector comes back unchanged instead of being divided by zero.
  return l > 0 ? (1.0 / l) * a : a;
}

Vec3 SkyDirection(double altitude, double azimuth) {
  const double h = altitude * kDegToRad, a = azimuth * kDegToRad;
  // Azimuth from south, west positive: south is -north, west is -east.
  return {-std::cos(h) * std::sin(a), -std::cos(h) * std::cos(a), std::sin(h)};
}

SunRay SunRayAt(TimeKind kind, int year, double day, double time, double latitude, double longitude,
                double zoneMeridian) {
  const SunPosition p = SunPositionForTimeKind(kind, year, day, time, latitude, longitude, zoneMeridian);
  SunRay sun;
  sun.altitude = p.Altitude;
  sun.azimuth = p.Azimuth;
  sun.declination = p.Declination;
  sun.toSun = SkyDirection(p.Altitude, p.Azimuth);
  sun.year = year;
  sun.day = day;
  return sun;
}

std::string NoShadowText(NoShadow why) {
  const bool en = CurrentLanguage() == Language::English;
  switch (why) {
    case NoShadow::None: return "";
    case NoShadow::BelowHorizon: return en ? "the sun is below the horizon" : "die Sonne steht unter dem Horizont";
    case NoShadow::BehindFace:
      return en ? "the sun is behind the dial face" : "die Sonne steht hinter dem Zifferblatt";
    case NoShadow::NoPoint:
      return en ? "the shadow does not reach the dial face" : "der Schatten erreicht das Zifferblatt nicht";
    case NoShadow::NoDial:
      return en ? "the construction refuses this design" : "die Konstruktion lehnt diesen Entwurf ab";
    case NoShadow::OutsideScale:
      return en ? "the dial's date scale does not hold this day" : "die Datumsskala der Sonnenuhr enthält diesen Tag nicht";
    case NoShadow::NoModel:
      return en ? "this kind of dial has no instrument model yet"
                : "für diese Art Sonnenuhr gibt es noch kein Instrumentenmodell";
    case NoShadow::AlongDateLines:
      return en ? "the shadow runs almost along the date lines and meets the day's line off the dial"
                : "der Schatten läuft fast längs der Datumslinien und trifft die Linie des Tages außerhalb der Sonnenuhr";
  }
  return "";
}

double FixedTextMeasure::WidthMm(const std::string& text, const TextStyle& font) {
  // Each byte counts 0.55 of the font size, so "12" at 4 mm is 4.4 mm wide; a multibyte UTF-8
  // character counts once per byte.
  return 0.55 * font.sizeMm * static_cast<double>(text.size());
}

double FixedTextMeasure::HeightMm(const std::string&, const TextStyle& font) { return font.sizeMm; }

NoonSide SideOfNoon(const SunRay& sun) {
  // Azimuth from south, west positive: the morning sun stands at negative azimuths,
  // north and south of the equator alike.
  if (sun.azimuth < 0) return NoonSide::Morning;
  if (sun.azimuth > 0) return NoonSide::Afternoon;
  // An azimuth of exactly zero, the sun on the meridian, belongs to neither side.
  return NoonSide::Any;
}

MmPoint FacePlane::OnPage(Vec3 p) const {
  const Vec3 d = p - origin;
  // Page y grows downwards, so the offset along `up` is subtracted.
  return {originOnPage.x + Dot(d, right), originOnPage.y - Dot(d, up)};
}

std::optional<Vec3> FacePlane::Hit(Vec3 from, const SunRay& sun) const {
  const double towards = Dot(sun.toSun, normal);
  if (std::fabs(towards) < 1e-12) return std::nullopt;
  // Solves Dot(from - t·toSun - origin, normal) = 0 for t; a negative t would put the face on the
  // sun's side of `from`.
  const double t = Dot(from - origin, normal) / towards;
  if (t < 0) return std::nullopt;
  return from - t * sun.toSun;
}

FacePlane TiltedFace(double inclination, double declination, MmPoint originOnPage) {
  FacePlane f;
  f.originOnPage = originOnPage;
  // A horizontal face (inclination 0) gets a normal straight up; a vertical one gets a horizontal
  // normal towards its declination.
  f.normal = SkyDirection(90 - inclination, declination);
  // For declination 0 this is up × south = (1,0,0), east. `origin` keeps its default, the frame's
  // zero point.
  f.right = Normalised(Cross({0, 0, 1}, SkyDirection(0, declination)));
  // For a horizontal face, up × east gives north, as the header promises.
  f.up = Cross(f.normal, f.right);
  return f;
}

std::optional<Vec3> HitUprightCylinder(Vec3 axis, double radius, Vec3 from, const SunRay& sun) {
  // |q - t s| = radius in the horizontal, with q = from - axis and s the direction towards the sun.
  const double qe = from.east - axis.east, qn = from.north - axis.north;
  const double se = sun.toSun.east, sn = sun.toSun.north;
  const double a = se * se + sn * sn;
  const double b = -2 * (qe * se + qn * sn);
  const double c = qe * qe + qn * qn - radius * radius;
  const double disc = b * b - 4 * a * c;
  // `a` near zero means the sun stands at the zenith, so the ray never moves horizontally; a
  // negative discriminant means it misses.
  if (a < 1e-12 || disc < 0) return std::nullopt;
  // The smaller root is the first crossing of the outside. When `from` lies inside the cylinder
  // this root is negative and nothing is returned.
  const double t = (-b - std::sqrt(disc)) / (2 * a);
  if (t <= 0) return std::nullopt;
  return from - t * sun.toSun;
}

double AzimuthAround(Vec3 axis, Vec3 p) {
  // The negated offsets are the south and west components. Example: p due west of the axis gives
  // atan2(1, 0) = 90°.
  return std::atan2(-(p.east - axis.east), -(p.north - axis.north)) / kDegToRad;
}

namespace {

// The checks every face makes first: a sun below the horizon or behind the face.
NoShadow Unlit(const FacePlane& face, const SunRay& sun) {
  if (sun.altitude <= 0) return NoShadow::BelowHorizon;
  // The tolerance also counts a sun grazing the face as behind it.
  if (Dot(sun.toSun, face.normal) <= 1e-9) return NoShadow::BehindFace;
  return NoShadow::None;
}

}  // namespace

ShadowCast NodusOnFace(const FacePlane& face, Vec3 nodus, Vec3 rodFoot, const SunRay& sun) {
  ShadowCast c;
  c.none = Unlit(face, sun);
  if (!c.Cast()) return c;
  const auto hit = face.Hit(nodus, sun);
  if (!hit) {
    c.none = NoShadow::NoPoint;
    return c;
  }
  c.tip = face.OnPage(*hit);
  // The outline is one segment, from the rod foot's page point to the tip.
  c.outline.push_back({face.OnPage(rodFoot), c.tip});
  return c;
}

ShadowCast DiskOnFace(const FacePlane& face, Vec3 centre, Vec3 rodFoot, Vec3 diskNormal, double radius,
                      const SunRay& sun) {
  // Reuses the nodus checks and the rod segment; only the tip is replaced.
  ShadowCast c = NodusOnFace(face, centre, rodFoot, sun);
  if (!c.Cast()) return c;
  const Vec3 n = Normalised(diskNormal);
  // The rim point opposite the sun lies along minus this in-plane component. With the sun along
  // the disk normal the component vanishes, and the tip stays the centre's shadow.
  const Vec3 inDisk = sun.toSun - Dot(sun.toSun, n) * n;
  if (Length(inDisk) > 1e-12) {
    if (const auto edge = face.Hit(centre - radius * Normalised(inDisk), sun)) c.tip = face.OnPage(*edge);
  }
  // The disk's rim, as a closed line of its shadow.
  const Vec3 a = Normalised(std::fabs(n.up) < 0.9 ? Cross(n, {0, 0, 1}) : Cross(n, {1, 0, 0}));
  const Vec3 b = Cross(n, a);
  std::vector<MmPoint> rim;
  constexpr int kSteps = 72;
  // i runs 0 to 72, so the polyline closes on its first point; points whose ray misses the face
  // are dropped.
  for (int i = 0; i <= kSteps; ++i) {
    const double w = 2 * M_PI * i / kSteps;
    const auto p = face.Hit(centre + (radius * std::cos(w)) * a + (radius * std::sin(w)) * b, sun);
    if (p) rim.push_back(face.OnPage(*p));
  }
  if (rim.size() > 2) c.outline.push_back(std::move(rim));
  return c;
}

}  // namespace skiagraf
