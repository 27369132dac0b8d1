// The command-test runner itself: a sanitizer report of the started program fails
// the test even when the exit status is the one the test expects.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "CliRun.h"

namespace skiagraf {
namespace {

TEST(CliRunner, FindsTheReportOfEachSanitizer) {
  struct Case {
    const char* err;
    const char* report;  // the line found; empty: none
  };
  const Case cases[] = {
      {"==4711==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x6020\n    #0 0x4f in Main\n",
       "==4711==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x6020"},
      {"Fehler!\n==12==ERROR: LeakSanitizer: detected memory leaks\n", "==12==ERROR: LeakSanitizer: detected memory leaks"},
      {"core/dials/Dial.cpp:12:5: runtime error: signed integer overflow",
       "core/dials/Dial.cpp:12:5: runtime error: signed integer overflow"},
      {"Fehlerhafte Eingabe !\nDie Aufgabe kann nicht gelöst werden!4\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SanitizerReportIn(c.err), c.report) << c.err;
}

// A stand-in for the program that writes an AddressSanitizer report and ends with
// status 1, as a refused input does: the test that expects 1 must still fail.
TEST(CliRunner, FailsTheTestOnASanitizerReportWhateverTheExitStatus) {
  EXPECT_NONFATAL_FAILURE(
      {
        const CliRun run = RunCliAfter(
            "reported() { echo '==1==ERROR: AddressSanitizer: stack-use-after-return' >&2; return 1; }; reported ",
            "--version");
        EXPECT_EQ(run.status, 1);
      },
      "made a sanitizer report: ==1==ERROR: AddressSanitizer: stack-use-after-return");
}

}  // namespace
}  // namespace skiagraf
