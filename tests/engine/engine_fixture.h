#pragma once
// Builds description files on a fresh window with a recording platform, using
// plain test objects for every kind, so engine behaviour is checked without the
// real controls.

#include <QResizeEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "../core/test_support.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "engine/command_table.h"
#include "engine/dock.h"
#include "engine/engine_environment.h"
#include "engine/key_values.h"
#include "engine/sk_form.h"
#include "engine/sk_object.h"
#include "engine/sk_stract.h"
#include "platform/platform.h"

namespace folio::test {

// A plain object of any kind: takes "anchor", "action" and "caption"; containers
// dock their children when resized.
class TestObject : public QWidget, public TSkObject {
 public:
  TestObject(QWidget* parent, ObjectKind kind) : QWidget(parent), TSkObject(this, kind) {}
  bool ApplyKey(KeyContext& /*context*/, std::string_view key, const std::string& value) override {
    if (key == "anchor")
      ApplyAnchorKey(*this, value);
    else if (key == "action")
      SetAction(value);
    else if (key == "caption")
      caption = value;
    else
      return false;
    return true;
  }
  void Click() { Clicked(); }
  std::string caption;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (InfoOf(Kind()).container) DockChildren(this);
  }
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    for (const KindInfo& info : AllKinds()) {
      const ObjectKind kind = info.kind;
      kinds_.Register(kind, [kind](QWidget* parent) { return new TestObject(parent, kind); });
    }
    RegisterEngineCommands(commands_);
  }

  void SetUp() override {
    SetProgramFolder(dir_.Folder());
    SetArchiveMessageSink(&platform_.Messages());
  }

  void TearDown() override {
    engines_.clear();
    window_.reset();
    SetArchiveMessageSink(nullptr);
    CloseArchive();
  }

  // Writes `utf8Text` (as Windows-1251) to `file` in the program folder.
  void WriteScreen(const std::string& file, const std::string& utf8Text) { dir_.Write(file, Cp(utf8Text)); }

  // Builds a screen on the window (made on first use, client size 600 x 400).
  TSkStract& BuildScreen(const std::string& file, const std::string& utf8Text, bool withHostHook = true) {
    WriteScreen(file, utf8Text);
    if (!window_) {
      window_ = std::make_unique<TfrmFORM>(environment_);
      window_->SetClientSize(600, 400);
      window_->show();
    }
    auto engine = std::make_unique<TSkStract>(*window_, file);
    engine->Build();
    if (withHostHook) {
      engine->Dispatcher().SetHostHook(
          [this](const RHelpAction& action) { handedOver_.push_back(action.Action); });
    }
    engine->Activate();
    engines_.push_back(std::move(engine));
    return *engines_.back();
  }

  TestObject* Object(std::string_view name, std::size_t engine = 0) {
    QuietLookups quiet(*engines_.at(engine));
    return dynamic_cast<TestObject*>(engines_.at(engine)->GetControl(name));
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : platform_.Recorded().Messages()) texts.push_back(Cp1251ToUtf8(m.text));
    return texts;
  }

  // The boxes a reader would have seen: a build's messages are one box.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : platform_.Recorded().Boxes()) texts.push_back(Cp1251ToUtf8(m.text));
    return texts;
  }

  std::vector<std::string> Names(std::size_t engine = 0) const {
    std::vector<std::string> names;
    for (const TSkObject* object : engines_.at(engine)->Objects().AllObjects())
      names.push_back(object->Name());
    return names;
  }

  TempDir dir_;
  RecordingPlatform platform_;
  KindRegistry kinds_;
  CommandTable commands_;
  EngineEnvironment environment_{platform_, kinds_, commands_};
  std::unique_ptr<TfrmFORM> window_;
  std::vector<std::unique_ptr<TSkStract>> engines_;
  std::vector<std::string> handedOver_;
};

}  // namespace folio::test
