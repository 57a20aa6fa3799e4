#pragma once
// Printing the picture a window shows: the one place the picture window and the
// image commands reach printing through.

class QWidget;

namespace folio {

class Platform;
class TSkHtml;

// Prints the page of `view` (a one-picture page) for the window `owner`.
void PrintPictureView(QWidget& owner, TSkHtml& view, Platform& platform);

}  // namespace folio
