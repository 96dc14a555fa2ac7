// The program: opens the window. Two options for scripts:
//   --check-display        exit 0 when a display can be opened, 1 otherwise
//   --screenshot <file>    render the window after a default SOP run to a PNG
#include <xcb/xcb.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "ui/mainwindow.h"

namespace {

// Without a display QApplication aborts, so look before constructing it.
bool displayUsable() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return true;
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool ok = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return ok;
}

int screenshot(int argc, char** argv, const char* file) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  veq::ui::MainWindow window;
  // As a user does it: the click gives the button the focus, then accepts.
  if (auto* accept = window.findChild<QPushButton*>("cmdInputValuesAccept")) {
    accept->setFocus(Qt::MouseFocusReason);
    accept->click();
  }
  if (auto* run = window.action("mnuPerformAnalysis")) run->trigger();
  QApplication::processEvents();
  const QString path = QString::fromLocal8Bit(file);
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (!window.grab().save(path, "PNG")) {
    std::fprintf(stderr, "veq: cannot write %s\n", file);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--check-display") return displayUsable() ? 0 : 1;
    if (arg == "--screenshot") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "veq: --screenshot needs a file name\n");
        return 2;
      }
      return screenshot(argc, argv, argv[i + 1]);
    }
  }
  if (!displayUsable()) {
    std::fprintf(stderr, "veq: no display available\n");
    return 1;
  }
  QApplication app(argc, argv);
  veq::ui::MainWindow window;
  return app.exec();
}
