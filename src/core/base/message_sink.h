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
  // The messages given between these two are one box to the user (what is wrong
  // with one description file, said together instead of a box per fault). Groups
  // nest; the outermost one makes the box. A sink that shows nothing modal may
  // ignore them.
  virtual void BeginGroup() {}
  virtual void EndGroup() {}
};

// Opens a group of messages on a sink for its lifetime, or until End().
class MessageGroup {
 public:
  explicit MessageGroup(MessageSink& sink) : sink_(&sink) { sink.BeginGroup(); }
  ~MessageGroup() { End(); }
  MessageGroup(const MessageGroup&) = delete;
  MessageGroup& operator=(const MessageGroup&) = delete;
  void End() {
    if (sink_ != nullptr) sink_->EndGroup();
    sink_ = nullptr;
  }

 private:
  MessageSink* sink_;
};

// The one box several messages of a group make: the most serious kind among them
// (an error before an information before a plain message) and their texts one
// after another, a blank line between two. Notes are no boxes and are not passed.
struct GroupedBox {
  MessageKind kind = MessageKind::Plain;
  std::string text;
};
inline void AddToBox(GroupedBox& box, bool first, MessageKind kind, std::string_view text) {
  const auto rank = [](MessageKind k) {
    return k == MessageKind::Error ? 2 : k == MessageKind::Info ? 1 : 0;
  };
  if (first || rank(kind) > rank(box.kind)) box.kind = kind;
  if (!first) box.text += "\r\n\r\n";
  box.text += text;
}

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
    groupOf_.push_back(kind == MessageKind::Note ? 0 : openGroup_);
    if (onMessage) onMessage(messages_.back());
  }
  void BeginGroup() override {
    if (groupDepth_++ == 0) openGroup_ = ++groupsOpened_;
  }
  void EndGroup() override {
    if (groupDepth_ > 0 && --groupDepth_ == 0) openGroup_ = 0;
  }
  // Every message, one by one, as it was given.
  const std::vector<Message>& Messages() const { return messages_; }
  // The boxes a user would have seen: the messages of one group joined into one.
  std::vector<Message> Boxes() const {
    std::vector<Message> boxes;
    int boxGroup = 0;  // the group of the box messages join, 0 for none
    std::size_t boxAt = 0;
    for (std::size_t i = 0; i < messages_.size(); ++i) {
      if (groupOf_[i] != 0 && groupOf_[i] == boxGroup) {
        GroupedBox box{boxes[boxAt].kind, std::move(boxes[boxAt].text)};
        AddToBox(box, false, messages_[i].kind, messages_[i].text);
        boxes[boxAt] = {box.kind, std::move(box.text)};
        continue;
      }
      boxes.push_back(messages_[i]);
      if (groupOf_[i] != 0) {  // a note stands alone and leaves the box open
        boxGroup = groupOf_[i];
        boxAt = boxes.size() - 1;
      }
    }
    return boxes;
  }
  // Called with every message as it is recorded (the checker asks then where the
  // build stands).
  std::function<void(const Message&)> onMessage;
  void Clear() {
    messages_.clear();
    groupOf_.clear();
  }

 private:
  std::vector<Message> messages_;
  std::vector<int> groupOf_;  // the group each message was given in; 0 for none
  int groupDepth_ = 0;
  int openGroup_ = 0;
  int groupsOpened_ = 0;
  NotesTaken notes_;
};

}  // namespace folio
