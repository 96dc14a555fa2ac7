// The thirteen input boxes (change, lost-focus and double-click rules), the
// procedures that fill them, the Edit menu, and Accept Input.
#include <QAction>
#include <QLineEdit>

#include "format/numberforms.h"
#include "model/acceptance.h"
#include "ui/mainwindow.h"
#include "ui/resultpane.h"

namespace veq::ui {

namespace {

using model::Box;
using model::Check;

// Uses the view's explicit size, so the text needs no terminating NUL and may be a slice of a
// longer string.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// Packs the arguments into one MessageRequest for messages_ and returns the button the user
// pressed.
Answer MainWindow::showMessage(const QString& text, const QString& title, Buttons buttons, Icon icon,
                               Answer defaultButton) {
  MessageRequest request;
  request.text = text;
  request.title = title;
  request.buttons = buttons;
  request.icon = icon;
  request.defaultButton = defaultButton;
  return messages_->show(this, request);
}

void MainWindow::setBoxText(Box b, const QString& text) { box(b)->setText(text); }

// ---- The three rules of a box -----------------------------------------------

void MainWindow::boxChanged(Box b) {
  // Runs on every change with the loose check; text that the rule accepts is stored in state_ and
  // nothing else happens.
  if (model::applyBoxText(state_, b, box(b)->text().toStdString(), Check::Loose)) return;
  boxFailed(b, Check::Loose);
}

void MainWindow::boxLostFocus(Box b) {
  // Leaving the box applies the strict check to the same text, so text that was tolerated while
  // typing can still fail here.
  if (model::applyBoxText(state_, b, box(b)->text().toStdString(), Check::Strict)) return;
  boxFailed(b, Check::Strict);
}

void MainWindow::boxFailed(Box b, Check check) {
  // The message, its title, both reset texts and the pane-clearing flag all come from the failing
  // box's own rule.
  const model::BoxRule& r = model::rule(b);
  showMessage(qs(r.message), qs(r.title), Buttons::Ok, Icon::Critical);
  // The reset runs the change rule of this box again, nested, before the
  // failure goes on.
  setBoxText(b, qs(check == Check::Loose ? r.looseReset : r.strictReset));
  // Only some rules clear the panes, but every failure hides Run, so inputs that did not pass
  // cannot be run.
  if (r.failureClearsPanes) ClearResultPanes();
  action("mnuRun")->setVisible(false);
}

// Like any other text set through setBoxText, the double-click text then passes through the box's
// change rule.
void MainWindow::boxDoubleClicked(Box b) { setBoxText(b, qs(model::rule(b).doubleClickText)); }

// ---- Fill procedures and the Edit menu -------------------------------------

void MainWindow::LoadDefaultInputs() {
  // Each pair is written in order through setBoxText, so every box's change rule runs on its new
  // text.
  for (const model::BoxText& t : model::defaultInputs()) setBoxText(t.box, qs(t.text));
}

void MainWindow::ClearAllInputs() {
  for (const model::BoxText& t : model::clearAllInputs()) setBoxText(t.box, qs(t.text));
}

void MainWindow::ClearDataInputs() {
  // Which boxes count as data inputs depends on the strategy kind in state_.
  for (const model::BoxText& t : model::clearDataInputs(state_.strategyKind)) setBoxText(t.box, qs(t.text));
}

void MainWindow::mnuAcceptDefaults_Click() {
  // Close File is disabled before the boxes are filled; Save As is enabled only once all of them
  // are set.
  action("mnuCloseFile")->setEnabled(false);
  LoadDefaultInputs();
  action("mnuSaveAs")->setEnabled(true);
}

void MainWindow::mnuClearDefaults_Click() { ClearAllInputs(); }

void MainWindow::mnuClearDataInput_Click() {
  ClearDataInputs();
  // The cleared data makes the last accept stale, so Perform Analysis is disabled and Run is
  // hidden until Accept is pressed again.
  action("mnuPerformAnalysis")->setEnabled(false);
  action("mnuRun")->setVisible(false);
}

// ---- Accept Input ----------------------------------------------------------

void MainWindow::cmdInputValuesAccept_Click() {
  action("mnuClearDataInput")->setEnabled(true);
  ResetResultPanes();
  // decideAcceptance reads state_ alone; the lines it returns are printed to the input pane in
  // order.
  const model::Acceptance acceptance = model::decideAcceptance(state_);
  for (std::size_t i = 0; i < acceptance.lines.size(); ++i) {
    pctInputValues->printLine(acceptance.lines[i]);
    // When the acceptance asks for it, the floor plan is drawn once, right after the first line.
    if (i == 0 && acceptance.drawFloorPlan) DrawFloorPlan();
  }
  // Incomplete inputs stop here, before any picker check, with Run hidden and Save As disabled.
  if (!acceptance.complete) {
    showMessage(qs(model::kMissingInputsMessage), qs(model::kMissingInputsTitle), Buttons::Ok, Icon::Critical);
    action("mnuRun")->setVisible(false);
    action("mnuSaveAs")->setEnabled(false);
    return;
  }
  action("mnuRun")->setVisible(true);
  action("mnuPerformAnalysis")->setEnabled(true);
  action("mnuSaveAs")->setEnabled(true);
  action("mnuPrintToFile")->setEnabled(false);

  // Only NotWhole goes on to the rounding question; TooFewPickers clears the input pane but leaves
  // the menu items just enabled.
  switch (acceptance.pickerCheck) {
    case model::PickerCheck::NotApplicable:
    case model::PickerCheck::Whole:
      return;
    case model::PickerCheck::TooFewPickers:
      showMessage(qs(model::kTooFewPickersMessage), qs(model::kTooFewPickersTitle), Buttons::Ok, Icon::Critical);
      pctInputValues->clear();
      return;
    case model::PickerCheck::NotWhole:
      break;
  }

  const Answer answer = showMessage(qs(model::kRoundingMessage), qs(model::kRoundingTitle),
                                    Buttons::YesNoCancel, Icon::Information, Answer::Yes);
  pctInputValues->clear();
  // Cancel, or any other answer, leaves the count and the per-zone values unchanged.
  if (answer != Answer::Yes && answer != Answer::No) return;
  // Rounding up past the largest count the field holds would overflow; the
  // count is then left as it is, as after Cancel.
  if (answer == Answer::Yes && !acceptance.yesFits) return;
  // Yes stores npickIfYes and No stores npickIfNo; both answers also store the per-zone up and
  // down values, and the box then shows the new count.
  state_.pickersPerZoneUp = acceptance.pickersPerZoneUp;
  state_.pickersPerZoneDown = acceptance.pickersPerZoneDown;
  state_.Npick = answer == Answer::Yes ? acceptance.npickIfYes : acceptance.npickIfNo;
  setBoxText(Box::Npick, QString::fromStdString(format::numberText(state_.Npick)));
}

}  // namespace veq::ui
