#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skiagraf {

// The program's text files: Windows-1252 on disk, UTF-8 in memory, lines ended by
// CR LF. A line ends at CR LF, LF or CR when reading; a final line break does not
// make an empty last line.

// Splits text into lines by those rules.
std::vector<std::string> SplitTextLines(std::string_view text);

// The lines of a file, converted to UTF-8; std::nullopt when it does not exist, is
// not a regular file, is too large or cannot be read. Then `reason` (when given) says
// why, in the words of the system ("Input/output error").
std::optional<std::vector<std::string>> LoadTextLines(const std::filesystem::path& path,
                                                      std::string* reason = nullptr);

// The bytes of a regular file of at most kMaxReadBytes; false, with the reason, when
// the file cannot be read. Never throws.
constexpr std::uintmax_t kMaxReadBytes = 256u * 1024u * 1024u;
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::string& reason);

// Writes the lines, each followed by CR LF, in Windows-1252, through SaveFileBytes.
bool SaveTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// Writes the bytes as they are, through a ReplacementFile.
bool SaveFileBytes(const std::filesystem::path& path, std::string_view bytes);

// Why the last save of this thread through a ReplacementFile failed ("No space left
// on device", "not a regular file", ...); empty after a save that succeeded.
const std::string& LastSaveFailure();
// " (reason)" for a message about a failed save, or "" when no reason is known.
std::string SaveFailureNote();

// True when the two names lead to the same file: the same path once made absolute and
// freed of "." and ".." and links, or two names of one existing file (a hard link).
// Two outputs of one save must never share a file, or one would replace the other.
bool NamesSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Temporary files of the program: a short fixed prefix and six random characters, so
// that a temporary name is never longer than the longest file name a folder takes,
// and never the name of a file that already exists.
constexpr const char* kReplacementPrefix = ".skiag-";      // the files being saved
constexpr const char* kPlotTemporaryPrefix = "skiagraf.$$$";  // the HPGL of a DXF save

// Removes the program's own temporary files (the two prefixes above followed by six
// letters or digits) that were last changed more than a day ago: what a save killed
// half-way leaves behind. Any other file is left alone. Called by every save into the
// folder.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// Sets the reason LastSaveFailure() gives.
void NoteSaveFailure(const std::string& reason);

// A stream buffer that writes straight into an open file and keeps the reason of a
// write that failed ("No space left on device"), which a std::ofstream does not tell.
class DescriptorBuffer : public std::streambuf {
 public:
  DescriptorBuffer() = default;
  explicit DescriptorBuffer(int fd) { Attach(fd); }
  void Attach(int fd) {
    fd_ = fd;
    setp(data_, data_ + sizeof data_);
  }
  // Writes what is buffered; false when this or an earlier write failed.
  bool Flush();
  const std::string& Failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override { return Flush() ? 0 : -1; }

 private:
  int fd_ = -1;
  char data_[65536];
  std::string failure_;
};

// A new temporary file in `folder`, named `prefix` + six random characters; removed
// when the object is destroyed. Stale temporaries of the folder are removed first.
class TemporaryFile {
 public:
  TemporaryFile() = default;  // no file until Create
  TemporaryFile(const std::filesystem::path& folder, const std::string& prefix) { Create(folder, prefix); }
  // Makes the file; false (LastSaveFailure() says why) when it cannot be made.
  bool Create(const std::filesystem::path& folder, const std::string& prefix);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  // The open file (for syncing it and setting its permissions); -1 when none.
  int Descriptor() const { return fd_; }
  // Closes the file; false when closing reports an error. The name stays reserved.
  bool Close();
  // Hands the file over to a new name; it is then no longer removed.
  bool RenameTo(const std::filesystem::path& target);
  // Removes the file now.
  void Remove();

 private:
  std::string path_;
  int fd_ = -1;
  bool exists_ = false;
};

// A file written in place of another: the bytes go to a temporary file in the
// target's folder, and Commit puts it in the target's place only when the whole
// write has succeeded. Without a successful Commit the temporary file is removed and
// the target stays as it was, so a failed or abandoned save never destroys the old
// file. A link is followed (the file it points to is replaced), and the replaced
// file's permissions are kept (a new file gets rw-r--r--). Only a regular file or a
// missing name is ever replaced: a device, a pipe or a folder as the target is
// refused (IsOpen is false), so a save never puts a file in a device's place.
class ReplacementFile {
 public:
  explicit ReplacementFile(const std::filesystem::path& target);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // False when the temporary file could not be made (a missing or read-only folder)
  // or the target is not a regular file; LastSaveFailure() says which.
  bool IsOpen() const { return file_.IsOpen(); }
  std::ostream& Stream() { return out_; }
  // The temporary file, for a writer that opens the file by its name (the PDF
  // printer); what it writes there is committed like the stream's text.
  const std::string& TemporaryPath() const { return file_.Path(); }
  // The file the commit replaces (the link's target for a link).
  const std::filesystem::path& Target() const { return target_; }
  // Flushes the text to the disk and replaces the target; false, with the target
  // unchanged, when any write failed or the replacement is not possible.
  bool Commit();

 private:
  static std::filesystem::path Resolved(const std::filesystem::path& target);

  std::filesystem::path target_;
  TemporaryFile file_;
  DescriptorBuffer buffer_;
  std::ostream out_{&buffer_};
};

}  // namespace skiagraf
