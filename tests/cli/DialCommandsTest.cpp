// The dial commands "info", "angles" and "plot" of skiagraf-cli.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "CliRun.h"

namespace skiagraf {
namespace {

TEST(DialCommands, InfoPrintsTheDialDataInEitherLanguage) {
  const CliRun de = RunCli("info --type v --lat 47 --declination 0");
  ASSERT_EQ(de.status, 0) << de.err;
  EXPECT_EQ(de.out.substr(0, de.out.find('\n')), "Vertikale SONNENUHR");
  // For a vertical dial facing due south at 47 degrees the pole style meets the face at 90 − 47 =
  // 43 degrees, shown here with a minus sign; a horizontal dial's style rises by the latitude, 47.
  EXPECT_NE(de.out.find("     Winkel zw. Substilare und Polstab   :  -43.00 Grad"), std::string::npos) << de.out;
  const CliRun en = RunCli("info --type h --lat 47 --lang en");
  ASSERT_EQ(en.status, 0) << en.err;
  EXPECT_NE(en.out.find("     Angle from dial face to pole style  :   47.00 deg "), std::string::npos) << en.out;
}

TEST(DialCommands, AnglesListsOneLinePerGridRowAndTheSunlitPeriod) {
  const CliRun run = RunCli("angles --type h --lat 47");
  ASSERT_EQ(run.status, 0) << run.err;
  // On a horizontal dial at 47 degrees the 9:00 line, 45 degrees of hour angle, lies at atan(sin
  // 47 × tan 45) = atan(0.731) = 36.18 degrees; at 18:00 the tangent has no finite value, so
  // -90.00 and <-10000 are printed.
  EXPECT_NE(run.out.find("\n9:00\t    36.18\t    0.731\t"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n18:00\t   -90.00\t  <-10000\t"), std::string::npos) << run.out;
  // The last line is the sunlit period in local apparent time.
  EXPECT_NE(run.out.find("Wahre Ortszeit\n"), std::string::npos);
}

TEST(DialCommands, PlotWritesTheConstructionAsSvg) {
  const std::string path = ScratchFile("skiagraf-dial-cli-test.svg").string();
  std::remove(path.c_str());
  const CliRun run = RunCli("plot --type v --all-lines --format svg --size 800x600 -o " + path);
  ASSERT_EQ(run.status, 0) << run.err;
  // 600 pixels at the scale of 800 pixels to 280 mm give the 210 mm height checked below.
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  // The 800 pixels of the canvas stand for 280 mm: the drawing is written in millimetres.
  EXPECT_NE(text.str().find("width=\"280mm\" height=\"210mm\" viewBox=\"0 0 280 210\""), std::string::npos);
  EXPECT_NE(text.str().find("Vertikale SONNENUHR"), std::string::npos);
  std::remove(path.c_str());
}

TEST(DialCommands, PlotRefusesWhatItCannotDo) {
  for (const std::string& args : {"plot --format pdf -o " + ScratchFile("x.pdf").string(), std::string("plot --format svg"),
                                  "plot -o " + ScratchFile("x.svg").string() + " --size 20x20", std::string("angles --type q")}) {
    // The cases are a format plot does not write, a plot without -o, a 20x20 canvas and angles for
    // type q; each must end with status 2 and say why on stderr.
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_FALSE(run.err.empty()) << args;
  }
}

}  // namespace
}  // namespace skiagraf
