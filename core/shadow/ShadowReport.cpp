/*
 * Simulates the sun's shadow on a dial model for one instant and turns the result into display
 * lines. SimulateShadow records whether the fixed drawing has date lines, stops with a no-shadow
 * reason when there is no instrument, and otherwise casts the shadow and reads the drawing at its
 * tip, passing the declination trend along. ShadowReportLines then formats the cast and the
 * reading in English or German, depending on the current language.
 */
#include "shadow/ShadowReport.h"

#include <cstdio>

#include "astro/Ephemeris.h"
#include "text/Language.h"

namespace skiagraf {

int DeclinationTrend(const SunRay& sun) {
  // The declination is sampled half a day either side of sun.day. Equal samples count as rising,
  // so the result is never 0.
  const double before = SunEphemeris(sun.year, sun.day - 0.5).Declination;
  const double after = SunEphemeris(sun.year, sun.day + 0.5).Declination;
  return after >= before ? 1 : -1;
}

ShadowReport SimulateShadow(const DialShadowModel& model, const SunRay& sun) {
  ShadowReport r;
  // This looks only at the fixed drawing, never at drawingOfDay, and it runs before the instrument
  // check, so a no-shadow report still carries the flag.
  for (const Element& e : model.drawing.Elements())
    if (e.tag.kind == ElementKind::DateLine) r.dateLines = true;
  if (!model.instrument) {
    r.cast.none = model.notModelled ? NoShadow::NoModel : NoShadow::NoDial;
    return r;
  }
  r.cast = model.instrument->Cast(sun);
  if (r.cast.Cast()) {
    // When drawingOfDay is set, it supplies the drawing for this sun. Without a cast shadow the
    // reading keeps its default, which has no time.
    r.reading = ReadDrawing(model.drawingOfDay ? model.drawingOfDay(sun) : model.drawing, r.cast.tip, r.cast.side,
                            DeclinationTrend(sun), model.readAlongDayPath);
  }
  // For tags that cover only the morning, a reading with positive sun.azimuth is mirrored about
  // noon. For example, 10 becomes 2*12-10 = 14, and temporal hour 4 becomes 2*6-4 = 8.
  if (model.morningTagsBothHalves && r.reading.time && sun.azimuth > 0) {
    // Noon is 12 o'clock, or the sixth temporal hour.
    const double noon = r.reading.family == LineFamily::Temporal ? 6 : 12;
    r.reading.time = 2 * noon - *r.reading.time;
  }
  return r;
}

namespace {

std::string Fixed(double v) {
  char text[32];
  // Two decimals, e.g. 3.456 gives "3.46".
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

std::vector<std::string> ShadowReportLines(const ShadowReport& report) {
  const bool en = CurrentLanguage() == Language::English;
  std::vector<std::string> lines;
  if (!report.cast.Cast()) {
    lines.push_back((en ? "no shadow: " : "kein Schatten: ") + NoShadowText(report.cast.none));
    return lines;
  }
  lines.push_back((en ? "shadow tip: " : "Schattenspitze: ") + Fixed(report.cast.tip.x) + " " +
                  Fixed(report.cast.tip.y) + " mm");
  if (report.reading.time)
    lines.push_back((en ? "reads: " : "zeigt: ") + ReadingClock(*report.reading.time));
  else
    lines.push_back(en ? "reads: no hour lines around the shadow tip" : "zeigt: keine Stundenlinien um die Schattenspitze");
  // The declination line appears only for drawings with date lines, even when the tip found none.
  if (report.dateLines) {
    if (report.reading.declination)
      lines.push_back((en ? "declination: " : "Deklination: ") + Fixed(*report.reading.declination));
    else
      lines.push_back(en ? "declination: no date lines around the shadow tip"
                         : "Deklination: keine Datumslinien um die Schattenspitze");
  }
  return lines;
}

}  // namespace skiagraf
