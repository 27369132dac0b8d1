#pragma once

#include <QString>
#include <memory>
#include <string>

class QPrinter;

namespace skiagraf {
class ReplacementFile;
}

namespace skiagraf::gui {

// A print job into a PDF file that replaces the file only when it is complete. For a
// printer set to write a PDF file the job runs on a printer of its own with the same
// settings (page, resolution, colour, document name), writing into a temporary file
// beside the chosen one; Commit() puts that file in the chosen one's place when the
// painter ended well and the PDF is whole (it ends with its "%%EOF" trailer), so that
// a full disk or a job killed half-way leaves an older PDF as it was. Only a regular
// file or a missing name is replaced. The job's printer is new for every job because
// Qt's PDF engine keeps a failed write for all later jobs, so that each following
// PDF of the same printer would come out empty. A printer that prints on paper is
// used as it is.
class PdfOutput {
 public:
  explicit PdfOutput(QPrinter& printer);
  ~PdfOutput();  // without Commit nothing is replaced
  PdfOutput(const PdfOutput&) = delete;
  PdfOutput& operator=(const PdfOutput&) = delete;

  // The printer to paint on: the job's own one for a PDF file, else `printer`.
  QPrinter& Device();
  // True when the job writes a PDF file through this object.
  bool Active() const { return file_ != nullptr; }
  // False when the temporary file could not be made (a folder that is missing or not
  // writable, a target that is not a regular file); the failure has been reported.
  bool Ready() const { return ready_; }
  // After the painter has ended: puts the PDF in place. False, reported, when the PDF
  // is incomplete or cannot be put in place; the old file then stays.
  bool Commit();
  // Reports that the PDF file cannot be written ("<file> :", "Datei konnte nicht
  // gespeichert werden!" and the reason when one is known).
  void ReportFailure(const std::string& reason) const;

 private:
  QPrinter& printer_;
  QString chosen_;
  std::unique_ptr<ReplacementFile> file_;
  std::unique_ptr<QPrinter> job_;
  bool ready_ = true;
};

// True when the file is a complete PDF: it starts with "%PDF-" and ends with the
// "%%EOF" trailer (line ends and blanks after it allowed).
bool IsCompletePdf(const std::string& path);

}  // namespace skiagraf::gui
