#include "objects/missing_file_notes.h"

#include <QPointer>

#include "core/base/message_sink.h"
#include "core/files/archive.h"

namespace folio {

MessageSink& SinkOrStderr(MessageSink* sink) {
  static StderrMessageSink standardError;
  return sink != nullptr ? *sink : standardError;
}

MissingFileNotes::MissingFileNotes(QObject* parent, std::function<MessageSink&()> sink)
    : QObject(parent), sink_(std::move(sink)) {}

void MissingFileNotes::Queue(const std::string& fullName) {
  unsent_.push_back(fullName);
  if (queued_) return;
  queued_ = true;
  QMetaObject::invokeMethod(this, &MissingFileNotes::Send, Qt::QueuedConnection);
}

void MissingFileNotes::Send() {
  // A sink may still show something with an event loop of its own, in which the
  // reader may open other pages whose missing names join the queue: they are sent
  // by this same loop. The view (and these notes with it) may also be closed
  // meanwhile.
  const QPointer<MissingFileNotes> alive(this);
  while (!unsent_.empty()) {
    const std::string name = std::move(unsent_.front());
    unsent_.pop_front();
    sink_().ShowMessage(MessageKind::Note, NotFoundMessage(name));
    if (!alive) return;
  }
  queued_ = false;
}

}  // namespace folio
