// Opens the program's main window with the drawing window of a design and saves a
// picture of the screen (run by hand under a virtual display, to look at drawings).
//   skiagraf-drawing-shot OUT.png [h|v|i|z|k|f|p|e|m] [umbrella] [michnik] [en] [lat=..] [gnomon=..] [decl=..] [incl=..] [all] [angles] [info]
//                         [print] [save|savedxf|coords] [tablepdf=OUT.pdf] [q] [size=WxH] [every=off]
// [save], [savedxf] and [coords] open the save panel as its commands do; [tablepdf=..]
// prints the angles-table page into a PDF file; [wait=MS] waits that long before the
// picture is taken (to try the window by hand or with xdotool meanwhile).
// Altitude dials: [ktemp] temporal hours of the altitude dial, [eot] hour lines with the
// equation of time, [zone] time at the zone meridian, [year] the whole year on the date
// axis, [noface] without the vertical plate, [axis=MM] the shepherd's date axis.
// Analemmatic dial (e): [face=0|1|2] ground, wall, with a horizontal dial; [etime=0..3]
// the time it reads. Sawyer dial (w): [stime=0..3] its time kind.
// Cylinder dials: [cyl=1] the hat dial, [cyl=2] the polar-style cylinder (after z).
// Quadrant [q] and azimuthal dial [a]: [qscale=N] the quadrant's date scale, [qzone]
// apparent time at the zone meridian, [qmean] with the equation of time, [qyear] the
// year-round band, [cal] calendar circles of the azimuthal dial, [altcircles=N] its
// altitude circles (0 equal, 1 horizontoscope, 2 stereographic); [ham] the ham-dial aid;
// [haber=1|2] the Habermel dial I or II.
// Two-position dial [c]: [expert] expert mode (needed for it), [orient=0|1|2] the face at
// position A, [vert2] a wall at position B.
// The sun's shadow: [shadow=YYYY-MM-DD] shows it on that date, [times=8,10.5,...] takes
// one picture per zone time (OUT-HHMM.png), [foot=X,Y] places the gnomon foot first.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QSlider>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "dials/DialTypeRegistry.h"
#include "ConstructionPrinter.h"
#include "DrawingPlotHooks.h"
#include "DrawingWindow.h"
#include "MainWindow.h"
#include "PainterSurface.h"
#include "dials/DialDispatch.h"
#include "dials/ham/HamDial.h"
#include "QtUserInterface.h"
#include "base/UserInterface.h"
#include "model/DialSettings.h"
#include "text/Language.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale::c());
  using namespace skiagraf;
  InitDialSettings(Settings());
  DialSettings& s = Settings();
  const QString out = argc > 1 ? argv[1] : "shot.png";
  bool angles = false, info = false, printPage = false;
  int saveCommand = 0;  // 1 HPGL, 2 DXF, 3 DXF with the coordinate list
  QString tablePdf;
  int waitMs = 300;
  QSize windowSize(1280, 1000);
  QString shadowDate;
  QStringList shadowTimes;
  std::optional<QPoint> foot;
  for (int i = 2; i < argc; ++i) {
    const QString a = argv[i];
    if (a.size() == 1) {
      // The first entry of the letter that is constructed (the shepherd's dial for
      // the cylinder letter).
      const char letter = a[0].toLatin1();
      s.DialTypeCode = letter;
      for (const DialTypeEntry& e : DialTypes())
        if (e.letter == letter && e.Constructed() && e.subKind != DialSubKind::UmbrellaOrientation) {
          SelectDialTypeEntry(s, e);
          break;
        }
    }
    else if (a == "umbrella") s.UmbrellaMode = true;
    else if (a == "michnik") s.BifilarClassicMichnik = true;
    else if (a == "en") SetCurrentLanguage(Language::English);
    else if (a.startsWith("lat=")) s.Latitude = a.mid(4).toDouble();
    else if (a.startsWith("gnomon=")) s.GnomonHeight = a.mid(7).toDouble();
    else if (a.startsWith("decl=")) s.WallDeclination = a.mid(5).toDouble();
    else if (a.startsWith("incl=")) s.WallInclination = s.ConeAxisInclination = a.mid(5).toDouble();
    else if (a == "all") {
      s.ApparentTimeLines = s.MeanTimeLines = s.MarkAnalemma = s.TemporalHours = true;
      s.BabylonianHours = s.ItalianHours = s.AltitudeLines = s.WholeHourDateLines = true;
    } else if (a == "none") {
      s.ApparentTimeLines = s.MeanTimeLines = s.MarkAnalemma = s.TemporalHours = false;
      s.BabylonianHours = s.ItalianHours = s.AltitudeLines = s.WholeHourDateLines = false;
    } else if (a == "app") s.ApparentTimeLines = true;
    else if (a == "mean") s.MeanTimeLines = true;
    else if (a == "ana") s.MarkAnalemma = true;
    else if (a == "temp") s.TemporalHours = true;
    else if (a == "bab") s.BabylonianHours = true;
    else if (a == "ital") s.ItalianHours = true;
    else if (a == "alt") s.AltitudeLines = true;
    else if (a == "whole") s.WholeHourDateLines = true;
    else if (a == "tofoot") s.HourLinesToStyleFoot = true;
    else if (a == "lmt") s.PlanarLocalTime = true;
    else if (a == "triangle") s.PolarTriangle = true;
    else if (a.startsWith("dates=")) s.DateLineMode = a.mid(6).toLatin1()[0];
    else if (a == "ktemp") s.TemporalHourLines = true;
    else if (a == "eot") s.CylinderEotConstruction = true;
    else if (a == "zone") s.LocalTime = false;
    else if (a == "year") s.MonthScaleDouble = true;
    else if (a == "noface") s.AddVerticalFace = false;
    else if (a.startsWith("axis=")) s.CylinderAxisLength = a.mid(5).toInt();
    else if (a.startsWith("face=")) s.AnalemmaticFace = a.mid(5).toInt();
    else if (a.startsWith("etime=")) s.AnalemmaticTimeKind = a.mid(6).toInt();
    else if (a.startsWith("stime=")) SelectSawyerTimeKind(s, a.mid(6).toInt());
    else if (a.startsWith("cyl=")) s.CylinderKind = a.mid(4).toInt();  // after z: 1 hat, 2 polar style
    else if (a.startsWith("qscale=")) s.QuadrantDateScale = a.mid(7).toInt();
    else if (a == "qzone") s.ZoneTime = true;
    else if (a == "qmean") s.MeanTimeConstruction = true;
    else if (a == "qyear") s.YearRoundBand = true;
    else if (a.startsWith("haber=")) s.AltitudeDialKind = a.mid(6).toInt(), s.ExpertMode = true;  // after q: 1 or 2
    else if (a == "cal") s.ZodiacDateCircles = false;
    else if (a.startsWith("altcircles=")) {  // after a: 0 equal, 1 horizontoscope, 2 stereographic
      s.AzimuthCircleKind = 1;
      s.AltitudeCircleSpacing = a.mid(11).toInt();
    }
    else if (a == "ham") SharedHamAid().on = true;
    else if (a == "expert") s.ExpertMode = true;
    else if (a == "vert2") s.SecondVertical = true;
    else if (a.startsWith("orient=")) s.ConeOrientation = a.mid(7).toInt();
    else if (a == "angles") angles = true;
    else if (a == "info") info = true;
    else if (a == "print") printPage = true;
    else if (a.startsWith("size=")) {
      const QStringList wh = a.mid(5).split('x');
      if (wh.size() == 2) windowSize = QSize(wh[0].toInt(), wh[1].toInt());
    } else if (a == "every=off") s.NumberEveryHour = false;
    else if (a == "save") saveCommand = 1;
    else if (a == "savedxf") saveCommand = 2;
    else if (a == "coords") saveCommand = 3;
    else if (a.startsWith("tablepdf=")) tablePdf = a.mid(9);
    else if (a.startsWith("wait=")) waitMs = a.mid(5).toInt();
    else if (a.startsWith("shadow=")) shadowDate = a.mid(7);
    else if (a.startsWith("times=")) shadowTimes = a.mid(6).split(',');
    else if (a.startsWith("foot=")) {
      const QStringList xy = a.mid(5).split(',');
      if (xy.size() == 2) foot = QPoint(xy[0].toInt(), xy[1].toInt());
    }
  }
  if (printPage) {
    // The construction in print mode on an A4 landscape page in tenths of a millimetre.
    QImage page(2970, 2100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    gui::PainterSurface surface(painter, page.width(), page.height());
    DrawingView view;
    DefaultPlanarPlacement(s, page.width(), page.height(), view);
    if (SharedHamAid().on) view.ham = &SharedHamAid();
    ConstructDial(surface, false, view, s);
    painter.end();
    return page.save(out) ? 0 : 1;
  }
  gui::QtUserInterface ui;
  ScopedUserInterface installed(ui);
  gui::RegisterDrawingWindow();
  gui::InstallDrawingPlotHooks();
  gui::MainWindow window;
  ui.SetParent(&window);
  window.resize(windowSize);
  window.show();
  QTimer::singleShot(300, [&] {
    auto* drawing = qobject_cast<gui::DrawingWindow*>(window.OpenTask("Form5"));
    QTimer::singleShot(300, [&, drawing] {
      if (drawing) {
        drawing->Konstruiere(gui::DrawingWindow::DrawMode::Fresh);
        if (angles) drawing->BitBtnWinkelClick(true);
        if (info) drawing->sInfo();
        if (saveCommand) drawing->dxfClick(saveCommand >= 2, saveCommand == 3);
        if (!tablePdf.isEmpty()) {
          QPrinter printer(QPrinter::HighResolution);
          printer.setOutputFormat(QPrinter::PdfFormat);
          printer.setOutputFileName(tablePdf);
          const HourLineAngleTable table = ComputeHourLineAngles(Settings(), drawing->Zoom());
          gui::PrintAnglesTable(printer, Settings(), table, drawing->Zoom(), drawing->windowTitle().toStdString(),
                                table.FooterTitle, {});
        }
      }
      if (drawing && foot) {
        drawing->View().foot = {static_cast<double>(foot->x()), static_cast<double>(foot->y())};
        drawing->Konstruiere();
      }
      if (drawing && !shadowDate.isEmpty()) {
        drawing->findChild<QCheckBox*>("ChBSchatten")->setChecked(true);
        drawing->findChild<QDateEdit*>("DateSchatten")->setDate(QDate::fromString(shadowDate, "yyyy-MM-dd"));
      }
      QTimer::singleShot(waitMs, [&, drawing] {
        if (drawing) std::printf("zoom %.6f\n", drawing->Zoom());
        if (drawing && !shadowTimes.isEmpty()) {
          auto* slider = drawing->findChild<QSlider*>("TrackBarZeit");
          for (const QString& t : shadowTimes) {
            const int minutes = static_cast<int>(t.toDouble() * 60 + 0.5);
            slider->setValue(minutes);
            QApplication::processEvents();
            QString name = out;
            name.replace(".png", QString("-%1%2.png").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0')));
            window.grab().save(name);
          }
        } else {
          window.grab().save(out);
        }
        app.quit();
      });
    });
  });
  return app.exec();
}
