/*
 * Prints monospaced text lines through a printer job that opens on first use: the first Print call
 * creates the PrinterOutput and a QPainter with the stored point size, later calls carry on from
 * the saved vertical position y_, and Finish ends the painter before committing the job.
 */
#include "TextPrintJob.h"

#include <QFontMetrics>
#include <QPrinter>

namespace skiagraf::gui {

bool TextPrintJob::Print(const QStringList& lines) {
  if (!painter_) {
    job_ = std::make_unique<PrinterOutput>(printer_);
    if (!job_->Ready()) {
      job_.reset();
      return false;
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&job_->Device())) {
      painter_.reset();
      job_.reset();
      return false;
    }
    QFont font("Courier", pointSize_);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    painter_->setFont(font);
    painter_->setPen(Qt::black);
    y_ = 0;
  }
  QPagedPaintDevice& device = job_->Device();
  const QFontMetrics metrics(painter_->font(), &device);
  const int lineHeight = metrics.lineSpacing();
  const int bottom = painter_->viewport().height();
  for (const QString& line : lines) {
    // A line moves to a new page only when its whole line spacing no longer fits above the
    // viewport's bottom, so the last line of a page never runs past it.
    if (y_ + lineHeight > bottom) {
      device.newPage();
      y_ = 0;
    }
    painter_->drawText(0, y_ + metrics.ascent(), line);
    y_ += lineHeight;
  }
  return true;
}

void TextPrintJob::SetPointSize(int points) {
  pointSize_ = points;
  if (painter_) {
    QFont font = painter_->font();
    font.setPointSize(points);
    painter_->setFont(font);
  }
}

bool TextPrintJob::Finish() {
  if (!painter_) return true;
  const bool ended = painter_->end();
  painter_.reset();
  // The job is moved into a local so that it is released on every return; painter_ is already
  // reset, so the next Print opens a fresh job even after a failed end.
  std::unique_ptr<PrinterOutput> job = std::move(job_);
  if (!ended) return false;
  return job->Commit();
}

}  // namespace skiagraf::gui
