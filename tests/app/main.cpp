// Widget tests need an application object; they run on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "flash/flash_player_setup.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  folio::PrepareFlashPlayer();  // the viewer's media window has a Flash clip
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
