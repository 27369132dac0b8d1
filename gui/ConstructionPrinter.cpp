/*
 * Prints on a QPrinter: the construction page in landscape, the angles table, the information
 * listing and a plot file's coordinate list. PrintConstruction checks that the dial is printable,
 * switches to landscape behind the set-up dialog, prints, and then goes back to portrait.
 * PrinterCoordinateList takes text in arbitrary pieces and prints it line by line. After
 * HeaderDone the point size drops to 9. Its destructor prints what is left and ends the job.
 */
#include "ConstructionPrinter.h"

#include <QPageLayout>
#include <QPrinter>
#include <exception>

#include "PrinterOutput.h"

namespace skiagraf::gui {

namespace {

// Shows the set-up dialog with landscape orientation; on Cancel the orientation is
// left as it was.
bool SetUpLandscape(QPrinter& printer, const PrinterSetup& setup) {
  const QPageLayout::Orientation before = printer.pageLayout().orientation();
  printer.setPageOrientation(QPageLayout::Landscape);
  // An empty setup function skips the dialog and keeps landscape. Only a Cancel restores the
  // earlier orientation.
  if (setup && !setup(printer)) {
    printer.setPageOrientation(before);
    return false;
  }
  return true;
}

}  // namespace

bool PrintDocument(QPrinter& printer, const PageDrawing& draw) {
  // Full-page mode places the origin at the paper's corner rather than at the printable area.
  printer.setFullPage(true);
  PrinterOutput job(printer);
  return PrintDocument(job, draw);
}

bool PrintConstruction(QPrinter& printer, DialSettings& s, const DrawingView& screenView, double canvasWidth,
                       double canvasHeight, const PrinterSetup& setup) {
  if (!ConstructionPrintable(s, screenView, canvasWidth, canvasHeight)) return false;
  if (!SetUpLandscape(printer, setup)) return false;
  const bool printed = PrintDocument(printer, ConstructionPageDrawing(s, screenView, canvasWidth, canvasHeight));
  // Reached only after the dialog was accepted. Portrait is set again whether or not printing
  // succeeded.
  printer.setPageOrientation(QPageLayout::Portrait);
  return printed;
}

bool PrintAnglesTable(QPrinter& printer, const DialSettings& s, const HourLineAngleTable& table, double zoom,
                      const std::string& title, const std::string& sunlitText, const PrinterSetup& setup) {
  if (setup && !setup(printer)) return false;
  return PrintDocument(printer, AnglesTablePageDrawing(s, table, zoom, title, sunlitText));
}

bool PrintInformationText(QPrinter& printer, const std::vector<std::string>& lines) {
  printer.setPageOrientation(QPageLayout::Portrait);
  try {
    TextPrintJob job(printer);
    // A failed Print is reported as a cancelled print. A failed Finish returns false with no
    // report made here.
    if (!job.Print(InformationListing(lines))) {
      ReportPrintCancelled();
      return false;
    }
    if (!job.Finish()) return false;
  } catch (const std::exception&) {
    ReportPrintCancelled();
    return false;
  }
  return true;
}

PrinterCoordinateList::PrinterCoordinateList(QPrinter& printer) : job_(printer) {
  printer.setPageOrientation(QPageLayout::Portrait);
}

PrinterCoordinateList::~PrinterCoordinateList() {
  // Prints a trailing piece without CR LF as well, so no text is lost.
  Flush(true);
  job_.Finish();
}

void PrinterCoordinateList::Write(const std::string& utf8) {
  pending_ += utf8;
  Flush(false);
}

void PrinterCoordinateList::HeaderDone() {
  Flush(true);
  // Flushing first keeps every header line at the header size.
  job_.SetPointSize(9);
}

// Prints the complete lines (all of the text when `all`); a line is complete at CR LF.
void PrinterCoordinateList::Flush(bool all) {
  QStringList lines;
  size_t start = 0;
  // For pending "A\r\nB\r\nC", A and B are printed and "C" is kept until more text arrives or a
  // full flush.
  for (size_t end = pending_.find("\r\n"); end != std::string::npos; end = pending_.find("\r\n", start)) {
    lines << QString::fromStdString(pending_.substr(start, end - start));
    start = end + 2;
  }
  pending_.erase(0, start);
  if (all && !pending_.empty()) {
    lines << QString::fromStdString(pending_);
    pending_.clear();
  }
  // After a failure, lines are still taken off pending but no longer printed, so the failure is
  // reported only once.
  if (lines.isEmpty() || failed_) return;
  if (!job_.Print(lines)) {
    failed_ = true;
    ReportPrintCancelled();
  }
}

}  // namespace skiagraf::gui
