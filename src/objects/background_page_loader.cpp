#include "objects/background_page_loader.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTextDocument>
#include <QThread>
#include <chrono>
#include <future>

namespace folio {
namespace {

// A page parsed in a worker thread, where it has no parent: resource requests
// are only noted. Once shown, the document's parent is the display, which reads
// its resources as for any page.
class PageDocument : public QTextDocument {
 public:
  bool askedForResource = false;

 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    if (parent() != nullptr) return QTextDocument::loadResource(type, name);
    askedForResource = true;
    return {};
  }
};

}  // namespace

struct BackgroundPageLoader::Load {
  Request request;
  std::future<std::unique_ptr<PageDocument>> parsed;
};

BackgroundPageLoader::BackgroundPageLoader(std::function<void()> ready) : ready_(std::move(ready)) {
  poll_.setInterval(10);
  QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Poll(); });
}

BackgroundPageLoader::~BackgroundPageLoader() {
  if (pending_) {
    pending_->parsed.wait();
    QGuiApplication::restoreOverrideCursor();
  }
}

void BackgroundPageLoader::Start(Request request, const QFont& font) {
  auto load = std::make_unique<Load>();
  load->request = std::move(request);
  QThread* const home = QThread::currentThread();
  load->parsed = std::async(std::launch::async, [html = load->request.html, font, home] {
    auto parsed = std::make_unique<PageDocument>();
    parsed->setUndoRedoEnabled(false);
    parsed->setDefaultFont(font);
    parsed->setHtml(html);
    parsed->moveToThread(home);
    return parsed;
  });
  pending_ = std::move(load);
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  poll_.start();
}

const std::string& BackgroundPageLoader::PendingFile() const { return pending_->request.file; }

void BackgroundPageLoader::Poll() {
  if (!pending_) {
    poll_.stop();
    return;
  }
  if (pending_->parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  ready_();
}

BackgroundPageLoader::Result BackgroundPageLoader::Take() {
  const std::unique_ptr<Load> load = std::move(pending_);
  poll_.stop();
  QGuiApplication::restoreOverrideCursor();
  std::unique_ptr<PageDocument> parsed = load->parsed.get();
  ++parses_;
  Result result;
  result.request = std::move(load->request);
  result.askedForResource = parsed->askedForResource;
  result.document = std::move(parsed);
  return result;
}

}  // namespace folio
