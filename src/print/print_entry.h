#pragma once
// The print entry points: everything the viewer prints goes through them.
//
// - PreviewAndPrint: the print preview of a display (a page, a table rendered as
//   HTML, a page made of one picture), from which the reader prints.
// - PrintWithDialog: the print dialog, then the display prints directly.
// - PrintPicture: the preview of a page holding one picture ("img_print", the
//   picture window's print button).
// - PrintPictureFile: the companion program's picture print request.
// - RegisterPrintCommands: "html_print" and "html_preview" on page views,
//   "grid_print" on grids.
//
// Every printer, dialog and modal window is reached through the platform seam of
// the environment given, so tests and tools run them without blocking.

#include <functional>
#include <string_view>

#include "core/base/reader_texts.h"

class QPrinter;
class QWidget;

namespace folio {

class CommandTable;
class PageView;
class Platform;
class TSkForm;
struct EngineEnvironment;

// "Принтер не найден.", shown when no printer can be had.
extern const char kPrinterNotFound[];

// Shows the print preview of `display` modally (owned by `owner`, which may be
// null) and frees it afterwards. With no printer, "Принтер не найден." is shown
// and nothing else happens; when the first formatting is cancelled, the preview
// is not shown.
void PreviewAndPrint(QWidget* owner, EngineEnvironment& environment, PageView& display);

// What follows a print: called once when it is done, cancelled or failed.
using PrintDone = std::function<void()>;

// The print dialog with pages 1 to the display's page count; on confirmation the
// chosen pages (all: 1 to 9999) print directly, without preview or status
// window. A printer that cannot be started is reported, never silently dropped;
// messages are said in `language`. A display whose renderer lays pages out
// itself (the web engine) prints its own pages: the dialog comes when they are
// ready (EnginePrintJob), after this returns. `done` is called when the print is
// over: before this returns on the light path, from the event loop on the
// engine's (never, when the display is deleted first).
void PrintWithDialog(Platform& platform, PageView& display, ReaderLanguage language = ReaderLanguage::Russian,
                     const PrintDone& done = {});
// The same with the light layout of the display's document, whatever renderer
// shows it (what the engine's printing falls back to).
void PrintLightWithDialog(Platform& platform, PageView& display,
                          ReaderLanguage language = ReaderLanguage::Russian);
void PrintLightWithDialog(Platform& platform, PageView& display, QPrinter& printer, ReaderLanguage language);

// A hidden page view on `owner` shows a page made of the single picture
// `picture` (resolved against the folder of `base`), the preview runs for it
// (PreviewAndPrint with `owner`), and the view is freed. "img_print" passes a
// file of the program folder as base (for example ProgramPath("folio")), so
// relative names resolve under the program folder.
void PrintPicture(QWidget& owner, EngineEnvironment& environment, std::string_view base,
                  std::string_view picture);

// The companion program's picture print request: PrintPicture on the main window
// with the picture file (a full path) as its own base.
void PrintPictureFile(TSkForm& mainWindow, std::string_view file);

// Registers "html_print" (PrintWithDialog; the rest of the action string runs
// when the print is over, see CommandCall::HoldRest) and "html_preview" (PreviewAndPrint
// with the engine's host window as owner) on the page views named by their first
// argument, and "grid_print" (the grid's PrintGrid into PreviewAndPrint, with the
// grid's parent as owner) over the objects' stand-in.
void RegisterPrintCommands(CommandTable& table);

}  // namespace folio
