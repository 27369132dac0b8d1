#pragma once

#include <QDate>
#include <QGroupBox>
#include <optional>

#include "dials/planar/PlanarDial.h"
#include "model/DialSettings.h"
#include "shadow/ShadowReport.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPainter;
class QPushButton;
class QSlider;
class QTimer;

namespace skiagraf::gui {

// The drawing window's date and time control: shows the sun's shadow of the gnomon
// (from the dial's instrument model) over the construction on the canvas, for a date
// and a clock time, and what the dial reads there. Off by default; the play button
// runs the time through the day at the chosen speed, "now" takes the computer's clock.
// The shadow is painted over the canvas only, never into the construction's image,
// the printed page or a plot file.
class ShadowPanel : public QGroupBox {
  Q_OBJECT

 public:
  explicit ShadowPanel(QWidget* parent);

  // The construction was drawn afresh (type, foot, zoom, canvas or language changed):
  // the instrument model is built again for the canvas when the shadow is shown.
  void ConstructionChanged(const DialSettings& s, QSize canvas, const DrawingView& view);
  // Paints the shadow and its tip on the canvas.
  void Paint(QPainter& painter) const;
  void Recaption();

  bool ShadowShown() const;
  // The current report: nothing while the shadow is off or the type has no model.
  const std::optional<ShadowReport>& Report() const { return report_; }

 signals:
  void ShadowChanged();  // the canvas shows another shadow (or none)

 public slots:
  void ChBSchattenClick();   // shadow on and off
  void BtnAbspielenClick();  // play / pause the day
  void BtnJetztClick();      // the date and time of now
  void SetTime(int minutes);  // the time slider, minutes after midnight

 private:
  void Recompute();
  void Tick();
  void ShowTimeText();

  DialSettings settings_;
  QSize canvas_;
  DrawingView view_;
  std::optional<DialShadowModel> model_;
  std::optional<ShadowReport> report_;
  bool modelWanted_ = false;  // a construction was drawn that the model should follow

  QCheckBox* ChBSchatten_ = nullptr;
  QDateEdit* DateSchatten_ = nullptr;
  QSlider* TrackBarZeit_ = nullptr;
  QLabel* LZeit_ = nullptr;
  QComboBox* CBZeitart_ = nullptr;
  QPushButton* BtnAbspielen_ = nullptr;
  QComboBox* CBTempo_ = nullptr;
  QPushButton* BtnJetzt_ = nullptr;
  QLabel* LSchattenAnzeige_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace skiagraf::gui
