/*
 * These tests cover the horizon profile file: writing it, reading it back, the messages shown
 * around a load, and the lookup of an elevation by azimuth. SampleProfile builds the profile that
 * most tests save with SaveHorizonProfile and read with LoadHorizonProfile. A load fills both the
 * HorizonProfile and the DialSettings passed to it, and shows its messages through the
 * ScriptedUserInterface that ScopedUserInterface installs for that block. HorizonFileTest gives
 * each test a fresh temporary folder for the files and starts in German.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "base/UserInterface.h"
#include "horizon/HorizonProfile.h"
#include "horizon/HorizonTestSupport.h"
#include "model/TextFile.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

using testing_support::HorizonFileTest;

// Values are rounded to the decimals the file keeps (4 for elevations, 2 for distances and
// heights), so a written profile reads back to within 1e-9. Distances are 0 at every k divisible
// by 7, k = 0 included.
HorizonProfile SampleProfile() {
  HorizonProfile p;
  p.Latitude = -33.8567844123;  // south
  p.Longitude = -151.2152967011;  // east of Greenwich: negative in the program
  // The header shows the observer height without the platform: 512 - 12 gives "Höhe=500 + 12".
  p.ObserverHeight = 512;
  p.PlatformHeight = 12;
  p.MinimumDistance = 180;
  for (int k = 0; k < kProfilePoints; ++k) {
    auto& q = p.Points[static_cast<size_t>(k)];
    // At k = 0, sin 0 is 0, so the elevation is 3·0 - 0.7 = -0.7; the file writes it as "
    // -0,7000" in lines[3].
    q.Elevation = std::round(1e4 * (3.0 * std::sin(k * 0.05) - 0.7)) / 1e4;
    // At k = 1 the distance is 180 + 37.13 = 217.13; at k = 0 it is 0, written "0,00".
    q.Distance = k % 7 == 0 ? 0 : std::round(100.0 * (180 + 37.13 * k)) / 100.0;
    q.TerrainHeight = std::round(100.0 * (400 + 0.25 * k)) / 100.0;
  }
  return p;
}

TEST_F(HorizonFileTest, TheFileHasCommaDecimalsCrLfAndTheNamedLines) {
  const HorizonProfile p = SampleProfile();
  ASSERT_TRUE(SaveHorizonProfile(Path("a.ele"), p));
  const std::string bytes = Bytes(Path("a.ele"));
  const std::string first = "-33,8567844123\t  Latitude (where South is negative)\r\n";
  const std::string second = "151,2152967011\t Longitude (where  West is negative)\r\n";
  // Observer height is written without the platform, then the platform; "Höhe" in
  // Windows-1252.
  const std::string third =
      "720\t NPoints (Azimut, Elevation, Distanz);  Beobachter-Standort  H\xF6he=500 + 12;  "
      "Mindestabstand der Objekte=180\r\n";
  // Only the three header lines are compared byte for byte; the point lines are checked one by one
  // below.
  EXPECT_EQ(bytes.substr(0, first.size() + second.size() + third.size()), first + second + third);
  const auto lines = SplitTextLines(bytes);
  // 723 lines are the 3 header lines plus 720 points in half-degree steps, from -180 at lines[3]
  // to 179.50 at lines[722].
  ASSERT_EQ(lines.size(), 723u);
  EXPECT_EQ(lines[3], "-180,00 \t " + std::string("  -0,7000") + " \t    0,00 \t  400,00 \t ");
  EXPECT_EQ(lines[722].substr(0, 7), " 179,50");
  // The name is the third header line's text after its semicolon, as the point-order test also
  // shows with "  Name des Ortes".
  EXPECT_EQ(HorizonProfileName(p), "  Beobachter-Standort  Höhe=500 + 12;  Mindestabstand der Objekte=180");
}

TEST_F(HorizonFileTest, AWrittenProfileReadsBackWithItsLocationAndEveryPoint) {
  const HorizonProfile p = SampleProfile();
  // The same file must load under either language, since the decimal comma and layout are written
  // the same way.
  for (const Language language : {Language::German, Language::English}) {
    SetCurrentLanguage(language);
    ASSERT_TRUE(SaveHorizonProfile(Path("a.ele"), p));
    ScriptedUserInterface ui;
    ScopedUserInterface scoped(ui);
    DialSettings s = DefaultDialSettings();
    // The settings already stand at the file's place, so the load must not report a changed
    // location.
    s.Latitude = p.Latitude;
    s.Longitude = p.Longitude;
    HorizonProfile read;
    const ProfileLoadResult r = LoadHorizonProfile(Path("a.ele"), read, s);
    ASSERT_EQ(r.Status, ProfileLoad::Loaded);
    EXPECT_FALSE(r.LocationChanged);
    EXPECT_TRUE(ui.shown.empty());  // same place: no message 70
    EXPECT_TRUE(read.Loaded && read.Shown);
    EXPECT_DOUBLE_EQ(read.Latitude, p.Latitude);
    EXPECT_DOUBLE_EQ(read.Longitude, p.Longitude);  // east negative again
    EXPECT_EQ(read.Name, HorizonProfileName(p));
    for (size_t k = 0; k < read.Points.size(); ++k) {
      // SampleProfile never sets azimuths, so exact equality checks that the file's azimuths match
      // HorizonProfile's own values.
      EXPECT_EQ(read.Points[k].Azimuth, p.Points[k].Azimuth) << k;
      EXPECT_NEAR(read.Points[k].Elevation, p.Points[k].Elevation, 1e-9) << k;
      EXPECT_NEAR(read.Points[k].Distance, p.Points[k].Distance, 1e-9) << k;
      EXPECT_NEAR(read.Points[k].TerrainHeight, p.Points[k].TerrainHeight, 1e-9) << k;
    }
  }
}

// The default settings lie elsewhere, so the load moves them to the file's latitude and longitude
// and says so once, as information, with message 70.
TEST_F(HorizonFileTest, AProfileOfAnotherPlaceMovesTheSiteWithMessage70) {
  const HorizonProfile p = SampleProfile();
  ASSERT_TRUE(SaveHorizonProfile(Path("a.ele"), p));
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  DialSettings s = DefaultDialSettings();
  HorizonProfile read;
  const ProfileLoadResult r = LoadHorizonProfile(Path("a.ele"), read, s);
  EXPECT_EQ(r.Status, ProfileLoad::Loaded);
  EXPECT_TRUE(r.LocationChanged);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, Message(70));
  EXPECT_EQ(ui.shown[0].title, Caption(CaptionKind::Information));
  EXPECT_DOUBLE_EQ(s.Latitude, p.Latitude);
  EXPECT_DOUBLE_EQ(s.Longitude, p.Longitude);
}

// Point lines before the first one at azimuth -180 are ignored, even one at -179.50. A line may
// carry a fourth field, the terrain height (812 here); without one it stays 0.
TEST_F(HorizonFileTest, PointsStartAtTheLineOfAzimuthMinus180) {
  std::vector<std::string> lines = {"  47,0000000000\t  Latitude", "  -9,5000000000\t Longitude",
                                    "720\t NPoints (Azimut, Elevation, Distanz);  Name des Ortes",
                                    "  12,00 \t   5,0000 \t  300,00 \t ",      // skipped: before -180
                                    "-179,50 \t   6,0000 \t  300,00 \t ",      // skipped too
                                    "-180,00 \t   1,2500 \t  250,50 \t ",
                                    "-179,50 \t   2,5000 \t  260,00 \t  812,00 \t ",
                                    "-179,00;-0,75;3000"};  // ";" and blanks are separators as well
  ASSERT_TRUE(SaveTextLines(Path("b.ele"), lines));
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  DialSettings s = DefaultDialSettings();
  s.Latitude = 47;
  // The file's longitude -9.5 flips sign on reading, so 9.5 matches the file's place.
  s.Longitude = 9.5;
  HorizonProfile read;
  ASSERT_EQ(LoadHorizonProfile(Path("b.ele"), read, s).Status, ProfileLoad::Loaded);
  EXPECT_EQ(read.Name, "  Name des Ortes");
  EXPECT_EQ(read.Points[0], (ProfilePoint{-180, 1.25, 250.5, 0}));
  EXPECT_EQ(read.Points[1], (ProfilePoint{-179.5, 2.5, 260, 812}));
  // Missing points still carry their azimuth, so the profile's points are laid out before the file
  // is read.
  EXPECT_EQ(read.Points[2], (ProfilePoint{-179, -0.75, 3000, 0}));
  // Points the file does not reach stay without obstruction.
  EXPECT_EQ(read.Points[3], (ProfilePoint{-178.5, kNoObstruction, 0, 0}));
  // Azimuth 180 wraps to the point at -180, index 0.
  EXPECT_DOUBLE_EQ(ProfileElevation(read, 180), 1.25);
}

// The message names the line (1-based), the value as it stands there and what it may be.
TEST_F(HorizonFileTest, AnUnreadableFileShowsMessage24With1AndKeepsTheProfile) {
  // Each case has the start of the reason LoadHorizonProfile must give; the check takes a prefix,
  // so a reason may go on after it.
  const struct {
    std::vector<std::string> lines;
    std::string reason;
  } faulty[] = {
      {{"abc\tLatitude", "9\tLongitude", "720\t x", "-180,00 \t 1 \t 2"}, "line 1: the latitude 'abc' is no number"},
      {{"47\tLatitude", "9\tLongitude", "720\t x", "-180,00 \t x \t 2"}, "line 4: the elevation 'x' is no number"},
      {{"47\tLatitude", "9\tLongitude", "720\t x", "-170,00 \t 1 \t 2"},
       "no line from line 4 on starts with the azimuth -180"},
      {{"47\tLatitude", "9\tLongitude"}, "the file has 2 lines; a profile has at least 4"},
      {{"147\tLatitude", "9\tLongitude", "720\t x", "-180,00 \t 1 \t 2"},
       "line 1: latitude 147 lies outside -90 .. 90"},
      {{"47\tLatitude", "-180,5\tLongitude", "720\t x", "-180,00 \t 1 \t 2"},
       "line 2: longitude -180,5 lies outside -180 .. 180"},
      {{"47\tLatitude", "9\tLongitude", "720\t x", "-180,00 \t 91,0000 \t 100,00"},
       "line 4: elevation 91,0000 lies outside -90 .. 90 degrees"},
      {{"47\tLatitude", "9\tLongitude", "720\t x", "-180,00 \t 1 \t 2", "", "-179,50 \t 1 \t -3,5"},
       "line 6: distance -3,5 lies below 0"},
      {{"47\tLatitude", "9\tLongitude", "720\t x", "-180,00 \t 1 \t 2", "181,00 \t 1 \t 3"},
       "line 5: azimuth 181,00 lies outside -180 .. 180 degrees"},
      {{"47\tLatitude", "9\tLongitude", "720\t x", "-180,00 \t 1 \t 2", "-179,50 \t 1"},
       "line 5: the distance '' is no number"},
  };
  // Each load starts from a filled profile, so the test can see that a failed load leaves its
  // points and latitude as they were.
  const HorizonProfile before = SampleProfile();
  for (const auto& f : faulty) {
    ASSERT_TRUE(SaveTextLines(Path("c.ele"), f.lines));
    ScriptedUserInterface ui;
    ScopedUserInterface scoped(ui);
    DialSettings s = DefaultDialSettings();
    HorizonProfile profile = before;
    const ProfileLoadResult r = LoadHorizonProfile(Path("c.ele"), profile, s);
    EXPECT_EQ(r.Status, ProfileLoad::Failed) << f.reason;
    // rfind at position 0 tests that Reason begins with the expected text.
    EXPECT_EQ(r.Reason.rfind(f.reason, 0), 0u) << r.Reason;
    ASSERT_EQ(ui.shown.size(), 1u) << f.reason;
    // The error text is message 24, then "1", then "\n\r" and the reason; CannotLoadProfileText
    // builds the same string.
    EXPECT_EQ(ui.shown[0].text, Message(24) + "1\n\r" + r.Reason);
    EXPECT_EQ(ui.shown[0].text, CannotLoadProfileText(r.Reason));
    EXPECT_EQ(ui.shown[0].title, Caption(CaptionKind::Error));
    EXPECT_EQ(profile.Points, before.Points) << f.reason;
    EXPECT_EQ(profile.Latitude, before.Latitude);
    // A failed load also leaves the dial settings untouched.
    EXPECT_EQ(s.Latitude, DefaultDialSettings().Latitude);
  }
  // The sample profile whose first point stands at 91 degrees.
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  DialSettings s = DefaultDialSettings();
  HorizonProfile profile = before;
  const ProfileLoadResult r =
      LoadHorizonProfile(std::string(SKIAGRAF_TEST_DATA) + "/horizon/profile-elevation-91.ele", profile, s);
  EXPECT_EQ(r.Status, ProfileLoad::Failed);
  EXPECT_EQ(r.Reason, "line 4: elevation 91,0000 lies outside -90 .. 90 degrees");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, Message(24) + "1\n\r" + r.Reason);
  EXPECT_EQ(profile.Points, before.Points);
}

// Loading a missing file first asks whether to stop. Yes cancels with no further message. No gives
// a failed load and a second message with the system's reason.
TEST_F(HorizonFileTest, AMissingFileAsksWhetherToStop) {
  for (const Answer answer : {Answer::Yes, Answer::No}) {
    ScriptedUserInterface ui;
    ui.answers = {answer};
    ScopedUserInterface scoped(ui);
    DialSettings s = DefaultDialSettings();
    HorizonProfile profile;
    const ProfileLoadResult r = LoadHorizonProfile(Path("none.ele"), profile, s);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_TRUE(ui.shown[0].question);
    // The question joins the path, " : ", message 34 and "Abbrechen ? " with "\n\r" between its
    // parts.
    EXPECT_EQ(ui.shown[0].text, Path("none.ele").string() + " : \n\r" + Message(34) + "\n\rAbbrechen ? ");
    EXPECT_FALSE(profile.Loaded);
    if (answer == Answer::Yes) {
      EXPECT_EQ(r.Status, ProfileLoad::Cancelled);
      EXPECT_EQ(ui.shown.size(), 1u);
    } else {
      EXPECT_EQ(r.Status, ProfileLoad::Failed);
      ASSERT_EQ(ui.shown.size(), 2u);
      EXPECT_EQ(ui.shown[1].text, Message(24) + "1\n\rNo such file or directory");
      EXPECT_EQ(r.Reason, "No such file or directory");
    }
  }
}

// AskToLoadHorizonProfile returns true only for Yes. ChooseHorizonProfileFile returns the file the
// scripted interface supplies and opens the dialog with texts 457 and 458 and extension "ele".
TEST(HorizonProfileQuestions, ShowingWithoutAProfileAsksToLoadOne) {
  for (const Answer answer : {Answer::Yes, Answer::No}) {
    ScriptedUserInterface ui;
    ui.answers = {answer};
    ScopedUserInterface scoped(ui);
    EXPECT_EQ(AskToLoadHorizonProfile(), answer == Answer::Yes);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, CatalogueText(455) + "\r\n" + CatalogueText(454));
    EXPECT_EQ(ui.shown[0].title, Caption(CaptionKind::Information));
  }
  ScriptedUserInterface ui;
  ui.files = {std::string("x.ele")};
  ScopedUserInterface scoped(ui);
  EXPECT_EQ(ChooseHorizonProfileFile(), "x.ele");
  EXPECT_EQ(ui.fileChoices[0].title, CatalogueText(457));
  EXPECT_EQ(ui.fileChoices[0].filter, CatalogueText(458));
  EXPECT_EQ(ui.fileChoices[0].defaultExtension, "ele");
}

TEST(ProfileElevation, TakesTheNearestHalfDegree) {
  HorizonProfile p;
  for (int k = 0; k < kProfilePoints; ++k) p.Points[static_cast<size_t>(k)].Elevation = k;
  const struct {
    double azimuth;
    int index;
  } cases[] = {{-180, 0}, {180, 0}, {179.5, 719}, {179.76, 0}, {0, 360}, {0.2, 360},
               {0.3, 361}, {-0.3, 359}, {90, 540}, {-90, 180}, {270, 180}, {-540, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ProfileIndex(c.azimuth), c.index) << c.azimuth;
    EXPECT_EQ(ProfileElevation(p, c.azimuth), c.index) << c.azimuth;
  }
}

// Three saves are made. One into a folder that does not exist fails with a "Save error" message.
// One onto a directory fails and leaves the directory in place. One onto an existing file replaces
// it and ends with message 58 after the path.
TEST_F(HorizonFileTest, ASaveThatFailsKeepsTheOldFileAndSaysSo) {
  WriteBytes(Path("old.ele"), "old profile");
  std::filesystem::create_directory(Path("folder.ele"));
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  EXPECT_FALSE(SaveHorizonProfileWithMessage(Path("missing/x.ele"), SampleProfile()));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text.rfind("Save error: File  " + Path("missing/x.ele").string(), 0), 0u);
  EXPECT_FALSE(SaveHorizonProfileWithMessage(Path("folder.ele"), SampleProfile()));
  EXPECT_TRUE(std::filesystem::is_directory(Path("folder.ele")));
  EXPECT_TRUE(SaveHorizonProfileWithMessage(Path("old.ele"), SampleProfile()));
  EXPECT_EQ(ui.shown.back().text, Path("old.ele").string() + Message(58));
  EXPECT_NE(Bytes(Path("old.ele")), "old profile");
}

}  // namespace
}  // namespace skiagraf
