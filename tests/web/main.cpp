// The web renderer's tests run the real web engine on the offscreen platform; it
// is prepared before the application is made.
#include <QApplication>
#include <gmock/gmock.h>

#include "flash/chromium_sanitizer_options.h"
#include "flash/flash_player_setup.h"
#include "web/web_renderer.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  folio::PrepareFlashPlayer();
  folio::PrepareWebPages();
  QApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
