#pragma once
// EnginePagedOutput: a page renderer that lays the page shown out on paper
// itself (the web engine's own paged output) instead of leaving it to the light
// renderer's layout. The print preview, "html_print" and folio-print ask a page
// view for it; a view without it (the light renderer) is printed from its
// document (PageView::DocumentForPrinting).
//
// The answer is asynchronous: RequestPdf returns at once and the PDF arrives
// later from the event loop, so no caller waits in a nested event loop.

#include <QByteArray>
#include <QPageLayout>
#include <functional>

#include "objects/page_view.h"

namespace folio {

class EnginePagedOutput {
 public:
  using PdfDone = std::function<void(const QByteArray& pdf)>;

  virtual ~EnginePagedOutput() = default;

  // Asks for the page shown (the page being loaded when a load is pending) laid
  // out on pages of `layout` (paper, orientation and margins), its content at
  // 100 / printScale percent. `done` is called once, from the event loop, with
  // the PDF, or with nothing when the engine could not make one; never when the
  // renderer is deleted first. It may come after its requester is gone, so it
  // must guard what it touches.
  virtual void RequestPdf(const QPageLayout& layout, double printScale, PdfDone done) = 0;

 protected:
  EnginePagedOutput() = default;
  EnginePagedOutput(const EnginePagedOutput&) = default;
  EnginePagedOutput& operator=(const EnginePagedOutput&) = default;
};

// The engine's paged output of a page view; null for a renderer without one.
inline EnginePagedOutput* PagedOutputOf(PageView& view) { return dynamic_cast<EnginePagedOutput*>(&view); }

}  // namespace folio
