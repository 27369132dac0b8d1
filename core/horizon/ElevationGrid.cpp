#include "horizon/ElevationGrid.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace skiagraf {

namespace {

// A grid larger than this (400 MB of heights) is refused rather than allocated.
constexpr long long kMaxGridCells = 200'000'000;

double RoundTo3(double degrees) { return std::round(degrees * 1000.0) / 1000.0; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// "keyword value": the number after the first blank, "." as decimal point.
std::optional<double> HeaderValue(std::string_view line) {
  const size_t blank = line.find_first_of(" \t");
  if (blank == std::string_view::npos) return std::nullopt;
  std::string text(line.substr(blank));
  const size_t first = text.find_first_not_of(" \t\r");
  const size_t last = text.find_last_not_of(" \t\r");
  if (first == std::string::npos) return std::nullopt;
  text = text.substr(first, last - first + 1);
  if (text.find_first_not_of("+-.0123456789eE") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool WholeNumber(double v, double lo, double hi) { return v == std::floor(v) && v >= lo && v <= hi; }

struct Header {
  std::optional<double> ncols, nrows, xll, yll, cellsize, nodata;
};

// Reads the header lines (those starting with a letter, at most six) and moves `pos`
// to the first value.
bool ReadHeader(std::string_view text, size_t& pos, Header& h, std::string& reason) {
  for (int line = 0; line < 6 && pos < text.size(); ++line) {
    const char c = text[pos];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) break;
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view row = text.substr(pos, end - pos);
    const std::string key = Lower(row.substr(0, row.find_first_of(" \t")));
    const auto value = HeaderValue(row);
    if (!value) {
      reason = "header line " + std::to_string(line + 1) + " has no number";
      return false;
    }
    std::optional<double>* slot = key == "ncols"                            ? &h.ncols
                                  : key == "nrows"                          ? &h.nrows
                                  : key == "xllcorner" || key == "xllcenter" ? &h.xll
                                  : key == "yllcorner" || key == "yllcenter" ? &h.yll
                                  : key == "cellsize"                       ? &h.cellsize
                                  : key == "nodata_value"                   ? &h.nodata
                                                                            : nullptr;
    if (!slot || slot->has_value()) {
      reason = "header line " + std::to_string(line + 1) + " is no grid header line";
      return false;
    }
    *slot = *value;
    pos = end < text.size() ? end + 1 : end;
  }
  if (!h.ncols || !h.nrows || !h.xll || !h.yll || !h.cellsize) {
    reason = "the header lacks ncols, nrows, xllcorner, yllcorner or cellsize";
    return false;
  }
  if (!WholeNumber(*h.ncols, 1, 1e6) || !WholeNumber(*h.nrows, 1, 1e6)) {
    reason = "ncols and nrows must be whole numbers from 1 to 1000000";
    return false;
  }
  if (!(*h.cellsize > 0 && *h.cellsize <= 1)) {
    reason = "cellsize must lie above 0 and at most 1 degree";
    return false;
  }
  if (std::fabs(*h.xll) > 360 || std::fabs(*h.yll) > 90) {
    reason = "the lower-left corner lies outside the earth";
    return false;
  }
  if (h.nodata && !WholeNumber(*h.nodata, -2e9, 2e9)) {
    reason = "NODATA_value must be a whole number";
    return false;
  }
  return true;
}

}  // namespace

bool ParseElevationGrid(std::string_view text, ElevationGrid& grid, std::string& reason,
                        const ComputationControl& control) {
  size_t pos = 0;
  Header h;
  if (!ReadHeader(text, pos, h, reason)) return false;
  ElevationGrid g;
  g.Columns = static_cast<int>(*h.ncols);
  const long long fileRows = static_cast<long long>(*h.nrows);
  g.NoData = h.nodata ? static_cast<long>(*h.nodata) : -9999;
  // Tiles of 1201 or 3601 rows repeat the last row of the tile to the north.
  g.DroppedFirstRow = fileRows % 100 == 1 && fileRows > 1;
  g.Rows = static_cast<int>(g.DroppedFirstRow ? fileRows - 1 : fileRows);
  g.CellSize = *h.cellsize == 0.000278 ? 1.0 / 3600.0 : *h.cellsize;
  g.West = RoundTo3(*h.xll);
  g.South = RoundTo3(*h.yll);
  g.North = RoundTo3(*h.yll + g.Rows * g.CellSize);

  const long long count = fileRows * g.Columns;
  // Every value takes at least two characters, so a short file cannot ask for a
  // huge grid.
  if (count > kMaxGridCells || count > static_cast<long long>(text.size() - pos) / 2 + 1) {
    reason = count > kMaxGridCells ? "the grid is larger than 200 million values"
                                   : "the file holds fewer values than ncols x nrows";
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
      while (p < end && IsBlank(*p)) ++p;
      if (p == end) {
        reason = "the file holds fewer values than ncols x nrows";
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
        reason = "value " + std::to_string(row * g.Columns + column + 1) + " '" + std::string(start, stop) +
                 "' is no whole number";
        return false;
      }
      if (roundUp) ++value;
      if (negative) value = -value;
      if (row * g.Columns + column < skipped) continue;
      if (value == g.NoData) {
        *out++ = kNoHeight;
      } else if (value > INT16_MAX || value <= INT16_MIN) {
        reason = "value " + std::to_string(row * g.Columns + column + 1) + " (" + std::to_string(value) +
                 ") is no height in metres";
        return false;
      } else {
        *out++ = static_cast<std::int16_t>(value);
      }
    }
  }
  while (p < end && (IsBlank(*p) || *p == '\x1a')) ++p;
  if (p != end) {
    reason = "the file holds more values than ncols x nrows";
    return false;
  }
  if (g.Rows < 1) {
    reason = "the grid has no rows";
    return false;
  }
  control.Report(1.0);
  grid = std::move(g);
  return true;
}

bool ReadElevationGrid(const std::filesystem::path& file, ElevationGrid& grid, std::string& reason,
                       const ComputationControl& control) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = "not a regular file";
    ::close(fd);
    return false;
  }
  if (info.st_size == 0) {
    ::close(fd);
    reason = "the file is empty";
    return false;
  }
  const size_t size = static_cast<size_t>(info.st_size);
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) {
    reason = std::strerror(errno);
    return false;
  }
  ::madvise(map, size, MADV_SEQUENTIAL);
  const bool ok = ParseElevationGrid(std::string_view(static_cast<const char*>(map), size), grid, reason, control);
  ::munmap(map, size);
  return ok;
}

}  // namespace skiagraf
