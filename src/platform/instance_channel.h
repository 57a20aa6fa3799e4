#pragma once
// One running viewer per manual, and the channel companion programs talk to it on.
//
// The running viewer listens on a local socket named from "КРТ", the user and the
// manual's folder, in the user's own socket folder (see socket_folder.h: no other
// user can make a name there). Which viewer serves a manual is decided by a lock
// file beside the socket, held for as long as the viewer runs: the start that gets
// it removes whatever lies at the socket's path (a socket left by a viewer that
// died, a file put there before) and listens; a start that finds it held by a live
// process asks the running viewer to come to the front and ends. A start on another
// manual listens on a name of its own.
//
// Companion programs connect to the same socket and send one 290-byte request
// record; a page request is answered with eight bytes: 1690 and the viewer's
// process id, both 32-bit little-endian. A connection that sends more than one
// record, a record of an unknown request, a record cut short or none within the
// request time is dropped with one line in the log (standard error); nothing is
// kept of a client that went.
//
// On shut-down the viewer tells the companion program to close: if a local socket
// named "Кварцелон" (and the user) in the same folder answers, it is sent the four
// bytes of the close message number 16, 32-bit little-endian.

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/files/companion_request.h"

namespace folio {

// The socket's path: the user's socket folder + "/КРТ-" + user name + "-" + a hash
// of the canonical path of the manual's folder (so that a link to a folder names
// the same manual); FOLIO_INSTANCE, when set, is appended (tests run side by side).
// Empty when the user has no safe socket folder.
QString InstanceServerName(const QString& manualFolder);
// The socket folder + "/Кварцелон-" + user name, with the same suffix; empty as above.
QString CompanionServerName();

inline constexpr std::uint32_t kCloseMessage = 16;
// The request a second start on the same manual sends: come to the front. It is
// answered as a shown page is.
inline constexpr std::int16_t kViewerToFront = -1;

enum class ClaimResult {
  Serving,      // this process holds the name and listens
  OtherViewer,  // a live process holds the name: a viewer of the manual runs
  NoSocket,     // no safe place for the socket, or it cannot be made: see Problem()
};

class InstanceServer : public QObject {
  Q_OBJECT
 public:
  // `name`: the socket's path (InstanceServerName); empty when there is none.
  explicit InstanceServer(QString name, QObject* parent = nullptr);
  ~InstanceServer() override;

  ClaimResult Claim();
  // Why Claim gave NoSocket, in one line.
  const QString& Problem() const { return problem_; }
  // Stops listening and lets the name go (a restarted copy can then claim it).
  void Release();
  bool Listening() const { return server_.isListening(); }

  // How long a client may take to send its record (5 s unless set).
  void SetRequestTimeout(int milliseconds) { requestTimeoutMs_ = milliseconds; }
  // Connections open now (clients whose request is being read, waits or is answered).
  std::size_t OpenConnections() const;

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
  void Read(QLocalSocket* socket);
  void Drop(QLocalSocket* socket, const QString& why);
  void Answer(QLocalSocket* socket, const CompanionRequest& request);
  QString name_;
  QString problem_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
  int requestTimeoutMs_ = 5000;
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
