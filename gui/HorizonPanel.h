#pragma once

#include <QFutureWatcher>
#include <QGroupBox>
#include <QPoint>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "horizon/HorizonCalculation.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace skiagraf::gui {

class RadioGroup;

// The panel pProfil of the tables window: the parameters of a horizon-profile
// calculation and its Start and Cancel buttons. The questions and messages of the
// calculation run on the user-interface thread; reading the terrain grids and the ray
// casting run on a worker thread, so the window stays responsive, the progress bar
// moves and Cancel stops the run within milliseconds. Only a completed run replaces
// CurrentHorizonProfile(); a cancelled or failed one leaves it as it was.
class HorizonPanel : public QGroupBox {
  Q_OBJECT

 public:
  explicit HorizonPanel(QWidget* parent = nullptr);
  ~HorizonPanel() override;  // stops a running calculation and waits for it

  // zeig_pProfil: the centre from the site of the settings, the distances as last
  // entered; shows the panel.
  void ShowPanel();
  // Button2Click (BitBtn1): starts the calculation; false when an entry is refused
  // or a calculation is already running.
  bool Button2Click();
  // Aussteigen (btCancel): stops a running calculation, otherwise hides the panel.
  void Aussteigen();
  // Edit11Exit (centre latitude and longitude) and Edit1Exit (distances and
  // platform): the checks on leaving a field; false when the entry is refused.
  bool Edit11Exit(QLineEdit* edit);
  bool Edit1Exit(QLineEdit* edit);

  // A calculation is under way (also while its questions are open).
  bool Running() const { return running_; }
  // Stops a running calculation and waits until the worker has finished.
  void CancelAndWait();
  // The centre shown again from the site of the settings (after a loaded profile
  // brought its own site).
  void RefreshLocation();
  // The entries as they stand, minimum distance as stored.
  const HorizonParameters& Parameters() const;

  // Called on the computing thread with every progress report (fraction of the
  // current step), before it is forwarded to the progress bar; tests use it to
  // step in while the worker is busy.
  void SetWorkerProgressObserver(std::function<void(double)> observer) { observer_ = std::move(observer); }

 signals:
  void runningChanged(bool running);
  // A completed calculation has replaced CurrentHorizonProfile().
  void profileComputed();

 protected:
  // pProfilMouseDown: the panel can be dragged by its background.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void BuildWidgets();
  void ShowCentre();
  void ShowCentreRow(bool latitude);
  void SetRunning(bool running);
  // Runs `work` on a worker thread and `then` with its result on this thread; the
  // progress of the step fills the bar from `first` to `last`.
  void OffThread(int first, int last, std::function<int(const ComputationControl&)> work,
                 std::function<void(int)> then);
  void ReadTile(const std::string& file, bool first);
  void TileRead(int result, bool first);
  void StartCompute();
  void AskForMissingData();
  void Completed();
  void Finish();

  QLineEdit* edit8_ = nullptr;   // minimum distance
  QLineEdit* edit9_ = nullptr;   // platform height
  QLineEdit* edit10_ = nullptr;  // maximum distance
  QLineEdit* edit11_ = nullptr;  // centre latitude
  QLineEdit* edit12_ = nullptr;  // centre longitude
  QLabel* dmsLatitude_ = nullptr;
  QLabel* dmsLongitude_ = nullptr;
  RadioGroup* northSouth_ = nullptr;
  RadioGroup* eastWest_ = nullptr;
  QLabel* lProfil_ = nullptr;
  QLabel* label17_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* cancel_ = nullptr;

  bool running_ = false;
  std::unique_ptr<HorizonCalculation> calculation_;
  std::atomic<bool> cancelFlag_{false};
  std::atomic<int> lastPosted_{-1};
  std::string reason_;
  QFutureWatcher<int>* watcher_ = nullptr;
  std::function<void(int)> then_;
  std::function<void(double)> observer_;
  QPoint dragStart_;
};

}  // namespace skiagraf::gui
