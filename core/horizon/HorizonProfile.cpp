/*
 * Writes, reads and looks up horizon profiles: a fixed array of points whose index follows the
 * azimuth in half-degree steps. HorizonProfileLines writes two location lines, a count line and
 * one tab-separated line per point, with "," as the decimal point. ParseHorizonProfile reads that
 * layout back, checks every range and reports the first bad line in `reason`. The file holds
 * longitude with east positive while the program holds it negated, so writing and parsing both
 * flip its sign. The save and load helpers put every dialog and message through Ui();
 * LoadHorizonProfile also moves the dial settings to the location of a loaded profile that lies
 * elsewhere.
 */
#include "horizon/HorizonProfile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>

#include "base/NumberFormat.h"
#include "base/UserInterface.h"
#include "model/TextFile.h"
#include "text/Texts.h"

namespace skiagraf {

namespace fs = std::filesystem;

HorizonProfile::HorizonProfile() {
  // Each point gets its azimuth here, so a profile that was never computed or loaded still has a
  // complete azimuth column.
  for (int k = 0; k < kProfilePoints; ++k) Points[static_cast<size_t>(k)].Azimuth = ProfileAzimuth(k);
}

HorizonProfile& CurrentHorizonProfile() {
  // Function-local static: one profile shared by every caller, built on first use.
  static HorizonProfile profile;
  return profile;
}

int ProfileIndex(double azimuth) {
  // NaN or infinity would give std::lround an undefined result, so they map to index 0.
  if (!std::isfinite(azimuth)) return 0;
  // remainder folds the azimuth into -180 .. 180, so doubling and adding 360 gives 0 .. 720; e.g.
  // 10.2 gives 20.4, rounded 20, plus 360 = 380. The double modulo keeps the index inside the
  // array and non-negative.
  const long k = std::lround(2.0 * std::remainder(azimuth, 360.0)) + 360;
  return static_cast<int>(((k % kProfilePoints) + kProfilePoints) % kProfilePoints);
}

double ProfileElevation(const HorizonProfile& profile, double azimuth) {
  return profile.Points[static_cast<size_t>(ProfileIndex(azimuth))].Elevation;
}

std::string ProfileMetresText(double metres) {
  char buffer[64];
  // Values within 0.05 of a whole number print without decimals: 12.96 gives "13", while 12.3
  // gives "12,3".
  const bool whole = std::fabs(metres - std::round(metres)) < 0.05;
  std::snprintf(buffer, sizeof buffer, whole ? "%.0f" : "%.1f", metres);
  std::string text = buffer;
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

namespace {

// The profile files write "," as decimal point.
std::string Comma(std::string text) {
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

std::string Fixed(double value, int width, int decimals) { return Comma(FormatReal(value, width, decimals)); }

std::string Metres(double value) { return ProfileMetresText(value); }

std::string CountLine(const HorizonProfile& profile) {
  // The observer label loses its last two characters before "=". The observer height is written as
  // ground height plus platform height.
  const std::string observer = CatalogueText(463);
  const int length = CharacterCount(observer);
  return std::to_string(kProfilePoints) + "\t " + "NPoints (Azimut, Elevation, Distanz);" + "  " +
         FirstCharacters(observer, length - 2) + "=" + Metres(profile.ObserverHeight - profile.PlatformHeight) +
         " + " + Metres(profile.PlatformHeight) + ";  " + CatalogueText(460) + "=" +
         Metres(profile.MinimumDistance);
}

std::string NameOfCountLine(const std::string& line) {
  // The name is the count line from character 43 on, past its fixed leading text, with tabs turned
  // into blanks. HorizonProfileName uses the same slice, so a saved profile and its reloaded copy
  // get the same name.
  std::string name = CharacterSlice(line, 43, CharacterCount(line));
  for (char& c : name)
    if (c == '\t') c = ' ';
  return name;
}

}  // namespace

std::vector<std::string> HorizonProfileLines(const HorizonProfile& profile) {
  std::vector<std::string> lines;
  lines.reserve(kProfilePoints + 3);
  lines.push_back(Fixed(profile.Latitude, 14, 10) + "\t " + " Latitude (where South is negative)");
  // Negated back to the file's convention, where east is positive.
  lines.push_back(Fixed(-profile.Longitude, 14, 10) + "\t " + "Longitude (where  West is negative)");
  lines.push_back(CountLine(profile));
  // Four columns per point (azimuth, elevation, distance, terrain height); the parser needs the
  // first three.
  for (const ProfilePoint& p : profile.Points)
    lines.push_back(Fixed(p.Azimuth, 7, 2) + " \t " + Fixed(p.Elevation, 9, 4) + " \t " + Fixed(p.Distance, 7, 2) +
                    " \t " + Fixed(p.TerrainHeight, 7, 2) + " \t ");
  return lines;
}

std::string HorizonProfileName(const HorizonProfile& profile) { return NameOfCountLine(CountLine(profile)); }

bool SaveHorizonProfile(const fs::path& file, const HorizonProfile& profile) {
  return SaveTextLines(file, HorizonProfileLines(profile));
}

bool SaveHorizonProfileWithMessage(const fs::path& file, const HorizonProfile& profile) {
  // On failure an error message is shown and nothing else happens; only a successful save shows
  // the confirmation message.
  if (!SaveHorizonProfile(file, profile)) {
    Ui().ShowMessage(Caption(CaptionKind::Error), "Save error: File  " + file.string() + SaveFailureNote(),
                     MessageIcon::Error);
    return false;
  }
  Ui().ShowMessage(Caption(CaptionKind::Information), file.string() + Message(58), MessageIcon::Information);
  return true;
}

bool ChooseAndSaveHorizonProfile(const HorizonProfile& profile) {
  FileChoice choice;
  choice.title = CatalogueText(449);
  choice.filter = CatalogueText(448);
  choice.defaultExtension = "ele";
  const auto name = Ui().ChooseSaveFile(choice);
  // A cancelled dialog or an empty name writes nothing and returns false.
  if (!name || name->empty()) return false;
  return SaveHorizonProfileWithMessage(*name, profile);
}

std::optional<std::string> ChooseHorizonProfileFile() {
  FileChoice choice;
  choice.title = CatalogueText(457);
  choice.filter = CatalogueText(458);
  choice.defaultExtension = "ele";
  return Ui().ChooseOpenFile(choice);
}

bool AskToLoadHorizonProfile() {
  return Ui().Ask(Caption(CaptionKind::Information), CatalogueText(455) + "\r\n" + CatalogueText(454),
                  QuestionButtons::YesNo) == Answer::Yes;
}

namespace {

bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-'; }

// Reads the number starting at or after `pos`: separators (tab, blank, ";") are
// skipped, then the run of digits, "," and "-" is the number. False when there is
// none or it is no number; `text` takes what stood there (at most 20 characters).
bool NextNumber(const std::string& line, size_t& pos, double& value, std::string* text = nullptr) {
  while (pos < line.size() && (line[pos] == '\t' || line[pos] == ' ' || line[pos] == ';')) ++pos;
  const size_t start = pos;
  while (pos < line.size() && IsNumberCharacter(line[pos])) ++pos;
  if (text) {
    // When no number stands at `pos`, `text` takes the token up to the next separator, so the
    // message shows what was found instead.
    size_t stop = pos == start ? line.find_first_of("\t ;", start) : pos;
    if (stop == std::string::npos) stop = line.size();
    *text = line.substr(start, std::min<size_t>(stop - start, 20));
  }
  if (pos == start) return false;
  std::string number = line.substr(start, pos - start);
  for (char& c : number)
    if (c == ',') c = '.';
  char* end = nullptr;
  value = std::strtod(number.c_str(), &end);
  // The whole run must convert: "1-2" stops strtod at "-" and is refused.
  return end == number.c_str() + number.size() && std::isfinite(value);
}

// The number before the first tab of a line.
bool LeadingNumber(const std::string& line, double& value, std::string& text) {
  // Only the text before the first tab counts. Trailing blanks are allowed, but anything else
  // fails with `text` set to the first 20 characters: "47,5 N" is refused as "47,5 N".
  std::string head = line.substr(0, line.find('\t'));
  size_t pos = 0;
  if (!NextNumber(head, pos, value, &text)) return false;
  while (pos < head.size() && head[pos] == ' ') ++pos;
  if (pos != head.size()) text = head.substr(0, 20);
  return pos == head.size();
}

// Empty lines and lines holding only blanks, tabs or ";" count as blank.
bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t;") == std::string::npos; }

std::string LineText(size_t index) { return "line " + std::to_string(index + 1) + ": "; }

// "line 4: elevation '91,0000' lies outside -90 .. 90"
std::string Outside(size_t index, const char* what, const std::string& text, const char* range) {
  return LineText(index) + what + " " + text + " lies outside " + range;
}

}  // namespace

bool ParseHorizonProfile(const std::vector<std::string>& lines, HorizonProfile& profile, std::string& reason) {
  if (lines.size() < 4) {
    reason = "the file has " + std::to_string(lines.size()) +
             " lines; a profile has at least 4 (latitude, longitude, the count line, the points)";
    return false;
  }
  // Everything is parsed into a local copy and `profile` is assigned only at the end, so any
  // failure leaves the caller's profile unchanged.
  HorizonProfile read;
  std::string text;
  if (!LeadingNumber(lines[0], read.Latitude, text)) {
    reason = LineText(0) + "the latitude '" + text + "' is no number";
    return false;
  }
  if (std::fabs(read.Latitude) > 90) {
    reason = Outside(0, "latitude", text, "-90 .. 90");
    return false;
  }
  double east = 0;
  if (!LeadingNumber(lines[1], east, text)) {
    reason = LineText(1) + "the longitude '" + text + "' is no number";
    return false;
  }
  if (std::fabs(east) > 180) {
    reason = Outside(1, "longitude", text, "-180 .. 180");
    return false;
  }
  read.Longitude = -east;
  read.Name = NameOfCountLine(lines[2]);

  // Points start at the first line whose azimuth is exactly -180; what comes before
  // is skipped. A file without such a line holds no profile.
  size_t j = 0;
  bool started = false;
  // At most kProfilePoints points are stored and further lines are ignored. Points the file does
  // not reach keep the defaults set by the constructor.
  for (size_t i = 3; i < lines.size() && j < static_cast<size_t>(kProfilePoints); ++i) {
    const std::string& line = lines[i];
    size_t pos = 0;
    double azimuth = 0;
    std::string azimuthText, elevationText, distanceText;
    if (!started) {
      // Before the start, any line that does not begin with the number -180 is skipped without
      // error, blank lines included.
      if (!NextNumber(line, pos, azimuth, &azimuthText) || azimuth != -180.0) continue;
      started = true;
    } else {
      // After the start, blank lines are still skipped, but any other line must begin with a
      // number.
      if (IsBlank(line)) continue;
      if (!NextNumber(line, pos, azimuth, &azimuthText)) {
        reason = LineText(i) + "the azimuth '" + azimuthText + "' is no number";
        return false;
      }
    }
    ProfilePoint p;
    if (!NextNumber(line, pos, p.Elevation, &elevationText)) {
      reason = LineText(i) + "the elevation '" + elevationText + "' is no number";
      return false;
    }
    if (!NextNumber(line, pos, p.Distance, &distanceText)) {
      reason = LineText(i) + "the distance '" + distanceText + "' is no number";
      return false;
    }
    double height = 0;
    // The terrain height is optional; when it is missing, the point keeps its default.
    if (NextNumber(line, pos, height)) p.TerrainHeight = height;
    // The ranges are checked only after all fields are read, so a malformed elevation or distance
    // is reported before an azimuth out of range.
    if (std::fabs(azimuth) > 180) {
      reason = Outside(i, "azimuth", azimuthText, "-180 .. 180 degrees");
      return false;
    }
    if (std::fabs(p.Elevation) > 90) {
      reason = Outside(i, "elevation", elevationText, "-90 .. 90 degrees");
      return false;
    }
    if (p.Distance < 0) {
      reason = LineText(i) + "distance " + distanceText + " lies below 0";
      return false;
    }
    p.Azimuth = azimuth;
    read.Points[j++] = p;
  }
  if (!started) {
    reason = "no line from line 4 on starts with the azimuth -180, the first point of a profile";
    return false;
  }
  // The parser does not read the count line's heights and distance, so these three values are
  // taken from the profile passed in.
  read.ObserverHeight = profile.ObserverHeight;
  read.PlatformHeight = profile.PlatformHeight;
  read.MinimumDistance = profile.MinimumDistance;
  read.Loaded = true;
  read.Shown = true;
  profile = read;
  return true;
}

bool ParseHorizonProfile(const std::vector<std::string>& lines, HorizonProfile& profile) {
  std::string reason;
  return ParseHorizonProfile(lines, profile, reason);
}

bool ReadHorizonProfileFile(const fs::path& file, HorizonProfile& profile, std::string& reason) {
  const auto lines = LoadTextLines(file, &reason);
  return lines && ParseHorizonProfile(*lines, profile, reason);
}

std::string CannotLoadProfileText(const std::string& reason) {
  // The reason goes on its own line only when there is one.
  return Message(24) + "1" + (reason.empty() ? std::string() : "\n\r" + reason);
}

bool SameProfileLocation(double a, double b) {
  // The file keeps ten decimals; a smaller difference is the same place.
  return std::fabs(a - b) <= 1e-9;
}

ProfileLoadResult LoadHorizonProfile(const fs::path& file, HorizonProfile& profile, DialSettings& settings) {
  ProfileLoadResult result;
  std::error_code error;
  // The error_code overload keeps exists from throwing. Answering No goes on to the read, whose
  // failure is then shown as an error.
  if (!fs::exists(file, error)) {
    const Answer stop = Ui().Ask(Caption(CaptionKind::Question),
                                 file.string() + " : \n\r" + Message(34) + "\n\r" + "Abbrechen ? ",
                                 QuestionButtons::YesNo);
    if (stop == Answer::Yes) {
      result.Status = ProfileLoad::Cancelled;
      return result;
    }
  }
  // A read failure shows the reason and returns it in the result. `profile` stays as it was,
  // because parsing assigns it only on success.
  if (!ReadHorizonProfileFile(file, profile, result.Reason)) {
    Ui().ShowMessage(Caption(CaptionKind::Error), CannotLoadProfileText(result.Reason), MessageIcon::Error);
    return result;
  }
  result.Reason.clear();
  result.Status = ProfileLoad::Loaded;
  // If either coordinate differs by more than 1e-9, message 70 is shown, the settings take the
  // profile's location and LocationChanged is set.
  if (!SameProfileLocation(profile.Latitude, settings.Latitude) ||
      !SameProfileLocation(profile.Longitude, settings.Longitude)) {
    Ui().ShowMessage(Caption(CaptionKind::Information), Message(70), MessageIcon::Information);
    settings.Latitude = profile.Latitude;
    settings.Longitude = profile.Longitude;
    result.LocationChanged = true;
  }
  return result;
}

}  // namespace skiagraf
