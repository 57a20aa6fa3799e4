#include "platform/instance_channel.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QtEndian>

namespace folio {
namespace {

QString UserSuffix(const QString& manualFolder = {}) {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("LOGNAME");
  if (user.isEmpty()) user = QStringLiteral("user");
  const QString instance = qEnvironmentVariable("FOLIO_INSTANCE");
  QString suffix = QStringLiteral("-") + user;
  if (!manualFolder.isEmpty()) {
    const QFileInfo folder(manualFolder);
    const QString canonical = folder.canonicalFilePath();
    const QByteArray path = (canonical.isEmpty() ? folder.absoluteFilePath() : canonical).toUtf8();
    // Twelve hex digits keep the socket's path short and still tell manuals apart.
    suffix += QStringLiteral("-") +
              QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(12));
  }
  if (!instance.isEmpty()) suffix += QStringLiteral("-") + instance;
  return suffix;
}

QByteArray Uint32Bytes(quint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

}  // namespace

QString InstanceServerName(const QString& manualFolder) {
  return QString::fromUtf8("КРТ") + UserSuffix(manualFolder);
}

QString CompanionServerName() { return QString::fromUtf8("Кварцелон") + UserSuffix(); }

InstanceServer::InstanceServer(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {
  connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

InstanceServer::~InstanceServer() { Release(); }

bool InstanceServer::Claim() {
  QLocalSocket probe;
  probe.connectToServer(name_);
  if (probe.waitForConnected(500)) {
    probe.disconnectFromServer();
    return false;
  }
  QLocalServer::removeServer(name_);  // a socket left by a viewer that died
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  return server_.listen(name_);
}

void InstanceServer::Release() {
  if (server_.isListening()) server_.close();
}

void InstanceServer::SetRequestHandler(RequestHandler handler) {
  handler_ = std::move(handler);
  if (!handler_) return;
  // Answering may run a nested event loop (a box, a page load) in which more
  // requests arrive: those are answered at once, as a handler is set.
  std::vector<WaitingRequest> waiting;
  waiting.swap(waiting_);
  for (const WaitingRequest& entry : waiting) {
    if (!entry.socket) continue;
    if (handler_) {
      Answer(entry.socket, entry.request);
    } else {
      waiting_.push_back(entry);  // the handler went while answering
    }
  }
}

void InstanceServer::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    QPointer<QLocalSocket> guard(socket);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, guard]() {
      if (!guard || guard->bytesAvailable() < static_cast<qint64>(kCompanionRecordSize)) return;
      const QByteArray bytes = guard->read(static_cast<qint64>(kCompanionRecordSize));
      const std::optional<CompanionRequest> request =
          DecodeCompanionRequest(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
      if (!request) {
        guard->disconnectFromServer();
      } else if (!handler_) {
        waiting_.push_back({guard, *request});
      } else {
        Answer(guard, *request);
      }
    });
  }
}

void InstanceServer::Answer(QLocalSocket* socket, const CompanionRequest& request) {
  QPointer<QLocalSocket> guard(socket);
  const RequestHandler handler = handler_;  // kept, should it be replaced while it runs
  bool reply = false;
  try {
    reply = handler(request);
  } catch (const std::exception&) {
    reply = false;  // a request that fails is not answered
  }
  if (!guard) return;
  if (reply) {
    guard->write(Uint32Bytes(kCompanionReply) +
                 Uint32Bytes(static_cast<quint32>(QCoreApplication::applicationPid())));
    guard->flush();
  }
  guard->disconnectFromServer();
}

SendResult SendCompanionRequest(const QString& serverName, std::int16_t code, const std::string& path,
                                bool waitForReply, int timeoutMs, quint32* replyPid) {
  QLocalSocket socket;
  socket.connectToServer(serverName);
  if (!socket.waitForConnected(timeoutMs)) return SendResult::NoViewer;
  const std::string record = EncodeCompanionRequest(code, path);
  socket.write(record.data(), static_cast<qint64>(record.size()));
  if (!socket.waitForBytesWritten(timeoutMs)) return SendResult::NoViewer;
  if (!waitForReply) return SendResult::Sent;

  QByteArray reply;
  QElapsedTimer timer;
  timer.start();
  while (reply.size() < 8 && timer.elapsed() < timeoutMs) {
    if (socket.bytesAvailable() == 0 &&
        !socket.waitForReadyRead(static_cast<int>(timeoutMs - timer.elapsed())))
      break;
    reply += socket.readAll();
  }
  if (reply.size() < 8 || qFromLittleEndian<quint32>(reply.constData()) != kCompanionReply)
    return SendResult::Sent;
  if (replyPid != nullptr) *replyPid = qFromLittleEndian<quint32>(reply.constData() + 4);
  return SendResult::Replied;
}

bool SendCloseRequest(const QString& serverName) {
  QLocalSocket socket;
  socket.connectToServer(serverName);
  if (!socket.waitForConnected(300)) return false;
  socket.write(Uint32Bytes(kCloseMessage));
  socket.waitForBytesWritten(300);
  socket.disconnectFromServer();
  return true;
}

}  // namespace folio
