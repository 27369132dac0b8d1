#pragma once

#include <QPagedPaintDevice>
#include <QString>
#include <functional>
#include <memory>
#include <string>

class QPageLayout;

namespace skiagraf {
class ReplacementFile;
}

namespace skiagraf::gui {

// Where the pages of one print job go: a printer, or a PDF file. The job is made for
// one print and dropped after it.
class PageJob {
 public:
  virtual ~PageJob() = default;
  // False when the output could not be prepared; the failure has been reported.
  virtual bool Ready() const = 0;
  // The device to paint on (only when Ready).
  virtual QPagedPaintDevice& Device() = 0;
  // True when the pages go into a PDF file that this job puts in place.
  virtual bool WritesPdf() const = 0;
  // Reports that the PDF file cannot be written ("<file> :", "Datei konnte nicht
  // gespeichert werden!" and the reason when one is known).
  virtual void ReportFailure(const std::string& reason) const = 0;
  // After the painter has ended: puts the PDF in place. False, reported, when the PDF
  // is incomplete or cannot be put in place; the old file then stays.
  virtual bool Commit() = 0;
};

// A print job into a PDF file that replaces the file only when it is complete. The
// device writes into a temporary file beside the chosen one; Commit() puts that file
// in the chosen one's place when the PDF is whole (it ends with its "%%EOF" trailer),
// so that a full disk or a job killed half-way leaves an older PDF as it was. Only a
// regular file or a missing name is replaced. The device is new for every job because
// Qt's PDF engine keeps a failed write for all later jobs, so that each following PDF
// of the same device would come out empty.
class PdfOutput : public PageJob {
 public:
  // Makes the device that writes the PDF into the temporary file it is given.
  using DeviceMaker = std::function<std::unique_ptr<QPagedPaintDevice>(const QString& temporaryPath)>;

  PdfOutput(const QString& chosen, const DeviceMaker& makeDevice);
  ~PdfOutput() override;  // without Commit nothing is replaced
  PdfOutput(const PdfOutput&) = delete;
  PdfOutput& operator=(const PdfOutput&) = delete;

  // False when the temporary file could not be made (a folder that is missing or not
  // writable, a target that is not a regular file); the failure has been reported.
  bool Ready() const override { return ready_; }
  QPagedPaintDevice& Device() override { return *device_; }
  bool WritesPdf() const override { return true; }
  void ReportFailure(const std::string& reason) const override;
  bool Commit() override;

 private:
  QString chosen_;
  std::unique_ptr<ReplacementFile> file_;
  std::unique_ptr<QPagedPaintDevice> device_;
  bool ready_ = true;
};

// Qt GUI's PDF writer for pages of `layout` at `resolution` dots per inch.
PdfOutput::DeviceMaker PdfWriterFor(const QPageLayout& layout, int resolution);

// True when the file is a complete PDF: it starts with "%PDF-" and ends with the
// "%%EOF" trailer (line ends and blanks after it allowed).
bool IsCompletePdf(const std::string& path);

}  // namespace skiagraf::gui
