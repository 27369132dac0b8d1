#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include "DrawingWindow.h"
#include "InputWindows.h"
#include "GuiTestSupport.h"
#include "MainWindow.h"
#include "PalettePanel.h"
#include "ShadowPanel.h"
#include "model/SettingsFile.h"
#include "text/Language.h"
#include "text/Texts.h"

namespace skiagraf::gui::test {
namespace {

class DrawingWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    DrawingHooks() = {};
    Settings().Latitude = 47;
  }
  void TearDown() override {
    window_.reset();
    DrawingHooks() = {};
    GuiTest::TearDown();
  }

  // A drawing window of its own, shown at a fixed size.
  DrawingWindow& Open() {
    window_ = std::make_unique<DrawingWindow>();
    window_->resize(1100, 760);
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return *window_;
  }
  template <typename T>
  T* Find(const char* name) {
    T* w = window_->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Pixels of the canvas that are not white.
  int InkedPixels() const {
    const QImage& image = window_->CanvasImage();
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2) n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
  }

  std::unique_ptr<DrawingWindow> window_;
};

TEST_F(DrawingWindowTest, TheMainWindowOpensItUnderForm5) {
  RegisterDrawingWindow();
  MainWindow frame(MainWindowOptions{.programDirectory = Folder(), .settingsFile = {}});
  frame.show();
  TaskWindow* task = frame.OpenTask("Form5");
  ASSERT_NE(qobject_cast<DrawingWindow*>(task), nullptr);
  EXPECT_EQ(task->objectName(), "Form5");
  EXPECT_EQ(task->HelpContext(), 700);
  EXPECT_EQ(task->windowTitle(), " Konstruktion einer vertikalen Sonnenuhr");
}

TEST_F(DrawingWindowTest, ZeichnenDrawsTheDialAtZoomOne) {
  DrawingWindow& w = Open();
  w.FormMouseWheel(120);
  QTest::mouseClick(Find<QPushButton>("BitBtnNetz"), Qt::LeftButton);
  EXPECT_TRUE(w.View().grid);
  QTest::mouseClick(Find<QPushButton>("bitBtnZeichne"), Qt::LeftButton);
  EXPECT_FALSE(w.View().grid);
  EXPECT_DOUBLE_EQ(w.Zoom(), 1.0);
  EXPECT_GT(InkedPixels(), 2000);
}

TEST_F(DrawingWindowTest, WheelZoomsByTheTurnAndIgnoresStrongTurnsTowardsTheUser) {
  DrawingWindow& w = Open();
  w.FormMouseWheel(-300);
  EXPECT_DOUBLE_EQ(w.Zoom(), 1.0);
  // A wheel event over the canvas reaches the same handler.
  auto* canvas = Find<QWidget>("Image1");
  const QPointF at(100, 100);
  QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &wheel);
  EXPECT_DOUBLE_EQ(w.Zoom(), 1.06);
  w.FormMouseWheel(-299);
  EXPECT_NEAR(w.Zoom(), 1.06 * (1 - 299.0 / 2000), 1e-12);
  // Over the angles table the wheel scrolls the table; a turn that the table cannot
  // use (at the end of its range) comes on to the canvas and leaves the drawing as it is.
  const double zoom = w.Zoom();
  w.BitBtnWinkelClick(true);
  const QPointF overTable = QPointF(Find<QWidget>("PWinkel")->geometry().center());
  QWheelEvent passedOn(overTable, canvas->mapToGlobal(overTable), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &passedOn);
  EXPECT_DOUBLE_EQ(w.Zoom(), zoom);
}

TEST_F(DrawingWindowTest, EightZoomStepsDoubleTheZoom) {
  DrawingWindow& w = Open();
  for (int i = 0; i < 8; ++i) QTest::mouseClick(Find<QPushButton>("BBtnZoomIn"), Qt::LeftButton);
  EXPECT_NEAR(w.Zoom(), 2.0, 1e-12);
  for (int i = 0; i < 8; ++i) QTest::mouseClick(Find<QPushButton>("BitBtnOut"), Qt::LeftButton);
  EXPECT_NEAR(w.Zoom(), 1.0, 1e-12);
}

TEST_F(DrawingWindowTest, ScreenFormatA3KeepsTheZoomAndIsTickedInThePopup) {
  DrawingWindow& w = Open();
  w.Konstruiere(DrawingWindow::DrawMode::Fresh);
  w.A3Click();
  EXPECT_TRUE(w.View().a3);
  EXPECT_DOUBLE_EQ(w.Zoom(), 1.0);
  auto* popup = Find<QMenu>("PopupZeichnen");
  emit popup->aboutToShow();
  EXPECT_TRUE(Find<QAction>("A3")->isChecked());
  EXPECT_FALSE(Find<QAction>("A4")->isChecked());
}

TEST_F(DrawingWindowTest, ScreenFormatOfTheMainMenuHoldsForTheNextDrawingWindow) {
  RegisterDrawingWindow();
  MainWindow frame(MainWindowOptions{.programDirectory = Folder(), .settingsFile = {}});
  frame.show();
  frame.Action("DINA3")->trigger();
  auto* drawing = qobject_cast<DrawingWindow*>(frame.OpenTask("Form5"));
  ASSERT_NE(drawing, nullptr);
  EXPECT_TRUE(drawing->View().a3);
  drawing->A4Click();
  EXPECT_TRUE(frame.Action("DINA4")->isChecked());
  frame.CloseChildrenExcept("");
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  drawing = qobject_cast<DrawingWindow*>(frame.OpenTask("Form5"));
  ASSERT_NE(drawing, nullptr);
  EXPECT_FALSE(drawing->View().a3);
}

TEST_F(DrawingWindowTest, DefaultFootLiesAboveTheMiddleOnSouthernLatitudes) {
  Settings().DialTypeCode = 'h';
  Settings().Latitude = -35;
  DrawingWindow& w = Open();
  EXPECT_LT(w.View().foot.y, w.CanvasSize().height() / 2.0);
  Settings().Latitude = 47;
  w.Ursprung_zeigen();
  EXPECT_GT(w.View().foot.y, w.CanvasSize().height() / 2.0);
  EXPECT_FALSE(w.FootPlacedByUser());
}

TEST_F(DrawingWindowTest, MouseClicksPlaceTheFootAndTheText) {
  DrawingWindow& w = Open();
  auto* canvas = Find<QWidget>("Image1");
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  EXPECT_EQ(w.View().foot, (PointD{300, 200}));
  EXPECT_TRUE(w.FootPlacedByUser());
  EXPECT_GT(InkedPixels(), 1000);
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::AltModifier, QPoint(120, 600));
  EXPECT_EQ(w.View().textAnchor, (PointD{120, 600}));
  EXPECT_TRUE(w.TextPlacedByUser());
  EXPECT_EQ(w.View().foot, (PointD{300, 200}));
}

TEST_F(DrawingWindowTest, PopupTogglesTheStyleOptionsAndDisablesThemOnUmbrellaDials) {
  DrawingWindow& w = Open();
  auto* popup = Find<QMenu>("PopupZeichnen");
  Find<QAction>("StundenlinienbiszumFupunkt1")->trigger();
  Find<QAction>("ZeichnePolDr1")->trigger();
  EXPECT_TRUE(Settings().HourLinesToStyleFoot);
  EXPECT_TRUE(Settings().PolarTriangle);
  emit popup->aboutToShow();
  EXPECT_TRUE(Find<QAction>("StundenlinienbiszumFupunkt1")->isChecked());
  EXPECT_TRUE(Find<QAction>("ZeichnePolDr1")->isEnabled());
  Settings().UmbrellaMode = true;
  emit popup->aboutToShow();
  EXPECT_FALSE(Find<QAction>("ZeichnePolDr1")->isEnabled());
  EXPECT_FALSE(Find<QAction>("StundenlinienbiszumFupunkt1")->isEnabled());
  EXPECT_FALSE(Find<QAction>("PolstabInformationen1")->isEnabled());
  (void)w;
}

// "alle Stunden beschriften" is on by default, switches the numbering of the canvas
// and is kept in the settings file with the other options of the popup menu.
TEST_F(DrawingWindowTest, PopupNumbersEveryHourOrOnlyThePartsHours) {
  DrawingWindow& w = Open();
  auto* popup = Find<QMenu>("PopupZeichnen");
  auto* every = Find<QAction>("AlleStundenBeschriften1");
  ASSERT_NE(every, nullptr);
  EXPECT_EQ(every->text(), "alle Stunden beschriften");
  emit popup->aboutToShow();
  EXPECT_TRUE(every->isChecked());
  EXPECT_TRUE(every->isEnabled());
  const QImage numbered = w.CanvasImage().copy();
  every->trigger();
  EXPECT_FALSE(Settings().NumberEveryHour);
  EXPECT_NE(w.CanvasImage(), numbered) << "the canvas is drawn again with fewer numbers";
  emit popup->aboutToShow();
  EXPECT_FALSE(every->isChecked());
  EXPECT_EQ(OptionString(Settings()).back(), 'n');
  every->trigger();
  EXPECT_TRUE(Settings().NumberEveryHour);
  SetCurrentLanguage(Language::English);
  w.RecaptionOwn();
  EXPECT_EQ(every->text(), "number every hour");
}

TEST_F(DrawingWindowTest, AnglesTableAndStyleInformation) {
  Settings().DialTypeCode = 'h';
  Settings().MainTimeStart = 6;
  Settings().BifilarHourInterval = '0';
  DrawingWindow& w = Open();
  QTest::mouseClick(Find<QPushButton>("BitBtnWinkel"), Qt::LeftButton);
  auto* grid = Find<QTableWidget>("StrGrWinkel");
  ASSERT_TRUE(Find<QWidget>("PWinkel")->isVisible());
  // 9:00 lies in row 4 (6, 7, 8, 9 after the heading).
  ASSERT_NE(grid->item(4, 1), nullptr);
  EXPECT_EQ(grid->item(4, 0)->text(), "9:00");
  EXPECT_EQ(grid->item(4, 1)->text(), "    36.18");
  EXPECT_EQ(grid->item(4, 2)->text(), "    0.731");
  ASSERT_NE(w.AnglesTable(), nullptr);
  EXPECT_FALSE(Find<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
  // The longitude tick switches the straight lines to apparent time at the zone meridian.
  QTest::mouseClick(Find<QCheckBox>("ChBLKorr"), Qt::LeftButton);
  EXPECT_FALSE(Settings().BifilarLocalTime);
  EXPECT_TRUE(Find<QWidget>("PLaen")->isVisible());
  QTest::mouseClick(Find<QPushButton>("BitBtnStabInfo"), Qt::LeftButton);
  EXPECT_TRUE(Find<QWidget>("pStabInfo")->isVisible());
  EXPECT_TRUE(Find<QPlainTextEdit>("StabMemo")->toPlainText().startsWith("Horizontale SONNENUHR"));
}

TEST_F(DrawingWindowTest, LongitudeTickShowsTheTimeOfTheRecord) {
  // A design whose straight hour lines show apparent time at the zone meridian.
  Settings().DialTypeCode = 'h';
  Settings().BifilarLocalTime = false;
  DrawingWindow& w = Open();
  w.BitBtnWinkelClick(true);
  EXPECT_TRUE(Find<QCheckBox>("ChBLKorr")->isChecked());
  // The table is the one of the record (noon is off the meridian by the longitude).
  const HourLineAngleTable record = ComputeHourLineAngles(Settings(), w.Zoom());
  ASSERT_NE(w.AnglesTable(), nullptr);
  EXPECT_EQ(w.AnglesTable()->Grid, record.Grid);
  EXPECT_NE(ComputeHourLineAngles(Settings(), false, 35.0).Grid, record.Grid);
  // The heading of the table names the time of its lines.
  EXPECT_TRUE(Find<QLabel>("LUhrtyp")->text().contains("WOZ am Zonenmeridian"));
  // Unticking goes back to local apparent time.
  QTest::mouseClick(Find<QCheckBox>("ChBLKorr"), Qt::LeftButton);
  EXPECT_TRUE(Settings().BifilarLocalTime);
  EXPECT_FALSE(Find<QCheckBox>("ChBLKorr")->isChecked());
  EXPECT_TRUE(Find<QLabel>("LUhrtyp")->text().contains("Wahre Ortszeit"));
}

TEST_F(DrawingWindowTest, CanvasShowsTheWholeConstructionWithAndWithoutTheExpertPanel) {
  for (const bool expert : {false, true}) {
    SCOPED_TRACE(expert);
    Settings().ExpertPanel = expert;
    DrawingWindow& w = Open();
    w.Konstruiere(DrawingWindow::DrawMode::Fresh);
    EXPECT_EQ(Find<QWidget>("PExpert")->isVisible(), expert);
    // After the window has been laid out anew the canvas still shows the whole image.
    w.resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(Find<QWidget>("Image1")->size(), w.CanvasSize());
  }
}

TEST_F(DrawingWindowTest, ColourButtonAndMapBoxesCarryTheirCaptions) {
  Settings().ExpertPanel = true;
  Open();
  // German captions in the German program (the English words were left over).
  EXPECT_EQ(Find<QPushButton>("BitBtnCol")->text(), "Farben");
  EXPECT_EQ(Find<QCheckBox>("ChBMap")->text(), QString::fromUtf8("Küstenlinien"));
  EXPECT_EQ(Find<QCheckBox>("ChBfrontier")->text(), "Grenzen");
}

TEST_F(DrawingWindowTest, ExpertBoxesMirrorTheMapSettings) {
  Settings().DrawCoastline = false;
  Open();
  auto* map = Find<QCheckBox>("ChBMap");
  EXPECT_FALSE(map->isChecked());
  QTest::mouseClick(map, Qt::LeftButton);
  EXPECT_TRUE(Settings().DrawCoastline);
  QTest::mouseClick(Find<QCheckBox>("ChBfrontier"), Qt::LeftButton);
  EXPECT_FALSE(Settings().DrawBorders);
}

// The map boxes redraw the dial: the coastlines' colour (palette pen 11) and the
// borders' (pen 12) come and go with their box.
TEST_F(DrawingWindowTest, MapBoxesRedrawTheLayers) {
  Settings().ExpertPanel = true;
  Settings().DrawCoastline = true;
  Settings().DrawBorders = true;
  Settings().WholeHourDateLines = false;  // pen 11 then draws only the coastlines
  DrawingWindow& w = Open();
  w.Konstruiere(DrawingWindow::DrawMode::Fresh);
  const auto pixelsOfPen = [&](int pen) {
    const ColorRef c = Settings().ColorPalette.Pen(pen);
    const QRgb rgb = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
    const QImage& image = w.CanvasImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == rgb;
    return n;
  };
  // Lines are smoothed: only their cores carry the pen's exact colour.
  const int coast = pixelsOfPen(11), borders = pixelsOfPen(12);
  EXPECT_GT(coast, 200);
  EXPECT_GT(borders, 100);
  QTest::mouseClick(Find<QCheckBox>("ChBMap"), Qt::LeftButton);
  EXPECT_FALSE(Settings().DrawCoastline);
  const int coastOff = pixelsOfPen(11);
  EXPECT_LT(coastOff, coast / 2);
  EXPECT_GT(pixelsOfPen(12), borders * 8 / 10);
  QTest::mouseClick(Find<QCheckBox>("ChBfrontier"), Qt::LeftButton);
  EXPECT_FALSE(Settings().DrawBorders);
  EXPECT_LT(pixelsOfPen(12), borders / 2);
  QTest::mouseClick(Find<QCheckBox>("ChBMap"), Qt::LeftButton);
  EXPECT_GT(pixelsOfPen(11), coastOff + (coast - coastOff) * 8 / 10);
}

TEST_F(DrawingWindowTest, SaveAndPrintCommandsCallTheirHooks) {
  {
    Open();
    EXPECT_FALSE(Find<QPushButton>("dxf")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("BitBtnDrucken")->isEnabled());
  }
  int saved = -1, printed = 0;
  bool listed = true;
  DrawingHooks().save = [&](DrawingWindow&, bool dxf, bool coordinates) {
    saved = dxf;
    listed = coordinates;
  };
  DrawingHooks().print = [&](DrawingWindow&) { ++printed; };
  Open();
  QTest::mouseClick(Find<QPushButton>("dxf"), Qt::LeftButton);
  EXPECT_EQ(saved, 1);
  EXPECT_FALSE(listed);
  QTest::mouseClick(Find<QPushButton>("BitBtnHPGL"), Qt::LeftButton);
  EXPECT_EQ(saved, 0);
  QTest::mouseClick(Find<QPushButton>("BitBtnDrucken"), Qt::LeftButton);
  EXPECT_EQ(printed, 1);
  // "Koordinatenliste" saves a DXF file with the coordinate list in a text file.
  emit Find<QMenu>("PopupZeichnen")->aboutToShow();
  ASSERT_TRUE(Find<QAction>("Koordinaten1")->isEnabled());
  Find<QAction>("Koordinaten1")->trigger();
  EXPECT_EQ(saved, 1);
  EXPECT_TRUE(listed);
}

TEST_F(DrawingWindowTest, SaveAndPrintNeedAConstructionOfTheDialType) {
  int saved = 0, printed = 0;
  DrawingHooks().save = [&](DrawingWindow&, bool, bool) { ++saved; };
  DrawingHooks().print = [&](DrawingWindow&) { ++printed; };
  struct Case {
    char type;
    int cylinderKind;
    bool usable;  // has a construction and a plot-file routine
    bool list;    // offers the coordinate list
  } const cases[] = {{'v', 0, true, true},   {'k', 0, true, false}, {'z', 0, true, false}, {'z', 1, true, false},
                     {'z', 2, true, false},  {'q', 0, true, false}, {'a', 0, true, false}, {'r', 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.type) + std::to_string(c.cylinderKind));
    Settings().DialTypeCode = c.type;
    Settings().CylinderKind = c.cylinderKind;
    Settings().AltitudeDialKind = 0;   // the quadrant
    Settings().AzimuthCircleKind = 0;  // the azimuthal dial with date circles
    DrawingWindow& w = Open();
    emit Find<QMenu>("PopupZeichnen")->aboutToShow();
    for (const char* button : {"dxf", "BitBtnHPGL", "BitBtnDrucken"})
      EXPECT_EQ(Find<QPushButton>(button)->isEnabled(), c.usable) << button;
    for (const char* item : {"SpeichernalsHPGL1", "Speichernalsdxf1", "Drucken1"})
      EXPECT_EQ(Find<QAction>(item)->isEnabled(), c.usable) << item;
    EXPECT_EQ(Find<QAction>("Koordinaten1")->isEnabled(), c.list);
    EXPECT_EQ(w.CanPrintTask(), c.usable);
    // Called all the same (a short-cut), they do nothing.
    saved = printed = 0;
    w.dxfClick(true);
    w.BildDrucken();
    EXPECT_EQ(saved, c.usable);
    EXPECT_EQ(printed, c.usable);
  }
}

TEST_F(DrawingWindowTest, TheMainWindowsPrintCommandPrintsTheDrawingOnce) {
  int printed = 0;
  DrawingHooks().save = [](DrawingWindow&, bool, bool) {};
  DrawingHooks().print = [&](DrawingWindow&) { ++printed; };
  RegisterDrawingWindow();
  MainWindow frame(MainWindowOptions{.programDirectory = Folder(), .settingsFile = {}});
  frame.show();
  ASSERT_NE(frame.OpenTask("Form5"), nullptr);
  QCoreApplication::processEvents();
  ASSERT_TRUE(frame.Action("Drucken")->isEnabled());
  frame.Action("Drucken")->trigger();
  EXPECT_EQ(printed, 1);
  // Saving hides the colour palette of the main window, which would cover the panel.
  frame.Action("Farbpalette")->trigger();
  ASSERT_TRUE(frame.Palette()->isVisible());
  frame.findChild<QPushButton*>("dxf")->click();
  EXPECT_FALSE(frame.Palette()->isVisible());
  // A dial type without a construction has nothing to print (every type of the list is
  // drawn now; a letter that names none stands for it).
  frame.CloseChildrenExcept("");
  Settings().DialTypeCode = 'x';
  ASSERT_NE(frame.OpenTask("Form5"), nullptr);
  QCoreApplication::processEvents();
  EXPECT_FALSE(frame.Action("Drucken")->isEnabled());
}

TEST_F(DrawingWindowTest, HintPanelNamesWhatTheMouseDoes) {
  Open();
  auto* hint = Find<QLabel>("pWarnung");
  EXPECT_EQ(hint->text().toStdString(), CatalogueText(719));  // after activation
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(Find<QPushButton>("BitBtnStabInfo"), &enter);
  EXPECT_EQ(hint->text().toStdString(), CatalogueText(720));
  QApplication::sendEvent(Find<QPushButton>("BitBtnNetz"), &enter);
  EXPECT_EQ(hint->text().toStdString(), CatalogueText(719));
  // Over the canvas the placement hint stays; after a drawing, which clears the
  // panel, the canvas brings the hint on the text position.
  QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), QPointF(50, 50), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(Find<QWidget>("Image1"), &move);
  EXPECT_EQ(hint->text().toStdString(), CatalogueText(719));
  window_->Konstruiere();
  EXPECT_TRUE(hint->text().isEmpty());
  QApplication::sendEvent(Find<QWidget>("Image1"), &move);
  EXPECT_EQ(hint->text().toStdString(), CatalogueText(720));
  Settings().DialTypeCode = 'q';  // types without a movable foot get no hint
  QApplication::sendEvent(Find<QPushButton>("BitBtnNetz"), &enter);
  EXPECT_TRUE(hint->text().isEmpty());
}

TEST_F(DrawingWindowTest, AltitudeDialsAreDrawnWithTheirCaptionAndWithoutThePlanarParts) {
  struct Case {
    char type;
    Language language;
    const char* caption;
  } const cases[] = {
      {'z', Language::German, " Konstruktion einer Zylindersonnenuhr (Hirtensonnenuhr)"},
      {'z', Language::English, "Construction of a Cylinder Sundial (Shepherds´ Dial)"},
      {'k', Language::German, " Konstruktion einer horizontalen Höhensonnenuhr"},
      {'k', Language::English, "Construction of a horizontal elevation Sundial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.type));
    SetCurrentLanguage(c.language);
    Settings().DialTypeCode = c.type;
    Settings().CylinderKind = 0;
    DrawingWindow& w = Open();
    EXPECT_EQ(w.windowTitle().toStdString(), c.caption);
    // Nothing to place with the mouse: drawn as the window opens, no hint, and a
    // click leaves the foot alone.
    EXPECT_GT(InkedPixels(), 2000) << "drawn when the window opens";
    EXPECT_TRUE(Find<QLabel>("pWarnung")->text().isEmpty());
    QTest::mouseClick(Find<QPushButton>("bitBtnZeichne"), Qt::LeftButton);
    EXPECT_GT(InkedPixels(), 2000);
    const PointD foot = w.View().foot;
    QTest::mouseClick(Find<QWidget>("Image1"), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_EQ(w.View().foot, foot);
    EXPECT_FALSE(w.FootPlacedByUser());
    // Style data and the angles table belong to the planar dials.
    EXPECT_FALSE(Find<QPushButton>("BitBtnStabInfo")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("BitBtnWinkel")->isEnabled());
    w.sInfo();
    w.BitBtnWinkelClick(true);
    EXPECT_FALSE(Find<QWidget>("pStabInfo")->isVisible());
    EXPECT_FALSE(Find<QWidget>("PWinkel")->isVisible());
    EXPECT_EQ(w.AnglesTable(), nullptr);
    emit Find<QMenu>("PopupZeichnen")->aboutToShow();
    for (const char* planarOnly : {"PolstabInformationen1", "ZeichnePolDr1", "StundenlinienbiszumFupunkt1"})
      EXPECT_FALSE(Find<QAction>(planarOnly)->isEnabled()) << planarOnly;
  }
}

// The hat dial is drawn as the window opens and keeps its place; the polar-style
// cylinder's origin, the gnomon foot, follows a click, and the drawing with it.
TEST_F(DrawingWindowTest, CylinderDialsAreDrawnAndThePolarStyleOriginFollowsAClick) {
  struct Case {
    int kind;
    const char* caption;
    bool movable;
  } const cases[] = {{1, " Konstruktion einer Zylindersonnenuhr (Hutsonnenuhr)", false},
                     {2, " Konstruktion einer Zylindersonnenuhr (Polstab)", true}};
  SetCurrentLanguage(Language::German);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Settings().DialTypeCode = 'z';
    Settings().CylinderKind = c.kind;
    DrawingWindow& w = Open();
    EXPECT_EQ(w.windowTitle().toStdString(), c.caption);
    EXPECT_GT(InkedPixels(), 2000) << "drawn when the window opens";
    const QImage before = w.CanvasImage().copy();
    const PointD foot = w.View().foot;
    QTest::mouseClick(Find<QWidget>("Image1"), Qt::LeftButton, Qt::NoModifier, QPoint(300, 260));
    EXPECT_EQ(w.FootPlacedByUser(), c.movable);
    EXPECT_EQ(w.View().foot == (PointD{300, 260}), c.movable);
    if (!c.movable) EXPECT_EQ(w.View().foot, foot);
    EXPECT_EQ(w.CanvasImage() != before, c.movable);
    EXPECT_GT(InkedPixels(), 2000);
  }
}

// A type without a construction says so on the canvas and in the title, instead of a
// blank canvas under a heading that names nothing.
TEST_F(DrawingWindowTest, LettersWithoutAConstructionSaySoOnTheCanvas) {
  struct Case {
    char type;
    int cylinderKind;
    Language language;
    const char* title;
  } const cases[] = {
      // Every type of the list is drawn now; a letter that names none stands for them.
      {'x', 0, Language::German, "Dieser Sonnenuhrtyp – noch keine Konstruktion"},
      {'x', 0, Language::English, "This type of sundial – no construction yet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.type));
    SetCurrentLanguage(c.language);
    Settings().DialTypeCode = c.type;
    Settings().CylinderKind = c.cylinderKind;
    Settings().AltitudeDialKind = c.type == 'q' ? c.cylinderKind : 0;  // 'q' 1: a Habermel dial
    DrawingWindow& w = Open();
    EXPECT_EQ(w.windowTitle().toStdString(), c.title);
    EXPECT_GT(InkedPixels(), 50) << "the note stands on the canvas as the window opens";
    w.Konstruiere(DrawingWindow::DrawMode::Fresh);
    EXPECT_GT(InkedPixels(), 50);
  }
}

// A planar dial is drawn at its default foot as the window opens; the hint that a
// click moves the foot stays, and a click still moves it.
TEST_F(DrawingWindowTest, PlanarDialsAreDrawnAtTheDefaultFootAsTheWindowOpens) {
  for (char type : {'v', 'h', 'i'}) {
    SCOPED_TRACE(std::string(1, type));
    Settings().DialTypeCode = type;
    Settings().WallInclination = type == 'i' ? 60 : Settings().WallInclination;
    DrawingWindow& w = Open();
    EXPECT_GT(InkedPixels(), 2000);
    EXPECT_FALSE(w.FootPlacedByUser());
    DrawingView expected;
    DefaultPlanarPlacement(Settings(), w.CanvasSize().width(), w.CanvasSize().height(), expected);
    EXPECT_EQ(w.View().foot, expected.foot);
    EXPECT_EQ(Find<QLabel>("pWarnung")->text().toStdString(), CatalogueText(719));
    QTest::mouseClick(Find<QWidget>("Image1"), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_TRUE(w.FootPlacedByUser());
    EXPECT_EQ(w.View().foot, (PointD{300, 200}));
  }
}

// The bifilar and the Peaucellier dial: named in the title, drawn as the window opens,
// their origin moved by a click; the bifilar dial offers the lines to the pole point.
// Parallel threads are told once, not again on a redraw.
TEST_F(DrawingWindowTest, BifilarAndPeaucellierDialsAreDrawnAndTheirOriginMoves) {
  struct Case {
    char type;
    Language language;
    const char* caption;
  } const cases[] = {
      {'f', Language::German, " Konstruktion einer Bifilare Sonnenuhr"},
      {'f', Language::English, "Construction of a Bifilar Sundial"},
      {'p', Language::German, " Konstruktion einer Azimutalsonnenuhr"},
      {'p', Language::English, "Construction of an Azimuthal Sundial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.type));
    SetCurrentLanguage(c.language);
    Settings().DialTypeCode = c.type;
    Settings().UmbrellaMode = false;
    DrawingWindow& w = Open();
    EXPECT_EQ(w.windowTitle().toStdString(), c.caption);
    EXPECT_GT(InkedPixels(), 2000) << "drawn when the window opens";
    const int before = InkedPixels();
    QTest::mouseClick(Find<QWidget>("Image1"), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    EXPECT_TRUE(w.FootPlacedByUser());
    EXPECT_EQ(w.View().foot, (PointD{300, 300}));
    EXPECT_NE(InkedPixels(), before) << "drawn again about the new origin";
    emit Find<QMenu>("PopupZeichnen")->aboutToShow();
    EXPECT_EQ(Find<QAction>("StundenlinienbiszumFupunkt1")->isEnabled(), c.type == 'f');
  }
  SetCurrentLanguage(Language::German);
  Settings().DialTypeCode = 'f';
  Settings().BifilarPoints = {BifilarPoint{0, 50, 25}, {0, -50, 25}, {30, 40, 15}, {30, -40, 15}};
  ui_.shown.clear();
  DrawingWindow& w = Open();
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, "Both shadowcasting objects\rare parallel!\rPlease, correct it!");
  w.resize(1000, 700);
  QTest::qWait(50);
  w.Konstruiere();
  EXPECT_EQ(ui_.shown.size(), 1u);
}

// Quitting asks to save only when the settings file would change: not after the user
// opened every window, turned the pages, placed the foot and looked at the angles, nor
// after a colour was tried but not saved (the save keeps the file's colours); it does
// ask when a value the file holds was changed.
TEST_F(DrawingWindowTest, QuittingAsksOnlyWhenTheSettingsFileWouldChange) {
  RegisterInputWindows();
  RegisterDrawingWindow();
  const QString ini = Folder() + "/skiag.ini";
  ASSERT_TRUE(CreateSettingsFile(DefaultDialSettings(), ini.toStdString()));
  const std::string question = ShellCaption(ShellText::QuitWithUnsavedSettings);
  for (const char type : {'v', 'i', 'h'}) {
    SCOPED_TRACE(std::string(1, type));
    DialSettings design = DefaultDialSettings();
    design.DialTypeCode = type;
    // A horizontal design is saved without wall declination or inclination, which the
    // dial-type window clears for it.
    if (type == 'h') design.WallDeclination = design.WallInclination = 0;
    ASSERT_TRUE(CreateSettingsFile(design, ini.toStdString()));
    MainWindow frame(MainWindowOptions{.programDirectory = Folder(), .settingsFile = {}});
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    ui_.shown.clear();
    for (const char* task : {"Form6", "F4", "Form4"}) {
      TaskWindow* window = frame.OpenTask(task);
      ASSERT_NE(window, nullptr) << task;
      if (auto* pages = window->findChild<QTabWidget*>("PageControl1"))
        for (int i = 0; i < pages->count(); ++i) pages->setCurrentIndex(i);
      QCoreApplication::processEvents();
    }
    auto* drawing = qobject_cast<DrawingWindow*>(frame.OpenTask("Form5"));
    ASSERT_NE(drawing, nullptr);
    QCoreApplication::processEvents();
    auto* canvas = drawing->findChild<QWidget*>("Image1");
    ASSERT_NE(canvas, nullptr);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::AltModifier, QPoint(120, 400));
    drawing->BitBtnWinkelClick(true);
    Settings().ColorPalette.Pens[2] = MakeColorRef(9, 8, 7);
    EXPECT_TRUE(frame.close());
    EXPECT_FALSE(ui_.Showed(question)) << "nothing the file holds was changed";
  }
  // A value of the file: the question comes.
  MainWindow frame(MainWindowOptions{.programDirectory = Folder(), .settingsFile = {}});
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  ui_.shown.clear();
  Settings().GnomonHeight = 61.0;
  ui_.answers = {Answer::No};
  EXPECT_TRUE(frame.close());
  EXPECT_TRUE(ui_.Showed(question));
}

// --- the sun's shadow --------------------------------------------------------------

// The shadow's tip is drawn in a colour of its own.
const QRgb kShadowTip = qRgb(230, 60, 0);

class DrawingWindowShadowTest : public DrawingWindowTest {
 protected:
  void TearDown() override {
    SetCurrentLanguage(Language::German);
    DrawingWindowTest::TearDown();
  }
  // A wall declining 40 degrees east, drawn.
  DrawingWindow& OpenWall() {
    Settings().Latitude = 48;
    Settings().DialTypeCode = 'v';
    Settings().UmbrellaMode = false;
    Settings().WallDeclination = -40;
    DrawingWindow& w = Open();
    w.Konstruiere(DrawingWindow::DrawMode::Fresh);
    return w;
  }
  static int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
  }
  // A summer morning on the wall, at 9:30 apparent time.
  void ShowShadow() {
    Find<QCheckBox>("ChBSchatten")->setChecked(true);
    Find<QDateEdit>("DateSchatten")->setDate(QDate(2026, 6, 21));
    Find<QComboBox>("CBZeitart")->setCurrentIndex(0);
    Find<QSlider>("TrackBarZeit")->setValue(9 * 60 + 30);
  }
  QImage Canvas() { return Find<QWidget>("Image1")->grab().toImage(); }
};

// Off by default: no controls to use, no shadow on the canvas.
TEST_F(DrawingWindowShadowTest, OffByDefault) {
  OpenWall();
  EXPECT_FALSE(Find<QCheckBox>("ChBSchatten")->isChecked());
  for (const char* name : {"DateSchatten", "TrackBarZeit", "BtnAbspielen", "BtnJetzt", "CBTempo", "CBZeitart"})
    EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
  EXPECT_TRUE(Find<QLabel>("LSchattenAnzeige")->text().isEmpty());
  EXPECT_EQ(Count(Canvas(), kShadowTip), 0);
}

// On, the canvas shows the tip in its own colour over the construction, the panel
// says what the dial reads, and the construction's own image (which printing and the
// plot files draw the same way) stays without it.
TEST_F(DrawingWindowShadowTest, ShowsTheShadowOnTheCanvasOnly) {
  DrawingWindow& w = OpenWall();
  const QImage before = w.CanvasImage().copy();
  ShowShadow();
  QTest::qWait(50);
  EXPECT_GT(Count(Canvas(), kShadowTip), 20);
  EXPECT_EQ(Count(w.CanvasImage(), kShadowTip), 0);
  EXPECT_EQ(w.CanvasImage(), before);
  const QString text = Find<QLabel>("LSchattenAnzeige")->text();
  EXPECT_TRUE(text.contains("zeigt: 09:30")) << text.toStdString();
  EXPECT_TRUE(text.contains("Schattenspitze: ")) << text.toStdString();
}

// The shadow follows the gnomon foot and the language.
TEST_F(DrawingWindowShadowTest, FollowsTheFootAndTheLanguage) {
  DrawingWindow& w = OpenWall();
  ShowShadow();
  auto* panel = Find<ShadowPanel>("PSchatten");
  ASSERT_TRUE(panel->Report() && panel->Report()->cast.Cast());
  const MmPoint tip = panel->Report()->cast.tip;
  const PointD foot = w.View().foot;
  // 40 pixels to the right on a canvas of 280 mm.
  QTest::mouseClick(Find<QWidget>("Image1"), Qt::LeftButton, {}, QPoint(int(foot.x) + 40, int(foot.y)));
  ASSERT_TRUE(panel->Report() && panel->Report()->cast.Cast());
  const double mmPerPixel = 280.0 / w.CanvasSize().width();
  EXPECT_NEAR(panel->Report()->cast.tip.x - tip.x, (w.View().foot.x - foot.x) * mmPerPixel, 0.01);
  EXPECT_NEAR(panel->Report()->cast.tip.y, tip.y, 0.3);

  SetCurrentLanguage(Language::English);
  w.RecaptionOwn();
  EXPECT_EQ(Find<QCheckBox>("ChBSchatten")->text(), "Show shadow");
  EXPECT_TRUE(Find<QLabel>("LSchattenAnzeige")->text().startsWith("shadow tip: "));
  EXPECT_TRUE(Find<QLabel>("LSchattenAnzeige")->text().contains("reads: 09:30"));
}

// Play runs the time on; pressing it again stops. Night shows why there is no shadow.
TEST_F(DrawingWindowShadowTest, PlayRunsTheDay) {
  OpenWall();
  ShowShadow();
  auto* slider = Find<QSlider>("TrackBarZeit");
  const int start = slider->value();
  QTest::mouseClick(Find<QPushButton>("BtnAbspielen"), Qt::LeftButton);
  QTest::qWait(450);
  QTest::mouseClick(Find<QPushButton>("BtnAbspielen"), Qt::LeftButton);
  const int stopped = slider->value();
  EXPECT_GT(stopped, start);
  QTest::qWait(250);
  EXPECT_EQ(slider->value(), stopped);

  slider->setValue(30);
  EXPECT_TRUE(Find<QLabel>("LSchattenAnzeige")->text().startsWith("kein Schatten: ")) << Find<QLabel>("LSchattenAnzeige")->text().toStdString();
  EXPECT_EQ(Count(Canvas(), kShadowTip), 0);
}

}  // namespace
}  // namespace skiagraf::gui::test
