#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "DrawingWindow.h"
#include "GuiTestSupport.h"
#include "ShadowPanel.h"
#include "text/Language.h"

namespace skiagraf::gui::test {
namespace {

// The shadow's tip is drawn in a colour of its own.
const QRgb kTip = qRgb(230, 60, 0);

class ShadowPanelTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    DrawingHooks() = {};
    Settings().Latitude = 48;
    Settings().DialTypeCode = 'v';
    Settings().UmbrellaMode = false;
    Settings().WallDeclination = -40;
  }
  void TearDown() override {
    window_.reset();
    SetCurrentLanguage(Language::German);
    GuiTest::TearDown();
  }
  DrawingWindow& Open() {
    window_ = std::make_unique<DrawingWindow>();
    window_->resize(1100, 760);
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    window_->Konstruiere(DrawingWindow::DrawMode::Fresh);
    return *window_;
  }
  template <typename T>
  T* Find(const char* name) {
    T* w = window_->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
  }
  // A summer morning on the wall.
  void ShowShadow() {
    Find<QCheckBox>("ChBSchatten")->setChecked(true);
    Find<QDateEdit>("DateSchatten")->setDate(QDate(2026, 6, 21));
    Find<QComboBox>("CBZeitart")->setCurrentIndex(0);  // apparent time
    Find<QSlider>("TrackBarZeit")->setValue(9 * 60 + 30);
  }
  QImage Canvas() { return Find<QWidget>("Image1")->grab().toImage(); }

  std::unique_ptr<DrawingWindow> window_;
};

// Off by default: no controls to use, no shadow on the canvas.
TEST_F(ShadowPanelTest, OffByDefault) {
  Open();
  EXPECT_FALSE(Find<QCheckBox>("ChBSchatten")->isChecked());
  for (const char* name : {"DateSchatten", "TrackBarZeit", "BtnAbspielen", "BtnJetzt", "CBTempo", "CBZeitart"})
    EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
  EXPECT_TRUE(Find<QLabel>("LSchattenAnzeige")->text().isEmpty());
  EXPECT_EQ(Count(Canvas(), kTip), 0);
}

// On, the canvas shows the tip in its own colour over the construction, the panel
// says what the dial reads, and the construction's own image (which printing and the
// plot files draw the same way) stays without it.
TEST_F(ShadowPanelTest, ShowsTheShadowOnTheCanvasOnly) {
  DrawingWindow& w = Open();
  const QImage before = w.CanvasImage().copy();
  ShowShadow();
  QTest::qWait(50);
  EXPECT_GT(Count(Canvas(), kTip), 20);
  EXPECT_EQ(Count(w.CanvasImage(), kTip), 0);
  EXPECT_EQ(w.CanvasImage(), before);
  const QString text = Find<QLabel>("LSchattenAnzeige")->text();
  EXPECT_TRUE(text.contains("zeigt: 09:30")) << text.toStdString();
  EXPECT_TRUE(text.contains("Schattenspitze: ")) << text.toStdString();
}

// The shadow follows the gnomon foot and the language.
TEST_F(ShadowPanelTest, FollowsTheFootAndTheLanguage) {
  DrawingWindow& w = Open();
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
TEST_F(ShadowPanelTest, PlayRunsTheDay) {
  Open();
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
  EXPECT_EQ(Count(Canvas(), kTip), 0);
}

}  // namespace
}  // namespace skiagraf::gui::test
