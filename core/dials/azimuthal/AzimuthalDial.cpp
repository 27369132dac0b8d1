#include "dials/azimuthal/AzimuthalDial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "astro/RiseSet.h"
#include "astro/SunPosition.h"
#include "base/NumberFormat.h"
#include "dials/DialPlotFile.h"
#include "dials/altitude/AltitudeDialGeometry.h"
#include "dials/azimuthal/AzimuthalParts.h"
#include "dials/common/DialText.h"
#include "dials/common/FramedPlot.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// Temporal hours are refused one degree further north and south than on the other
// altitude dials.
constexpr double kTemporalLimit = kTemporalLatitudeLimit + 1;
// Points with the sun this high or higher give no usable azimuth.
constexpr double kHighestSun = 89;

int LastDay(const DialSettings& s) { return DayOfYear(s.ReferenceYear, 12, 31); }

class AzimuthalBuilder {
 public:
  AzimuthalBuilder(const DialSettings& s, const AzimuthalPage& page, Drawing& d)
      : s_(s), page_(page), d_(d), r_(AzimuthalDialRadii(page.plateRadius)) {
    const double margin = page.margin;
    centre_ = {0.57 * (page.width - 2 * margin) + margin,
               page.height / 2 - (r_.outer - r_.inner) / 365 * 10};
  }

  void Build() {
    DrawAzimuthalFrame(d_, s_, page_);
    DateCircles();
    const std::vector<double> days = Days(false), meanDays = AzimuthalDaysWithSolstices(s_, Days(true));
    for (const AzimuthalHourKind& kind : AzimuthalHourKinds(s_)) {
      // Lines of mean time carry the equation of time: they are walked over the whole
      // year and drawn as the branches of the two half years.
      const bool mean = kind.family == HourFamily::Ordinary && s_.MeanTimeConstruction;
      DrawAzimuthalHourLines(
          d_, s_, page_, centre_, kind, mean ? meanDays : days,
          [&](double day, const LineSun& sun) {
            if (sun.altitude >= kHighestSun) return -1.0;
            // On circles of declination the point lies on the circle of the sun's own
            // declination at that instant (the one its azimuth was found with), not that
            // of the day's noon: in spring and autumn they differ by a fraction of a degree.
            return s_.ZodiacDateCircles ? AzimuthalDeclinationRadius(s_, r_, sun.declination) : RadiusOfDay(day);
          },
          nullptr, mean);
    }
    RiseAndSet();
    Labels();
  }

  MmPoint Centre() const { return centre_; }

 private:
  Stroke Pen(int pen) const { return AzimuthalPen(s_, pen); }
  MmPoint At(double r, double azimuth) const { return AzimuthalPoint(centre_, r, azimuth); }
  double RadiusOfDay(double day) const {
    if (!s_.ZodiacDateCircles) return AzimuthalCalendarRadius(s_, r_, day);
    const double delta = SunEphemeris(s_.ReferenceYear, day + 0.5).Declination;
    return AzimuthalDeclinationRadius(s_, r_, delta);
  }

  void Circle(double r, int pen, Angle delta, const std::string& label) {
    std::vector<MmPoint> pts;
    for (int i = 0; i <= 180; ++i) pts.push_back(At(r, i * 2.0));
    ElementTag tag(ElementKind::DateLine);
    tag.declination = delta;
    tag.dateLabel = label;
    // Concentric circles of declination: the declination is read across them, by the
    // distance from the centre.
    tag.dateScale = s_.ZodiacDateCircles;
    d_.Line(tag, Pen(pen), pts);
  }

  // A number on the circle, just north of the centre, where no hour line runs.
  void CircleNumber(double r, const std::string& text, int pen) {
    d_.Text(ElementTag(ElementKind::DateLabel), Pen(pen == 7 ? 4 : pen), {centre_.x - page_.font * 0.3 * text.size(), centre_.y - r - page_.font * 0.5},
            text, AzimuthalFont(page_.font * 0.6));
  }

  void DateCircles() {
    const int year = s_.ReferenceYear;
    if (s_.ZodiacDateCircles) {
      // Sign boundaries (every 30 degrees of ecliptic longitude) and the middles of the signs.
      for (int i = 0; i <= 36; i += 3) {
        const double delta = s_.EclipticDeclinations[static_cast<size_t>(i)];
        const bool boundary = i % 6 == 0;
        const double r = AzimuthalDeclinationRadius(s_, r_, delta);
        Circle(r, boundary ? 7 : 6, Angle::Degrees(delta), "");
        if (boundary) {
          // The signs that begin here: ecliptic longitude L and 180 - L, numbered 1..12.
          const int L = 90 + 5 * i;
          const int a = (L / 30) % 12 + 1, b = ((180 - L + 360) % 360) / 30 + 1;
          CircleNumber(r, a == b ? std::to_string(a) : std::to_string(a) + "/" + std::to_string(b), 7);
        }
      }
    } else {
      for (int month = 1; month <= 12; ++month)
        for (int day : {1, 16}) {
          const int doy = DayOfYear(year, month, day);
          const double r = AzimuthalCalendarRadius(s_, r_, doy);
          Circle(r, day == 1 ? 7 : 6, Angle::Degrees(SunEphemeris(year, doy + 0.5).Declination),
                 std::to_string(day) + "/" + std::to_string(month));
          if (day == 1) CircleNumber(r, std::to_string(month), 7);
        }
    }
    // The compass words around the plate.
    DrawCompassWords(d_, s_, page_, centre_, r_.outer + page_.font * 0.8, false);
  }

  // The days the lines walk: the whole year for calendar circles, the half year from
  // one solstice to the other for zodiac circles, where a line without the equation of
  // time comes back over itself in the other half year; with it (`wholeYear`) the
  // other half year runs on a branch of its own and the walk goes once round the year.
  std::vector<double> Days(bool wholeYear) const {
    std::vector<double> days;
    if (!s_.ZodiacDateCircles) {
      for (int d = 1; d <= LastDay(s_); d += 2) days.push_back(d);
      if (days.back() != LastDay(s_)) days.push_back(LastDay(s_));
      return days;
    }
    const int first = s_.SummerArcOutside ? DayOfYear(s_.ReferenceYear, 12, 21) : DayOfYear(s_.ReferenceYear, 6, 21);
    const int span = wholeYear ? LastDay(s_) : 182;
    for (int i = 0; i <= span; i += 2) days.push_back((first - 1 + i) % LastDay(s_) + 1);
    if (wholeYear && days.back() != first) days.push_back(first);
    return days;
  }

  void RiseAndSet() {
    std::vector<MmPoint> rises, sets;
    const int year = s_.ReferenceYear;
    const auto add = [&](double day, double sunDay) {
      const SemiDiurnalArcResult arc =
          SemiDiurnalArc(SunEphemeris(year, sunDay + 0.5).Declination, s_.Latitude);
      if (arc.NoRiseOrSet || arc.HourAngle <= 0 || arc.HourAngle >= 180) return;
      const GeometricRiseSetResult rs = GeometricRiseSet(year, sunDay, s_.Longitude, s_.Latitude);
      const double r = s_.ZodiacDateCircles ? RadiusOfDay(sunDay) : AzimuthalCalendarRadius(s_, r_, day);
      rises.push_back(At(r, rs.RiseAzimuth));
      sets.push_back(At(r, rs.SetAzimuth));
    };
    for (int month = 1; month <= 12; ++month)
      for (int day : {1, 6, 11, 16, 21, 26}) {
        const int doy = DayOfYear(year, month, day);
        add(doy, doy);
      }
    // 1 January of the following year closes the calendar circle.
    add(LastDay(s_) + 1, 1);
    ElementTag tag(ElementKind::AltitudeLine);
    tag.value = 0;
    if (rises.size() >= 2) d_.Line(tag, Pen(5), rises);
    if (sets.size() >= 2) d_.Line(tag, Pen(5), sets);
  }

  void Labels() {
    const double y =
        DrawAzimuthalTitleBlock(d_, s_, page_, Bilingual("AZIMUTALE SONNENUHR", "AZIMUTHAL SUNDIAL"), {});
    TextStyle red = AzimuthalFont(page_.font * 1.1);
    d_.Text(ElementTag(ElementKind::TitleBlock), Stroke(4, {255, 0, 0}, 1), {page_.margin + 4, y},
            Bilingual("Zeigerhöhe beachten! (s. Hilfedatei)", "For pointer height look at help file!"), red);
    // The legend at the bottom left: a sample of each kind of circle.
    const int first = s_.ZodiacDateCircles ? 224 : 223, second = s_.ZodiacDateCircles ? 226 : 225;
    DrawAzimuthalLegend(d_, s_, page_, {{Pen(7), Phrase(first)}, {Pen(6), Phrase(second)}});
  }

  const DialSettings& s_;
  const AzimuthalPage& page_;
  Drawing& d_;
  AzimuthalRadii r_;
  MmPoint centre_;
};

}  // namespace

AzimuthalRadii AzimuthalDialRadii(double plateRadius) {
  AzimuthalRadii r;
  r.perDay = plateRadius / 480 * 365 / 410;
  r.outer = plateRadius - 45 * r.perDay;
  r.inner = r.outer - 365 * r.perDay;
  return r;
}

double AzimuthalCalendarRadius(const DialSettings& s, const AzimuthalRadii& r, double day) {
  return s.SummerArcOutside ? r.inner + (LastDay(s) - day) * r.perDay : r.inner + day * r.perDay;
}

double AzimuthalDeclinationRadius(const DialSettings& s, const AzimuthalRadii& r, double delta) {
  const double eps = s.SolsticeDeclination;
  const double k = (r.outer - r.inner) / (2 * eps);
  return s.SummerArcOutside ? r.inner + (eps + delta) * k : r.inner + (eps - delta) * k;
}

Drawing BuildAzimuthalDial(const DialSettings& s, const AzimuthalPage& page) {
  Drawing d(page.width, page.height);
  if (s.TemporalHourLines && std::fabs(s.Latitude) > kTemporalLimit) {
    AddTemporalHoursRefusal(d, page, Bilingual("AZIMUTALE SONNENUHR", "AZIMUTHAL SUNDIAL"));
    return d;
  }
  AzimuthalBuilder(s, page, d).Build();
  return d;
}

AzimuthalPage CanvasAzimuthalPage(const DialSettings& s, double width, double height, bool onScreen,
                                  const DrawingView& view) {
  AzimuthalPage p;
  static_cast<DialSheet&>(p) = CanvasDialSheet(width, height, onScreen, view, 3.5);
  // True size where the plate fits; a larger plate is shown smaller.
  const double room = std::min(p.height - 2 * p.margin - 16, 0.8 * (p.width - 2 * p.margin)) / 2;
  p.plateRadius = std::max(10.0, std::min(s.AzimuthBaseDiameter / 2, room));
  return p;
}

AzimuthalPage PlotAzimuthalPage(const DialSettings& s) {
  AzimuthalPage p;
  p.width = kFramedPlotWidthMm;
  p.height = kFramedPlotHeightMm;
  p.font = 4.5;
  p.titleFont = 6.4;
  p.plateRadius = std::max(10.0, std::min(s.AzimuthBaseDiameter / 2, (p.height - 24) / 2));
  return p;
}

void DrawAzimuthalDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  const AzimuthalPage page = CanvasAzimuthalPage(s, surface.Width(), surface.Height(), onScreen, view);
  PaintDialSheet(BuildAzimuthalDial(s, page), page, surface, onScreen, view);
}

bool WriteAzimuthalDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest&, CoordinateListTarget*) {
  // Plain plotter units, also when the file feeds a DXF drawing.
  return WriteDialSheetPlot(writer, BuildAzimuthalDial(s, PlotAzimuthalPage(s)), 1);
}

}  // namespace skiagraf
