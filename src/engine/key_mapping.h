#pragma once
// Qt key events in the classic shortcut encoding of hot keys and menu keys.

#include <Qt>

#include "core/describe/shortcut.h"

namespace folio {

// The shortcut of a key with modifiers; 0 for keys that have no code there.
Shortcut ShortcutFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The Qt key sequence value of a shortcut (for menus), 0 for none.
int QtKeyFromShortcut(Shortcut shortcut);

}  // namespace folio
