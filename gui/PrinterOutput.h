#pragma once

#include <memory>
#include <string>

#include "PdfOutput.h"

class QPrinter;

namespace skiagraf::gui {

// A print job on the window's printer. For a printer set to write a PDF file the job
// runs on a printer of its own with the same settings (page, resolution, colour,
// document name), writing through PdfOutput, so that the file is replaced only by a
// complete PDF. A printer that prints on paper is used as it is.
class PrinterOutput : public PageJob {
 public:
  explicit PrinterOutput(QPrinter& printer);
  ~PrinterOutput() override;
  PrinterOutput(const PrinterOutput&) = delete;
  PrinterOutput& operator=(const PrinterOutput&) = delete;

  bool Ready() const override { return !pdf_ || pdf_->Ready(); }
  QPagedPaintDevice& Device() override;
  bool WritesPdf() const override { return pdf_ != nullptr; }
  void ReportFailure(const std::string& reason) const override;
  bool Commit() override { return !pdf_ || pdf_->Commit(); }

 private:
  QPrinter& printer_;
  std::unique_ptr<PdfOutput> pdf_;
};

}  // namespace skiagraf::gui
