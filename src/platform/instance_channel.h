#pragma once
// One running viewer per manual, and the channel companion programs talk to it on.
//
// The running viewer listens on a local socket named from "КРТ", the user and the
// manual's folder. A second start on the same manual that reaches it asks it to come
// to the front and ends; a start on another manual listens on a name of its own.
// Companion programs connect to the same socket and send a 290-byte request record;
// a page request is answered with eight bytes: 1690 and the viewer's process id, both
// 32-bit little-endian. A socket left behind by a viewer that died is removed.
//
// On shut-down the viewer tells the companion program to close: if a local socket
// named "Кварцелон" (and the user) answers, it is sent the four bytes of the close
// message number 16, 32-bit little-endian.

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/files/companion_request.h"

namespace folio {

// "КРТ-" + user name + "-" + a hash of the canonical path of the manual's folder (so
// that a link to a folder names the same manual); FOLIO_INSTANCE, when set, is
// appended (tests run side by side).
QString InstanceServerName(const QString& manualFolder);
// "Кварцелон-" + user name, with the same suffix.
QString CompanionServerName();

inline constexpr std::uint32_t kCloseMessage = 16;
// The request a second start on the same manual sends: come to the front. It is
// answered as a shown page is.
inline constexpr std::int16_t kViewerToFront = -1;

class InstanceServer : public QObject {
  Q_OBJECT
 public:
  explicit InstanceServer(QString name, QObject* parent = nullptr);
  ~InstanceServer() override;

  // True when this process is the only viewer and now listens; false when a live
  // viewer answered.
  bool Claim();
  // Stops listening (a restarted copy can then claim the name).
  void Release();
  bool Listening() const { return server_.isListening(); }

  // Called for every request; a true result sends the reply. Requests that arrive
  // while there is no handler (the viewer is still starting: its window is being
  // built, a start-up box is open) wait, and are answered in the order they came
  // as soon as a handler is set. A null handler makes requests wait again.
  using RequestHandler = std::function<bool(const CompanionRequest&)>;
  void SetRequestHandler(RequestHandler handler);
  // Requests waiting for a handler.
  std::size_t Waiting() const { return waiting_.size(); }

 private:
  struct WaitingRequest {
    QPointer<QLocalSocket> socket;
    CompanionRequest request;
  };
  void Accept();
  void Answer(QLocalSocket* socket, const CompanionRequest& request);
  QString name_;
  QLocalServer server_;
  RequestHandler handler_;
  std::vector<WaitingRequest> waiting_;
};

enum class SendResult {
  Replied,   // the viewer answered 1690
  Sent,      // delivered, no answer awaited or none came
  NoViewer,  // nothing listens on the name
};

// Sends a request record and, when `waitForReply`, waits up to `timeoutMs` for the
// reply. `replyPid` receives the viewer's process id when it replied.
SendResult SendCompanionRequest(const QString& serverName, std::int16_t code, const std::string& path,
                                bool waitForReply, int timeoutMs, quint32* replyPid = nullptr);

// Tells the companion program listening on `serverName` to close; false when none
// listens.
bool SendCloseRequest(const QString& serverName);

}  // namespace folio
