/*
 * Builds the go-to-page dialog with fixed geometry and routes its keys: an event filter on the
 * spin box reacts to focus-in, Enter commits the typed text before accepting, and Escape cancels
 * only on release. Callers reach the spin box and buttons through the header's accessors.
 */
#include "print/go_page_form.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>

#include "engine/sk_form.h"

namespace folio {

TGoPageForm::TGoPageForm(QWidget* parent, const QFont& messageFont, int pageCount, int page)
    : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("Перейти на страницу"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(231, 138);
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(8);
  font.setBold(true);
  setFont(font);

  auto* label = new QLabel(QString::fromUtf8("Перейти на страницу"), this);
  label->setFont(messageFont);
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(0, 8, 231, 16);

  auto* group = new QGroupBox(this);
  group->setGeometry(8, 28, 215, 56);
  pageNum_ = new QSpinBox(group);
  pageNum_->setObjectName(QStringLiteral("PageNum"));
  pageNum_->setGeometry(16, 18, 183, 24);
  // A pageCount below 1 still gives the range 1..1; page is clamped into it, so with 10 pages a
  // page of 0 starts at 1 and 12 at 10.
  pageNum_->setRange(1, std::max(1, pageCount));
  pageNum_->setValue(std::clamp(page, 1, std::max(1, pageCount)));
  pageNum_->installEventFilter(this);

  ok_ = new QPushButton(QStringLiteral("Ok"), this);
  ok_->setGeometry(32, 100, 75, 25);
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8("Отмена"), this);
  cancel_->setGeometry(124, 100, 75, 25);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  CenterOnScreen(*this);
}

bool TGoPageForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pageNum_ && event->type() == QEvent::FocusIn) {
    // Selecting is posted with a zero timer so it runs after the focus-in has been handled; with
    // the spin box as context the call is dropped if the box is gone.
    QTimer::singleShot(0, pageNum_, [spin = pageNum_] { spin->selectAll(); });
  }
  return QDialog::eventFilter(watched, event);
}

void TGoPageForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();  // Esc cancels when the key is released
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Commits text still being typed, so Enter accepts the number shown rather than the last
    // committed value.
    pageNum_->interpretText();
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TGoPageForm::keyReleaseEvent(QKeyEvent* event) {
  // The press was swallowed above, so the release is where Escape rejects.
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

}  // namespace folio
