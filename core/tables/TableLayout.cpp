/*
 * Lays out and draws text tables on a DrawSurface in two settings: a framed image sized to a
 * window's client area, and framed pages for printing. On screen, a render spec from
 * AnnualRenderSpec or RiseSetRenderSpec feeds FitTable, which picks a font size and the image box.
 * DrawTableImage then draws with that spec and fit, so both calls must get the same lines and
 * spec. Each print routine measures and shrinks its own font against the page, then places frames
 * and separators at fixed multiples of line height and character width. Fonts, pens and brushes
 * are state of the surface, so each routine sets them before every measurement or drawing step
 * that depends on them.
 */
#include "tables/TableLayout.h"

#include <algorithm>
#include <cmath>

#include "tables/AnnualTable.h"

namespace skiagraf {

namespace {

// Screen text uses a fixed-pitch face, so character columns line up and one measured line width
// stands for the whole table; `pixels` is the cell height.
FontSpec ScreenFont(double pixels) {
  FontSpec f;
  f.face = "Courier New";
  f.height = pixels;
  f.fixedPitch = true;
  return f;
}

// Converts at 96 pixels per inch: 11 points gives 11 * 96 / 72 = 14.67 pixels, and 4 points gives
// 5.33.
double PointsToPixels(int points) { return points * 96.0 / 72.0; }

// Print text is bold and fixed-pitch; the print routines turn measured widths into character
// columns, which only holds for a fixed-pitch face.
FontSpec PrintFont(double height) {
  FontSpec f;
  f.face = "MS Serif";
  f.height = height;
  f.bold = true;
  f.fixedPitch = true;
  return f;
}

// A pen of the given width bound to palette pen 1; the print frames use width 2, and the
// separators and group boxes use width 1.
PenSpec Pen(double width) {
  PenSpec p;
  p.width = width;
  p.palettePen = 1;
  return p;
}

// The font height at which the widest line fits the page width from `x` on.
double FittingHeight(double height, double width, double available) {
  // Shrinks by the ratio available / width and rounds down: height 40, width 3200 and available
  // 1900 give floor(23.75) = 23. A width that already fits, or is zero or negative, keeps the
  // height. The same ratio rule serves for heights, and the vertical fit of the annual page uses
  // it that way.
  return width > available && width > 0 ? std::floor(height * available / width) : height;
}

}  // namespace

// Tries sizes from spec.startPoints downward, measuring only spec.referenceLine and the height of
// "Xg" at each size; the other lines affect only the returned width. The surface is left holding
// the chosen screen font.
TableFit FitTable(DrawSurface& surface, const std::vector<std::string>& lines, const TableRenderSpec& spec,
                  double clientWidth, double clientHeight, double scrollBarWidth) {
  TableFit fit;
  int points = spec.startPoints;
  // Steps down one point at a time; the loop ends at 4 points at the latest, or on the first pass
  // when startPoints is already 4 or less.
  for (;; --points) {
    surface.SetFont(ScreenFont(PointsToPixels(points)));
    const double width = surface.TextWidth(spec.referenceLine);
    const double lineHeight = surface.TextHeight("Xg");
    // The 12 covers the image's side margins and the 4 a gap to the scroll bar: width 700 in a
    // client 800 wide with a 17-pixel scroll bar gives 712 > 779, which is false, so the size
    // fits.
    const bool tooWide = width + 12 > clientWidth - scrollBarWidth - 4;
    // The window must show lineBudget lines at once: 42 lines of 16 pixels need 672, so a client
    // 600 high forces a smaller size.
    const bool tooHigh = lineHeight * spec.lineBudget > clientHeight;
    // Checked after measuring, so the size that ends the loop is the one kept, even when it still
    // does not fit at 4 points.
    if (points <= 4 || (!tooWide && !tooHigh)) break;
  }
  fit.points = points;
  fit.fontHeight = PointsToPixels(points);
  // Selects the chosen font again before the final measurements, which must match the font
  // DrawTableImage will use.
  surface.SetFont(ScreenFont(fit.fontHeight));
  fit.lineHeight = surface.TextHeight("Xg");
  double textWidth = surface.TextWidth(spec.referenceLine);
  // The image is as wide as the widest of all lines or the reference line, whichever is greater.
  for (const std::string& line : lines) textWidth = std::max(textWidth, surface.TextWidth(line));
  fit.width = textWidth + spec.extraWidth;
  // The 6 extra units give the 3-unit top margin that DrawTableImage adds and the same margin
  // below.
  fit.height = fit.lineHeight * static_cast<double>(lines.size()) + 6;
  // Centred in the width left beside the scroll bar and clamped at 0: client 800, scroll bar 17
  // and width 500 give floor(283 / 2) = 141; an image wider than the space starts at 0.
  fit.left = std::max(0.0, std::floor((clientWidth - scrollBarWidth - fit.width) / 2));
  return fit;
}

// Draws the frame first, then the lines, then the rule, so the text sits on the filled frame and
// the rule lies over the text. `fit` must come from FitTable with the same lines and spec, because
// line positions use fit.lineHeight.
void DrawTableImage(DrawSurface& surface, const std::vector<std::string>& lines, const TableRenderSpec& spec,
                    const TableFit& fit, Rgb frameColor) {
  const double x0 = fit.left, y0 = 0;
  BrushSpec white;
  white.solid = true;
  // A solid brush, so the frame rectangle is filled behind the text.
  surface.SetBrush(white);
  PenSpec frame;
  frame.color = frameColor;
  frame.palettePen = 1;
  surface.SetPen(frame);
  surface.Rectangle({x0, y0}, {x0 + fit.width, y0 + fit.height});
  surface.SetBrush(BrushSpec{});
  for (size_t i = 0; i < lines.size(); ++i) {
    FontSpec font = ScreenFont(fit.fontHeight);
    font.bold = i == 0;
    font.italic = spec.italicLast && i + 1 == lines.size() && i > 0;
    surface.SetFont(font);
    surface.TextOut({x0 + spec.textX, y0 + static_cast<double>(i) * fit.lineHeight + 3}, lines[i]);
  }
  if (spec.ruleUnderHeading) {
    const double y = y0 + 3.5 * fit.lineHeight;
    // The default pen, so the rule is not drawn in frameColor.
    surface.SetPen(PenSpec{});
    surface.Line({x0, y}, {x0 + fit.width, y});
  }
}

// Annual tables start at 11 points and must show 42 lines.
TableRenderSpec AnnualRenderSpec(const std::vector<std::string>& shown) {
  TableRenderSpec spec;
  spec.startPoints = 11;
  spec.lineBudget = 42;
  // The widest line is a day row; the reference is one of them with room for "mm".
  const int heading = MonthHeadingIndex(shown);
  // The row after the month heading is used; with no heading (index -1), row 0 is used. A heading
  // at 5 gives row 6.
  const size_t row = heading >= 0 ? static_cast<size_t>(heading) + 1 : 0;
  // A row index past the end leaves only "mm" as the reference.
  spec.referenceLine = (row < shown.size() ? shown[row] : std::string()) + "mm";
  spec.extraWidth = 6;
  spec.textX = 6;
  spec.ruleUnderHeading = true;
  return spec;
}

// Half-year tables start one point smaller than month tables; both must show 44 lines, and only
// this kind gets an italic last line.
TableRenderSpec RiseSetRenderSpec(const std::vector<std::string>& shown, bool halfYear) {
  TableRenderSpec spec;
  spec.startPoints = halfYear ? 11 : 12;
  spec.lineBudget = 44;
  spec.referenceLine = shown.size() > 4 ? shown[4] : std::string();
  // The day rows may be a little wider than the heading.
  for (size_t i = 5; i < shown.size(); ++i)
    if (shown[i].size() > spec.referenceLine.size() && shown[i].find_first_not_of(' ') != std::string::npos)
      spec.referenceLine = shown[i];
  // The image is ten units wider than the text, with the text 4 in from the left, leaving 6 on the
  // right.
  spec.extraWidth = 10;
  spec.textX = 4;
  spec.italicLast = true;
  return spec;
}

// `lines` is taken by value because a blank first line is inserted when missing; every index below
// (1 for the enlarged line, 9, heading + 2) counts in that padded list.
void DrawAnnualTablePage(DrawSurface& page, std::vector<std::string> lines, bool transit, double pageWidth) {
  if (lines.empty() || lines.front() != " ") lines.insert(lines.begin(), " ");
  const int heading = MonthHeadingIndex(lines);
  // Without a month heading, nothing is drawn.
  if (heading < 0) return;
  // Vertical start in 0.1 mm: 5 mm for transit tables and 20 mm for the others.
  const double top = transit ? 50 : 200;
  // The transit table leaves out the blank lines 0, 2, 3, 4 and the one before day 1;
  // the others keep every line in its place.
  std::vector<size_t> printed;
  // `printed` maps each output slot to a line index, so slots stay contiguous when transit lines
  // are skipped.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (transit && (i == 0 || i == 2 || i == 3 || i == 4 || i == 9)) continue;
    printed.push_back(i);
  }
  // A page narrower or lower than the table gets a smaller font, so that no month
  // and no day is cut off; the frames stand up to 90 units beside the text.
  double height = 40;
  page.SetFont(PrintFont(height));
  // The line two below the heading is measured for width, so the list must hold at least heading +
  // 3 lines.
  const std::string& row = lines[static_cast<size_t>(heading) + 2];
  // Width fit with 100 units to spare on each side for the frames: a row 3000 wide on a page 1900
  // wide gives 40 * 1900 / 3200, floored to 23.
  height = FittingHeight(height, page.TextWidth(row) + 2 * 100, pageWidth);
  page.SetFont(PrintFont(height));
  const double rows = static_cast<double>(printed.size()) + 0.5;
  // Height fit on the already narrowed font: the printed lines plus half a line, at 1.2 times the
  // digit height, must fit below `top`.
  height = FittingHeight(height, rows * 1.2 * page.TextHeight("0123456789"), page.Height() - top);
  page.SetFont(PrintFont(height));
  // The heading line's width sets the frame width and the column grid of the separators.
  const double w = page.TextWidth(lines[static_cast<size_t>(heading)]);
  const double lh = 1.2 * page.TextHeight("0123456789");
  // Centred on the page, and at least 1 unit from the left edge.
  const double x = std::max(1.0, (pageWidth - w) / 2);

  double headingSlot = 0;
  for (size_t slot = 0; slot < printed.size(); ++slot) {
    const size_t i = printed[slot];
    page.SetFont(PrintFont(i == 1 ? height * 50 / 40 : height));
    page.TextOut({x, top + static_cast<double>(slot) * lh}, lines[i]);
    // Records the slot of the heading, which differs from its line index once transit lines are
    // skipped.
    if (static_cast<int>(i) == heading) headingSlot = static_cast<double>(slot);
  }
  // The bottom lies 0.3 line heights below the last printed slot.
  const double bottom = top + static_cast<double>(printed.size()) * lh + 0.3 * lh;
  page.SetPen(Pen(2));
  // Both transit frames share a top half a line above the heading; the first closes one line below
  // that top, the second at `bottom`.
  if (transit) {
    page.Rectangle({x - 15, top + (headingSlot - 0.5) * lh}, {x + w + 90, top + (headingSlot + 1) * lh});
    page.Rectangle({x - 15, top + (headingSlot - 0.5) * lh}, {x + w + 90, bottom});
  } else {
    // The heading frame spans two line heights from half a line above the heading; the table frame
    // starts half a line below the top.
    page.Rectangle({x - 25, top + (headingSlot - 0.5) * lh}, {x + w + 35, top + (headingSlot + 1.5) * lh});
    page.Rectangle({x - 25, top + 0.5 * lh}, {x + w + 35, bottom});
  }
  // Separators between the quarters.
  page.SetPen(Pen(1));
  // Positions are in heading columns: w / 81 is one column when the heading has 81 characters, and
  // c pulls each separator back by a fraction of a column. For example, with w 1620 in the
  // non-transit case, k 4 gives x + round(3.1 * 20) = x + 62, and k 43 gives x + 852.
  for (int k : {4, 24, 43, 63}) {
    // Transit uses 1.3 for the first two separators and 0.05 for the last two; the others use 0.9
    // and 0.4, with k 43 falling on the 0.4 side.
    const double c = transit ? (k < 41 ? 1.3 : 0.05) : (k < 43 ? 0.9 : 0.4);
    const double sx = x + std::round((k - c) * w / 81);
    page.Line({sx, top + (headingSlot - 0.5) * lh}, {sx, bottom});
  }
}

// Measures at a starting row height and derives one scale from the width and height limits. It
// then measures again at the scaled font and draws; frames and column boxes sit at fixed multiples
// of line height and digit width.
void DrawRiseSetTablePage(DrawSurface& page, const std::vector<std::string>& lines, bool halfYear, double pageWidth) {
  // Fewer than six lines draw nothing; the frame positions below expect a title, heading lines and
  // at least one more row.
  if (lines.size() < 6) return;
  double rowHeight = halfYear ? 39 : 40;
  page.SetFont(PrintFont(rowHeight));
  double widest = 0;
  // Blank lines do not count toward the width.
  for (const std::string& line : lines)
    if (line.find_first_not_of(' ') != std::string::npos) widest = std::max(widest, page.TextWidth(line));
  // Half-year tables are centred, at least 4 units in; month tables start at a fixed 300 units,
  // which is 30 mm.
  const double left = halfYear ? std::max(4.0, (pageWidth - widest) / 2) : 300;
  // A table wider or longer than the page gets a smaller font.
  double scale = widest + std::min(left, 40.0) > pageWidth - 40 ? (pageWidth - 80) / widest : 1.0;
  // For month tables, the fixed left edge is checked on its own, and the scale is replaced, not
  // multiplied: page 1900, widest 1700 and left 300 give 2000 > 1860 and a scale of 1560 / 1700,
  // about 0.92.
  if (!halfYear && left + widest * scale > pageWidth - 40) scale = (pageWidth - left - 40) / widest;
  const double y = halfYear ? 70 : 200;
  // The line count plus half a line, at 1.15 times the digit height, scaled as the font will be.
  const double count = static_cast<double>(lines.size()) + 0.5;
  const double needed = count * 1.15 * page.TextHeight("0123456789") * scale;
  // A table too long for the room below y is scaled down further by the ratio of room to need.
  if (needed > page.Height() - y) scale *= (page.Height() - y) / needed;
  // Heights are floored to whole units; the title's 44 scales the same way.
  rowHeight = std::floor(rowHeight * scale);
  const double titleHeight = std::floor(44 * scale);
  page.SetFont(PrintFont(rowHeight));
  const double lh = 1.15 * page.TextHeight("0123456789");
  // The width of one digit; in the fixed-pitch face every character has this width, so it converts
  // the character columns of the group boxes.
  const double cw = page.TextWidth("0");
  // The widest line is measured again at the scaled row font; the title is measured at this font
  // too, though it is drawn larger.
  widest = 0;
  for (const std::string& line : lines)
    if (line.find_first_not_of(' ') != std::string::npos) widest = std::max(widest, page.TextWidth(line));
  // Half-year tables centre again on the new width; month tables keep their left edge.
  const double x = halfYear ? std::max(4.0, (pageWidth - widest) / 2) : left;
  for (size_t i = 0; i < lines.size(); ++i) {
    FontSpec font = PrintFont(i == 0 ? titleHeight : rowHeight);
    // The last line is always italic here.
    font.italic = i + 1 == lines.size();
    page.SetFont(font);
    page.TextOut({x, y + static_cast<double>(i) * lh}, lines[i]);
  }
  const double groupsTop = y + 2.9 * lh;  // above the headings
  const double headingBottom = y + 4.95 * lh;
  const double bottom = y + static_cast<double>(lines.size()) * lh + 0.2 * lh;
  page.SetPen(Pen(2));
  // The outer frame reaches 20 units beyond the text on each side and starts 0.3 lines above the
  // title.
  page.Rectangle({x - 20, y - 0.3 * lh}, {x + widest + 20, bottom});
  // Boxes round column groups, in characters of the rows: the sun and the moon of the
  // month table, January, March and May (or July, September, November) of the half
  // year.
  page.SetPen(Pen(1));
  // Each box spans character columns fromChar to toChar, counted in digit widths from x, with its
  // top fixed at groupsTop.
  const auto group = [&](double fromChar, double toChar, double lower) {
    page.Rectangle({x + cw * fromChar, groupsTop}, {x + cw * toChar, lower});
  };
  if (halfYear) {
    // k = 0, 2, 4 give the columns 5.2-25.6, 47.2-67.6 and 89.2-109.6, at 21 columns per group
    // step; the boxes end 1.2 lines above the bottom.
    for (int k = 0; k < 6; k += 2) group(5.2 + 21 * k, 4.6 + 21 * (k + 1), bottom - 1.2 * lh);
  } else {
    // 0.05 lines above the top of the last line, so the italic last line stays outside the boxes
    // and below the second rule.
    const double lastTop = y + static_cast<double>(lines.size() - 1) * lh - 0.05 * lh;
    group(5.2, 17.5, lastTop);
    group(32.5, 45.5, lastTop);
    page.Line({x - 20, headingBottom}, {x + widest + 20, headingBottom});
    page.Line({x - 20, lastTop}, {x + widest + 20, lastTop});
  }
}

// The heading goes in slot 1 of the first page only; record g goes in slot g % 63 + 2, so every
// page uses slots 2 to 64.
void DrawPairsRecordPages(DrawSurface& page, int n, const std::vector<EotPairRecord>& records,
                          const std::function<void()>& newPage) {
  page.SetFont(PrintFont(39));
  // Absolute value, so the line pitch is positive whatever sign the surface gives for heights.
  const double lh = std::fabs(1.1 * page.TextHeight("0123456789"));
  const double x = 120;
  page.TextOut({x, 80 + lh}, PairsRecordHeading(n));
  for (size_t g = 0; g < records.size(); ++g) {
    // Record 63 begins the second page, and record 126 the third.
    if (g > 0 && g % 63 == 0) {
      if (newPage) newPage();
      // Selects the print font again after the page break, so the following records keep the
      // height of 39.
      page.SetFont(PrintFont(39));
    }
    page.TextOut({x, 80 + lh * static_cast<double>(g % 63 + 2)}, PairsRecordLine(static_cast<int>(g), records[g]));
  }
}

}  // namespace skiagraf
