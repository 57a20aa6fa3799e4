#pragma once
// Printing a page view whose renderer lays pages out itself (EnginePagedOutput,
// the web engine): the request for its pages, and "html_print" over them.
//
// Both are asynchronous: the engine answers from the event loop, so nothing
// waits for it inside an event handler. When the engine gives no pages (it
// failed, or gave bytes that are not a PDF), printing falls back to the light
// layout of the same page with one note, never a blank printout.

#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/base/reader_texts.h"
#include "print/pdf_pages.h"

namespace folio {

class EnginePagedOutput;
class PageView;
class Platform;

// "Печать без веб-движка: он не выдал страниц", the note of the fallback.
extern const char kEnginePrintFailed[];
// "Подготовка страниц…", shown while the engine lays the pages out.
extern const char kPreparingPages[];

// Asks `output` for its pages laid out for `printer` at `printScale`. `done` gets
// them (read and holding a page) or null when the engine gave none; it is not
// called once `guard` is gone.
void RequestEnginePages(EnginePagedOutput& output, const QPrinter& printer, double printScale, QObject* guard,
                        std::function<void(std::shared_ptr<PdfPages> pages)> done);

// "html_print" for a page view with its own paged output: the pages are asked
// for (a busy cursor meanwhile), then the print dialog offers them and the
// chosen range prints. Lives on the view's widget until it is done, so it ends
// with the view.
class EnginePrintJob : public QObject {
  Q_OBJECT
 public:
  // Starts the job; it deletes itself when done. Messages are said in
  // `language`; `done` (may be empty) is called once when the print is over
  // (printed, cancelled or failed; at once when there is no printer), not when
  // the view goes away first.
  static void Start(Platform& platform, PageView& display, EnginePagedOutput& output, ReaderLanguage language,
                    std::function<void()> done);

 private:
  EnginePrintJob(Platform& platform, PageView& display, std::unique_ptr<QPrinter> printer,
                 ReaderLanguage language, std::function<void()> done);
  ~EnginePrintJob() override;
  void Request(EnginePagedOutput& output);
  void OnPages(const std::shared_ptr<PdfPages>& pages);
  // Ends the job: it is deleted from the event loop and `done_` is called.
  void Finish();

  Platform& platform_;
  PageView& display_;
  std::unique_ptr<QPrinter> printer_;
  ReaderLanguage language_;
  std::function<void()> done_;
  bool busyCursor_ = false;
  // The pages chosen in the print dialog (from 1; `to` may pass the last page).
  std::optional<std::pair<int, int>> range_;
};

// Reports a printer that could not be started: "Не удалось записать файл NAME"
// for a PDF file, "Принтер не доступен" otherwise.
void ReportPrinterFailed(Platform& platform, const QPrinter& printer,
                         ReaderLanguage language = ReaderLanguage::Russian);

}  // namespace folio
