/*
 * Defines the menu bar once, as the X-macro VEQ_MENU_ROWS, and expands it twice: into the MenuId
 * enumerators and into the kMenuItems array. Both expansions follow the same row order, so an
 * item's enumerator value is its index in the array, which menuItem() and kMenuItemCount rely on.
 * Variant rows take their caption from the strategy table through MenuCaption, which also records
 * their kind. At compile time, kStrategyItems walks the array to map each strategy kind to its
 * variant item and the submenu above it, and menuIdNamed turns a name into its MenuId. A chosen
 * kind without exactly one item, or a missing name, fails constant evaluation.
 */
#pragma once
// The menu bar of the window as one table: every menu, submenu, item and
// separator in tree order, with its caption, shortcut and initial states.
// The same rows declare MenuId, so the code names an item by an enumerator and
// a misspelt name does not compile.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "model/state.h"
#include "model/strategy.h"

namespace veq::ui {

// Command and Variant items run a handler; the six strategy variants carry a
// check mark; an Inert item has no command.
enum class MenuKind : std::uint8_t { Menu, Command, Variant, Inert, Separator };

// Named bools for the visible and enabled columns of the table. Both columns are bool, so swapping
// them in a row would still compile.
inline constexpr bool kShown = true;
inline constexpr bool kHidden = false;
inline constexpr bool kEnabled = true;
inline constexpr bool kDisabled = false;

// A row's caption: its own text, or a strategy variant's caption from the
// strategy table, which also ties the item to its kind.
struct MenuCaption {
  // For a Variant row this is the strategy table's caption, not text written in the row.
  std::string_view text;
  // Stays None for plain-text captions, so only Variant rows carry a strategy kind into
  // MenuItem::variant.
  model::StrategyKind variant = model::StrategyKind::None;
  // Implicit so that a string literal in the table's caption column converts without a cast.
  constexpr MenuCaption(const char* caption) : text(caption) {}  // NOLINT(google-explicit-constructor)
  // Runs inside the constexpr initializer of kMenuItems, so model::strategy() must be usable in
  // constant evaluation.
  constexpr MenuCaption(model::StrategyKind kind) : text(model::strategy(kind).caption), variant(kind) {}  // NOLINT
};
// Shortens the enum's qualified name in the table's caption column. It is undefined after
// kMenuItems, so it does not outlive this header.
#define STRATEGY(kind) model::StrategyKind::kind

// clang-format off
// Rows: kind, depth (0: top-level menu; 1: in a menu; 2, 3: in submenus),
// name (the objectName), caption ("&" marks the access key; "-" is a
// separator; a strategy variant's is the strategy table's caption),
// shortcut (portable text such as "Ctrl+R"), visible, enabled.
#define VEQ_MENU_ROWS(ROW) \
  ROW(Menu,       0,  mnuProject,                    "&Project",                    "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuProjectExit,                "E&xit",                       "",        kShown,   kEnabled)  \
  ROW(Menu,       0,  mnuFile,                       "&File",                       "",        kHidden,  kEnabled)  \
  ROW(Command,    1,  mnuNew,                        "&New",                        "Ctrl+N",  kShown,   kEnabled)  \
  ROW(Command,    1,  mnuOpen,                       "&Open...",                    "Ctrl+O",  kShown,   kEnabled)  \
  ROW(Command,    1,  mnuCloseFile,                  "&Close File",                 "",        kShown,   kDisabled) \
  ROW(Separator,  1,  mnuFileSep1,                   "-",                           "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuSave,                       "&Save Input",                 "",        kShown,   kDisabled) \
  ROW(Command,    1,  mnuSaveAs,                     "Save Input &As...",           "",        kShown,   kDisabled) \
  ROW(Separator,  1,  mnuFileSep2,                   "-",                           "",        kShown,   kEnabled)  \
  ROW(Menu,       1,  mnuPrint,                      "&Print",                      "",        kShown,   kEnabled)  \
  ROW(Command,    2,  mnuPrintWorkspace,             "Print &Workspace",            "",        kShown,   kEnabled)  \
  ROW(Command,    2,  mnuPrintToFile,                "Print Results to &File...",   "Ctrl+F",  kShown,   kDisabled) \
  ROW(Separator,  2,  mnuPrintSep1,                  "-",                           "",        kShown,   kEnabled)  \
  ROW(Menu,       2,  mnuPrintResultsGridToFile,     "Print Results Grid to File",  "",        kShown,   kEnabled)  \
  ROW(Command,    3,  mnuSOPSWPResultsGrid,          "SOP/SWP Results Grid...",     "",        kShown,   kEnabled)  \
  ROW(Command,    3,  mnuPASResultsGrid,             "PAS Results Grid...",         "",        kShown,   kEnabled)  \
  ROW(Separator,  1,  mnuFileSep3,                   "-",                           "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuExit,                       "E&xit",                       "Ctrl+X",  kShown,   kEnabled)  \
  ROW(Menu,       0,  mnuEdit,                       "&Edit",                       "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuAcceptDefaults,             "Accept &Defaults",            "Ctrl+D",  kShown,   kDisabled) \
  ROW(Command,    1,  mnuClearDefaults,              "&Clear Defaults",             "Ctrl+C",  kShown,   kDisabled) \
  ROW(Separator,  1,  mnuEditSep1,                   "-",                           "",        kHidden,  kEnabled)  \
  ROW(Command,    1,  mnuClearDataInput,             "C&lear Data Input",           "",        kHidden,  kDisabled) \
  ROW(Menu,       0,  mnuVEQStrategy,                "&Strategy",                   "",        kShown,   kEnabled)  \
  ROW(Menu,       1,  mnuSOP,                        "S&OP",                        "",        kShown,   kEnabled)  \
  ROW(Variant,    2,  mnuSOPwoZoning,                STRATEGY(SopWithoutZoning),    "",        kShown,   kEnabled)  \
  ROW(Variant,    2,  mnuSOPwZoning,                 STRATEGY(SopWithZoning),       "",        kShown,   kEnabled)  \
  ROW(Menu,       1,  mnuSWP,                        "S&WP",                        "",        kShown,   kEnabled)  \
  ROW(Variant,    2,  mnuSWPwoZoning,                STRATEGY(SwpWithoutZoning),    "",        kShown,   kEnabled)  \
  ROW(Variant,    2,  mnuSWPwZoning,                 STRATEGY(SwpWithZoning),       "",        kShown,   kEnabled)  \
  ROW(Menu,       1,  mnuPAS,                        "P&AS",                        "",        kShown,   kEnabled)  \
  ROW(Variant,    2,  mnuPASwoZoning,                STRATEGY(PasWithoutZoning),    "",        kShown,   kEnabled)  \
  ROW(Variant,    2,  mnuPASwZoning,                 STRATEGY(PasWithZoning),       "",        kShown,   kEnabled)  \
  ROW(Separator,  1,  mnuStrategySep2,               "-",                           "",        kShown,   kEnabled)  \
  ROW(Inert,      1,  mnuPersonAboard,               "&Person Aboard",              "",        kShown,   kDisabled) \
  ROW(Separator,  1,  mnuStrategySep1,               "-",                           "",        kHidden,  kEnabled)  \
  ROW(Command,    1,  mnuClearStrategy,              "Clear &Strategy",             "Ctrl+S",  kHidden,  kDisabled) \
  ROW(Menu,       0,  mnuRun,                        "&Run",                        "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuPerformAnalysis,            "Perform &Analysis",           "Ctrl+R",  kShown,   kDisabled) \
  ROW(Inert,      1,  mnuShowResults,                "&Show Results",               "",        kShown,   kDisabled) \
  ROW(Separator,  1,  mnuRunSep1,                    "-",                           "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuClearResultsWindow,         "C&lear Results Window",       "",        kShown,   kDisabled) \
  ROW(Menu,       0,  mnuTools,                      "&Tools",                      "",        kHidden,  kEnabled)  \
  ROW(Menu,       1,  mnuParameters,                 "&Parameters",                 "",        kShown,   kEnabled)  \
  ROW(Command,    2,  mnuNoOfZones,                  "No. Of &Zones",               "",        kShown,   kDisabled) \
  ROW(Separator,  1,  mnuToolsSep1,                  "-",                           "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuSetColor,                   "Set &Color",                  "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuSetDefaultColor,            "Set &Default Colors",         "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuSetVantrelColors,           "Set Van&trel Colors",         "",        kShown,   kEnabled)  \
  ROW(Separator,  1,  mnuToolsSep2,                  "-",                           "",        kShown,   kEnabled)  \
  ROW(Menu,       1,  mnuGraphBackgroundColor,       "&Graph Background Color",     "",        kShown,   kEnabled)  \
  ROW(Command,    2,  mnuGraphBackgroundColorBlack,  "&Black",                      "",        kShown,   kEnabled)  \
  ROW(Command,    2,  mnuGraphBackgroundColorBlue,   "B&lue",                       "",        kShown,   kEnabled)  \
  ROW(Command,    2,  mnuGraphBackgroundColorWhite,  "&White",                      "",        kShown,   kEnabled)  \
  ROW(Separator,  1,  mnuToolsSep3,                  "-",                           "",        kShown,   kEnabled)  \
  ROW(Menu,       1,  mnuLaunch,                     "&Launch...",                  "",        kShown,   kEnabled)  \
  ROW(Command,    2,  mnuCalculator,                 "&Calculator",                 "",        kShown,   kEnabled)  \
  ROW(Menu,       0,  mnuView,                       "&View",                       "",        kShown,   kEnabled)  \
  ROW(Menu,       1,  mnuResultsGrid,                "&Results Grid",               "",        kShown,   kEnabled)  \
  ROW(Command,    2,  mnuSOPSWPGrid,                 "SOP/SWP Grid &On",            "Ctrl+A",  kShown,   kEnabled)  \
  ROW(Command,    2,  mnuSOPSWPGridOff,              "SOP/SWP Grid Off",            "",        kShown,   kEnabled)  \
  ROW(Separator,  2,  mnuResultsGridsSep1,           "-",                           "",        kShown,   kEnabled)  \
  ROW(Command,    2,  mnuPASGrid,                    "PAS Grid O&n",                "Ctrl+B",  kShown,   kDisabled) \
  ROW(Command,    2,  mnuPASGridOff,                 "PAS Grid Off",                "",        kShown,   kDisabled) \
  ROW(Menu,       1,  mnuEraseResultsGrids,          "&Erase Results Grids",        "",        kShown,   kEnabled)  \
  ROW(Command,    2,  mnuSOPSWPGridErase,            "SOP/SWP Grid Erase",          "",        kShown,   kEnabled)  \
  ROW(Command,    2,  mnuPASGridErase,               "PAS Grid Erase",              "",        kShown,   kDisabled) \
  ROW(Separator,  1,  mnuViewSep1,                   "-",                           "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuResultsGraph,               "Results &Graph",              "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuEnlargedGraph,              "&Enlarged Graph",             "",        kShown,   kEnabled)  \
  ROW(Separator,  1,  mnuViewSep2,                   "-",                           "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuHideResutsGraph,            "&Hide Results Graph",         "",        kShown,   kEnabled)  \
  ROW(Menu,       0,  mnuHelp,                       "&Help",                       "",        kHidden,  kEnabled)  \
  ROW(Command,    1,  mnuContents,                   "&Contents",                   "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuShowLogo,                   "&Show Logo",                  "",        kShown,   kEnabled)  \
  ROW(Separator,  1,  mnuHelpSep1,                   "-",                           "",        kShown,   kEnabled)  \
  ROW(Command,    1,  mnuAbout,                      "&About...",                   "",        kShown,   kEnabled)

// clang-format on

enum class MenuId : std::uint8_t {
// Keeps only the name column; the variadic tail absorbs the other six. Enumerators count up from 0
// in row order, and with a uint8_t underlying type a value above 255 would not compile.
#define VEQ_MENU_ID(kind, depth, name, ...) name,
  VEQ_MENU_ROWS(VEQ_MENU_ID)
#undef VEQ_MENU_ID
};

// One row of the table, filled positionally by VEQ_MENU_ITEM below. The member order must match
// that macro's initializer.
struct MenuItem {
  MenuId id;
  MenuKind kind;
  // 0 for a top-level menu; an item at depth d belongs to the nearest earlier row at depth d − 1.
  int depth;
  // The stringized enumerator (#name), so it always spells the same as its MenuId.
  std::string_view name;
  std::string_view caption;
  std::string_view shortcut;  // empty for none
  bool visible = true;
  bool enabled = true;
  model::StrategyKind variant = model::StrategyKind::None;  // the strategy a Variant item chooses

  // These four are derived from kind alone. hasCommand() is true only for Command and Variant, so
  // Menu, Inert and Separator rows have no command to run.
  constexpr bool isSeparator() const { return kind == MenuKind::Separator; }
  constexpr bool isMenu() const { return kind == MenuKind::Menu; }
  constexpr bool checkable() const { return kind == MenuKind::Variant; }
  constexpr bool hasCommand() const { return kind == MenuKind::Command || kind == MenuKind::Variant; }
};

// In menu order, indexed by MenuId.
inline constexpr std::array kMenuItems{
#define VEQ_MENU_ITEM(kind, depth, name, caption, shortcut, visible, enabled) \
  MenuItem{MenuId::name,                                                      \
           MenuKind::kind,                                                    \
           depth,                                                             \
           #name,                                                             \
           MenuCaption(caption).text,                                         \
           shortcut,                                                          \
           visible,                                                           \
           enabled,                                                           \
           MenuCaption(caption).variant},
    VEQ_MENU_ROWS(VEQ_MENU_ITEM)
#undef VEQ_MENU_ITEM
};
#undef STRATEGY
// Equals both the row count and the number of MenuId enumerators, since both come from the same
// macro; MenuBar sizes its action and handler arrays with it.
inline constexpr std::size_t kMenuItemCount = kMenuItems.size();

constexpr std::span<const MenuItem> menuTable() { return kMenuItems; }
// Indexes directly by the enumerator's value. This holds because MenuId and kMenuItems come from
// the same row order.
constexpr const MenuItem& menuItem(MenuId id) { return kMenuItems[static_cast<std::size_t>(id)]; }

// The item of that name. Where the name comes from another table it is
// looked up while compiling, so a name missing from the menu does not compile.
constexpr MenuId menuIdNamed(std::string_view name) {
  // A linear scan that returns the first row whose name matches.
  for (const MenuItem& item : kMenuItems)
    if (item.name == name) return item.id;
  // In constant evaluation, reaching this throw makes the call not a constant expression, so a
  // constexpr caller with an unknown name fails to compile; at run time it throws
  // std::invalid_argument.
  throw std::invalid_argument("no menu item of that name");
}

// The items of each strategy kind, from the Variant rows: the family's
// submenu (the menu the row stands in) and the variant itself.
struct StrategyItems {
  // The submenu that holds the variant, such as mnuSOP.
  MenuId menu;
  // The checkable variant item itself.
  MenuId item;
};
// An immediately invoked lambda run while compiling. It fills one entry per strategy kind, indexed
// by the kind's value.
inline constexpr std::array<StrategyItems, model::kStrategyCount> kStrategyItems = [] {
  std::array<StrategyItems, model::kStrategyCount> items{};
  // Counts the Variant rows seen for each kind, so that duplicates and gaps can be checked after
  // the scan.
  std::array<int, model::kStrategyCount> rows{};
  for (std::size_t i = 0; i < kMenuItems.size(); ++i) {
    if (kMenuItems[i].kind != MenuKind::Variant) continue;
    // Walks back from the variant to the nearest earlier row one level shallower. For
    // mnuSWPwZoning at depth 2, it steps past mnuSWPwoZoning (depth 2) and stops at mnuSWP (depth
    // 1).
    std::size_t parent = i;
    while (kMenuItems[parent].depth != kMenuItems[i].depth - 1) --parent;
    const auto kind = static_cast<std::size_t>(kMenuItems[i].variant);
    // A second row of the same kind would overwrite the first here; the count in rows makes the
    // check below reject that case.
    items[kind] = {kMenuItems[parent].id, kMenuItems[i].id};
    ++rows[kind];
  }
  // Every chosen strategy has exactly one item, and None none.
  for (const model::Strategy& s : model::kStrategies)
    if (rows[static_cast<std::size_t>(s.kind)] != (model::chosen(s) ? 1 : 0))
      throw std::logic_error("a strategy kind without exactly one menu item");
  return items;
}();
// Indexes by the kind's value. Only kinds with a Variant row have entries taken from the table;
// any other kind gets the value-initialized entry.
constexpr const StrategyItems& itemsOf(model::StrategyKind kind) {
  return kStrategyItems[static_cast<std::size_t>(kind)];
}

}  // namespace veq::ui
