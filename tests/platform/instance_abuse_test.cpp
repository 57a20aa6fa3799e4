// The instance channel against other programs: names taken before the viewer
// starts, two viewers starting at the same moment, and clients that send too
// much, too little, nonsense or nothing.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/instance_channel.h"
#include "qt_application.h"

namespace folio {
namespace {

// Runs the event loop in slices of at most 20 ms until `done` holds or five seconds have passed.
// It then asks `done` once more, so a condition met during the last slice still counts as success.
bool ProcessEventsUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// The lines the channel writes to the log while it lives.
class LogLines {
 public:
  // The message handler is a captureless lambda, so Qt can take it as a plain function pointer. It
  // reaches the vector only through the static `lines_`, which every LogLines shares; the most
  // recently built one receives the lines.
  LogLines() {
    lines_ = &lines;
    previous_ = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& line) { lines_->push_back(line); });
  }
  // Puts back the handler that was active before, so later tests log as usual. Clearing `lines_`
  // leaves no pointer to the vector that is about to be destroyed.
  ~LogLines() {
    qInstallMessageHandler(previous_);
    lines_ = nullptr;
  }
  std::vector<QString> lines;

 private:
  static inline std::vector<QString>* lines_ = nullptr;
  QtMessageHandler previous_ = nullptr;
};

// A server on a socket of its own in a folder of the test's.
struct ChannelFixture {
  // The socket name is a path inside the fixture's own temporary folder. Each fixture therefore
  // gets a fresh name, and removing the folder also removes the socket and any ".lock" file beside
  // it.
  ChannelFixture() {
    test::Application();
    name = folder.filePath(QStringLiteral("viewer"));
  }
  QTemporaryDir folder;
  QString name;
};

std::string Record(std::int16_t code, const std::string& path) { return EncodeCompanionRequest(code, path); }

// Sends `bytes` on a new connection (leaving it open).
std::unique_ptr<QLocalSocket> Connect(const QString& name, const std::string& bytes) {
  // Gives nullptr if the server does not accept within 2 s. An empty `bytes` connects without
  // writing anything, which the "sends nothing" case relies on.
  auto socket = std::make_unique<QLocalSocket>();
  socket->connectToServer(name);
  if (!socket->waitForConnected(2000)) return nullptr;
  if (!bytes.empty()) {
    socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket->waitForBytesWritten(2000);
  }
  return socket;
}

// A reply counts only once at least 8 bytes have arrived and the first four, read as a
// little-endian 32-bit word, equal kCompanionReply. The other four bytes are not checked here.
bool Replied(QLocalSocket& socket) {
  if (!ProcessEventsUntil([&socket]() { return socket.bytesAvailable() >= 8; })) return false;
  const QByteArray reply = socket.readAll();
  return qFromLittleEndian<quint32>(reply.constData()) == kCompanionReply;
}

// Whatever already holds the socket's path, the new server must serve, the client must reach it
// rather than the foreign server, and nothing may be logged.
TEST(InstanceAbuseTest, ANameTakenBeforehandIsTakenOverWithoutAWord) {
  // What lies at the socket's path when the viewer starts: a plain file, or a
  // socket some other program listens on (it is no viewer and never answers).
  enum class Taken { File, ForeignSocket };
  for (const Taken taken : {Taken::File, Taken::ForeignSocket}) {
    SCOPED_TRACE(taken == Taken::File ? "file" : "foreign socket");
    ChannelFixture fixture;
    // Declared outside the branch so that, in the socket case, it keeps listening for the whole
    // round.
    QLocalServer foreign;
    if (taken == Taken::File) {
      QFile file(fixture.name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("not a socket");
    } else {
      ASSERT_TRUE(foreign.listen(fixture.name));
    }
    // Capture starts only after the path is taken, so only lines from the viewer's claim and
    // serving are counted.
    LogLines log;
    InstanceServer server(fixture.name);
    ASSERT_EQ(server.Claim(), ClaimResult::Serving) << "the name's holder is no viewer";
    server.SetRequestHandler([](const CompanionRequest&) { return true; });
    auto client = Connect(fixture.name, Record(kCompanionShowPage, "a.htm"));
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(Replied(*client)) << "the request reaches this viewer";
    EXPECT_FALSE(foreign.hasPendingConnections());
    EXPECT_TRUE(log.lines.empty());
  }
}

// The lock beside the socket is written two ways: shaped like a real lock (a number, the program,
// this host) but from a process that is gone, or as unreadable bytes. Either way Claim must serve.
TEST(InstanceAbuseTest, ALockLeftByADeadProcessOrNotALockIsStale) {
  const struct {
    const char* what;
    QByteArray content;
    bool old;  // made long enough ago not to be a start writing it now
  } cases[] = {
      {"a dead process's lock", "999999999\nfolio\n" + QSysInfo::machineHostName().toUtf8() + "\n", false},
      {"an old file of nonsense", "\x01\x02garbage", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChannelFixture fixture;
    QFile lock(fixture.name + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(c.content);
    lock.flush();
    // Only the nonsense file is back-dated, by 60 s, so it cannot pass for a lock another viewer
    // is still writing. The dead process's lock keeps a fresh time, so it must be judged stale by
    // its content alone.
    if (c.old) lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    lock.close();
    InstanceServer server(fixture.name);
    EXPECT_EQ(server.Claim(), ClaimResult::Serving);
  }
}

TEST(InstanceAbuseTest, TwoViewersStartingTogetherEndWithOneServing) {
  ChannelFixture fixture;
  // Twenty rounds give the race between the two claims many chances to go wrong.
  for (int round = 0; round < 20; ++round) {
    std::atomic<int> ready{0};
    std::vector<ClaimResult> results(2);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 2; ++i) {
      // Each thread builds its server, then spins until both have done so, so the two Claim calls
      // start as close together as the threads allow.
      threads.emplace_back(QThread::create([&, i]() {
        InstanceServer server(fixture.name);
        ++ready;
        while (ready.load() < 2) {
        }
        results[static_cast<std::size_t>(i)] = server.Claim();
        // Both hold what they claimed until both have claimed.
        ++ready;
        while (ready.load() < 4) QThread::yieldCurrentThread();
      }));
      threads.back()->start();
    }
    for (auto& thread : threads) ASSERT_TRUE(thread->wait(10000));
    // Exactly one Serving and one OtherViewer must come out of each round; two Serving would mean
    // both took the name, and two OtherViewer would mean neither did.
    const int serving = static_cast<int>(std::count(results.begin(), results.end(), ClaimResult::Serving));
    const int other = static_cast<int>(std::count(results.begin(), results.end(), ClaimResult::OtherViewer));
    ASSERT_EQ(serving, 1) << "round " << round;
    ASSERT_EQ(other, 1) << "round " << round;
  }
}

// Each bad client is followed at once by a good one. The good one must be answered while the bad
// one is pending, exactly one log line must describe the bad one, the bad one must be
// disconnected, and no connection may remain.
TEST(InstanceAbuseTest, BadClientsAreDroppedWithALogLineAndGoodOnesAnswered) {
  ChannelFixture fixture;
  InstanceServer server(fixture.name);
  ASSERT_EQ(server.Claim(), ClaimResult::Serving);
  // The 300 ms request timeout lets the cases that stall (a partial record left open, or no bytes
  // at all) end with their log line well inside the five-second waits.
  server.SetRequestTimeout(300);
  std::vector<std::string> handled;
  server.SetRequestHandler([&handled](const CompanionRequest& request) {
    handled.push_back(request.path);
    return true;
  });

  const std::string good = Record(kCompanionShowPage, "good.htm");
  const struct {
    const char* what;
    std::string bytes;
    bool closeAfter;  // the client goes after sending
    const char* logged;
  } cases[] = {
      {"an unknown request", Record(77, "x.htm"), false, "unknown request"},
      {"an oversized request", std::string(100000, 'x'), false, "longer than"},
      {"a record and more", good + "tail", false, "longer than"},
      {"a request cut short", good.substr(0, 100), true, "cut short"},
      {"a request never finished", good.substr(0, 100), false, "no whole request"},
      {"a client that sends nothing", "", false, "no whole request"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogLines log;
    auto bad = Connect(fixture.name, c.bytes);
    ASSERT_NE(bad, nullptr);
    // Only the "cut short" case closes. It sends the same 100 bytes as "never finished", so only
    // the client's leaving separates "cut short" from "no whole request".
    if (c.closeAfter) bad->disconnectFromServer();
    // A good client comes meanwhile and is answered.
    auto client = Connect(fixture.name, good);
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(Replied(*client));
    // The log line can come after the good client's reply, since the stalled cases wait for the
    // timeout.
    ASSERT_TRUE(ProcessEventsUntil([&log]() { return !log.lines.empty(); })) << "no log line";
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines.front().contains(QLatin1String(c.logged))) << log.lines.front().toStdString();
    // A socket already in UnconnectedState passes at once; otherwise waitForDisconnected(10)
    // blocks briefly so the server's hang-up can arrive.
    EXPECT_TRUE(ProcessEventsUntil([&bad]() {
      return bad->state() == QLocalSocket::UnconnectedState || bad->waitForDisconnected(10);
    })) << "the bad client is let go";
    // Both sockets are destroyed before the count is checked, so the server must notice both
    // hang-ups and release both connections.
    client.reset();
    bad.reset();
    EXPECT_TRUE(ProcessEventsUntil([&server]() { return server.OpenConnections() == 0; }))
        << "nothing is kept of clients that went";
  }
  // One good request is sent per case, so the handler must have seen exactly six "good.htm" paths
  // and none of the bad ones, such as "x.htm".
  EXPECT_EQ(handled, std::vector<std::string>(std::size(cases), "good.htm"))
      << "only the good requests reach the handler";
}

TEST(InstanceAbuseTest, AHundredClientsAtOnceAreAllAnswered) {
  ChannelFixture fixture;
  InstanceServer server(fixture.name);
  ASSERT_EQ(server.Claim(), ClaimResult::Serving);
  int handled = 0;
  server.SetRequestHandler([&handled](const CompanionRequest&) {
    ++handled;
    return true;
  });
  // They connect and write as the server's event loop runs, as clients in other
  // processes would.
  std::vector<std::unique_ptr<QLocalSocket>> clients;
  const std::string record = Record(kCompanionShowPage, "page.htm");
  // The write is tied to the connected signal, so all 100 connections are pending at once and each
  // record is sent only as the event loop runs.
  for (int i = 0; i < 100; ++i) {
    clients.push_back(std::make_unique<QLocalSocket>());
    QLocalSocket* client = clients.back().get();
    QObject::connect(client, &QLocalSocket::connected, client, [client, &record]() {
      client->write(record.data(), static_cast<qint64>(record.size()));
    });
    client->connectToServer(fixture.name);
  }
  int answered = 0;
  // Each Replied call runs the event loop, which also serves the clients still queued behind the
  // current one.
  for (auto& client : clients) answered += Replied(*client) ? 1 : 0;
  EXPECT_EQ(answered, 100);
  EXPECT_EQ(handled, 100);
  clients.clear();
  EXPECT_TRUE(ProcessEventsUntil([&server]() { return server.OpenConnections() == 0; }));
}

}  // namespace
}  // namespace folio
