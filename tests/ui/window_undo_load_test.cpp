// Ctrl+Z after a design is loaded (as the explorer loads its best one): the
// strategy and the boxes of before the load come back; a box with an edit of
// its own keeps its Ctrl+Z; typing or a run makes the load final.
#include <functional>

#include "model/boxes.h"
#include "model/datafile.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

class UndoLoadTest : public WindowTest {
 protected:
  // Every box's text, in screen order.
  QStringList texts() const {
    QStringList out;
    for (const model::BoxRule& r : model::boxRules()) out << box(("txt" + std::string(r.name)).c_str())->text();
    return out;
  }
  // A design of SOP w Zoning: the texts shown, 30 aisles and 2 zones.
  void loadDesign() const {
    model::DataFileInputs design{model::StrategyKind::SopWithZoning, {}};
    for (const model::BoxRule& r : model::boxRules()) {
      const std::string name = "txt" + std::string(r.name);
      std::string text = box(name.c_str())->text().toStdString();
      if (r.box == model::Box::I) text = "30";
      if (r.box == model::Box::Nz) text = "2";
      design.values.push_back({r.box, text});
    }
    window->loadInputs(design);
  }
  void pressUndo(QWidget* target) const { QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier); }
};

TEST_F(UndoLoadTest, CtrlZBringsBackTheStrategyAndTheBoxesOfBeforeTheLoad) {
  struct Case {
    const char* name;
    const char* focus;  // where Ctrl+Z is pressed
  };
  const Case cases[] = {
      {"on Accept Input", "cmdInputValuesAccept"},
      {"in a box with nothing of its own to undo", "txtS"},
      {"in the comment box", "txtComments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    activate();
    type("txtI", "25");
    leave("txtI");
    const QStringList before = texts();
    const QString title = window->windowTitle();
    const model::StrategyKind kind = window->state().strategyKind;  // none at start-up
    loadDesign();
    ASSERT_EQ(window->state().strategyKind, model::StrategyKind::SopWithZoning);
    ASSERT_EQ(box("txtI")->text(), QStringLiteral("30"));
    ASSERT_TRUE(window->canUndoLoad());
    activate();
    QWidget* target = widget(c.focus);
    target->setFocus(Qt::OtherFocusReason);
    pressUndo(target);
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(window->state().strategyKind, kind);
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_FALSE(window->canUndoLoad()) << "only the last load";
    // A second Ctrl+Z finds nothing of the window's to undo.
    pressUndo(target);
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(window->state().strategyKind, kind);
  }
}

TEST_F(UndoLoadTest, TypingARunOrACommandThatWritesTheBoxesMakesTheLoadFinal) {
  struct Case {
    const char* name;
    std::function<void(UndoLoadTest&)> after;
  };
  const Case cases[] = {
      {"typing in a box",
       [](UndoLoadTest& t) {
         t.type("txtS", "2500");
         t.leave("txtS");
       }},
      {"a run",
       [](UndoLoadTest& t) {
         t.accept();
         t.run();
       }},
      {"New", [](UndoLoadTest& t) { t.choose("mnuNew"); }},
      {"another strategy", [](UndoLoadTest& t) { t.choose("mnuSWPwZoning"); }},
      {"Accept Defaults", [](UndoLoadTest& t) { t.invoke("mnuAcceptDefaults_Click"); }},
      {"Clear Strategy", [](UndoLoadTest& t) { t.invoke("mnuClearStrategy_Click"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    activate();
    loadDesign();
    c.after(*this);
    EXPECT_FALSE(window->canUndoLoad());
    const QStringList now = texts();
    const model::StrategyKind kind = window->state().strategyKind;
    activate();
    widget("cmdInputValuesAccept")->setFocus(Qt::OtherFocusReason);
    pressUndo(window.get());
    EXPECT_EQ(texts(), now);
    EXPECT_EQ(window->state().strategyKind, kind);
  }
}

// Every edit of a box makes the load final, so the box's own Ctrl+Z is never
// taken from it.
TEST_F(UndoLoadTest, AfterTypingCtrlZIsTheBoxsOwn) {
  activate();
  loadDesign();
  QLineEdit* s = box("txtS");
  s->setFocus(Qt::OtherFocusReason);
  s->end(false);
  QTest::keyClick(s, Qt::Key_0);
  const QString typed = s->text();
  ASSERT_TRUE(s->isUndoAvailable());
  EXPECT_FALSE(window->canUndoLoad());
  pressUndo(s);
  EXPECT_NE(s->text(), typed) << "the box undid its typing";
  EXPECT_EQ(box("txtI")->text(), QStringLiteral("30"));
  EXPECT_EQ(window->state().strategyKind, model::StrategyKind::SopWithZoning);
}

}  // namespace
}  // namespace veq::ui::testing
