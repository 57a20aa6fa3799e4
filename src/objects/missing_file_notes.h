#pragma once
// MissingFileNotes: the notes a page view sends about the files a page names that
// are not there. Renderers find them while they lay a page out or paint it, where
// nothing may be shown (a sink's box would run an event loop inside painting), so
// the names are queued and sent as notes from the event loop, oldest first. A sink
// keeps each note once per run.

#include <QObject>
#include <deque>
#include <functional>
#include <string>

namespace folio {

class MessageSink;

// The sink given, else one that writes to standard error.
MessageSink& SinkOrStderr(MessageSink* sink);

class MissingFileNotes : public QObject {
 public:
  // `sink` names where the notes go at the moment they are sent.
  MissingFileNotes(QObject* parent, std::function<MessageSink&()> sink);

  // Queues the not-found note of a full name.
  void Queue(const std::string& fullName);

 private:
  void Send();

  std::function<MessageSink&()> sink_;
  std::deque<std::string> unsent_;
  bool queued_ = false;
};

}  // namespace folio
