#pragma once
// TrackBarGrab: lets a player take over a track bar's mouse press and release.
// The press handler runs before the bar moves; the release handler runs after the
// bar has taken the release, so it reads the position the user left the bar at.
// The grab ends when either the bar or the grab is destroyed.

#include <QObject>
#include <QPointer>
#include <QSlider>
#include <functional>

namespace folio {

class TrackBarGrab : public QObject {
  Q_OBJECT
 public:
  TrackBarGrab(QSlider& bar, std::function<void()> onPress, std::function<void()> onRelease, QObject* parent);
  ~TrackBarGrab() override;
  QSlider* Bar() const { return bar_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QSlider> bar_;
  std::function<void()> onPress_;
  std::function<void()> onRelease_;
};

}  // namespace folio
