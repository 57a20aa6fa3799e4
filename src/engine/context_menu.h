#pragma once
// Context menus: a pop-up menu that opens, through the platform, where a widget
// is right-clicked (or where the menu key asks for it). Page views use it for
// their "menu" key; any kind with a "menu" key (images, ...) can do the same.

class QMenu;
class QWidget;

namespace folio {

class Platform;

// Makes `menu` the widget's context menu, replacing an earlier one; nullptr takes
// it away. For a scrolling widget the click is taken in its visible area.
void AttachContextMenu(QWidget& widget, QMenu* menu, Platform& platform);

}  // namespace folio
