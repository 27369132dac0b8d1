#include "dials/DialPlotFile.h"

#include <memory>
#include <stdexcept>

#include "base/UserInterface.h"
#include "dials/DialDispatch.h"
#include "dials/common/DialText.h"
#include "dials/planar/PlanarTracer.h"
#include "model/TextFile.h"
#include "text/Texts.h"

namespace skiagraf {

bool HasPlotWriter(const DialSettings& s) { return PlotRoutineFor(s) != nullptr; }

bool OffersCoordinateList(const DialSettings& s) { return TraitsOf(s).coordinateList; }

bool PlotFileAsksForGrid(const DialSettings& s, double zoom) {
  if (!HasPlotWriter(s)) return false;
  DrawingMessages refusal;
  if (TraitsOf(s).planarFace) return UmbrellaDialPossible(s, PlanarEntry(s, zoom), refusal);
  return TraitsOf(s).plotGridQuestion && !TemporalHoursBeyondLimit(s);
}

bool WriteRequestedDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& r,
                            CoordinateListTarget* list) {
  const DialPlotRoutine routine = PlotRoutineFor(s);
  return routine && routine(writer, s, r, list);
}

PlotSaveResult SaveDialPlotFile(const DialSettings& s, const DialPlotRequest& r) {
  if (!HasPlotWriter(s)) {
    Ui().ShowMessage(Caption(CaptionKind::Problem), NoConstructionMessage(), MessageIcon::Error);
    return {};
  }
  const auto listNotSaved = [&r] {
    Ui().ShowMessage(Caption(CaptionKind::Error), r.coordinateFileName + " :\n\r" + Message(53) + SaveFailureNote(),
                     MessageIcon::Error);
  };
  CoordinateListTarget* list = nullptr;
  std::unique_ptr<CoordinateListFile> file;
  if (r.coordinates == CoordinateOutput::TextFile && !r.coordinateFileName.empty()) {
    // A list asked for is written or the save fails: it is never left out silently.
    if (!OffersCoordinateList(s)) {
      Ui().ShowMessage(Caption(CaptionKind::Error),
                       r.coordinateFileName + " :\n\r" + Message(53) + " (" +
                           Bilingual("diese Sonnenuhr hat keine Koordinatenliste",
                                     "this type of dial has no coordinate list") + ")",
                       MessageIcon::Error);
      return {};
    }
    // The list would replace the drawing it was saved with.
    if (NamesSameFile(r.coordinateFileName, r.fileName)) {
      Ui().ShowMessage(Caption(CaptionKind::Error), r.coordinateFileName + " :\n\r" + Message(53) + " (" +
                           Bilingual("Zeichnung und Koordinatenliste wären dieselbe Datei",
                                     "the drawing and the coordinate list would be the same file") + ")",
                       MessageIcon::Error);
      return {};
    }
    try {
      file = std::make_unique<CoordinateListFile>(r.coordinateFileName);
      list = file.get();
    } catch (const std::exception&) {
      listNotSaved();
      return {};
    }
  } else if (r.coordinates == CoordinateOutput::Printer && OffersCoordinateList(s)) {
    list = r.printerList;
  }
  const DialPlotRequest& request = r;
  PlotSaveOptions options;
  options.lineWeight = r.lineWeight;
  options.dxfUnitScale = DxfUnitScaleOf(s);
  // The list is written out before the plot file takes its place: a list that cannot
  // be written (a full disk) stops the save, and the old plot file and the old list
  // stay as they were.
  bool listFailed = false;
  PlotSaveResult result = SavePlotFileUnlessRefused(
      [&](HpglWriter& writer) {
        if (!WriteRequestedDialPlot(writer, s, request, list)) return false;
        if (file && !file->Flush()) {
          listNotSaved();
          listFailed = true;
          return false;
        }
        return true;
      },
      r.format, r.fileName, options);
  // The list replaces an older one only beside a saved plot file.
  if (result.saved && file && !file->Commit()) {
    listNotSaved();
    listFailed = true;
  }
  result.coordinateListFailed = listFailed;
  return result;
}

}  // namespace skiagraf
