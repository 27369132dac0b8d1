#include "PdfOutput.h"

#include <QPrinter>

#include "base/UserInterface.h"
#include "model/TextFile.h"
#include "text/Texts.h"

namespace skiagraf::gui {

PdfOutput::PdfOutput(QPrinter& printer) : printer_(printer) {
  if (printer_.outputFormat() != QPrinter::PdfFormat || printer_.outputFileName().isEmpty()) return;
  chosen_ = printer_.outputFileName();
  file_ = std::make_unique<ReplacementFile>(chosen_.toStdString());
  if (!file_->IsOpen()) {
    ready_ = false;
    ReportFailure(LastSaveFailure());
    return;
  }
  printer_.setOutputFileName(QString::fromStdString(file_->TemporaryPath()));
}

PdfOutput::~PdfOutput() {
  if (file_) printer_.setOutputFileName(chosen_);
}

bool PdfOutput::Commit() {
  if (!file_) return true;
  printer_.setOutputFileName(chosen_);
  if (!ready_) return false;
  if (!IsCompletePdf(file_->TemporaryPath())) {
    ReportFailure("the PDF file is incomplete (disk full?)");
    file_.reset();
    return false;
  }
  const bool committed = file_->Commit();
  if (!committed) ReportFailure(LastSaveFailure());
  file_.reset();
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
  return end >= 5 && bytes.compare(end - 5, 5, "%%EOF") == 0;
}

}  // namespace skiagraf::gui
