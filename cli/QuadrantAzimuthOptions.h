#pragma once

// Options of the dials that are not planar: the quadrant, the azimuthal dial and the
// ham-dial aid. They change the design that ReadDialDesign read.

#include <ostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "model/DialSettings.h"

namespace skiagraf::cli {

// Applies the options to the design; false (with "<command>: <reason>" on `err`) for
// a value out of range.
bool ApplyQuadrantAzimuthOptions(const Options& options, const std::string& command, std::ostream& err, DialSettings& s);

// The options of the azimuthal dial with altitude circles (part of the above).
bool ApplyAltitudeCircleOptions(const Options& options, const std::string& command, std::ostream& err,
                                DialSettings& s);

// --horizon FILE: loads the program's horizon profile and switches it on; run once the
// language is set, since a profile of another site says that it brings its location.
// A --lat or --lon given that differs from the profile's site is refused (false, with
// both values on `err`); so is a file that is no profile (with the line and value).
bool LoadHorizonOption(const Options& options, const std::string& command, std::ostream& err, DialSettings& s);

const std::vector<std::string>& QuadrantAzimuthValued();
const std::vector<std::string>& QuadrantAzimuthFlags();
std::string QuadrantAzimuthHelp();

}  // namespace skiagraf::cli
