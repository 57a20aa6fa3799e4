/*
 * Serves the "folio-page" scheme of the single web profile. A URL carries the view number as its
 * host "vN" and the page's full name as a percent-encoded UTF-8 path; FileOfUrl turns it back into
 * a Windows-1251 name, or takes the raw bytes when the path is not UTF-8. Answer is the profile's
 * request handler: it refuses names outside the program folder, looks the rest up quietly, and on
 * a miss calls the callback that AddView registered for the URL's host.
 */
#include "web/web_page_context.h"

#include <QCoreApplication>
#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "webengine/in_process_profile.h"

namespace folio {
namespace {

// Chosen by the lower-cased ending, so "Pic.JPEG" gives image/jpeg; any unknown ending gives
// application/octet-stream.
QByteArray ContentType(const std::string& name) {
  const std::string lower = LowerCp1251(name);
  const auto endsWith = [&lower](std::string_view ending) {
    return lower.size() >= ending.size() &&
           lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0;
  };
  // Pages name no charset here: a page's own declaration holds, else the
  // profile's default (Windows-1251), as in the light renderer.
  if (endsWith(".htm") || endsWith(".html")) return "text/html";
  if (endsWith(".css")) return "text/css";
  if (endsWith(".js")) return "application/javascript";
  if (endsWith(".gif")) return "image/gif";
  if (endsWith(".png")) return "image/png";
  if (endsWith(".jpg") || endsWith(".jpeg")) return "image/jpeg";
  if (endsWith(".bmp")) return "image/bmp";
  if (endsWith(".svg")) return "image/svg+xml";
  if (endsWith(".txt")) return "text/plain";
  return "application/octet-stream";
}

// A case-insensitive prefix test against the program folder in which any two separators count as
// equal; a name shorter than the folder fails, and so does any name containing "..", even inside a
// file name.
bool InsideManual(const std::string& fullName) {
  const std::string folder = LowerCp1251(ProgramFolder());
  const std::string name = LowerCp1251(fullName);
  if (name.size() < folder.size()) return false;
  for (std::size_t i = 0; i < folder.size(); ++i) {
    if (IsFolderSeparator(folder[i]) && IsFolderSeparator(name[i])) continue;
    if (folder[i] != name[i]) return false;
  }
  return name.find("..") == std::string::npos;
}

// Read from the program's resources; if that fails the script is still made, with no source. It
// runs at document creation, in the application world, in every frame.
QWebEngineScript PageEventsScript() {
  QFile source(QStringLiteral(":/folio-web/page_events.js"));
  QWebEngineScript script;
  if (source.open(QIODevice::ReadOnly)) script.setSourceCode(QString::fromUtf8(source.readAll()));
  script.setName(QStringLiteral("folio-page-events"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(true);
  return script;
}

}  // namespace

void RegisterPageScheme() {
  QWebEngineUrlScheme scheme(kPageScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
}

// Example: view 3 and "\Man\a b.htm" give host "v3" and path "/Man/a%20b.htm"; each byte but '/'
// and the unreserved ASCII ones is percent-encoded, and a missing leading '/' is added.
QUrl UrlOfFile(int view, std::string_view fullName) {
  std::string path = Cp1251ToUtf8(fullName);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  QUrl url;
  url.setScheme(QString::fromLatin1(kPageScheme));
  url.setHost(QStringLiteral("v%1").arg(view));
  url.setPath(
      QString::fromUtf8(QByteArray(path.data(), static_cast<qsizetype>(path.size())).toPercentEncoding("/")),
      QUrl::TolerantMode);
  return url;
}

// Decodes the path to bytes and walks them as UTF-8; a bad or zero-length character (zero would
// stall the loop) makes the whole path count as Windows-1251 and come back unchanged. Separators
// come back as '/'.
std::string FileOfUrl(const QUrl& url) {
  const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  const std::string_view raw(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  char32_t codePoint = 0;
  std::size_t length = 0;
  bool utf8 = true;
  for (std::size_t i = 0; i < raw.size(); i += length) {
    if (!ReadUtf8Character(raw, i, codePoint, length) || length == 0) {
      utf8 = false;
      break;
    }
  }
  return utf8 ? Utf8ToCp1251(raw) : std::string(raw);
}

int ViewOfUrl(const QUrl& url) {
  if (url.scheme() != QLatin1String(kPageScheme)) return 0;
  const QString host = url.host();
  return host.startsWith('v') ? host.mid(1).toInt() : 0;
}

WebPageContext& WebPageContext::Instance() {
  static WebPageContext* context = new WebPageContext();  // lives until the process ends
  return *context;
}

// The handler passes report = true, so each miss of a page's request reaches its view. The
// settings below hold for every page of the profile.
WebPageContext::WebPageContext() {
  profile_ = MakeInProcessProfile(
      QCoreApplication::instance(), kPageScheme,
      [](const QUrl& url, QByteArray& type) { return WebPageContext::Instance().Answer(url, type, true); });
  profile_->scripts()->insert(PageEventsScript());
  QWebEngineSettings* settings = profile_->settings();
  settings->setDefaultTextEncoding(QStringLiteral("windows-1251"));
  settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
}

// Numbers start at 1 and are never reused, so 0 stays free for what ViewOfUrl returns for URLs not
// of this scheme.
int WebPageContext::AddView(MissingReport report) {
  views_[++nextView_] = std::move(report);
  return nextView_;
}

void WebPageContext::RemoveView(int view) { views_.erase(view); }

// A refused or missing name gives an empty array and leaves contentType untouched; a miss is
// reported only while the URL's view is registered with a non-empty callback.
QByteArray WebPageContext::Answer(const QUrl& url, QByteArray& contentType, bool report) {
  const std::string full = FileOfUrl(url);
  if (!InsideManual(full)) return {};
  const std::optional<std::string> bytes = LookUpQuietly(full);
  if (!bytes) {
    if (report) {
      if (const auto it = views_.find(ViewOfUrl(url)); it != views_.end() && it->second) it->second(full);
    }
    return {};
  }
  contentType = ContentType(full);
  return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

}  // namespace folio
