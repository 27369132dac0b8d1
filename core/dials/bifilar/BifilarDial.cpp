#include "dials/bifilar/BifilarDial.h"

#include <cmath>
#include <string>
#include <vector>

#include "astro/SunPosition.h"
#include "dials/common/DateLines.h"
#include "dials/common/DegreeMath.h"
#include "dials/common/DialCanvas.h"
#include "dials/common/DialText.h"

namespace skiagraf {

namespace {

constexpr double kTolerance = 1e-9;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};

// The shadows of two threads are taken as parallel below this difference in the east
// coordinate of thread 2's shadow ends (millimetres).
constexpr double kParallel = 0.001;

// cot h, kept finite when the sun stands on the horizon.
double GuardedCot(double altitude) {
  double sine = SinD(altitude);
  if (std::fabs(sine) < 1e-7) sine = sine < 0 ? -1e-7 : 1e-7;
  return CosD(altitude) / sine;
}

// Whether thread 2 runs north-south and level: then its shadow is parallel to that of
// thread 1 for every position of the sun.
bool ThreadsParallelInPlan(const BifilarThreads& t) {
  return std::fabs(t.p[3].x - t.p[2].x) < kParallel && std::fabs(t.p[3].z - t.p[2].z) < kParallel;
}


// Collects pen moves into tagged polylines of the drawing.
class LineRun {
 public:
  LineRun(Drawing& d, const ElementTag& tag, const Stroke& stroke) : d_(d), tag_(tag), stroke_(stroke) {}
  ~LineRun() { Flush(); }
  void MoveTo(MmPoint p) {
    Flush();
    points_ = {p};
  }
  void LineTo(MmPoint p) {
    if (points_.empty()) points_.push_back(p);
    points_.push_back(p);
  }
  void Flush() {
    if (points_.size() > 1) d_.Line(tag_, stroke_, points_);
    points_.clear();
  }
  // The line goes on under another tag: the piece so far is drawn, the next one starts
  // at its last point.
  void Retag(const ElementTag& tag) {
    if (tag.belowHorizon == tag_.belowHorizon) return;
    std::optional<MmPoint> joint;
    if (!points_.empty()) joint = points_.back();
    Flush();
    tag_ = tag;
    if (joint) points_ = {*joint};
  }

 private:
  Drawing& d_;
  ElementTag tag_;
  Stroke stroke_;
  std::vector<MmPoint> points_;
};

class BifilarBuilder {
 public:
  BifilarBuilder(const DialSettings& s, const BifilarRequest& r)
      : s_(s), r_(r), page_(r.page), d_(page_.width, page_.height), threads_(BifilarThreadsOf(s, r.heightScale)) {
    origin_ = BifilarOrigin(page_, r.origin);
  }

  Drawing Build() {
    if (threads_.thread1Corrected)
      d_.Tell({"Information", "First thread must lie within yz-plane parallel to y-axis!", MessageIcon::Warning});
    Frame();
    if (r_.grid) Grid();
    if (!DateLines()) return std::move(d_);
    if (s_.ApparentTimeLines && !HourLines()) return std::move(d_);
    Labels();
    return std::move(d_);
  }

 private:
  Stroke Pen(int pen, int extraWeight = 0) const { return LineWidthPen(s_, pen, extraWeight); }

  void Frame() {
    const double o = page_.frame;
    Element e;
    e.shape = Shape::Rectangle;
    e.tag = ElementTag(ElementKind::Frame);
    e.stroke = Stroke(0, kBlack, 1);
    e.points = {{o, o}, {page_.width - 2 * o, page_.height - 2 * o}};
    d_.Add(std::move(e));
  }

  void Grid() {
    const double o = page_.frame, right = page_.width - 2 * o, bottom = page_.height - 2 * o;
    const Stroke pen(9, PaletteColor(s_, 9), 1);
    const ElementTag tag(ElementKind::Grid);
    for (double x = origin_.x - std::floor((origin_.x - o) / 10) * 10; x <= right; x += 10)
      d_.Line(tag, pen, {{x, o}, {x, bottom}});
    for (double y = origin_.y - std::floor((origin_.y - o) / 10) * 10; y <= bottom; y += 10)
      d_.Line(tag, pen, {{o, y}, {right, y}});
  }

  // The crossing for a sun position as a point of the page; `parallel` when the
  // shadows do not cross.
  std::optional<MmPoint> PagePoint(double altitude, double azimuth, bool& parallel) const {
    const auto crossing = BifilarShadowCrossing(threads_, altitude, azimuth);
    parallel = !crossing;
    if (!crossing) return std::nullopt;
    return MmPoint{origin_.x + crossing->first, origin_.y - crossing->second};
  }

  // Points far beyond the page are not joined to their neighbours.
  bool Joinable(MmPoint p) const {
    const double margin = 10 * page_.unit;
    return std::fabs(p.x) < page_.width - margin && std::fabs(p.y) < page_.height - margin;
  }

  // One sample of a line: joined or moved to; false when the shadows turned out
  // parallel for every sun position, which stops the construction.
  bool Sample(LineRun& run, double altitude, double azimuth, std::optional<MmPoint>* last = nullptr) {
    bool parallel = false;
    const std::optional<MmPoint> p = PagePoint(altitude, azimuth, parallel);
    if (parallel) {
      if (ThreadsParallelInPlan(threads_)) {
        run.Flush();
        d_.Tell({"Problem", "Both shadowcasting objects\rare parallel!\rPlease, correct it!", MessageIcon::Error});
        // The construction stops here: what was drawn so far (the frame) is no dial.
        d_.Refuse();
        return false;
      }
      // Only at this one position of the sun: there is no crossing to draw.
      run.Flush();
      if (last) last->reset();
      return true;
    }
    if (Joinable(*p)) {
      run.LineTo(*p);
      if (last) *last = *p;
    } else {
      run.MoveTo(*p);
      if (last) last->reset();
    }
    return true;
  }

  bool DateLines() {
    const std::vector<double> declinations = DeclinationChoice();
    if (s_.DateLineMode == '2') return OwnDateLines();
    const int p = static_cast<int>(declinations.size()) - 1;
    for (int n = 0; n <= p; ++n) {
      const double delta = declinations[static_cast<size_t>(n)];
      ElementTag tag(ElementKind::DateLine);
      tag.declination = Angle::Degrees(delta);
      LineRun run(d_, tag, Pen(n == p / 2 ? 10 : 1));
      for (int step = 0;; ++step) {
        const double t = 1.0 + 0.03 * step;
        if (t >= 23.0 - kTolerance) break;
        double H = 15 * t - 180;
        if (std::fabs(H) < 1e-9) H = 0.0001;
        const HorizontalPosition sun = HorizontalCoordinates(H, delta, s_.Latitude);
        if (sun.Altitude <= 0.2) continue;
        if (!Sample(run, sun.Altitude, sun.Azimuth)) return false;
      }
    }
    return true;
  }

  // The declinations of the zodiac (7) or 13-line choice; none for the other two.
  std::vector<double> DeclinationChoice() const {
    std::vector<double> out;
    const int every = s_.DateLineMode == '0' ? 6 : s_.DateLineMode == '1' ? 3 : 0;
    if (every == 0) return out;
    for (size_t i = 0; i < s_.EclipticDeclinations.size(); i += static_cast<size_t>(every))
      out.push_back(s_.EclipticDeclinations[i]);
    return out;
  }

  bool OwnDateLines() {
    const std::vector<DateLine> lines = DateLineList('2', s_);
    const int p = static_cast<int>(lines.size()) - 1;
    for (int n = 0; n <= p; ++n) {
      const DateLine& line = lines[static_cast<size_t>(n)];
      ElementTag tag(ElementKind::DateLine);
      tag.dateLabel = line.label;
      // The tag carries the line's declination, that of noon on its day.
      tag.declination = Angle::Degrees(
          SunPositionNoonDeclination(s_.ReferenceYear, line.day, true, 12, s_.Latitude, s_.Longitude, s_.ZoneMeridian)
              .Declination);
      LineRun run(d_, tag, Pen(n == p / 2 ? 10 : 1));
      for (int step = 0;; ++step) {
        const double t = 1.0 + 0.03 * step;
        if (t >= 23.0 - kTolerance) break;
        const SunPosition sun = SunPositionNoonDeclination(s_.ReferenceYear, line.day, true, t, s_.Latitude,
                                                           s_.Longitude, s_.ZoneMeridian);
        if (sun.Altitude <= 0.2) continue;
        if (!Sample(run, sun.Altitude, sun.Azimuth)) return false;
      }
    }
    return true;
  }

  bool HourLines() {
    // The pole point: where the hour lines meet, the crossing for a sun at the pole.
    const HorizontalPosition pole = HorizontalCoordinates(0, 89.99, s_.Latitude);
    bool parallel = false;
    std::optional<MmPoint> polePoint = PagePoint(pole.Altitude, pole.Azimuth, parallel);
    // Near the equator the pole stands on the horizon and its point runs off towards
    // infinity: no mark and no lines to it then, only where it lies near the page.
    if (polePoint && (std::fabs(polePoint->x - page_.width / 2) > 1.5 * page_.width ||
                      std::fabs(polePoint->y - page_.height / 2) > 1.5 * page_.height))
      polePoint.reset();
    if (polePoint) {
      const double h = 5 * page_.unit;
      Element e;
      e.shape = Shape::Rectangle;
      e.tag = ElementTag(ElementKind::FootMark);
      e.stroke = Stroke(2, kRed, 1);
      e.points = {{polePoint->x - h, polePoint->y - h}, {polePoint->x + h, polePoint->y + h}};
      d_.Add(std::move(e));
    }
    const int n = LinesPerHourOf(s_.BifilarHourInterval);
    // Apparent time at the zone meridian reads the hour angle of the zone meridian
    // (longitudes west positive, as the record keeps them).
    const double shift = s_.BifilarLocalTime ? 0.0 : s_.Longitude - s_.ZoneMeridian;
    const double epsilon = s_.EclipticDeclinations[0];
    for (int hour = s_.MainTimeStart; hour <= s_.MainTimeEnd; ++hour) {
      const int parts = hour < s_.MainTimeEnd ? n : 1;
      for (int j = 0; j < parts; ++j) {
        double H = 15.0 * (hour - 12) - shift + j * 15.0 / n;
        if (std::fabs(H) < 0.001) H = 0.001;
        ElementTag tag(ElementKind::HourLine, LineFamily::Apparent, hour + static_cast<double>(j) / n);
        LineRun run(d_, tag, Pen(j == 0 ? 2 : 8));
        std::optional<MmPoint> last;
        for (double delta = -epsilon;; delta += 0.2) {
          const bool end = delta >= epsilon - kTolerance;
          if (end) delta = epsilon;
          HorizontalPosition sun = HorizontalCoordinates(H, delta, s_.Latitude);
          if (std::fabs(sun.Azimuth) < 0.001) sun.Azimuth = sun.Azimuth + 0.2 < 0 ? -0.001 : 0.001;
          if (std::fabs(sun.Altitude) > 0.2) {
            ElementTag side = tag;
            side.belowHorizon = sun.Altitude < 0;
            run.Retag(side);
            if (!Sample(run, sun.Altitude, sun.Azimuth, &last)) return false;
          } else {
            last.reset();
          }
          if (end) break;
        }
        run.Flush();
        if (j != 0 || hour % 2 != 0) continue;
        if (s_.HourLinesToStyleFoot && last && polePoint)
          d_.Line(ElementTag(ElementKind::HourLine, LineFamily::Apparent, hour), Pen(2), {*last, *polePoint});
        if (last) {
          TextStyle font;
          font.sizeMm = page_.font;
          d_.Text(ElementTag(ElementKind::HourNumber, LineFamily::Apparent, hour), Pen(2),
                  {last->x + page_.unit, last->y - page_.font - page_.unit}, std::to_string(hour), font);
        }
      }
    }
    return true;
  }

  void Labels() {
    const double f = page_.font, step = 1.1 * f;
    const double o = page_.frame;
    TextStyle font;
    font.sizeMm = f;
    TextStyle title = font;
    title.sizeMm = 1.5 * f;
    const Stroke text = Pen(4);
    const Stroke points = Pen(5);
    const ElementTag block(ElementKind::TitleBlock);
    // The block stands where the shadows do not reach: at the top of a northern dial
    // (whose origin the window places low), at the bottom of a southern one.
    const double x = o + f;
    const double blockHeight = 1.5 * step + 1.5 * step + 6 * step;
    double y = s_.Latitude >= 0 ? o + f / 2 : page_.height - 2 * o - blockHeight - f;
    d_.Text(block, text, {x, y}, std::string("    Michnik's ") + Bilingual("Bifilare Sonnenuhr", "Bifilar Sundial"),
            title);
    y += 1.5 * step;
    d_.Text(block, text, {x, y},
            std::string(Bilingual("Geogr. Breite = ", "Latitude = ")) + TrimmedReal(s_.Latitude, 3) +
                Bilingual(" Grad", " deg") + Bilingual(", Geogr. Länge = ", ", Longitude = ") +
                TrimmedReal(s_.Longitude, 3) + Bilingual(" Grad", " deg"),
            font);
    y += 1.5 * step;
    const auto& p = threads_.p;
    const double threadsTop = y;
    for (const std::string& line :
         {std::string("   Line1"), BifilarPointText("P1", p[0]), BifilarPointText("P2", p[1]), std::string("   Line2"),
          BifilarPointText("P3", p[2]), BifilarPointText("P4", p[3])}) {
      d_.Text(block, points, {x, y}, line, font);
      y += step;
    }
    // The height of thread 1 as a small L beside the thread ends, the upright as high
    // as the thread.
    const double height = p[0].z;
    const double left = x + 13 * f, baseY = threadsTop + std::max(height, 6 * step);
    const ElementTag figure(ElementKind::GnomonFigure);
    d_.Line(figure, points, {{left, baseY - height}, {left, baseY}, {left + 2 * f, baseY}});
    d_.Text(figure, points, {left + 2.5 * f, baseY - f},
            std::string(Bilingual("Faden 1, Höhe =", "Thread 1, height =")) + " " + TrimmedReal(height, 2), font);
  }

  const DialSettings& s_;
  const BifilarRequest& r_;
  BifilarPage page_;
  Drawing d_;
  BifilarThreads threads_;
  MmPoint origin_;
};

}  // namespace

BifilarThreads BifilarThreadsOf(const DialSettings& s, double heightScale) {
  BifilarThreads t;
  t.p = s.BifilarPoints;
  auto& p = t.p;
  if (s.BifilarClassicMichnik) {
    // Thread 2 parallel to the plate at the height of thread 1 times sin |phi|: on a
    // southern dial as high above the plate as on its northern twin.
    p[1].z = p[0].z;
    p[2].z = p[3].z = p[0].z * std::fabs(SinD(s.Latitude));
  }
  if (std::fabs(p[0].x) > kTolerance || std::fabs(p[1].x) > kTolerance || std::fabs(p[1].z - p[0].z) > kTolerance) {
    p[0].x = p[1].x = 0;
    p[1].z = p[0].z;
    t.thread1Corrected = true;
  }
  for (BifilarPoint& q : p) q.z *= heightScale;
  return t;
}

std::optional<std::pair<double, double>> BifilarShadowCrossing(const BifilarThreads& t, double altitude,
                                                               double azimuth) {
  const double c = GuardedCot(altitude);
  const double east = c * SinD(azimuth), north = c * CosD(azimuth);
  const auto& p = t.p;
  // Thread 1 lies in the plane x = 0: its shadow is the north-south line X.
  const double X = p[0].z * east;
  const double s3x = p[2].x + p[2].z * east, s3y = p[2].y + p[2].z * north;
  const double s4x = p[3].x + p[3].z * east, s4y = p[3].y + p[3].z * north;
  if (std::fabs(s4x - s3x) < kParallel) return std::nullopt;
  return std::pair{X, s3y + (X - s3x) * (s4y - s3y) / (s4x - s3x)};
}

MmPoint BifilarOrigin(const BifilarPage& page, MmPoint requested) {
  const bool inside = requested.x > 0 && requested.x < page.width && requested.y > 0 && requested.y < page.height;
  return inside ? requested : MmPoint{page.width / 2, page.height / 2};
}

std::string BifilarPointText(const char* name, const BifilarPoint& p) {
  return std::string(name) + " (" + TrimmedReal(p.x, 1) + "," + TrimmedReal(p.y, 1) + "," + TrimmedReal(p.z, 1) + ")";
}

Drawing BuildBifilarDial(const DialSettings& s, const BifilarRequest& request) {
  return BifilarBuilder(s, request).Build();
}

BifilarRequest CanvasBifilarRequest(double width, double height, bool onScreen, const DrawingView& view) {
  const PageTransform t = CanvasPageTransform(width, onScreen, view);
  const double px = 1.0 / t.unitsPerMm;
  BifilarRequest r;
  r.page.width = width * px;
  r.page.height = height * px;
  r.page.unit = px;
  r.page.frame = (onScreen ? 5 : 30) * px;
  r.page.font = (onScreen ? 16 : 50) * px;
  r.origin = t.ToMm(view.foot);
  r.heightScale = view.zoom;
  r.grid = view.grid;
  return r;
}

void DrawBifilarDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  ShowConstruction(BuildBifilarDial(s, CanvasBifilarRequest(surface.Width(), surface.Height(), onScreen, view)), surface, onScreen, view);
}

}  // namespace skiagraf
