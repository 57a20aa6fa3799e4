/*
 * Finds a folder for per-user sockets: CheckPrivateFolder can make a folder and then vets it with
 * lstat, owner and mode checks, and UserSocketFolder tries the runtime folder first and otherwise
 * makes a per-uid folder under the temporary folder. A non-empty problem string is what rejects a
 * candidate.
 */
#include "platform/socket_folder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace folio {

QString CheckPrivateFolder(const QString& path, bool create) {
  const QByteArray native = QFile::encodeName(path);
  // An existing folder makes mkdir fail with EEXIST; that case goes on to the same checks as a
  // folder found, so a folder someone else made first is still refused below.
  if (create && ::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
    return QStringLiteral("cannot make %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
  struct stat info {};
  // lstat: a link is refused, whoever it points to.
  if (::lstat(native.constData(), &info) != 0)
    return QStringLiteral("cannot read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
  if (!S_ISDIR(info.st_mode)) return QStringLiteral("%1 is not a folder").arg(path);
  if (info.st_uid != ::geteuid())
    return QStringLiteral("%1 belongs to another user (uid %2)").arg(path).arg(info.st_uid);
  // Any group or other bit refuses the folder: mode 0755 gives 0755 & 077 = 055, and the message
  // shows 755 (three octal digits, zero-padded, so 0070 reads 070).
  if ((info.st_mode & 077) != 0)
    return QStringLiteral("%1 is open to other users (mode %2)")
        .arg(path)
        .arg(info.st_mode & 0777, 3, 8, QLatin1Char('0'));
  return {};
}

SocketFolder UserSocketFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // A relative runtime path is skipped, and the runtime folder is only checked, never created.
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && CheckPrivateFolder(runtime, false).isEmpty())
    return {QDir::cleanPath(runtime), {}};
  const QString own = QDir::tempPath() + QStringLiteral("/folio-") + QString::number(::geteuid());
  const QString problem = CheckPrivateFolder(own, true);
  if (!problem.isEmpty()) return {{}, problem};
  return {own, {}};
}

}  // namespace folio
