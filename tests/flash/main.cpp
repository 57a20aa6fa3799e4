// The Flash tests run the real player (Ruffle in a web view) on the offscreen
// platform; the web engine is prepared before the application is made.
#include <QApplication>
#include <gmock/gmock.h>

#include "flash/chromium_sanitizer_options.h"
#include "flash/flash_player_setup.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  folio::PrepareFlashPlayer();
  QApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
