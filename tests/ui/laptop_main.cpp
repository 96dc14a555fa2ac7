// Window tests on a laptop's screen: the offscreen platform given one screen
// of 1366x736 at 96 dpi, the room a 1366x768 screen leaves beside a 32-pixel
// panel (the platform has no panels of its own to take it from).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  QTemporaryDir dir;
  if (!dir.isValid()) return 1;
  QFile config(dir.filePath(QStringLiteral("screen.json")));
  if (!config.open(QIODevice::WriteOnly) ||
      config.write(R"({"windowFrameMargins": true, "screens": [{"name": "laptop", "x": 0, "y": 0,
                   "width": 1366, "height": 736, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
    return 1;
  config.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
  QApplication app(argc, argv);
  // As in the other window tests: settings of this run's own.
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("veq-tests"));
  QCoreApplication::setApplicationName(QStringLiteral("veq_laptop_tests"));
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(format, scope, dir.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
