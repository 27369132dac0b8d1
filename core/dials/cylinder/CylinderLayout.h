#pragma once

// Pieces the two cylinder constructions share: pens, the joining of sampled points
// into lines, the notice that replaces a dial, the title block.

#include <optional>
#include <string>
#include <vector>

#include "astro/SunPosition.h"
#include "dials/altitude/AltitudeDialGeometry.h"
#include "dials/cylinder/CylinderDials.h"
#include "draw/Drawing.h"
#include "model/DialSettings.h"

namespace skiagraf::cylinder {

inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kNavy{0, 0, 128};
inline constexpr Rgb kPurple{128, 0, 128};
inline constexpr Rgb kPaleYellow{245, 245, 203};

// Palette pen `pen` at the line-width setting plus `extra` (one pixel wider).
Stroke PalettePen(const DialSettings& s, int pen, int weight = 1);

// One sample of a line in the dial's own coordinates (x across, y down, mm).
struct LineSample {
  MmPoint p;
  bool visible = false;
};

// Joins consecutive visible samples into pieces. A step across more than `maxJump`
// (the azimuth running over the edge of the scale) breaks the line. With a depth
// range [0, depth], the step from a visible sample to one beyond the range (above
// the horizon's 0 or below the bottom) ends at the interpolated crossing, as the
// altitude dials do; without it a line just breaks.
std::vector<std::vector<MmPoint>> JoinSamples(const std::vector<LineSample>& samples, double maxJump,
                                              std::optional<double> depth);

// The days a line through the year is sampled on: from `from` in steps of 3 to `to`
// (the last step shortened), with the days of `also` that lie between them put in
// (the solstices, where a line of mean time is split into its half-year branches).
std::vector<int> SampleDays(int from, int to, const std::vector<int>& also = {});

// Adds the pieces (mapped by `toPage`) as lines with the tag and stroke.
template <typename Map>
void AddPieces(Drawing& d, const ElementTag& tag, const Stroke& stroke, const std::vector<std::vector<MmPoint>>& pieces,
               Map toPage) {
  for (const auto& piece : pieces) {
    if (piece.size() < 2) continue;
    std::vector<MmPoint> points;
    points.reserve(piece.size());
    for (const MmPoint& p : piece) points.push_back(toPage(p));
    d.Line(tag, stroke, std::move(points));
  }
}

// A text centred on the first of `places` that is free of other texts.
void PlacedText(Drawing& d, const ElementTag& tag, const Stroke& stroke, std::vector<MmPoint> centres,
                const std::string& text, const TextStyle& font);

// The temporal, Babylonian and Italian hour lines with the shepherd's dial's checks,
// their boxes told in the drawing; none, with the notice drawn, when temporal hours
// cannot be constructed at the latitude.
std::optional<HourLinePlan> PlanTemporalAndOldHours(Drawing& d, const DialSettings& s, const CylinderPage& page,
                                                    const std::string& refusalTitle);

// The notice that replaces a dial whose temporal hours cannot be constructed: the two
// lines of message 64 and the title below them, navy Times New Roman.
void RefusalNotice(Drawing& d, const CylinderPage& page, const std::string& title);

// The frame around the usable area, colour 1.
void UsableFrame(Drawing& d, const DialSettings& s, const CylinderPage& page);

// "Zylindersonnenuhr" with the subtitle below it at `at`, the position line, the
// time-kind line and the further lines beside it, starting at `linesX`.
void TitleBlock(Drawing& d, const DialSettings& s, const CylinderPage& page, MmPoint at, double linesX,
                const std::string& subtitle, bool temporal, const std::vector<std::string>& more);

}  // namespace skiagraf::cylinder
