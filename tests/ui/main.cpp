// Window tests: the real window on the offscreen platform, one QApplication
// for the whole program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>

int main(int argc, char** argv) {
  // Test discovery runs this program at build time without the test
  // environment, and a QApplication without a display aborts.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Settings the dialogs and windows keep go to a folder of this run's own,
  // never to the user's.
  QStandardPaths::setTestModeEnabled(true);
  QTemporaryDir settingsDir;
  if (!settingsDir.isValid()) return 1;
  QCoreApplication::setOrganizationName(QStringLiteral("veq-tests"));
  QCoreApplication::setApplicationName(QStringLiteral("veq_ui_tests"));
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(format, scope, settingsDir.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
