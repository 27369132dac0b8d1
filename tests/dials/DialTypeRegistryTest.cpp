// The registry of dial types: every list item has its entries, every entry survives
// the settings file, the constructed ones draw, and the latitude limit of temporal
// hours is one value for the screen and the print command.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "base/UserInterface.h"
#include "dials/DialDispatch.h"
#include "dials/DialPlotFile.h"
#include "dials/DialTypeRegistry.h"
#include "dials/planar/PlanarDial.h"
#include "draw/RecordingSurface.h"
#include "model/SettingsFile.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

DialSettings Showing(const DialTypeEntry& e) {
  DialSettings s = DefaultDialSettings();
  s.ExpertMode = true;
  SelectDialTypeEntry(s, e);
  return s;
}

TEST(DialTypeRegistryTest, EveryListItemHasItsEntriesAndEachRecordFindsOne) {
  std::set<std::string> ids;
  for (int item = 0; item < kDialTypeItems; ++item) {
    const DialTypeEntry* first = DialTypeOfItem(item);
    ASSERT_NE(first, nullptr) << item;
    if (item == kUmbrellaItem || item == kHamDialItem) continue;
    EXPECT_EQ(first->letter, DialTypeLetterOfItem(item)) << item;
  }
  for (const DialTypeEntry& e : DialTypes()) {
    EXPECT_TRUE(ids.insert(e.id).second) << "id twice: " << e.id;
    if (e.letter == 0) continue;  // the ham dial is no type of the record
    EXPECT_TRUE(IsDialTypeLetter(e.letter)) << e.id;
    const DialSettings s = Showing(e);
    EXPECT_EQ(FindDialType(s), &e) << e.id;
    EXPECT_EQ(DialTypeItemOf(s), e.listItem) << e.id;
  }
  // Letters outside the table and the transient umbrella letter name no type.
  DialSettings s = DefaultDialSettings();
  for (char letter : std::string("sxA")) {
    s.DialTypeCode = letter;
    EXPECT_EQ(FindDialType(s), nullptr) << letter;
  }
}

TEST(DialTypeRegistryTest, EveryEntryRoundTripsThroughTheSettingsFile) {
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  for (const DialTypeEntry& e : DialTypes()) {
    if (e.letter == 0) continue;
    const DialSettings written = Showing(e);
    DialSettings read = DefaultDialSettings();
    read.ExpertMode = true;
    ReadSettingsLines(read, SettingsSnapshot(written, {}), "roundtrip.skiag");
    // The azimuthal circles are options of the record, not of the type text.
    read.AzimuthCircleKind = written.AzimuthCircleKind;
    read.AltitudeCircleSpacing = written.AltitudeCircleSpacing;
    EXPECT_EQ(FindDialType(read), &e) << e.id << " written as " << DialTypeText(written);
  }
}

TEST(DialTypeRegistryTest, ConstructedTypesDrawAndSayWhatTheyLack) {
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  int constructed = 0;
  for (const DialTypeEntry& e : DialTypes()) {
    if (!e.Constructed()) {
      EXPECT_EQ(e.plot, nullptr) << e.id;
      ASSERT_NE(e.notBuiltReason, nullptr) << e.id;
      EXPECT_FALSE(std::string(e.notBuiltReason).empty()) << e.id;
      continue;
    }
    ++constructed;
    DialSettings s = Showing(e);
    RecordingSurface r(1120, 790);
    DrawingView view;
    DefaultPlanarPlacement(s, 1120, 790, view);
    ASSERT_TRUE(ConstructDial(r, true, view, s)) << e.id;
    const size_t lines =
        r.OpsOfKind(RecordingSurface::Kind::Polyline).size() + r.OpsOfKind(RecordingSurface::Kind::Line).size();
    EXPECT_GE(lines, 3u) << e.id;
    EXPECT_TRUE(e.plot != nullptr || e.notBuiltReason) << e.id << ": no plot file and no reason";
    // The ham-dial aid is no type of the record: it goes over the record's dial.
    if (e.letter == 0) continue;
    EXPECT_EQ(HasPlotWriter(s), e.plot != nullptr) << e.id;
    EXPECT_EQ(ConstructionCaption(s).find(Title(3)), 0u) << e.id;
  }
  EXPECT_GE(constructed, 8);  // three planar, three umbrella, shepherd's and horizontal altitude dial
}

// Temporal hours far north or south: the construction draws only its notice beyond
// the limit its registry entry names, and the print command refuses beyond its own
// limit, which the entry names beside it; the two are read from the entry alone.
// The DXF conversion's unit scale comes from the entry: 1000 for the types whose plot
// routine writes with the DXF mode's multiplier 25 (the bifilar dial among them), 40
// for those that always write plain plotter units (the horizontal altitude dial among
// them); the quadrant decides by its sub-type and its variant setting.
TEST(DialTypeRegistryTest, DxfScaleByDialType) {
  struct Case {
    char type;
    int subType, variant;
    double scale;
  };
  for (const Case& c : {Case{'h', 0, 0, 1000}, Case{'v', 0, 0, 1000}, Case{'i', 0, 0, 1000}, Case{'c', 0, 0, 1000},
                        Case{'m', 0, 0, 1000}, Case{'p', 0, 0, 1000}, Case{'z', 0, 0, 1000}, Case{'q', 0, 0, 40},
                        Case{'q', 1, 0, 1000}, Case{'q', 0, 2, 1000}, Case{'q', 0, 1, 40}, Case{'a', 0, 0, 40},
                        Case{'f', 0, 0, 1000}, Case{'k', 0, 0, 40}, Case{'e', 0, 0, 1000}}) {
    DialSettings s = DefaultDialSettings();
    s.DialTypeCode = c.type;
    s.AltitudeDialKind = c.subType;
    s.QuadrantDateScale = c.variant;
    EXPECT_EQ(DxfUnitScaleOf(s), c.scale) << c.type << c.subType << c.variant;
  }
  for (int kind : {0, 1, 2}) {  // every cylinder kind
    DialSettings s = DefaultDialSettings();
    s.DialTypeCode = 'z';
    s.CylinderKind = kind;
    EXPECT_EQ(DxfUnitScaleOf(s), 1000) << kind;
  }
}

TEST(DialTypeRegistryTest, TemporalHourLimitsOfConstructionAndPrintComeFromTheEntry) {
  ScriptedUserInterface ui;
  ScopedUserInterface scoped(ui);
  for (const char* id : {"cylinder-shepherd", "horizontal-altitude", "quadrant", "azimuthal-date-circles"}) {
    const DialTypeEntry* e = DialTypeById(id);
    ASSERT_NE(e, nullptr);
    const double limit = e->print.temporalHoursLatitudeLimit, printLimit = e->print.printTemporalHoursLatitudeLimit;
    ASSERT_GT(limit, 0) << id;
    ASSERT_GT(printLimit, 0) << id;
    for (double latitude : {printLimit - 0.5, printLimit + 0.5, limit + 0.5, -(limit + 0.5)}) {
      DialSettings s = Showing(*e);
      s.Latitude = latitude;
      s.TemporalHours = s.TemporalHourLines = true;
      RecordingSurface r(1120, 790);
      DrawingView view;
      ConstructDial(r, true, view, s);
      bool notice = false;
      const std::string firstLine = Message(64).substr(0, Message(64).find('\n'));
      for (const auto* op : r.OpsOfKind(RecordingSurface::Kind::Text))
        notice = notice || op->text.find(firstLine) != std::string::npos;
      EXPECT_EQ(notice, std::fabs(latitude) > limit) << id << " at " << latitude;
      EXPECT_EQ(TemporalHoursBeyondLimit(s), notice) << id << " at " << latitude;
      EXPECT_EQ(TemporalHoursRefusedForPrint(s), std::fabs(latitude) > printLimit) << id << " at " << latitude;
      // Without temporal hours neither refuses.
      s.TemporalHours = s.TemporalHourLines = false;
      EXPECT_FALSE(TemporalHoursBeyondLimit(s) || TemporalHoursRefusedForPrint(s)) << id << " at " << latitude;
    }
  }
}

}  // namespace
}  // namespace skiagraf
