/*
 * Builds the profile from two engine hooks, both children of the profile, so they are freed with
 * it. SchemeHandler answers each request of the profile's scheme by calling the caller's
 * SchemeAnswer and replying with its bytes. OffNetwork blocks every request whose scheme is
 * neither the profile's nor data:, blob: or about:. MakeInProcessProfile installs both hooks and
 * keeps the HTTP cache and cookies in memory.
 */
#include "webengine/in_process_profile.h"

#include <QBuffer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <utility>

namespace folio {
namespace {

class SchemeHandler final : public QWebEngineUrlSchemeHandler {
 public:
  SchemeHandler(SchemeAnswer answer, QObject* parent)
      : QWebEngineUrlSchemeHandler(parent), answer_(std::move(answer)) {}

  // The content type is filled in by the answer function through the reference, next to the bytes
  // it returns.
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    QByteArray type;
    const QByteArray bytes = answer_(job->requestUrl(), type);
    // Only null bytes fail the job; an empty but non-null array is still replied, as an empty body
    // of the given type.
    if (bytes.isNull()) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    // The buffer is a child of the job, so it is freed with the job, and it is opened for reading
    // before the job is handed it.
    auto* buffer = new QBuffer(job);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    job->reply(type, buffer);
  }

 private:
  SchemeAnswer answer_;
};

// Whether a request for `url` may go through (`scheme` is the profile's own).
bool Allowed(const QUrl& url, const QByteArray& scheme) {
  // With scheme "x", the URLs x:page, data:, blob: and about:blank pass; https: and file: URLs are
  // blocked.
  const QString asked = url.scheme();
  return asked == QLatin1String(scheme) || asked == QLatin1String("data") || asked == QLatin1String("blob") ||
         asked == QLatin1String("about");
}

class OffNetwork final : public QWebEngineUrlRequestInterceptor {
 public:
  OffNetwork(QByteArray scheme, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), scheme_(std::move(scheme)) {}

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    // Allowed requests are left untouched; only the others are blocked.
    if (!Allowed(info.requestUrl(), scheme_)) info.block(true);
  }

 private:
  QByteArray scheme_;
};

}  // namespace

QWebEngineProfile* MakeInProcessProfile(QObject* parent, const QByteArray& scheme, SchemeAnswer answer) {
  auto* profile = new QWebEngineProfile(parent);  // no storage name: off the record
  profile->installUrlSchemeHandler(scheme, new SchemeHandler(std::move(answer), profile));
  profile->setUrlRequestInterceptor(new OffNetwork(scheme, profile));
  // Keeping the cache in memory and cookies unsaved means the profile writes neither to disk.
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  return profile;
}

}  // namespace folio
