// The window right after start-up: caption, menu states, which controls show,
// the boxes' texts, layout and look.
#include <QFrame>
#include <QMenuBar>
#include <QScreen>
#include <map>

#include "model/boxes.h"
#include "ui/inputarea.h"
#include "ui/menutable.h"
#include "ui/twips.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

TEST_F(WindowTest, StartsWithTheSopWithoutZoningSetUp) {
  EXPECT_EQ(window->objectName(), "frmWVEQ");
  EXPECT_EQ(window->windowTitle(), "Windows VEQ (2.00) - SOP w/o Zoning");
  // The caption already names SOP without zoning, while the state's strategy kind is still None.
  EXPECT_EQ(window->state().strategyKind, model::StrategyKind::None);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(window->history().runCount(history::Family::SopSwp), 0);
  EXPECT_EQ(window->history().runCount(history::Family::Pas), 0);
}

// Start-up changes these states of the menu table; every other item keeps
// the state the table gives it.
struct MenuState {
  // The state expected of a menu action: visible, enabled and checked.
  bool visible, enabled, checked;
};
// Only SOP without zoning is checked at start-up. SWP and PAS are shown but disabled, while Clear
// Strategy and Clear Data Input are hidden, keeping their enabled state.
const std::map<std::string_view, MenuState> kChangedByStartUp{
    {"mnuSOPwoZoning", {true, true, true}},     {"mnuSWP", {true, false, false}},
    {"mnuPAS", {true, false, false}},           {"mnuClearStrategy", {false, true, false}},
    {"mnuNoOfZones", {true, true, false}},      {"mnuClearDataInput", {false, true, false}},
    {"mnuAcceptDefaults", {true, true, false}},
};

TEST_F(WindowTest, EveryMenuItemHasItsStartUpState) {
  for (const MenuItem& row : menuTable()) {
    const std::string name(row.name);
    SCOPED_TRACE(name);
    QAction* a = action(name.c_str());
    ASSERT_NE(a, nullptr);
    // Items missing from the map expect the table's visible and enabled states, unchecked.
    MenuState expected{row.visible, row.enabled, false};
    if (auto it = kChangedByStartUp.find(row.name); it != kChangedByStartUp.end()) expected = it->second;
    EXPECT_EQ(a->isVisible(), expected.visible);
    // A hidden action reads as disabled; the enabled state it was given comes
    // back when it is shown.
    EXPECT_EQ(a->isEnabled(), expected.visible && expected.enabled);
    EXPECT_EQ(a->isChecked(), expected.checked);
    EXPECT_EQ(a->isSeparator(), row.isSeparator());
    if (!row.isSeparator()) {
      // Separators have no caption to compare.
      EXPECT_EQ(a->text().toStdString(), row.caption);
    }
  }
}

TEST_F(WindowTest, MenuBarShowsProjectEditStrategyRunView) {
  QStringList shown;
  for (QAction* a : window->menuBar()->actions())
    if (a->isVisible()) shown << a->text();
  // Three of the eight menus, File, Tools and Help, are hidden, so visible menus are checked by
  // text and every menu by object name.
  EXPECT_EQ(shown, QStringList({"&Project", "&Edit", "&Strategy", "&Run", "&View"}));
  QStringList all;
  for (QAction* a : window->menuBar()->actions()) all << a->objectName();
  EXPECT_EQ(all, QStringList({"mnuProject", "mnuFile", "mnuEdit", "mnuVEQStrategy", "mnuRun", "mnuTools", "mnuView",
                              "mnuHelp"}));
}

TEST_F(WindowTest, MenuItemsSitInTheirMenusWithTheirShortcuts) {
  struct Case {
    const char* item;
    const char* menu;
    const char* shortcut;
  };
  // An empty shortcut builds an empty QKeySequence, so those items must have no shortcut at all.
  const Case cases[] = {
      {"mnuNew", "mnuFile", "Ctrl+N"},
      {"mnuOpen", "mnuFile", "Ctrl+O"},
      {"mnuPrintToFile", "mnuPrint", "Ctrl+F"},
      {"mnuSOPSWPResultsGrid", "mnuPrintResultsGridToFile", ""},
      {"mnuExit", "mnuFile", "Ctrl+X"},
      {"mnuAcceptDefaults", "mnuEdit", "Ctrl+D"},
      {"mnuClearDefaults", "mnuEdit", "Ctrl+C"},
      {"mnuPASwZoning", "mnuPAS", ""},
      {"mnuClearStrategy", "mnuVEQStrategy", "Ctrl+S"},
      {"mnuPerformAnalysis", "mnuRun", "Ctrl+R"},
      {"mnuNoOfZones", "mnuParameters", ""},
      {"mnuSOPSWPGrid", "mnuResultsGrid", "Ctrl+A"},
      {"mnuPASGrid", "mnuResultsGrid", "Ctrl+B"},
      {"mnuHideResutsGraph", "mnuView", ""},
      {"mnuAbout", "mnuHelp", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    auto* menu = window->findChild<QMenu*>(c.menu);
    ASSERT_NE(menu, nullptr);
    // The menu is found by object name and must hold the very action with the item's name.
    EXPECT_TRUE(menu->actions().contains(action(c.item)));
    EXPECT_EQ(action(c.item)->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
  }
}

TEST_F(WindowTest, EveryCommandOfTheTableHasItsHandler) {
  for (const MenuItem& row : menuTable()) {
    // Rows without a command, such as separators and menu headings, need no handler.
    if (!row.hasCommand()) continue;
    EXPECT_TRUE(window->handles(row.id)) << row.name;
  }
}

TEST_F(WindowTest, ShowsInputsOneToTwelveThePanesAndTheCommentBox) {
  const char* shown[] = {"txtI",
                         "txtS",
                         "txtd",
                         "txta",
                         "txtv",
                         "txtNz",
                         "txtNch",
                         "txtc",
                         "txtNp",
                         "txtn",
                         "txtLff",
                         "txtNpick",
                         "lblI",
                         "lblS",
                         "lbld",
                         "lbla",
                         "lblv",
                         "lblNz",
                         "lblNch",
                         "lblc",
                         "lblNp",
                         "lbln",
                         "lblLff",
                         "lblNpick",
                         "lblInputValues",
                         "lblIntValues",
                         "lblFinalValues",
                         "pctInputValues",
                         "pctIntValues",
                         "pctFinalValues",
                         "cmdInputValuesAccept",
                         "txtComments"};
  // The working-days box, the shapes, the floor plan and the filename box stay hidden until a
  // strategy or an acceptance shows them.
  const char* hidden[] = {"txtNw",         "lblNw",         "Shape1",       "Shape2",
                          "Shape3",        "pctFloorPlan",  "txtFloorPlan", "txtFloorPlan2",
                          "txtFloorPlan3", "txtFloorPlan4", "txtFilename"};
  for (const char* name : shown) EXPECT_TRUE(widget(name)->isVisible()) << name;
  for (const char* name : hidden) EXPECT_FALSE(widget(name)->isVisible()) << name;
  // The comment box starts empty and Perform Analysis starts disabled: nothing has been accepted
  // yet.
  EXPECT_TRUE(box("txtComments")->text().isEmpty());
  EXPECT_FALSE(window->action(MenuId::mnuPerformAnalysis)->isEnabled());
}

TEST(BoxWidgets, AreNamedAfterTheirBox) {
  EXPECT_EQ(boxObjectName(model::Box::Npick), "txtNpick");
  EXPECT_EQ(labelObjectName(model::Box::Npick), "lblNpick");
}

TEST_F(WindowTest, BoxesHoldTheirDefaultsAndOnlyTheFirstIsRightAligned) {
  // Every box in the model's rules must hold its default text, and its accessible name and its
  // label must both equal the rule's caption.
  for (const model::BoxRule& r : model::boxRules()) {
    const std::string name(veq::ui::boxObjectName(r.box));
    SCOPED_TRACE(name);
    QLineEdit* b = box(name.c_str());
    EXPECT_EQ(b->text().toStdString(), r.defaultText);
    // Only the horizontal bits of the alignment are compared, so a vertical flag cannot change the
    // result.
    EXPECT_EQ(b->alignment() & Qt::AlignHorizontal_Mask, r.box == model::Box::I ? Qt::AlignRight : Qt::AlignLeft);
    EXPECT_EQ(b->accessibleName().toStdString(), r.caption);
    EXPECT_EQ(widget<QLabel>(veq::ui::labelObjectName(r.box).c_str())->text().toStdString(), r.caption);
    // Zones and orders per batch are fixed under SOP without zoning.
    EXPECT_EQ(b->isEnabled(), r.box != model::Box::Nz && r.box != model::Box::Nch);
  }
  // The state parsed from the boxes carries the same defaults, Nw included, though its box is
  // hidden.
  const model::AnalysisState& s = window->state();
  EXPECT_EQ(s.I, 20);
  EXPECT_EQ(s.S, 2000);
  EXPECT_EQ(s.d, 100);
  EXPECT_EQ(s.a, 10);
  EXPECT_EQ(s.v, 250);
  EXPECT_EQ(s.Nz, 1);
  EXPECT_EQ(s.Nch, 1);
  EXPECT_EQ(s.c, 0.1);
  EXPECT_EQ(s.Np, 2);
  EXPECT_EQ(s.n, 5);
  EXPECT_EQ(s.Lff, 1);
  EXPECT_EQ(s.Npick, 10);
  EXPECT_EQ(s.Nw, 200);
}

TEST_F(WindowTest, ControlsSitAtTheirTwipsPlacesBelowTheMenuBar) {
  struct Case {
    const char* name;
    int left, top, width, height;
  };
  const Case cases[] = {
      {"lblI", 120, 120, 2535, 255},
      {"txtI", 2760, 120, 735, 285},
      {"txtLff", 2760, 3720, 735, 285},
      {"lblNpick", 120, 4080, 2535, 255},
      {"txtNw", 2760, 4080, 735, 285},
      {"Shape2", 60, 1515, 3495, 2900},
      {"lblIntValues", 3840, 3120, 1215, 255},
      {"pctInputValues", 5040, 120, 4455, 3015},
      {"pctFinalValues", 5040, 4680, 4455, 1645},
      {"cmdInputValuesAccept", 8040, 2640, 1335, 375},
      {"pctFloorPlan", 60, 4440, 3495, 1790},
      {"txtFloorPlan3", 3215, 4470, 335, 195},
      {"txtFloorPlan", 180, 5940, 3255, 225},
      {"txtFilename", 60, 6270, 4910, 285},
      {"txtComments", 5040, 6270, 4455, 285},
  };
  QWidget* client = window->centralWidget();
  // bottom() is the menu bar's last pixel row, so the client area starts one row below it.
  EXPECT_EQ(client->mapTo(window.get(), QPoint(0, 0)).y(), window->menuBar()->geometry().bottom() + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* w = widget(c.name);
    EXPECT_EQ(w->parentWidget(), client);
    // Every control sits directly in the client area, at its twips place converted by twipsRect.
    EXPECT_EQ(w->geometry(), twipsRect(c.left, c.top, c.width, c.height));
  }
}

TEST_F(WindowTest, OuterSizeIsFixedAndTheWindowIsCentred) {
  const QRect outer = window->frameGeometry();
  // The outer frame is 9600 by 7200 twips. Equal minimum and maximum sizes and no maximize button
  // keep it at that size.
  EXPECT_EQ(outer.size(), QSize(twipsToPx(9600), twipsToPx(7200)));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  const QRect screen = window->screen()->geometry();
  // QRect's right() and bottom() are the last pixel inside, so both gaps are measured alike. A
  // difference of up to one pixel allows an odd leftover when centring.
  EXPECT_LE(std::abs((outer.left() - screen.left()) - (screen.right() - outer.right())), 1);
  EXPECT_LE(std::abs((outer.top() - screen.top()) - (screen.bottom() - outer.bottom())), 1);
}

TEST_F(WindowTest, LightYellowBackgroundAndBoldFont) {
  QWidget* client = window->centralWidget();
  EXPECT_EQ(client->palette().color(QPalette::Window), QColor(255, 255, 128));
  // Without autoFillBackground, the palette's light yellow would not be painted behind the
  // controls.
  EXPECT_TRUE(client->autoFillBackground());
  const QFont f = box("txtS")->font();
  EXPECT_EQ(f.family(), "Liberation Sans");
  // The controls use 8.25-point bold Liberation Sans, while the two floor-plan labels are not
  // bold.
  EXPECT_DOUBLE_EQ(f.pointSizeF(), 8.25);
  EXPECT_TRUE(f.bold());
  EXPECT_FALSE(box("txtFloorPlan3")->font().bold());
  EXPECT_FALSE(box("txtFloorPlan4")->font().bold());
  EXPECT_TRUE(box("txtFloorPlan")->font().bold());
  EXPECT_EQ(widget<QLabel>("lblI")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
  EXPECT_EQ(widget<QFrame>("Shape1")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

}  // namespace
}  // namespace veq::ui::testing
