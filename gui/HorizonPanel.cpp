#include "HorizonPanel.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <exception>

#include "InputWidgets.h"
#include "RadioGroup.h"
#include "Recaption.h"
#include "base/NumberFormat.h"
#include "base/UserInterface.h"
#include "model/DialSettings.h"
#include "model/EntryChecks.h"
#include "text/Texts.h"

namespace skiagraf::gui {

namespace {

// The progress bar runs from 0 to 9000: reading a grid fills the first third,
// the ray casting the rest.
constexpr int kProgressEnd = 9000;
constexpr int kReadEnd = 3000;

// What a worker step returns besides a TileResult: the computation completed or
// was cancelled, or something went wrong that the user is told as "cannot solve".
constexpr int kComputed = 100, kStopped = 101, kFault = 102;

// The entries the panel keeps while the program runs; the centre follows the site.
HorizonParameters& PanelParameters() {
  static HorizonParameters parameters;
  return parameters;
}

void ShowCannotSolve(const std::string& reason = "") {
  Ui().ShowMessage(Caption(CaptionKind::Error), CannotComputeText(reason), MessageIcon::Error);
}

// An angle as degrees, minutes and seconds: "  47 deg 15 min  0.0 sec".
QString DmsText(double value) {
  double rest = std::fabs(value);
  int degrees = static_cast<int>(rest);
  rest = (rest - degrees) * 60;
  int minutes = static_cast<int>(rest);
  double seconds = std::round((rest - minutes) * 600) / 10;
  if (seconds >= 60) {
    seconds -= 60;
    if (++minutes == 60) {
      minutes = 0;
      ++degrees;
    }
  }
  return ToQ(FormatReal(degrees, 4, 0) + " deg " + FormatReal(minutes, 2, 0) + " min " + FormatReal(seconds, 4, 1) +
             " sec");
}

QLabel* UnitLabel(QWidget* parent, const char* name, int tag, const QString& fixed = {}) {
  if (tag) return MakeLabel(parent, name, tag);
  auto* label = new QLabel(fixed, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

HorizonPanel::HorizonPanel(QWidget* parent) : QGroupBox(parent) {
  setObjectName("pProfil");
  SetTag(this, 459);
  setTitle(ToQ(CatalogueText(459)));
  setAutoFillBackground(true);
  BuildWidgets();
  watcher_ = new QFutureWatcher<int>(this);
  connect(watcher_, &QFutureWatcher<int>::finished, this, [this] {
    auto then = std::move(then_);
    then_ = nullptr;
    // Cancel means stop: even a step that completed before it saw the flag ends here.
    if (cancelFlag_) return Finish();
    if (then) then(watcher_->result());
  });
  hide();
}

HorizonPanel::~HorizonPanel() {
  // The worker reads and writes the calculation: it must be done before that goes.
  cancelFlag_ = true;
  watcher_->disconnect(this);
  watcher_->waitForFinished();
}

void HorizonPanel::BuildWidgets() {
  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(8);
  lProfil_ = MakeLabel(this, "lProfil", 466);
  QFont bold = lProfil_->font();
  bold.setBold(true);
  lProfil_->setFont(bold);
  grid->addWidget(lProfil_, 0, 0, 1, 4);

  // The centre: decimal degrees, the hemisphere (shown, not chosen) and the same
  // angle in degrees, minutes and seconds.
  edit11_ = MakeEdit(this, "Edit11", 110);
  edit12_ = MakeEdit(this, "Edit12", 110);
  northSouth_ = new RadioGroup("RgProfilNS", this);
  eastWest_ = new RadioGroup("RgProfilOW", this);
  SetRadioTexts(northSouth_, TextSource::Phrase, 0, 2, 473);
  SetRadioTexts(eastWest_, TextSource::Phrase, 2, 2, 474);
  dmsLatitude_ = new QLabel(this);
  dmsLatitude_->setObjectName("lProfilBreiteGMS");
  dmsLongitude_ = new QLabel(this);
  dmsLongitude_->setObjectName("lProfilLaengeGMS");
  int row = 1;
  for (auto [group, edit, dms] : {std::tuple{northSouth_, edit11_, dmsLatitude_},
                                  std::tuple{eastWest_, edit12_, dmsLongitude_}}) {
    group->SetHorizontal(true);
    group->setAttribute(Qt::WA_TransparentForMouseEvents);
    group->setFocusPolicy(Qt::NoFocus);
    for (QWidget* button : group->findChildren<QWidget*>()) button->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(group, row, 0, 2, 1);
    grid->addWidget(edit, row, 1);
    grid->addWidget(dms, row + 1, 1, 1, 3);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit = edit] { Edit11Exit(edit); });
    row += 2;
  }

  // The distances and the platform: caption, field, unit.
  edit8_ = MakeEdit(this, "Edit8", 70);
  edit9_ = MakeEdit(this, "Edit9", 70);
  edit10_ = MakeEdit(this, "Edit10", 70);
  const struct {
    QLineEdit* edit;
    const char* label;
    int tag;
    const char* unit;
    int unitTag;
  } rows[] = {{edit8_, "lMindestabstand", 460, "lMindestEinheit", 462},
              {edit9_, "lPodest", 461, "lPodestEinheit", 0},
              {edit10_, "lMaximalabstand", 472, "lMaximalEinheit", 464}};
  for (const auto& r : rows) {
    grid->addWidget(MakeLabel(this, r.label, r.tag, r.edit), row, 0);
    grid->addWidget(r.edit, row, 1);
    grid->addWidget(UnitLabel(this, r.unit, r.unitTag, "m"), row, 2, 1, 2);
    connect(r.edit, &QLineEdit::editingFinished, this, [this, edit = r.edit] { Edit1Exit(edit); });
    ++row;
  }
  grid->addWidget(MakeLabel(this, "lHorizontpunkte", 465), row++, 0, 1, 4);

  grid->addWidget(MakeLabel(this, "lFortschritt", 475), row++, 0, 1, 4);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->setRange(0, kProgressEnd);
  progress_->setTextVisible(false);
  grid->addWidget(progress_, row++, 0, 1, 4);
  label17_ = MakeLabel(this, "Label17", 468);
  label17_->setStyleSheet("color: #b00000;");
  label17_->hide();
  grid->addWidget(label17_, row++, 0, 1, 4);

  start_ = new QPushButton(this);
  start_->setObjectName("BitBtn1");
  SetTag(start_, 467);
  start_->setText(ToQ(CatalogueText(467)));
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("btCancel");
  SetTag(cancel_, 8);
  cancel_->setText(ToQ(CatalogueText(8)));
  grid->addWidget(start_, row, 0, 1, 2);
  grid->addWidget(cancel_, row, 2, 1, 2);
  connect(start_, &QPushButton::clicked, this, &HorizonPanel::Button2Click);
  connect(cancel_, &QPushButton::clicked, this, &HorizonPanel::Aussteigen);
}

const HorizonParameters& HorizonPanel::Parameters() const { return PanelParameters(); }

void HorizonPanel::ShowPanel() {
  HorizonParameters& p = PanelParameters();
  if (!running_) {
    p.Latitude = Settings().Latitude;
    p.Longitude = Settings().Longitude;
    ShowCentre();
    edit8_->setText(QString::number(p.MinimumDistance));
    edit9_->setText(QString::number(p.PlatformHeight));
    edit10_->setText(QString::number(p.MaximumDistance));
    progress_->setValue(0);
    label17_->hide();
  }
  adjustSize();
  if (QWidget* host = parentWidget()) move(std::max(0, (host->width() - width()) / 2), 40);
  show();
  raise();
}

void HorizonPanel::ShowCentre() {
  ShowCentreRow(true);
  ShowCentreRow(false);
}

// One row of the centre: the field, the hemisphere and degrees, minutes, seconds.
void HorizonPanel::ShowCentreRow(bool latitude) {
  const HorizonParameters& p = PanelParameters();
  const double value = latitude ? p.Latitude : p.Longitude;
  (latitude ? edit11_ : edit12_)->setText(ToQ(FormatReal(value, 13, 6)).trimmed());
  // East longitudes are negative.
  (latitude ? northSouth_ : eastWest_)->SetItemIndex(latitude == (value < 0) ? 1 : 0);
  (latitude ? dmsLatitude_ : dmsLongitude_)->setText(DmsText(value));
}

void HorizonPanel::RefreshLocation() {
  if (running_) return;  // the run keeps the centre it started with
  PanelParameters().Latitude = Settings().Latitude;
  PanelParameters().Longitude = Settings().Longitude;
  ShowCentre();
}

bool HorizonPanel::Edit11Exit(QLineEdit* edit) {
  if (running_) return true;
  HorizonParameters& p = PanelParameters();
  const bool latitude = edit == edit11_;
  const std::string name = EntryName(CatalogueText(latitude ? 473 : 474));
  LineEditField field(edit);
  bool fault = false;
  double& target = latitude ? p.Latitude : p.Longitude;
  const double limit = latitude ? 90 : 180;
  if (!CheckRealRange(field, name, target, limit, -limit, fault)) return false;
  ShowCentreRow(latitude);
  return true;
}

bool HorizonPanel::Edit1Exit(QLineEdit* edit) {
  if (running_) return true;
  HorizonParameters& p = PanelParameters();
  LineEditField field(edit);
  bool fault = false;
  if (edit == edit8_) {
    if (!CheckRealRange(field, EntryName(CatalogueText(460)), p.MinimumDistance, kMinimumDistanceHighest,
                        kMinimumDistanceLowest, fault))
      return false;
    p.MinimumDistance = StoredMinimumDistance(p.MinimumDistance);
    edit->setText(QString::number(p.MinimumDistance));
    return true;
  }
  if (edit == edit9_)
    return CheckRealRange(field, EntryName(CatalogueText(461)), p.PlatformHeight, kPlatformHighest, 0, fault);
  if (edit == edit10_)
    return CheckRealRange(field, EntryName(CatalogueText(472)), p.MaximumDistance, kMaximumDistanceHighest, 0,
                          fault);
  return true;
}

bool HorizonPanel::Button2Click() {
  if (running_) return false;
  // Every field as if it had just been left; the first refused one stops the start.
  if (!Edit11Exit(edit11_) || !Edit11Exit(edit12_)) return false;
  for (QLineEdit* edit : {edit8_, edit9_, edit10_})
    if (!Edit1Exit(edit)) return false;
  const HorizonParameters& p = PanelParameters();
  if (RefusedHorizonEntry(p)) {
    ShowCannotSolve();
    return false;
  }
  label17_->show();
  lProfil_->setStyleSheet(QString());
  lProfil_->setText(ToQ(CatalogueText(466)));
  progress_->setValue(0);
  calculation_ = std::make_unique<HorizonCalculation>(p);
  const auto file = ChooseElevationFile();
  if (!file) {
    label17_->hide();
    calculation_.reset();
    return false;
  }
  SetRunning(true);
  ReadTile(*file, true);
  return true;
}

void HorizonPanel::SetRunning(bool running) {
  running_ = running;
  if (running) cancelFlag_ = false;
  for (QWidget* w : std::initializer_list<QWidget*>{start_, edit8_, edit9_, edit10_, edit11_, edit12_})
    w->setEnabled(!running);
  cancel_->setEnabled(true);
  emit runningChanged(running);
}

void HorizonPanel::OffThread(int first, int last, std::function<int(const ComputationControl&)> work,
                             std::function<void(int)> then) {
  progress_->setValue(first);
  lastPosted_ = first;
  then_ = std::move(then);
  // The progress comes on the computing thread: the bar is moved on this thread, and
  // only when its position changes, so that the queue never floods.
  ComputationControl control;
  control.Cancel = &cancelFlag_;
  QProgressBar* bar = progress_;
  control.Progress = [this, bar, first, last](double fraction) {
    if (observer_) observer_(fraction);
    const int value = first + static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * (last - first)));
    if (lastPosted_.exchange(value) != value)
      QMetaObject::invokeMethod(bar, [bar, value] { bar->setValue(value); }, Qt::QueuedConnection);
  };
  watcher_->setFuture(QtConcurrent::run([work = std::move(work), control]() -> int {
    try {
      return work(control);
    } catch (const std::exception&) {
      return kFault;
    }
  }));
}

void HorizonPanel::ReadTile(const std::string& file, bool first) {
  HorizonCalculation* calculation = calculation_.get();
  std::string* reason = &reason_;
  OffThread(
      0, kReadEnd,
      [calculation, file, reason](const ComputationControl& control) {
        return static_cast<int>(calculation->ReadTile(file, control, *reason));
      },
      [this, first](int result) { TileRead(result, first); });
}

void HorizonPanel::TileRead(int result, bool first) {
  if (result == static_cast<int>(TileResult::Cancelled)) return Finish();
  if (result != static_cast<int>(TileResult::Added)) {
    if (first && result == static_cast<int>(TileResult::CentreOutside))
      Ui().ShowMessage(Caption(CaptionKind::Warning), CatalogueText(480), MessageIcon::Warning);
    else
      ShowCannotSolve(reason_);
    // A neighbouring tile that cannot be used leaves the user the choice of another.
    if (first) return Finish();
    return AskForMissingData();
  }
  if (first) Ui().ShowMessage(CatalogueText(459), calculation_->SummaryText(), MessageIcon::Information);
  if (cancelFlag_) return Finish();
  StartCompute();
}

void HorizonPanel::StartCompute() {
  HorizonCalculation* calculation = calculation_.get();
  OffThread(
      kReadEnd, kProgressEnd,
      [calculation](const ComputationControl& control) {
        return calculation->Compute(control) ? kComputed : kStopped;
      },
      [this](int result) {
        if (result == kComputed) return AskForMissingData();
        if (result == kFault) ShowCannotSolve();
        Finish();
      });
}

// Sides still without data: the user may add the neighbouring tile, after which the
// profile is computed again over everything read; No finishes with what there is.
void HorizonPanel::AskForMissingData() {
  const std::vector<GridSide> sides = calculation_->MissingSides();
  if (sides.empty() ||
      Ui().Ask(Caption(CaptionKind::Question), MissingDataQuestion(sides.front()), QuestionButtons::YesNo) !=
          Answer::Yes)
    return Completed();
  const auto more = ChooseElevationFile();
  if (!more) return Completed();
  ReadTile(*more, false);
}

void HorizonPanel::Completed() {
  Ui().ShowMessage(Caption(CaptionKind::Information), calculation_->DoneText(), MessageIcon::Information);
  HorizonProfile& profile = CurrentHorizonProfile();
  const bool loaded = profile.Loaded, shown = profile.Shown;
  profile = calculation_->Result();
  profile.Loaded = loaded;
  profile.Shown = shown;
  emit profileComputed();
  ChooseAndSaveHorizonProfile(profile);
  lProfil_->setStyleSheet("color: blue;");
  lProfil_->setText(ToQ(CatalogueText(456)));
  Finish();
}

// A completed run closes the panel, as does a cancelled or failed one.
void HorizonPanel::Finish() {
  calculation_.reset();
  label17_->hide();
  SetRunning(false);
  hide();
}

void HorizonPanel::Aussteigen() {
  if (running_ && watcher_->isRunning()) {
    // The worker sees the flag before its next ray or block of rows; the panel
    // closes when it has stopped.
    cancelFlag_ = true;
    cancel_->setEnabled(false);
    return;
  }
  if (running_) cancelFlag_ = true;  // between two steps: the next one stops at once
  hide();
}

void HorizonPanel::CancelAndWait() {
  if (!running_) return;
  cancelFlag_ = true;
  watcher_->waitForFinished();
  QCoreApplication::sendPostedEvents(watcher_);
}

void HorizonPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragStart_ = event->position().toPoint();
  QGroupBox::mousePressEvent(event);
}

void HorizonPanel::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) {
    QPoint to = mapToParent(event->position().toPoint() - dragStart_);
    if (QWidget* host = parentWidget()) {
      to.setX(std::clamp(to.x(), 0, std::max(0, host->width() - width())));
      to.setY(std::clamp(to.y(), 0, std::max(0, host->height() - height())));
    }
    move(to);
  }
  QGroupBox::mouseMoveEvent(event);
}

}  // namespace skiagraf::gui
