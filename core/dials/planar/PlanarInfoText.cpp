/*
 * Builds the dial-data text lines of a planar dial: title, site, gnomon height, where the polar
 * style meets the face, its angle, length and substyle direction, and the substyle's shadow time,
 * optionally followed by a block of declinations for whole-hour day lengths.
 * PlanarDialInfoOfRecord turns the record's dial type into declination and inclination, calls
 * PlanarDialInfoText, then inserts the hour-line time caption before the closing blank line.
 * FaceInfoText appends a shorter variant for one face without clearing the list. ComputePolarStyle
 * is called once per text, and its result feeds both the lines and the side texts of
 * PlanarInfoTexts.
 */
#include "dials/planar/PlanarInfoText.h"

#include <cmath>

#include "base/NumberFormat.h"
#include "dials/common/DialText.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

std::string Deg() { return DialDataLabel(DialLabel::Degrees); }

// Strips only the leading spaces that FormatReal pads to its field width; trailing spaces stay,
// and an all-space string becomes empty.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

// Declination and inclination are listed for every type except 'h'; PlanarDialInfoOfRecord passes
// both as 0 for a horizontal dial.
void AppendSiteLines(char dialType, double latitude, double longitude, double wallDeclination,
                     double inclination, std::vector<std::string>& lines) {
  lines.push_back(std::string(DialDataLabel(DialLabel::Latitude)) + FormatReal(latitude, 31, 2) + Deg());
  lines.push_back(std::string(DialDataLabel(DialLabel::Longitude)) + FormatReal(longitude, 31, 2) + Deg());
  if (dialType != 'h') {
    lines.push_back(std::string(DialDataLabel(DialLabel::Declination)) +
                    FormatReal(wallDeclination, 8, 2) + Deg());
    lines.push_back(std::string(DialDataLabel(DialLabel::Inclination)) +
                    FormatReal(inclination, 8, 2) + Deg());
  }
}

std::string ParallelStyleLine() {
  return DialDataLabel(DialLabel::StyleParallel);
}

std::string PerpendicularStyleLine() {
  return DialDataLabel(DialLabel::StyleOrthogonal);
}

std::string SubstyleDirectionLine(const PolarStyleData& d) {
  return std::string(DialDataLabel(DialLabel::SubstyleDirection)) +
         FormatReal(d.SubstyleDirection, 8, 2) + Deg();
}

// Splits a text at its line breaks into list lines.
void AppendSplit(const std::string& text, std::vector<std::string>& lines) {
  // Splits only at "\r\n", so a lone "\n" stays inside a line. A text ending in a break yields a
  // last empty line; "\r\n    X" gives "" and then "    X", which puts a blank line before the
  // heading.
  size_t start = 0;
  for (;;) {
    const size_t br = text.find("\r\n", start);
    if (br == std::string::npos) {
      lines.push_back(text.substr(start));
      return;
    }
    lines.push_back(text.substr(start, br - start));
    start = br + 2;
  }
}

void AppendDaylightBlock(double latitude, double maxDeclination, std::vector<std::string>& lines) {
  const auto delta = DaylightHourDeclinations(latitude, maxDeclination);
  const std::string hours = DialDataLabel(DialLabel::Hours);
  AppendSplit(std::string("\r\n    ") + DialDataLabel(DialLabel::DaylightHoursHeading),
              lines);
  lines.push_back("    12 " + hours + ": 0.0°;");
  // The +1 pass lists days longer than 12 h at declination +delta[n]; the -1 pass lists the days
  // shorter by the same n hours at -delta[n].
  for (int sign : {+1, -1}) {
    std::string line = "   ";
    // A break follows entries n = 4, 8 and 12 only when that entry was listed, so a skipped n = 4
    // lets the row run on; the break after n = 12 leaves a last line of three spaces.
    for (int n = 1; n <= 12; ++n) {
      // Entries that do not exist (0: no day of that length, 999: beyond the
      // solstice) are not listed.
      if (delta[n] > maxDeclination || delta[n] == 0.0) continue;
      line += " " + FormatReal(12 + sign * n, 2, 0) + " " + hours + ": " + FormatReal(sign * delta[n], 6, 2) + "°,";
      if (n % 4 == 0) line += "\r\n   ";
    }
    AppendSplit(line, lines);
  }
}

}  // namespace

// The fallbacks differ: with umbrella, any type other than 'i' or 'v' gets the horizontal title;
// without it, any type other than 'h' or 'v' gets the inclining title.
std::string PlanarDialTitle(char dialType, bool umbrella) {
  if (umbrella) {
    if (dialType == 'i') return DialDataLabel(DialLabel::IncliningUmbrellaTitle);
    if (dialType == 'v') return DialDataLabel(DialLabel::VerticalUmbrellaTitle);
    return DialDataLabel(DialLabel::HorizontalUmbrellaTitle);
  }
  if (dialType == 'h') return DialDataLabel(DialLabel::HorizontalTitle);
  if (dialType == 'v') return DialDataLabel(DialLabel::VerticalTitle);
  return DialDataLabel(DialLabel::IncliningTitle);
}

// Lines in order: title, latitude, longitude, declination and inclination (not for 'h'), gnomon
// height, intersection or parallel note, angle, length and substyle or perpendicular note,
// substyle shadow time, optional daylight block, and a closing " " that PlanarDialInfoOfRecord
// inserts before.
PolarStyleData PlanarDialInfoText(const PlanarInfoOptions& options, double latitude, double longitude,
                                  double wallDeclination, double inclination, double gnomonHeight,
                                  PlanarInfoTexts& texts) {
  auto& lines = texts.lines;
  lines.clear();
  const PolarStyleData d = ComputePolarStyle(latitude, wallDeclination, inclination, gnomonHeight);

  lines.push_back(CapitalisedFirst(PlanarDialTitle(options.dialType, options.umbrella)));
  AppendSiteLines(options.dialType, latitude, longitude, wallDeclination, inclination, lines);
  lines.push_back(std::string(DialDataLabel(DialLabel::GnomonHeight)) +
                  FormatReal(gnomonHeight, 8, 3) + DialDataLabel(DialLabel::Millimetres));
  if (d.StyleParallel) {
    lines.push_back(ParallelStyleLine());
  } else {
    lines.push_back(std::string(DialDataLabel(DialLabel::StyleIntersection)) +
                    FormatReal(d.Sx, 6, 3) + "/" + FormatReal(d.Sy, 6, 3) + ")");
  }
  if (d.StylePerpendicular) {
    lines.push_back(PerpendicularStyleLine());
  } else {
    lines.push_back(std::string(DialDataLabel(DialLabel::StyleAngle)) +
                    FormatReal(d.StyleHeight, 8, 2) + Deg());
    // A style parallel to the face has no finite length from S to the tip.
    if (d.HasStyleLength) {
      lines.push_back(std::string(DialDataLabel(DialLabel::StyleLength)) +
                      FormatReal(d.StyleLength, 8, 2) + DialDataLabel(DialLabel::Millimetres));
    }
    lines.push_back(SubstyleDirectionLine(d));
  }
  // The side texts are set even for a perpendicular style, where no angle or substyle line is
  // listed.
  texts.StyleHeightText = FormatReal(d.StyleHeight, 8, 2);
  texts.SubstyleDirectionText = FormatReal(d.SubstyleDirection, 8, 2);
  texts.SubstyleTimeText = ClockText(d.SubstyleTime);
  lines.push_back(std::string(DialDataLabel(DialLabel::SubstyleShadowTime)) +
                  "  " + texts.SubstyleTimeText + " " + DialDataLabel(DialLabel::OClock));
  if (options.wholeHourDateLines) AppendDaylightBlock(latitude, options.maxDeclination, lines);
  lines.push_back(" ");
  return d;
}

void FaceInfoText(char dialType, double latitude, double longitude, double wallDeclination,
                  double inclination, double gnomonHeight, PlanarInfoTexts& texts) {
  auto& lines = texts.lines;
  // The title ignores umbrella dials, but AppendSiteLines still gets the raw type, so declination
  // and inclination appear for every type but 'h'.
  const char titleType = dialType == 'v' ? 'v' : (dialType == 'h' ? 'h' : 'i');
  lines.push_back(CapitalisedFirst(PlanarDialTitle(titleType, false)));
  AppendSiteLines(dialType, latitude, longitude, wallDeclination, inclination, lines);
  const PolarStyleData d = ComputePolarStyle(latitude, wallDeclination, inclination, gnomonHeight);
  if (d.StyleParallel) {
    lines.push_back(ParallelStyleLine());
  } else {
    // Instead of the intersection S, the pole direction is written with trimmed two-decimal
    // coordinates in angle brackets.
    lines.push_back(std::string(DialDataLabel(DialLabel::DirectionToPole)) +
                    " <" + Trimmed(FormatReal(d.Sx, 7, 2)) + "/" + Trimmed(FormatReal(d.Sy, 7, 2)) + ">");
  }
  if (d.StylePerpendicular) lines.push_back(PerpendicularStyleLine());
  else lines.push_back(SubstyleDirectionLine(d));
  // The other two side texts, the gnomon height line and the shadow time line are left out here.
  texts.SubstyleDirectionText = FormatReal(d.SubstyleDirection, 8, 2);
}

std::string ApparentTimeName(bool local) {
  return local ? Bilingual(" Wahre Ortszeit", " Local Apparent Time")
               : Bilingual(" WOZ am Zonenmeridian", " Apparent Time at zone meridian");
}

std::string MeanTimeName(bool local) {
  return local ? Bilingual("Mittlere Ortszeit", "Local Mean Time") : Bilingual("Standard (Zonen)- Zeit", "Civil Time");
}

bool MeanTimeIsLocal(const DialSettings& s) { return s.UmbrellaMode ? s.BifilarLocalTime : s.PlanarLocalTime; }

// The straight-line name always follows BifilarLocalTime, also on non-umbrella dials, while the
// figure-eights follow MeanTimeIsLocal. With no option on it returns the figure-eight text;
// PlanarDialInfoOfRecord calls it only when one of the three options is set.
std::string HourLineTimeCaption(const DialSettings& s) {
  const std::string straight =
      std::string(Bilingual("Gerade Stundenlinien für ", "Straight hour lines show ")) + ApparentTimeName(s.BifilarLocalTime);
  const std::string eights =
      std::string(Bilingual("Achterschleifen für ", "8-slopes show ")) + MeanTimeName(MeanTimeIsLocal(s));
  const bool withEights = s.MeanTimeLines || s.MarkAnalemma;
  if (s.ApparentTimeLines && withEights) return straight + ", " + eights;
  return s.ApparentTimeLines ? straight : eights;
}

PolarStyleData PlanarDialInfoOfRecord(const DialSettings& s, double gnomonHeight, bool umbrella,
                                      PlanarInfoTexts& texts) {
  const char type = s.DialTypeCode;
  PlanarInfoOptions o;
  o.dialType = type;
  o.umbrella = umbrella;
  o.wholeHourDateLines = s.WholeHourDateLines;
  o.maxDeclination = s.SolsticeDeclination;
  // Example: type 'v' with wall declination 20 passes (20, 90); 'h' passes (0, 0); any other type
  // takes both values from the record.
  const double D = type == 'h' ? 0.0 : s.WallDeclination;
  const double zeta = type == 'h' ? 0.0 : (type == 'v' ? 90.0 : s.WallInclination);
  const PolarStyleData d = PlanarDialInfoText(o, s.Latitude, s.Longitude, D, zeta, gnomonHeight, texts);
  // The time the drawn hour lines show, before the closing blank line.
  if (s.ApparentTimeLines || s.MeanTimeLines || s.MarkAnalemma)
    texts.lines.insert(texts.lines.end() - 1, HourLineTimeCaption(s));
  return d;
}

}  // namespace skiagraf
