/*
 * Writes a planar dial's coordinate listing as text. CoordinateListFile converts each UTF-8 piece
 * to Windows-1252 and writes it to a ReplacementFile; a failed write surfaces only when Flush is
 * called. PlanarCoordinateList formats the header, section captions, line headers and points, and
 * sends every piece to its target. Its state, pointsOnRow_ and captionOpen_, shapes the line
 * breaks across calls, so the order is Header, then for each family a Section followed by line
 * headers and their Points.
 */
#include "dials/planar/PlanarCoordinateList.h"

#include <cmath>
#include <stdexcept>

#include "base/NumberFormat.h"
#include "dials/common/DialText.h"
#include "text/Encoding.h"

namespace skiagraf {

namespace {
constexpr const char* kCrLf = "\r\n";
}

CoordinateListFile::CoordinateListFile(const std::string& fileName) : file_(fileName) {
  if (!file_.IsOpen()) throw std::runtime_error("cannot create " + fileName);
}

void CoordinateListFile::Write(const std::string& utf8) {
  const std::string bytes = Utf8ToCp1252(utf8);
  std::ostream& out = file_.Stream();
  // Once the stream has failed, later writes are skipped so the plot routine runs on; Flush
  // reports the failure.
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool CoordinateListFile::Flush() {
  std::ostream& out = file_.Stream();
  if (out) out.flush();
  // A stream still good after flushing counts as written. Otherwise the reason comes from the
  // descriptor buffer when it has one, else a generic write error is noted.
  if (out) return true;
  const auto* buffer = dynamic_cast<const DescriptorBuffer*>(out.rdbuf());
  NoteSaveFailure(buffer && !buffer->Failure().empty() ? buffer->Failure() : std::string("write error"));
  return false;
}

// Plotter units per millimetre are 40 x k: with k = 1, a point 400 units right of the foot lists
// as 10.000.
PlanarCoordinateList::PlanarCoordinateList(CoordinateListTarget& target, PointD footOnPage, int k)
    : target_(target), foot_(footOnPage), unitsPerMm_(40.0 * k) {}

void PlanarCoordinateList::Header(const std::vector<std::string>& dialData, bool localApparentTime, bool umbrella,
                                  double diskRatio, const std::string& plotFileName) {
  std::string text;
  for (const std::string& line : dialData) text += line + kCrLf;
  text += kCrLf;
  text += std::string(Bilingual("Stundenlinien zeigen ", "Hour lines show ")) + " " +
          (localApparentTime ? Bilingual(" Wahre Ortszeit", " Local Apparent Time")
                             : Bilingual(" WOZ am Zonenmeridian", " Apparent Time at zone meridian"));
  if (umbrella) {
    // diskRatio is a percentage of the gnomon height: 150 prints as 1.500 x height.
    text += std::string(kCrLf) + Bilingual("Kreisscheibe r = ", "Disk radius r = ") + FormatReal(diskRatio / 100.0, 6, 3) +
            Bilingual(" x Höhe", " x height");
  }
  text += std::string(kCrLf) + Bilingual("Name der gespeicherten Zeichnung: ", "File name of saved construction: ") +
          plotFileName;
  Write(text);
  target_.HeaderDone();
}

void PlanarCoordinateList::Section(const std::string& caption) {
  Write(std::string(kCrLf) + kCrLf + std::string(76, '-') + kCrLf + caption);
  // A new section restarts the row count, and the next point opens a new line unless a line header
  // comes first.
  pointsOnRow_ = 0;
  captionOpen_ = true;
}

void PlanarCoordinateList::StartLine(const std::string& text) {
  captionOpen_ = false;
  Write(text + kCrLf);
  pointsOnRow_ = 0;
}

void PlanarCoordinateList::DateLine(const std::string& label) {
  StartLine(std::string(kCrLf) + kCrLf + Bilingual("Linie ", "Line ") + label + ":");
}

void PlanarCoordinateList::DeclinationLine(double declination) {
  StartLine(std::string(kCrLf) + kCrLf + Bilingual(" Sonnendeklination", " Sun Declination") + ": " +
            FormatReal(declination, 6, 2) + " Grad");
}

void PlanarCoordinateList::HourLine(double hour) {
  // The 1e-9 keeps 13.9999999999 from flooring to 13; 14.5 gives 14 and 30 minutes.
  const int whole = static_cast<int>(std::floor(hour + 1e-9));
  const int minutes = static_cast<int>(std::lround((hour - whole) * 60.0));
  const std::string clock = Bilingual(" Uhr", " o´clock");
  if (minutes == 0) {
    StartLine(std::string(kCrLf) + Bilingual("Linie ", "Line ") + FormatInt(whole, 3) + ":00 " + clock + ":");
  } else {
    StartLine(std::string(kCrLf) + Bilingual("Linie ", "Line ") + FormatInt(whole, 3) + ":" + FormatInt(minutes, 2) +
              " " + clock + ":");
  }
}

void PlanarCoordinateList::AltitudeLine(double altitude) {
  StartLine(std::string(kCrLf) + Bilingual("Linie ", "Line ") + FormatReal(altitude, 5, 1) + " Grad:");
}

void PlanarCoordinateList::Point(PointD page, int wholeHour) {
  std::string text;
  // Points that follow a caption directly (the date marks on the figure-eights have
  // no line headers) start on the next line.
  if (captionOpen_) {
    text += kCrLf;
    captionOpen_ = false;
  }
  // A whole-hour marker always starts a fresh row, breaking any unfinished one first.
  if (wholeHour >= 0) {
    if (pointsOnRow_ > 0) text += kCrLf;
    pointsOnRow_ = 0;
    text += "(" + FormatReal(wholeHour, 2, 0) + " Uhr):";
  }
  const double dx = (page.x - foot_.x) / unitsPerMm_;
  const double dy = (page.y - foot_.y) / unitsPerMm_;
  text += FormatReal(dx, 9, 3) + "/" + FormatReal(dy, 8, 3) + ";";
  // Four points per row, then a line break.
  if (++pointsOnRow_ == 4) {
    text += kCrLf;
    pointsOnRow_ = 0;
  }
  Write(text);
}

}  // namespace skiagraf
