/*
 * Draws a construction aid for a ham-shaped altitude dial and keeps the hour points a user marks
 * on it. Seven date points sit on a circle, placed by declination. From each one a ray rises at
 * the sun's altitude for an hour, and where two dates' rays cross lies an hour point. BuildHamAid
 * writes the origin and scale into the HamAid, and RecordHamPoint reads them, so clicks are only
 * converted correctly after a build. In mark mode the drawing shows the stored points instead of
 * the rays.
 */
#include "dials/ham/HamDial.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/NumberFormat.h"
#include "dials/common/DialText.h"
#include "dials/planar/PlanarDial.h"

namespace skiagraf {

namespace {

// Hours from noon of the altitude table, and the hours whose crossings are marked.
constexpr int kLastHour = 8;
// A construction circle below this radius (mm) cannot be worked with; the aid then
// uses kFallbackSize.
constexpr double kSmallestSize = 5;
constexpr double kFallbackSize = 40;

// A length below 5 mm is replaced, not clamped: 3 gives 40, while 5 stays 5.
double Size(const DialSettings& s) {
  return s.AltitudeGnomonLength >= kSmallestSize ? s.AltitudeGnomonLength : kFallbackSize;
}

}  // namespace

// Counts only the set slots; RecordHamPoint fills slots in order, but this does not rely on that.
int HamAid::Count() const {
  int n = 0;
  for (const Mark& m : marks) n += m.set;
  return n;
}

// A function-local static, so every caller shares one aid that lives for the whole program.
HamAid& SharedHamAid() {
  static HamAid aid;
  return aid;
}

std::array<double, 7> HamDeclinations() {
  std::array<double, 7> d{};
  // Seven dates 30 degrees of the year apart: j=1 gives cos(-180°)·23.5 = -23.5, j=4 gives 0, j=7
  // gives +23.5. Index 0 is therefore the winter solstice and index 6 the summer one.
  for (int j = 1; j <= 7; ++j) d[static_cast<size_t>(j - 1)] = 23.5 * std::cos((30.0 * j - 210) * kDegToRad);
  return d;
}

double HamAltitude(double latitude, double delta, int hours) {
  // The hour angle is 15 degrees per hour from noon. The clamp keeps rounding just past ±1 from
  // making asin return NaN.
  const double phi = latitude * kDegToRad, d = delta * kDegToRad, H = 15.0 * hours * kDegToRad;
  const double x = std::sin(phi) * std::sin(d) + std::cos(phi) * std::cos(d) * std::cos(H);
  return std::asin(std::clamp(x, -1.0, 1.0)) / kDegToRad;
}

PointD HamDatePoint(PointD origin, double radius, double stretch, double equinox, double delta) {
  // The angle is stretch × declination + equinox, in degrees. With equinox 0 and declination 0 the
  // point lies a radius to the left of the origin; a positive angle moves it up, because y grows
  // downwards.
  const double a = (stretch * delta + equinox) * kDegToRad;
  return {origin.x - radius * std::cos(a), origin.y - radius * std::sin(a)};
}

std::optional<PointD> HamRayCrossing(PointD a, double altA, PointD b, double altB) {
  // An altitude of ±90 degrees has no finite slope, so there is no crossing.
  if (std::fabs(std::cos(altA * kDegToRad)) < 1e-12 || std::fabs(std::cos(altB * kDegToRad)) < 1e-12)
    return std::nullopt;
  const double ta = std::tan(altA * kDegToRad), tb = std::tan(altB * kDegToRad);
  // Equal slopes: the rays are parallel and have no crossing.
  if (std::fabs(tb - ta) < 1e-9) return std::nullopt;
  // Both rays run towards +x and t is the x offset from b. Setting a.y + (b.x − a.x + t)·ta equal
  // to b.y + t·tb and solving for t gives this line.
  const double t = ((a.y - b.y) - (a.x - b.x) * ta) / (tb - ta);
  return PointD{b.x + t, b.y + t * tb};
}

bool RecordHamPoint(HamAid& aid, PointD at) {
  // Refuses when kLimit points are stored; otherwise the first free slot is used.
  if (aid.Count() >= HamAid::kLimit) return false;
  for (HamAid::Mark& m : aid.marks) {
    if (m.set) continue;
    const double dx = at.x - aid.origin.x, dy = at.y - aid.origin.y;
    // Stored as a distance in construction millimetres and a direction in degrees about the
    // origin. A later build with another page size redraws the points at its own origin and scale.
    m.distance = std::hypot(dx, dy) / aid.scale;
    if (std::fabs(dx) <= 1e-4) m.direction = dy >= 0 ? 90 : -90;
    else m.direction = std::atan(dy / dx) / kDegToRad + (dx < 0 ? 180 : 0);
    m.set = true;
    return true;
  }
  return false;
}

void ClearHamPoints(HamAid& aid) {
  // Clearing also leaves mark mode, so the next build shows the construction again.
  aid.marks = {};
  aid.markMode = false;
}

void ShowHamPoints(HamAid& aid) { aid.markMode = true; }

std::string HamPointsFullMessage() {
  return Bilingual("Es sind schon 8 Stundenpunkte gespeichert!", "8 hour points are stored already!");
}

Drawing BuildHamAid(const DialSettings& s, HamAid& aid, double W, double H, bool onScreen, const PageTransform& page) {
  Drawing d(W / page.unitsPerMm, H / page.unitsPerMm);
  const auto mm = [&](PointD p) { return page.ToMm(p); };
  const auto len = [&](double units) { return units / page.unitsPerMm; };
  // u is page units per construction mm: on screen H/105 rounded, at least 1; 20 when printing.
  const double u = onScreen ? std::max(1.0, std::round(H / 105)) : 20;
  const double S = Size(s);
  const double R = S * u;
  const PointD O{W / 2, H / 2};
  // Stored so that RecordHamPoint can convert clicks on this drawing.
  aid.origin = O;
  aid.scale = u;
  const double phi = s.Latitude, k = s.HamStretchFactor, e = aid.equinox;
  const std::array<double, 7> delta = HamDeclinations();
  std::array<PointD, 7> P{};
  for (size_t j = 0; j < 7; ++j) P[j] = HamDatePoint(O, R, k, e, delta[j]);

  const auto pen = [&](int n) { return Stroke(n, PaletteColor(s, n), s.LineWidth); };
  const auto circle = [&](ElementTag tag, Stroke stroke, PointD c, double r) {
    Element el;
    el.shape = Shape::Ellipse;
    el.tag = std::move(tag);
    el.stroke = stroke;
    el.points = {mm({c.x - r, c.y - r}), mm({c.x + r, c.y + r})};
    d.Add(el);
  };
  const Stroke blue(0, {0, 0, 255}, 1), red(0, {255, 0, 0}, 1);
  for (size_t j = 0; j < 7; ++j) {
    ElementTag tag(ElementKind::DateMark);
    tag.declination = Angle::Degrees(delta[j]);
    circle(tag, blue, P[j], 6);
  }
  circle(ElementTag(ElementKind::Frame), red, O, R);
  circle(ElementTag(ElementKind::Frame), red, O, R / 30);

  // A crossing far beyond the construction circle (rays that are nearly parallel, as on
  // the equator) is of no use to the aid and would lie beyond any page: left out.
  const auto useful = [&](const std::optional<PointD>& X) {
    // With R = 40 mm and u = 5, crossings farther than 4000 units from the origin are dropped.
    return X && std::hypot(X->x - O.x, X->y - O.y) <= 20 * R;
  };
  if (!aid.markMode) {
    // Rays of each date with those of the winter solstice (date 1), drawn from the
    // summer point P7 towards their crossing and a tenth beyond.
    for (int i = 0; i <= kLastHour; ++i) {
      const double h1 = HamAltitude(phi, delta[0], i);
      for (size_t j = 1; j < 7; ++j) {
        const auto X = HamRayCrossing(P[j], HamAltitude(phi, delta[j], i), P[0], h1);
        if (!useful(X)) continue;
        ElementTag tag(ElementKind::AltitudeLine, LineFamily::None, 12 + i);
        tag.declination = Angle::Degrees(delta[j]);
        const PointD from = P[6];
        // The ray from P7 is drawn only when the crossing lies lower on the page than P7, and it
        // is drawn on to 1.1 times the distance.
        if (from.y - 0.1 < X->y)
          d.Line(tag, pen(static_cast<int>(j) + 1),
                 {mm(from), mm({from.x + 1.1 * (X->x - from.x), from.y + 1.1 * (X->y - from.y)})});
        // The winter ray is drawn once per hour, with the first pairing only.
        if (j == 1) d.Line(tag, pen(1), {mm(P[0]), mm(*X)});
      }
    }
    // The hour points: crossings of the rays of dates 1 and 3, 3 and 5, 5 and 7.
    const double half = onScreen ? 8 : 20;
    // Hours 2 to 7 from noon, each crossing marked with an X of half-size `half`.
    for (int i = 2; i <= 7; ++i)
      for (size_t a : {0u, 2u, 4u}) {
        const auto X = HamRayCrossing(P[a], HamAltitude(phi, delta[a], i), P[a + 2], HamAltitude(phi, delta[a + 2], i));
        if (!useful(X)) continue;
        ElementTag tag(ElementKind::HourLine, LineFamily::None, 12 + i);
        tag.declination = Angle::Degrees(delta[a]);
        const Stroke cross = pen(static_cast<int>(a) + 3);
        d.Line(tag, cross, {mm({X->x - half, X->y - half}), mm({X->x + half, X->y + half})});
        d.Line(tag, cross, {mm({X->x - half, X->y + half}), mm({X->x + half, X->y - half})});
      }
  } else {
    // The marked hour points, joined in their order.
    std::vector<MmPoint> path;
    for (const HamAid::Mark& m : aid.marks) {
      if (!m.set) continue;
      // Polar marks are turned back into page units with this build's origin and u.
      const PointD p{O.x + m.distance * u * std::cos(m.direction * kDegToRad),
                     O.y + m.distance * u * std::sin(m.direction * kDegToRad)};
      circle(ElementTag(ElementKind::HourNumber), red, p, 5);
      path.push_back(mm(p));
    }
    // A single point gives no line, only its circle.
    if (path.size() >= 2) d.Line(ElementTag(ElementKind::HourLine), Stroke(1, {0, 0, 0}, s.LineWidth), path);
  }

  // Texts.
  const double font = len(onScreen ? 14 : 35);
  TextStyle title;
  title.bold = true;
  title.sizeMm = font * 1.5;
  TextStyle line;
  line.sizeMm = font;
  const Stroke text = pen(4);
  const ElementTag block(ElementKind::TitleBlock);
  // The title block starts at a 1/25 margin from the top-left corner.
  MmPoint at = mm({W / 25, H / 25});
  d.Text(block, text, at, Bilingual("Schinkensonnenuhr", "Ham dial"), title);
  at.y += title.sizeMm * 1.6;
  const std::vector<std::string> lines = {
      std::string(Bilingual("Geogr. Breite = ", "Latitude = ")) + FormatReal(phi, 6, 2) + Bilingual(" Grad", " deg "),
      std::string(Bilingual("Ortszeit", "Local time")) + " = " + Bilingual(" Wahre Ortszeit", " Local Apparent Time"),
      std::string(Bilingual("Durchmesser", "Diameter")) + " = " + FormatReal(S, 5, 1) + " mm",
      std::string(Bilingual("Streckungsfaktor [1.2 ...3.]) = ", "Stretch factor [1.2 ...3.]) = ")) + FormatReal(k, 5, 2),
      std::string(Bilingual("Position Aequinox [deg] = ", "Position of equinox [deg] = ")) + FormatReal(e, 6, 1)};
  for (const std::string& l : lines) {
    d.Text(block, text, at, l, line);
    at.y += font * 1.4;
  }
  const std::array<const char*, 3> instructions = {
      Bilingual("<Alt> + linker Mausclick: Stundenpunkte löschen", "<Alt> + left mouse click: clear the hour points"),
      Bilingual("<Strg> + linker Mausclick: (max.8) Stundenpunkte markieren",
                "<Ctrl> + left mouse click: mark (at most 8) hour points"),
      Bilingual("<Shift> + linker Mausclick: markierte Stundenpunkte zeichnenn",
                "<Shift> + left mouse click: draw the marked hour points")};
  // Three instruction lines are stacked upward from the bottom margin.
  MmPoint low = mm({W / 25, H - H / 25});
  low.y -= font * 1.4 * 3;
  for (const char* l : instructions) {
    d.Text(block, text, low, l, line);
    low.y += font * 1.4;
  }
  return d;
}

void DrawHamAid(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  // Without a ham aid in the view nothing is painted.
  if (!view.ham) return;
  const PageTransform page = CanvasPageTransform(surface.Width(), onScreen, view);
  const Drawing d = BuildHamAid(s, *view.ham, surface.Width(), surface.Height(), onScreen, page);
  PageLayout layout;
  layout.widthMm = d.WidthMm();
  layout.heightMm = d.HeightMm();
  PaintDrawing(d, surface, page, layout);
}

}  // namespace skiagraf
