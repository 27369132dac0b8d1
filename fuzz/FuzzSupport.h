// Pieces shared by the libFuzzer targets: a user interface that answers without
// showing anything, private folders, a failure that libFuzzer records as a crash,
// and the structural check of a DXF drawing.
#pragma once

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/UserInterface.h"

namespace skiagraf::fuzz {

namespace fs = std::filesystem;

// Answers every question the same way, cancels every input and file choice, and
// counts the messages by icon.
class SilentUserInterface : public UserInterface {
 public:
  Answer answer = Answer::No;
  int messages = 0;
  int errors = 0;
  std::string lastMessage;
  void ShowMessage(const std::string&, const std::string& text, MessageIcon icon) override {
    ++messages;
    if (icon == MessageIcon::Error) ++errors;
    lastMessage = text;
  }
  Answer Ask(const std::string&, const std::string&, QuestionButtons, MessageIcon) override { return answer; }
  std::optional<std::string> InputText(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseOpenFile(const FileChoice&) override { return std::nullopt; }
  std::optional<std::string> ChooseSaveFile(const FileChoice&) override { return std::nullopt; }
};

[[noreturn]] inline void Fail(const char* target, const std::string& what) {
  std::fprintf(stderr, "%s fuzzer: %s\n", target, what.c_str());
  std::fflush(stderr);
  __builtin_trap();
}

// A new folder for the files of one fuzzer process: in memory (/dev/shm) where the
// machine has it, because every save syncs its file to the disk, otherwise below /tmp.
// It is removed when the process ends normally (at the end of a timed run); after a
// crash it stays with the files of the input.
inline fs::path PrivateFolder(const char* name) {
  struct Folder {
    fs::path path;
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  };
  std::error_code error;
  const bool inMemory = fs::is_directory("/dev/shm", error);
  std::string pattern = std::string(inMemory ? "/dev/shm" : "/tmp") + "/skiagraf-fuzz-" + name + "-XXXXXX";
  const char* root = ::mkdtemp(pattern.data());
  if (!root) std::abort();
  static Folder folder;  // one private folder per target and process
  folder.path = root;
  return folder.path;
}

inline void EmptyFolder(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

inline std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

inline void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Checks that a DXF text made by the HPGL converter is a drawing a CAD reader can
// take: lines ended by CR LF with no other line break, pairs of an integer group
// code and a value, numbers where the group code asks for one (finite, integers
// for colours and flags), layer names of letters, digits and "_", POLYLINE entities
// made of VERTEX entries and closed by SEQEND, and "EOF" at the end. Returns the
// first fault found, or nothing.
inline std::optional<std::string> DxfFault(std::string_view dxf) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < dxf.size()) {
    const size_t end = dxf.find("\r\n", start);
    if (end == std::string_view::npos) return "the text does not end with CR LF";
    lines.push_back(dxf.substr(start, end - start));
    start = end + 2;
  }
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find_first_of("\r\n") != std::string_view::npos)
      return "line " + std::to_string(i + 1) + " holds a line break of its own";
  if (lines.size() % 2 != 0) return "an odd number of lines (" + std::to_string(lines.size()) + ")";
  if (lines.size() < 2 || lines[lines.size() - 1] != "EOF") return "the drawing does not end with EOF";

  auto trimmed = [](std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
  };
  auto integer = [&](std::string_view t, long& value) {
    t = trimmed(t);
    if (!t.empty() && (t.front() == '+')) t.remove_prefix(1);
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return !t.empty() && ec == std::errc() && ptr == t.data() + t.size();
  };
  auto real = [&](std::string_view t) {
    t = trimmed(t);
    double v = 0;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return !t.empty() && ec == std::errc() && ptr == t.data() + t.size() && std::isfinite(v);
  };

  bool inEntities = false;
  bool inPolyline = false;
  std::string_view section;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string where = "line " + std::to_string(i + 1);
    long code = 0;
    if (!integer(lines[i], code)) return where + ": group code '" + std::string(lines[i]) + "' is no integer";
    const std::string_view value = lines[i + 1];
    if ((code >= 10 && code <= 59) && !real(value))
      return where + ": group " + std::to_string(code) + " holds '" + std::string(value) + "', no number";
    long number = 0;
    if ((code >= 60 && code <= 79) && !integer(value, number))
      return where + ": group " + std::string(trimmed(lines[i])) + " holds '" + std::string(value) + "', no integer";
    if (code == 62 && (number < 0 || number > 256))
      return where + ": colour " + std::string(value) + " outside 0 .. 256";
    if (trimmed(lines[i]) == "8") {
      if (value.empty()) return where + ": empty layer name";
      for (char c : value)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
          return where + ": layer name '" + std::string(value) + "'";
    }
    if (trimmed(lines[i]) == "2" && i >= 2 && lines[i - 1] == "SECTION") {
      section = value;
      inEntities = value == "ENTITIES";
    }
    if (trimmed(lines[i]) != "0") continue;
    if (value == "ENDSEC") {
      if (inPolyline) return where + ": section ends inside a POLYLINE";
      inEntities = false;
      continue;
    }
    if (!inEntities) continue;
    if (value == "POLYLINE") {
      if (inPolyline) return where + ": POLYLINE inside a POLYLINE";
      inPolyline = true;
    } else if (value == "VERTEX") {
      if (!inPolyline) return where + ": VERTEX outside a POLYLINE";
    } else if (value == "SEQEND") {
      if (!inPolyline) return where + ": SEQEND without POLYLINE";
      inPolyline = false;
    } else if (value == "CIRCLE" || value == "ARC" || value == "TEXT") {
      if (inPolyline) return where + ": " + std::string(value) + " inside a POLYLINE";
    } else {
      return where + ": unknown entity '" + std::string(value) + "'";
    }
  }
  if (section != "ENTITIES") return "the last section is not ENTITIES";
  return std::nullopt;
}

}  // namespace skiagraf::fuzz
