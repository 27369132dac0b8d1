/*
 * Shows the sun's shadow of the gnomon for a chosen date and clock minute, in one of three time
 * kinds. ConstructionChanged stores the dial settings, canvas size and view, and drops the
 * instrument model. Recompute rebuilds the model lazily when the shadow is shown, simulates the
 * shadow for the sun ray, puts the report text in a label and emits ShadowChanged. The canvas
 * owner then calls Paint. A timer advances the time slider, and each slider move recomputes.
 */
#include "ShadowPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <cmath>

#include "Recaption.h"
#include "astro/Ephemeris.h"
#include "dials/DialShadow.h"
#include "dials/common/DialText.h"

namespace skiagraf::gui {

namespace {

// Picks the German or the English text through Bilingual and converts it from UTF-8.
QString L(const char* german, const char* english) { return QString::fromUtf8(Bilingual(german, english)); }

// The shadow's own colour, apart from every pen of the palette's defaults.
const QColor kShadow(90, 40, 160);
// The fill colour of the shadow tip's dot.
const QColor kTip(230, 60, 0);

constexpr int kMinutesPerDay = 24 * 60;
// The timer fires every tenth of a second, which is the unit the tempo combo box is described in.
constexpr int kTickMs = 100;

}  // namespace

ShadowPanel::ShadowPanel(QWidget* parent) : QGroupBox(parent) {
  setObjectName("PSchatten");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(3);
  ChBSchatten_ = new QCheckBox(this);
  ChBSchatten_->setObjectName("ChBSchatten");
  DateSchatten_ = new QDateEdit(QDate::currentDate(), this);
  DateSchatten_->setObjectName("DateSchatten");
  DateSchatten_->setDisplayFormat("yyyy-MM-dd");
  DateSchatten_->setDateRange(QDate(1300, 1, 1), QDate(2500, 12, 31));
  DateSchatten_->setCalendarPopup(true);
  TrackBarZeit_ = new QSlider(Qt::Horizontal, this);
  TrackBarZeit_->setObjectName("TrackBarZeit");
  // The slider counts minutes after midnight, 0–1439, moves an hour per page step and starts at
  // noon.
  TrackBarZeit_->setRange(0, kMinutesPerDay - 1);
  TrackBarZeit_->setPageStep(60);
  TrackBarZeit_->setValue(12 * 60);
  LZeit_ = new QLabel(this);
  LZeit_->setObjectName("LZeit");
  CBZeitart_ = new QComboBox(this);
  CBZeitart_->setObjectName("CBZeitart");
  BtnAbspielen_ = new QPushButton(this);
  BtnAbspielen_->setObjectName("BtnAbspielen");
  BtnAbspielen_->setCheckable(true);
  CBTempo_ = new QComboBox(this);
  CBTempo_->setObjectName("CBTempo");
  BtnJetzt_ = new QPushButton(this);
  BtnJetzt_->setObjectName("BtnJetzt");
  LSchattenAnzeige_ = new QLabel(this);
  LSchattenAnzeige_->setObjectName("LSchattenAnzeige");
  LSchattenAnzeige_->setWordWrap(true);
  LSchattenAnzeige_->setMinimumHeight(76);
  LSchattenAnzeige_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  timer_ = new QTimer(this);
  timer_->setObjectName("TimerSchatten");
  timer_->setInterval(kTickMs);

  grid->addWidget(ChBSchatten_, 0, 0, 1, 2);
  grid->addWidget(DateSchatten_, 1, 0, 1, 2);
  grid->addWidget(TrackBarZeit_, 2, 0, 1, 2);
  grid->addWidget(LZeit_, 3, 0);
  grid->addWidget(CBZeitart_, 3, 1);
  grid->addWidget(BtnAbspielen_, 4, 0);
  grid->addWidget(CBTempo_, 4, 1);
  grid->addWidget(BtnJetzt_, 5, 0, 1, 2);
  grid->addWidget(LSchattenAnzeige_, 6, 0, 1, 2);

  connect(ChBSchatten_, &QCheckBox::toggled, this, &ShadowPanel::ChBSchattenClick);
  connect(DateSchatten_, &QDateEdit::dateChanged, this, [this] { Recompute(); });
  // Slider moves go through SetTime, which also updates the clock label; date and time-kind
  // changes only recompute.
  connect(TrackBarZeit_, &QSlider::valueChanged, this, &ShadowPanel::SetTime);
  connect(CBZeitart_, &QComboBox::currentIndexChanged, this, [this] { Recompute(); });
  connect(BtnAbspielen_, &QPushButton::clicked, this, &ShadowPanel::BtnAbspielenClick);
  connect(BtnJetzt_, &QPushButton::clicked, this, &ShadowPanel::BtnJetztClick);
  connect(timer_, &QTimer::timeout, this, &ShadowPanel::Tick);
  // Recaption fills the combo boxes first. ChBSchattenClick then disables the controls, because
  // the check box starts unchecked.
  Recaption();
  ChBSchattenClick();
}

bool ShadowPanel::ShadowShown() const { return ChBSchatten_->isChecked(); }

void ShadowPanel::Recaption() {
  setTitle(L("Schatten", "Shadow"));
  ChBSchatten_->setText(L("Schatten zeigen", "Show shadow"));
  // The indices are saved before clearing. On the first call both are -1, so the defaults are
  // index 2: zone time, and 5 minutes per tick.
  const int kind = CBZeitart_->currentIndex();
  const int tempo = CBTempo_->currentIndex();
  {
    // Blocking signals keeps clear and addItems from running Recompute for every step.
    const QSignalBlocker block(CBZeitart_);
    CBZeitart_->clear();
    // In the order of the time kinds: apparent, mean, zone time.
    CBZeitart_->addItems({L("WOZ", "apparent"), L("MOZ", "mean"), L("Zonenzeit", "zone time")});
    CBZeitart_->setCurrentIndex(kind < 0 ? 2 : kind);
  }
  {
    const QSignalBlocker block(CBTempo_);
    CBTempo_->clear();
    // Minutes of the day per tenth of a second.
    for (int minutes : {1, 2, 5, 10}) CBTempo_->addItem(QString("%1 min").arg(minutes), minutes);
    CBTempo_->setCurrentIndex(tempo < 0 ? 2 : tempo);
  }
  BtnAbspielen_->setText(BtnAbspielen_->isChecked() ? L("Anhalten", "Pause") : L("Abspielen", "Play"));
  BtnJetzt_->setText(L("Jetzt", "Now"));
  CBTempo_->setToolTip(L("Minuten des Tages je Zehntelsekunde beim Abspielen",
                         "Minutes of the day per tenth of a second while playing"));
  ShowTimeText();
  Recompute();
}

void ShadowPanel::ChBSchattenClick() {
  const bool on = ChBSchatten_->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{DateSchatten_, TrackBarZeit_, CBZeitart_, BtnAbspielen_, CBTempo_,
                                                    BtnJetzt_})
    w->setEnabled(on);
  // Turning the shadow off also stops playback and resets the play button.
  if (!on) {
    timer_->stop();
    BtnAbspielen_->setChecked(false);
    BtnAbspielen_->setText(L("Abspielen", "Play"));
  }
  Recompute();
}

void ShadowPanel::BtnAbspielenClick() {
  if (BtnAbspielen_->isChecked())
    timer_->start();
  else
    timer_->stop();
  BtnAbspielen_->setText(BtnAbspielen_->isChecked() ? L("Anhalten", "Pause") : L("Abspielen", "Play"));
}

void ShadowPanel::Tick() {
  const int step = CBTempo_->currentData().toInt();
  // Wraps at midnight without changing the date: 23:58 with a 5-minute step gives (1438 + 5) %
  // 1440 = 3, which is 00:03. If the item data is missing, toInt gives 0, so max(1, …) still
  // advances one minute.
  TrackBarZeit_->setValue((TrackBarZeit_->value() + std::max(1, step)) % kMinutesPerDay);
}

void ShadowPanel::BtnJetztClick() {
  // The computer's clock as zone time of the design's zone meridian (east negative).
  const QDateTime utc = QDateTime::currentDateTimeUtc();
  // Subtracting meridian/15 hours turns UTC into zone time, with east negative: meridian -15 adds
  // one hour. Seconds are dropped. For example, 23:30 UTC at -15 gives 24.5, which becomes 00:30
  // on the next day.
  const double zoneHours = utc.time().hour() + utc.time().minute() / 60.0 - settings_.ZoneMeridian / 15.0;
  QDate date = utc.date();
  double hours = zoneHours;
  if (hours < 0) {
    hours += 24;
    date = date.addDays(-1);
  } else if (hours >= 24) {
    hours -= 24;
    date = date.addDays(1);
  }
  // Only the date's signal is blocked. The time-kind and slider changes below may recompute on
  // their own, and the final Recompute covers the case where neither value changed.
  const QSignalBlocker block(DateSchatten_);
  DateSchatten_->setDate(date);
  CBZeitart_->setCurrentIndex(static_cast<int>(TimeKind::Zone));
  // Hours just under 24 can round to 1440 minutes, and the modulo turns that into 0.
  TrackBarZeit_->setValue(static_cast<int>(std::lround(hours * 60)) % kMinutesPerDay);
  Recompute();
}

void ShadowPanel::SetTime(int) {
  ShowTimeText();
  Recompute();
}

void ShadowPanel::ShowTimeText() {
  const int m = TrackBarZeit_->value();
  // Shows the minutes as zero-padded HH:MM: 810 gives "13:30".
  LZeit_->setText(QString("%1:%2").arg(m / 60, 2, 10, QChar('0')).arg(m % 60, 2, 10, QChar('0')));
}

void ShadowPanel::ConstructionChanged(const DialSettings& s, QSize canvas, const DrawingView& view) {
  settings_ = s;
  canvas_ = canvas;
  view_ = view;
  // The stored copy has no messages or angles target, so building the model later works without
  // them.
  view_.messages = nullptr;
  view_.angles = nullptr;
  // The model is dropped here and rebuilt by the next Recompute for this construction. Before the
  // first construction, modelWanted_ stays false and nothing is shown.
  modelWanted_ = true;
  model_.reset();
  Recompute();
}

void ShadowPanel::Recompute() {
  // The report is cleared first, so Paint draws nothing after any of the early returns below.
  report_.reset();
  if (!ShadowShown() || !modelWanted_) {
    LSchattenAnzeige_->clear();
    emit ShadowChanged();
    return;
  }
  if (!model_) model_ = ShadowModelFor(settings_, canvas_.width(), canvas_.height(), view_);
  if (!model_) {
    LSchattenAnzeige_->setText(L("Für diesen Sonnenuhrtyp gibt es noch kein Schattenmodell.",
                                 "This dial type has no shadow model yet."));
    emit ShadowChanged();
    return;
  }
  const QDate d = DateSchatten_->date();
  // The day of the year in the calendar of its year, as the sun-position window counts it.
  const double day = ModifiedJulianDate(d.day(), d.month(), d.year(), 0.0) - ModifiedJulianDate(0, 1, d.year(), 0.0);
  // Clamps a combo index of -1 to the first time kind.
  const auto kind = static_cast<TimeKind>(std::max(0, CBZeitart_->currentIndex()));
  // Slider minutes become hours: 810 gives 13.5.
  const SunRay sun = SunRayAt(kind, d.year(), day, TrackBarZeit_->value() / 60.0, settings_.Latitude,
                              settings_.Longitude, settings_.ZoneMeridian);
  report_ = SimulateShadow(*model_, sun);
  LSchattenAnzeige_->setText(ToQ(ShadowReportLines(*report_)).join('\n'));
  emit ShadowChanged();
}

void ShadowPanel::Paint(QPainter& painter) const {
  // Nothing is drawn without a report or model, or when the simulated cast reports no shadow. save
  // and restore keep the caller's painter state.
  if (!report_ || !model_ || !report_->cast.Cast()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kShadow, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  // Each outline polyline is mapped point by point to device coordinates through the model's page.
  // The first point starts the path and the others extend it.
  for (const auto& line : report_->cast.outline) {
    QPainterPath path;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const PointD p = model_->page.ToDevice(line[i]);
      if (i == 0)
        path.moveTo(p.x, p.y);
      else
        path.lineTo(p.x, p.y);
    }
    painter.drawPath(path);
  }
  const PointD tip = model_->page.ToDevice(report_->cast.tip);
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(kTip);
  // The tip is a dot with a 5-pixel radius and a white rim, drawn over the outline.
  painter.drawEllipse(QPointF(tip.x, tip.y), 5, 5);
  painter.restore();
}

}  // namespace skiagraf::gui
