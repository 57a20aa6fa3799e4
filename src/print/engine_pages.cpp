/*
 * Drives printing of a view whose engine lays out its own pages: RequestEnginePages turns the
 * engine's PDF bytes into PdfPages, and EnginePrintJob chains printer lookup, that request, the
 * print dialog and the print, falling back to the light layout when no pages come. The job is a
 * child of the view's widget and deletes itself through Finish. busyCursor_ pairs each pushed wait
 * cursor with one restore, in OnPages or the destructor. When the dialog changes the paper, the
 * pages are requested again and range_ carries the chosen pages to the second answer.
 */
#include "print/engine_pages.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "objects/engine_paged_output.h"
#include "objects/page_view.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "print/print_entry.h"

namespace folio {

const char kEnginePrintFailed[] =
    "\xCF\xE5\xF7\xE0\xF2\xFC \xE1\xE5\xE7 \xE2\xE5\xE1-\xE4\xE2\xE8\xE6\xEA\xE0: \xEE\xED \xED\xE5 "
    "\xE2\xFB\xE4\xE0\xEB \xF1\xF2\xF0\xE0\xED\xE8\xF6";  // "Печать без веб-движка: он не выдал страниц"
const char kPreparingPages[] =
    "\xCF\xEE\xE4\xE3\xEE\xF2\xEE\xE2\xEA\xE0 \xF1\xF2\xF0\xE0\xED\xE8\xF6\x85";  // "Подготовка страниц…"

namespace {

const char kPrinterUnavailable[] =
    "\xCF\xF0\xE8\xED\xF2\xE5\xF0 \xED\xE5 \xE4\xEE\xF1\xF2\xF3\xEF\xE5\xED";  // "Принтер не доступен"
const char kCannotWriteFile[] =
    "\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xE7\xE0\xEF\xE8\xF1\xE0\xF2\xFC "
    "\xF4\xE0\xE9\xEB ";  // "Не удалось записать файл "

}  // namespace

void ReportPrinterFailed(Platform& platform, const QPrinter& printer, ReaderLanguage language) {
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  platform.Messages().ShowMessage(MessageKind::Error, toFile ? ReaderText(language, kCannotWriteFile) +
                                                                   FromQString(printer.outputFileName())
                                                             : ReaderText(language, kPrinterUnavailable));
}

void RequestEnginePages(EnginePagedOutput& output, const QPrinter& printer, double printScale, QObject* guard,
                        std::function<void(std::shared_ptr<PdfPages> pages)> done) {
  // Read at request time, so the pages are described with the paper they were laid out for.
  const PrinterPage geometry = PrinterPageOf(printer);
  output.RequestPdf(EnginePageLayout(printer), printScale,
                    [guard = QPointer<QObject>(guard), geometry, printScale,
                     done = std::move(done)](const QByteArray& pdf) {
                      // The guard is held as a QPointer: if it was destroyed before the engine
                      // answered, the answer is dropped and done never runs.
                      if (!guard) return;
                      auto pages = std::make_shared<PdfPages>(pdf, geometry, printScale);
                      // Bytes that do not load as a PDF become a null pointer, which is what the
                      // receiver treats as no pages.
                      if (!pages->Loaded()) pages.reset();
                      // Handed on from the event loop, not from inside the engine's
                      // answer: what follows may open dialogs.
                      QTimer::singleShot(0, guard.data(), [done, pages] { done(pages); });
                    });
}

// --- "html_print" ------------------------------------------------------------

void EnginePrintJob::Start(Platform& platform, PageView& display, EnginePagedOutput& output,
                           ReaderLanguage language, std::function<void()> done) {
  std::unique_ptr<QPrinter> printer = platform.DefaultPrinter();
  if (!printer) {
    platform.Messages().ShowMessage(MessageKind::Info, ReaderText(language, kPrinterNotFound));
    // No job is made here, so done is called directly.
    if (done) done();
    return;
  }
  auto* job = new EnginePrintJob(platform, display, std::move(printer), language, std::move(done));
  job->Request(output);
}

EnginePrintJob::EnginePrintJob(Platform& platform, PageView& display, std::unique_ptr<QPrinter> printer,
                               ReaderLanguage language, std::function<void()> done)
    : QObject(&display.Widget()),
      platform_(platform),
      display_(display),
      printer_(std::move(printer)),
      language_(language),
      done_(std::move(done)) {}

EnginePrintJob::~EnginePrintJob() {
  if (busyCursor_) QApplication::restoreOverrideCursor();
}

void EnginePrintJob::Request(EnginePagedOutput& output) {
  // Request can run twice (after a paper change); the flag keeps the cursor pushed only once, so
  // the single restore in OnPages or the destructor balances it.
  if (!busyCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
  busyCursor_ = true;
  RequestEnginePages(output, *printer_, 1.0, this,
                     [this](const std::shared_ptr<PdfPages>& pages) { OnPages(pages); });
}

void EnginePrintJob::Finish() {
  // done_ is moved out before the call, so a second Finish finds it empty and cannot call it
  // again; deleteLater keeps the object alive until the event loop.
  deleteLater();
  if (std::function<void()> done = std::exchange(done_, {})) done();
}

void EnginePrintJob::OnPages(const std::shared_ptr<PdfPages>& pages) {
  // The request's cursor is popped here, and clearing the flag keeps the destructor from popping
  // it again.
  QApplication::restoreOverrideCursor();
  busyCursor_ = false;
  if (!pages) {
    platform_.Messages().ShowMessage(MessageKind::Note, ReaderText(language_, kEnginePrintFailed));
    PrintLightWithDialog(platform_, display_, *printer_, language_);
    Finish();
    return;
  }
  // range_ is set only on the first answer; after a relayout the second answer skips the dialog
  // and prints the range already chosen.
  if (!range_) {
    const int count = pages->PageCount();
    // Kept to compare with the printer's page after the dialog, which may change paper or
    // orientation.
    const PrinterPage laidOutFor = PrinterPageOf(*printer_);
    const std::optional<PrintChoice> choice =
        platform_.AskPrint(*printer_, PrintDialogSetup{1, count, 1, count});
    if (!choice) {
      Finish();
      return;
    }
    // A chosen range 3 to 5 gives {3, 5}; no range gives {1, 9999}, the end that may pass the last
    // page.
    range_ = {choice->pageRange ? choice->fromPage : 1, choice->pageRange ? choice->toPage : 9999};
    EnginePagedOutput* output = PagedOutputOf(display_);
    // If the view has no paged output any more, the pages already laid out print on the new paper
    // instead of being requested again.
    if (PrinterPageOf(*printer_) != laidOutFor && output != nullptr) {
      // Another paper or orientation was chosen in the dialog: the pages are laid
      // out again for it and the range prints when they come.
      Request(*output);
      return;
    }
  }
  const auto [from, to] = *range_;
  // This cursor covers only the blocking print and is restored right after it, so busyCursor_
  // stays false.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const PrintOutcome outcome = PrintEnginePages(*printer_, *pages, from, to, false, {});
  QApplication::restoreOverrideCursor();
  if (outcome == PrintOutcome::PrinterFailed) ReportPrinterFailed(platform_, *printer_, language_);
  Finish();
}

}  // namespace folio
