// The hat dial and the fixed cylinder dial with nodus and polar style: the shadow of
// the gnomon tip cast in 3-D onto the cylinder, the layout rules, the plot file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "astro/Ephemeris.h"
#include "astro/SunPosition.h"
#include "base/UserInterface.h"
#include "dials/DialDispatch.h"
#include "dials/DialPlotFile.h"
#include "dials/DialTypeRegistry.h"
#include "dials/cylinder/CylinderDials.h"
#include "draw/RecordingSurface.h"
#include "plot/DxfConverter.h"
#include "plot/PlotSave.h"
#include "text/Language.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// Settings for a type 'z' dial in zone time (meridian -15) with apparent-time lines from 7 to 17 h
// and date-line mode '0', and with the equation-of-time construction and the temporal, Babylonian
// and Italian hours all off; each test switches on only what it checks. The reference year is set
// before ComputeObliquity(s) is called on the settings.
DialSettings CylinderSite(int kind, double latitude, double longitude = -9.5) {
  DialSettings s = DefaultDialSettings();
  s.ReferenceYear = 2021;
  ComputeObliquity(s);
  s.DialTypeCode = 'z';
  s.CylinderKind = kind;
  s.Latitude = latitude;
  s.Longitude = longitude;
  s.ZoneMeridian = -15;
  s.LocalTime = false;
  s.ApparentTimeLines = true;
  s.DialTimeStart = 7;
  s.DialTimeEnd = 17;
  s.HourInterval = '0';
  s.CylinderEotConstruction = false;
  s.TemporalHours = s.BabylonianHours = s.ItalianHours = false;
  s.DateLineMode = '0';
  return s;
}

// A landscape page of 280 x 198 mm at true size.
CylinderDialRequest TruePage(std::optional<MmPoint> origin = std::nullopt, double zoom = 1) {
  CylinderDialRequest r;
  r.page.width = 280;
  r.page.height = 198;
  r.page.margin = 5;
  r.page.unit = 0.1;
  r.page.dialScale = 1;
  r.page.labelFont = 2.7;
  r.page.titleFont = 4;
  // An empty origin leaves the placing to the builder; the polar-style tests pass a point O and
  // measure the unrolled nodus shadow from it, x along the arc and y downwards.
  r.page.origin = origin;
  r.zoom = zoom;
  return r;
}

// The unit vector towards the sun in (south, west, up).
struct Vec {
  double x, y, z;
};
// Azimuth counts from south towards west, so azimuth 90 at altitude 0 gives (0, 1, 0), due west;
// altitude 0 gives the horizontal direction in which a gnomon points.
Vec SunVector(double azimuth, double altitude) {
  return {std::cos(altitude * kRad) * std::cos(azimuth * kRad), std::cos(altitude * kRad) * std::sin(azimuth * kRad),
          std::sin(altitude * kRad)};
}

// The first point where the ray from `from` away from the sun meets the vertical
// cylinder of radius r about the z axis; nothing when it misses.
std::optional<Vec> HitCylinder(Vec from, Vec sun, double r) {
  // Solves |from_xy - t sun_xy|^2 = r^2, a quadratic a t^2 + b t + c = 0 in t, where t runs along
  // the ray away from the sun.
  const double a = sun.x * sun.x + sun.y * sun.y;
  const double b = -2 * (from.x * sun.x + from.y * sun.y);
  const double c = from.x * from.x + from.y * from.y - r * r;
  const double disc = b * b - 4 * a * c;
  // a near zero means a sun at the zenith: the ray is vertical and never meets the wall.
  if (a < 1e-12 || disc < 0) return std::nullopt;
  // The smaller root is the first wall point met. Example: from = (r+L, 0, 0) and a horizontal sun
  // (1, 0, 0) give the roots L and 2r+L, so the hit is (r, 0, 0), on the near wall.
  const double t = (-b - std::sqrt(disc)) / (2 * a);
  // A start inside the cylinder (c < 0) makes the smaller root negative, and that is reported as a
  // miss.
  if (t <= 0) return std::nullopt;
  return Vec{from.x - t * sun.x, from.y - t * sun.y, from.z - t * sun.z};
}

// Distance from p to the segment a-b: the projection parameter is clamped to [0, 1], so beyond
// either end it measures to that endpoint; a zero-length segment measures to a.
double Distance(MmPoint p, MmPoint a, MmPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// A time can have several pieces in one family, such as the two branches of a mean-time line, and
// all of them are returned.
std::vector<const Element*> HourLines(const Drawing& d, LineFamily family, double time) {
  std::vector<const Element*> out;
  for (const Element* e : d.OfKind(ElementKind::HourLine))
    if (e->tag.family == family && std::fabs(e->tag.time - time) < 1e-9) out.push_back(e);
  return out;
}

// With no lines, or only one-point elements, the result stays infinite, so an EXPECT_LT on it
// fails instead of passing.
double DistanceToLines(MmPoint p, const std::vector<const Element*>& lines) {
  double best = std::numeric_limits<double>::infinity();
  for (const Element* e : lines)
    for (std::size_t i = 1; i < e->points.size(); ++i) best = std::min(best, Distance(p, e->points[i - 1], e->points[i]));
  return best;
}

// The depths where the date line of `delta` crosses the column x (below `minY`).
std::vector<double> DateLineAt(const Drawing& d, double delta, double x, double minY) {
  std::vector<double> ys;
  for (const Element* e : d.OfKind(ElementKind::DateLine)) {
    if (std::fabs(e->tag.declination.Deg() - delta) > 1e-9) continue;
    for (std::size_t i = 1; i < e->points.size(); ++i) {
      const MmPoint a = e->points[i - 1], b = e->points[i];
      if ((a.x - x) * (b.x - x) > 0 || a.x == b.x) continue;
      const double y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
      if (y > minY) ys.push_back(y);
    }
  }
  return ys;
}

// The point lies between the date lines that enclose its declination.
void ExpectBetweenDateLines(const Drawing& d, const std::vector<double>& declinations, double delta, MmPoint p,
                            double minY, const std::string& where) {
  // The declinations must be sorted ascending. The first one above delta is the upper bound; when
  // delta lies below the first or above the last, no pair encloses it and nothing is checked.
  auto below = std::find_if(declinations.begin(), declinations.end(), [&](double v) { return v > delta; });
  if (below == declinations.begin() || below == declinations.end()) return;
  const auto lo = DateLineAt(d, *(below - 1), p.x, minY), hi = DateLineAt(d, *below, p.x, minY);
  if (lo.size() != 1 || hi.size() != 1) return;  // the line leaves the drawing at this column
  // min and max are used because which of the two lines lies higher on the page depends on the
  // dial and the hemisphere; 0.3 mm of slack is allowed.
  EXPECT_LE(std::min(lo[0], hi[0]) - 0.3, p.y) << where;
  EXPECT_GE(std::max(lo[0], hi[0]) + 0.3, p.y) << where;
}

// The hat dial's scale box: the frame rectangle that does not stand on the margin.
std::pair<MmPoint, MmPoint> HatBox(const Drawing& d) {
  // The page frame is the rectangle with overMargin set, so the first rectangle without it is the
  // scale box.
  for (const Element* e : d.OfKind(ElementKind::Frame))
    if (e->shape == Shape::Rectangle && !e->overMargin) return {e->points[0], e->points[1]};
  ADD_FAILURE() << "no scale box";
  return {};
}

TEST(HatDial, ShadowOfTheGnomonTipLiesOnItsHourLineBetweenItsDateLines) {
  SetCurrentLanguage(Language::German);
  for (const double latitude : {47.25, -34.0}) {
    for (const bool eot : {false, true}) {
      DialSettings s = CylinderSite(1, latitude);
      // The gnomon is 50 mm in the north and 25 mm in the south; with the equation-of-time
      // construction only the mean-time lines are drawn.
      s.CylinderGnomonLength = latitude > 0 ? 50 : 25;
      s.CylinderAxisLength = 250;
      s.CylinderEotConstruction = eot;
      s.ApparentTimeLines = !eot;
      s.EotTimeStart = 7;
      s.EotTimeEnd = 17;
      const Drawing d = BuildHatDial(s, TruePage());
      const auto [topLeft, bottomRight] = HatBox(d);
      const double xC = (topLeft.x + bottomRight.x) / 2, top = topLeft.y;
      // The axis length C is taken as the cylinder's circumference, so unrolling maps 360 degrees
      // of rim onto C millimetres.
      const double C = 250, L = s.CylinderGnomonLength, r = C / (2 * 3.14159265358979323846);
      // Starts from index 1; the three-line test below shows indices 1, 4 and 7 as the solstices
      // and the equinox.
      std::vector<double> declinations(s.ZodiacDeclinations.begin() + 1, s.ZodiacDeclinations.end());
      int checked = 0;
      for (int day = 5; day < 365; day += 17) {
        for (double T = 7; T <= 17; T += 1) {
          const SunPosition sun = SunPositionAtTime(s.ReferenceYear, day, eot, T, latitude, s.Longitude, s.ZoneMeridian);
          // Near-horizontal suns are skipped: their shadows fall far down and change quickly.
          if (sun.Altitude < 2) continue;
          // A gnomon of length L on the rim (z = 0) at the sun's azimuth, pointing to the sun.
          const Vec u = SunVector(sun.Azimuth, 0);
          // The tip lies at radius r+L on the rim plane, in the sun's azimuth. The shadow then
          // meets the wall a horizontal distance L away, at a depth of L tan h; for L = 50 and h =
          // 30 degrees that is 28.9 mm.
          const Vec tip{(r + L) * u.x, (r + L) * u.y, 0};
          const auto hit = HitCylinder(tip, SunVector(sun.Azimuth, sun.Altitude), r);
          ASSERT_TRUE(hit);
          // Unrolled: the rim's azimuth across (south at the centre in the north, north
          // in the south; seen with east to the right in the north), the depth down.
          const double theta = std::atan2(hit->y, hit->x) / kRad;
          // theta equals the sun's azimuth. In the north the column is -theta, with west to the
          // left. In the south the 180 shift puts north at the centre: theta = 170 gives +10,
          // theta = -170 gives -10. With C = 250, 10 degrees is 6.94 mm.
          double column = latitude >= 0 ? -theta : (theta >= 0 ? 180 - theta : -theta - 180);
          const MmPoint p{xC + column * C / 360, top - hit->z};
          // Shadows below the scale box are not drawn, so there is nothing to measure.
          if (p.y > bottomRight.y) continue;
          const std::string where = "lat " + std::to_string(latitude) + " day " + std::to_string(day) + " T " +
                                    std::to_string(T) + (eot ? " mean" : " apparent");
          const auto lines = HourLines(d, eot ? LineFamily::Mean : LineFamily::Apparent, T);
          EXPECT_LT(DistanceToLines(p, lines), 0.3) << where;
          ExpectBetweenDateLines(d, declinations, sun.Declination, p, top, where);
          ++checked;
        }
      }
      EXPECT_GT(checked, 100) << latitude;
    }
  }
}

TEST(HatDial, SouthernCentreColumnIsNorthWithReversedLabels) {
  SetCurrentLanguage(Language::German);
  struct Case {
    double latitude;
    const char* centre;
    const char* rightOfCentre;  // the label 20 degrees right of the centre
  } const cases[] = {{47.25, "0", "-20"}, {-34, "-180", "160"}};
  for (const Case& c : cases) {
    DialSettings s = CylinderSite(1, c.latitude, -15);
    s.CylinderGnomonLength = 25;
    s.LocalTime = true;
    const Drawing d = BuildHatDial(s, TruePage());
    const auto [a, b] = HatBox(d);
    // The box spans 366 degrees of rim, as the width check below shows (300 * 366 / 360 for C =
    // 300), so k is millimetres per degree.
    const double xC = (a.x + b.x) / 2, k = (b.x - a.x) / 366;
    auto labelAt = [&](double x) {
      for (const Element* e : d.OfKind(ElementKind::Label))
        if (std::fabs(e->points[0].x - x) < 1e-6) return e->text;
      return std::string("none");
    };
    // The centre column is labelled 0 in the north and -180 in the south; 20 degrees to the right
    // reads -20 and 160.
    EXPECT_EQ(labelAt(xC), c.centre) << c.latitude;
    EXPECT_EQ(labelAt(xC + 20 * k), c.rightOfCentre) << c.latitude;
    // Local noon: the sun stands due south (north) and the noon line runs down the centre.
    const auto noon = HourLines(d, LineFamily::Apparent, 12);
    ASSERT_FALSE(noon.empty());
    for (const Element* e : noon)
      for (const MmPoint& p : e->points) EXPECT_NEAR(p.x, xC, 0.05) << c.latitude;
  }
}

TEST(HatDial, CircumferenceAbove300IsReducedWithANoteAndTheBoxOnce) {
  SetCurrentLanguage(Language::German);
  // Within a run the reduction message is given only once, so the state is reset first and the
  // test does not depend on which tests ran before it.
  ResetHatReductionBoxForTests();
  const std::string note = "horizontale Monatsachse zu groß, wurde verkleinert";
  auto width = [](const Drawing& d) {
    const auto [a, b] = HatBox(d);
    return b.x - a.x;
  };
  auto noted = [&](const Drawing& d) {
    return std::any_of(d.Elements().begin(), d.Elements().end(), [&](const Element& e) { return e.text == note; });
  };
  DialSettings s = CylinderSite(1, 47.25);
  s.CylinderGnomonLength = 40;
  s.CylinderAxisLength = 300;
  const Drawing kept = BuildHatDial(s, TruePage());
  // A circumference of 300 stays as it is: the box is 300 * 366 / 360 = 305 mm wide.
  EXPECT_NEAR(width(kept), 300 * 366 / 360.0, 1e-9);
  EXPECT_FALSE(noted(kept));
  EXPECT_TRUE(kept.Messages().empty());
  s.CylinderAxisLength = 301;
  const Drawing first = BuildHatDial(s, TruePage());
  // 301 is reduced to the width of 300, and the note is printed on the drawing.
  EXPECT_NEAR(width(first), width(kept), 1e-9);
  EXPECT_TRUE(noted(first));
  ASSERT_EQ(first.Messages().size(), 1u);
  EXPECT_EQ(first.Messages()[0].text, note);
  // A second build still prints the note but gives no second message.
  const Drawing again = BuildHatDial(s, TruePage());
  EXPECT_TRUE(noted(again));
  EXPECT_TRUE(again.Messages().empty());
}

TEST(HatDial, MeanTimeLinesHaveAWiderBranchFrom21June) {
  DialSettings s = CylinderSite(1, 47.25);
  s.CylinderGnomonLength = 40;
  s.ApparentTimeLines = false;
  s.CylinderEotConstruction = true;
  // A single mean-time hour, 10 h, so that only its two branches are compared.
  s.EotTimeStart = s.EotTimeEnd = 10;
  s.LineWidth = 1;
  s.CylinderAxisLength = 250;
  const Drawing d = BuildHatDial(s, TruePage());
  const auto [a, b] = HatBox(d);
  const double xC = (a.x + b.x) / 2, top = a.y;
  std::vector<const Element*> thin, wide;
  // The branch from 21 June is drawn with weight 2 and pen 2; the other branch keeps the thin
  // stroke.
  for (const Element* e : HourLines(d, LineFamily::Mean, 10)) (e->stroke.weight == 2 ? wide : thin).push_back(e);
  ASSERT_FALSE(thin.empty());
  ASSERT_FALSE(wide.empty());
  for (const Element* e : wide) EXPECT_EQ(e->stroke.pen, 2);
  auto at = [&](int month, int day) {
    const SunPosition p = SunPositionAtTime(2021, DayOfYear(2021, month, day), true, 10, s.Latitude, s.Longitude, -15);
    // Same mapping as the hat test: the column is -azimuth * C / 360 from the centre and the depth
    // is L tan(altitude) below the top, with C = 250 and L = 40.
    return MmPoint{xC - p.Azimuth * 250 / 360.0, top + 40 * std::tan(p.Altitude * kRad)};
  };
  // Two dates with almost the same declination fall on different branches.
  for (const auto& [month, day, onWide] :
       {std::tuple{2, 15, false}, std::tuple{4, 20, false}, std::tuple{8, 23, true}, std::tuple{10, 27, true}}) {
    const MmPoint p = at(month, day);
    const double dWide = DistanceToLines(p, wide), dThin = DistanceToLines(p, thin);
    EXPECT_LT(onWide ? dWide : dThin, 0.3) << month << "/" << day;
    // The other branch must be more than 0.5 mm away, so the two branches are really apart at
    // these dates.
    EXPECT_GT(onWide ? dThin : dWide, 0.5) << month << "/" << day;
  }
}

TEST(HatDial, EquinoxDateLineIsSymmetricAboutTheCentreColumn) {
  DialSettings s = CylinderSite(1, 47.25);
  s.CylinderGnomonLength = 40;
  const Drawing d = BuildHatDial(s, TruePage());
  const auto [a, b] = HatBox(d);
  const double xC = (a.x + b.x) / 2;
  std::vector<const Element*> equinox;
  for (const Element* e : d.OfKind(ElementKind::DateLine))
    if (std::fabs(e->tag.declination.Deg()) < 1e-9) equinox.push_back(e);
  ASSERT_FALSE(equinox.empty());
  int n = 0;
  for (const Element* e : equinox)
    for (const MmPoint& p : e->points) {
      // Each vertex mirrored about the centre column must lie on the equinox line itself.
      EXPECT_LT(DistanceToLines({2 * xC - p.x, p.y}, equinox), 1e-6);
      ++n;
    }
  EXPECT_GT(n, 20);
  // The three-line choice keeps the solstices and the equinox.
  s.DateLineMode = '3';
  std::vector<double> kept;
  const Drawing threeLines = BuildHatDial(s, TruePage());  // kept alive while its elements are read
  for (const Element* e : threeLines.OfKind(ElementKind::DateLine)) kept.push_back(e->tag.declination.Deg());
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  // kept is sorted, so indices 1, 4 and 7 are expected in ascending order.
  EXPECT_EQ(kept, (std::vector<double>{s.ZodiacDeclinations[1], s.ZodiacDeclinations[4], s.ZodiacDeclinations[7]}));
}

TEST(HatDial, TooLongGnomonIsToldAndTheDialStillDrawn) {
  SetCurrentLanguage(Language::English);
  DialSettings s = CylinderSite(1, 47.25);
  s.CylinderGnomonLength = 110;
  const Drawing d = BuildHatDial(s, TruePage());
  ASSERT_EQ(d.Messages().size(), 1u);
  // The gnomon is too long for the page, yet the hour lines are still drawn.
  EXPECT_EQ(d.Messages()[0].text, "Horizontal Gnomon too long! Please change it.");
  EXPECT_FALSE(d.OfKind(ElementKind::HourLine).empty());
  const auto [a, b] = HatBox(d);
  // The box bottom is kept within 96% of the 188 mm inside the 5 mm margins.
  EXPECT_LE(b.y, 5 + 0.96 * 188);
  // The language is put back so that tests which do not set it see German.
  SetCurrentLanguage(Language::German);
}

TEST(PolarCylinderDial, MappingOfTheNodusShadow) {
  const double R = 100, g = 30, D = -10;
  // tau = acos(R / (R + g)) is the angle about the axis from the gnomon's direction to the tangent
  // point seen from the nodus. For R = 100 and g = 30: acos(0.769) = 0.693 rad, about 39.7
  // degrees.
  const double tau = PolarCylinderTau(R, g);
  EXPECT_NEAR(tau, std::acos(100.0 / 130.0), 1e-12);
  // Sun in the gnomon's direction: straight below the nodus.
  for (const double h : {10.0, 35.0, 60.0}) {
    const auto p = PolarCylinderShadow(D, h, R, g, D);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 0, 1e-12);
    // The nodus is g from the wall, so the shadow falls g tan h below it; h = 35 gives 21.0 mm.
    EXPECT_NEAR(p->y, g * std::tan(h * kRad), 1e-9);
  }
  // Beyond 90 degrees - tau from the gnomon's direction there is no point; just inside
  // there is one, close to the tangent point.
  const double limit = 90 - tau / kRad;
  for (const double side : {-1.0, 1.0}) {
    EXPECT_FALSE(PolarCylinderShadow(D + side * (limit + 0.01), 30, R, g, D));
    const auto near = PolarCylinderShadow(D + side * (limit - 0.01), 30, R, g, D);
    ASSERT_TRUE(near);
    // Just inside the limit the shadow lies near the tangent point, at an arc of tau R (69.3 mm),
    // on the same side as the sun's offset.
    EXPECT_LT(std::fabs(near->x), tau * R);
    EXPECT_GT(std::fabs(near->x), 0.95 * tau * R);
    EXPECT_EQ(near->x > 0, side > 0);
  }
  // A sun directly behind the gnomon gives no shadow on the wall.
  EXPECT_FALSE(PolarCylinderShadow(D + 180, 30, R, g, D));
}

TEST(PolarCylinderDial, ShadowOfTheNodusLiesOnItsHourLineBetweenItsDateLines) {
  SetCurrentLanguage(Language::German);
  struct Case {
    double latitude, declination;
  } const cases[] = {{47.25, -11.7}, {47.25, 35}, {-34, 170}};
  for (const Case& c : cases) {
    DialSettings s = CylinderSite(2, c.latitude);
    s.CylinderRadius = 60;
    s.PolarCylinderGnomon = 25;
    s.WallDeclination = c.declination;
    const MmPoint O{140, 30};
    const Drawing d = BuildPolarCylinderDial(s, TruePage(O));
    const double R = 60, g = 25;
    const Vec u = SunVector(c.declination, 0);
    // The nodus stands at radius R + g in the direction D, level with the page origin O.
    const Vec nodus{(R + g) * u.x, (R + g) * u.y, 0};
    std::vector<double> declinations;
    for (int i = 0; i <= 36; i += 6) declinations.push_back(s.EclipticDeclinations[i]);
    std::sort(declinations.begin(), declinations.end());
    int checked = 0;
    for (int day = 3; day < 365; day += 11) {
      for (double T = 7; T <= 17; T += 1) {
        const SunPosition sun = SunPositionAtTime(s.ReferenceYear, day, false, T, c.latitude, s.Longitude, s.ZoneMeridian);
        // Suns near the zenith are skipped as well as low ones, because their shadows fall steeply
        // down the wall.
        if (sun.Altitude < 2 || sun.Altitude > 85) continue;
        const auto hit = HitCylinder(nodus, SunVector(sun.Azimuth, sun.Altitude), R);
        if (!hit) continue;
        // Unrolled around the foot: the arc from the gnomon's direction, positive to
        // the side of azimuth D - 90 (to the right when looking at the foot from outside).
        const double theta = std::atan2(hit->y, hit->x) / kRad;
        // remainder gives the angle in [-180, 180] from the gnomon's direction. Example: theta = D
        // + 20 with R = 60 gives an arc of -20.9 mm, to the left of O.
        const double arc = -std::remainder(theta - c.declination, 360.0) * kRad * R;
        const MmPoint p{O.x + arc, O.y - hit->z};
        // Points below the 193 mm page edge are skipped, and so are points at the tangent edge,
        // where the hour line's samples spread far apart.
        if (p.y > 193 || std::fabs(std::remainder(theta - c.declination, 360.0)) * kRad > PolarCylinderTau(R, g) - 1e-3)
          continue;
        const std::string where = "lat " + std::to_string(c.latitude) + " D " + std::to_string(c.declination) +
                                  " day " + std::to_string(day) + " T " + std::to_string(T);
        EXPECT_LT(DistanceToLines(p, HourLines(d, LineFamily::Apparent, T)), 0.2) << where;
        ExpectBetweenDateLines(d, declinations, sun.Declination, p, O.y, where);
        ++checked;
      }
    }
    EXPECT_GT(checked, 60) << c.latitude << " " << c.declination;
  }
}

TEST(PolarCylinderDial, FullHourLinesComeOutOfThePolePoint) {
  DialSettings s = CylinderSite(2, 47.25);
  s.CylinderRadius = 60;
  s.PolarCylinderGnomon = 25;
  s.WallDeclination = 0;
  s.DialTimeStart = 10;
  s.DialTimeEnd = 14;
  const Drawing d = BuildPolarCylinderDial(s, TruePage(MmPoint{140, 80}));
  const auto poles = d.OfKind(ElementKind::StyleTriangle);
  ASSERT_EQ(poles.size(), 1u);
  // The pole point is the midpoint of the style triangle's first two points.
  const MmPoint pole{(poles[0]->points[0].x + poles[0]->points[1].x) / 2,
                     (poles[0]->points[0].y + poles[0]->points[1].y) / 2};
  EXPECT_LT(pole.y, 80);  // the style rises from the nodus towards the pole
  for (int hour = 10; hour <= 14; ++hour) {
    const auto lines = HourLines(d, LineFamily::Apparent, hour);
    ASSERT_FALSE(lines.empty()) << hour;
    // Each full hour from 10 to 14 must pass within 0.5 mm of the pole point.
    EXPECT_LT(DistanceToLines(pole, lines), 0.5) << hour;
  }
}

TEST(CylinderDials, TemporalHoursBeyond65DegreesGiveTheNoticeAndNoPlotFile) {
  SetCurrentLanguage(Language::German);
  for (const int kind : {1, 2}) {
    for (const double latitude : {65.0, 66.0, -66.0}) {
      DialSettings s = CylinderSite(kind, latitude);
      s.TemporalHours = true;
      // 65 itself is still allowed; beyond 65 in either hemisphere the dial is refused.
      const bool refused = std::fabs(latitude) > 65;
      const Drawing d = kind == 1 ? BuildHatDial(s, TruePage()) : BuildPolarCylinderDial(s, TruePage(MmPoint{140, 40}));
      EXPECT_EQ(d.OfKind(ElementKind::HourLine).empty(), refused) << kind << " " << latitude;
      const auto notice = d.OfKind(ElementKind::Message);
      const bool titled = std::any_of(notice.begin(), notice.end(), [&](const Element* e) {
        // The notice title differs between the two kinds; the hat dial's title has a trailing
        // space.
        return e->text == (kind == 1 ? "ZYLINDER - SONNENUHR " : "Zylindersonnenuhr");
      });
      EXPECT_EQ(titled, refused) << kind << " " << latitude;

      ScriptedUserInterface ui;
      ScopedUserInterface scoped(ui);
      std::ostringstream plot;
      HpglWriter writer(plot);
      DialPlotRequest request;
      // A refused dial gives false, writes nothing and shows the German notice.
      EXPECT_EQ(WriteCylinderDialPlot(writer, s, request, nullptr), !refused);
      EXPECT_EQ(plot.str().empty(), refused);
      EXPECT_EQ(ui.Showed("Temporalstunden sind in dieser geogr. Breite nicht möglich!"), refused);
    }
  }
}

TEST(CylinderDials, ItalianAndBabylonianHoursBeyond65DegreesAreSkippedWithTheirBox) {
  SetCurrentLanguage(Language::German);
  for (const int kind : {1, 2}) {
    for (const double latitude : {60.0, 66.0}) {
      DialSettings s = CylinderSite(kind, latitude);
      s.BabylonianHours = s.ItalianHours = true;
      const Drawing d = kind == 1 ? BuildHatDial(s, TruePage()) : BuildPolarCylinderDial(s, TruePage(MmPoint{140, 40}));
      // Only northern latitudes are tried; at 66 the Babylonian and Italian lines go and the
      // apparent lines stay.
      const bool far = latitude > 65;
      const auto drawn = [&](LineFamily family) {
        const auto lines = d.OfKind(ElementKind::HourLine);
        return std::any_of(lines.begin(), lines.end(), [&](const Element* e) { return e->tag.family == family; });
      };
      EXPECT_EQ(drawn(LineFamily::Babylonian), !far) << kind << " " << latitude;
      EXPECT_EQ(drawn(LineFamily::Italian), !far) << kind << " " << latitude;
      EXPECT_TRUE(drawn(LineFamily::Apparent)) << kind << " " << latitude;
      const bool told = std::any_of(d.Messages().begin(), d.Messages().end(), [](const DrawingMessage& m) {
        return m.text.find("Italische und Babylonische Stunden") != std::string::npos;
      });
      EXPECT_EQ(told, far) << kind << " " << latitude;
    }
  }
}

TEST(CylinderDials, PlotFileHeaderCentreGridLegendAndDxf) {
  SetCurrentLanguage(Language::German);
  for (const int kind : {1, 2}) {
    DialSettings s = CylinderSite(kind, 47.25);
    s.CylinderGnomonLength = 50;
    s.CylinderRadius = 40;
    s.PolarCylinderGnomon = 20;
    for (const int k : {1, 25}) {
      ScriptedUserInterface ui;
      ScopedUserInterface scoped(ui);
      std::ostringstream plot;
      HpglWriter writer(plot, k);
      DialPlotRequest request;
      request.grid.ask = false;
      request.grid.millimetres = 10;
      ASSERT_TRUE(WriteCylinderDialPlot(writer, s, request, nullptr));
      const std::string text = plot.str();
      // The page is 16157 x 11038 plotter units, multiplied by k in the 25-times file.
      const std::string W = std::to_string(16157 * k), H = std::to_string(11038 * k);
      EXPECT_EQ(text.rfind("IN;VS 1;PA;IW 0 0 " + W + " " + H + ";PU 0 0;EA " + W + " " + H + ";;SP 4;PU 0 0;", 0), 0u)
          << kind;
      // The grid through the centre at 8200 / 9700 units.
      const std::string centre = std::to_string(8200 * k) + " " + std::to_string(9700 * k);
      // Pen 9 draws the grid, which starts with a circle of radius 80 around the centre at 8200 /
      // 9700.
      EXPECT_NE(text.find(";SP 9;PU " + centre + ";CI 80;"), std::string::npos) << kind << " " << k;
      // The hat dial's centre column runs down from the top edge there; the polar-style
      // dial's reachable strip passes through it.
      const double half = PolarCylinderTau(40, 20) * 40 * 40 * k;
      const std::string through = kind == 1 ? "PU " + centre + ";PD " + std::to_string(8200 * k) + " "
                                            : "PU " + HpglInt(8200 * k - half) + " " + std::to_string(9700 * k) +
                                                  ";PD " + HpglInt(8200 * k + half) + " " + std::to_string(9700 * k);
      EXPECT_NE(text.find(through), std::string::npos) << kind << " " << through;
      EXPECT_EQ(text.find("Zylinderradius =") != std::string::npos, kind == 2);
      if (kind == 2) {
        EXPECT_NE(text.find("Zylinderradius = 40.00 mm"), std::string::npos);
      }
      // Pen 8 appears only when an altitude scale is asked for, and this request asks for none.
      EXPECT_EQ(text.find(";SP 8;"), std::string::npos);  // no altitude scale asked for
      EXPECT_EQ(text.substr(text.size() - 9), ";SP 0;IN;");
      // 16157 units / 40 = 403.925 mm, so the DXF must hold the frame edge at 403.9.
      if (k == 25) {
        // In millimetres: the page frame's right edge at 403.9 mm.
        const DxfConversion dxf = ConvertHpglText(text, 1, DxfUnitScaleOf(s));
        ASSERT_TRUE(dxf.converted);
        EXPECT_TRUE(dxf.faults.empty());
        EXPECT_NE(dxf.dxf.find("403.9"), std::string::npos);
      }
    }
  }
}

TEST(CylinderDials, PlacedOriginMovesThePlotFileCentre) {
  DialSettings s = CylinderSite(2, 47.25);
  s.CylinderRadius = 40;
  s.PolarCylinderGnomon = 20;
  std::ostringstream plot;
  HpglWriter writer(plot);
  DialPlotRequest request;
  request.grid.ask = false;
  request.grid.millimetres = 10;
  request.canvasWidth = 1000;
  request.canvasHeight = 700;
  request.footPlaced = true;
  request.view.foot = {250, 350};
  ASSERT_TRUE(WriteCylinderDialPlot(writer, s, request, nullptr));
  // With a placed foot, the centre follows the screen point converted to page units instead of the
  // fixed 8200 / 9700.
  const std::string centre = std::to_string(ScreenToPageX(250, 1000)) + " " + std::to_string(ScreenToPageY(350, 700));
  EXPECT_NE(plot.str().find(";SP 9;PU " + centre + ";CI 80;"), std::string::npos);
}

TEST(CylinderDials, CanvasAndPrinterDrawThroughTheRegistry) {
  SetCurrentLanguage(Language::English);
  for (const int kind : {1, 2}) {
    DialSettings s = CylinderSite(kind, 47.25);
    s.CylinderRadius = 40;
    s.PolarCylinderGnomon = 20;
    for (const bool onScreen : {true, false}) {
      RecordingSurface canvas(onScreen ? 1120 : 2800, onScreen ? 790 : 2000);
      DrawingView view;
      view.foot = onScreen ? PointD{560, 150} : PointD{1400, 400};
      DrawingMessages messages;
      view.messages = &messages;
      // Both kinds go through the type registry, on a screen-sized and on a printer-sized surface,
      // and each must draw more than 200 lines.
      ASSERT_TRUE(ConstructDial(canvas, onScreen, view, s));
      EXPECT_TRUE(canvas.HasText(" Cylinder Sundial")) << kind;
      EXPECT_TRUE(canvas.HasText(kind == 1 ? " (Hat Dial)" : " (Polar Style)")) << kind;
      EXPECT_GT(canvas.OpsOfKind(RecordingSurface::Kind::Line).size(), 200u) << kind << onScreen;
    }
  }
  // The language is put back to German for the tests that follow.
  SetCurrentLanguage(Language::German);
}

}  // namespace
}  // namespace skiagraf

namespace skiagraf {
namespace {

// Saving asks the grid question for both cylinder dials, and not for a dial it
// refuses: the window asks before the save, as here, and the save draws the grid of
// the answer.
TEST(CylinderDials, SavingAsksForTheGridAndItsSpacing) {
  SetCurrentLanguage(Language::German);
  const std::string file = ::testing::TempDir() + "skiagraf-cylinder-grid.plt";
  for (const int kind : {1, 2}) {
    for (const bool refused : {false, true}) {
      // The refused case is latitude 70 with temporal hours, which the tests above show to be
      // refused beyond 65.
      DialSettings s = CylinderSite(kind, refused ? 70 : 47.25);
      s.TemporalHours = refused;
      s.CylinderRadius = 40;
      s.PolarCylinderGnomon = 20;
      ScriptedUserInterface ui;
      ScopedUserInterface scoped(ui);
      // The scripted answers are used in order: Yes to the grid question, then "20" for the
      // spacing.
      ui.answers.push_back(Answer::Yes);
      ui.inputs.push_back(std::string("20"));
      DialPlotRequest request;
      request.fileName = file;
      // The spacing is asked only when the grid question applies to the dial.
      if (PlotFileAsksForGrid(s, request.view.zoom)) request.grid.millimetres = AskGridSpacing();
      const PlotSaveResult result = SaveDialPlotFile(s, request);
      EXPECT_EQ(result.saved, !refused) << kind;
      // A refused dial is not saved and the grid question is never shown.
      EXPECT_EQ(ui.Showed("Soll zusätzlich das Koordinatennetz gezeichnet werden?"), !refused) << kind;
      if (!refused) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A grid of 20 mm (800 plotter units) through the centre at 8200 / 9700.
        EXPECT_NE(text.find(";SP 9;PU 8200 9700;CI 80;PU 200 100;PD 200 "), std::string::npos) << kind;
        EXPECT_NE(text.find("PU 1000 100;PD 1000 "), std::string::npos) << kind;
      }
      // The file is removed after each round, so a later round cannot read a file saved by an
      // earlier one.
      std::remove(file.c_str());
    }
  }
}

}  // namespace
}  // namespace skiagraf
