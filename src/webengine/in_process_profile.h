#pragma once
// An off-the-record web profile whose pages reach one in-process scheme and
// nothing else: its requests are answered from memory by the caller's function,
// and every request for another place (the network, files on disk, other
// schemes) is blocked, except the engine's own data:, blob: and about: URLs.
// Nothing is written to disk: no cache files, no cookies.

#include <QByteArray>
#include <QUrl>
#include <functional>

class QObject;
class QWebEngineProfile;

namespace folio {

// The bytes for a URL of the scheme and their content type; null bytes when
// there is nothing there (the request fails as not found).
using SchemeAnswer = std::function<QByteArray(const QUrl& url, QByteArray& contentType)>;

// Makes the profile, a child of `parent`. The scheme must have been registered
// (QWebEngineUrlScheme) before the application object was made.
QWebEngineProfile* MakeInProcessProfile(QObject* parent, const QByteArray& scheme, SchemeAnswer answer);

}  // namespace folio
