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

#include <string_view>

#include "core/base/reader_texts.h"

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

// The print dialog with pages 1 to the display's page count; on confirmation the
// chosen pages (all: 1 to 9999) print directly, without preview or status
// window. A printer that cannot be started is reported, never silently dropped.
void PrintWithDialog(Platform& platform, PageView& display,
                     ReaderLanguage language = ReaderLanguage::Russian);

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

// Registers "html_print" (PrintWithDialog) and "html_preview" (PreviewAndPrint
// with the engine's host window as owner) on the page views named by their first
// argument, and "grid_print" (the grid's PrintGrid into PreviewAndPrint, with the
// grid's parent as owner) over the objects' stand-in.
void RegisterPrintCommands(CommandTable& table);

}  // namespace folio
