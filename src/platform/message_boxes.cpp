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
  QString shown = ToQString(ReaderMessage(language_, text));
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
