#pragma once

#include <span>

#include "draw/Surface.h"
#include "model/DialSettings.h"
#include "plot/Hpgl.h"

namespace skiagraf {

struct DrawingView;
struct DialPlotRequest;
class CoordinateListTarget;

// The one table of dial types. Every type and sub-kind the program knows has one
// entry: how the settings record names it, how the windows show it, what the drawing
// window lets the user do with it, which routines draw it and which rules printing
// applies to it. Adding a dial type means writing its folder under core/dials and one
// entry here; the windows, the command line, the plot saver and the print code read
// the entry instead of comparing letters.

// A canvas construction: draws the whole dial of the record on the surface, in screen
// or print mode, with the view state of the drawing window.
using DialConstruction = void (*)(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s);

// A plot-file routine: writes the record's dial into the open HPGL file, with the
// placements of the drawing window and, where the type offers one, the coordinate
// list. Returns false when it refused (after telling the user) and wrote nothing.
using DialPlotRoutine = bool (*)(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                                 CoordinateListTarget* list);

// The instrument model of a type (shadow/ShadowModel.h): the construction as the
// drawing window's canvas of width x height pixels shows it with the view's foot and
// zoom, and the physical dial (shadow-casting element and face) in the drawing's
// millimetres, so that the sun's shadow can be cast and read off the drawn lines.
struct DialShadowModel;
using DialShadowRoutine = DialShadowModel (*)(const DialSettings& s, double width, double height,
                                             const DrawingView& view);

// Which field of the record tells the sub-kinds of one letter apart.
enum class DialSubKind {
  None,
  UmbrellaOrientation,  // UmbrellaMode on; kind 0 horizontal 'h', 1 inclining 'i', 2 vertical 'v'
  CylinderKind,         // 'z': 0 shepherd's dial, 1 hat dial, 2 cylinder with polar style
  AltitudeDialKind,     // 'q': 0 quadrant, 1 and 2 the Habermel dials
  AzimuthCircles,       // 'a': 0 date circles; 1, 2, 3 altitude circles with spacing 0, 1, 2
};

// What the drawing window offers for a type.
struct DialTypeTraits {
  bool planarFace = false;      // a plane face with a gnomon (planar and umbrella dials)
  bool polarStyle = false;      // a polar style: style information, angles table, style triangle
  bool movableFoot = false;     // a left click places the gnomon foot
  bool placementHints = false;  // the hint panel tells how to place gnomon and text
  bool movableText = true;      // Alt + click places the text block
  double textBoxWidth = 0.33;   // width of the placed text block, as part of the canvas width
  bool footAtLowerCentre = false;  // the foot starts at the lower centre, zoom 1
  bool linesToStyleFoot = false;   // hour lines may be continued to the style foot S
  bool coordinateList = false;     // the plot file can carry a coordinate list
  bool mapLayers = false;          // coastlines and borders can be drawn onto it
  bool mapScale = false;           // the map-scale slider is shown
  bool expertPanel = false;        // the expert panel of the drawing window
  bool expertOnly = false;         // offered only in expert mode
  bool wallDeclination = false;    // the face has a wall declination of its own
  bool wallInclination = false;    // the face has an inclination of its own
  bool temporalHourLines = false;  // reads TemporalHourLines instead of TemporalHours
  bool plotGridQuestion = false;   // saving a plot file asks for the coordinate grid
};

// Rules of the print and save commands.
struct DialPrintRules {
  // Printing asks before a page whose gnomon foot lies outside the canvas.
  bool askFootOutside = false;
  // Saving a plot file asks the same.
  bool askFootOutsideOnSave = false;
  // Temporal hours far north or south. The construction draws only a notice above
  // `temporalHoursLatitudeLimit`; the print command refuses the dial already above
  // `printTemporalHoursLatitudeLimit`, before the printer is set up. The two commands
  // are specified with these two values; 0: no such limit.
  double temporalHoursLatitudeLimit = 0;
  double printTemporalHoursLatitudeLimit = 0;
  // The dial-data lines of the angles-table page: at most lineCap lines are taken, two
  // of them dropped, and the rest cut to dataLines.
  int anglesPageLineCap = 10;
  int anglesPageDataLines = 10;
  bool substyleNote = true;  // the page explains the angle of the sub-style
  // Unit scale of the DXF conversion of the plot file: 1000 where the plot routine
  // writes with the DXF mode's unit multiplier 25 (25 x 40 units per millimetre), 40
  // where it always writes plain plotter units. A type whose plot file depends on
  // the record names a routine instead, which then decides.
  double dxfUnitScale = 40;
  double (*dxfUnitScaleOf)(const DialSettings& s) = nullptr;
};

struct DialTypeEntry {
  const char* id;       // a stable name for tests and messages ("planar-vertical", ...)
  char letter;          // DialTypeCode; 0 for the ham dial, which has no letter
  DialSubKind subKind;  // the field that tells the sub-kinds apart
  int kind;             // its value for this entry; -1 when the entry covers every value
  int listItem;         // the item of the dial-type list (expert mode on)
  int kindText;         // catalogue text naming the sub-kind, 0 when the list item names it
  int captionTitle;     // title that completes " Konstruktion einer ", 0 none
  int captionTitle2;    // a second title appended to it, 0 none
  int helpTopic;        // help topic of the dial-type list item
  int picture;          // picture of the dial-type window, 0 none
  int pictureWidth, pictureHeight;
  DialTypeTraits traits;
  DialPrintRules print;
  DialConstruction construct;  // nullptr: no construction yet
  DialPlotRoutine plot;        // nullptr: no plot file yet
  const char* notBuiltReason;  // why construction or plot file is missing, for the checks
  DialShadowRoutine shadowModel = nullptr;  // nullptr: no instrument model yet

  bool Constructed() const { return construct != nullptr; }
};

// Every entry, in the order of the dial-type list.
std::span<const DialTypeEntry> DialTypes();

// The entry of the record's type and sub-kind; nullptr for a letter that names no
// dial type (any such letter draws nothing).
const DialTypeEntry* FindDialType(const DialSettings& s);
// The first entry of a dial-type list item (0..14); nullptr outside the list.
const DialTypeEntry* DialTypeOfItem(int item);
// The entry by its id; nullptr when there is none.
const DialTypeEntry* DialTypeById(const char* id);

// Shorthands for the callers: the entry's traits and rules, or those of an unknown
// type (nothing offered, no limits).
const DialTypeTraits& TraitsOf(const DialSettings& s);
const DialPrintRules& PrintRulesOf(const DialSettings& s);

// The temporal-hour option that the record's dial type reads.
bool TemporalHoursChosen(const DialSettings& s);

// The unit scale of the DXF conversion of the record's plot file (its entry's print
// rules; 40 for a letter that names no type).
double DxfUnitScaleOf(const DialSettings& s);

// Whether the record's temporal hours lie beyond the type's latitude limit, so that
// the construction draws only a notice.
bool TemporalHoursBeyondLimit(const DialSettings& s);
// Whether the print command refuses the record's dial for its temporal hours.
bool TemporalHoursRefusedForPrint(const DialSettings& s);

// Makes the record show the entry: its letter, sub-kind field and umbrella flag, as
// the windows and the command line choose a type (the change rules of the record
// apply). Nothing happens for the ham dial.
void SelectDialTypeEntry(DialSettings& s, const DialTypeEntry& entry);

// Without expert mode a type that only expert mode offers gives way to the
// horizontal dial.
void LeaveExpertOnlyType(DialSettings& s);

// List items that the parameter window's Sawyer page switches between.
constexpr int kSawyerItem = 11;
constexpr int kPeaucellierItem = 12;

// Whether the record shows the type of a dial-type list item.
bool IsDialTypeOfItem(const DialSettings& s, int item);

// The help topic of a dial-type list item; 0 outside the list or for the ham dial.
int DialTypeHelpTopic(int item);

// The umbrella orientation letter of the umbrella's sub-choice 0, 1, 2 ('h', 'i', 'v')
// and back; 0 and -1 outside.
char UmbrellaLetterOfItem(int item);
int UmbrellaItemOf(char letter);

}  // namespace skiagraf
