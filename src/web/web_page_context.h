#pragma once
// WebPageContext: the one web profile every page of the web renderer runs in,
// made on first use. Pages, pictures and style sheets come from the in-process
// scheme "folio-page:", answered through the archive lookup (archive first, then
// the disk) and only for names inside the manual's folder. Every request for any
// other place (the network, other files) is blocked. Each web page view has a host
// of its own ("v1", "v2", ...), so that what its pages miss is reported to it.

#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QWebEngineProfile;

namespace folio {

inline constexpr char kPageScheme[] = "folio-page";

// Registers the scheme; call before the application object is made.
void RegisterPageScheme();

// The URL of a page's full name (Windows-1251, '\' or '/' between folders) for
// the view with host number `view`, and back. Names travel as UTF-8, as browsers
// write the paths of links; a path that is not UTF-8 is taken as Windows-1251.
QUrl UrlOfFile(int view, std::string_view fullName);
std::string FileOfUrl(const QUrl& url);
// The view number of a URL of the scheme; 0 for anything else.
int ViewOfUrl(const QUrl& url);

class WebPageContext {
 public:
  static WebPageContext& Instance();

  QWebEngineProfile& Profile() const { return *profile_; }

  // A view's host number, and where the names its pages miss go.
  using MissingReport = std::function<void(const std::string& fullName)>;
  int AddView(MissingReport report);
  void RemoveView(int view);

  // The bytes of a name the scheme may answer, and its content type; null when
  // the name is outside the manual's folder or nowhere. A miss is reported to the
  // view when `report` holds.
  QByteArray Answer(const QUrl& url, QByteArray& contentType, bool report);

 private:
  WebPageContext();
  QWebEngineProfile* profile_ = nullptr;
  std::map<int, MissingReport> views_;
  int nextView_ = 0;
};

}  // namespace folio
