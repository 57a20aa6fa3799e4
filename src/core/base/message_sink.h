#pragma once
// Where the plain core sends the messages a user must see (the archive's
// not-found and signature messages). The desktop implementation shows message
// boxes; tests and tools record them or print them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

enum class MessageKind {
  Plain,  // a plain message box with an OK button
  Error,  // the error box with a single Yes button
  Info,   // an information box
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // text is Windows-1251; line breaks are "\r\n" as the user sees them.
  virtual void ShowMessage(MessageKind kind, std::string_view text) = 0;
};

// Writes each message, converted to UTF-8, as one line on standard error.
class StderrMessageSink final : public MessageSink {
 public:
  void ShowMessage(MessageKind kind, std::string_view text) override;
};

// Records every message instead of showing it (tests, tools).
class RecordingMessageSink final : public MessageSink {
 public:
  struct Message {
    MessageKind kind;
    std::string text;  // Windows-1251, as it would be shown
    bool operator==(const Message&) const = default;
  };

  void ShowMessage(MessageKind kind, std::string_view text) override {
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
};

}  // namespace folio
