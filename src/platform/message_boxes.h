#pragma once
// Message boxes: the desktop implementation and the recording one used by tests
// and tools. Everything that must reach the user as a message box goes through a
// MessageSink, so nothing modal ever blocks a test.

#include <QString>

#include "core/base/message_sink.h"
#include "core/base/reader_texts.h"

class QWidget;

namespace folio {

// Shows real message boxes: an error box has the error icon and a single Yes
// button ("Да"), a plain box an OK button ("ОК"), an info box the information icon
// and "ОК". A note is no box: it is written once per run to standard error (the
// page that caused it lists it in its context menu).
class QtMessageBoxes final : public MessageSink {
 public:
  explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
  void ShowMessage(MessageKind kind, std::string_view text) override;
  // The boxes of a group are held and shown as one when it ends.
  void BeginGroup() override { ++groupDepth_; }
  void EndGroup() override;
  // The language of the manual shown: its boxes' buttons, and the viewer's own
  // messages the reader-text table knows (ReaderMessage).
  void SetReaderLanguage(ReaderLanguage language) { language_ = language; }
  ReaderLanguage Language() const { return language_; }

 private:
  // Shows one box of `kind` with the Windows-1251 `text` as the reader reads it.
  void ShowBox(MessageKind kind, const std::string& text);

  QWidget* parent_;
  ReaderLanguage language_ = ReaderLanguage::Russian;
  StderrMessageSink notes_;
  int groupDepth_ = 0;
  GroupedBox held_;  // the open group's messages, each in the reader's language
  bool holding_ = false;
};

// The text a message box shows: the same characters, with invisible break
// opportunities after folder separators and inside long runs without blanks, so
// that long file names wrap at the box's edge instead of being cut.
QString BreakableMessageText(const QString& text);

// Tests and tools record messages instead of showing them.
using RecordingMessageBoxes = RecordingMessageSink;

}  // namespace folio
