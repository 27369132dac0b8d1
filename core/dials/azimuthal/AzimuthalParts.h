#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dials/altitude/AltitudeDialGeometry.h"
#include "dials/common/DialSheet.h"
#include "draw/Drawing.h"
#include "model/DialSettings.h"

namespace skiagraf {

// The parts both azimuthal dials draw on their sheet: the frame, the hour families of
// the azimuthal page and their lines, the compass words, the title block and the
// legend. A dial places the sun of a day by its own rule (a radius along the sun's
// azimuth from the centre of the plate); everything else is shared.

// One family of hour lines: its times from `first` to `last` in `parts` lines an hour.
struct AzimuthalHourKind {
  HourFamily family;
  LineFamily tag;
  double first, last;
  int parts;
  int pen;
};

// The families the azimuthal page asks for, in the order they are drawn: ordinary
// hours (mean time with MeanTimeConstruction), temporal, Babylonian, Italian hours.
std::vector<AzimuthalHourKind> AzimuthalHourKinds(const DialSettings& s);

// The sun on a line of the kind on a day: ordinary hours as the clock of the design
// shows them (zone or local time, with or without the equation of time).
LineSun AzimuthalLineSun(const DialSettings& s, const AzimuthalHourKind& kind, double time, double day);

// The point at radius r from the centre in the direction of a sun azimuth (from
// south, west positive): south at the bottom, west on the left.
MmPoint AzimuthalPoint(MmPoint centre, double r, double azimuth);

Stroke AzimuthalPen(const DialSettings& s, int pen);
TextStyle AzimuthalFont(double size, bool bold = false);

// The radius at which a dial places the sun of a day; negative where it places none.
using AzimuthalRadiusRule = std::function<double(double day, const LineSun& sun)>;

// Whether the sun stands behind the skyline of a horizon profile.
using AzimuthalHiddenRule = std::function<bool(const LineSun& sun)>;

// The days walked with the sun's two solstices put in where they fall between two of
// them (the walk may run on over the end of the year), so that the half-year branches
// of a line of mean time meet at a solstice.
std::vector<double> AzimuthalDaysWithSolstices(const DialSettings& s, std::vector<double> days);

// Every line of one hour family over the days: a point per day where the sun stands
// above the horizon and the rule places it, pieces joined while the points follow one
// another, and the number of a whole hour beyond its outermost point. Where `hidden`
// says the sun is behind the skyline, the pieces are drawn in pen 11 and marked as
// lines on which no sun falls. With `halfYearBranches` (lines of mean time walked over
// the year) a line is broken where the sun's declination turns from rising to falling
// and back, the two pieces meeting there, and each piece is tagged with the trend of
// its half year, so that the shadow is read on the branch of the sun's half year.
void DrawAzimuthalHourLines(Drawing& d, const DialSettings& s, const DialSheet& page, MmPoint centre,
                            const AzimuthalHourKind& kind, const std::vector<double>& days,
                            const AzimuthalRadiusRule& radius, const AzimuthalHiddenRule& hidden = nullptr,
                            bool halfYearBranches = false);

// The frame around the usable area.
void DrawAzimuthalFrame(Drawing& d, const DialSettings& s, const DialSheet& page);

// "West", "Ost", "Süd" (and "Nord" where asked) just outside radius `out`.
void DrawCompassWords(Drawing& d, const DialSettings& s, const DialSheet& page, MmPoint centre, double out,
                      bool north);

// The title block at the top left: the title, the site, the time line, the diameter
// and the given further lines; returns the height below its last line.
double DrawAzimuthalTitleBlock(Drawing& d, const DialSettings& s, const DialSheet& page, const std::string& title,
                               const std::vector<std::string>& further);

// The legend at the bottom left: a sample line of each stroke followed by "=  " and
// its text, the first entry at the top; below it, at latitudes under 24 degrees, the
// note that the dial cannot be read all year.
void DrawAzimuthalLegend(Drawing& d, const DialSettings& s, const DialSheet& page,
                         const std::vector<std::pair<Stroke, std::string>>& entries);

}  // namespace skiagraf
