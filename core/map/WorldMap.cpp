#include "map/WorldMap.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "base/Angles.h"
#include "text/Language.h"
#include "text/Texts.h"

namespace skiagraf {

// The table text, compiled into the program from the committed map table.
extern const char kWorldMapTable[];
extern const std::size_t kWorldMapTableSize;

MapPoint MakeMapPoint(double eastLongitude, double latitude) {
  MapPoint p;
  p.longitude = eastLongitude;
  p.latitude = latitude;
  p.sinLat = std::sin(latitude * kDegToRad);
  p.cosLat = std::cos(latitude * kDegToRad);
  p.sinLon = std::sin(eastLongitude * kDegToRad);
  p.cosLon = std::cos(eastLongitude * kDegToRad);
  return p;
}

namespace {

bool NumberCharacter(char c) { return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'); }

// A real number as the whole of `text`; one leading plus sign is allowed.
bool ToReal(std::string_view text, double& value) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

// The table's angles have two decimals: their sines and cosines are looked up in a
// table of every hundredth of a degree from -180 to 180, which is much faster than
// computing them for each of the many points.
class HundredthsOfDegrees {
 public:
  static constexpr int kSteps = 18000;
  HundredthsOfDegrees() : sin_(2 * kSteps + 1), cos_(2 * kSteps + 1) {
    for (int i = -kSteps; i <= kSteps; ++i) {
      sin_[i + kSteps] = std::sin(i * 0.01 * kDegToRad);
      cos_[i + kSteps] = std::cos(i * 0.01 * kDegToRad);
    }
  }
  // False for an angle that is not a whole number of hundredths.
  bool SinCos(double degrees, double& s, double& c) const {
    const double h = degrees * 100.0;
    const double i = std::nearbyint(h);
    if (std::fabs(h - i) > 1e-6 || std::fabs(i) > kSteps) return false;
    const auto k = static_cast<std::size_t>(static_cast<long>(i) + kSteps);
    s = sin_[k];
    c = cos_[k];
    return true;
  }

 private:
  std::vector<double> sin_, cos_;
};

MapPoint TablePoint(const HundredthsOfDegrees& table, double lon, double lat) {
  MapPoint p;
  p.longitude = lon;
  p.latitude = lat;
  if (table.SinCos(lat, p.sinLat, p.cosLat) && table.SinCos(lon, p.sinLon, p.cosLon)) return p;
  return MakeMapPoint(lon, lat);
}

std::string_view TrimmedRight(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

}  // namespace

WorldMap ReadWorldMap(std::string_view text, DrawingMessages* warnings) {
  static const HundredthsOfDegrees hundredths;
  WorldMap map;
  std::vector<MapPolyline>* section = &map.coastlines;
  MapPolyline current;
  const auto endLine = [&] {
    if (current.size() > 1) section->push_back(std::move(current));
    current.clear();
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = TrimmedRight(text.substr(start, end - start));
    start = end + 1;

    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (line == "Grenze") {
      endLine();
      section = &map.borders;
      continue;
    }
    if (line.size() <= 7 || line.front() == '<') {
      endLine();
      continue;
    }
    std::size_t n = 0;
    while (n < line.size() && NumberCharacter(line[n])) ++n;
    const std::string_view lonText = line.substr(0, n);
    std::size_t m = n;
    while (m < line.size() && !NumberCharacter(line[m])) ++m;
    const std::string_view latText = line.substr(m);
    double lon = 0, lat = 0;
    if (!ToReal(lonText, lon) || !ToReal(latText, lat)) {
      if (warnings) {
        const char* notReal =
            CurrentLanguage() == Language::English ? "This is not a real number !" : "Das ist keine reelle Zahl.";
        warnings->push_back({Caption(CaptionKind::Warning),
                             std::string(latText) + " / " + std::string(lonText) + " : " + notReal,
                             MessageIcon::Warning});
      }
      continue;
    }
    if (lat < -90 || lat > 90 || lon < -180 || lon > 180) {
      endLine();
      continue;
    }
    current.push_back(TablePoint(hundredths, lon, lat));
  }
  endLine();
  return map;
}

std::string_view BuiltInWorldMapText() { return {kWorldMapTable, kWorldMapTableSize}; }

const WorldMap& BuiltInWorldMap() {
  static const WorldMap map = ReadWorldMap(BuiltInWorldMapText(), nullptr);
  return map;
}

MapProjection MakeMapProjection(double latitude, double centreLongitude, double rotation, double gnomon,
                                double poleDistance) {
  MapProjection p;
  p.latitude = std::fmax(-89.999, std::fmin(89.999, latitude));
  p.centreLongitude = centreLongitude;
  p.rotation = rotation;
  p.gnomon = gnomon;
  // The projected north pole lies G cot|phi'| from the foot; the style's pole point
  // lies `poleDistance` from it. Near the equator both run off to infinity.
  if (std::fabs(p.latitude) > 0.05 && poleDistance > 0 && std::isfinite(poleDistance)) {
    const double toPole = gnomon / std::tan(std::fabs(p.latitude) * kDegToRad);
    p.gnomon = gnomon * poleDistance / toPole;
  }
  p.sinPhi_ = std::sin(p.latitude * kDegToRad);
  p.cosPhi_ = std::cos(p.latitude * kDegToRad);
  p.sinC_ = std::sin(centreLongitude * kDegToRad);
  p.cosC_ = std::cos(centreLongitude * kDegToRad);
  p.rotate_ = std::fabs(rotation) > 0.001;
  p.sinRho_ = std::sin(rotation * kDegToRad);
  p.cosRho_ = std::cos(rotation * kDegToRad);
  return p;
}

double MapProjection::Facing(const MapPoint& q) const {
  const double cosD = q.cosLon * cosC_ + q.sinLon * sinC_;
  return sinPhi_ * q.sinLat + cosPhi_ * q.cosLat * cosD;
}

PointD MapProjection::Project(const MapPoint& q) const {
  // Delta = east longitude of the point minus that of the centre.
  const double sinD = q.sinLon * cosC_ - q.cosLon * sinC_;
  const double cosD = q.cosLon * cosC_ + q.sinLon * sinC_;
  double u = sinPhi_ * q.sinLat + cosPhi_ * q.cosLat * cosD;
  // Points on or behind the plane of the horizon land far off the page.
  if (u < 1e-6) u = 1e-6;
  const double x = gnomon * q.cosLat * sinD / u;
  const double y = gnomon * (cosPhi_ * q.sinLat - sinPhi_ * q.cosLat * cosD) / u;
  if (!rotate_) return {x, y};
  return {x * cosRho_ - y * sinRho_, x * sinRho_ + y * cosRho_};
}

std::vector<std::vector<MmPoint>> PlaceMapLayer(const std::vector<MapPolyline>& layer, const MapProjection& projection,
                                                const MapPlacement& at) {
  std::vector<std::vector<MmPoint>> out;
  const double W = at.width, H = at.height;
  const double step2 = at.minStep * at.minStep;
  std::vector<MmPoint> run;
  bool pending = false;  // the last visible point was passed over as too close
  MmPoint last{};
  const auto flush = [&] {
    if (pending) run.push_back(last);
    if (run.size() > 1) out.push_back(std::move(run));
    run.clear();
    pending = false;
  };
  for (const MapPolyline& line : layer) {
    for (const MapPoint& point : line) {
      const MmPoint p = projection.Place(at.foot, point);
      // The guarded projection puts points next to the antipode onto the foot: every
      // point behind the plane is left out instead.
      if (projection.Facing(point) <= 1e-6 ||
          !(std::fabs(p.y - H / 2) < 0.6 * H && std::fabs(p.x - W / 2) < 0.6 * W)) {
        flush();
        continue;
      }
      last = p;
      if (!run.empty()) {
        const double dx = p.x - run.back().x, dy = p.y - run.back().y;
        if (dx * dx + dy * dy < step2) {
          pending = true;
          continue;
        }
      }
      run.push_back(p);
      pending = false;
    }
    flush();
  }
  return out;
}

void AddMapLayer(Drawing& drawing, MapLayer layer, const std::vector<MapPolyline>& lines,
                 const MapProjection& projection, const MapPlacement& placement, const Stroke& stroke) {
  const ElementTag tag{layer == MapLayer::Coastlines ? ElementKind::Coastline : ElementKind::Border};
  for (std::vector<MmPoint>& run : PlaceMapLayer(lines, projection, placement))
    drawing.Line(tag, stroke, std::move(run));
}

}  // namespace skiagraf
