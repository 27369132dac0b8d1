/*
 * Lays out and prints the drawing window's pages in tenths of a millimetre. PrintDocument opens a
 * painter on a PageJob's device, sets the transform from ConstructionPage, runs a PageDrawing
 * callback and commits the job only after the painter ended cleanly. A construction is first
 * checked with ConstructionPrintable; a construction PDF is also drawn once onto a
 * RecordingSurface, so that a rejected design writes no file. The angles-table page is built from
 * text lines and a grid, on one or two pages, and InformationListing frames plain lines for a text
 * print.
 */
#include "ConstructionPrint.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <exception>

#include "PainterSurface.h"
#include "base/UserInterface.h"
#include "dials/DialDispatch.h"
#include "dials/common/DialText.h"
#include "dials/planar/PlanarInfoText.h"
#include "draw/RecordingSurface.h"
#include "plot/PlotSave.h"
#include "text/Texts.h"

namespace skiagraf::gui {

namespace {

// Message 23 is used when a printer cannot begin a page.
void ReportNotReady() { Ui().ShowMessage(Caption(CaptionKind::Error), Message(23), MessageIcon::Error); }

}  // namespace

void ReportPrintCancelled() {
  Ui().ShowMessage(Caption(CaptionKind::Error), Message(42), MessageIcon::Error);
}

bool PrintDocument(PageJob& job, const PageDrawing& draw) {
  if (!job.Ready()) return false;
  QPagedPaintDevice& device = job.Device();
  bool ended = false;
  // Any exception thrown while drawing leaves ended false, so it is reported as a cancelled print,
  // the same as a painter that failed to end; Commit runs only after a clean end.
  try {
    QPainter painter;
    if (!painter.begin(&device)) {
      // A PDF writer that cannot begin is reported through the job as a file that cannot be saved;
      // a printer is reported as not ready. The early return skips the cancellation message.
      if (job.WritesPdf())
        job.ReportFailure("");
      else
        ReportNotReady();
      return false;
    }
    const PrintPage page = ConstructionPage(device);
    PrintPageTransform(painter, page.leftMm, page.topMm);
    draw(painter, page, device);
    ended = painter.end();
  } catch (const std::exception&) {
  }
  if (!ended) {
    ReportPrintCancelled();
    return false;
  }
  return job.Commit();
}

void PrintPageTransform(QPainter& painter, double leftMm, double topMm) {
  QPaintDevice* device = painter.device();
  // Dividing the dots per inch by 254 gives device units per 0.1 mm: at 1200 dpi one page unit is
  // about 4.72 device pixels, so 2800 units span 280 mm.
  const double unitsX = device->logicalDpiX() / 254.0;  // device pixels per 0.1 mm
  const double unitsY = device->logicalDpiY() / 254.0;
  QTransform t;
  // Because the scale is added after the translation, points are scaled first and then shifted, so
  // the offset must already be in device pixels: 7 mm at 1200 dpi is 70 × 4.72 ≈ 331 pixels.
  t.translate(leftMm * 10 * unitsX, topMm * 10 * unitsY);
  t.scale(unitsX, unitsY);
  painter.setTransform(t);
}

PrintPage ConstructionPage(const QPagedPaintDevice& device) {
  PrintPage page;
  const QPageLayout layout = device.pageLayout();
  const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
  const QMarginsF minimum = layout.minimumMargins();  // points
  const double pointToMm = 25.4 / 72.0;
  // The device's minimum margins, converted here from points, push the origin only when they
  // exceed 7 mm left or 5 mm top: 36 pt becomes 12.7 mm, while 10 pt (3.5 mm) leaves 7.
  page.leftMm = std::max(7.0, minimum.left() * pointToMm);
  page.topMm = std::max(5.0, minimum.top() * pointToMm);
  const double right = paper.width() - minimum.right() * pointToMm;
  const double bottom = paper.height() - minimum.bottom() * pointToMm;
  // The usable width runs from the origin to the printable right edge, floored and capped. On A4
  // landscape with zero margins, (297 − 7) × 10 = 2900 is capped to 2800, and (210 − 5) × 10 =
  // 2050 is capped to 2000.
  page.width = std::min(2800.0, std::floor((right - page.leftMm) * 10));
  page.height = std::min(2000.0, std::floor((bottom - page.topMm) * 10));
  return page;
}

namespace {

// The view of the printed page: foot and text anchor from the canvas to the page.
DrawingView PageView(const DrawingView& screenView, double pageWidth, double pageHeight, double canvasWidth,
                     double canvasHeight) {
  DrawingView view = screenView;
  // Foot and anchor scale with the canvas-to-page ratio: a canvas of 1000 × 700 with the foot at
  // (500, 350) puts it at (1400, 1000) on the page. A canvas of zero size keeps the screen
  // coordinates.
  if (canvasWidth > 0 && canvasHeight > 0) {
    view.foot = {std::round(pageWidth / canvasWidth * screenView.foot.x),
                 std::round(pageHeight / canvasHeight * screenView.foot.y)};
    view.textAnchor = {std::round(pageWidth / canvasWidth * screenView.textAnchor.x),
                       std::round(pageHeight / canvasHeight * screenView.textAnchor.y)};
  }
  return view;
}

// The construction drawn once on a recorded page of the PDF's size, its messages
// collected: why it is no dial to write into the file (empty when it is one).
std::string PrintedPageRejection(DialSettings& s, const DrawingView& screenView, double canvasWidth,
                                 double canvasHeight, DrawingMessages& messages) {
  // The recorded page has the size ConstructionPage gives a zero-margin A4 landscape sheet, so the
  // trial drawing sees the same geometry as the PDF.
  const double pageWidth = 2800, pageHeight = 2000;
  RecordingSurface surface(pageWidth, pageHeight);
  DrawingView view = PageView(screenView, pageWidth, pageHeight, canvasWidth, canvasHeight);
  view.messages = &messages;
  ConstructDial(surface, false, view, s);
  // Only the first rejection is returned; an empty string means the design may be written.
  return surface.Rejections().empty() ? std::string() : surface.Rejections().front();
}

}  // namespace

void DrawConstructionPage(QPainter& painter, double pageWidth, double pageHeight, DialSettings& s,
                          const DrawingView& screenView, double canvasWidth, double canvasHeight) {
  PainterSurface surface(painter, pageWidth, pageHeight);
  FontSpec font;
  font.face = "Arial";
  // A height of 40 page units draws the texts 4 mm high on paper.
  font.height = 40;
  surface.SetFont(font);
  DrawingView view = PageView(screenView, pageWidth, pageHeight, canvasWidth, canvasHeight);
  ConstructDial(surface, false, view, s);
}

bool ConstructionPrintable(DialSettings& s, const DrawingView& screenView, double canvasWidth, double canvasHeight) {
  // A letter without a construction would print a blank page.
  if (!ConstructionFor(s)) {
    Ui().ShowMessage(Caption(CaptionKind::Problem), NoConstructionMessage(), MessageIcon::Error);
    return false;
  }
  // Dials with a gnomon foot placed on the canvas ask when it lies outside; the other
  // types refuse temporal hours far north or south before the printer is set up.
  if (PrintRulesOf(s).askFootOutside) {
    const PointD f = screenView.foot;
    // The foot counts as outside when either coordinate is below 1 or beyond the canvas size;
    // printing stops only if the user chooses to cancel.
    if ((f.x < 1 || f.y < 1 || f.x > canvasWidth || f.y > canvasHeight) &&
        AskCancelForFootOutside(MessageIcon::Warning))
      return false;
  } else if (TemporalHoursRefusedForPrint(s)) {
    Ui().ShowMessage(Caption(CaptionKind::Problem), Message(64), MessageIcon::Error);
    return false;
  }
  return true;
}

PageDrawing ConstructionPageDrawing(DialSettings& s, const DrawingView& screenView, double canvasWidth,
                                    double canvasHeight) {
  // The drawing keeps references to `s` and `screenView` and copies only the canvas size.
  return [&s, &screenView, canvasWidth, canvasHeight](QPainter& painter, const PrintPage& page, QPagedPaintDevice&) {
    DrawConstructionPage(painter, page.width, page.height, s, screenView, canvasWidth, canvasHeight);
  };
}

bool PrintConstructionPdf(const std::string& path, DialSettings& s, const DrawingView& screenView,
                          double canvasWidth, double canvasHeight) {
  if (!ConstructionPrintable(s, screenView, canvasWidth, canvasHeight)) return false;
  // A construction that refuses the design or stops, draws points that are not finite
  // or puts nothing of itself on the page is told and leaves no file, as in the plot
  // files.
  DrawingMessages messages;
  const std::string rejection = PrintedPageRejection(s, screenView, canvasWidth, canvasHeight, messages);
  if (!rejection.empty()) {
    // The rejection is shown once: it is added as an error only when none of the gathered messages
    // already carries the same text.
    const bool told = std::any_of(messages.begin(), messages.end(),
                                  [&](const DrawingMessage& m) { return m.text == rejection; });
    if (!told) messages.push_back({Caption(CaptionKind::Error), rejection, MessageIcon::Error});
    ShowMessages(messages);
    return false;
  }
  // The whole sheet is the page, as on a printer set to print the full page; 1200
  // dots per inch, as a high-resolution printer.
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
  // At 1200 dpi with zero margins, PrintDocument gets the 7 mm / 5 mm origin and the 2800 × 2000
  // page that the trial drawing used.
  PdfOutput pdf(QString::fromStdString(path), PdfWriterFor(a4, 1200));
  return PrintDocument(pdf, ConstructionPageDrawing(s, screenView, canvasWidth, canvasHeight));
}

std::vector<std::string> AnglesTablePageLines(const DialSettings& s, double zoom, const std::string& sunlitText) {
  const DialPrintRules& rules = PrintRulesOf(s);
  PlanarInfoTexts texts;
  // The gnomon height is scaled by the zoom and rounded to two decimals: 55.3 at zoom 1.5 gives
  // 82.95.
  PlanarDialInfoOfRecord(s, std::round(s.GnomonHeight * zoom * 100.0) / 100.0, false, texts);
  std::vector<std::string> lines = texts.lines;
  // Only the lines that belong on the page.
  lines.resize(std::min(lines.size(), static_cast<size_t>(rules.anglesPageLineCap)));
  for (int n = 0; n < 2 && lines.size() > 5; ++n) lines.erase(lines.begin() + 5);
  if (lines.size() > static_cast<size_t>(rules.anglesPageDataLines)) lines.resize(rules.anglesPageDataLines);
  lines.push_back("     " + sunlitText);
  lines.push_back("");
  if (rules.substyleNote) {
    lines.push_back(Bilingual("*  Die Substilare schneidet die y-Achse im Gnomonfußpunkt P(0/0). Ihr",
                              "*  The angle of the sub-style is measured in P(0/0). It is the rotation-"));
    lines.push_back(Bilingual("   Winkel wird von der y-Achse aus angegeben (positiv im Uhrzeigersinn).",
                              "   angle from the y-axis to the sub-style (clockwise is positive)."));
  }
  lines.push_back(Bilingual("   (S ist dabei der Schnittpunkt der Stundenlinien in WOZ).",
                            "   where S = intersection point of all hour lines for apparent time."));
  lines.push_back("");
  lines.push_back("");
  lines.push_back(Bilingual("*  Winkel der Stundenlinien werden vom Lot durch den Schnittpunkt der",
                            "*  All angles of hour lines are measured from vertical direction down."));
  lines.push_back(Bilingual("   Stundenlinien gemessen. Winkel im Gegenuhrzeigersinn sind positiv.",
                            "   Positive angles are counterclockwise."));
  return lines;
}

void DrawAnglesTablePage(QPainter& painter, const DialSettings& s, const HourLineAngleTable& table, double zoom,
                         const std::string& title, const std::string& sunlitText,
                         const std::function<void()>& newPage, double pageWidth) {
  PainterSurface page(painter, pageWidth, 2000);
  FontSpec font;
  font.face = "MS Serif";
  font.bold = true;
  font.fixedPitch = true;
  font.height = 40;
  page.SetFont(font);
  // The heading is the widest line of the table; it starts at x = 120.
  std::string heading;
  // The heading holds one caption group for each of the four column groups of the table.
  for (int g = 0; g < 4; ++g)
    heading += std::string(" ") + Bilingual("Zeit", "Time") + "  " + Bilingual(" Grad", " deg ") + "         ";
  const double tableWidth = 120 + page.TextWidth(heading);
  if (tableWidth > pageWidth) {
    // The font shrinks with the share of the table beyond x = 120: a table width of 3120 on a page
    // 2000 wide gives floor(40 × 1880 / 3000) = 25.
    font.height = std::floor(font.height * (pageWidth - 120) / (tableWidth - 120));
    page.SetFont(font);
  }
  // The line pitch is 1.1 text heights, rounded and taken as an absolute value.
  const double pitch = std::fabs(std::round(1.1 * page.TextHeight("123")));

  auto printTitle = [&] {
    FontSpec big = font;
    big.height = 48;
    page.SetFont(big);
    // The title is centred on x = 900 in the larger font, after which the table font is restored.
    page.TextOut({900 - page.TextWidth(title) / 2, 145}, title);
    page.SetFont(font);
  };
  printTitle();

  const std::vector<std::string> lines = AnglesTablePageLines(s, zoom, sunlitText);
  const double n = static_cast<double>(lines.size());
  // Printing starts at index 1, so lines[0] is never drawn; line i is placed at y = 180 + (i + 1)
  // × pitch.
  for (size_t i = 1; i < lines.size(); ++i) page.TextOut({150, 180 + (static_cast<double>(i) + 1) * pitch}, lines[i]);

  const auto& grid = table.Grid;
  double y0;
  // The table goes to a second page when grid row 28 exists and its first cell is filled. That
  // page repeats the title and lines[1], and its table starts at y = 250; otherwise the table
  // starts three pitches below the text.
  if (grid.size() > 28 && !grid[28][0].empty()) {
    page.TextOut({150, (n + 2) * pitch + 250}, Bilingual("Tabelle auf nächster Seite!", "Table on the following page!"));
    if (newPage) newPage();
    printTitle();
    if (lines.size() > 1) page.TextOut({150, 190}, lines[1]);
    y0 = 250;
  } else {
    y0 = (n + 3) * pitch + 180;
  }

  // The table.
  const double rowPitch = std::fabs(std::round(1.18 * page.TextHeight("123")));
  const double x = 120;
  std::string captions;
  for (int g = 0; g < 4; ++g) captions += " hh:mm dd.dd tangens";
  page.TextOut({x, y0}, heading);
  page.TextOut({x, y0 + std::round(0.82 * rowPitch)}, captions);
  // After the heading and caption rows, y0 moves down one row, and grid row r is placed at y0 + r
  // × rowPitch; row 0 of the grid is not printed.
  y0 += rowPitch;
  const double w3 = page.TextWidth(" hh:mm dd.dd tangens");
  const double wTime = page.TextWidth("hh:m");
  const double wAngle = page.TextWidth("hh:mm dd.dd");
  int rows = 0;
  for (size_t r = 1; r < grid.size(); ++r) {
    const double y = y0 + static_cast<double>(r) * rowPitch;
    for (int g = 0; g < 4; ++g) {
      const double xg = x + g * w3;
      // Cells 4g, 4g+1 and 4g+2 of a row fill column group g at offsets measured from sample
      // texts; cell 4g+3 is not printed.
      page.TextOut({xg, y}, " " + grid[r][static_cast<size_t>(4 * g)]);
      page.TextOut({xg + wTime - 7, y}, grid[r][static_cast<size_t>(4 * g + 1)]);
      page.TextOut({xg + wAngle - 6, y}, grid[r][static_cast<size_t>(4 * g + 2)]);
    }
    rows = static_cast<int>(r);
    // The loop stops after the last grid row or before the first row whose first cell is empty,
    // and `rows` keeps the index last printed.
    if (r + 1 >= grid.size() || grid[r + 1][0].empty()) break;
  }
  const double yEnd = y0 + (rows + 1) * rowPitch;
  const double right = x + page.TextWidth(heading);
  PenSpec pen;
  page.SetPen(pen);
  page.SetBrush(BrushSpec{});
  // The frame reaches from the heading row above y0 down to one row below the last printed row.
  page.Rectangle({x - 15, y0 - rowPitch}, {right, yEnd});
  for (int t = 0;; ++t) {
    // This equals y0 + (4t + 1) × rowPitch − 10, so a rule is drawn after every four rows until
    // the frame's bottom; each rule starts at x = 105.
    const double y = y0 - rowPitch + (4 * t + 2) * rowPitch - 10;
    if (y >= yEnd) break;
    page.Line({105, y}, {right, y});
  }
  for (int g = 1; g <= 3; ++g) {
    // The three vertical rules separate the four column groups at multiples of the group width w3.
    const double xg = x + std::round(g * w3);
    page.Line({xg, y0 - rowPitch}, {xg, yEnd});
  }
}

PageDrawing AnglesTablePageDrawing(const DialSettings& s, const HourLineAngleTable& table, double zoom,
                                   const std::string& title, const std::string& sunlitText) {
  // `s` and `table` are held by reference, while the title texts are copied. The new-page callback
  // re-applies the page transform, so the continued table has the same origin and scale.
  return [&s, &table, zoom, title, sunlitText](QPainter& painter, const PrintPage& page, QPagedPaintDevice& device) {
    DrawAnglesTablePage(
        painter, s, table, zoom, title, sunlitText,
        [&] {
          device.newPage();
          PrintPageTransform(painter, page.leftMm, page.topMm);
        },
        page.width);
  };
}

QStringList InformationListing(const std::vector<std::string>& lines) {
  // The listing is a rule (two spaces and 78 underscores), a blank line, the text lines and a
  // closing rule.
  const QString rule = QString("  ") + QString(78, '_');
  QStringList out;
  out << rule << QString();
  for (const std::string& line : lines) out << QString::fromStdString(line);
  out << rule;
  return out;
}

}  // namespace skiagraf::gui
