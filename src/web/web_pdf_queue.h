#pragma once
// WebPdfQueue: the web page view's requests for the engine's paged output
// (EnginePagedOutput), answered one at a time. A request waits while a page is
// being loaded, then sets the print scale as a CSS zoom of the page's root
// element, asks the engine for the PDF (QWebEnginePage::printToPdf), puts the
// page's own zoom back and hands the PDF on. Everything is asynchronous: no
// member waits in an event loop. An engine that does not answer within a minute
// (a renderer that died) counts as failed: the request gets no PDF.

#include <QByteArray>
#include <QObject>
#include <QPageLayout>
#include <deque>
#include <functional>
#include <memory>

#include "objects/engine_paged_output.h"

class QWebEnginePage;

namespace folio {

class WebPdfQueue : public QObject {
 public:
  // Makes the PDF of a page: the engine's printToPdf unless replaced.
  using PdfMaker = std::function<void(QWebEnginePage& page, const QPageLayout& layout,
                                      std::function<void(const QByteArray&)> done)>;

  // `page` gives the engine's page (null while the engine has not started);
  // `loading` tells whether a page is being loaded (requests wait for it).
  WebPdfQueue(QObject* parent, std::function<QWebEnginePage*()> page, std::function<bool()> loading);
  ~WebPdfQueue() override;

  void Add(const QPageLayout& layout, double printScale, EnginePagedOutput::PdfDone done);
  // A load has ended (shown, failed or given up): waiting requests go on.
  void Resume();
  // Drops every request unanswered and ignores answers still to come: the view
  // is going away, and its requesters must not be called back meanwhile.
  void Close();
  // Replaces how the PDF is made (tests make the engine fail through it).
  void SetPdfMaker(PdfMaker maker) { maker_ = std::move(maker); }

 private:
  struct Request {
    QPageLayout layout;
    double printScale = 1.0;
    EnginePagedOutput::PdfDone done;
  };

  void RunNext();
  void Finish(const QByteArray& pdf);

  std::function<QWebEnginePage*()> page_;
  std::function<bool()> loading_;
  PdfMaker maker_;
  std::deque<Request> requests_;
  bool busy_ = false;
  int serial_ = 0;  // of the request being answered; a late answer is dropped
  // Shared with the engine's callbacks: false once the queue is closed.
  std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
};

}  // namespace folio
