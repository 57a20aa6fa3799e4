/*
 * A small modal status window that runs formatting or printing work synchronously. Run shows the
 * window and passes the work a progress callback. Each progress call updates the label and pumps
 * events, so Cancel clicks are handled mid-work and turn into the work's stop flag. While work
 * runs, closing or pressing Escape cancels instead of closing.
 */
#include "print/print_status_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "engine/sk_form.h"

namespace folio {

TPrnStatusForm::TPrnStatusForm(QWidget* parent, const QFont& messageFont) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("Статус"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(245, 94);
  status_ = new QLabel(QStringLiteral("XXXXXXXX"), this);
  status_->setGeometry(8, 24, 233, 13);
  status_->setAlignment(Qt::AlignCenter);
  status_->setFont(messageFont);
  cancel_ = new QPushButton(QString::fromUtf8("Отмена"), this);
  cancel_->setGeometry(88, 56, 75, 25);
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
}

bool TPrnStatusForm::Run(const std::function<void(const PageProgress& progress)>& work) {
  setWindowModality(Qt::ApplicationModal);
  CenterOnScreen(*this);
  show();
  // Pumping events once paints the window before the work blocks the event loop.
  QApplication::processEvents();
  running_ = true;
  work([this](int pageNumber, bool& stop) { Progress(pageNumber, stop); });
  running_ = false;
  hide();
  // Reports whether the work was cancelled; Run never resets cancelled_.
  return !cancelled_;
}

void TPrnStatusForm::Progress(int pageNumber, bool& stop) {
  // Once cancelled, every later call just sets stop, without repainting.
  if (cancelled_) {
    stop = true;
    return;
  }
  status_->setText(pageNumber == 0 ? QString::fromUtf8("Форматирование")
                                   : QString::fromUtf8("Номер страницы ") + QString::number(pageNumber));
  if (isVisible()) repaint();
  QApplication::processEvents();
  // Checked again because a Cancel click may have been handled inside processEvents.
  if (cancelled_) stop = true;
}

void TPrnStatusForm::closeEvent(QCloseEvent* event) {
  // Closing the window while the work runs cancels it; the window goes away when
  // the work has stopped.
  if (running_) {
    Cancel();
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// While running, Escape cancels the work but leaves the window open until Run hides it.
void TPrnStatusForm::reject() {
  if (running_) {
    Cancel();
    return;
  }
  QDialog::reject();
}

}  // namespace folio
