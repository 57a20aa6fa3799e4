#include "objects/sk_edit_box.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "core/base/values.h"
#include "core/kinds/input_values.h"
#include "engine/key_values.h"
#include "engine/sk_stract.h"
#include "objects/control_setup.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

// A key that types text: printable characters, without Ctrl or Alt (so the
// editing shortcuts, copy and paste among them, keep working).
bool TypesText(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = event.text();
  return !text.isEmpty() && text.front().isPrint();
}

bool AllDigits(const QString& text) {
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

}  // namespace

TSkEditBox::TSkEditBox(QWidget* parent) : QLineEdit(parent), TSkObject(this, ObjectKind::EditBox) {
  setFocusPolicy(Qt::StrongFocus);
  setFrame(true);  // a one-pixel border
  clear();
  TakeInitialBounds(*this);
  typingPause_.setSingleShot(true);
  typingPause_.setInterval(kTypingPause);
  connect(&typingPause_, &QTimer::timeout, this, [this] { RunAsTyped(); });
  // Only the reader's changes count: text the program sets runs nothing.
  connect(this, &QLineEdit::textEdited, this, [this] {
    if (runAsTyped_) typingPause_.start();
  });
}

void TSkEditBox::SetRunsAsTyped(bool on) {
  runAsTyped_ = on;
  if (!on) typingPause_.stop();
}

void TSkEditBox::RunAsTyped() {
  const QPointer<TSkEditBox> self(this);
  runningAsTyped_ = true;
  KeyPressed(Qt::Key_Return);
  if (self) runningAsTyped_ = false;
}

bool TSkEditBox::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey | kHintKey, key, value)) return true;
  if (key == "only_number") {
    SetOnlyNumber(BoolFromText(value, false));
  } else if (key == "insert_text") {
    insertText_ = BoolFromText(value, false);
  } else if (key == "run_as_typed") {
    SetRunsAsTyped(BoolFromText(value, false));
  } else if (key == "min_link") {
    LinkByName(context, value);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkEditBox::LinkByName(KeyContext& context, const std::string& name) {
  auto* box = dynamic_cast<TSkEditBox*>(context.engine.GetComponent(name, ObjectKind::EditBox));
  linked_ = box != nullptr && box->OnlyNumber() ? box : nullptr;
}

void TSkEditBox::SetOnlyNumber(bool onlyNumber) {
  onlyNumber_ = onlyNumber;
  // Pasted or dropped text is checked by the validator: anything but digits is
  // refused whole. Text the program sets is not checked.
  setValidator(onlyNumber
                   ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this)
                   : nullptr);
}

std::optional<std::string> TSkEditBox::ClickValue() const {
  if (!insertText_) return std::nullopt;
  return FromQString(text().trimmed());
}

int TSkEditBox::NumberValue() const { return folio::NumberValue(text().toStdString()); }

void TSkEditBox::EnforceMinimum() {
  if (NumberValue() < minimum_) setText(QString::number(minimum_));
  PropagateMinimum();
}

void TSkEditBox::PropagateMinimum() {
  // Each step raises a box to the number handed to it, so a ring of links ends
  // as soon as a box already holds that number.
  TSkEditBox* box = this;
  while (TSkEditBox* linked = box->linked_) {
    linked->SetMinimum(box->NumberValue());
    if (linked->NumberValue() >= linked->Minimum()) break;
    linked->setText(QString::number(linked->Minimum()));
    box = linked;
  }
}

void TSkEditBox::keyPressEvent(QKeyEvent* event) {
  // The engine sees the key first (Enter runs the action); the action may close
  // the window, so the box checks that it still exists before it edits.
  const QPointer<TSkEditBox> self(this);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) typingPause_.stop();
  KeyPressed(event->key());
  if (self.isNull()) return;
  if (onlyNumber_ && TypesText(*event) && !AllDigits(event->text())) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
  // Enter belongs to the box: it ran the action and goes no further up.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
}

void TSkEditBox::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  if (onlyNumber_) EnforceMinimum();
}

void TSkEditBox::Describe(QJsonObject& out) const {
  out["text"] = text();
  out["hint"] = toolTip();
  out["only_number"] = onlyNumber_;
  out["insert_text"] = insertText_;
  out["run_as_typed"] = runAsTyped_;
  out["min"] = minimum_;
  out["min_link"] = linked_ ? Text(linked_->Name()) : QString();
}

}  // namespace folio
