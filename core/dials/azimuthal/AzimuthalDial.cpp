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
#include "dials/common/DialText.h"
#include "dials/common/FramedPlot.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// Temporal hours are refused one degree further north and south than on the other
// altitude dials.
constexpr double kTemporalLimit = kTemporalLatitudeLimit + 1;
// Below this latitude the sun stands too high for a reading part of the year.
constexpr double kLowLatitude = 24;
// Points with the sun this high or higher give no usable azimuth.
constexpr double kHighestSun = 89;

int LastDay(const DialSettings& s) { return DayOfYear(s.ReferenceYear, 12, 31); }

// Parts of an hour: 60, 30, 20, 15 minutes.
int PartsOf(int index) { return std::array<int, 4>{1, 2, 3, 4}[static_cast<size_t>(std::clamp(index, 0, 3))]; }

struct HourKind {
  HourFamily family;
  LineFamily tag;
  double first, last;
  int parts;
  int pen;
};

class AzimuthalBuilder {
 public:
  AzimuthalBuilder(const DialSettings& s, const AzimuthalPage& page, Drawing& d)
      : s_(s), page_(page), d_(d), r_(AzimuthalDialRadii(page.plateRadius)) {
    const double margin = page.margin;
    centre_ = {0.57 * (page.width - 2 * margin) + margin,
               page.height / 2 - (r_.outer - r_.inner) / 365 * 10};
  }

  void Build() {
    Frame();
    DateCircles();
    for (const HourKind& kind : Kinds()) HourLines(kind);
    RiseAndSet();
    Labels();
  }

  MmPoint Centre() const { return centre_; }

 private:
  Stroke Pen(int pen) const { return Stroke(pen, PaletteColor(s_, pen), s_.LineWidth); }
  TextStyle Font(double size, bool bold = false) const {
    TextStyle t;
    t.sizeMm = size;
    t.bold = bold;
    return t;
  }
  MmPoint At(double r, double azimuth) const {
    return {centre_.x - r * std::sin(azimuth * kDegToRad), centre_.y + r * std::cos(azimuth * kDegToRad)};
  }
  double RadiusOfDay(double day) const {
    if (!s_.ZodiacDateCircles) return AzimuthalCalendarRadius(s_, r_, day);
    const double delta = SunEphemeris(s_.ReferenceYear, day + 0.5).Declination;
    return AzimuthalDeclinationRadius(s_, r_, delta);
  }

  void Frame() {
    const double m = page_.margin + 1;
    Element e;
    e.shape = Shape::Rectangle;
    e.tag = ElementTag(ElementKind::Frame);
    e.stroke = Stroke(4, PaletteColor(s_, 4), s_.LineWidth);
    e.points = {{m, m}, {page_.width - m, page_.height - m}};
    d_.Add(e);
  }

  void Circle(double r, int pen, Angle delta, const std::string& label) {
    std::vector<MmPoint> pts;
    for (int i = 0; i <= 180; ++i) pts.push_back(At(r, i * 2.0));
    ElementTag tag(ElementKind::DateLine);
    tag.declination = delta;
    tag.dateLabel = label;
    d_.Line(tag, Pen(pen), pts);
  }

  // A number on the circle, just north of the centre, where no hour line runs.
  void CircleNumber(double r, const std::string& text, int pen) {
    d_.Text(ElementTag(ElementKind::DateLabel), Pen(pen == 7 ? 4 : pen), {centre_.x - page_.font * 0.3 * text.size(), centre_.y - r - page_.font * 0.5},
            text, Font(page_.font * 0.6));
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
    const double out = r_.outer + page_.font * 0.8;
    const TextStyle f = Font(page_.font, true);
    d_.Text(ElementTag(ElementKind::Label), Pen(4), {centre_.x - out - page_.font * 3.2, centre_.y - page_.font / 2},
            Bilingual("West", "West"), f);
    d_.Text(ElementTag(ElementKind::Label), Pen(4), {centre_.x + out, centre_.y - page_.font / 2},
            Bilingual("Ost", "East"), f);
    d_.Text(ElementTag(ElementKind::Label), Pen(4), {centre_.x - page_.font, centre_.y + out},
            Bilingual("Süd", "South"), f);
  }

  std::vector<HourKind> Kinds() const {
    std::vector<HourKind> kinds;
    kinds.push_back({HourFamily::Ordinary, s_.MeanTimeConstruction ? LineFamily::Mean : LineFamily::Apparent,
                       static_cast<double>(s_.DialTimeStart), static_cast<double>(s_.DialTimeEnd),
                       60 / HourIntervalMinutes(s_.HourInterval), 2});
    if (s_.TemporalHourLines)
      kinds.push_back({HourFamily::Temporal, LineFamily::Temporal,
                       static_cast<double>(std::clamp(s_.DialTemporalStart, 0, 12)),
                       static_cast<double>(std::clamp(s_.DialTemporalEnd, 0, 12)), PartsOf(s_.DialTemporalInterval), 8});
    if (s_.BabylonianHours)
      kinds.push_back({HourFamily::Babylonian, LineFamily::Babylonian, static_cast<double>(s_.BabylonianStart),
                       static_cast<double>(s_.BabylonianEnd), PartsOf(s_.BabylonianInterval), 4});
    if (s_.ItalianHours)
      kinds.push_back({HourFamily::Italian, LineFamily::Italian, static_cast<double>(s_.ItalianStart),
                       static_cast<double>(s_.ItalianEnd), PartsOf(s_.ItalianInterval), 10});
    return kinds;
  }

  // The sun on a line of the kind on a day: ordinary hours as the clock of the design
  // shows them (zone or local time, with or without the equation of time).
  LineSun Sun(const HourKind& kind, double time, double day) const {
    if (kind.family == HourFamily::Ordinary) {
      const double longitude = s_.ZoneTime ? s_.Longitude : s_.ZoneMeridian;
      const SunPosition p = SunPositionAtTime(s_.ReferenceYear, day, s_.MeanTimeConstruction, time, s_.Latitude,
                                              longitude, s_.ZoneMeridian);
      return {p.Altitude, p.Azimuth};
    }
    HourLine line;
    line.family = kind.family;
    line.value = time;
    return SunOnHourLine(s_, line, day);
  }

  // The days the lines walk: the whole year for calendar circles, the half year from
  // one solstice to the other for zodiac circles.
  std::vector<double> Days() const {
    std::vector<double> days;
    if (!s_.ZodiacDateCircles) {
      for (int d = 1; d <= LastDay(s_); d += 2) days.push_back(d);
      if (days.back() != LastDay(s_)) days.push_back(LastDay(s_));
      return days;
    }
    const int first = s_.SummerArcOutside ? DayOfYear(s_.ReferenceYear, 12, 21) : DayOfYear(s_.ReferenceYear, 6, 21);
    for (int i = 0; i <= 182; i += 2) days.push_back((first - 1 + i) % LastDay(s_) + 1);
    return days;
  }

  void HourLines(const HourKind& kind) {
    const std::vector<double> days = Days();
    for (int step = 0;; ++step) {
      const double time = kind.first + static_cast<double>(step) / kind.parts;
      if (time >= kind.last + 0.1) break;
      const bool full = step % kind.parts == 0;
      const ElementTag tag(ElementKind::HourLine, kind.tag, time);
      std::vector<MmPoint> piece;
      MmPoint outermost{};
      double outerR = -1;
      const auto flush = [&] {
        if (piece.size() >= 2) d_.Line(tag, Pen(kind.pen), piece);
        piece.clear();
      };
      for (double day : days) {
        const LineSun sun = Sun(kind, time, day);
        if (!(sun.altitude > 0 && sun.altitude < kHighestSun)) {
          flush();
          continue;
        }
        const double r = RadiusOfDay(day);
        piece.push_back(At(r, sun.azimuth));
        if (r > outerR) {
          outerR = r;
          outermost = At(r + page_.font * 0.4, sun.azimuth);
        }
      }
      flush();
      if (full && outerR > 0) {
        const std::string number = FormatReal(time, 1, 0);
        d_.Text(ElementTag(ElementKind::HourNumber, kind.tag, time), Pen(kind.pen),
                {outermost.x - page_.font * 0.3 * number.size(), outermost.y - page_.font * 0.5}, number,
                Font(page_.font * 0.8));
      }
    }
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
    const Stroke pen = Pen(4);
    const ElementTag tag(ElementKind::TitleBlock);
    const double x = page_.margin + 4;
    double y = page_.margin + 4;
    d_.Text(tag, pen, {x, y}, Bilingual("AZIMUTALE SONNENUHR", "AZIMUTHAL SUNDIAL"), Font(page_.titleFont, true));
    y += page_.titleFont * 1.5;
    std::string time = s_.ZoneTime ? Bilingual("Zonenzeit", "Zone time") : Bilingual("Ortszeit", "Local time");
    time += " ";
    if (s_.MeanTimeConstruction) {
      time += Bilingual("mit Zeitgl.", "with EoT");
      if (s_.ZoneTime) time += std::string(" = ") + Bilingual("Standard (Zonen)- Zeit", "Standard (zone) time");
    } else {
      time += Bilingual("ohne Zeitgl.", "without EoT");
      if (!s_.ZoneTime) time += std::string(" = ") + Bilingual(" Wahre Ortszeit", " Local Apparent Time");
    }
    for (const std::string& line :
         {AltitudeDialPositionLine(s_, false), time,
          std::string(Bilingual("Durchmesser", "Diameter")) + " = " + FormatReal(s_.AzimuthBaseDiameter, 1, 0) + " mm"}) {
      d_.Text(tag, pen, {x, y}, line, Font(page_.font));
      y += page_.font * 1.5;
    }
    TextStyle red = Font(page_.font * 1.1);
    d_.Text(tag, Stroke(4, {255, 0, 0}, 1), {x, y}, Bilingual("Zeigerhöhe beachten! (s. Hilfedatei)",
                                                                "For pointer height look at help file!"),
            red);
    // The legend at the bottom left: a sample of each kind of circle.
    const double bottom = page_.height - page_.margin - 4;
    const int first = s_.ZodiacDateCircles ? 224 : 223, second = s_.ZodiacDateCircles ? 226 : 225;
    for (int k = 0; k < 2; ++k) {
      const double ly = bottom - page_.font * (k == 0 ? 3.2 : 1.6) - (std::fabs(s_.Latitude) < kLowLatitude ? page_.font * 3 : 0);
      d_.Line(ElementTag(ElementKind::Label), Pen(k == 0 ? 7 : 6), {{x, ly + page_.font / 2}, {x + 12, ly + page_.font / 2}});
      d_.Text(ElementTag(ElementKind::Label), pen, {x + 14, ly}, "=  " + Phrase(k == 0 ? first : second),
              Font(page_.font * 0.9));
    }
    if (std::fabs(s_.Latitude) < kLowLatitude)
      d_.Text(ElementTag(ElementKind::Message), pen, {x, bottom - page_.font * 1.2}, Message(49),
              Font(page_.font * 0.8, true));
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
