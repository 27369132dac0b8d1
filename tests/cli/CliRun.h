#pragma once

// Runs skiagraf-cli as a user runs it, for the command tests.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace skiagraf {

struct CliRun {
  int status = -1;
  std::string out, err;
};

// The first line of a sanitizer's report in the program's error output, or nothing.
// In the sanitized build (tools/sanitize-test.sh) a report ends the program with an
// exit status of its own, but a report whose status happened to be the one a test
// expects, or a leak report, must still fail the test: so the text is looked for.
inline std::string SanitizerReportIn(const std::string& err) {
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
    const size_t at = err.find(mark);
    if (at == std::string::npos) continue;
    const size_t start = err.rfind('\n', at);
    const size_t begin = start == std::string::npos ? 0 : start + 1;
    return err.substr(begin, err.find('\n', at) - begin);
  }
  return {};
}

// `prefix` is shell text run before the program in the same shell (limits, traps).
// A sanitizer report in the program's error output fails the calling test.
inline CliRun RunCliAfter(const std::string& prefix, const std::string& args) {
  char errPath[] = "/tmp/skiagraf-cli-err-XXXXXX";
  const int fd = mkstemp(errPath);
  if (fd >= 0) close(fd);
  const std::string command = prefix + std::string(SKIAGRAF_CLI) + " " + args + " 2>" + errPath;
  CliRun run;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::ifstream err(errPath);
  std::stringstream text;
  text << err.rdbuf();
  run.err = text.str();
  std::remove(errPath);
  const std::string report = SanitizerReportIn(run.err);
  if (!report.empty())
    ADD_FAILURE() << "skiagraf-cli " << args << " (exit status " << run.status << ") made a sanitizer report: "
                  << report << "\n" << run.err;
  return run;
}

inline CliRun RunCli(const std::string& args) { return RunCliAfter("", args); }

// As a full disk would: every file the program writes ends after `bytes` bytes (a
// multiple of 512), and writing past that fails ("File too large") instead of ending
// the program.
inline CliRun RunCliOnFullDisk(long bytes, const std::string& args) {
  return RunCliAfter("trap '' XFSZ; ulimit -f " + std::to_string(bytes / 512) + "; exec ", args);
}

// The whole content of a file the command wrote, byte for byte.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A file name of this test process's own, in a folder made for it under the temporary
// directory: ctest runs tests side by side, so two tests must never write the same path.
// The folder goes when the process ends.
inline std::filesystem::path ScratchFile(const std::string& name) {
  struct Folder {
    std::filesystem::path path;
    Folder() {
      std::string pattern = (std::filesystem::temp_directory_path() / "skiagraf-cli-test-XXXXXX").string();
      if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~Folder() {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path / name;
}

// Lines as the command prints them, each ended by a line feed.
inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace skiagraf
