/*
 * Watches a slider's left-button presses and releases through an event filter, running the press
 * callback before the slider reacts and the release callback after the slider has handled the
 * release.
 */
#include "objects/track_bar_grab.h"

#include <QMouseEvent>
#include <QSlider>

namespace folio {

TrackBarGrab::TrackBarGrab(QSlider& bar, std::function<void()> onPress, std::function<void()> onRelease,
                           QObject* parent)
    : QObject(parent), bar_(&bar), onPress_(std::move(onPress)), onRelease_(std::move(onRelease)) {
  bar.installEventFilter(this);
}

TrackBarGrab::~TrackBarGrab() {
  if (bar_) bar_->removeEventFilter(this);
}

bool TrackBarGrab::eventFilter(QObject* watched, QEvent* event) {
  const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
  if (watched != bar_ || !mouse) {
    return QObject::eventFilter(watched, event);
  }
  // Other buttons go on to the slider untouched, with no callback.
  if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    if (onPress_) onPress_();
    return false;
  }
  // The bar takes the release first (a click on the groove moves it then).
  const QPointer<QSlider> bar = bar_;
  // Delivers the release to the slider directly, then returns true so it is not delivered twice;
  // the QPointer check skips the callback if the slider is gone by then.
  static_cast<QObject*>(bar.data())->event(event);
  if (bar && onRelease_) onRelease_();
  return true;
}

}  // namespace folio
