/*
 * Writes a job's pages through a device that sits on a temporary file, and moves that file over
 * the chosen path only once the PDF is whole. The constructor opens the ReplacementFile and asks
 * the DeviceMaker for a device on its temporary path. The caller paints, ends its painter and then
 * calls Commit, which drops the device, checks the trailer with IsCompletePdf and only then
 * commits the file.
 */
#include "PdfOutput.h"

#include <QPageLayout>
#include <QPdfWriter>

#include "base/UserInterface.h"
#include "model/TextFile.h"
#include "text/Texts.h"

namespace skiagraf::gui {

PdfOutput::PdfOutput(const QString& chosen, const DeviceMaker& makeDevice) : chosen_(chosen) {
  file_ = std::make_unique<ReplacementFile>(chosen_.toStdString());
  if (!file_->IsOpen()) {
    ready_ = false;
    ReportFailure(LastSaveFailure());
    return;
  }
  device_ = makeDevice(QString::fromStdString(file_->TemporaryPath()));
}

PdfOutput::~PdfOutput() = default;

bool PdfOutput::Commit() {
  if (!ready_) return false;
  // file_ is empty after an earlier Commit moved it out, so a second Commit returns true without
  // reporting anything.
  if (!file_) return true;
  // The device closes its file when it goes.
  device_.reset();
  // Moved into a local, so the ReplacementFile goes at the end of this call whether the commit
  // succeeds or not.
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

PdfOutput::DeviceMaker PdfWriterFor(const QPageLayout& layout, int resolution) {
  return [layout, resolution](const QString& path) -> std::unique_ptr<QPagedPaintDevice> {
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setResolution(resolution);
    writer->setPageLayout(layout);
    return writer;
  };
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
