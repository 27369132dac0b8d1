#pragma once

#include <QPixmap>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ConstructionPrinter.h"
#include "Recaption.h"
#include "TaskWindow.h"
#include "tables/EotPairs.h"
#include "tables/TableExport.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPrinter;
class QPushButton;

namespace skiagraf::gui {

class HorizonPanel;
class MainWindow;
class RadioGroup;

// The tables-and-diagrams window (Tsset2): the annual tables (mode 8), the rise/set
// tables of a month or half a year (mode 1), their printing and export, and the
// panel of the equation-of-time pairs. The mode, the annual kind, the month, the
// span and the twilight kind live in SunState(); site and year in Settings().
// The diagrams of modes 16 and 32 are not in the program yet: their commands are
// greyed and say so.
class TablesWindow : public TaskWindow, public Recaptionable {
  Q_OBJECT

 public:
  explicit TablesWindow(MainWindow* frame = nullptr, QWidget* parent = nullptr);
  ~TablesWindow() override;

  // FormShow: builds and renders the table of the current mode.
  void FormShow();
  // ShowAnnualTable with the kind of the radio group (RGTabelleClick).
  void ShowAnnualTable(int kind);
  // ShowRiseSetTable with span, month and twilight kind from the controls.
  void ShowRiseSetTable();

  // The table list as shown, and what its export needs.
  const TableDocument& Table() const { return table_; }
  // The font size the table was rendered with, and the image's size.
  int RenderedPoints() const { return points_; }
  QSize ImageSize() const;

  // DruckListe: prints the current table; false when nothing was printed.
  bool DruckListe();
  // ButtonSaveClick: the export of the current table.
  void ButtonSaveClick();
  // The pairs panel: opened by chBSymm, its print and save buttons.
  void ChBSymmClick();
  bool EdJahrExit();
  bool BitBtn3Click();
  void BitBtnSaveClick();
  void Aussteigen();
  // The number of values per year chosen in CbZeilen.
  int PairsValueCount() const;

  // The horizon profile. zeig_pProfil (bhProfil) opens the calculation panel pProfil.
  void zeig_pProfil();
  HorizonPanel* ProfilePanel() const { return pProfil_; }
  // Loading a stored profile (ChbLoad): the file dialog, the file read into
  // CurrentHorizonProfile(); a profile of another site brings its site into the
  // settings and the centre of the panel. True when a profile was loaded.
  bool LoadProfile();
  // Ticking "show profile" (ChbProfil): without a profile in memory the user is asked
  // whether to load one. True when a profile is loaded and shown.
  bool ShowProfile(bool show);
  // A calculation still running is stopped before the window closes.
  bool CanClose() override;

  // Printing without the printer set-up dialog, onto another printer (tests, shots).
  void SetPrinterSetup(PrinterSetup setup) { setup_ = std::move(setup); }
  void SetPrinter(QPrinter* printer) { printer_ = printer; }

  bool CanPrintTask() const override { return true; }
  void PrintTask() override { DruckListe(); }
  void RecaptionOwn() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildWidgets();
  void BuildMenu();
  void UpdateVisibility();
  void RenderTable();  // draws table_ on tabImage
  QPrinter& Printer();

  MainWindow* frame_;
  TableDocument table_;
  int points_ = 0;
  QMenuBar* menu_ = nullptr;
  RadioGroup* rgTabelle_ = nullptr;
  QCheckBox* chBSymm_ = nullptr;
  RadioGroup* rgSonnauf_ = nullptr;
  QComboBox* chbMt_ = nullptr;
  RadioGroup* rgDawn1_ = nullptr;
  QWidget* panelTabelle_ = nullptr;
  QLabel* tabImage_ = nullptr;
  QPushButton* printT_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* close_ = nullptr;
  QGroupBox* psymm_ = nullptr;
  QLineEdit* edJahr_ = nullptr;
  QComboBox* cbZeilen_ = nullptr;
  HorizonPanel* pProfil_ = nullptr;
  int pairsYear_ = 2020;
  bool activated_ = false;
  PrinterSetup setup_;
  QPrinter* printer_ = nullptr;
  std::unique_ptr<QPrinter> ownPrinter_;
};

// Registers the window with the main window under "sset2".
void RegisterTablesWindow();

}  // namespace skiagraf::gui
