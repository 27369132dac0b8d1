#include "horizon/ElevationGrid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace skiagraf {

namespace {

// A grid larger than this (400 MB of heights) is refused rather than allocated.
constexpr long long kMaxGridCells = 200'000'000;
// A grid file is read into memory whole; one larger than this is refused.
constexpr long long kMaxGridFileBytes = 1LL << 30;
// The share of the progress that the reading of the file takes; the parsing takes
// the rest.
constexpr double kReadShare = 0.2;

double RoundTo3(double degrees) { return std::round(degrees * 1000.0) / 1000.0; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string LineText(long long line) { return "line " + std::to_string(line) + ": "; }

// The text after the keyword of a header line, without the blanks round it.
std::string HeaderValueText(std::string_view line) {
  const size_t blank = line.find_first_of(" \t");
  if (blank == std::string_view::npos) return "";
  const std::string_view rest = line.substr(blank);
  const size_t first = rest.find_first_not_of(" \t\r");
  const size_t last = rest.find_last_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  return std::string(rest.substr(first, last - first + 1));
}

// "keyword value": the number after the first blank, "." as decimal point.
std::optional<double> HeaderValue(const std::string& text) {
  if (text.empty() || text.find_first_not_of("+-.0123456789eE") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool WholeNumber(double v, double lo, double hi) { return v == std::floor(v) && v >= lo && v <= hi; }

struct HeaderValueOf {
  std::optional<double> value;
  int line = 0;       // 1-based
  std::string text;   // as written
};

struct Header {
  HeaderValueOf ncols, nrows, xll, yll, cellsize, nodata;
};

// "line 5: cellsize 1e-300" and so on.
std::string Named(const HeaderValueOf& v, const char* name) { return LineText(v.line) + name + " " + v.text; }

// Reads the header lines (those starting with a letter, at most six) and moves `pos`
// to the first value; `line` becomes the line of that value.
bool ReadHeader(std::string_view text, size_t& pos, long long& line, Header& h, std::string& reason) {
  line = 1;
  for (int n = 0; n < 6 && pos < text.size(); ++n) {
    const char c = text[pos];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) break;
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view row = text.substr(pos, end - pos);
    const std::string key = Lower(row.substr(0, row.find_first_of(" \t")));
    const std::string valueText = HeaderValueText(row);
    const auto value = HeaderValue(valueText);
    if (!value) {
      reason = LineText(line) + "header line has no number after '" + std::string(key.substr(0, 20)) + "'";
      return false;
    }
    HeaderValueOf* slot = key == "ncols"                            ? &h.ncols
                          : key == "nrows"                          ? &h.nrows
                          : key == "xllcorner" || key == "xllcenter" ? &h.xll
                          : key == "yllcorner" || key == "yllcenter" ? &h.yll
                          : key == "cellsize"                       ? &h.cellsize
                          : key == "nodata_value"                   ? &h.nodata
                                                                    : nullptr;
    if (!slot || slot->value.has_value()) {
      reason = LineText(line) + "'" + key.substr(0, 20) +
               "' is no grid header line (ncols, nrows, xllcorner, yllcorner, cellsize, NODATA_value, each once)";
      return false;
    }
    slot->value = *value;
    slot->line = static_cast<int>(line);
    slot->text = valueText.substr(0, 40);
    pos = end < text.size() ? end + 1 : end;
    ++line;
  }
  if (!h.ncols.value || !h.nrows.value || !h.xll.value || !h.yll.value || !h.cellsize.value) {
    reason = LineText(line) + "the header lacks ncols, nrows, xllcorner, yllcorner or cellsize";
    return false;
  }
  for (const auto& [v, name] : {std::pair{&h.ncols, "ncols"}, std::pair{&h.nrows, "nrows"}})
    if (!WholeNumber(*v->value, 1, 1e6)) {
      reason = Named(*v, name) + ": ncols and nrows must be whole numbers from 1 to 1000000";
      return false;
    }
  if (std::fabs(*h.xll.value) > 360) {
    reason = Named(h.xll, "xllcorner") + " lies outside the earth (-360 .. 360)";
    return false;
  }
  if (std::fabs(*h.yll.value) > 90) {
    reason = Named(h.yll, "yllcorner") + " lies outside the earth (-90 .. 90)";
    return false;
  }
  // Elevation grids have cells of a few arc seconds: SRTM 1" (0.000278 degree) and
  // 3" (0.000833); others from a tenth of a second to a minute of arc. Outside that
  // range the cells are no terrain grid, and the positions of the nodes and the
  // numbering of rows and columns would lose their meaning.
  const double cs = *h.cellsize.value;
  if (!(cs >= kLeastCellSize * (1 - 1e-9) && cs <= kLargestCellSize * (1 + 1e-9))) {
    reason = Named(h.cellsize, "cellsize") +
             " lies outside 0.1 .. 60 arc seconds (0.0000278 .. 0.0167 degree); SRTM grids have 1\" (0.000278) or "
             "3\" (0.000833)";
    return false;
  }
  // The nodes lie from yllcorner northward; the northmost must not lie beyond the
  // pole (half a cell of the corner's offset allowed).
  const double northmost = *h.yll.value + (*h.nrows.value - 1) * cs;
  if (northmost > 90 + cs / 2) {
    reason = Named(h.nrows, "nrows") + " rows of " + h.cellsize.text + " degree from yllcorner " + h.yll.text +
             " reach " + std::to_string(northmost) + " degrees north, beyond the pole (90)";
    return false;
  }
  if (h.nodata.value && !WholeNumber(*h.nodata.value, -2e9, 2e9)) {
    reason = Named(h.nodata, "NODATA_value") + " must be a whole number from -2000000000 to 2000000000";
    return false;
  }
  return true;
}

}  // namespace

bool ParseElevationGrid(std::string_view text, ElevationGrid& grid, std::string& reason,
                        const ComputationControl& control) {
  size_t pos = 0;
  long long line = 1;
  Header h;
  if (!ReadHeader(text, pos, line, h, reason)) return false;
  ElevationGrid g;
  g.Columns = static_cast<int>(*h.ncols.value);
  const long long fileRows = static_cast<long long>(*h.nrows.value);
  g.NoData = h.nodata.value ? static_cast<long>(*h.nodata.value) : -9999;
  // Tiles of 1201 or 3601 rows repeat the last row of the tile to the north.
  g.DroppedFirstRow = fileRows % 100 == 1 && fileRows > 1;
  g.Rows = static_cast<int>(g.DroppedFirstRow ? fileRows - 1 : fileRows);
  g.CellSize = *h.cellsize.value == 0.000278 ? 1.0 / 3600.0 : *h.cellsize.value;
  g.West = RoundTo3(*h.xll.value);
  g.South = RoundTo3(*h.yll.value);
  g.North = RoundTo3(*h.yll.value + g.Rows * g.CellSize);

  const long long count = fileRows * g.Columns;
  const std::string size = h.ncols.text + " x " + h.nrows.text + " = " + std::to_string(count);
  // Every value takes at least two characters, so a short file cannot ask for a
  // huge grid.
  if (count > kMaxGridCells) {
    reason = LineText(h.nrows.line) + "the grid is larger than 200 million values (ncols x nrows " + size + ")";
    return false;
  }
  if (count > static_cast<long long>(text.size() - pos) / 2 + 1) {
    reason = LineText(line) + "the file holds fewer values than ncols x nrows (" + size + "): it has only " +
             std::to_string(text.size() - pos) + " characters after the header";
    return false;
  }
  g.Heights.resize(static_cast<size_t>(g.Rows) * static_cast<size_t>(g.Columns));

  const char* p = text.data() + pos;
  const char* const end = text.data() + text.size();
  std::int16_t* out = g.Heights.data();
  const long long skipped = g.DroppedFirstRow ? g.Columns : 0;
  const long long rowsPerReport = std::max<long long>(1, 65536 / g.Columns + 1);
  for (long long row = 0; row < fileRows; ++row) {
    if (row % rowsPerReport == 0) {
      if (control.Cancelled()) {
        reason = "cancelled";
        return false;
      }
      control.Report(static_cast<double>(row) / static_cast<double>(fileRows));
    }
    for (int column = 0; column < g.Columns; ++column) {
      while (p < end && IsBlank(*p)) {
        if (*p == '\n') ++line;
        ++p;
      }
      const long long number = row * g.Columns + column + 1;
      if (p == end) {
        reason = LineText(line) + "the file holds fewer values than ncols x nrows (" + size + "): it ends after " +
                 std::to_string(number - 1);
        return false;
      }
      const char* start = p;
      const bool negative = *p == '-';
      if (negative || *p == '+') ++p;
      long value = 0;
      int digits = 0;
      while (p < end && static_cast<unsigned>(*p - '0') < 10u && digits < 10) {
        value = value * 10 + (*p - '0');
        ++p;
        ++digits;
      }
      // A decimal fraction is rounded to whole metres.
      bool roundUp = false;
      if (p < end && *p == '.' && digits > 0) {
        ++p;
        roundUp = p < end && *p >= '5' && *p <= '9';
        while (p < end && static_cast<unsigned>(*p - '0') < 10u) ++p;
      }
      if (digits == 0 || digits >= 10 || (p < end && !IsBlank(*p))) {
        const char* stop = start;
        while (stop < end && !IsBlank(*stop) && stop - start < 20) ++stop;
        reason = LineText(line) + "value " + std::to_string(number) + " '" + std::string(start, stop) +
                 "' is no whole number of metres (-32767 .. 32767)";
        return false;
      }
      if (roundUp) ++value;
      if (negative) value = -value;
      if (number - 1 < skipped) continue;
      if (value == g.NoData) {
        *out++ = kNoHeight;
      } else if (value > INT16_MAX || value <= INT16_MIN) {
        reason = LineText(line) + "value " + std::to_string(number) + " (" + std::to_string(value) +
                 ") is no height in metres (-32767 .. 32767)";
        return false;
      } else {
        *out++ = static_cast<std::int16_t>(value);
      }
    }
  }
  while (p < end && (IsBlank(*p) || *p == '\x1a')) {
    if (*p == '\n') ++line;
    ++p;
  }
  if (p != end) {
    const char* stop = p;
    while (stop < end && !IsBlank(*stop) && stop - p < 20) ++stop;
    reason = LineText(line) + "'" + std::string(p, stop) + "': the file holds more values than ncols x nrows (" +
             size + ")";
    return false;
  }
  if (g.Rows < 1) {
    reason = LineText(h.nrows.line) + "the grid has no rows (nrows " + h.nrows.text + ", the first one dropped)";
    return false;
  }
  control.Report(1.0);
  grid = std::move(g);
  return true;
}

bool ReadElevationGrid(const std::filesystem::path& file, ElevationGrid& grid, std::string& reason,
                       const ComputationControl& control) {
  // The file is read with ordinary reads, not mapped into memory: a mapped file that
  // shrinks while it is read (another program writing it, a removed drive) would
  // kill the program. A file that changes its size while it is read is refused.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = "not a regular file";
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (info.st_size == 0) {
    reason = "the file is empty";
    return false;
  }
  if (info.st_size > kMaxGridFileBytes) {
    reason = "the file is larger than 1 GiB (" + std::to_string(info.st_size) + " bytes)";
    return false;
  }
  const size_t size = static_cast<size_t>(info.st_size);
  std::string text;
  try {
    text.resize(size);
  } catch (const std::bad_alloc&) {
    reason = "not enough memory for a file of " + std::to_string(size) + " bytes";
    return false;
  }
  constexpr size_t kChunk = size_t{1} << 20;
  size_t done = 0;
  while (true) {
    if (control.Cancelled()) {
      reason = "cancelled";
      return false;
    }
    control.Report(kReadShare * static_cast<double>(done) / static_cast<double>(size));
    if (done == size) break;
    const ssize_t n = ::read(fd, text.data() + done, std::min(kChunk, size - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      return false;
    }
    if (n == 0) {
      reason = "the file shrank while it was read (" + std::to_string(done) + " of " + std::to_string(size) +
               " bytes)";
      return false;
    }
    done += static_cast<size_t>(n);
  }
  char extra;
  ssize_t more;
  while ((more = ::read(fd, &extra, 1)) < 0 && errno == EINTR) {
  }
  if (more != 0) {
    reason = more > 0 ? "the file grew while it was read (beyond " + std::to_string(size) + " bytes)"
                      : std::string(std::strerror(errno));
    return false;
  }
  ComputationControl parsing;
  parsing.Cancel = control.Cancel;
  if (control.Progress)
    parsing.Progress = [&control](double f) { control.Report(kReadShare + (1 - kReadShare) * f); };
  return ParseElevationGrid(text, grid, reason, parsing);
}

}  // namespace skiagraf
