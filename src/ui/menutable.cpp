/*
 * Builds the menu bar as one constant array of rows in tree order and hands it out as a span
 * through menuTable(). Each row comes from one of five small helpers that fill the same eight
 * fields (depth, name, caption, shortcut, visible, enabled, checkable, hasClick) with a preset for
 * that kind of row, so a row states only what its kind may vary. Depth gives nesting: 0 is a
 * top-level menu, and deeper numbers sit inside the menus and submenus listed above them.
 */
#include "ui/menutable.h"

#include <array>

namespace veq::ui {

namespace {

// Both are plain false. They name the bool arguments so a row reads kHidden or kDisabled instead
// of a bare false, but because both are bool, putting one in the other's place still compiles.
constexpr bool kHidden = false;
constexpr bool kDisabled = false;

// Rows: depth, name, caption, shortcut, visible, enabled, checkable, hasClick.
constexpr MenuItem menu(int depth, std::string_view name, std::string_view caption, bool visible = true) {
  // A menu row never carries a shortcut, is always enabled, is never checkable and has no click of
  // its own; only its visibility varies, as for File, Tools and Help, which start hidden.
  return {depth, name, caption, {}, visible, true, false, false};
}
// An empty shortcut means none. To start an item disabled, the visible argument must be given too,
// as in mnuCloseFile's {}, true, kDisabled.
constexpr MenuItem item(int depth, std::string_view name, std::string_view caption, std::string_view shortcut = {},
                        bool visible = true, bool enabled = true) {
  return {depth, name, caption, shortcut, visible, enabled, false, true};
}
// An item that has no command.
constexpr MenuItem inert(int depth, std::string_view name, std::string_view caption, bool enabled) {
  // Always visible and never clickable, so no handler can be bound to it; only whether it looks
  // enabled is chosen per row.
  return {depth, name, caption, {}, true, enabled, false, false};
}
// The only helper that sets checkable, and it is always clickable too; the six strategy variant
// rows under SOP, SWP and PAS use it.
constexpr MenuItem variant(int depth, std::string_view name, std::string_view caption) {
  return {depth, name, caption, {}, true, true, true, true};
}
// A separator's caption is "-"; it is always enabled, and only whether it is shown can be chosen.
constexpr MenuItem separator(int depth, std::string_view name, bool visible = true) {
  return {depth, name, "-", {}, visible, true, false, false};
}

// The element type and count are deduced from the initializer, so adding or removing a row changes
// the array's size with no count to edit. Row order is the menus' order on screen.
constexpr std::array kMenu{
    menu(0, "mnuProject", "&Project"),
    item(1, "mnuProjectExit", "E&xit"),

    menu(0, "mnuFile", "&File", kHidden),
    item(1, "mnuNew", "&New", "Ctrl+N"),
    item(1, "mnuOpen", "&Open...", "Ctrl+O"),
    item(1, "mnuCloseFile", "&Close File", {}, true, kDisabled),
    separator(1, "mnuFileSep1"),
    item(1, "mnuSave", "&Save Input", {}, true, kDisabled),
    item(1, "mnuSaveAs", "Save Input &As...", {}, true, kDisabled),
    separator(1, "mnuFileSep2"),
    menu(1, "mnuPrint", "&Print"),
    item(2, "mnuPrintWorkspace", "Print &Workspace"),
    item(2, "mnuPrintToFile", "Print Results to &File...", "Ctrl+F", true, kDisabled),
    separator(2, "mnuPrintSep1"),
    menu(2, "mnuPrintResultsGridToFile", "Print Results Grid to File"),
    item(3, "mnuSOPSWPResultsGrid", "SOP/SWP Results Grid..."),
    item(3, "mnuPASResultsGrid", "PAS Results Grid..."),
    separator(1, "mnuFileSep3"),
    item(1, "mnuExit", "E&xit", "Ctrl+X"),

    menu(0, "mnuEdit", "&Edit"),
    item(1, "mnuAcceptDefaults", "Accept &Defaults", "Ctrl+D", true, kDisabled),
    item(1, "mnuClearDefaults", "&Clear Defaults", "Ctrl+C", true, kDisabled),
    separator(1, "mnuEditSep1", kHidden),
    item(1, "mnuClearDataInput", "C&lear Data Input", {}, kHidden, kDisabled),

    menu(0, "mnuVEQStrategy", "&Strategy"),
    menu(1, "mnuSOP", "S&OP"),
    variant(2, "mnuSOPwoZoning", "SOP w/o Zoning"),
    variant(2, "mnuSOPwZoning", "SOP w Zoning"),
    menu(1, "mnuSWP", "S&WP"),
    variant(2, "mnuSWPwoZoning", "SWP w/o Zoning"),
    variant(2, "mnuSWPwZoning", "SWP w Zoning"),
    menu(1, "mnuPAS", "P&AS"),
    variant(2, "mnuPASwoZoning", "PAS w/o Zoning"),
    variant(2, "mnuPASwZoning", "PAS w Zoning"),
    separator(1, "mnuStrategySep2"),
    inert(1, "mnuPersonAboard", "&Person Aboard", kDisabled),
    separator(1, "mnuStrategySep1", kHidden),
    item(1, "mnuClearStrategy", "Clear &Strategy", "Ctrl+S", kHidden, kDisabled),

    menu(0, "mnuRun", "&Run"),
    item(1, "mnuPerformAnalysis", "Perform &Analysis", "Ctrl+R", true, kDisabled),
    inert(1, "mnuShowResults", "&Show Results", kDisabled),
    separator(1, "mnuRunSep1"),
    item(1, "mnuClearResultsWindow", "C&lear Results Window", {}, true, kDisabled),

    menu(0, "mnuTools", "&Tools", kHidden),
    menu(1, "mnuParameters", "&Parameters"),
    item(2, "mnuNoOfZones", "No. Of &Zones", {}, true, kDisabled),
    separator(1, "mnuToolsSep1"),
    item(1, "mnuSetColor", "Set &Color"),
    item(1, "mnuSetDefaultColor", "Set &Default Colors"),
    item(1, "mnuSetVantrelColors", "Set Van&trel Colors"),
    separator(1, "mnuToolsSep2"),
    menu(1, "mnuGraphBackgroundColor", "&Graph Background Color"),
    item(2, "mnuGraphBackgroundColorBlack", "&Black"),
    item(2, "mnuGraphBackgroundColorBlue", "B&lue"),
    item(2, "mnuGraphBackgroundColorWhite", "&White"),
    separator(1, "mnuToolsSep3"),
    menu(1, "mnuLaunch", "&Launch..."),
    item(2, "mnuCalculator", "&Calculator"),

    menu(0, "mnuView", "&View"),
    menu(1, "mnuResultsGrid", "&Results Grid"),
    item(2, "mnuSOPSWPGrid", "SOP/SWP Grid &On", "Ctrl+A"),
    item(2, "mnuSOPSWPGridOff", "SOP/SWP Grid Off"),
    separator(2, "mnuResultsGridsSep1"),
    item(2, "mnuPASGrid", "PAS Grid O&n", "Ctrl+B", true, kDisabled),
    item(2, "mnuPASGridOff", "PAS Grid Off", {}, true, kDisabled),
    menu(1, "mnuEraseResultsGrids", "&Erase Results Grids"),
    item(2, "mnuSOPSWPGridErase", "SOP/SWP Grid Erase"),
    item(2, "mnuPASGridErase", "PAS Grid Erase", {}, true, kDisabled),
    separator(1, "mnuViewSep1"),
    item(1, "mnuResultsGraph", "Results &Graph"),
    item(1, "mnuEnlargedGraph", "&Enlarged Graph"),
    separator(1, "mnuViewSep2"),
    item(1, "mnuHideResutsGraph", "&Hide Results Graph"),

    menu(0, "mnuHelp", "&Help", kHidden),
    item(1, "mnuContents", "&Contents"),
    item(1, "mnuShowLogo", "&Show Logo"),
    separator(1, "mnuHelpSep1"),
    item(1, "mnuAbout", "&About..."),
};

}  // namespace

// The span points at a namespace-scope constant, so it stays valid for the whole run; callers see
// the rows in the order listed above.
std::span<const MenuItem> menuTable() { return kMenu; }

}  // namespace veq::ui
