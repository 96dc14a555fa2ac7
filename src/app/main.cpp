// The program: opens the window. The command line is read before anything
// needs a display, so --help, --version and mistakes are answered over ssh.
#include <QAction>
#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>

#include "platform/display.h"
#include "ui/mainwindow.h"

namespace {

constexpr int kUsageError = 2;

int screenshot(int argc, char** argv, const QString& path) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  veq::ui::MainWindow window;
  // As a user does it: the click gives the button the focus, then accepts.
  if (auto* accept = window.findChild<QPushButton*>("cmdInputValuesAccept")) {
    accept->setFocus(Qt::MouseFocusReason);
    accept->click();
  }
  window.action(veq::ui::MenuId::mnuPerformAnalysis)->trigger();
  QApplication::processEvents();
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (!window.grab().save(path, "PNG")) {
    std::fprintf(stderr, "veq: cannot write %s\n", qPrintable(path));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Windows VEQ: estimates order-picking times and orders per hour of a warehouse\n"
      "for strict order picking, sort-while-pick and pick-and-sort."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  const QCommandLineOption checkDisplay(QStringLiteral("check-display"),
                                        QStringLiteral("Exit with status 0 when a display can be opened, 1 otherwise."));
  const QCommandLineOption screenshotTo(QStringLiteral("screenshot"),
                                        QStringLiteral("Render the window after a default SOP run to a PNG <file>."),
                                        QStringLiteral("file"));
  parser.addOptions({help, version, checkDisplay, screenshotTo});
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
  if (parser.isSet(screenshotTo)) return screenshot(argc, argv, parser.value(screenshotTo));

  veq::platform::DisplayProbe display;
  if (!display.available()) {
    std::fprintf(stderr, "veq: no display available\n");
    return 1;
  }
  QApplication app(argc, argv);
  display.close();
  veq::ui::MainWindow window;
  // A file that cannot be loaded is reported; the window stays as started.
  if (!files.isEmpty()) window.loadInputFile(files.constFirst());
  return app.exec();
}
