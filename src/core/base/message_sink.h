#pragma once
// Where the plain core sends the messages a user must see (the archive's
// not-found and signature messages). The desktop implementation shows message
// boxes; tests and tools record them or print them.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace folio {

enum class MessageKind {
  Plain,  // a plain message box with an OK button
  Error,  // the error box with a single Yes button
  Info,   // an information box
  // Not a box: a remark the reader looks up when they wish (a picture or style
  // sheet a page names that is not there). A sink keeps each distinct note once
  // for the whole run.
  Note,
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // text is Windows-1251; line breaks are "\r\n" as the user sees them.
  virtual void ShowMessage(MessageKind kind, std::string_view text) = 0;
};

// Remembers the notes a sink has taken, so that each is taken once per run.
class NotesTaken {
 public:
  // True the first time a note's text is seen.
  bool First(std::string_view text) { return seen_.insert(std::string(text)).second; }

 private:
  std::unordered_set<std::string> seen_;
};

// Writes each message, converted to UTF-8, as one line on standard error (each
// note once).
class StderrMessageSink final : public MessageSink {
 public:
  void ShowMessage(MessageKind kind, std::string_view text) override;

 private:
  NotesTaken notes_;
};

// Records every message instead of showing it (tests, tools); each note once.
class RecordingMessageSink final : public MessageSink {
 public:
  struct Message {
    MessageKind kind;
    std::string text;  // Windows-1251, as it would be shown
    bool operator==(const Message&) const = default;
  };

  void ShowMessage(MessageKind kind, std::string_view text) override {
    if (kind == MessageKind::Note && !notes_.First(text)) return;
    messages_.push_back({kind, std::string(text)});
    if (onMessage) onMessage(messages_.back());
  }
  const std::vector<Message>& Messages() const { return messages_; }
  // Called with every message as it is recorded (the checker asks then where the
  // build stands).
  std::function<void(const Message&)> onMessage;
  void Clear() { messages_.clear(); }

 private:
  std::vector<Message> messages_;
  NotesTaken notes_;
};

}  // namespace folio
