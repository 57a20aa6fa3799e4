#pragma once
// TSkEditBox: the "edit_box" kind, a one-line text box that starts empty. Every
// key pressed in it goes to the engine, which runs the box's action unchanged on
// Enter (the text is not put into it).
//
// Keys: "anchor", "action", "hint", "only_number" (default false), "min_link" and
// "run_as_typed" (default false).
//
// "run_as_typed": a short pause (kTypingPause) after each change the reader makes
// to the text, the box runs its action as Enter would; each change restarts the
// pause, and Enter runs it at once. While that run lasts RunningAsTyped() is
// true, so the action's handler can tell a run from typing from Enter.
//
// Digits-only mode ("only_number"): the box takes the digits 0-9 only (typed
// characters that are not digits are dropped; pasted text with anything but
// digits is refused whole), and it keeps a minimum (0 at first). After every key
// release its number (NumberValue) is raised to the minimum when it is below it,
// and then the box hands its number on as the minimum of its linked box, which is
// raised in the same way and hands on to its own linked box.
//
// "min_link" names another edit box that becomes the linked box, provided that
// box is already in digits-only mode (so it must stand earlier in the file);
// otherwise the link is cleared, and turning that box's digits-only mode on later
// does not make it. A box that is not in digits-only mode is never rewritten and
// hands nothing on.

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <optional>
#include <string>

#include "engine/sk_object.h"

namespace folio {

// The pause after a change before a box with "run_as_typed" runs its action.
inline constexpr int kTypingPause = 200;  // milliseconds

class TSkEditBox : public QLineEdit, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkEditBox(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void Describe(QJsonObject& out) const override;

  // With "insert_text" the trimmed text, which the engine puts into the action
  // on Enter; nothing otherwise, so the action runs unchanged.
  std::optional<std::string> ClickValue() const override;

  bool OnlyNumber() const { return onlyNumber_; }
  bool InsertsText() const { return insertText_; }
  bool RunsAsTyped() const { return runAsTyped_; }
  void SetRunsAsTyped(bool on);
  bool RunningAsTyped() const { return runningAsTyped_; }
  void SetOnlyNumber(bool onlyNumber);
  int Minimum() const { return minimum_; }
  TSkEditBox* LinkedBox() const { return linked_; }
  void SetLinkedBox(TSkEditBox* box) { linked_ = box; }

  // The text as a whole number; 0 when it is empty or not a number.
  int NumberValue() const;
  // What a key release does in digits-only mode: the number is raised to the
  // minimum if below it, then the minimum is handed on (PropagateMinimum).
  void EnforceMinimum();
  // Gives the linked box this box's number as its minimum; a linked box whose
  // number is below it takes the minimum as its text and hands on in turn.
  void PropagateMinimum();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void SetMinimum(int minimum) { minimum_ = minimum; }
  void LinkByName(KeyContext& context, const std::string& name);

  bool onlyNumber_ = false;
  void RunAsTyped();

  bool insertText_ = false;
  bool runAsTyped_ = false;
  bool runningAsTyped_ = false;
  QTimer typingPause_;
  int minimum_ = 0;
  QPointer<TSkEditBox> linked_;
};

}  // namespace folio
