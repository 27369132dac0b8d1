#include "horizon/HorizonProfile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/NumberFormat.h"
#include "base/UserInterface.h"
#include "model/TextFile.h"
#include "text/Texts.h"

namespace skiagraf {

namespace fs = std::filesystem;

HorizonProfile::HorizonProfile() {
  for (int k = 0; k < kProfilePoints; ++k) Points[static_cast<size_t>(k)].Azimuth = ProfileAzimuth(k);
}

HorizonProfile& CurrentHorizonProfile() {
  static HorizonProfile profile;
  return profile;
}

int ProfileIndex(double azimuth) {
  if (!std::isfinite(azimuth)) return 0;
  const long k = std::lround(2.0 * std::remainder(azimuth, 360.0)) + 360;
  return static_cast<int>(((k % kProfilePoints) + kProfilePoints) % kProfilePoints);
}

double ProfileElevation(const HorizonProfile& profile, double azimuth) {
  return profile.Points[static_cast<size_t>(ProfileIndex(azimuth))].Elevation;
}

std::string ProfileMetresText(double metres) {
  char buffer[64];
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
  const std::string observer = CatalogueText(463);
  const int length = CharacterCount(observer);
  return std::to_string(kProfilePoints) + "\t " + "NPoints (Azimut, Elevation, Distanz);" + "  " +
         FirstCharacters(observer, length - 2) + "=" + Metres(profile.ObserverHeight - profile.PlatformHeight) +
         " + " + Metres(profile.PlatformHeight) + ";  " + CatalogueText(460) + "=" +
         Metres(profile.MinimumDistance);
}

std::string NameOfCountLine(const std::string& line) {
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
  lines.push_back(Fixed(-profile.Longitude, 14, 10) + "\t " + "Longitude (where  West is negative)");
  lines.push_back(CountLine(profile));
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
// none or it is no number.
bool NextNumber(const std::string& line, size_t& pos, double& value) {
  while (pos < line.size() && (line[pos] == '\t' || line[pos] == ' ' || line[pos] == ';')) ++pos;
  const size_t start = pos;
  while (pos < line.size() && IsNumberCharacter(line[pos])) ++pos;
  if (pos == start) return false;
  std::string text = line.substr(start, pos - start);
  for (char& c : text)
    if (c == ',') c = '.';
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value);
}

// The number before the first tab of a line.
bool LeadingNumber(const std::string& line, double& value) {
  std::string head = line.substr(0, line.find('\t'));
  size_t pos = 0;
  if (!NextNumber(head, pos, value)) return false;
  while (pos < head.size() && head[pos] == ' ') ++pos;
  return pos == head.size();
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t;") == std::string::npos; }

}  // namespace

bool ParseHorizonProfile(const std::vector<std::string>& lines, HorizonProfile& profile) {
  if (lines.size() < 4) return false;
  HorizonProfile read;
  if (!LeadingNumber(lines[0], read.Latitude) || std::fabs(read.Latitude) > 90) return false;
  double east = 0;
  if (!LeadingNumber(lines[1], east) || std::fabs(east) > 180) return false;
  read.Longitude = -east;
  read.Name = NameOfCountLine(lines[2]);

  // Points start at the first line whose azimuth is exactly -180; what comes before
  // is skipped. A file without such a line holds no profile.
  size_t j = 0;
  bool started = false;
  for (size_t i = 3; i < lines.size() && j < static_cast<size_t>(kProfilePoints); ++i) {
    const std::string& line = lines[i];
    size_t pos = 0;
    double azimuth = 0;
    if (!started) {
      if (!NextNumber(line, pos, azimuth) || azimuth != -180.0) continue;
      started = true;
    } else {
      if (IsBlank(line)) continue;
      if (!NextNumber(line, pos, azimuth)) return false;
    }
    ProfilePoint p;
    if (!NextNumber(line, pos, p.Elevation) || !NextNumber(line, pos, p.Distance)) return false;
    double height = 0;
    if (NextNumber(line, pos, height)) p.TerrainHeight = height;
    if (std::fabs(azimuth) > 180 || std::fabs(p.Elevation) > 90 || p.Distance < 0) return false;
    p.Azimuth = azimuth;
    read.Points[j++] = p;
  }
  if (!started) return false;
  read.ObserverHeight = profile.ObserverHeight;
  read.PlatformHeight = profile.PlatformHeight;
  read.MinimumDistance = profile.MinimumDistance;
  read.Loaded = true;
  read.Shown = true;
  profile = read;
  return true;
}

ProfileLoadResult LoadHorizonProfile(const fs::path& file, HorizonProfile& profile, DialSettings& settings) {
  ProfileLoadResult result;
  std::error_code error;
  if (!fs::exists(file, error)) {
    const Answer stop = Ui().Ask(Caption(CaptionKind::Question),
                                 file.string() + " : \n\r" + Message(34) + "\n\r" + "Abbrechen ? ",
                                 QuestionButtons::YesNo);
    if (stop == Answer::Yes) {
      result.Status = ProfileLoad::Cancelled;
      return result;
    }
  }
  const auto lines = LoadTextLines(file);
  if (!lines || !ParseHorizonProfile(*lines, profile)) {
    Ui().ShowMessage(Caption(CaptionKind::Error), Message(24) + "1", MessageIcon::Error);
    return result;
  }
  result.Status = ProfileLoad::Loaded;
  // The file keeps ten decimals; a smaller difference is the same place.
  if (std::fabs(profile.Latitude - settings.Latitude) > 1e-9 ||
      std::fabs(profile.Longitude - settings.Longitude) > 1e-9) {
    Ui().ShowMessage(Caption(CaptionKind::Information), Message(70), MessageIcon::Information);
    settings.Latitude = profile.Latitude;
    settings.Longitude = profile.Longitude;
    result.LocationChanged = true;
  }
  return result;
}

}  // namespace skiagraf
