#pragma once

#include <functional>
#include <string>
#include <vector>

#include "draw/Surface.h"
#include "tables/EotPairs.h"

namespace skiagraf {

// How a table list is drawn: on the window's table image and on the printer page.
// Every routine draws on a DrawSurface, so that screen, printer and tests share it.

// --- on screen ---

struct TableRenderSpec {
  int startPoints = 11;        // the font size to begin with
  int lineBudget = 42;         // lines the window must hold without scrolling
  std::string referenceLine;   // the line whose width the table must fit
  double extraWidth = 6;       // the image is the text width plus this
  double textX = 6;            // left offset of every line in the image
  bool italicLast = false;     // the last line in italics (rise/set tables)
  bool ruleUnderHeading = false;  // a rule 3.5 line heights below the top (annual tables)
};

struct TableFit {
  int points = 11;         // the font size chosen
  double fontHeight = 0;   // the font's cell height in surface units (pixels)
  double lineHeight = 0;   // the height of a text line
  double width = 0;        // the image: text width + extra width
  double height = 0;
  double left = 0;         // centred in the client area
};

// The font size: one point less while the reference line (plus 12) is wider than
// the client width less the scroll bar less 4, or the line budget is higher than the
// client height; never below 4 points. Measured on `surface` (96 pixels per inch).
TableFit FitTable(DrawSurface& surface, const std::vector<std::string>& lines, const TableRenderSpec& spec,
                  double clientWidth, double clientHeight, double scrollBarWidth);

// Draws the image at the fitted place: white ground, a frame in `frameColor`, the
// lines in "Courier New" (the first bold, the last italic when asked).
void DrawTableImage(DrawSurface& surface, const std::vector<std::string>& lines, const TableRenderSpec& spec,
                    const TableFit& fit, Rgb frameColor);

// The render settings of the two kinds of table.
TableRenderSpec AnnualRenderSpec(const std::vector<std::string>& shown);
TableRenderSpec RiseSetRenderSpec(const std::vector<std::string>& shown, bool halfYear);

// --- on the printer (units of 0.1 mm) ---

// The annual table as built (not trimmed): frames round the month heading and the
// table, four separators between the quarters. `pageWidth` is the usable width.
void DrawAnnualTablePage(DrawSurface& page, std::vector<std::string> lines, bool transit, double pageWidth);

// A rise/set table as shown: boxes round the table and its column groups.
void DrawRiseSetTablePage(DrawSurface& page, const std::vector<std::string>& lines, bool halfYear, double pageWidth);

// The records of the pairs table, 63 to a page; `newPage` begins the next page.
void DrawPairsRecordPages(DrawSurface& page, int n, const std::vector<EotPairRecord>& records,
                          const std::function<void()>& newPage);

}  // namespace skiagraf
