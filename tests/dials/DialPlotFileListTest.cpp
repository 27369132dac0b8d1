// The save of the drawing window with a coordinate list file: what the user is told
// when the list cannot be written, or when the type has no list.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/UserInterface.h"
#include "dials/DialPlotFile.h"
#include "dials/DialTypeRegistry.h"
#include "model/DialSettings.h"
#include "text/Language.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DialPlotFileListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCurrentLanguage(Language::German);
    std::string pattern = (fs::temp_directory_path() / "skiag-plot-list-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  DialPlotRequest Request(PlotFormat format) const {
    DialPlotRequest r;
    r.format = format;
    r.fileName = (dir / "dial.plt").string();
    r.grid.ask = false;
    r.coordinates = CoordinateOutput::TextFile;
    r.coordinateFileName = (dir / "dial.txt").string();
    return r;
  }
  ScriptedUserInterface ui;
  ScopedUserInterface scoped{ui};
  fs::path dir;
};

DialSettings Of(const char* id) {
  DialSettings s = DefaultDialSettings();
  SelectDialTypeEntry(s, *DialTypeById(id));
  return s;
}

// A file system of one page over `folder`, in a mount namespace of this process of its
// own; false where the system allows none. The old list takes the page, so that a new
// list finds the disk full while the drawing, elsewhere, still has room.
bool MountOnePage(const fs::path& folder) {
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4k") == 0;
}

// The window showed " gespeichert!" for the drawing beside a list that was never
// written. Now the list's failure is shown, nothing is shown as saved, and the old
// drawing and the old list stay as they were.
TEST_F(DialPlotFileListTest, AListThatCannotBeWrittenIsReportedAndNothingIsShownAsSaved) {
  const fs::path small = dir / "small";
  fs::create_directory(small);
  if (!MountOnePage(small)) GTEST_SKIP() << "no mount namespace for a full disk";
  for (const char* id : {"analemmatic", "planar-vertical", "planar-horizontal"}) {
    for (PlotFormat format : {PlotFormat::Hpgl, PlotFormat::Dxf}) {
      const DialSettings s = Of(id);
      DialPlotRequest r = Request(format);
      r.coordinateFileName = (small / "dial.txt").string();
      std::ofstream(r.fileName) << "the old drawing";
      std::ofstream(r.coordinateFileName) << "the old list";
      ui.shown.clear();
      const PlotSaveResult result = SaveDialPlotFile(s, r);
      EXPECT_FALSE(result.saved) << id;
      EXPECT_TRUE(ui.Showed(r.coordinateFileName + " :\n\r" + Message(53))) << id;
      EXPECT_FALSE(ui.Showed(Message(58))) << id << ": nothing is shown as saved";
      EXPECT_EQ(Bytes(r.coordinateFileName), "the old list") << id;
      EXPECT_EQ(Bytes(r.fileName), "the old drawing") << id;
      size_t files = 0;
      for ([[maybe_unused]] const auto& entry : fs::directory_iterator(small)) ++files;
      EXPECT_EQ(files, 1u) << id << ": no temporary file is left";
    }
  }
  ::umount2(small.c_str(), MNT_DETACH);
}

// A type whose plot file has no list: asking for one is refused with a message, and
// neither file is written.
TEST_F(DialPlotFileListTest, AListOfATypeWithoutOneIsRefused) {
  for (const DialTypeEntry& e : DialTypes()) {
    if (!e.plot || e.traits.coordinateList || e.letter == 0) continue;
    DialSettings s = DefaultDialSettings();
    SelectDialTypeEntry(s, e);
    ui.shown.clear();
    const DialPlotRequest r = Request(PlotFormat::Hpgl);
    EXPECT_FALSE(SaveDialPlotFile(s, r).saved) << e.id;
    EXPECT_TRUE(ui.Showed(r.coordinateFileName + " :\n\r" + Message(53))) << e.id;
    EXPECT_FALSE(fs::exists(r.fileName)) << e.id;
    EXPECT_FALSE(fs::exists(r.coordinateFileName)) << e.id;
  }
}

}  // namespace
}  // namespace skiagraf
