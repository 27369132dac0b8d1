// The drawing window with the quadrant's notes and the ham-dial aid's mouse gestures.
#include <QLabel>
#include <QTest>

#include "DrawingWindow.h"
#include "GuiTestSupport.h"
#include "dials/ham/HamDial.h"
#include "dials/quadrant/QuadrantDial.h"

namespace skiagraf::gui::test {
namespace {

class QuadrantHamWindowTest : public GuiTest {
 protected:
  // Hooks and the shared ham aid outlive a single test, so both are reset before each test.
  void SetUp() override {
    GuiTest::SetUp();
    DrawingHooks() = {};
    Settings().Latitude = 47;
    SharedHamAid() = HamAid{};
  }
  void TearDown() override {
    // The window's view points at SharedHamAid, so the window is destroyed before the aid is
    // reset.
    window_.reset();
    SharedHamAid() = HamAid{};
    GuiTest::TearDown();
  }
  // Tests set Settings before calling this; the window is built, shown, waited on until exposed,
  // and only then drawn fresh.
  DrawingWindow& Open() {
    window_ = std::make_unique<DrawingWindow>();
    window_->resize(1100, 760);
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    window_->Konstruiere(DrawingWindow::DrawMode::Fresh);
    return *window_;
  }
  std::unique_ptr<DrawingWindow> window_;
};

TEST_F(QuadrantHamWindowTest, QuadrantPanelShowsItsTwoNotes) {
  Settings().DialTypeCode = 'q';
  Settings().AltitudeDialKind = 0;
  Settings().ZoneTime = true;
  Settings().YearRoundBand = false;
  Settings().TemporalHourLines = false;
  Settings().MeanTimeConstruction = false;
  Open();
  auto* notes = window_->findChild<QLabel*>("pQuadrant");
  ASSERT_NE(notes, nullptr);
  EXPECT_TRUE(notes->isVisible());
  EXPECT_TRUE(notes->text().startsWith(QString::fromUtf8("Die Anzeige von Zeiten am Zonenmeridian")));
  EXPECT_TRUE(notes->text().contains("2 getrennten Quadranten"));
  // The first window is dropped so that the second Open builds a new one with type 'h', whose
  // quadrant notes stay hidden.
  window_.reset();
  Settings().DialTypeCode = 'h';
  Open();
  EXPECT_FALSE(window_->findChild<QLabel*>("pQuadrant")->isVisible());
}

TEST_F(QuadrantHamWindowTest, HamGesturesMarkClearAndDrawTheHourPoints) {
  Settings().DialTypeCode = 'h';
  SharedHamAid().on = true;
  DrawingWindow& w = Open();
  EXPECT_EQ(w.View().ham, &SharedHamAid());
  auto* canvas = w.findChild<QWidget*>("Image1");
  const PointD text = w.View().textAnchor;
  // Nine Ctrl-clicks step 20 px right and 10 px down each; only eight points are stored, and the
  // ninth click brings the "schon 8 Stundenpunkte" message.
  for (int i = 0; i < 9; ++i)
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(300 + 20 * i, 200 + 10 * i));
  EXPECT_EQ(SharedHamAid().Count(), 8);
  EXPECT_TRUE(ui_.Showed("schon 8 Stundenpunkte"));
  // The stored points come back where they were clicked.
  const HamAid& aid = SharedHamAid();
  const HamAid::Mark& first = aid.marks[0];
  // Each mark is stored in polar form around the aid's origin: distance times scale along a
  // direction in degrees. The first mark therefore maps back to the click at (300, 200).
  EXPECT_NEAR(aid.origin.x + first.distance * aid.scale * std::cos(first.direction * kDegToRad), 300, 1e-6);
  EXPECT_NEAR(aid.origin.y + first.distance * aid.scale * std::sin(first.direction * kDegToRad), 200, 1e-6);
  // Shift-click switches the aid into mark mode.
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
  EXPECT_TRUE(SharedHamAid().markMode);
  // Alt + click clears the points in ham mode and leaves the text where it was.
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::AltModifier, QPoint(50, 60));
  EXPECT_EQ(SharedHamAid().Count(), 0);
  EXPECT_EQ(w.View().textAnchor, text);
}

}  // namespace
}  // namespace skiagraf::gui::test
