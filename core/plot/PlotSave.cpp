#include "plot/PlotSave.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "base/UserInterface.h"
#include "model/TextFile.h"
#include "plot/DxfConverter.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// Splits "folder/name" at the last "/"; the folder keeps its "/".
std::pair<std::string, std::string> SplitFolder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::filesystem::path FolderOf(const std::string& path) {
  const std::string folder = SplitFolder(path).first;
  return folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
}

std::string& CurrentName() {
  static std::string name = "skiag.plt";
  return name;
}

void ReportNotSaved(const std::string& fileName) {
  Ui().ShowMessage(Caption(CaptionKind::Error), fileName + " :\n\r" + Message(53) + SaveFailureNote(),
                   MessageIcon::Error);
}

enum class WriteOutcome { Written, Failed, Refused };

// Runs the construction into the stream; Failed (after the message) when a write
// fails, Refused when the construction declined to draw.
WriteOutcome WriteConstruction(const RefusablePlotConstruction& construction, std::ostream& out, int k,
                               int lineWeight, const std::string& shownName) {
  try {
    HpglWriter writer(out, k, lineWeight);
    ScopedPlotFile open(writer);
    if (!construction(writer)) return WriteOutcome::Refused;
    // A drawing that stopped or was refused, or a coordinate that is not finite or
    // beyond the plotter's range, leaves no file, whatever the dial type.
    if (!writer.Rejection().empty()) {
      Ui().ShowMessage(Caption(CaptionKind::Error), shownName + " :\n\r" + writer.Rejection(), MessageIcon::Error);
      return WriteOutcome::Refused;
    }
    out.flush();
    if (!out) throw std::runtime_error("write error on the plot file");
  } catch (const std::exception&) {
    // A write that the system refused says why.
    if (const auto* buffer = dynamic_cast<const DescriptorBuffer*>(out.rdbuf()); buffer && !buffer->Failure().empty())
      NoteSaveFailure(buffer->Failure());
    ReportNotSaved(shownName);
    return WriteOutcome::Failed;
  }
  return WriteOutcome::Written;
}

// An HPGL file: written beside the target and put in its place only when the whole
// construction has been written, so that a refused dial or a failed write leaves an
// existing file as it was.
WriteOutcome WriteHpglFile(const RefusablePlotConstruction& construction, const std::string& path, int lineWeight) {
  ReplacementFile file(path);
  if (!file.IsOpen()) {
    ReportNotSaved(path);
    return WriteOutcome::Failed;
  }
  const WriteOutcome outcome = WriteConstruction(construction, file.Stream(), 1, lineWeight, path);
  if (outcome != WriteOutcome::Written) return outcome;
  if (!file.Commit()) {
    ReportNotSaved(path);
    return WriteOutcome::Failed;
  }
  return WriteOutcome::Written;
}

// The temporary HPGL file of a DXF save, made for this save (its owner removes it).
WriteOutcome WriteTemporaryFile(const RefusablePlotConstruction& construction, const TemporaryFile& file,
                                int lineWeight, const std::string& shownName) {
  DescriptorBuffer buffer(file.Descriptor());
  std::ostream out(&buffer);
  const WriteOutcome outcome = WriteConstruction(construction, out, hpgl::kDxfMultiplier, lineWeight, shownName);
  if (outcome == WriteOutcome::Written && !buffer.Flush()) {
    NoteSaveFailure(buffer.Failure());
    ReportNotSaved(shownName);
    return WriteOutcome::Failed;
  }
  return outcome;
}

}  // namespace

std::string PlotExtension(PlotFormat format) { return format == PlotFormat::Dxf ? "dxf" : "plt"; }

std::string CompletePlotFileName(const std::string& name, PlotFormat format) {
  const std::string extension = PlotExtension(format);
  auto [folder, file] = SplitFolder(name);
  if (file.empty()) return folder + "skiag." + extension;
  const auto dot = file.find('.');
  if (dot == std::string::npos) return folder + file + "." + extension;
  return folder + file.substr(0, dot + 1) + extension;
}

std::string CoordinateListFileName(const std::string& plotFileName) {
  auto [folder, file] = SplitFolder(plotFileName);
  if (file.empty()) return {};
  const auto dot = file.find('.');
  if (dot == std::string::npos) return folder + file + ".txt";
  return folder + file.substr(0, dot + 1) + "txt";
}

void RemoveStaleTemporaryFile() { RemoveStaleTemporaries("."); }

const std::string& CurrentPlotFileName() { return CurrentName(); }
void SetCurrentPlotFileName(const std::string& name) { CurrentName() = name; }

bool FootInsideDrawing(double x, double y, double clientWidth, double clientHeight) {
  return x > 0 && y > 0 && x <= clientWidth && y <= clientHeight;
}

bool AskCancelForFootOutside(MessageIcon icon) {
  return Ui().Ask(Caption(CaptionKind::Attention), Message(15), QuestionButtons::YesNo, icon) == Answer::Yes;
}

bool WarnIfCoordinateListExists(const std::string& listFileName) {
  std::error_code ignored;
  if (listFileName.empty() || !std::filesystem::exists(listFileName, ignored)) return false;
  Ui().ShowMessage(Caption(CaptionKind::Warning), Message(28) + listFileName, MessageIcon::Warning);
  return true;
}

PlotSaveResult SavePlotFile(const PlotConstruction& construction, PlotFormat format, const std::string& fileName,
                            const PlotSaveOptions& options) {
  return SavePlotFileUnlessRefused(
      [&construction](HpglWriter& writer) {
        construction(writer);
        return true;
      },
      format, fileName, options);
}

PlotSaveResult SavePlotFileUnlessRefused(const RefusablePlotConstruction& construction, PlotFormat format,
                                         const std::string& fileName, const PlotSaveOptions& options) {
  PlotSaveResult result;
  result.fileName = fileName;
  SetCurrentPlotFileName(fileName);
  if (format == PlotFormat::Hpgl) {
    if (WriteHpglFile(construction, fileName, options.lineWeight) != WriteOutcome::Written) return result;
    Ui().ShowMessage(Caption(CaptionKind::Information),
                     "\r\n       File " + SplitFolder(fileName).second + Message(58) + "     ",
                     MessageIcon::Information);
    result.saved = true;
    return result;
  }
  // The HPGL goes into a file of its own beside the DXF, made for this save, so that
  // no file of the user's is overwritten or removed; it is removed however the save ends.
  TemporaryFile hpgl(FolderOf(fileName), kPlotTemporaryPrefix);
  if (!hpgl.IsOpen()) {
    ReportNotSaved(fileName);
    return result;
  }
  if (WriteTemporaryFile(construction, hpgl, options.lineWeight, fileName) != WriteOutcome::Written) return result;
  DxfFileConversion conversion = ConvertHpglToDxf(hpgl.Path(), fileName, options.lineWeight, options.dxfUnitScale);
  ShowMessages(conversion.messages);
  result.conversionLog = std::move(conversion.log);
  result.saved = conversion.written && conversion.converted;
  return result;
}

std::optional<std::string> ChoosePlotFileName(PlotFormat format) {
  FileChoice choice;
  choice.title = Caption(CaptionKind::SaveGraphics);
  choice.filter = format == PlotFormat::Dxf ? "DXF (*.dxf)|*.dxf" : "HPGL (*.plt)|*.plt";
  choice.initialName = CompletePlotFileName(CurrentPlotFileName(), format);
  choice.defaultExtension = PlotExtension(format);
  return Ui().ChooseSaveFile(choice);
}

PlotSaveResult ChooseAndSavePlotFile(const PlotConstruction& construction, PlotFormat format,
                                     const PlotSaveOptions& options) {
  auto name = ChoosePlotFileName(format);
  if (!name) return {};
  return SavePlotFile(construction, format, *name, options);
}

}  // namespace skiagraf
