#pragma once
// Runs the event loop until a condition holds: the web engine answers loads,
// scripts and print requests asynchronously.

#include <QCoreApplication>
#include <QElapsedTimer>

namespace folio::test {

// True when `done` held within `ms` milliseconds of running the event loop.
template <class Condition>
bool WaitFor(Condition done, int ms = 30000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace folio::test
