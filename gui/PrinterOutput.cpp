/*
 * Turns the window's printer into a PageJob. A printer writing a PDF file gets a PdfOutput
 * together with a factory that builds a fresh printer with the same settings aimed at the path it
 * is given. Any other printer passes straight through Device(), and ReportFailure() is then a
 * no-op.
 */
#include "PrinterOutput.h"

#include <QPrinter>

namespace skiagraf::gui {

PrinterOutput::PrinterOutput(QPrinter& printer) : printer_(printer) {
  if (printer_.outputFormat() != QPrinter::PdfFormat || printer_.outputFileName().isEmpty()) return;
  // The lambda reads the caller's printer when it is called, so that printer must still exist
  // then.
  pdf_ = std::make_unique<PdfOutput>(printer_.outputFileName(), [&printer](const QString& path) {
    auto job = std::make_unique<QPrinter>();
    job->setOutputFormat(QPrinter::PdfFormat);
    job->setResolution(printer.resolution());
    job->setPageLayout(printer.pageLayout());
    job->setFullPage(printer.fullPage());
    job->setColorMode(printer.colorMode());
    job->setCopyCount(printer.copyCount());
    job->setCollateCopies(printer.collateCopies());
    job->setPageOrder(printer.pageOrder());
    job->setDocName(printer.docName());
    job->setCreator(printer.creator());
    job->setPdfVersion(printer.pdfVersion());
    job->setFontEmbeddingEnabled(printer.fontEmbeddingEnabled());
    job->setOutputFileName(path);
    return std::unique_ptr<QPagedPaintDevice>(std::move(job));
  });
}

PrinterOutput::~PrinterOutput() = default;

QPagedPaintDevice& PrinterOutput::Device() { return pdf_ ? pdf_->Device() : printer_; }

void PrinterOutput::ReportFailure(const std::string& reason) const {
  // For a paper printer there is no file to report on, so nothing is shown.
  if (pdf_) pdf_->ReportFailure(reason);
}

}  // namespace skiagraf::gui
