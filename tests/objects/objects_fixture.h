#pragma once
// Fixtures for the object kinds: a page to put controls on, an engine to give
// keys a context, a way to build whole description files with the standard
// kinds, and helpers that look at what a widget paints.

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

#include "../core/test_support.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "engine/command_table.h"
#include "engine/engine_environment.h"
#include "engine/kind_registry.h"
#include "engine/sk_form.h"
#include "engine/sk_object.h"
#include "engine/sk_stract.h"
#include "objects/standard_kinds.h"
#include "platform/platform.h"

namespace folio::test {

class ObjectsTest : public ::testing::Test {
 protected:
  ObjectsTest() { page_.resize(400, 300); }

  // Applies one key of the kind pass as the engine does.
  bool Apply(TSkObject& object, std::string_view key, std::string_view utf8Value) {
    return object.ApplyKey(context_, key, Cp(utf8Value));
  }
  void FinishKeys(TSkObject& object) { object.AfterKeys(context_); }

  // Builds a description file (UTF-8 text, written as Windows-1251) on a window
  // with the registry's kinds; returns the engine.
  TSkStract& BuildScreen(const std::string& utf8Text) {
    dir_.Write("screen.txt", Cp(utf8Text));
    SetProgramFolder(dir_.Folder());
    built_ = std::make_unique<TSkStract>(window_, "screen.txt");
    built_->Build();
    return *built_;
  }

  void TearDown() override {
    built_.reset();
    CloseArchive();
  }

  TempDir dir_;
  RecordingPlatform platform_;
  KindRegistry kinds_ = StandardKinds();
  CommandTable commands_;
  EngineEnvironment environment_{platform_, kinds_, commands_};
  TfrmFORM window_{environment_};
  TSkStract engine_{window_, "objects_test.txt"};
  std::string section_ = "test";
  KeyContext context_{engine_, section_};
  std::unique_ptr<TSkStract> built_;
  QWidget page_;  // 400 x 300, never shown: geometry changes apply at once
};

// The bounding box of the pixels where two renderings of a widget differ (what
// one of them paints and the other does not); empty when they are the same.
inline QRect InkBetween(const QImage& a, const QImage& b) {
  QRect ink;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

inline QImage Rendering(QWidget& widget) { return widget.grab().toImage(); }

}  // namespace folio::test
