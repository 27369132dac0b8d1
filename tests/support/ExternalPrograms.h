#pragma once

// The outside programs that tests start (PDF-to-text, plot-file readers, validators)
// are found here, so that a machine without one fails with the package to install
// instead of a puzzling empty result. Every package named here belongs in the test
// packages of tools/setup.sh.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace skiagraf {

// The full path of `program` on the PATH, or empty.
inline std::string ProgramOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
  }
  return {};
}

inline std::string MissingPackageText(std::string_view what, std::string_view package) {
  return std::string(what) + " is not installed: add the Debian package '" + std::string(package) +
         "' to test_packages in tools/setup.sh";
}

// Use as ASSERT_TRUE(FindTestProgram("pdftotext", "poppler-utils", &path)).
inline ::testing::AssertionResult FindTestProgram(std::string_view program, std::string_view package,
                                                  std::string* path = nullptr) {
  std::string found = ProgramOnPath(program);
  if (found.empty()) return ::testing::AssertionFailure() << MissingPackageText(program, package);
  if (path) *path = std::move(found);
  return ::testing::AssertionSuccess();
}

// A Python module that a test script imports, with the system interpreter.
inline ::testing::AssertionResult FindPythonModule(std::string_view module, std::string_view package) {
  if (ProgramOnPath("python3").empty())
    return ::testing::AssertionFailure() << MissingPackageText("python3", "python3");
  const std::string command = "/usr/bin/python3 -c 'import " + std::string(module) + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0)
    return ::testing::AssertionFailure() << MissingPackageText("the Python module " + std::string(module), package);
  return ::testing::AssertionSuccess();
}

}  // namespace skiagraf
