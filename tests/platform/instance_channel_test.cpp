// The instance channel: one name per manual, and requests that arrive before the
// viewer can answer them wait for it.

#include "platform/instance_channel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/socket_folder.h"
#include "qt_application.h"

namespace folio {
namespace {

using ::testing::ElementsAre;

// Runs the event loop until `done` or five seconds have passed.
bool ProcessEventsUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// The name follows the manual's real folder. A symlink, or a path with "..", and a trailing slash,
// gives the same name as the folder itself, while another folder gives a different one. Each name
// is a path in the user's socket folder that starts with the fixed prefix.
TEST(InstanceChannelTest, EachManualHasANameOfItsOwn) {
  QTemporaryDir root;
  ASSERT_TRUE(QDir(root.path()).mkpath("one") && QDir(root.path()).mkpath("two"));
  ASSERT_TRUE(QFile::link(root.filePath("one"), root.filePath("link")));
  const QString one = InstanceServerName(root.filePath("one"));
  EXPECT_EQ(InstanceServerName(root.filePath("link")), one) << "a link names the same manual";
  EXPECT_EQ(InstanceServerName(root.filePath("two/../one/")), one);
  EXPECT_NE(InstanceServerName(root.filePath("two")), one);
  EXPECT_TRUE(QFileInfo(one).fileName().startsWith(QString::fromUtf8("КРТ-")));
  EXPECT_EQ(QFileInfo(one).path(), UserSocketFolder().path) << "in the user's own socket folder";
}

TEST(InstanceChannelTest, RequestsBeforeAHandlerWaitAndAreAnsweredInOrder) {
  test::Application();
  // The pid in the value differs between processes, so separate runs of this test set different
  // values.
  qputenv("FOLIO_INSTANCE", "channel-test-" + QByteArray::number(QCoreApplication::applicationPid()));
  QTemporaryDir manual;
  const QString name = InstanceServerName(manual.path());
  InstanceServer server(name);
  ASSERT_EQ(server.Claim(), ClaimResult::Serving);
  InstanceServer second(name);
  // A second server on the same name, while the first serves, must report another viewer instead
  // of taking over.
  EXPECT_EQ(second.Claim(), ClaimResult::OtherViewer) << "a live viewer holds the name";

  // Two companions ask while the viewer is still starting.
  const struct {
    std::int16_t code;
    std::string path;
  } requests[] = {{kCompanionShowPage, "a.htm"}, {kCompanionPrintPicture, "b.bmp"}};
  QLocalSocket companions[2];
  for (int i = 0; i < 2; ++i) {
    companions[i].connectToServer(name);
    ASSERT_TRUE(companions[i].waitForConnected(2000));
    const std::string record = EncodeCompanionRequest(requests[i].code, requests[i].path);
    companions[i].write(record.data(), static_cast<qint64>(record.size()));
    ASSERT_TRUE(companions[i].waitForBytesWritten(2000));
  }
  // With no handler set, the server keeps both records: Waiting reaches 2, and each companion
  // stays connected with nothing to read.
  ASSERT_TRUE(ProcessEventsUntil([&server]() { return server.Waiting() == 2; }));
  for (QLocalSocket& companion : companions) {
    EXPECT_EQ(companion.state(), QLocalSocket::ConnectedState) << "the request waits, unanswered";
    EXPECT_EQ(companion.bytesAvailable(), 0);
  }

  // The window exists: the requests are handled in order; a shown page is answered.
  std::vector<std::string> handled;
  // Setting the handler handles both waiting requests in arrival order before it returns, which is
  // why `handled` and Waiting are checked right after it. The handler's result decides the answer:
  // true for the shown page, so the server replies; false for the printed picture, so the server
  // closes without a reply.
  server.SetRequestHandler([&handled](const CompanionRequest& request) {
    handled.push_back(request.path);
    return request.code == kCompanionShowPage;
  });
  EXPECT_THAT(handled, ElementsAre("a.htm", "b.bmp"));
  EXPECT_EQ(server.Waiting(), 0u);
  // The reply is 8 bytes: kCompanionReply, then the serving process's pid, each a little-endian
  // 32-bit word.
  ASSERT_TRUE(ProcessEventsUntil([&companions]() { return companions[0].bytesAvailable() >= 8; }));
  const QByteArray reply = companions[0].readAll();
  EXPECT_EQ(qFromLittleEndian<quint32>(reply.constData()), kCompanionReply);
  EXPECT_EQ(qFromLittleEndian<quint32>(reply.constData() + 4),
            static_cast<quint32>(QCoreApplication::applicationPid()));
  EXPECT_TRUE(ProcessEventsUntil([&companions]() {
    return companions[1].state() == QLocalSocket::UnconnectedState;
  })) << "a request with no answer is let go";
  EXPECT_EQ(companions[1].bytesAvailable(), 0);
}

}  // namespace
}  // namespace folio
