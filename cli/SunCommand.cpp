// skiagraf-cli sun: the result list of the sun-position window.
#include <iostream>
#include <regex>

#include "astro/Ephemeris.h"
#include "astro/SunPositionReport.h"
#include "cli/AstroCliOptions.h"
#include "cli/Cli.h"

namespace skiagraf::cli {

namespace {

// The command's name is the prefix of every message and the name it is registered under.
const char* const kName = "sun";

std::string Help() {
  return "Usage: skiagraf-cli sun --mode riseset|position|azimuth|eot --date YYYY-MM-DD\n"
         "                        [--time HH:MM[:SS]] [--azimuth DEG]\n"
         "                        [--time-kind apparent|mean|zone]\n"
         "                        [--twilight civil|nautical|astronomical]\n"
         "                        [--settings FILE] [--lat DEG] [--lon DEG] [--zone DEG]\n"
         "                        [--lang de|en]\n\n"
         "Prints the result list of the sun-position window for one date and place.\n\n"
         "  --mode riseset    sunrise and sunset, twilight and moonrise/moonset in zone time,\n"
         "                    with the declination and equation of time of 12:00 zone time\n"
         "  --mode position   altitude and azimuth of the sun at --time\n"
         "  --mode azimuth    zone time at which the sun reaches --azimuth\n"
         "  --mode eot        declination and equation of time of 12:00 zone time\n"
         "  --date YYYY-MM-DD the date, years 1300 .. 2500; up to 1582-10-04 Julian, from\n"
         "                    1582-10-15 Gregorian (1582-10-05 .. 14 are computed as the 15th);\n"
         "                    with --settings also MM-DD, in the reference year of the file\n"
         "  --time HH:MM[:SS] clock time for --mode position (default 12:00:00)\n"
         "  --time-kind KIND  what --time means: apparent (local apparent solar time),\n"
         "                    mean (local mean time) or zone (standard time; default)\n"
         "  --azimuth DEG     azimuth for --mode azimuth, -180 .. 180, from south, west\n"
         "                    positive, east negative (required in that mode)\n"
         "  --twilight KIND   twilight of --mode riseset: civil (-6 deg, default),\n"
         "                    nautical (-12 deg) or astronomical (-18 deg)\n" +
         AstroSiteHelp() +
         "\nMessages the window shows in a box go to stderr after their box title.\n"
         "Refused input: a message on stderr, exit status 2, nothing on stdout.\n";
}

// Reads the options into a SunReportRequest, refusing any bad value with one message on err and
// exit 2, then prints the report built from the request.
int RunSun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  std::string error;
  // Every option here takes a value; the command has no flags.
  if (!options.Parse(args,
                     {"--mode", "--date", "--time", "--azimuth", "--time-kind", "--twilight", "--settings",
                      "--lat", "--lon", "--zone", "--lang"},
                     {}, error)) {
    err << kName << ": " << error << "\n";
    return 2;
  }
  // Arguments outside any option are refused, and the first of them is named in the message.
  if (!options.Words().empty()) {
    err << kName << ": unexpected argument '" << options.Words().front() << "'\n";
    return 2;
  }

  SunReportRequest rq;
  const auto mode = options.Value("--mode");
  if (!mode) {
    err << kName << ": --mode is required (riseset, position, azimuth or eot)\n";
    return 2;
  }
  // The four mode words map one to one onto SunReportMode, and anything else is refused.
  if (*mode == "riseset")
    rq.Mode = SunReportMode::RiseSet;
  else if (*mode == "position")
    rq.Mode = SunReportMode::Position;
  else if (*mode == "azimuth")
    rq.Mode = SunReportMode::AzimuthTime;
  else if (*mode == "eot")
    rq.Mode = SunReportMode::EquationOfTime;
  else {
    err << kName << ": --mode must be riseset, position, azimuth or eot, not '" << *mode << "'\n";
    return 2;
  }

  const auto date = options.Value("--date");
  if (!date) {
    err << kName << ": --date YYYY-MM-DD is required\n";
    return 2;
  }
  // The site is read before the date because, with --settings, an MM-DD date takes the file's
  // year.
  const auto site = ReadAstroSite(options, kName, err);
  if (!site) return 2;
  // CorrectedLater lets 1582-10-05 .. 14 through, which the help says are computed as the 15th.
  if (!ReadDate(*date, site->FromFile ? std::optional<int>(site->Year) : std::nullopt, rq.Year, rq.Month, rq.Day,
                kName, err, DroppedDates::CorrectedLater))
    return 2;
  rq.Latitude = site->Place.Latitude;
  rq.Longitude = site->Place.Longitude;
  rq.ZoneMeridian = site->Place.ZoneMeridian;
  rq.Lang = site->Lang;

  // ReadTwilight prints its own refusal; the help gives civil twilight as the default.
  const auto twilight = ReadTwilight(options, kName, err);
  if (!twilight) return 2;
  rq.Twilight = *twilight;

  // Without --time-kind the request keeps the kind it was built with.
  if (const auto kind = options.Value("--time-kind")) {
    if (*kind == "apparent")
      rq.Kind = TimeKind::Apparent;
    else if (*kind == "mean")
      rq.Kind = TimeKind::Mean;
    else if (*kind == "zone")
      rq.Kind = TimeKind::Zone;
    else {
      err << kName << ": --time-kind must be apparent, mean or zone, not '" << *kind << "'\n";
      return 2;
    }
  }

  const auto timeText = options.Value("--time");
  // An absent --time reaches the parser as empty text; the help gives 12:00:00 as the default.
  rq.Time = ParseClockTime(timeText.value_or(""));
  if (!rq.Time) {
    err << kName << ": --time '" << *timeText << "' is not a time of day HH:MM[:SS]\n";
    return 2;
  }

  // A non-number and an out-of-range azimuth get separate messages, and both ends, -180 and 180,
  // are accepted.
  if (const auto azimuth = options.Value("--azimuth")) {
    const auto a = ParseRealText(*azimuth);
    if (!a) {
      err << kName << ": --azimuth '" << *azimuth << "' is not a number\n";
      return 2;
    }
    if (*a < -180.0 || *a > 180.0) {
      err << kName << ": azimuth " << *azimuth << " is outside -180 .. 180\n";
      return 2;
    }
    rq.Azimuth = *a;
  } else if (rq.Mode == SunReportMode::AzimuthTime) {
    err << kName << ": --mode azimuth needs --azimuth DEG\n";
    return 2;
  }

  const SunReport report = BuildSunReport(rq);
  // The report's messages are shown before its lines, in the request's language; the help says
  // they go to stderr after their box title.
  ShowBoxMessages(report.Messages, rq.Lang);
  // The report's lines go to out, one per line.
  for (const std::string& line : report.Lines) out << line << '\n';
  return 0;
}

// Registers the command at static initialization with its one-line summary and its help text.
const bool registered = RegisterCommand({kName, "sun position, rise and set, equation of time for a date",
                                         Help(), RunSun});

}  // namespace

}  // namespace skiagraf::cli
