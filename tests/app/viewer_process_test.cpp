// The viewer as a process: one instance per manual, a manual that cannot start, and a
// companion request end to end.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/instance_channel.h"

namespace folio {
namespace {

class ViewerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("FOLIO_INSTANCE",
            QByteArray("process-test-") + QByteArray::number(QCoreApplication::applicationPid()));
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert("QT_QPA_PLATFORM", "offscreen");
    // The viewer keeps favourites and its position in the configuration folder:
    // one of its own, not the user's.
    environment_.insert("XDG_CONFIG_HOME", configuration_.path());
  }
  void TearDown() override {
    if (first_.state() != QProcess::NotRunning) {
      first_.kill();
      first_.waitForFinished(5000);
    }
  }

  void StartViewer(QProcess& process, const QString& manual = QStringLiteral(FOLIO_SAMPLE_MANUAL)) {
    process.setProcessEnvironment(environment_);
    process.start(QStringLiteral(FOLIO_VIEWER), {manual});
    ASSERT_TRUE(process.waitForStarted(10000));
  }

  // Waits until the viewer of the manual listens on its name.
  bool WaitForViewer(const QString& manual = QStringLiteral(FOLIO_SAMPLE_MANUAL)) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
      QLocalSocket probe;
      probe.connectToServer(InstanceServerName(manual));
      if (probe.waitForConnected(200)) return true;
      QThread::msleep(100);
    }
    return false;
  }

  QTemporaryDir configuration_;
  QProcessEnvironment environment_;
  QProcess first_;
};

// Copies the files of `from` into `to`, folders included.
void CopyFolder(const QString& from, const QString& to) {
  QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString file = files.next();
    const QString target = to + "/" + QDir(from).relativeFilePath(file);
    QDir().mkpath(QFileInfo(target).path());
    QFile::copy(file, target);
  }
}

TEST_F(ViewerProcessTest, SecondStartOnTheSameManualShowsTheRunningViewerAndPageRequestsAreAnswered) {
  const QString sample = QStringLiteral(FOLIO_SAMPLE_MANUAL);
  StartViewer(first_);
  ASSERT_TRUE(WaitForViewer());

  // The same manual, also named through a link: the running viewer comes to the front.
  QTemporaryDir links;
  ASSERT_TRUE(QFile::link(sample, links.filePath("same")));
  for (const QString& manual : {sample, links.filePath("same")}) {
    SCOPED_TRACE(manual.toStdString());
    QProcess second;
    StartViewer(second, manual);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("its viewer is brought to the front"));
  }
  EXPECT_EQ(first_.state(), QProcess::Running);

  quint32 pid = 0;
  EXPECT_EQ(SendCompanionRequest(InstanceServerName(sample), kCompanionShowPage, "pages\\intro.htm", true,
                                 10000, &pid),
            SendResult::Replied);
  EXPECT_EQ(pid, static_cast<quint32>(first_.processId()));
  EXPECT_EQ(SendCompanionRequest(InstanceServerName(sample), 2, "pages\\intro.htm", true, 2000),
            SendResult::Sent);
}

TEST_F(ViewerProcessTest, AnotherManualOpensAViewerOfItsOwn) {
  StartViewer(first_);
  ASSERT_TRUE(WaitForViewer());

  QTemporaryDir other;
  ASSERT_TRUE(other.isValid());
  CopyFolder(QStringLiteral(FOLIO_SAMPLE_MANUAL), other.path());
  QProcess second;
  StartViewer(second, other.path());
  const bool listening = WaitForViewer(other.path());
  EXPECT_TRUE(listening) << "exit " << second.exitCode() << ": "
                         << second.readAllStandardError().toStdString();
  if (listening) {
    quint32 pid = 0;
    EXPECT_EQ(SendCompanionRequest(InstanceServerName(other.path()), kCompanionShowPage, "pages\\intro.htm",
                                   true, 10000, &pid),
              SendResult::Replied);
    EXPECT_EQ(pid, static_cast<quint32>(second.processId())) << "the second manual's own viewer answers";
  }
  EXPECT_EQ(first_.state(), QProcess::Running);
  second.kill();
  second.waitForFinished(5000);
}

TEST_F(ViewerProcessTest, AFolderWithoutAManualIsSaidOnceAndTheViewerEnds) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  QProcess viewer;
  viewer.setProcessEnvironment(environment_);
  viewer.start(QStringLiteral(FOLIO_VIEWER), {"--screenshot", empty.filePath("shot.png"), empty.path()});
  ASSERT_TRUE(viewer.waitForFinished(20000));
  EXPECT_EQ(viewer.exitCode(), 1);
  const QString errors = QString::fromUtf8(viewer.readAllStandardError());
  EXPECT_TRUE(errors.contains("no manual found in " + empty.path())) << errors.toStdString();
  EXPECT_TRUE(errors.contains("folio FOLDER")) << errors.toStdString();
  EXPECT_EQ(errors.count("folio: message:"), 1)
      << "one box, and no lookup messages: " << errors.toStdString();
  EXPECT_FALSE(QFile::exists(empty.filePath("shot.png")));
}

// A manual that cannot start: one box naming the file that stops it, exit 1, no
// screen rendered (and so no window without one).
TEST_F(ViewerProcessTest, AManualThatCannotStartIsSaidOnceAndTheViewerEnds) {
  QFile sample(QStringLiteral(FOLIO_SAMPLE_MANUAL "/interface.dat"));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  const QByteArray archive = sample.readAll();
  struct Case {
    const char* name;
    const char* file;  // written into the manual's folder
    QByteArray bytes;
    QString said;  // in the one message
  };
  const Case cases[] = {
      {"archive cut to half", "interface.dat", archive.left(archive.size() / 2),
       QString::fromUtf8("файл повреждён:\n%1/interface.dat\nОшибка иницилизации архива")},
      {"archive of another kind", "interface.dat", QByteArray("PK\3\4 not a manual archive"),
       QString::fromUtf8("файл повреждён:\n%1/interface.dat\nНеверная сигнатура архива")},
      {"empty archive, no start screen", "interface.dat", QByteArray(),
       QString::fromUtf8("нет файла struct_main.txt")},
      {"start screen without sections", "struct_main.txt", QByteArray("; nothing here\r\n"),
       QString::fromUtf8("в файле struct_main.txt нет описания")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir manual;
    ASSERT_TRUE(manual.isValid());
    QFile file(manual.filePath(c.file));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    QProcess viewer;
    viewer.setProcessEnvironment(environment_);
    viewer.start(QStringLiteral(FOLIO_VIEWER), {"--screenshot", manual.filePath("shot.png"), manual.path()});
    ASSERT_TRUE(viewer.waitForFinished(20000));
    EXPECT_EQ(viewer.exitCode(), 1);
    QString errors = QString::fromUtf8(viewer.readAllStandardError());
    errors.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(errors.count("folio: message:"), 1) << "one box, no cascade: " << errors.toStdString();
    const QString said = c.said.contains(QStringLiteral("%1")) ? c.said.arg(manual.path()) : c.said;
    EXPECT_TRUE(errors.contains(QString::fromUtf8("folio: message: Руководство не открывается: ") + said))
        << errors.toStdString();
    EXPECT_FALSE(QFile::exists(manual.filePath("shot.png")));
  }
}

// Listens on `path` as some other program would (its socket stays where it is when
// the fd is closed, as a program that died leaves it); -1 when it cannot.
int ListenLikeAStranger(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray native = QFile::encodeName(path);
  if (fd < 0 || native.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) return -1;
  std::copy(native.begin(), native.end(), address.sun_path);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 5) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The socket's name is taken before the viewer starts: by a plain file, or by a
// socket that some other program listens on and never answers. The viewer still
// starts, takes the name and answers, and says nothing of another viewer.
TEST_F(ViewerProcessTest, ANameTakenBeforehandDoesNotStopTheViewer) {
  const QString sample = QStringLiteral(FOLIO_SAMPLE_MANUAL);
  const QString name = InstanceServerName(sample);
  ASSERT_FALSE(name.isEmpty());
  for (const bool foreignSocket : {false, true}) {
    SCOPED_TRACE(foreignSocket ? "a foreign socket" : "a plain file");
    QFile::remove(name);
    int stranger = -1;
    if (foreignSocket) {
      stranger = ListenLikeAStranger(name);
      ASSERT_GE(stranger, 0);
    } else {
      QFile file(name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("taken");
    }
    QProcess viewer;
    StartViewer(viewer);
    quint32 pid = 0;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000 && pid != static_cast<quint32>(viewer.processId())) {
      SendCompanionRequest(name, kCompanionShowPage, "pages\\intro.htm", true, 500, &pid);
      if (viewer.state() != QProcess::Running) break;
    }
    EXPECT_EQ(pid, static_cast<quint32>(viewer.processId())) << "the viewer serves the manual";
    EXPECT_EQ(viewer.state(), QProcess::Running);
    viewer.kill();
    viewer.waitForFinished(5000);
    const QByteArray errors = viewer.readAllStandardError();
    EXPECT_FALSE(errors.contains("already open")) << errors.toStdString();
    if (stranger >= 0) ::close(stranger);
  }
}

TEST_F(ViewerProcessTest, NoViewerMeansNoAnswer) {
  EXPECT_EQ(SendCompanionRequest(InstanceServerName(QStringLiteral(FOLIO_SAMPLE_MANUAL)), kCompanionShowPage,
                                 "x.htm", true, 1000),
            SendResult::NoViewer);
}

}  // namespace
}  // namespace folio
