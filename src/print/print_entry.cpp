/*
 * Routes every print request to a path. PreviewAndPrint fetches the default printer, builds the
 * preview on it, runs it modally only when Create succeeds and always calls Finish before the
 * preview is destroyed. PrintWithDialog hands displays with their own paged output to
 * EnginePrintJob, which calls `done` later. Other displays take the light path, which calls `done`
 * right away. The light path lays the document out twice: once to count pages for the dialog, once
 * to print the chosen range. RegisterPrintCommands binds command names to lambdas that find their
 * object by the call's first argument and do nothing when it is absent.
 */
#include "print/print_entry.h"

#include <QApplication>
#include <QPrinter>
#include <memory>

#include "engine/command_table.h"
#include "engine/engine_environment.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/engine_paged_output.h"
#include "objects/sk_grid.h"
#include "objects/sk_html.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "print/engine_pages.h"
#include "print/page_renderer.h"
#include "print/preview_form.h"

namespace folio {

const char kPrinterNotFound[] =
    "\xCF\xF0\xE8\xED\xF2\xE5\xF0 \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED.";  // "Принтер не найден."

namespace {

// The busy cursor for a scope.
class BusyCursor {
 public:
  // Qt keeps override cursors on a stack, so nested BusyCursor scopes restore correctly; copying
  // is deleted so each set cursor is restored exactly once.
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Callers treat a null result as "no such page view" and skip the command.
TSkHtml* View(CommandCall& call) { return call.engine.Find<TSkHtml>(call.a0, ObjectKind::Html); }

}  // namespace

void PreviewAndPrint(QWidget* owner, EngineEnvironment& environment, PageView& display) {
  Platform& platform = environment.platform;
  // The printer is declared before the preview, so it is destroyed after the preview that holds a
  // reference to it.
  const std::unique_ptr<QPrinter> printer = platform.DefaultPrinter();
  if (!printer) {
    platform.Messages().ShowMessage(MessageKind::Info,
                                    ReaderText(environment.readerLanguage, kPrinterNotFound));
    return;
  }
  TfrmPreviewForm preview(owner, environment, display, *printer);
  if (preview.Create()) platform.RunModal(preview);
  // Runs even when Create returned false, so Finish must cope with a preview that was never shown.
  preview.Finish();
}

void PrintWithDialog(Platform& platform, PageView& display, ReaderLanguage language, const PrintDone& done) {
  if (EnginePagedOutput* output = PagedOutputOf(display)) {
    // The engine job takes `done` and calls it itself; returning here keeps it from being called
    // twice.
    EnginePrintJob::Start(platform, display, *output, language, done);
    return;
  }
  PrintLightWithDialog(platform, display, language);
  if (done) done();
}

void PrintLightWithDialog(Platform& platform, PageView& display, ReaderLanguage language) {
  const std::unique_ptr<QPrinter> printer = platform.DefaultPrinter();
  if (!printer) {
    platform.Messages().ShowMessage(MessageKind::Info, ReaderText(language, kPrinterNotFound));
    return;
  }
  PrintLightWithDialog(platform, display, *printer, language);
}

void PrintLightWithDialog(Platform& platform, PageView& display, QPrinter& printer, ReaderLanguage language) {
  int count = 0;
  {
    const BusyCursor busy;
    const PrintSource printed = display.DocumentForPrinting();
    // Counted under the busy cursor at scale 1.0, the same scale used for printing below.
    count = PagedDocument(printed.document, printed.resourceOwner, PrinterPageOf(printer), 1.0).PageCount();
  }
  const std::optional<PrintChoice> choice = platform.AskPrint(printer, PrintDialogSetup{1, count, 1, count});
  if (!choice) return;
  // The dialog's from and to are used only when the reader chose a page range.
  const int from = choice->pageRange ? choice->fromPage : 1;
  const int to = choice->pageRange ? choice->toPage : 9999;
  PrintOutcome outcome = PrintOutcome::Printed;
  {
    const BusyCursor busy;
    // The document is fetched and laid out again after the dialog, from the printer the dialog was
    // given.
    const PrintSource printed = display.DocumentForPrinting();
    const PagedDocument document(printed.document, printed.resourceOwner, PrinterPageOf(printer), 1.0);
    outcome = PrintPages(printer, document, from, to, {}, {});
  }
  // Only a failed printer is reported; a cancelled or completed print ends silently.
  if (outcome == PrintOutcome::PrinterFailed) ReportPrinterFailed(platform, printer, language);
}

void PrintPicture(QWidget& owner, EngineEnvironment& environment, std::string_view base,
                  std::string_view picture) {
  // The hidden view is owned here and freed when this returns, after the modal preview has closed.
  const auto view = std::make_unique<TSkHtml>(&owner);
  view->hide();
  view->SetPlatform(&environment.platform);
  view->ShowPicture(base, picture);
  PreviewAndPrint(&owner, environment, view->Display());
}

void PrintPictureFile(TSkForm& mainWindow, std::string_view file) {
  PrintPicture(mainWindow, mainWindow.Environment(), file, file);
}

void RegisterPrintCommands(CommandTable& table) {
  table.Register("html_print", [](CommandCall& call) {
    if (TSkHtml* view = View(call)) {
      EngineEnvironment& environment = call.engine.Host().Environment();
      // On the web renderer the print ends after this returns: the rest of the
      // action string waits for it.
      PrintWithDialog(environment.platform, view->Display(), environment.readerLanguage, call.HoldRest());
    }
  });
  table.Register("grid_print", [](CommandCall& call) {
    if (auto* grid = call.engine.Find<TSkGrid>(call.a0, ObjectKind::Grid)) {
      EngineEnvironment& environment = call.engine.Host().Environment();
      grid->PrintGrid([&environment](QWidget& owner, PageView& display) {
        PreviewAndPrint(&owner, environment, display);
      });
    }
  });
  table.Register("html_preview", [](CommandCall& call) {
    if (TSkHtml* view = View(call)) {
      TSkForm& host = call.engine.Host();
      PreviewAndPrint(&host, host.Environment(), view->Display());
    }
  });
}

}  // namespace folio
