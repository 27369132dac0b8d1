#pragma once

#include <string>
#include <vector>

#include "text/Language.h"

namespace skiagraf {

// The equation-of-time pairs: dates of equal declination lie symmetric about the
// solstices (ecliptic longitudes L and 180 - L). A dial that carries one
// equation-of-time mark for both dates uses the mean of the two values, and each
// date keeps the symmetric half of their difference.

// The numbers of values per year the pairs table offers.
inline constexpr int kPairsValueCounts[] = {72, 120, 144, 180, 240, 288, 360};
bool IsPairsValueCount(int n);

struct EotPairRecord {
  double Longitude = 0.0;     // ecliptic longitude of the sun, degrees
  int Partner = 0;            // index of the record of equal declination
  double Declination = 0.0;   // degrees, rounded to 0.001
  int SeriesSeconds = 0;      // equation of time from the series, whole seconds
  std::string SeriesText;     // the same with one decimal, 7 wide
  std::string KeplerText;     // from Kepler's equation, seconds with one decimal, 7 wide
  int HalfDifference = 0;     // half the difference to the partner, signed
  std::string SeriesMinSec;   // the series value as [-]m:ss
  int Symmetrised = 0;        // the symmetric correction (set by BuildPairsTable)
};

// n + 1 records, index G = 0..n at longitude 360/n * G.
std::vector<EotPairRecord> ComputeEquationOfTimePairs(int n, int year);

// The pairs table as text lines (the text or CSV file holds them each with CR LF):
// an empty line, the title, the number of lines, an empty line, the heading and a row
// for each longitude from 90 to 270 degrees with its partner, fields separated by
// `separator` ("/" for print and text, ";" for CSV). `records` receives the
// symmetrised values when given.
std::vector<std::string> BuildPairsTable(int n, int year, const std::string& separator, Language language,
                                         std::vector<EotPairRecord>* records = nullptr);

// The lines of the printed record table: the heading and one line per record.
std::string PairsRecordHeading(int n);
std::string PairsRecordLine(int index, const EotPairRecord& record);

// Whole seconds as [-]m:ss.
std::string FormatSeconds(int seconds);

}  // namespace skiagraf
