#!/usr/bin/env bash
# Builds the whole project (core, programs, tests) with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own and runs every test
# there. Any sanitizer report fails the test it comes from; the LeakSanitizer
# suppressions of tools/lsan.supp reach each test through CTest.
#
# Needs nothing beyond what "tools/setup.sh test" installs: gcc's sanitizer
# run-time libraries come with build-essential. Run that first (it also installs
# the programs the tests start).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${SKIAGRAF_SANITIZE_BUILD_DIR:-$here/build-asan}

start=$(date +%s)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DSKIAGRAF_SANITIZE=ON -DSKIAGRAF_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
built=$(date +%s)
echo "Sanitized build: $((built - start)) s"

cd "$build"
# Scratch files of the tests stay in this build folder (see tools/setup.sh).
mkdir -p "$build/tmp"
export TMPDIR="$build/tmp"
# A sanitizer report ends the program with the exit status 86, which no program of
# the project uses, so that a report is never taken for an expected failure (the
# command tests also look for the report itself, tests/cli/CliRun.h). An
# undefined-behaviour report stops the program anyway (-fno-sanitize-recover); the
# stack is added to it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-exitcode=86}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:exitcode=86}
status=0
ctest --output-on-failure -j "$(nproc)" || status=$?
echo "Sanitized test suite: $(($(date +%s) - built)) s"
exit "$status"
