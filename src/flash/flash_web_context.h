#pragma once
// FlashWebContext: the one web profile every Flash object's page runs in, made on
// first use. Everything the page loads comes from the in-process scheme
// "folio-flash://player/": the host page, the Ruffle player's files and the clips
// the objects hand over. Every request for any other place is blocked, so a clip
// cannot reach the network or the disk.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>
#include <map>

class QWebEngineProfile;

namespace folio {

class FlashWebContext {
 public:
  static FlashWebContext& Instance();

  QWebEngineProfile& Profile() const { return *profile_; }
  // The page the player runs in.
  static QUrl PageUrl();
  // Makes the clip's bytes available under a new URL; Forget drops them.
  QUrl Serve(QByteArray bytes);
  void Forget(const QUrl& url);
  // What the scheme handler answers for a path of "folio-flash://player"; null
  // when there is nothing there. Sets the content type.
  QByteArray Lookup(const QString& path, QByteArray& contentType) const;

 private:
  FlashWebContext();
  QWebEngineProfile* profile_ = nullptr;
  std::map<QString, QByteArray> clips_;
  int nextClip_ = 0;
};

// The page of a Flash object: turns the player's console messages that begin with
// "folio-flash:" (a JSON object) into events.
class FlashPage : public QWebEnginePage {
  Q_OBJECT
 public:
  explicit FlashPage(QObject* parent);

 signals:
  void playerEvent(const QJsonObject& event);

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override;
};

}  // namespace folio
