#pragma once
// Printing pictures: the enlarged picture window's print button and Ctrl+P, and
// the "img_print" command of images, all through the print preview.

class QWidget;

namespace folio {

class CommandTable;
class TSkHtml;
struct EngineEnvironment;

// The print preview of the page `view` shows (a one-picture page), for the window
// `owner`.
void PrintPictureView(QWidget& owner, EngineEnvironment& environment, TSkHtml& view);

// "img_print*NAME": the preview of the image's picture (its file name resolved
// under the program folder), owned by the image's parent. An image without a
// file prints nothing; a file that is nowhere is reported by the lookup.
void RegisterImagePrintCommand(CommandTable& table);

}  // namespace folio
