#include "engine/sk_form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QShowEvent>
#include <QWhatsThis>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "core/describe/shortcut.h"
#include "engine/key_mapping.h"
#include "engine/sk_notebook.h"
#include "platform/platform.h"

namespace folio {

TSkForm::TSkForm(EngineEnvironment& environment, QWidget* parent)
    : QWidget(parent, Qt::Window), environment_(environment) {
  // The window sees every key before its controls do (hot keys, Esc, restart).
  qApp->installEventFilter(this);
  CenterOnScreen(*this);
}

TSkForm::~TSkForm() {
  actionEvent = nullptr;
  sizeEvent = nullptr;
  maximiseNotification = nullptr;
  resizeNotification = nullptr;
}

TSkNotebook* TSkForm::CreateNotebook() {
  if (notebook_ == nullptr) {
    notebook_ = new TSkNotebook(this);
    notebook_->setGeometry(rect());
    notebook_->FitPages();
    notebook_->show();
  }
  return notebook_;
}

int TSkForm::CurrentPageIndex() const { return notebook_ != nullptr ? notebook_->CurrentIndex() : -1; }

void TSkForm::AddHotKey(std::string_view definition) { hotKeys.Add(definition, CurrentPageIndex()); }

void TSkForm::SuspendPainting() {
  if (paintSuspended_++ == 0) setUpdatesEnabled(false);
}

void TSkForm::ResumePainting() {
  if (paintSuspended_ > 0 && --paintSuspended_ == 0) setUpdatesEnabled(true);
}

void TSkForm::MoveHandler(Qt::MouseButton button) {
  if (button != Qt::LeftButton || !moving || isMaximized()) return;
  if (QWindow* handle = windowHandle()) handle->startSystemMove();
}

void TSkForm::SetFrameFlag(Qt::WindowType flag, bool on) {
  const Qt::WindowFlags flags = windowFlags();
  if (flags.testFlag(flag) == on) return;
  const bool wasVisible = isVisible();
  setWindowFlag(flag, on);
  if (wasVisible) show();
}

void TSkForm::SetDialogFrame(bool dialog) {
  escClose = dialog;
  SetSizeable(!dialog);
  SetFrameFlag(Qt::WindowMinimizeButtonHint, !dialog);
}

void TSkForm::SetSizeable(bool sizeable) {
  SetSizeLimits(sizeable);
  SetFrameFlag(Qt::WindowMaximizeButtonHint, sizeable);
}

void TSkForm::SetSizeLimits(bool sizeable) {
  sizeable_ = sizeable;
  if (sizeable) {
    setMinimumSize(minimumWidth_, minimumHeight_);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    setFixedSize(size());
  }
}

void TSkForm::SetMinimumClientSize(int width, int height) {
  minimumWidth_ = width;
  minimumHeight_ = height;
  if (sizeable_) setMinimumSize(width, height);
}

void TSkForm::SetHideCaption(bool hide) {
  if (hide) SetFrameFlag(Qt::FramelessWindowHint, true);
}

void TSkForm::SetHelpButton(bool on) {
  helpButton = on;
  SetFrameFlag(Qt::WindowContextHelpButtonHint, on);
}

void TSkForm::SetClientSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (resizeNotification) resizeNotification();
  if (sizeable_) {
    resize(width, height);
  } else {
    setFixedSize(width, height);
  }
  FitContents();
}

void TSkForm::FitContents() {
  if (notebook_ != nullptr) {
    if (notebook_->geometry() != rect()) notebook_->setGeometry(rect());
    notebook_->FitPages();
  }
  if (sizeEvent) sizeEvent(width(), height());
}

void TSkForm::FireAction(const RHelpAction& action) {
  if (actionEvent) actionEvent(action);
}

bool TSkForm::HandleKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  bool handled = false;
  const Shortcut shortcut = ShortcutFromQtKey(qtKey, modifiers);
  const int page = notebook_ != nullptr ? notebook_->CurrentIndex() : 0;
  if (const TSkHotKey::Entry* entry = hotKeys.Match(shortcut, page); entry != nullptr && actionEvent) {
    const std::string action = entry->action;  // the action may change the table
    FireAction({action, 0, 0, 0});
    handled = true;
  }
  if (qtKey == Qt::Key_Escape && escClose) {
    close();
    handled = true;
  }
  const Qt::KeyboardModifiers exact = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (!handled && qtKey == Qt::Key_Space && exact == Qt::AltModifier && systemMenu) {
    ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
    handled = true;
  }
  if (qtKey == Qt::Key_Q && exact == (Qt::ControlModifier | Qt::AltModifier)) {
    environment_.platform.RestartProgram();
    handled = true;
  }
  return handled;
}

bool TSkForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == FirstKeyReceiver()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (HandleKey(key->key(), key->modifiers())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

QWidget* TSkForm::FirstKeyReceiver() const {
  // A key goes first to the focused control of this window (or to the window when
  // none has the focus), then up through its parents, and the application's
  // filters see it at each step: only the first step is ours to handle.
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && focus->window() == this ? focus : const_cast<TSkForm*>(this);
}

bool TSkForm::event(QEvent* event) {
  if (event->type() == QEvent::EnterWhatsThisMode && helpButton) {
    QWhatsThis::leaveWhatsThisMode();
    const QPoint at = QCursor::pos();
    QCoreApplication::processEvents();
    FireAction({helpAction, 0, at.x(), at.y()});
    return true;
  }
  return QWidget::event(event);
}

void TSkForm::resizeEvent(QResizeEvent* event) {
  if (resizeNotification) resizeNotification();
  QWidget::resizeEvent(event);
  FitContents();
}

void TSkForm::showEvent(QShowEvent* event) {
  if (!placed_ && !event->spontaneous()) {
    placed_ = true;
    PlaceOnScreen();
  }
  QWidget::showEvent(event);
  PlayShowEffect();
}

void TSkForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMaximised = change->oldState().testFlag(Qt::WindowMaximized);
    if (wasMaximised != isMaximized() && maximiseNotification) maximiseNotification(wasMaximised);
  }
  QWidget::changeEvent(event);
}

void TSkForm::ShowSystemMenu(const QPoint& at) {
  if (systemMenu) environment_.platform.PopupMenu(*systemMenu, at);
}

void TSkForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && systemMenu) ShowSystemMenu(event->globalPosition().toPoint());
  MoveHandler(event->button());
  QWidget::mousePressEvent(event);
}

void TSkForm::PlayShowEffect() {
  if (effect.empty()) return;
  if (effect.rfind("Slide", 0) == 0) {
    // Slides the window in from 40 pixels away, in the named direction.
    QPoint from = pos();
    if (effect == "SlideDown")
      from.ry() -= 40;
    else if (effect == "SlideUp")
      from.ry() += 40;
    else if (effect == "SlideRight")
      from.rx() -= 40;
    else
      from.rx() += 40;
    auto* slide = new QPropertyAnimation(this, "pos", this);
    slide->setDuration(500);
    slide->setStartValue(from);
    slide->setEndValue(pos());
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    return;
  }
  auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
  fade->setDuration(500);
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

TfrmFORM::TfrmFORM(EngineEnvironment& environment, QWidget* parent) : TSkForm(environment, parent) {
  setObjectName(QStringLiteral("frmFORM"));
  resize(783, 540);
  CenterOnScreen(*this);
}

void TSkForm::PlaceOnScreen() {
  // A restored client area was fitted onto the screens as it was read; keeping
  // room for a frame again would move it up on every restart.
  if (isMaximized() || isFullScreen() || keepBounds) return;
  const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // The window manager's frame is not known before the window is first mapped;
  // a captioned window keeps room for a title bar.
  const bool framed = !windowFlags().testFlag(Qt::FramelessWindowHint);
  const int titleRoom = framed ? 32 : 0;
  const int sideRoom = framed ? 2 : 0;
  const int widest = std::max(area.width() - 2 * sideRoom, 1);
  const int tallest = std::max(area.height() - titleRoom - sideRoom, 1);
  if (width() > widest || height() > tallest) resize(std::min(width(), widest), std::min(height(), tallest));
  if (!positionGiven) CenterOnScreen(*this);
  const int x =
      std::clamp(this->x(), area.left(), std::max(area.left(), area.right() + 1 - width() - 2 * sideRoom));
  const int y = std::clamp(this->y(), area.top(),
                           std::max(area.top(), area.bottom() + 1 - height() - titleRoom - sideRoom));
  move(x, y);
}

void CenterOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  window.move(area.x() + (area.width() - window.width()) / 2,
              area.y() + (area.height() - window.height()) / 2);
}

}  // namespace folio
