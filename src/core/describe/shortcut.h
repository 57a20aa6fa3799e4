#pragma once
// Keyboard shortcuts in the classic 16-bit encoding: a virtual key code in the low
// byte plus modifier bits. Hot-key definitions and menu keys are written as text
// ("Ctrl+O", "Shift+Alt+F5", "Esc").

#include <cstdint>
#include <string>
#include <string_view>

namespace folio {

using Shortcut = std::uint16_t;

inline constexpr Shortcut kShortcutShift = 0x2000;
inline constexpr Shortcut kShortcutCtrl = 0x4000;
inline constexpr Shortcut kShortcutAlt = 0x8000;

// Virtual key codes of the named keys.
namespace vk {
inline constexpr Shortcut kBackspace = 0x08, kTab = 0x09, kEnter = 0x0D, kEscape = 0x1B, kSpace = 0x20,
                          kPageUp = 0x21, kPageDown = 0x22, kEnd = 0x23, kHome = 0x24, kLeft = 0x25,
                          kUp = 0x26, kRight = 0x27, kDown = 0x28, kInsert = 0x2D, kDelete = 0x2E,
                          kF1 = 0x70;  // F1..F12: 0x70..0x7B
// Letters are their capital ASCII code ('A' = 0x41), digits theirs ('0' = 0x30).
}  // namespace vk

// Reads a shortcut text: any of the prefixes "Shift+", "Ctrl+", "Alt+" (any order,
// case ignored) followed by a key name: a letter or digit, "F1" to "F12", "BkSp",
// "Tab", "Esc", "Enter", "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up",
// "Right", "Down", "Ins", "Del". Anything else gives 0, which never matches a key.
Shortcut ShortcutFromText(std::string_view text);

// The text of a shortcut in the same vocabulary ("Ctrl+O"); "" for 0.
std::string ShortcutToText(Shortcut shortcut);

}  // namespace folio
