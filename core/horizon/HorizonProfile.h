#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/DialSettings.h"

namespace skiagraf {

// The skyline seen from an observer: for every 0.5 degree of azimuth the elevation
// angle of the highest terrain, its distance and its height. Azimuths count from
// south, positive toward west (north is -180), as everywhere in the program.

constexpr int kProfilePoints = 720;
constexpr double kNoObstruction = -1.3;  // elevation of a point without terrain

struct ProfilePoint {
  double Azimuth = 0;                    // degrees, -180 .. 179.5
  double Elevation = kNoObstruction;     // degrees
  double Distance = 0;                   // metres from the observer; 0 without terrain
  double TerrainHeight = 0;              // metres above sea level of the obstruction
  bool operator==(const ProfilePoint&) const = default;
};

// Azimuth of point k: -180 + 0.5 k.
constexpr double ProfileAzimuth(int k) { return -180.0 + 0.5 * k; }

struct HorizonProfile {
  HorizonProfile();  // 720 points without obstruction
  std::array<ProfilePoint, kProfilePoints> Points;
  double Latitude = 0;   // of the observer; south negative
  double Longitude = 0;  // program convention: east negative
  // The text of the file's third line from its 43rd character on (observer height
  // and minimum distance), shown on the diagrams.
  std::string Name;
  // What a computed profile states in its file.
  double ObserverHeight = 0;   // terrain height at the centre plus the platform
  double PlatformHeight = 0;
  double MinimumDistance = 180;
  bool Loaded = false;  // a profile is in memory
  bool Shown = false;   // the diagrams draw it
};

// A height in metres as the profile texts write it: whole metres without decimals,
// others with one, "," as decimal point.
std::string ProfileMetresText(double metres);

// The profile of the running program, which the tables window loads or computes and
// the diagrams draw. Only the user-interface thread touches it: a calculation on a
// worker thread hands its result over when it has completed.
HorizonProfile& CurrentHorizonProfile();

// Index 0..719 of the point nearest to the azimuth (360 + round(2 A)); 180 counts as
// -180, and any azimuth is first brought into -180 .. 180.
int ProfileIndex(double azimuth);
// Elevation of that point.
double ProfileElevation(const HorizonProfile& profile, double azimuth);

// The lines of the profile file in the current language: latitude, longitude east
// positive, the count line with the observer height and minimum distance, and one
// line per point, with "," as decimal point.
std::vector<std::string> HorizonProfileLines(const HorizonProfile& profile);
// The name text a profile file of this profile carries (characters 43 on of the
// count line, tabs as blanks).
std::string HorizonProfileName(const HorizonProfile& profile);

// Writes the file (Windows-1252, CR LF) through a replacement file, so an existing
// file is only replaced by a complete one. False when it could not be written.
bool SaveHorizonProfile(const std::filesystem::path& file, const HorizonProfile& profile);
// Saves and tells the user: file name + " gespeichert!" or "Save error: File  " + name.
bool SaveHorizonProfileWithMessage(const std::filesystem::path& file, const HorizonProfile& profile);

// The save dialog of a computed profile (empty name, overwrite prompt), then the save
// with its message; false when cancelled or not saved.
bool ChooseAndSaveHorizonProfile(const HorizonProfile& profile);

enum class ProfileLoad { Loaded, Cancelled, Failed };

struct ProfileLoadResult {
  ProfileLoad Status = ProfileLoad::Failed;
  bool LocationChanged = false;  // the settings took the profile's latitude and longitude
  std::string Reason;  // why it Failed: "line 4: elevation 91,0000 lies outside -90 .. 90 degrees"
};

// Reads a profile file into `profile` (its points, location and name; Loaded and
// Shown become true). A missing file asks whether to stop (Yes stops, No reports the
// read error); a file that cannot be read shows message 24 followed by "1" and the
// reason (CannotLoadProfileText), returns the reason and leaves `profile` as it was. When the file's location differs from that of `settings`,
// message 70 is shown and the settings take the profile's latitude and longitude.
// Every message goes through Ui().
ProfileLoadResult LoadHorizonProfile(const std::filesystem::path& file, HorizonProfile& profile,
                                     DialSettings& settings);

// The parser behind LoadHorizonProfile, without messages: false when the lines are
// no profile file (then `profile` is unchanged), with the reason: the line (1-based)
// it concerns, the value as it stands there and the range it must lie in.
bool ParseHorizonProfile(const std::vector<std::string>& lines, HorizonProfile& profile, std::string& reason);
bool ParseHorizonProfile(const std::vector<std::string>& lines, HorizonProfile& profile);
// Reads and parses a profile file without any message or question; false with the
// reason (that of the system for a file that cannot be read).
bool ReadHorizonProfileFile(const std::filesystem::path& file, HorizonProfile& profile, std::string& reason);
// Message 24 with "1" as the loading shows it, with the reason on a line of its own.
std::string CannotLoadProfileText(const std::string& reason);
// True when two latitudes or longitudes are the same place as a profile file keeps
// them (ten decimals).
bool SameProfileLocation(double a, double b);

// The file dialog of loading (title "Horizontprofil einlesen ", extension "ele");
// std::nullopt when the user cancels.
std::optional<std::string> ChooseHorizonProfileFile();

// Asked when "show profile" is ticked while no profile has been loaded: "Es wurde kein
// Horizontprofil geladen!" and whether to load one. True for Yes.
bool AskToLoadHorizonProfile();

}  // namespace skiagraf
