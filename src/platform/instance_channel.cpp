#include "platform/instance_channel.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QtEndian>
#include <algorithm>

#include "platform/socket_folder.h"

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

// A socket name in the user's socket folder; empty when there is none.
QString InSocketFolder(const QString& name) {
  const SocketFolder folder = UserSocketFolder();
  return folder.path.isEmpty() ? QString() : folder.path + QLatin1Char('/') + name;
}

// A lock file that cannot be read and is this old was not left by a start that is
// writing it now: it is taken for a stale one.
constexpr qint64 kUnreadableLockAgeMs = 2000;
// Connections a viewer keeps open at once; more are closed at once.
constexpr std::size_t kMaxOpenConnections = 256;

// The request codes a viewer takes.
bool KnownRequest(std::int16_t code) {
  return code == kCompanionShowPage || code == kCompanionPrintPicture || code == kViewerToFront;
}

void Log(const QString& line) { qWarning("folio: %s", qUtf8Printable(line)); }

QByteArray Uint32Bytes(quint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

}  // namespace

QString InstanceServerName(const QString& manualFolder) {
  return InSocketFolder(QString::fromUtf8("КРТ") + UserSuffix(manualFolder));
}

QString CompanionServerName() { return InSocketFolder(QString::fromUtf8("Кварцелон") + UserSuffix()); }

InstanceServer::InstanceServer(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {
  connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

InstanceServer::~InstanceServer() { Release(); }

ClaimResult InstanceServer::Claim() {
  if (name_.isEmpty()) {
    problem_ = UserSocketFolder().problem;
    if (problem_.isEmpty()) problem_ = QStringLiteral("no socket name");
    return ClaimResult::NoSocket;
  }
  lock_ = std::make_unique<QLockFile>(name_ + QStringLiteral(".lock"));
  lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
  if (!lock_->tryLock(0) && lock_->error() == QLockFile::LockFailedError) {
    qint64 pid = 0;
    QString host;
    QString application;
    const QFileInfo file(name_ + QStringLiteral(".lock"));
    if (!lock_->getLockInfo(&pid, &host, &application) &&
        file.lastModified().msecsTo(QDateTime::currentDateTime()) > kUnreadableLockAgeMs) {
      lock_->removeStaleLockFile();  // not a lock file: something else put there
      lock_->tryLock(0);
    }
  }
  if (!lock_->isLocked()) {
    const QLockFile::LockError error = lock_->error();
    lock_.reset();
    if (error == QLockFile::LockFailedError) return ClaimResult::OtherViewer;
    problem_ = QStringLiteral("cannot make the lock file %1.lock").arg(name_);
    return ClaimResult::NoSocket;
  }
  // The name is this viewer's: what lies at the path was left by a viewer that
  // died or put there by something else, and goes.
  QLocalServer::removeServer(name_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(name_)) {
    problem_ = QStringLiteral("cannot listen on %1: %2").arg(name_, server_.errorString());
    lock_.reset();
    return ClaimResult::NoSocket;
  }
  return ClaimResult::Serving;
}

void InstanceServer::Release() {
  if (server_.isListening()) server_.close();
  lock_.reset();  // unlocks
}

std::size_t InstanceServer::OpenConnections() const {
  return static_cast<std::size_t>(server_.findChildren<QLocalSocket*>().size());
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
    if (OpenConnections() > kMaxOpenConnections) {
      Drop(socket, QStringLiteral("%1 connections are open already").arg(kMaxOpenConnections));
      continue;
    }
    // One record is read; a byte more is enough to tell that too much came.
    socket->setReadBufferSize(static_cast<qint64>(kCompanionRecordSize) + 1);
    auto* deadline = new QTimer(socket);
    deadline->setObjectName(QStringLiteral("deadline"));
    deadline->setSingleShot(true);
    QPointer<QLocalSocket> guard(socket);
    connect(deadline, &QTimer::timeout, this, [this, guard]() {
      if (guard) Drop(guard, QStringLiteral("no whole request within %1 ms").arg(requestTimeoutMs_));
    });
    deadline->start(requestTimeoutMs_);
    connect(socket, &QLocalSocket::disconnected, this, [this, guard]() {
      if (!guard) return;
      // A client that sent its record and went at once: the record is still read.
      if (!guard->property("taken").toBool()) Read(guard);
      if (!guard) return;
      const qint64 cut = guard->bytesAvailable();
      if (guard->property("taken").toBool() || cut == 0) {
        guard->deleteLater();
      } else {
        Drop(guard,
             QStringLiteral("a request cut short (%1 of %2 bytes)").arg(cut).arg(kCompanionRecordSize));
      }
    });
    connect(socket, &QObject::destroyed, this, [this]() {
      std::erase_if(waiting_, [](const WaitingRequest& entry) { return entry.socket.isNull(); });
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, guard]() {
      if (guard) Read(guard);
    });
    if (socket->bytesAvailable() > 0) Read(socket);
  }
}

void InstanceServer::Read(QLocalSocket* socket) {
  const qint64 available = socket->bytesAvailable();
  if (socket->property("taken").toBool()) {
    if (available > 0) Drop(socket, QStringLiteral("more bytes after its request"));
    return;
  }
  if (available < static_cast<qint64>(kCompanionRecordSize)) return;
  if (available > static_cast<qint64>(kCompanionRecordSize)) {
    Drop(socket, QStringLiteral("a request longer than %1 bytes").arg(kCompanionRecordSize));
    return;
  }
  const QByteArray bytes = socket->read(static_cast<qint64>(kCompanionRecordSize));
  const std::optional<CompanionRequest> request =
      DecodeCompanionRequest(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!request || !KnownRequest(request->code)) {
    Drop(socket, QStringLiteral("an unknown request (code %1)").arg(request ? request->code : 0));
    return;
  }
  socket->setProperty("taken", true);
  if (QTimer* deadline = socket->findChild<QTimer*>(QStringLiteral("deadline"))) deadline->stop();
  if (!handler_) {
    waiting_.push_back({socket, *request});
  } else {
    Answer(socket, *request);
  }
}

void InstanceServer::Drop(QLocalSocket* socket, const QString& why) {
  Log(QStringLiteral("companion request dropped: ") + why);
  socket->setProperty("taken", true);  // said once
  socket->abort();
  socket->deleteLater();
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
