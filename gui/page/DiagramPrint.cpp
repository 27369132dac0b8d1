#include "DiagramPrint.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include "PainterSurface.h"

namespace skiagraf::gui {

PageDrawing DiagramPageDrawing(DiagramKind kind, const DialSettings& s, const DiagramProfile& profile) {
  return [kind, s, profile](QPainter& painter, const PrintPage& page, QPagedPaintDevice&) {
    PainterSurface surface(painter, page.width, page.height);
    DrawDiagram(kind, surface, page.width, page.height, false, s, profile);
  };
}

bool PrintDiagramPdf(const std::string& path, DiagramKind kind, const DialSettings& s,
                     const DiagramProfile& profile) {
  // The whole sheet is the page, as on a printer set to print the full page.
  const QPageLayout a4(QPageSize(QPageSize::A4), kDiagramPageOrientation, QMarginsF(0, 0, 0, 0));
  PdfOutput pdf(QString::fromStdString(path), PdfWriterFor(a4, 1200));
  return PrintDocument(pdf, DiagramPageDrawing(kind, s, profile));
}

}  // namespace skiagraf::gui
