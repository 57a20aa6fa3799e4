#include "platform/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "platform/qt_text.h"

namespace folio {

QString BreakableMessageText(const QString& text) {
  // A zero-width space after each folder separator, and inside long runs without
  // any, gives the box's word wrap places to break long file names.
  constexpr int kLongestRun = 40;
  const QChar breakHere(0x200B);
  QString out;
  out.reserve(text.size() + text.size() / 8);
  int run = 0;
  for (const QChar c : text) {
    out += c;
    run = c.isSpace() ? 0 : run + 1;
    if (c == u'/' || c == u'\\' || run >= kLongestRun) {
      out += breakHere;
      run = 0;
    }
  }
  return out;
}

void QtMessageBoxes::ShowMessage(MessageKind kind, std::string_view text) {
  if (kind == MessageKind::Note) {
    notes_.ShowMessage(kind, text);
    return;
  }
  // Each message is put in the reader's language before it joins a group's box.
  const std::string read = ReaderMessage(language_, text);
  if (groupDepth_ == 0) {
    ShowBox(kind, read);
    return;
  }
  AddToBox(held_, !holding_, kind, read);
  holding_ = true;
}

void QtMessageBoxes::EndGroup() {
  if (groupDepth_ == 0 || --groupDepth_ > 0 || !holding_) return;
  const GroupedBox box = std::move(held_);
  held_ = {};
  holding_ = false;
  ShowBox(box.kind, box.text);
}

void QtMessageBoxes::ShowBox(MessageKind kind, const std::string& text) {
  QString shown = ToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(parent_);
  box.setWindowTitle(QApplication::applicationDisplayName());
  // Names in messages come from files and pages: never read them as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(BreakableMessageText(shown));
  switch (kind) {
    case MessageKind::Error:
      box.setIcon(QMessageBox::Critical);
      box.setStandardButtons(QMessageBox::Yes);
      break;
    case MessageKind::Info:
      box.setIcon(QMessageBox::Information);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageKind::Plain:
    case MessageKind::Note:
      box.setIcon(QMessageBox::NoIcon);
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  // The manual's language, whatever the machine's locale or Qt's translations.
  const bool english = language_ == ReaderLanguage::English;
  if (QAbstractButton* yes = box.button(QMessageBox::Yes))
    yes->setText(english ? QStringLiteral("OK") : QString::fromUtf8("Да"));
  if (QAbstractButton* ok = box.button(QMessageBox::Ok))
    ok->setText(english ? QStringLiteral("OK") : QString::fromUtf8("ОК"));
  box.exec();
}

}  // namespace folio
