/*
 * Reads and writes whole text files. Reading refuses anything but a regular file within
 * kMaxReadBytes, decodes Windows-1252 to UTF-8 and splits the text into lines. Writing encodes
 * each line back, ends it with CR LF and goes through ReplacementFile. ReplacementFile writes a
 * mkstemp temporary in the target's folder through DescriptorBuffer, then fsyncs it, copies the
 * old permissions and renames it over the target. The reason for a save failure is kept in a
 * per-thread string that LastSaveFailure and SaveFailureNote read. The ReplacementFile constructor
 * clears it, and a successful Commit clears it again.
 */
#include "model/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <system_error>

#include "text/Encoding.h"

namespace skiagraf {

namespace fs = std::filesystem;

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // CR LF counts as one break, and a lone CR or LF each ends a line. For example,
      // "a\r\nb\n\nc" gives "a", "b", "" and then "c" from the final step.
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  // A last line without a break is kept. Text ending in a break adds no empty trailing line, and
  // empty text gives no lines.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

namespace {

// thread_local, so each thread reports only the failures of its own saves.
thread_local std::string g_lastSaveFailure;

void SetSaveFailure(const std::string& reason) { g_lastSaveFailure = reason; }
void SetSaveFailureFromErrno() { g_lastSaveFailure = std::strerror(errno); }

fs::path FolderOf(const fs::path& file) {
  fs::path folder = file.parent_path();
  // A bare file name has an empty parent; "." keeps the temporary and the cleanup in the working
  // folder.
  return folder.empty() ? fs::path(".") : folder;
}

// prefix + six letters or digits, as mkstemp makes them.
bool IsOwnTemporaryName(const std::string& name) {
  for (const std::string prefix : {kReplacementPrefix, kPlotTemporaryPrefix}) {
    // The name must be exactly the prefix plus six characters, and all six must be letters or
    // digits.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    bool random = true;
    for (size_t i = prefix.size(); i < name.size(); ++i)
      random = random && std::isalnum(static_cast<unsigned char>(name[i]));
    if (random) return true;
  }
  return false;
}

}  // namespace

bool ReadFileBytes(const fs::path& path, std::string& bytes, std::string& reason) {
  bytes.clear();
  // A device or a pipe is not even opened (opening some devices has effects of its own).
  struct stat named {};
  // stat follows links, so a link to a device is refused as well. A failing stat falls through to
  // open, which then reports its own error.
  if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
    reason = S_ISDIR(named.st_mode) ? "is a folder" : "not a regular file";
    return false;
  }
  // O_NONBLOCK keeps the open of a pipe without a writer from hanging.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Checking the opened descriptor catches a name that changed between stat and open. If fstat
  // fails, st stays zeroed and the reason becomes "not a regular file".
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reason = S_ISDIR(st.st_mode) ? "is a folder" : "not a regular file";
    ::close(fd);
    return false;
  }
  // Reading a regular file does not block; the flag only kept a pipe from hanging the open.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // The size is checked before any byte is read.
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxReadBytes) {
    reason = "larger than 256 MiB";
    ::close(fd);
    return false;
  }
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A read interrupted by a signal is simply retried.
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      ::close(fd);
      bytes.clear();
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
    // A file that grows while it is read (or lies about its size) is cut off here.
    if (bytes.size() > kMaxReadBytes) {
      reason = "larger than 256 MiB";
      ::close(fd);
      bytes.clear();
      return false;
    }
  }
  ::close(fd);
  return true;
}

std::optional<std::vector<std::string>> LoadTextLines(const fs::path& path, std::string* reason) {
  std::string bytes, why;
  if (!ReadFileBytes(path, bytes, why)) {
    if (reason) *reason = why;
    return std::nullopt;
  }
  // Decoding happens before splitting. CR and LF are the same bytes in both encodings, so the line
  // breaks are unaffected.
  return SplitTextLines(Cp1252ToUtf8(bytes));
}

bool SaveTextLines(const fs::path& path, const std::vector<std::string>& lines) {
  std::string data;
  for (const std::string& line : lines) {
    data += Utf8ToCp1252(line);
    // Every line, the last one included, gets CR LF. An empty list writes an empty file.
    data += "\r\n";
  }
  return SaveFileBytes(path, data);
}

bool SaveFileBytes(const fs::path& path, std::string_view bytes) {
  ReplacementFile file(path);
  if (!file.IsOpen()) return false;
  file.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed write leaves the stream failed, which Commit checks. Without a Commit, the temporary
  // is removed when the file goes out of scope.
  return file.Commit();
}

const std::string& LastSaveFailure() { return g_lastSaveFailure; }

void NoteSaveFailure(const std::string& reason) { g_lastSaveFailure = reason; }

// For example, "Permission denied" gives " (Permission denied)".
std::string SaveFailureNote() { return g_lastSaveFailure.empty() ? std::string() : " (" + g_lastSaveFailure + ")"; }

bool NamesSameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec)) return true;
  // Used when either name does not exist yet. Absolute, weakly canonical paths make "d/../x" and
  // "x" compare equal.
  const fs::path left = fs::weakly_canonical(fs::absolute(a, ec), ec);
  const fs::path right = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return left == right;
}

void RemoveStaleTemporaries(const fs::path& folder) {
  std::error_code ec;
  // Only own temporaries older than a day are removed, so a save running elsewhere keeps its file.
  const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsOwnTemporaryName(name)) continue;
    std::error_code statError;
    // is_regular_file follows links, so the is_symlink test is what skips a link to a regular
    // file.
    if (!it->is_regular_file(statError) || it->is_symlink(statError)) continue;
    const auto changed = it->last_write_time(statError);
    if (statError || changed > dayAgo) continue;
    fs::remove(it->path(), statError);
  }
}

bool TemporaryFile::Create(const fs::path& folder, const std::string& prefix) {
  Remove();
  RemoveStaleTemporaries(folder);
  path_ = (folder / (prefix + "XXXXXX")).string();
  // mkstemp fills in the six X in place, creating the file exclusively with mode 0600. Commit
  // widens the mode later.
  fd_ = ::mkstemp(path_.data());
  if (fd_ < 0) {
    SetSaveFailureFromErrno();
    path_.clear();
    return false;
  }
  exists_ = true;
  return true;
}

TemporaryFile::~TemporaryFile() { Remove(); }

bool TemporaryFile::Close() {
  if (fd_ < 0) return true;
  const bool ok = ::close(fd_) == 0;
  if (!ok) SetSaveFailureFromErrno();
  fd_ = -1;
  return ok;
}

bool TemporaryFile::RenameTo(const fs::path& target) {
  if (!exists_) return false;
  if (::rename(path_.c_str(), target.c_str()) != 0) {
    SetSaveFailureFromErrno();
    return false;
  }
  // exists_ is cleared before Close so that a later Remove never unlinks the target under its new
  // name.
  exists_ = false;
  Close();
  return true;
}

void TemporaryFile::Remove() {
  // Both flags are reset, so Remove may run again, for example from the destructor after Commit.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (exists_) ::unlink(path_.c_str());
  exists_ = false;
}

namespace {

// Empty when the name may be replaced (a regular file or no file at all); otherwise
// why not.
std::string ReplaceableProblem(const fs::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return errno == ENOENT ? std::string() : std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "is a folder";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  return {};
}

}  // namespace

fs::path ReplacementFile::Resolved(const fs::path& target) {
  std::error_code ec;
  // Replace the file a link points to, not the link.
  if (fs::is_symlink(target, ec)) {
    // On an error the link itself stays the target.
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) return resolved;
  }
  return target;
}

ReplacementFile::ReplacementFile(const fs::path& target) : target_(Resolved(target)) {
  // Cleared first so that a reported reason belongs to this save only.
  SetSaveFailure("");
  if (const std::string problem = ReplaceableProblem(target_); !problem.empty()) {
    SetSaveFailure(problem);
    return;
  }
  if (!file_.Create(FolderOf(target_), kReplacementPrefix)) {
    // With badbit set, writes through Stream() do nothing.
    out_.setstate(std::ios::badbit);
    return;
  }
  buffer_.Attach(file_.Descriptor());
}

bool DescriptorBuffer::Flush() {
  const char* p = pbase();
  while (p < pptr()) {
    // A partial write continues from where it stopped.
    const ssize_t n = ::write(fd_, p, static_cast<size_t>(pptr() - p));
    if (n < 0) {
      if (errno == EINTR) continue;
      if (failure_.empty()) failure_ = std::strerror(errno);
      // The put area is reset even after an error, so the unwritten bytes are dropped. The first
      // error is kept and fails every later Flush.
      setp(data_, data_ + sizeof data_);
      return false;
    }
    p += n;
  }
  setp(data_, data_ + sizeof data_);
  return failure_.empty();
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  // Returning eof on failure makes the stream set badbit, which Commit sees through out_.fail().
  if (fd_ < 0 || !Flush()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

ReplacementFile::~ReplacementFile() = default;

bool ReplacementFile::Commit() {
  if (!IsOpen()) return false;
  const bool flushed = buffer_.Flush();
  if (!flushed || out_.fail()) {
    SetSaveFailure(buffer_.Failure().empty() ? std::string("write error") : buffer_.Failure());
    file_.Remove();
    return false;
  }
  // Keep the permissions of the file being replaced; a new file gets rw-r--r--.
  mode_t mode = 0644;
  struct stat old {};
  // & 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
  if (::stat(target_.c_str(), &old) == 0) mode = old.st_mode & 07777;
  // fsync comes before the rename, so the new contents are on disk before the name points to them.
  bool ok = ::fsync(file_.Descriptor()) == 0;
  if (!ok) SetSaveFailureFromErrno();
  if (ok && ::fchmod(file_.Descriptor(), mode) != 0) {
    SetSaveFailureFromErrno();
    ok = false;
  }
  // Close runs even when an earlier step failed.
  ok = file_.Close() && ok;
  // Checked again just before: the name may have become a device meanwhile.
  if (ok) {
    if (const std::string problem = ReplaceableProblem(target_); !problem.empty()) {
      SetSaveFailure(problem);
      ok = false;
    }
  }
  // The rename happens only when every step succeeded. Otherwise the temporary is unlinked and the
  // target stays untouched.
  ok = ok && file_.RenameTo(target_);
  if (!ok) {
    file_.Remove();
    return false;
  }
  SetSaveFailure("");
  return true;
}

}  // namespace skiagraf
