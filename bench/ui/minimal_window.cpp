// The yardstick for the window's start-up and memory: the least a Qt Widgets
// program with a main window and a menu bar does, at the window's size.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Minimal");
  QMenu* menu = window.menuBar()->addMenu("&Project");
  menu->addAction("E&xit", &app, &QApplication::quit);
  window.resize(640, 480);
  window.show();
  return app.exec();
}
