// The program: opens the window. The command line is read before anything
// needs a display, so --help, --version and mistakes are answered over ssh.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "explore/rows.h"
#include "model/boxes.h"
#include "model/strategy.h"
#include "platform/display.h"
#include "platform/files.h"
#include "ui/explorerwindow.h"
#include "ui/mainwindow.h"
#include "ui/orderhistorydialog.h"
#include "ui/simulationdialog.h"
#include "ui/windowplace.h"

namespace {

constexpr int kUsageError = 2;

// SOP with zoning on 3,000 SKUs, the other boxes at their defaults: the
// explorer's picture asks how many pickers and zones reach 300 orders an hour.
veq::model::DataFileInputs exploredDesign() {
  using namespace veq::model;
  DataFileInputs inputs;
  inputs.kind = StrategyKind::SopWithZoning;
  for (const BoxRule& r : boxRules())
    if (boxUsed(r.box, inputs.kind))
      inputs.values.push_back({r.box, std::string(r.box == Box::S ? "3000" : r.defaultText)});
  return inputs;
}

// The explorer with pickers 1 to 30 along x, a line per number of zones 1 to
// 6, against a target of 300 orders per hour; null if it does not settle.
QWidget* exploreForScreenshot(veq::ui::MainWindow& window) {
  using veq::model::Box;
  veq::ui::ExplorerWindow* explorer = window.openExplorer();
  const veq::ui::ExplorerControls& c = explorer->controls();
  c.x->setCurrentIndex(c.x->findData(static_cast<int>(Box::Npick)));
  c.xFrom->setText(QStringLiteral("1"));
  c.xTo->setText(QStringLiteral("30"));
  c.series->setCurrentIndex(c.series->findData(static_cast<int>(Box::Nz)));
  c.seriesValues->setText(QStringLiteral("1:6"));
  c.y->setCurrentIndex(c.y->findData(static_cast<int>(*veq::explore::findColumn("ordersPerHour"))));
  c.target->setChecked(true);
  c.targetValue->setText(QStringLiteral("300"));
  QElapsedTimer waited;
  waited.start();
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  } while (!explorer->idle() && waited.elapsed() < 30000);
  QApplication::processEvents();
  return explorer->idle() ? explorer : nullptr;
}

// The dialog once its background work is done; null if it is not done within
// `patienceMs`.
template <typename Dialog>
QWidget* settled(Dialog* dialog, qint64 patienceMs) {
  QElapsedTimer waited;
  waited.start();
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  } while (dialog->pending() && waited.elapsed() < patienceMs);
  QApplication::processEvents();
  return dialog->pending() ? nullptr : dialog;
}

// The order history dialog with `path` read; null if it does not settle.
QWidget* ordersForScreenshot(veq::ui::MainWindow& window, const QString& path) {
  veq::ui::OrderHistoryDialog* dialog = window.openOrderHistory();
  dialog->load(path);
  return settled(dialog, 30000);
}

// The Check by Simulation dialog after the run, its first simulation done;
// null if it does not settle.
QWidget* simulationForScreenshot(veq::ui::MainWindow& window) {
  auto* menu = window.findChild<QMenu*>(QStringLiteral("windowMenu"));
  if (!menu) return nullptr;
  // The menu enables its items as it opens.
  emit menu->aboutToShow();
  for (QAction* item : menu->actions())
    if (item->text() == QStringLiteral("Check by &Simulation...")) item->trigger();
  veq::ui::SimulationDialog* dialog = window.simulationDialog();
  return dialog ? settled(dialog, 60000) : nullptr;
}

// What docks and task bars match the window by: the desktop entry's name, its
// icon from the installed theme (the built-in copy where the theme lacks it),
// and WM_CLASS "veq", which the entry names as StartupWMClass. The names
// also place the settings: ~/.config/veq/veq.conf.
void setIdentity() {
  QGuiApplication::setOrganizationName(QStringLiteral("veq"));
  QGuiApplication::setApplicationName(QStringLiteral("veq"));
  QGuiApplication::setDesktopFileName(QStringLiteral(VEQ_APP_ID));
}

void setIcon() {
  QGuiApplication::setWindowIcon(
      QIcon::fromTheme(QStringLiteral(VEQ_APP_ID), QIcon(QStringLiteral(":/icons/" VEQ_APP_ID ".svg"))));
}

// Gives the window its icon once it has painted itself: looking the icon up
// in the theme and drawing it from its SVG at every size the window system
// wants costs more than the rest of the start-up beyond a bare window.
class IconAfterFirstPaint final : public QObject {
 public:
  explicit IconAfterFirstPaint(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint) {
      window_->removeEventFilter(this);
      QTimer::singleShot(0, window_, [window = window_] {
        setIcon();
        window->setWindowIcon(QGuiApplication::windowIcon());
      });
    }
    return false;
  }

 private:
  QWidget* window_;
};

int screenshot(int argc, char** argv, const QString& path, bool explore, bool simulate, const QString& orders) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  setIdentity();
  setIcon();
  veq::ui::MainWindow window;
  if (explore) window.loadInputs(exploredDesign());
  // As a user does it: the click gives the button the focus, then accepts.
  if (auto* accept = window.findChild<QPushButton*>("cmdInputValuesAccept")) {
    accept->setFocus(Qt::MouseFocusReason);
    accept->click();
  }
  window.action(veq::ui::MenuId::mnuPerformAnalysis)->trigger();
  QApplication::processEvents();
  QWidget* shown = explore             ? exploreForScreenshot(window)
                   : simulate          ? simulationForScreenshot(window)
                   : !orders.isEmpty() ? ordersForScreenshot(window, orders)
                                       : &window;
  QDir().mkpath(QFileInfo(path).absolutePath());
  // Made in memory and written whole, so that a failed shot leaves the old one.
  QByteArray png;
  QBuffer buffer(&png);
  if (!shown || !buffer.open(QIODevice::WriteOnly) || !shown->grab().save(&buffer, "PNG")) {
    std::fprintf(stderr, "veq: cannot write %s\n", qPrintable(path));
    return 1;
  }
  const veq::platform::WriteResult written = veq::platform::writeWholeFile(path, png);
  if (const auto* failure = std::get_if<veq::platform::WriteFailure>(&written)) {
    std::fprintf(stderr, "veq: cannot write %s: %s\n", qPrintable(path), qPrintable(failure->reason));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Windows VEQ: estimates order-picking times and orders per hour of a warehouse\n"
                     "for strict order picking, sort-while-pick and pick-and-sort."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  QCommandLineOption checkDisplay(QStringLiteral("check-display"),
                                  QStringLiteral("Exit with status 0 when a display can be opened, 1 otherwise."));
  QCommandLineOption screenshotTo(
      QStringLiteral("screenshot"),
      QStringLiteral("Render the window after a default SOP run to a PNG <file>; with --explore, the Explore "
                     "Designs window (pickers by zones for SOP with zoning on 3,000 SKUs)."),
      QStringLiteral("file"));
  QCommandLineOption ordersShot(QStringLiteral("screenshot-orders"),
                                QStringLiteral("With --screenshot, the Load Order History dialog with <history> read."),
                                QStringLiteral("history"));
  QCommandLineOption simulationShot(QStringLiteral("screenshot-simulation"),
                                    QStringLiteral("With --screenshot, the Check by Simulation dialog after the run."));
  const QCommandLineOption explore(QStringLiteral("explore"),
                                   QStringLiteral("Open the Explore Designs window too, starting from the input data "
                                                  "file if one is given."));
  // For the tests and the screenshots in the README, not for users.
  checkDisplay.setFlags(QCommandLineOption::HiddenFromHelp);
  screenshotTo.setFlags(QCommandLineOption::HiddenFromHelp);
  ordersShot.setFlags(QCommandLineOption::HiddenFromHelp);
  simulationShot.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOptions({help, version, checkDisplay, screenshotTo, ordersShot, simulationShot, explore});
  parser.addPositionalArgument(QStringLiteral("file"),
                               QStringLiteral("Input data file to load at start-up (as Save Input As... writes it)."),
                               QStringLiteral("[file]"));

  const auto usageError = [](const QString& text) {
    std::fprintf(stderr, "veq: %s\nTry 'veq --help' for more information.\n", qPrintable(text));
    return kUsageError;
  };
  if (!parser.parse(arguments)) return usageError(parser.errorText());
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) return usageError(QStringLiteral("one input data file at a time, not %1.").arg(files.size()));
  if (parser.isSet(help)) {
    // Without an application object Qt cannot name the program itself.
    std::fputs(qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("veq"))),
               stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("veq %s\n", VEQ_VERSION);
    return 0;
  }
  if (parser.isSet(checkDisplay)) return veq::platform::DisplayProbe().available() ? 0 : 1;
  if (parser.isSet(screenshotTo))
    return screenshot(argc, argv, parser.value(screenshotTo), parser.isSet(explore), parser.isSet(simulationShot),
                      parser.value(ordersShot));

  veq::platform::DisplayProbe display;
  if (!display.available()) {
    std::fprintf(stderr, "veq: no display available\n");
    return 1;
  }
  QApplication app(argc, argv);
  setIdentity();
  display.close();
  // Windows come back where they were left; the screenshots above do not.
  veq::ui::setWindowPlacesRemembered(true);
  // The window shows itself while it is built; it is given the icon itself.
  veq::ui::MainWindow window;
  new IconAfterFirstPaint(&window);
  // A file that cannot be loaded is reported; the window stays as started.
  if (!files.isEmpty()) window.loadInputFile(files.constFirst());
  if (parser.isSet(explore)) window.openExplorer();
  return app.exec();
}
