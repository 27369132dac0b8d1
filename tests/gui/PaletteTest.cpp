/*
 * Checks the palette's round trip through the settings file, the palette panel's legend and pen
 * editing, and the dial pictures with their gallery. Each test runs under the GuiTest fixture,
 * whose ui_ records the messages shown. The file tests write CRLF text with WriteAll, call
 * SavePaletteToIni or LoadPaletteFromIni, and compare the raw bytes that ReadAll returns. The
 * panel tests change Settings() and the language, then call RecaptionOwn before reading widget
 * texts; the picture tests scan decoded pixels for blue runs.
 */
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "GalleryPanel.h"
#include "GuiTestSupport.h"
#include "JpegImage.h"
#include "PaletteFile.h"
#include "PalettePanel.h"
#include "Pictures.h"
#include "text/Texts.h"

namespace skiagraf::gui::test {
namespace {

// Binary mode keeps the "\r\n" line ends byte for byte, so the expected strings can spell them
// out.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Binary mode stops the stream from translating the "\r\n" that the tests write themselves.
void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

class PaletteFileTest : public GuiTest {
 protected:
  // The settings file sits in the fixture's folder; the first test relies on it not existing yet.
  std::string Ini() const { return (Folder() + "/skiag.ini").toStdString(); }
};

TEST_F(PaletteFileTest, SavingWithoutSettingsFileChangesNothingAndShowsMessage33) {
  // Saving to an absent file must fail, must not create the file, and must show exactly one
  // message: the path followed by Message(33).
  EXPECT_FALSE(SavePaletteToIni(Ini(), ColorPalette{}));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Ini())));
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, Ini() + Message(33));
}

TEST_F(PaletteFileTest, SavingReplacesOnlyTheColourLines) {
  // The two lines before the section header must come back unchanged.
  std::string head = "47.251315\r\n-9.590825\r\n[Farben]\r\n";
  std::string old;
  // Twelve old lines, "0" to "11", one per pen; the save replaces them with the pens written as
  // decimal numbers.
  for (int i = 0; i < 12; ++i) old += std::to_string(i) + "\r\n";
  const std::string tail = "[Zeiten]\r\n8\r\n19\r\n";
  WriteAll(Ini(), head + old + tail);
  ColorPalette palette;
  palette.Pens[0] = MakeColorRef(1, 2, 3);
  palette.Pens[11] = MakeColorRef(255, 255, 255);
  ASSERT_TRUE(SavePaletteToIni(Ini(), palette));
  std::string expected = head;
  for (ColorRef c : palette.Pens) expected += std::to_string(c) + "\r\n";
  EXPECT_EQ(ReadAll(Ini()), expected + tail);
  EXPECT_TRUE(ui_.Showed(Message(71)));
  // No ".tmp" sibling of the settings file may remain after a successful save.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Ini() + ".tmp")));

  ColorPalette loaded;
  // Zeroing every pen first proves that each loaded value comes from the file and not from a
  // default.
  loaded.Pens.fill(0);
  ASSERT_TRUE(LoadPaletteFromIni(Ini(), loaded));
  EXPECT_EQ(loaded, palette);
}

TEST_F(PaletteFileTest, ShortSectionStopsAtTheNextSection) {
  // The section holds only one colour line, yet the save writes all twelve pens and keeps [Zeiten]
  // and its value after them.
  WriteAll(Ini(), "[Farben]\r\n255\r\n[Zeiten]\r\n8\r\n");
  ColorPalette palette;
  ASSERT_TRUE(SavePaletteToIni(Ini(), palette));
  std::string expected = "[Farben]\r\n";
  for (ColorRef c : palette.Pens) expected += std::to_string(c) + "\r\n";
  EXPECT_EQ(ReadAll(Ini()), expected + "[Zeiten]\r\n8\r\n");
}

TEST_F(PaletteFileTest, LoadingSkipsLinesThatAreNoColours) {
  // "rot" is skipped with a message naming it, and 65280 still lands in pen 1, so skipped lines
  // use no pen index; the value after [Zeiten] is never read.
  WriteAll(Ini(), "[Farben]\r\n255\r\nrot\r\n65280\r\n[Zeiten]\r\n16711680\r\n");
  ColorPalette palette;
  ASSERT_TRUE(LoadPaletteFromIni(Ini(), palette));
  EXPECT_EQ(palette.Pens[0], 255);
  EXPECT_EQ(palette.Pens[1], 65280);
  EXPECT_EQ(palette.Pens[2], ColorPalette::kDefaults[2]) << "nothing is read past [Zeiten]";
  EXPECT_TRUE(ui_.Showed("rot : " + Message(6)));
}

TEST_F(PaletteFileTest, LoadingWithoutSectionOrFileLeavesThePalette) {
  // The file has no colour section, so loading fails with Message(30); a missing file fails with a
  // message containing its path; neither case alters the palette.
  WriteAll(Ini(), "47.25\r\n");
  ColorPalette palette;
  palette.Pens[3] = 77;
  const ColorPalette before = palette;
  EXPECT_FALSE(LoadPaletteFromIni(Ini(), palette));
  EXPECT_EQ(palette, before);
  EXPECT_TRUE(ui_.Showed(Message(30)));
  EXPECT_FALSE(LoadPaletteFromIni(Ini() + ".missing", palette));
  EXPECT_TRUE(ui_.Showed(Ini() + ".missing"));
  EXPECT_EQ(palette, before);
}

class PalettePanelTest : public GuiTest {};

TEST_F(PalettePanelTest, LegendTitleAndRowsFollowTheDialFamily) {
  // One dial setting and the title number that its legend heading must use.
  struct Case {
    char code;
    bool umbrella;
    int title;
  };
  // The bifilar dial shows the rows of its own group, so its legend is named after it.
  const Case cases[] = {{'a', false, 37}, {'c', false, 38}, {'h', false, 31}, {'v', true, 32}, {'k', false, 35},
                        {'m', false, 39}, {'p', false, 40}, {'w', false, 40}, {'q', false, 33}, {'r', false, 36},
                        {'z', false, 34}, {'f', false, 32}, {'x', false, 31}};
  PalettePanel panel;
  auto* grid = panel.findChild<QTableWidget*>("ColorLegendGrid");
  ASSERT_NE(grid, nullptr);
  for (const Case& c : cases) {
    Settings().DialTypeCode = c.code;
    Settings().UmbrellaMode = c.umbrella;
    // RecaptionOwn reads Settings() afresh, so it has to follow every change of dial code or
    // umbrella flag.
    panel.RecaptionOwn();
    EXPECT_EQ(panel.LegendTitle().toStdString(), "Farben für " + QString::fromStdString(Title(c.title)).trimmed().toStdString());
    EXPECT_EQ(panel.findChild<QLabel*>("LegendTitle")->text(), panel.LegendTitle());
    // Legend entries are numbered from 1, so row r shows entry offset + r + 1; with offset 0, row
    // 0 shows entry 1.
    const int offset = panel.LegendOffset();
    for (int row = 0; row < 12; ++row) {
      const LegendRow expected = ColourLegendRow(offset + row + 1, Language::German);
      EXPECT_EQ(grid->item(row, 1)->text().toStdString(), expected.pen) << c.code << row;
      EXPECT_EQ(grid->item(row, 2)->text().toStdString(), expected.meaning) << c.code << row;
    }
  }
  // The first group in both languages, as the palette shows it for a planar dial.
  Settings().DialTypeCode = 'h';
  Settings().UmbrellaMode = false;
  panel.RecaptionOwn();
  EXPECT_EQ(grid->item(0, 2)->text(), "= Deklinationslinien");
  EXPECT_EQ(grid->item(11, 2)->text(), "= Grenzen");
  // After a language switch and a recaption, the grid, the legend title and the save button all
  // show English text.
  SetCurrentLanguage(Language::English);
  panel.RecaptionOwn();
  EXPECT_EQ(grid->item(0, 2)->text(), "= declination lines");
  EXPECT_EQ(panel.LegendTitle(), "Colors for " + QString::fromStdString(Title(31, Language::English)));
  EXPECT_EQ(panel.findChild<QPushButton*>("FarbenSpeichern")->text(), "&Save Colors");
}

TEST_F(PalettePanelTest, ResetRestoresBuiltInColoursAndStripsShowThePens) {
  PalettePanel panel;
  // SetPen writes straight through to the palette in Settings().
  panel.SetPen(4, MakeColorRef(10, 20, 30));
  EXPECT_EQ(Settings().ColorPalette.Pen(4), MakeColorRef(10, 20, 30));
  // An index past the twelve pens is ignored; pen 0 keeps its default.
  panel.SetPen(13, 5);  // no such pen
  EXPECT_EQ(Settings().ColorPalette.Pens[0], ColorPalette::kDefaults[0]);
  const QImage strips = panel.SampleStrips();
  bool found = false;
  // Column 20 crosses the strips; some row must show pen 4's new colour.
  for (int y = 0; y < strips.height() && !found; ++y)
    found = strips.pixelColor(20, y) == QColor(10, 20, 30);
  EXPECT_TRUE(found) << "the strip of pen 4 has its new colour";
  // ResetColors puts every pen back to kDefaults, including the one changed above.
  panel.ResetColors();
  EXPECT_EQ(Settings().ColorPalette.Pens, ColorPalette::kDefaults);
}

class PictureTest : public GuiTest {};

TEST_F(PictureTest, EveryPictureDecodesFromItsResource) {
  // Each picture must decode, be at least 100 px wide and have a caption; the gallery cycle holds
  // as many entries as there are pictures.
  for (const DialPicture& p : DialPictures()) {
    const QImage image = PictureImage(p.number);
    ASSERT_FALSE(image.isNull()) << p.number;
    EXPECT_GE(image.width(), 100) << p.number;
    EXPECT_FALSE(PictureCaption(p.number).isEmpty()) << p.number;
  }
  EXPECT_EQ(DialPictures().size(), GalleryCycle().size());
}

TEST_F(PictureTest, DamagedJpegGivesNoImage) {
  EXPECT_TRUE(DecodeJpeg(QByteArray("not a picture")).isNull());
  QFile file(PictureResource(1105));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray data = file.readAll();
  // A truncated file is decoded as far as it goes, without leaving the program.
  const QImage part = DecodeJpeg(data.left(data.size() / 3));
  if (!part.isNull()) {
    EXPECT_EQ(part.size(), PictureImage(1105).size());
  }
  // Two bytes are not enough for any image.
  EXPECT_TRUE(DecodeJpeg(data.left(2)).isNull());
}

// On a planar dial the equinox line is straight. In the pictures of the horizontal and
// vertical dial types the date lines are blue: the middle one of the three below the
// style's foot keeps its height across the plate.
TEST_F(PictureTest, PlanarDialPicturesDrawAStraightEquinoxLine) {
  // Thin, smoothed and compressed, the blue lines come out dark blue; the sky is paler.
  const auto isBlue = [](QRgb c) { return std::max(qRed(c), qGreen(c)) < 100 && qBlue(c) - std::max(qRed(c), qGreen(c)) > 35; };
  // The centres of the blue runs in column x, top to bottom.
  const auto blueRuns = [&](const QImage& image, int x) {
    std::vector<double> runs;
    int start = -1;
    // The loop runs one row past the bottom so that a run touching the lower edge is still closed
    // and recorded.
    for (int y = 0; y <= image.height(); ++y) {
      const bool blue = y < image.height() && isBlue(image.pixel(x, y));
      if (blue && start < 0) start = y;
      if (!blue && start >= 0) {
        // A run's centre is the midpoint of its first and last blue rows; rows 10 to 13 give 11.5.
        runs.push_back((start + y - 1) / 2.0);
        start = -1;
      }
    }
    return runs;
  };
  struct Case {
    int number;
    int footX;
  } const cases[] = {{1105, 240}, {1106, 240}, {3000, 240}, {3019, 277}};
  for (const Case& c : cases) {
    const QImage image = PictureImage(c.number);
    ASSERT_FALSE(image.isNull()) << c.number;
    // A few pixels beside the noon line, which the date lines cross.
    const int x0 = c.footX + 6;
    const std::vector<double> centre = blueRuns(image, x0);
    // Exactly three runs are expected in that column, and the middle one is taken as the equinox
    // height.
    ASSERT_EQ(centre.size(), 3u) << c.number << ": solstices and equinox at noon";
    const double equinox = centre[1];
    // Eleven columns, from 100 px left to 100 px right in steps of 20, must each have a blue run
    // within 2 px of that height.
    for (int dx = -100; dx <= 100; dx += 20) {
      // The far sentinel makes a column with no blue run fail the check instead of passing
      // silently.
      double nearest = 1e9;
      for (double y : blueRuns(image, x0 + dx))
        if (std::fabs(y - equinox) < std::fabs(nearest - equinox)) nearest = y;
      EXPECT_NEAR(nearest, equinox, 2.0) << c.number << " at " << dx << " px beside the foot";
    }
  }
}

TEST_F(PictureTest, GalleryCyclesInOrderAndWraps) {
  GalleryPanel gallery;
  const auto& cycle = GalleryCycle();
  gallery.ShowPicture(cycle.front());
  // Stepping cycle.size() times ends on the first picture again, because i % size wraps the last
  // step to index 0.
  for (size_t i = 1; i <= cycle.size(); ++i) {
    gallery.ShowNext();
    EXPECT_EQ(gallery.CurrentPicture(), cycle[i % cycle.size()]);
  }
  // The slideshow interval is 2200 ms; ToggleTimer starts it, and StopAndHide stops it.
  EXPECT_EQ(gallery.IntervalMs(), 2200);
  gallery.ToggleTimer();
  EXPECT_TRUE(gallery.Running());
  gallery.StopAndHide();
  EXPECT_FALSE(gallery.Running());
}

}  // namespace
}  // namespace skiagraf::gui::test
