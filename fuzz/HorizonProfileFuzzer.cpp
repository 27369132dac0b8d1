// libFuzzer target: the horizon-profile file reader (LoadHorizonProfile).
//
// The input is the file (Windows-1252, any line ends). It is loaded with every
// question answered "No"; after a load that succeeds it checks that
//   - every point is finite, its azimuth within -180 .. 180, its elevation within
//     -90 .. 90 and its distance not negative, and Loaded and Shown are set,
//   - the settings took the profile's location exactly when the load said so,
//   - the profile written and read twice gives the same points both times (the file
//     keeps a fixed number of decimals, so the first writing may round).
// A load that fails must give its reason and leave the profile and the settings as
// they were.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "horizon/HorizonProfile.h"

using namespace skiagraf;
using namespace skiagraf::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path folder = PrivateFolder("ele");
  SilentUserInterface ui;
  ScopedUserInterface scoped(ui);
  const fs::path file = folder / "profile.ele";
  WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));

  DialSettings settings = DefaultDialSettings();
  HorizonProfile profile;
  profile.Points[5].Elevation = 33;
  const ProfileLoadResult result = LoadHorizonProfile(file, profile, settings);
  if (result.Status == ProfileLoad::Failed && result.Reason.empty()) Fail("ele", "a failed load without a reason");
  if (result.Status != ProfileLoad::Loaded) {
    if (profile.Points[5].Elevation != 33 || profile.Loaded) Fail("ele", "a failed load changed the profile");
    if (settings.Latitude != DefaultDialSettings().Latitude) Fail("ele", "a failed load moved the site");
    return 0;
  }
  if (!profile.Loaded || !profile.Shown) Fail("ele", "a loaded profile is not marked loaded and shown");
  for (const ProfilePoint& p : profile.Points)
    if (!std::isfinite(p.Azimuth) || !std::isfinite(p.Elevation) || !std::isfinite(p.Distance) ||
        !std::isfinite(p.TerrainHeight) || std::fabs(p.Azimuth) > 180 || std::fabs(p.Elevation) > 90 ||
        p.Distance < 0)
      Fail("ele", "a point out of range was loaded");
  const bool moved = settings.Latitude != DefaultDialSettings().Latitude ||
                     settings.Longitude != DefaultDialSettings().Longitude;
  if (moved && !result.LocationChanged) Fail("ele", "the site moved without saying so");
  if (result.LocationChanged && (settings.Latitude != profile.Latitude || settings.Longitude != profile.Longitude))
    Fail("ele", "the site did not take the profile's location");

  // The round trip runs on the lines the writer makes (the same parser as the file's
  // lines after their conversion), so that the fuzzer is not held up by the disk.
  HorizonProfile once, twice;
  if (!ParseHorizonProfile(HorizonProfileLines(profile), once)) Fail("ele", "a written profile does not parse");
  if (!ParseHorizonProfile(HorizonProfileLines(once), twice)) Fail("ele", "a profile written twice does not parse");
  if (once.Points != twice.Points || once.Latitude != twice.Latitude || once.Longitude != twice.Longitude)
    Fail("ele", "writing and reading again changes the profile");
  return 0;
}
