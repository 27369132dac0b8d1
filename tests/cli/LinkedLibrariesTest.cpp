// What skiagraf-cli needs on a machine: it prints through Qt GUI's PDF writer, so a
// server without the desktop's widget libraries runs every command.
#include <gtest/gtest.h>

#include <string>

#include "CliRun.h"
#include "support/ExternalPrograms.h"

namespace skiagraf {
namespace {

TEST(LinkedLibraries, TheCommandLineProgramNeedsNoWidgets) {
  std::string ldd;
  ASSERT_TRUE(FindTestProgram("ldd", "libc-bin", &ldd));
  // ldd lists every library the program loads, those of its libraries included.
  const CliRun run = RunCliAfter(ldd + " ", "");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_NE(run.out.find("libc.so"), std::string::npos) << run.out;  // the list is there
  EXPECT_EQ(run.out.find("libQt6Widgets"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("libQt6PrintSupport"), std::string::npos) << run.out;
  // The print command is built in with Qt GUI.
  if (RunCli("print --help").status == 0) EXPECT_NE(run.out.find("libQt6Gui"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace skiagraf
