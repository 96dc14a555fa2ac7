/*
 * Builds the result area's widgets as children of the client widget, each placed in twips and
 * hidden, and keeps pointers to them so that show, hide, clear and the floor-plan calls can switch
 * them as groups. Lines go into the panes through print and come back out for the report through
 * caption, lines and the floor-plan getters. The run warning is held in warning_, and its two
 * labels are visible only while that sentence is non-empty and the final pane is shown. For that
 * reason, setWarning and show both end in showWarning, while hide hides the labels directly. The
 * floor plan and its four text boxes are shown and hidden on their own, apart from the panes.
 */
#include "ui/resultarea.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "format/numberforms.h"
#include "ui/floorplan.h"
#include "ui/look.h"
#include "ui/resultpane.h"
#include "ui/twips.h"

namespace veq::ui {

namespace {

// Colours of the Pick Aisles and Main Aisle caption boxes over the floor-plan sketch.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
// Dark red: reads as a warning on every background colour the window offers.
const QColor kWarning(176, 0, 0);

// The warning line fills the room between the comment box and the window's
// bottom edge, across the window.
constexpr int kWarningTop = 6585;
// This is both the line's height and the side of the square icon, which is also converted to
// pixels for the pixmap.
constexpr int kWarningHeight = 240;
constexpr int kWarningIconLeft = 60;
constexpr int kWarningTextLeft = 360;
// The text runs from 360 to 9495 twips, so it is 9135 twips wide; the icon takes 60 to 300 just
// before it.
constexpr int kWarningRight = 9495;

// Where one pane and its caption go, in twips; the names become the widgets' object names.
struct PanePlace {
  const char* captionName;
  const char* caption;
  int captionWidth;
  const char* paneName;
  int top;
  int height;
};
// Indexed by ResultArea::Pane; each caption stands at the pane's level but the input pane's.
constexpr std::array<PanePlace, 3> kPanes{{
    {"lblInputValues", "Input:", 615, "pctInputValues", 120, 3015},
    {"lblIntValues", "Intermediate:", 1215, "pctIntValues", 3120, 1575},
    {"lblFinalValues", "Final Values:", 1215, "pctFinalValues", 4680, 1645},
}};
// The input caption at 2760 sits near the bottom of its pane's span, 120 to 3135. The other two
// equal their pane tops, 3120 and 4680. All three stand at x 3840, left of the panes at 5040.
constexpr std::array<int, 3> kCaptionTops{2760, 3120, 4680};

}  // namespace

// Every widget gets client as its Qt parent, so it is deleted with the client; this object only
// holds pointers to them.
ResultArea::ResultArea(QWidget* client) {
  for (std::size_t i = 0; i < kPanes.size(); ++i) {
    auto* l = new QLabel(QString::fromLatin1(kPanes[i].caption), client);
    l->setObjectName(QString::fromLatin1(kPanes[i].captionName));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(l, Qt::black);
    l->setGeometry(twipsRect(3840, kCaptionTops[i], kPanes[i].captionWidth, 255));
    l->hide();
    captions_[i] = l;
  }
  for (std::size_t i = 0; i < kPanes.size(); ++i) {
    // The pane is sized in twips here, and the setGeometry below adds its position.
    auto* p = new ResultPane(4455, kPanes[i].height, client);
    p->setObjectName(QString::fromLatin1(kPanes[i].paneName));
    p->setGeometry(twipsRect(5040, kPanes[i].top, 4455, kPanes[i].height));
    p->hide();
    // Double-clicking a pane clears that pane only; the run's warning goes
    // with the intermediate or final values.
    connect(p, &ResultPane::doubleClicked, p, &ResultPane::clear);
    // The input pane is left out, as in clear(Pane): its lines are not the run the warning speaks
    // of. Slots run in connection order, so the pane is cleared before the warning goes.
    if (i != static_cast<std::size_t>(Pane::Input))
      connect(p, &ResultPane::doubleClicked, this, [this] { setWarning({}); });
    panes_[i] = p;
  }

  // Created after the input pane, so it lies over the pane's lower right corner.
  accept_ = new QPushButton(QStringLiteral("Accept Input"), client);
  accept_->setObjectName(QStringLiteral("cmdInputValuesAccept"));
  accept_->setFocusPolicy(Qt::StrongFocus);
  accept_->setGeometry(twipsRect(8040, 2640, 1335, 375));
  accept_->hide();
  // Signal-to-signal connection: a click is passed on as this object's acceptClicked.
  connect(accept_, &QPushButton::clicked, this, &ResultArea::acceptClicked);

  warningIcon_ = new QLabel(client);
  warningIcon_->setObjectName(QStringLiteral("imgRunWarning"));
  warningIcon_->setGeometry(twipsRect(kWarningIconLeft, kWarningTop, kWarningHeight, kWarningHeight));
  // The pixmap is made at the label's own pixel size, and setScaledContents stretches it if the
  // sizes differ.
  const int iconSide = twipsToPx(kWarningHeight);
  warningIcon_->setPixmap(client->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSide, iconSide));
  warningIcon_->setScaledContents(true);
  warningIcon_->setAccessibleName(QStringLiteral("Warning"));
  warningIcon_->hide();
  warningText_ = new QLabel(client);
  warningText_->setObjectName(QStringLiteral("lblRunWarning"));
  warningText_->setGeometry(twipsRect(kWarningTextLeft, kWarningTop, kWarningRight - kWarningTextLeft, kWarningHeight));
  warningText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Plain text, so that a sentence holding '<' or '&' is shown as written and not read as markup.
  warningText_->setTextFormat(Qt::PlainText);
  setTextColour(warningText_, kWarning);
  warningText_->hide();

  floorPlan_ = new FloorPlan(client);
  floorPlan_->setObjectName(QStringLiteral("pctFloorPlan"));
  floorPlan_->setGeometry(twipsRect(60, 4440, FloorPlan::kWidthTwips, FloorPlan::kHeightTwips));
  floorPlan_->hide();

  // Frameless boxes without margins, so that their text starts right at the given twips rectangle.
  auto floorText = [client](const char* name, QRect where, bool bold, Qt::Alignment align, const QString& text) {
    auto* t = new QLineEdit(text, client);
    t->setObjectName(QString::fromLatin1(name));
    t->setFrame(false);
    t->setFont(windowFont(bold));
    t->setAlignment(align | Qt::AlignVCenter);
    t->setTextMargins(0, 0, 0, 0);
    t->setGeometry(where);
    t->hide();
    return t;
  };
  pickAisles_ = floorText("txtFloorPlan4", twipsRect(180, 4470, 3025, 195), false, Qt::AlignLeft,
                          QStringLiteral("  -------------------  Pick Aisles ----------------------->"));
  setTextColour(pickAisles_, kRed);
  // Empty until drawFloorPlan writes the aisle count into it.
  aisleCount_ = floorText("txtFloorPlan3", twipsRect(3215, 4470, 335, 195), false, Qt::AlignRight, {});
  firstAisle_ = floorText("txtFloorPlan2", twipsRect(90, 4470, 135, 195), false, Qt::AlignLeft, QStringLiteral("1"));
  mainAisle_ = floorText("txtFloorPlan", twipsRect(180, 5940, 3255, 225), true, Qt::AlignHCenter,
                         QStringLiteral("<----------------  Main Aisle ----------------->"));
  setTextColour(mainAisle_, kBlue);
}

// The floor plan is not touched. The warning is shown again only if a sentence is still held.
void ResultArea::show() {
  for (QLabel* l : captions_) l->show();
  for (ResultPane* p : panes_) p->show();
  accept_->show();
  showWarning();
}

// The warning labels are hidden directly because showWarning would hide them anyway once the final
// pane is hidden.
void ResultArea::hide() {
  for (QLabel* l : captions_) l->hide();
  for (ResultPane* p : panes_) p->hide();
  accept_->hide();
  warningIcon_->hide();
  warningText_->hide();
}

void ResultArea::clear() {
  for (ResultPane* p : panes_) p->clear();
  setWarning({});
}

// Same rule as the double-click connections: only clearing the intermediate or final pane drops
// the warning.
void ResultArea::clear(Pane p) {
  pane(p)->clear();
  if (p != Pane::Input) setWarning({});
}

void ResultArea::setWarning(const QString& sentence) {
  warning_ = sentence;
  // The whole sentence goes to the tooltip and to a screen reader; the line
  // shows as much as fits.
  warningText_->setText(warningText_->fontMetrics().elidedText(sentence, Qt::ElideRight, warningText_->width()));
  warningText_->setToolTip(sentence);
  warningText_->setAccessibleName(sentence);
  warningText_->setAccessibleDescription(
      sentence.isEmpty() ? QString() : QStringLiteral("The model cannot stand behind this run: ") + sentence);
  showWarning();
}

void ResultArea::showWarning() {
  // Only with the panes it speaks of.
  const bool shown = !warning_.isEmpty() && !pane(Pane::Final)->isHidden();
  warningIcon_->setVisible(shown);
  warningText_->setVisible(shown);
}

void ResultArea::print(Pane p, const model::PaneLine& line) { pane(p)->printLine(line); }

void ResultArea::print(Pane p, const std::vector<model::PaneLine>& lines) {
  for (const model::PaneLine& line : lines) pane(p)->printLine(line);
}

// The aisle count is stored first so that floorPlanAisles reports it, and the old drawing is
// cleared before the new one is drawn.
void ResultArea::drawFloorPlan(int aisles) {
  floorPlanAisles_ = aisles;
  floorPlan_->show();
  floorPlan_->clearDrawing();
  mainAisle_->show();
  firstAisle_->show();
  aisleCount_->show();
  pickAisles_->show();
  // Further blanks in front of the number text line up one, two and three digits.
  const QString pad = aisles == 100 ? QString() : aisles < 10 ? QStringLiteral("   ") : QStringLiteral("  ");
  aisleCount_->setText(pad + QString::fromStdString(format::numberText(aisles)));
  floorPlan_->draw(aisles);
  // Both texts are the same length: the singular pads with a blank where the "s" was.
  pickAisles_->setText(aisles == 1 ? QStringLiteral(" ---------------------  Pick Aisle  ----------------------->")
                                   : QStringLiteral(" ---------------------  Pick Aisles ----------------------->"));
}

void ResultArea::hideFloorPlan() {
  // Zero is what the report reads as "no floor plan".
  floorPlanAisles_ = 0;
  floorPlan_->clearDrawing();
  floorPlan_->hide();
  mainAisle_->hide();
  firstAisle_->hide();
  aisleCount_->hide();
  pickAisles_->hide();
}

QString ResultArea::caption(Pane p) const { return captions_[static_cast<std::size_t>(p)]->text(); }

std::vector<model::PaneLine> ResultArea::lines(Pane p) const { return pane(p)->paneLines(); }

int ResultArea::floorPlanAisles() const { return floorPlanAisles_; }

QVector<QLine> ResultArea::floorPlanLines() const { return floorPlan_->lines(); }

// isHidden is the button's own hidden flag, so a button shown inside a hidden client still counts
// as able.
bool ResultArea::focusAccept() {
  if (accept_->isHidden() || !accept_->isEnabled()) return false;
  accept_->setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace veq::ui
