#pragma once
// The one QApplication of the platform tests that need an event loop or widgets,
// made on first use on the offscreen platform.

#include <QApplication>

namespace folio::test {

inline QApplication& Application() {
  static int argc = 1;
  static char name[] = "folio_platform_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: it outlives Qt's own statics, which it would otherwise be
  // torn down after.
  static QApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *application;
}

}  // namespace folio::test
