#pragma once
// A fixture for tests of a manual whose pages are loose files in a temporary
// folder (there is no archive): the folder is the program folder, the archive is
// reset around each test and its messages are recorded.

#include <gtest/gtest.h>

#include "core/base/message_sink.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "core/test_support.h"

namespace folio::test {

class LooseManualTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetArchiveMessageSink(&messages_);
    ResetArchive();
    SetProgramFolder(dir_.Folder());
    OpenArchive(dir_.Folder() + "interface.dat");  // none: the pages are loose files
  }
  void TearDown() override {
    ResetArchive();
    SetArchiveMessageSink(nullptr);
  }

  TempDir dir_;
  RecordingMessageSink messages_;
};

}  // namespace folio::test
