#include "dials/azimuthal/AzimuthalAltitudeDial.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "astro/RiseSet.h"
#include "astro/SunPosition.h"
#include "base/NumberFormat.h"
#include "dials/DialPlotFile.h"
#include "dials/azimuthal/AzimuthalParts.h"
#include "dials/common/DialText.h"
#include "dials/planar/PlanarGeometry.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// Temporal hours are refused where the azimuthal dial with date circles refuses them.
constexpr double kTemporalLimit = kTemporalLatitudeLimit + 1;

// The horizontoscope in the vertical plane of one azimuth: x along the plate towards
// the sun, z up, the dome's centre on the plate, the eye at (0, eye). The dome point
// at the angle theta from its top reflects the eye's line of sight into the sky at
// `altitude`; the line of sight meets the plate at `radius`.
struct DomeView {
  double altitude = 0;
  double radius = 0;
};

DomeView DomeViewAt(double theta, double eye, double dome) {
  const double px = dome * std::sin(theta), pz = dome * std::cos(theta);
  double vx = px, vz = pz - eye;
  const double length = std::hypot(vx, vz);
  vx /= length;
  vz /= length;
  const double nx = std::sin(theta), nz = std::cos(theta);
  const double along = vx * nx + vz * nz;
  const double sx = vx - 2 * along * nx, sz = vz - 2 * along * nz;
  return {std::atan2(sz, sx) / kDegToRad, px * eye / (eye - pz)};
}

// The dome point that shows the altitude: from the top (90 degrees) the reflected
// sky sinks steadily to below the horizon at the dome's outline seen from the eye.
double DomeAngleOf(double altitude, double eye, double dome) {
  double lo = 0, hi = std::acos(std::min(1.0, dome / eye));
  for (int i = 0; i < 80; ++i) {
    const double mid = (lo + hi) / 2;
    if (DomeViewAt(mid, eye, dome).altitude > altitude) lo = mid;
    else hi = mid;
  }
  return (lo + hi) / 2;
}

double DomeRadiusOf(double altitude, double eye, double dome) {
  return DomeViewAt(DomeAngleOf(altitude, eye, dome), eye, dome).radius;
}

// Ecliptic longitude 90 + 30 k: the signs that begin there, numbered 1..12.
std::string SignNumbers(int k) {
  const int L = 90 + 30 * k;
  const int a = (L / 30) % 12 + 1, b = ((180 - L + 360) % 360) / 30 + 1;
  return a == b ? std::to_string(a) : std::to_string(a) + "/" + std::to_string(b);
}

struct DayPath {
  double declination;
  int pen;
  int weight;
  LineFamily family;
  std::string label;      // written at the sunrise end of the path
  std::string dateLabel;  // the tag's date
};

class AltitudeCircleBuilder {
 public:
  AltitudeCircleBuilder(const DialSettings& s, const AzimuthalPage& page, const HorizonProfile* profile, Drawing& d)
      : s_(s), page_(page), profile_(profile), d_(d) {
    centre_ = {0.57 * (page.width - 2 * page.margin) + page.margin, page.height / 2};
    p_ = AltitudeCircleProjectionFor(s.AltitudeCircleSpacing, kAltitudeHorizonShare * page.plateRadius,
                                     s.AzimuthObserverDistance);
  }

  void Build() {
    DrawAzimuthalFrame(d_, s_, page_);
    Plate();
    AltitudeCircles();
    if (profile_) Skyline();
    DatePaths();
    // Without the equation of time a line depends on the sun's declination alone and
    // is walked once, from the summer to the winter solstice; with it, over the year,
    // as a figure-eight.
    std::vector<double> year, half;
    for (int d = 1; d <= LastDay(); d += 2) year.push_back(d);
    if (year.back() != LastDay()) year.push_back(LastDay());
    const int june = DayOfYear(s_.ReferenceYear, 6, 21), december = DayOfYear(s_.ReferenceYear, 12, 21);
    for (int d = june; d < december; d += 2) half.push_back(d);
    half.push_back(december);
    // The figure-eights are drawn as the branches of the two half years, meeting at the
    // solstices.
    year = AzimuthalDaysWithSolstices(s_, year);
    for (const AzimuthalHourKind& kind : AzimuthalHourKinds(s_)) {
      const bool mean = kind.family == HourFamily::Ordinary && s_.MeanTimeConstruction;
      DrawAzimuthalHourLines(d_, s_, page_, centre_, kind, mean ? year : half,
                             [&](double, const LineSun& sun) { return AltitudeCircleRadius(p_, sun.altitude); },
                             [&](const LineSun& sun) {
                               return profile_ && sun.altitude < ProfileElevation(*profile_, sun.azimuth);
                             },
                             mean);
    }
    Labels();
  }

 private:
  int LastDay() const { return DayOfYear(s_.ReferenceYear, 12, 31); }
  Stroke Pen(int pen, int extra = 0) const {
    Stroke st = AzimuthalPen(s_, pen);
    st.weight += extra;
    return st;
  }
  MmPoint At(double altitude, double azimuth) const {
    return AzimuthalPoint(centre_, AltitudeCircleRadius(p_, altitude), azimuth);
  }
  std::vector<MmPoint> Circle(double r) const {
    std::vector<MmPoint> pts;
    for (int i = 0; i <= 180; ++i) pts.push_back(AzimuthalPoint(centre_, r, i * 2.0));
    return pts;
  }

  // The rim of the plate, the azimuth ticks every 10 degrees between the horizon and
  // the rim (longer every 30), the centre cross and the compass words.
  void Plate() {
    const double rim = page_.plateRadius, horizon = p_.horizon;
    d_.Line(ElementTag(ElementKind::Label), Pen(4), Circle(rim));
    for (int a = 0; a < 360; a += 10) {
      const double out = horizon + (rim - horizon) * (a % 30 == 0 ? 0.8 : 0.45);
      d_.Line(ElementTag(ElementKind::Label), Pen(4),
              {AzimuthalPoint(centre_, horizon, a), AzimuthalPoint(centre_, out, a)});
    }
    const double c = page_.font * 0.4;
    d_.Line(ElementTag(ElementKind::FootMark), Pen(4), {{centre_.x - c, centre_.y}, {centre_.x + c, centre_.y}});
    d_.Line(ElementTag(ElementKind::FootMark), Pen(4), {{centre_.x, centre_.y - c}, {centre_.x, centre_.y + c}});
    DrawCompassWords(d_, s_, page_, centre_, rim + page_.font * 0.5, true);
  }

  // The horizon and the circles of 10, 20 ... 80 degrees, numbered on the side away
  // from the noon sun.
  void AltitudeCircles() {
    const double away = s_.Latitude >= 0 ? 172 : 8;
    for (int h = 0; h <= 80; h += 10) {
      ElementTag tag(ElementKind::AltitudeLine);
      tag.value = h;
      d_.Line(tag, Pen(5, h == 0 ? 1 : 0), Circle(AltitudeCircleRadius(p_, h)));
      if (h == 0) continue;
      const MmPoint at = At(h, away);
      const std::string text = std::to_string(h) + "°";
      d_.Text(ElementTag(ElementKind::Label), Pen(5), {at.x - page_.font * 0.25 * text.size(), at.y - page_.font * 0.3},
              text, AzimuthalFont(page_.font * 0.55));
    }
  }

  // The skyline: the profile's elevation at every half degree of azimuth.
  void Skyline() {
    std::vector<MmPoint> pts;
    for (const ProfilePoint& p : profile_->Points) pts.push_back(At(p.Elevation, p.Azimuth));
    if (!pts.empty()) pts.push_back(pts.front());
    d_.Line(ElementTag(ElementKind::Horizon), Pen(4, 1), pts);
  }

  std::vector<DayPath> Paths() const {
    std::vector<DayPath> paths;
    const int perMonth = std::clamp(s_.AzimuthDateLinesPerMonth, 1, 4);
    const double eps = s_.SolsticeDeclination;
    if (s_.ZodiacDateCircles) {
      // The sign boundaries, and between them the sub-lines of V lines a month; V = 4:
      // the solstices and the equinox alone.
      for (int k = 0; k <= 6; ++k) {
        if (perMonth == 4 && k % 3 != 0) continue;
        paths.push_back({s_.EclipticDeclinations[static_cast<size_t>(6 * k)], 7, 0, LineFamily::None,
                         SignNumbers(k), ""});
        if (perMonth == 4 || k == 6) continue;
        for (int j = 1; j < perMonth; ++j)
          paths.push_back({s_.EclipticDeclinations[static_cast<size_t>(6 * k + j * 6 / perMonth)], 6, 0,
                           LineFamily::None, "", ""});
      }
    } else {
      std::vector<std::pair<int, int>> dates;  // month, day
      if (perMonth == 4) dates = {{3, 21}, {6, 21}, {9, 23}, {12, 21}};
      else
        for (int month = 1; month <= 12; ++month)
          for (int j = 0; j < perMonth; ++j) dates.push_back({month, 1 + j * (perMonth == 2 ? 15 : 10)});
      for (const auto& [month, day] : dates) {
        const int doy = DayOfYear(s_.ReferenceYear, month, day);
        const std::string label = std::to_string(day) + "/" + std::to_string(month);
        paths.push_back({SunEphemeris(s_.ReferenceYear, doy + 0.5).Declination, day == 1 || perMonth == 4 ? 7 : 6, 0,
                         LineFamily::None, day == 1 || perMonth == 4 ? label : "", label});
      }
    }
    if (s_.DrawEcliptic) {
      // The ecliptic's turning points: the paths of the solstices and the equinoxes,
      // drawn heavier (added where the chosen dates do not have them).
      for (double delta : {eps, 0.0, -eps}) {
        bool found = false;
        for (DayPath& p : paths)
          if (std::fabs(p.declination - delta) < 0.05) {
            p.pen = 7;
            p.weight = 1;
            found = true;
          }
        if (!found) paths.push_back({delta, 7, 1, LineFamily::None, "", ""});
      }
    }
    if (s_.WholeHourDateLines) {
      const auto table = DaylightHourDeclinations(s_.Latitude, eps);
      for (int sign : {+1, -1})
        for (int n = 0; n <= 12; ++n) {
          const double delta = table[static_cast<size_t>(n)];
          if (delta > eps || (n > 0 && delta == 0.0) || (n == 0 && sign < 0)) continue;
          paths.push_back({sign * delta, 11, 0, LineFamily::WholeDaylightHours, "", ""});
        }
    }
    return paths;
  }

  // The sun's path on a day of one declination, from sunrise to sunset.
  void DatePaths() {
    for (const DayPath& path : Paths()) {
      const SemiDiurnalArcResult arc = SemiDiurnalArc(path.declination, s_.Latitude);
      double half = arc.HourAngle;
      if (arc.NoRiseOrSet) half = HorizontalCoordinates(0, path.declination, s_.Latitude).Altitude > 0 ? 180 : 0;
      if (half <= 0) continue;
      std::vector<MmPoint> pts;
      const int steps = std::max(2, static_cast<int>(std::ceil(half)));
      for (int i = 0; i <= steps; ++i) {
        const double t = -half + 2 * half * i / steps;
        const HorizontalPosition sun = HorizontalCoordinates(t, path.declination, s_.Latitude);
        pts.push_back(At(std::max(sun.Altitude, 0.0), sun.Azimuth));
      }
      ElementTag tag(ElementKind::DateLine, path.family);
      tag.declination = Angle::Degrees(path.declination);
      tag.dateLabel = path.dateLabel;
      d_.Line(tag, Pen(path.pen, path.weight), pts);
      if (!path.label.empty() && half < 180) {
        const double rise = HorizontalCoordinates(-half, path.declination, s_.Latitude).Azimuth;
        const MmPoint at = AzimuthalPoint(centre_, p_.horizon + page_.font * 1.1, rise);
        d_.Text(ElementTag(ElementKind::DateLabel), Pen(4), {at.x, at.y - page_.font * 0.3}, path.label,
                AzimuthalFont(page_.font * 0.55));
      }
    }
  }

  void Labels() {
    const int spacing = std::clamp(s_.AltitudeCircleSpacing, 0, 2);
    std::vector<std::string> further = {CatalogueText(331) + ": " + CatalogueText(328 + spacing)};
    if (spacing == 1)
      further.push_back(CatalogueText(601) + " = " + FormatReal(s_.AzimuthObserverDistance, 1, 0) + " mm, " +
                        Bilingual("Spiegelkuppel r = ", "mirror dome r = ") + FormatReal(p_.dome, 1, 1) + " mm");
    if (profile_ && !profile_->Name.empty())
      further.push_back(Bilingual("Horizontprofil: ", "Horizon profile: ") + profile_->Name);
    DrawAzimuthalTitleBlock(d_, s_, page_,
                            Bilingual("AZIMUTALE SONNENUHR MIT HÖHENKREISEN", "AZIMUTHAL SUNDIAL WITH ALTITUDE CIRCLES"),
                            further);
    std::vector<std::pair<Stroke, std::string>> legend = {
        {Pen(5), Bilingual("Kreise gleicher Sonnenhöhe (10°)", "circles of equal sun altitude (10°)")},
        {Pen(7), Phrase(s_.ZodiacDateCircles ? 224 : 223)}};
    if (s_.AzimuthDateLinesPerMonth > 1 && s_.AzimuthDateLinesPerMonth < 4)
      legend.push_back({Pen(6), Bilingual("weitere Datumslinien", "further date lines")});
    if (s_.DrawEcliptic)
      legend.push_back({Pen(7, 1), Bilingual("Ekliptik: Sonnenwenden, Tagundnachtgleiche", "ecliptic: solstices, equinoxes")});
    if (s_.WholeHourDateLines)
      legend.push_back({Pen(11), Bilingual("ganzzahlige Sonnenscheindauer", "whole hours of daylight")});
    if (profile_) {
      legend.push_back({Pen(4, 1), Bilingual("Horizontprofil", "horizon profile")});
      legend.push_back({Pen(11), Bilingual("Sonne hinter dem Horizontprofil", "sun behind the horizon profile")});
    }
    DrawAzimuthalLegend(d_, s_, page_, legend);
  }

  const DialSettings& s_;
  const AzimuthalPage& page_;
  const HorizonProfile* profile_;
  Drawing& d_;
  MmPoint centre_;
  AltitudeCircleProjection p_;
};

}  // namespace

AltitudeCircleProjection AltitudeCircleProjectionFor(int spacing, double horizonRadius, double eyeHeight) {
  AltitudeCircleProjection p;
  p.spacing = std::clamp(spacing, 0, 2);
  p.horizon = horizonRadius;
  p.eye = std::max(eyeHeight, 1.0);
  if (p.spacing == 1) {
    // The horizon's radius on the plate grows with the dome from nothing to beyond any
    // plate as the dome's top nears the eye: the dome is found by halving.
    double lo = 0, hi = p.eye;
    for (int i = 0; i < 100; ++i) {
      const double mid = (lo + hi) / 2;
      if (DomeRadiusOf(0, p.eye, mid) < horizonRadius) lo = mid;
      else hi = mid;
    }
    p.dome = (lo + hi) / 2;
  }
  return p;
}

double AltitudeCircleRadius(const AltitudeCircleProjection& p, double altitude) {
  const double h = std::min(altitude, 90.0);
  switch (p.spacing) {
    case 1: return h >= 90 ? 0 : DomeRadiusOf(h, p.eye, p.dome);
    case 2: return p.horizon * std::tan((90 - h) / 2 * kDegToRad);
    default: return p.horizon * (90 - h) / 90;
  }
}

Drawing BuildAzimuthalAltitudeDial(const DialSettings& s, const AzimuthalPage& page, const HorizonProfile* profile) {
  Drawing d(page.width, page.height);
  if (s.TemporalHourLines && std::fabs(s.Latitude) > kTemporalLimit) {
    AddTemporalHoursRefusal(d, page, Bilingual("AZIMUTALE SONNENUHR", "AZIMUTHAL SUNDIAL"));
    return d;
  }
  AltitudeCircleBuilder(s, page, profile, d).Build();
  return d;
}

const HorizonProfile* AzimuthalDialProfile(const DialSettings& s) {
  const HorizonProfile& profile = CurrentHorizonProfile();
  return s.DiagramShowProfile && profile.Loaded ? &profile : nullptr;
}

void DrawAzimuthalAltitudeDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  const AzimuthalPage page = CanvasAzimuthalPage(s, surface.Width(), surface.Height(), onScreen, view);
  PaintDialSheet(BuildAzimuthalAltitudeDial(s, page, AzimuthalDialProfile(s)), page, surface, onScreen, view);
}

bool WriteAzimuthalAltitudeDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest&,
                                    CoordinateListTarget*) {
  // Plain plotter units, also when the file feeds a DXF drawing.
  return WriteDialSheetPlot(writer, BuildAzimuthalAltitudeDial(s, PlotAzimuthalPage(s), AzimuthalDialProfile(s)), 1);
}

}  // namespace skiagraf
