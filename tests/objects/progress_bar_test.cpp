/*
 * Checks the progress bar in two ways. Queued events are let through only when a new position
 * changes the filled width in whole pixels, in either direction. Positions are clamped to the
 * range and reported by Describe.
 */
#include <QCoreApplication>
#include <QEvent>
#include <gmock/gmock.h>

#include "objects/sk_progress_bar.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using ProgressBarTest = ObjectsTest;

// Counts the events posted to it that have been delivered.
class EventCounter : public QObject {
 public:
  // Counts and accepts only QEvent::User. Every other event type gets QObject's usual handling.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) {
      ++delivered;
      return true;
    }
    return QObject::event(event);
  }
  int delivered = 0;
};

TEST_F(ProgressBarTest, PendingEventsRunOnlyWhenTheFilledPartChanges) {
  TSkProgressBar bar(&page_);
  bar.SetBounds({0, 0, 100, 12});
  bar.setRange(0, 1000);
  EventCounter counter;

  QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
  bar.SetPosition(9);  // 0.9 pixels: nothing new is drawn
  EXPECT_EQ(bar.Position(), 9);
  EXPECT_EQ(counter.delivered, 0);

  bar.SetPosition(25);  // 2 pixels
  // The event posted before position 9 stayed queued until the filled width grew, so delivery
  // follows a pixel change and not any position change.
  EXPECT_EQ(counter.delivered, 1);

  QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
  bar.SetPosition(25);
  // Setting the same position again changes nothing drawn, so the second posted event waits.
  EXPECT_EQ(counter.delivered, 1);
  bar.SetPosition(0);  // going back is drawn too
  EXPECT_EQ(counter.delivered, 2);
}

TEST_F(ProgressBarTest, PositionIsKeptWithinTheRange) {
  TSkProgressBar bar(&page_);
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 100);
  bar.SetPosition(150);
  EXPECT_EQ(bar.Position(), 100);
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);

  QJsonObject out;
  bar.SetPosition(40);
  bar.Describe(out);
  EXPECT_EQ(out["position"].toInt(), 40);
  EXPECT_EQ(out["max"].toInt(), 100);
}

}  // namespace
}  // namespace folio::test
