// The socket folder: only a folder of the user's own that no one else can enter
// holds the viewer's sockets.

#include "platform/socket_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/instance_channel.h"

namespace folio {
namespace {

constexpr uid_t kOtherUser = 65534;  // nobody

// CheckPrivateFolder returns an empty text for a usable folder and otherwise a text naming the
// problem. Its second argument lets it make a folder that is missing.
TEST(SocketFolderTest, OnlyAFolderOfTheUsersOwnIsSafe) {
  QTemporaryDir root;
  const QString base = root.path();
  const auto folder = [&base](const char* name, mode_t mode) {
    const QString path = base + QLatin1Char('/') + QLatin1String(name);
    // The mode is set by chmod after mkdir, so the umask cannot change it.
    QDir().mkdir(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
  };
  const QString own = folder("own", 0700);
  const QString open = folder("open", 0755);
  const QString groupOpen = folder("group", 0770);
  // The link points to the private folder, yet it is expected to be refused as "is not a folder".
  QFile::link(own, base + QStringLiteral("/link"));
  QFile plain(base + QStringLiteral("/plain"));
  // `plain` is a file, refused even when create is true: an existing non-folder is not replaced.
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const struct {
    QString path;
    bool create;
    const char* problem;  // "" when safe
  } cases[] = {
      {own, false, ""},
      {base + QStringLiteral("/made"), true, ""},
      {base + QStringLiteral("/missing"), false, "cannot read"},
      {open, false, "open to other users (mode 755)"},
      {groupOpen, false, "open to other users (mode 770)"},
      {base + QStringLiteral("/link"), false, "is not a folder"},
      {base + QStringLiteral("/plain"), true, "is not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const QString problem = CheckPrivateFolder(c.path, c.create);
    // An empty problem marks a case expected to pass. Otherwise the returned text only has to
    // contain the phrase.
    if (*c.problem == '\0') {
      EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    } else {
      EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << problem.toStdString();
    }
  }
  struct stat made {};
  ASSERT_EQ(::stat(QFile::encodeName(base + QStringLiteral("/made")).constData(), &made), 0);
  // Only the permission bits are compared: 0700.
  EXPECT_EQ(made.st_mode & 0777, 0700u) << "a folder it makes is the user's alone";

  if (::geteuid() == 0) {  // only root can give a folder away
    const QString foreign = folder("foreign", 0700);
    // The foreign folder is made 0700, so ownership alone is what the check can refuse it on.
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), kOtherUser, kOtherUser), 0);
    EXPECT_TRUE(CheckPrivateFolder(foreign, true).contains(QLatin1String("belongs to another user")));
  }
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    // A null QByteArray unsets the variable, while an empty non-null one would set it to an empty
    // value.
    value.isNull() ? qunsetenv(name) : qputenv(name, value);
  }
  ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// The runtime folder is used only when its mode is 0700. Otherwise the fallback is folio-<euid>
// under TMPDIR.
TEST(SocketFolderTest, TheRuntimeFolderWhenSafeElseAFolderOfTheUsersOwn) {
  QTemporaryDir runtime;
  QTemporaryDir temp;
  ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
  const QString own = temp.path() + QStringLiteral("/folio-") + QString::number(::geteuid());
  // TMPDIR points into the test's own folder, so the fallback folder is made there and goes away
  // with it.
  ScopedEnv tmp("TMPDIR", QFile::encodeName(temp.path()));

  {
    ScopedEnv xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_EQ(UserSocketFolder().path, runtime.path());
    EXPECT_TRUE(InstanceServerName(temp.path()).startsWith(runtime.path() + QStringLiteral("/")));
    EXPECT_TRUE(CompanionServerName().startsWith(runtime.path() + QStringLiteral("/")));
  }
  ::chmod(QFile::encodeName(runtime.path()).constData(), 0755);
  {
    ScopedEnv xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // With mode 0755 the same runtime folder is passed over for the fallback.
    EXPECT_EQ(UserSocketFolder().path, own) << "a runtime folder open to others is not used";
  }
  {
    ScopedEnv xdg("XDG_RUNTIME_DIR", QByteArray());
    EXPECT_EQ(UserSocketFolder().path, own);
    EXPECT_TRUE(InstanceServerName(temp.path()).startsWith(own + QStringLiteral("/")));
  }

  // Someone else made the folder first: no socket at all, and the reason.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
  // With XDG_RUNTIME_DIR unset, the fallback `own` is chosen; it already exists from the block
  // above, which is why chown can succeed.
  ScopedEnv xdg("XDG_RUNTIME_DIR", QByteArray());
  ASSERT_EQ(::chown(QFile::encodeName(own).constData(), kOtherUser, kOtherUser), 0);
  const SocketFolder refused = UserSocketFolder();
  EXPECT_TRUE(refused.path.isEmpty());
  EXPECT_TRUE(refused.problem.contains(QLatin1String("belongs to another user")));
  // An empty server name leaves nothing to listen on or to send to.
  EXPECT_TRUE(InstanceServerName(temp.path()).isEmpty());
  InstanceServer server(InstanceServerName(temp.path()));
  // Claim gives NoSocket and carries the same problem text UserSocketFolder gave.
  EXPECT_EQ(server.Claim(), ClaimResult::NoSocket);
  EXPECT_EQ(server.Problem(), refused.problem);
  // Sending to the empty name gives NoViewer, the last argument being 500.
  EXPECT_EQ(SendCompanionRequest(InstanceServerName(temp.path()), kCompanionShowPage, "a.htm", true, 500),
            SendResult::NoViewer);
}

}  // namespace
}  // namespace folio
