// The window itself: its controls at their twips places, the menu bar built
// from the menu table, start-up, the events of the input boxes, and the
// strategy set-ups.
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "model/strategy.h"
#include "ui/floorplan.h"
#include "ui/menutable.h"
#include "ui/qtservices.h"
#include "ui/resultpane.h"
#include "ui/twips.h"

namespace veq::ui {

namespace {

using model::Box;
using model::StrategyKind;

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr int kOuterWidthTwips = 9600;
constexpr int kOuterHeightTwips = 7200;
const QColor kBackground(255, 255, 128);
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Input rows: the label at x = 120, the box at x = 2760, 360 twips apart;
// both row-12 inputs share the last row.
constexpr int kLabelLeft = 120, kLabelWidth = 2535, kLabelHeight = 255;
constexpr int kBoxLeft = 2760, kBoxWidth = 735, kBoxHeight = 285;
constexpr int rowTop(Box b) {
  const int row = b == Box::Nw ? static_cast<int>(Box::Npick) : static_cast<int>(b);
  return 120 + 360 * row;
}

enum class LabelColour { Navy, WindowText, Black };
LabelColour labelColour(Box b) {
  if (b == Box::I || b == Box::S || b == Box::d || b == Box::a) return LabelColour::Navy;
  if (b == Box::Npick || b == Box::Nw) return LabelColour::Black;
  return LabelColour::WindowText;
}

QFont windowFont(bool bold) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(8.25);
  f.setBold(bold);
  return f;
}

void setTextColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
}

}  // namespace

MainWindow::MainWindow(Services services, QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmWVEQ"));
  if (services.messages) {
    messages_ = services.messages;
  } else {
    ownMessages_ = std::make_unique<QtMessageService>();
    messages_ = ownMessages_.get();
  }
  if (services.files) {
    files_ = services.files;
  } else {
    ownFiles_ = std::make_unique<QtFileDialogService>();
    files_ = ownFiles_.get();
  }
  printer_ = services.printer;
  calculator_ = services.calculator;

  // Fixed single border: minimise and close, no maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromLatin1(kCaption));

  buildMenus();
  buildControls();
  initResultsPart();
  initCommandsPart();
  installEventFilter(this);
  Form_Load();
}

MainWindow::~MainWindow() {
  // The child widgets outlive this part of the object; no rule may run on
  // the focus changes and text changes of their destruction.
  destroying_ = true;
  removeEventFilter(this);
  for (QLineEdit* b : boxes_) {
    b->removeEventFilter(this);
    b->disconnect(this);
  }
  for (QLineEdit* e : {txtComments, txtFilename, txtFloorPlan, txtFloorPlan2, txtFloorPlan3, txtFloorPlan4})
    if (e) e->removeEventFilter(this);
}

QAction* MainWindow::action(std::string_view name) const { return findChild<QAction*>(qs(name)); }

void MainWindow::buildMenus() {
  const auto table = menuTable();
  std::array<QMenu*, 4> open{};  // the menu currently being filled at each depth
  const QMetaObject* meta = metaObject();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const MenuItem& row = table[i];
    const QString name = qs(row.name);
    const bool isMenu = i + 1 < table.size() && table[i + 1].depth > row.depth;
    QMenu* parentMenu = row.depth > 0 ? open[static_cast<std::size_t>(row.depth - 1)] : nullptr;
    QAction* a = nullptr;
    if (isMenu) {
      QMenu* m = parentMenu ? parentMenu->addMenu(qs(row.caption)) : menuBar()->addMenu(qs(row.caption));
      m->setObjectName(name);
      open[static_cast<std::size_t>(row.depth)] = m;
      a = m->menuAction();
    } else if (row.isSeparator()) {
      a = parentMenu->addSeparator();
    } else {
      a = parentMenu->addAction(qs(row.caption));
      a->setCheckable(row.checkable);
      if (!row.shortcut.empty()) {
        a->setShortcut(QKeySequence(qs(row.shortcut), QKeySequence::PortableText));
        // A hidden top-level menu silences its items' shortcuts; the window
        // keeps them acting while the item itself is visible and enabled.
        addAction(a);
      }
      if (row.hasClick) {
        const QByteArray slot = QByteArray(row.name.data(), static_cast<qsizetype>(row.name.size())) + "_Click()";
        const int index = meta->indexOfSlot(slot.constData());
        Q_ASSERT_X(index >= 0, "MainWindow::buildMenus", slot.constData());
        if (index >= 0) connect(a, QMetaMethod::fromSignal(&QAction::triggered), this, meta->method(index));
      }
    }
    a->setObjectName(name);
    a->setVisible(row.visible);
    a->setEnabled(row.enabled);
  }
}

void MainWindow::buildControls() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("clientArea"));
  client_->setAutoFillBackground(true);
  QPalette pal = client_->palette();
  pal.setColor(QPalette::Window, kBackground);
  pal.setColor(QPalette::WindowText, Qt::black);
  client_->setPalette(pal);
  client_->setFont(windowFont(true));
  setCentralWidget(client_);

  auto frame = [this](const char* name, int top, int height) {
    auto* f = new QFrame(client_);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setLineWidth(1);
    setTextColour(f, kRed);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->setGeometry(twipsRect(60, top, 3495, height));
    f->hide();
    return f;
  };
  Shape1 = frame("Shape1", 60, 1475);
  Shape2 = frame("Shape2", 1515, 2900);
  Shape3 = frame("Shape3", 4030, 375);

  for (const Box b : model::kAllBoxes) {
    const model::BoxRule& r = model::rule(b);
    auto* label = new QLabel(qs(r.caption), client_);
    label->setObjectName(qs(r.labelName));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(twipsRect(kLabelLeft, rowTop(b), kLabelWidth, kLabelHeight));
    switch (labelColour(b)) {
      case LabelColour::Navy: setTextColour(label, kNavy); break;
      case LabelColour::Black: setTextColour(label, Qt::black); break;
      case LabelColour::WindowText: break;
    }
    label->hide();
    labels_[static_cast<std::size_t>(b)] = label;
  }
  for (const Box b : model::kAllBoxes) {
    const model::BoxRule& r = model::rule(b);
    auto* edit = new QLineEdit(client_);
    edit->setObjectName(qs(r.boxName));
    edit->setAccessibleName(qs(r.caption));
    edit->setGeometry(twipsRect(kBoxLeft, rowTop(b), kBoxWidth, kBoxHeight));
    if (b == Box::I) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->hide();
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this, b] { boxChanged(b); });
    boxes_[static_cast<std::size_t>(b)] = edit;
  }

  auto caption = [this](const char* name, const char* text, int left, int top, int width) {
    auto* l = new QLabel(QString::fromLatin1(text), client_);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(l, Qt::black);
    l->setGeometry(twipsRect(left, top, width, 255));
    l->hide();
    return l;
  };
  lblInputValues = caption("lblInputValues", "Input:", 3840, 2760, 615);
  lblIntValues = caption("lblIntValues", "Intermediate:", 3840, 3120, 1215);
  lblFinalValues = caption("lblFinalValues", "Final Values:", 3840, 4680, 1215);

  auto pane = [this](const char* name, int top, int height) {
    auto* p = new ResultPane(4455, height, client_);
    p->setObjectName(QString::fromLatin1(name));
    p->setGeometry(twipsRect(5040, top, 4455, height));
    p->hide();
    // Double-clicking a pane clears that pane only.
    connect(p, &ResultPane::doubleClicked, p, &ResultPane::clear);
    return p;
  };
  pctInputValues = pane("pctInputValues", 120, 3015);
  pctIntValues = pane("pctIntValues", 3120, 1575);
  pctFinalValues = pane("pctFinalValues", 4680, 1645);

  // Created after the input pane, so it lies over the pane's lower right corner.
  cmdInputValuesAccept = new QPushButton(QStringLiteral("Accept Input"), client_);
  cmdInputValuesAccept->setObjectName(QStringLiteral("cmdInputValuesAccept"));
  cmdInputValuesAccept->setFocusPolicy(Qt::StrongFocus);
  cmdInputValuesAccept->setGeometry(twipsRect(8040, 2640, 1335, 375));
  cmdInputValuesAccept->hide();
  connect(cmdInputValuesAccept, &QPushButton::clicked, this, &MainWindow::cmdInputValuesAccept_Click);

  pctFloorPlan = new FloorPlan(client_);
  pctFloorPlan->setObjectName(QStringLiteral("pctFloorPlan"));
  pctFloorPlan->setGeometry(twipsRect(60, 4440, FloorPlan::kWidthTwips, FloorPlan::kHeightTwips));
  pctFloorPlan->hide();

  auto floorText = [this](const char* name, QRect where, bool bold, Qt::Alignment align, const QString& text) {
    auto* t = new QLineEdit(text, client_);
    t->setObjectName(QString::fromLatin1(name));
    t->setFrame(false);
    t->setFont(windowFont(bold));
    t->setAlignment(align | Qt::AlignVCenter);
    t->setTextMargins(0, 0, 0, 0);
    t->setGeometry(where);
    t->hide();
    t->installEventFilter(this);
    return t;
  };
  txtFloorPlan4 = floorText("txtFloorPlan4", twipsRect(180, 4470, 3025, 195), false, Qt::AlignLeft,
                            QStringLiteral("  -------------------  Pick Aisles ----------------------->"));
  setTextColour(txtFloorPlan4, kRed);
  txtFloorPlan3 = floorText("txtFloorPlan3", twipsRect(3215, 4470, 335, 195), false, Qt::AlignRight, {});
  txtFloorPlan2 = floorText("txtFloorPlan2", twipsRect(90, 4470, 135, 195), false, Qt::AlignLeft,
                            QStringLiteral("1"));
  txtFloorPlan = floorText("txtFloorPlan", twipsRect(180, 5940, 3255, 225), true, Qt::AlignHCenter,
                           QStringLiteral("<----------------  Main Aisle ----------------->"));
  setTextColour(txtFloorPlan, kBlue);

  txtFilename = new QLineEdit(client_);
  txtFilename->setObjectName(QStringLiteral("txtFilename"));
  txtFilename->setGeometry(twipsRect(60, 6270, 4910, 285));
  txtFilename->hide();
  txtFilename->installEventFilter(this);

  txtComments = new QLineEdit(client_);
  txtComments->setObjectName(QStringLiteral("txtComments"));
  txtComments->setGeometry(twipsRect(5040, 6270, 4455, 285));
  txtComments->hide();
  txtComments->installEventFilter(this);
}

// ---- Start-up --------------------------------------------------------------

void MainWindow::fitOuterSize() {
  const QSize outer(twipsToPx(kOuterWidthTwips), twipsToPx(kOuterHeightTwips));
  const QSize frame = frameGeometry().size() - geometry().size();
  setFixedSize(outer - frame);
}

void MainWindow::centreOnScreen() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QRect outer = frameGeometry();
  // In twips and single precision, from the size as read back; no clamping.
  const float top = (static_cast<float>(pxToTwips(area.height())) - static_cast<float>(pxToTwips(outer.height()))) / 2;
  const float left = (static_cast<float>(pxToTwips(area.width())) - static_cast<float>(pxToTwips(outer.width()))) / 2;
  move(area.x() + twipsToPx(static_cast<int>(std::lround(left))),
       area.y() + twipsToPx(static_cast<int>(std::lround(top))));
}

void MainWindow::Form_Load() {
  fitOuterSize();
  centreOnScreen();
  show();
  txtComments->show();
  // Step 5, clearing the window's own drawing surface: the window draws
  // nothing of its own.
  history_ = history::History{};
  SetupStrategySopWithoutZoning();
  LoadDefaultInputs();
}

// ---- Events ------------------------------------------------------------------

int MainWindow::boxIndexOf(const QObject* watched) const {
  for (std::size_t i = 0; i < boxes_.size(); ++i)
    if (boxes_[i] == watched) return static_cast<int>(i);
  return -1;
}

bool MainWindow::actionOwnsKey(const QKeyEvent* event) const {
  const QKeySequence pressed(event->keyCombination());
  for (const QAction* a : actions())
    if (a->isEnabled() && a->isVisible() && a->shortcut() == pressed) return true;
  return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (destroying_) return false;

  if (watched == this) {
    // A window manager reports the frame only after the window is shown:
    // then the outer size is corrected once and the window centred again.
    if (!frameFitted_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        frameGeometry().size() != geometry().size()) {
      frameFitted_ = true;
      fitOuterSize();
      centreOnScreen();
    }
    return false;
  }

  // An enabled menu item's shortcut wins over a focused box's own editing
  // key; a disabled one leaves the key to the box.
  if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched) &&
      actionOwnsKey(static_cast<QKeyEvent*>(event))) {
    event->ignore();
    return true;
  }

  if (watched == txtComments) {
    if (event->type() == QEvent::MouseButtonDblClick) txtComments_DblClick();
    return false;
  }

  const int index = boxIndexOf(watched);
  if (index < 0) return QMainWindow::eventFilter(watched, event);
  const auto b = static_cast<Box>(index);
  switch (event->type()) {
    case QEvent::FocusOut: {
      // Only a move to another control of this window is a lost focus; a
      // message box or an opened menu takes the focus only for a while.
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
          reason == Qt::MenuBarFocusReason)
        break;
      QWidget* next = QApplication::focusWidget();
      if (next && next != watched && next->window() == this) boxLostFocus(b);
      break;
    }
    case QEvent::MouseButtonDblClick:
      boxDoubleClicked(b);
      break;
    default:
      break;
  }
  return false;
}

// ---- Strategy set-ups and commands -----------------------------------------

void MainWindow::setupStrategy(StrategyKind kind) {
  const model::Strategy& s = model::strategy(kind);
  action("mnuEdit")->setVisible(model::chosen(s));
  setWindowTitle(QString::fromLatin1(kCaption) + QStringLiteral(" - ") + qs(s.caption));
  for (const model::Strategy& other : model::kStrategies) {
    if (!model::chosen(other)) continue;
    action(other.menuItem)->setChecked(other.kind == kind);
    // Once a strategy is chosen, only its own family's menu stays selectable.
    if (!model::chosen(s))
      action(other.menu)->setEnabled(true);
    else if (other.menu != s.menu)
      action(other.menu)->setEnabled(false);
  }
  action("mnuClearStrategy")->setEnabled(true);
  action("mnuNoOfZones")->setEnabled(true);
  ShowInputFields();
  for (const Box b : model::kAllBoxes) {
    if (!model::rule(b).twelfthRow) continue;
    const bool shown = model::chosen(s) && b == s.twelfth;
    box(b)->setVisible(shown);
    boxLabel(b)->setVisible(shown);
  }
  ShowResultPanes();
  box(Box::Nz)->setEnabled(s.zoning);
  box(Box::Nch)->setEnabled(!s.oneOrderPerBatch);
  txtComments->setText(QString());
}

void MainWindow::SetupStrategyNone() { setupStrategy(StrategyKind::None); }
void MainWindow::SetupStrategySopWithoutZoning() { setupStrategy(StrategyKind::SopWithoutZoning); }
void MainWindow::SetupStrategySopWithZoning() { setupStrategy(StrategyKind::SopWithZoning); }
void MainWindow::SetupStrategySwpWithoutZoning() { setupStrategy(StrategyKind::SwpWithoutZoning); }
void MainWindow::SetupStrategySwpWithZoning() { setupStrategy(StrategyKind::SwpWithZoning); }
void MainWindow::SetupStrategyPasWithoutZoning() { setupStrategy(StrategyKind::PasWithoutZoning); }
void MainWindow::SetupStrategyPasWithZoning() { setupStrategy(StrategyKind::PasWithZoning); }

void MainWindow::chooseStrategy(StrategyKind kind) {
  const model::Strategy& s = model::strategy(kind);
  ResetResultPanes();
  state_.strategyKind = kind;
  setupStrategy(kind);
  // Only SOP without zoning writes values: one zone, one order per batch.
  const bool writesOnes = kind == StrategyKind::SopWithoutZoning;
  if (writesOnes) setBoxText(Box::Nz, QStringLiteral("1"));
  box(Box::Nz)->setEnabled(s.zoning);
  if (writesOnes) setBoxText(Box::Nch, QStringLiteral("1"));
  box(Box::Nch)->setEnabled(!s.oneOrderPerBatch);
  action("mnuNoOfZones")->setEnabled(true);
  ShowInputFrames();
}

void MainWindow::mnuSOPwoZoning_Click() { chooseStrategy(StrategyKind::SopWithoutZoning); }
void MainWindow::mnuSOPwZoning_Click() { chooseStrategy(StrategyKind::SopWithZoning); }
void MainWindow::mnuSWPwoZoning_Click() { chooseStrategy(StrategyKind::SwpWithoutZoning); }
void MainWindow::mnuSWPwZoning_Click() { chooseStrategy(StrategyKind::SwpWithZoning); }
void MainWindow::mnuPASwoZoning_Click() { chooseStrategy(StrategyKind::PasWithoutZoning); }
void MainWindow::mnuPASwZoning_Click() { chooseStrategy(StrategyKind::PasWithZoning); }

void MainWindow::mnuClearStrategy_Click() {
  state_.strategyKind = StrategyKind::None;
  setWindowTitle(QString::fromLatin1(kCaption));
  for (const model::Strategy& other : model::kStrategies) {
    if (!model::chosen(other)) continue;
    action(other.menu)->setEnabled(true);
    action(other.menuItem)->setChecked(false);
  }
  action("mnuEdit")->setVisible(false);
  action("mnuRun")->setVisible(false);
  action("mnuClearStrategy")->setEnabled(false);
  action("mnuPerformAnalysis")->setEnabled(false);
  action("mnuNoOfZones")->setEnabled(false);
  HideInputFields();
  HideResultPanes();
  ClearDataInputs();
  txtComments->setText(QStringLiteral("Strategies Cleared."));
  HideFloorPlan();
  Shape1->hide();
  Shape2->hide();
  Shape3->hide();
}

void MainWindow::ShowInputFields() {
  // Inputs 1 to 11; the two row-12 pairs belong to the set-ups.
  constexpr std::size_t kFirstEleven = static_cast<std::size_t>(Box::Lff) + 1;
  for (std::size_t i = 0; i < kFirstEleven; ++i) boxes_[i]->show();
  for (std::size_t i = 0; i < kFirstEleven; ++i) labels_[i]->show();
  action("mnuClearDataInput")->setEnabled(true);
  action("mnuAcceptDefaults")->setEnabled(true);
}

void MainWindow::HideInputFields() {
  for (QLineEdit* b : boxes_) b->hide();
  for (QLabel* l : labels_) l->hide();
  action("mnuClearDataInput")->setEnabled(false);
}

void MainWindow::ShowInputFrames() {
  Shape1->show();
  Shape2->show();
  Shape3->show();
}

}  // namespace veq::ui
