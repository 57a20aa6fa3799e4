#include "web/web_pdf_queue.h"

#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace folio {
namespace {

// How long the engine may take over one request before it counts as failed (a
// renderer that died may never answer).
constexpr int kPdfWaitMs = 60000;

// Sets the root element's zoom and gives back the value it had, so it can be put
// back after printing (a page may set a zoom of its own).
QString SetZoomScript(double zoom) {
  return QStringLiteral(
             "(function(){var s=document.documentElement.style;var old=s.zoom;s.zoom='%1';return old;})()")
      .arg(zoom, 0, 'g', 6);
}

QString RestoreZoomScript(const QString& old) {
  QString quoted = old;
  quoted.remove(QLatin1Char('\'')).remove(QLatin1Char('\\'));
  return QStringLiteral("document.documentElement.style.zoom='%1';").arg(quoted);
}

void EnginePdf(QWebEnginePage& page, const QPageLayout& layout, std::function<void(const QByteArray&)> done) {
  page.printToPdf([done = std::move(done)](const QByteArray& pdf) { done(pdf); }, layout);
}

}  // namespace

WebPdfQueue::WebPdfQueue(QObject* parent, std::function<QWebEnginePage*()> page,
                         std::function<bool()> loading)
    : QObject(parent), page_(std::move(page)), loading_(std::move(loading)), maker_(EnginePdf) {}

WebPdfQueue::~WebPdfQueue() { Close(); }

void WebPdfQueue::Add(const QPageLayout& layout, double printScale, EnginePagedOutput::PdfDone done) {
  requests_.push_back(Request{layout, printScale > 0 ? printScale : 1.0, std::move(done)});
  // Started from the event loop, so the requester never gets its answer inside
  // its own call.
  QTimer::singleShot(0, this, [this] { RunNext(); });
}

void WebPdfQueue::Resume() {
  if (!requests_.empty()) QTimer::singleShot(0, this, [this] { RunNext(); });
}

void WebPdfQueue::Close() {
  *open_ = false;
  requests_.clear();
}

void WebPdfQueue::RunNext() {
  if (!*open_ || busy_ || requests_.empty() || loading_()) return;
  QWebEnginePage* page = page_();
  if (page == nullptr) {
    // No page was ever shown: there is nothing the engine could print.
    Finish(QByteArray());
    return;
  }
  busy_ = true;
  const Request& request = requests_.front();
  const std::shared_ptr<bool> open = open_;
  const int serial = ++serial_;
  QTimer::singleShot(kPdfWaitMs, this, [this, serial] {
    if (busy_ && serial == serial_) Finish(QByteArray());
  });
  page->runJavaScript(
      SetZoomScript(1.0 / request.printScale), QWebEngineScript::ApplicationWorld,
      [this, open, serial](const QVariant& oldZoom) {
        if (!*open || serial != serial_ || !busy_) return;
        QWebEnginePage* shown = page_();
        if (shown == nullptr) {
          Finish(QByteArray());
          return;
        }
        const QString old = oldZoom.toString();
        maker_(*shown, requests_.front().layout, [this, open, old, serial](const QByteArray& pdf) {
          if (!*open || serial != serial_ || !busy_) return;
          if (QWebEnginePage* again = page_())
            again->runJavaScript(RestoreZoomScript(old), QWebEngineScript::ApplicationWorld);
          Finish(pdf);
        });
      });
}

void WebPdfQueue::Finish(const QByteArray& pdf) {
  busy_ = false;
  if (requests_.empty()) return;
  const EnginePagedOutput::PdfDone done = std::move(requests_.front().done);
  requests_.pop_front();
  if (!requests_.empty()) QTimer::singleShot(0, this, [this] { RunNext(); });
  if (done) done(pdf);
}

}  // namespace folio
