#include "dials/azimuthal/AzimuthalShadow.h"

#include <cmath>

#include "astro/Ephemeris.h"
#include "dials/azimuthal/AzimuthalDial.h"

namespace skiagraf {

namespace {

class AzimuthalInstrument : public ShadowInstrument {
 public:
  AzimuthalInstrument(const DialSettings& s, MmPoint centre, double plateRadius)
      : centre_(centre),
        plateRadius_(plateRadius),
        zodiac_(s.ZodiacDateCircles),
        summerOutside_(s.SummerArcOutside),
        solstice_(s.SolsticeDeclination),
        daysInYear_(DayOfYear(s.ReferenceYear, 12, 31)),
        year_(s.ReferenceYear) {}

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    const double level = std::hypot(sun.toSun.east, sun.toSun.north);
    if (level < 1e-6) {  // the sun in the zenith has no azimuth
      c.none = NoShadow::NoPoint;
      return c;
    }
    // The plate: the circles lie one day's width apart, that width being
    // R0 x 365 / (480 x 410); the outermost lies 45 widths inside the rim, the
    // innermost 365 widths further in. Calendar circles grow outwards with the day of
    // the year, circles of declination outwards from the summer solstice to the
    // winter solstice; "summer arc outside" turns both round.
    const double width = plateRadius_ * 365.0 / (480.0 * 410.0);
    const double outermost = plateRadius_ - 45 * width, innermost = outermost - 365 * width;
    double share;  // of the way from the innermost circle to the outermost
    if (zodiac_) {
      share = (solstice_ - sun.declination) / (2 * solstice_);
      if (summerOutside_) share = 1 - share;
    } else {
      const double day = std::floor(sun.day);
      share = (summerOutside_ ? daysInYear_ - day : day) / 365.0;
    }
    const double r = innermost + share * (outermost - innermost);
    // Page x runs east, page y south.
    c.tip = {centre_.x + r * sun.toSun.east / level, centre_.y - r * sun.toSun.north / level};
    c.outline.push_back({centre_, c.tip});
    return c;
  }

 private:
  MmPoint centre_;
  double plateRadius_;
  bool zodiac_, summerOutside_;
  double solstice_;
  int daysInYear_, year_;
};

}  // namespace

namespace {

// The centre of a whole circle drawn as a closed polyline (its last point closes it)
// and its radius.
MmPoint CircleCentre(const std::vector<MmPoint>& points) {
  MmPoint centre{0, 0};
  const double n = static_cast<double>(points.size() - 1);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) centre = {centre.x + points[i].x / n, centre.y + points[i].y / n};
  return centre;
}

double CircleRadius(const std::vector<MmPoint>& points) {
  const MmPoint c = CircleCentre(points);
  return std::hypot(points.front().x - c.x, points.front().y - c.y);
}

}  // namespace

DialShadowModel AzimuthalShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  const AzimuthalPage page = CanvasAzimuthalPage(s, width, height, true, view);
  DialShadowModel m;
  m.page = CanvasPageTransform(width, true, view);
  m.drawing = BuildAzimuthalDial(s, page);
  if (!m.drawing.Refused()) {
    // The plate stands where the drawing put it: the centre of its date circles.
    const auto circles = m.drawing.OfKind(ElementKind::DateLine);
    if (!circles.empty() && circles.front()->points.size() > 2)
      m.instrument = std::make_shared<AzimuthalInstrument>(s, CircleCentre(circles.front()->points), page.plateRadius);
    // Calendar circles stand for days: the declination goes down and up again across
    // them, so that it cannot be read between two circles. The drawing read holds
    // them as plain lines; the shadow reads the time alone. Circles of declination
    // are read as they are.
    // With mean time the lines are read along the day's path: the circle of the sun's
    // declination, found among the circles as date lines. Near a solstice the lines of
    // mean time run almost along the circles, where their distances across give no time.
    if (s.ZodiacDateCircles && s.MeanTimeConstruction) {
      Drawing read(m.drawing.WidthMm(), m.drawing.HeightMm());
      for (Element e : m.drawing.Elements()) {
        if (e.tag.kind == ElementKind::DateLine) e.tag.dateScale = false;
        read.Add(std::move(e));
      }
      read.Messages() = m.drawing.Messages();
      m.drawing = std::move(read);
    }
    if (!s.ZodiacDateCircles) {
      // Each calendar circle is still the path of its day's shadow: with mean time the
      // lines are read along it, the circles ordered by their radius.
      Drawing read(m.drawing.WidthMm(), m.drawing.HeightMm());
      for (Element e : m.drawing.Elements()) {
        if (e.tag.kind == ElementKind::DateLine) {
          if (s.MeanTimeConstruction && e.points.size() > 2) {
            e.tag.dayPathOnly = true;
            e.tag.value = CircleRadius(e.points);
          } else {
            e.tag.kind = ElementKind::Label;
          }
        }
        read.Add(std::move(e));
      }
      read.Messages() = m.drawing.Messages();
      m.drawing = std::move(read);
    }
  }
  return m;
}

}  // namespace skiagraf
