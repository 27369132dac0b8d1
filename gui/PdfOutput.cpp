/*
 * Runs a PDF print job into a temporary file and puts it in place of the chosen file only after
 * the file is checked. The constructor decides whether the printer writes a PDF file and, if so,
 * opens the replacement file and builds a job printer aimed at its temporary path. Device() hands
 * out that job printer, or the caller's printer otherwise. Commit() must come after painting has
 * ended: it releases the job printer, checks the temporary file with IsCompletePdf and only then
 * replaces the target.
 */
#include "PdfOutput.h"

#include <QPrinter>

#include "base/UserInterface.h"
#include "model/TextFile.h"
#include "text/Texts.h"

namespace skiagraf::gui {

PdfOutput::PdfOutput(QPrinter& printer) : printer_(printer) {
  // Paper printers and PDF printers without a file name get no file_: Device() returns the
  // caller's printer and Commit() returns true.
  if (printer_.outputFormat() != QPrinter::PdfFormat || printer_.outputFileName().isEmpty()) return;
  chosen_ = printer_.outputFileName();
  file_ = std::make_unique<ReplacementFile>(chosen_.toStdString());
  // A failed open is reported at once; Device() then still returns the caller's printer, because
  // job_ stays empty.
  if (!file_->IsOpen()) {
    ready_ = false;
    ReportFailure(LastSaveFailure());
    return;
  }
  job_ = std::make_unique<QPrinter>();
  job_->setOutputFormat(QPrinter::PdfFormat);
  job_->setResolution(printer_.resolution());
  job_->setPageLayout(printer_.pageLayout());
  job_->setFullPage(printer_.fullPage());
  job_->setColorMode(printer_.colorMode());
  job_->setCopyCount(printer_.copyCount());
  job_->setCollateCopies(printer_.collateCopies());
  job_->setPageOrder(printer_.pageOrder());
  job_->setDocName(printer_.docName());
  job_->setCreator(printer_.creator());
  job_->setPdfVersion(printer_.pdfVersion());
  job_->setFontEmbeddingEnabled(printer_.fontEmbeddingEnabled());
  job_->setOutputFileName(QString::fromStdString(file_->TemporaryPath()));
}

PdfOutput::~PdfOutput() = default;

QPrinter& PdfOutput::Device() { return job_ ? *job_ : printer_; }

bool PdfOutput::Commit() {
  if (!file_) return true;
  if (!ready_) return false;
  // The job printer is released before the temporary file is read back and checked.
  job_.reset();
  // Moving file_ out makes Active() false afterwards, so a second Commit() returns true and does
  // nothing.
  std::unique_ptr<ReplacementFile> file = std::move(file_);
  if (!IsCompletePdf(file->TemporaryPath())) {
    ReportFailure("the PDF file is incomplete (disk full?)");
    return false;
  }
  const bool committed = file->Commit();
  if (!committed) ReportFailure(LastSaveFailure());
  return committed;
}

void PdfOutput::ReportFailure(const std::string& reason) const {
  Ui().ShowMessage(Caption(CaptionKind::Error),
                   chosen_.toStdString() + " :\n\r" + Message(53) + (reason.empty() ? "" : " (" + reason + ")"),
                   MessageIcon::Error);
}

bool IsCompletePdf(const std::string& path) {
  std::string bytes, reason;
  if (!ReadFileBytes(path, bytes, reason)) return false;
  if (bytes.rfind("%PDF-", 0) != 0) return false;
  size_t end = bytes.size();
  while (end > 0 && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r' || bytes[end - 1] == ' ')) --end;
  // The end >= 5 test keeps compare from starting before the first byte of a short file.
  return end >= 5 && bytes.compare(end - 5, 5, "%%EOF") == 0;
}

}  // namespace skiagraf::gui
