#include "engine/splash_window.h"

#include <QPainter>
#include <QProgressBar>

#include "engine/sk_form.h"

namespace folio {

SplashWindow::SplashWindow(const QPixmap& picture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(picture) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFixedSize(picture_.size());
  CenterOnScreen(*this);
}

void SplashWindow::CreateBar() {
  if (bar_ != nullptr) return;
  bar_ = new QProgressBar(this);
  bar_->setTextVisible(false);
  bar_->setRange(0, 100);
  bar_->setValue(0);
}

void SplashWindow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

}  // namespace folio
