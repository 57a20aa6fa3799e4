#include "engine/key_mapping.h"

#include <array>
#include <utility>

namespace folio {
namespace {

constexpr std::array<std::pair<int, Shortcut>, 16> kNamedKeys = {{
    {Qt::Key_Backspace, vk::kBackspace},
    {Qt::Key_Tab, vk::kTab},
    {Qt::Key_Return, vk::kEnter},
    {Qt::Key_Escape, vk::kEscape},
    {Qt::Key_Space, vk::kSpace},
    {Qt::Key_PageUp, vk::kPageUp},
    {Qt::Key_PageDown, vk::kPageDown},
    {Qt::Key_End, vk::kEnd},
    {Qt::Key_Home, vk::kHome},
    {Qt::Key_Left, vk::kLeft},
    {Qt::Key_Up, vk::kUp},
    {Qt::Key_Right, vk::kRight},
    {Qt::Key_Down, vk::kDown},
    {Qt::Key_Insert, vk::kInsert},
    {Qt::Key_Delete, vk::kDelete},
    {Qt::Key_Enter, vk::kEnter},
}};

Shortcut VirtualKey(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<Shortcut>('A' + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<Shortcut>('0' + (qtKey - Qt::Key_0));
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
    return static_cast<Shortcut>(vk::kF1 + (qtKey - Qt::Key_F1));
  for (const auto& [key, code] : kNamedKeys) {
    if (key == qtKey) return code;
  }
  return 0;
}

}  // namespace

Shortcut ShortcutFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  const Shortcut code = VirtualKey(qtKey);
  if (code == 0) return 0;
  Shortcut shortcut = code;
  if (modifiers & Qt::ShiftModifier) shortcut |= kShortcutShift;
  if (modifiers & Qt::ControlModifier) shortcut |= kShortcutCtrl;
  if (modifiers & Qt::AltModifier) shortcut |= kShortcutAlt;
  return shortcut;
}

int QtKeyFromShortcut(Shortcut shortcut) {
  const Shortcut code = shortcut & 0xFFu;
  int key = 0;
  if (code >= 'A' && code <= 'Z')
    key = Qt::Key_A + (code - 'A');
  else if (code >= '0' && code <= '9')
    key = Qt::Key_0 + (code - '0');
  else if (code >= vk::kF1 && code < vk::kF1 + 12)
    key = Qt::Key_F1 + (code - vk::kF1);
  else {
    for (const auto& [qtKey, named] : kNamedKeys) {
      if (named == code) {
        key = qtKey;
        break;
      }
    }
  }
  if (key == 0) return 0;
  if (shortcut & kShortcutShift) key |= Qt::SHIFT;
  if (shortcut & kShortcutCtrl) key |= Qt::CTRL;
  if (shortcut & kShortcutAlt) key |= Qt::ALT;
  return key;
}

}  // namespace folio
