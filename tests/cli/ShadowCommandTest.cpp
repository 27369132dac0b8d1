// skiagraf-cli shadow: the shadow on the design's dial and what it reads.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "CliRun.h"

namespace skiagraf {
namespace {

const char* const kWall = "shadow --type v --declination -40 --lat 48 --lon -11.5 ";

// Given in the dial's own time (local apparent time), the time comes back as the
// reading; the declination of the day and the tip on the page come with it.
TEST(ShadowCommand, ReadsTheTimeItWasGiven) {
  for (const char* time : {"08:20", "09:30", "11:05"}) {
    const CliRun r = RunCli(std::string(kWall) + "--date 2024-05-21 --time " + time + " --time-kind apparent --lang en");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("reads: ") + time + "\n"), std::string::npos) << r.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("declination: ([-0-9.]+)\n"))) << r.out;
    EXPECT_NEAR(std::stod(m[1]), 20.2, 0.25) << r.out;  // 20.07 at 0 h UT, 20.30 at 24 h
    EXPECT_TRUE(std::regex_search(r.out, std::regex("^shadow tip: [0-9]+\\.[0-9]{2} [0-9]+\\.[0-9]{2} mm\n"))) << r.out;
  }
  // Zone time at 11.5 degrees east, a zone meridian of 15 east (the defaults) and the
  // equation of time of 11 June: 12:00 zone time is 11:46 local apparent time.
  const CliRun zone = RunCli(std::string(kWall) + "--date 2024-06-11 --time 12:00 --lang en");
  EXPECT_NE(zone.out.find("reads: 11:46\n"), std::string::npos) << zone.out;
}

// The hat dial, the polar-style cylinder dial and the bifilar dial read the time they
// were given (local apparent time, their default) and the day's declination; the
// cylinder behind which the sun stands casts no shadow on the polar-style dial's face.
TEST(ShadowCommand, ReadsTheCylinderAndBifilarDials) {
  struct Case {
    std::string args, reads, declination;
  };
  const Case cases[] = {
      {"--type z --cylinder hat --lat 48 --date 2024-12-21 --time 12:30", "reads: 12:30\n", "-23."},
      {"--type z --cylinder hat --lat 48 --date 2024-03-21 --time 15:00", "reads: 15:00\n", "0."},
      {"--type z --cylinder polar --radius 60 --gnomon 25 --declination 0 --lat 48 --foot 560,120 --date 2024-03-21 "
       "--time 14:00",
       "reads: 14:00\n", "0."},
      {"--type f --lat 48 --date 2024-05-21 --time 10:20", "reads: 10:20\n", "20."},
      {"--type f --lat -35 --date 2024-11-02 --time 15:40", "reads: 15:40\n", "-15."},
      {"--type z --cylinder polar --radius 60 --gnomon 25 --lat 48 --foot 560,120 --date 2024-06-21 --time 05:00",
       "no shadow: the sun is behind the dial face\n", ""},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCli("shadow " + c.args + " --time-kind apparent --lang en");
    EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
    EXPECT_NE(r.out.find(c.reads), std::string::npos) << c.args << ": " << r.out;
    if (!c.declination.empty())
      EXPECT_NE(r.out.find("declination: " + c.declination), std::string::npos) << c.args << ": " << r.out;
  }
}

// The dials whose reading point is not the tip of a gnomon's shadow: the time given
// comes back as the reading of the point the user reads.
TEST(ShadowCommand, ReadsTheOtherInstruments) {
  struct Case {
    std::string args, time;
  };
  const Case cases[] = {
      // The analemmatic dial: where the shadow of the gnomon on the date mark meets the ellipse.
      {"--type e --lat 48 --lon -11.5", "10:40"},
      {"--type e --lat 48 --lon -11.5", "15:10"},
      {"--type e --lat -34 --lon -11.5 --face wall --declination 180", "10:40"},
      // The azimuthal dial: the point of the day's circle in the sun's azimuth (its
      // lines are whole hours: the reading between them is good to a few minutes).
      {"--type a --calendar-circles --hours 6-18 --lat 48 --lon -11.5", "10:00"},
      {"--type a --calendar-circles --hours 6-18 --lat -34 --lon -11.5", "14:00"},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCli("shadow " + c.args + " --date 2024-05-21 --time " + c.time + " --time-kind apparent --lang en");
    EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
    EXPECT_NE(r.out.find("reads: " + c.time + "\n"), std::string::npos) << c.args << ": " << r.out;
  }
  // The analemmatic dials of mean time read zone time (the default time given):
  // with the equation of time in the date scale around noon, in the hour points all
  // day, where the dial of zone apparent time is 16 minutes fast (3 November); in the
  // southern hemisphere too.
  struct Mean {
    std::string args, time, reads;
  };
  const Mean means[] = {
      {"--dial-time mean-date --lat 48 --date 2024-11-03", "12:30", "reads: 12:30\n"},
      {"--dial-time mean-date --lat 48 --date 2024-11-03", "11:30", "reads: 11:30\n"},
      {"--dial-time zone --lat 48 --date 2024-11-03", "12:30", "reads: 12:47\n"},
      {"--dial-time mean-date --lat -34 --date 2024-02-11", "12:40", "reads: 12:40\n"},
      {"--dial-time mean-hours --lat 48 --date 2024-11-03", "15:20", "reads: 15:20\n"},
      {"--dial-time mean-hours --lat -34 --date 2024-02-11", "10:40", "reads: 10:40\n"},
  };
  for (const Mean& c : means) {
    const CliRun r = RunCli("shadow --type e --lon -11.5 " + c.args + " --time " + c.time + " --lang en");
    EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
    EXPECT_NE(r.out.find(c.reads), std::string::npos) << c.args << " " << c.time << ": " << r.out;
  }
}

// The dials that read the sun's altitude: the time given comes back on its side of
// noon (their lines of local time are drawn once for the morning and the afternoon),
// with the declination of the day set on the date scale; and the Peaucellier dial.
TEST(ShadowCommand, ReadsTheAltitudeDials) {
  struct Case {
    std::string args, reads, declination;
  };
  const Case cases[] = {
      {"--type z --lat 48 --date 2024-05-21 --time 09:40", "reads: 09:40\n", "20."},
      {"--type z --lat -34 --date 2024-11-02 --time 15:20", "reads: 15:20\n", "-14.9"},
      {"--type k --hour-step 10 --lat 48 --date 2024-08-21 --time 10:20", "reads: 10:20\n", "11.8"},
      {"--type k --hour-step 10 --lat 48 --date 2024-08-21 --time 14:20", "reads: 14:20\n", "11.8"},
      // The quadrant: the plumb line through the bead set to the day, on the morning
      // line of the same altitude in the afternoon.
      {"--type q --hour-step 10 --lat 48 --date 2024-05-21 --time 09:40", "reads: 09:40\n", "20."},
      {"--type q --hour-step 10 --lat 48 --date 2024-05-21 --time 14:20", "reads: 14:20\n", "20."},
      // The Peaucellier dial: the vertical gnomon's shadow met by the day's date line.
      {"--type p --hour-step 10 --lat 48 --date 2024-05-21 --time 15:40", "reads: 15:40\n", "20."},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCli("shadow " + c.args + " --time-kind apparent --lang en");
    EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
    EXPECT_NE(r.out.find(c.reads), std::string::npos) << c.args << ": " << r.out;
    EXPECT_NE(r.out.find("declination: " + c.declination), std::string::npos) << c.args << ": " << r.out;
  }
  // Within an hour of noon the Peaucellier dial's shadow meets the day's line off the dial.
  const CliRun noon = RunCli("shadow --type p --lat 48 --date 2024-05-21 --time 12:30 --time-kind apparent --lang en");
  EXPECT_EQ(noon.status, 0);
  EXPECT_EQ(noon.out, "no shadow: the shadow runs almost along the date lines and meets the day's line off the dial\n");
}

TEST(ShadowCommand, SaysWhyThereIsNoShadow) {
  const CliRun night = RunCli(std::string(kWall) + "--date 2024-06-21 --time 23:30 --lang en");
  EXPECT_EQ(night.status, 0);
  EXPECT_EQ(night.out, "no shadow: the sun is below the horizon\n");
  const CliRun behind = RunCli(std::string(kWall) + "--date 2024-06-21 --time 19:00 --lang en");
  EXPECT_EQ(behind.status, 0);
  EXPECT_EQ(behind.out, "no shadow: the sun is behind the dial face\n");
  const CliRun german = RunCli(std::string(kWall) + "--date 2024-06-21 --time 23:30 --lang de");
  EXPECT_EQ(german.out, "kein Schatten: die Sonne steht unter dem Horizont\n");
}

TEST(ShadowCommand, RefusesWhatItCannotDo) {
  struct Case {
    std::string args, message;
  };
  const Case cases[] = {
      {"shadow --type h --date 2024-13-21 --time 12:00", "month 13"},
      {"shadow --type h --date 2024-06-21 --time 25:00", "--time '25:00'"},
      {"shadow --type h --date 2024-06-21", "--time HH:MM is required"},
      {"shadow --type h --time 12:00", "--date YYYY-MM-DD is required"},
      {"shadow --type h --date 2024-06-21 --time 12:00 --time-kind solar", "--time-kind must be"},
      {"shadow --type h --date 2024-06-21 --time 12:00 --foot '1;2'", "--foot must be X,Y"},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCli(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
  }
}

// 5 .. 14 October 1582 were dropped by the change to the Gregorian calendar. The
// command read a time for them without a word (the sun of a day that does not exist);
// it refuses them now, with the program's message on these dates, as it refuses every
// other date that does not exist. The days around the gap are read.
TEST(ShadowCommand, RefusesTheDatesDroppedByTheChangeOfCalendar) {
  for (const char* date : {"1582-10-05", "1582-10-10", "1582-10-14"}) {
    const CliRun r = RunCli(std::string(kWall) + "--date " + date + " --time 12:00 --lang en");
    EXPECT_EQ(r.status, 2) << date;
    EXPECT_TRUE(r.out.empty()) << date << ": " << r.out;
    EXPECT_NE(r.err.find(std::string("--date '") + date + "': This date does not exist."), std::string::npos)
        << date << ": " << r.err;
  }
  for (const char* date : {"1582-10-04", "1582-10-15"}) {
    const CliRun r = RunCli(std::string(kWall) + "--date " + date + " --time 12:00 --lang en");
    EXPECT_EQ(r.status, 0) << date << ": " << r.err;
    EXPECT_NE(r.out.find("reads: "), std::string::npos) << date << ": " << r.out;
  }
}

}  // namespace
}  // namespace skiagraf
