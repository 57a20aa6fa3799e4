#include "flash/flash_web_context.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QWebEngineProfile>

#include "flash/flash_player_setup.h"
#include "webengine/in_process_profile.h"

namespace folio {
namespace {

constexpr char kHost[] = "player";
constexpr char kMessagePrefix[] = "folio-flash:";

QByteArray ContentType(const QString& name) {
  if (name.endsWith(".js")) return "application/javascript";
  if (name.endsWith(".wasm")) return "application/wasm";
  if (name.endsWith(".html")) return "text/html";
  return "application/octet-stream";
}

}  // namespace

FlashWebContext& FlashWebContext::Instance() {
  static FlashWebContext* context = new FlashWebContext();  // lives until the process ends
  return *context;
}

FlashWebContext::FlashWebContext() {
  profile_ = MakeInProcessProfile(
      QCoreApplication::instance(), kFlashScheme, [](const QUrl& url, QByteArray& type) -> QByteArray {
        if (qEnvironmentVariableIsSet("FOLIO_FLASH_DEBUG"))
          qWarning("flash request %lld: %s",
                   static_cast<long long>(QDateTime::currentMSecsSinceEpoch() % 100000),
                   qPrintable(url.toString()));
        if (url.host() != kHost) return {};
        return FlashWebContext::Instance().Lookup(url.path(), type);
      });
}

QUrl FlashWebContext::PageUrl() { return QUrl(QStringLiteral("folio-flash://player/page.html")); }

QUrl FlashWebContext::Serve(QByteArray bytes) {
  const QString path = QStringLiteral("/clip/%1.swf").arg(++nextClip_);
  clips_[path] = std::move(bytes);
  return QUrl(QStringLiteral("folio-flash://player") + path);
}

void FlashWebContext::Forget(const QUrl& url) { clips_.erase(url.path()); }

QByteArray FlashWebContext::Lookup(const QString& path, QByteArray& contentType) const {
  if (path == "/page.html") {
    // The host page is compiled in (flash_host_page.html).
    QFile page(QStringLiteral(":/folio-flash/flash_host_page.html"));
    if (!page.open(QIODevice::ReadOnly)) return {};
    contentType = "text/html";
    return page.readAll();
  }
  if (const auto it = clips_.find(path); it != clips_.end()) {
    contentType = "application/x-shockwave-flash";
    return it->second;
  }
  const QString prefix = QStringLiteral("/ruffle/");
  if (path.startsWith(prefix)) {
    const QString name = path.mid(prefix.size());
    if (name.isEmpty() || name.contains('/') || name.contains("..")) return {};
    QFile file(RufflePlayerFolder() + "/" + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    contentType = ContentType(name);
    return file.readAll();
  }
  return {};
}

FlashPage::FlashPage(QObject* parent) : QWebEnginePage(&FlashWebContext::Instance().Profile(), parent) {}

void FlashPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel /*level*/, const QString& message,
                                         int /*line*/, const QString& /*source*/) {
  if (qEnvironmentVariableIsSet("FOLIO_FLASH_DEBUG"))
    qWarning("flash page %lld: %s", static_cast<long long>(QDateTime::currentMSecsSinceEpoch() % 100000),
             qPrintable(message));
  if (!message.startsWith(QLatin1String(kMessagePrefix))) return;
  const QJsonDocument document = QJsonDocument::fromJson(message.mid(sizeof(kMessagePrefix) - 1).toUtf8());
  if (document.isObject()) emit playerEvent(document.object());
}

}  // namespace folio
