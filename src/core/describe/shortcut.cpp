/*
 * Converts between shortcut texts and their 16-bit codes. ShortcutFromText strips modifier
 * prefixes and turns the remaining key name into a virtual key code with KeyFromName.
 * ShortcutToText does the reverse with KeyName, writing modifiers in the order kModifiers lists
 * them. Both use kNamedKeys for the keys with names.
 */
#include "core/describe/shortcut.h"

#include <array>

#include "core/base/cp1251.h"

namespace folio {
namespace {

struct NamedKey {
  std::string_view name;
  Shortcut key;
};

constexpr std::array<NamedKey, 15> kNamedKeys = {{
    {"BkSp", vk::kBackspace},
    {"Tab", vk::kTab},
    {"Esc", vk::kEscape},
    {"Enter", vk::kEnter},
    {"Space", vk::kSpace},
    {"PgUp", vk::kPageUp},
    {"PgDn", vk::kPageDown},
    {"End", vk::kEnd},
    {"Home", vk::kHome},
    {"Left", vk::kLeft},
    {"Up", vk::kUp},
    {"Right", vk::kRight},
    {"Down", vk::kDown},
    {"Ins", vk::kInsert},
    {"Del", vk::kDelete},
}};

struct Modifier {
  std::string_view prefix;
  Shortcut bit;
};

// In the order the text of a shortcut writes them.
constexpr std::array<Modifier, 3> kModifiers = {{
    {"Shift+", kShortcutShift},
    {"Ctrl+", kShortcutCtrl},
    {"Alt+", kShortcutAlt},
}};

constexpr Shortcut kModifierBits = kShortcutShift | kShortcutCtrl | kShortcutAlt;
constexpr int kFunctionKeys = 12;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualNoCaseCp1251(text.substr(0, prefix.size()), prefix);
}

// The virtual key code of a key name, 0 for a text that names no key.
Shortcut KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    const char c = name.front();
    // Digits and capital letters are their own key codes; a lower-case letter is raised, so "o"
    // reads as 'O'.
    if (c >= '0' && c <= '9') return static_cast<Shortcut>(c);
    if (c >= 'A' && c <= 'Z') return static_cast<Shortcut>(c);
    if (c >= 'a' && c <= 'z') return static_cast<Shortcut>(c - 'a' + 'A');
    return 0;
  }
  for (const auto& key : kNamedKeys) {
    if (EqualNoCaseCp1251(name, key.name)) return key.key;
  }
  if (name.size() >= 2 && (name.front() == 'F' || name.front() == 'f')) {
    const std::string_view number = name.substr(1);
    // Only one or two digits without a leading zero are accepted: "F5" gives kF1 + 4, while "F05",
    // "F123" and "F13" give 0.
    if (number.size() > 2 || number.front() == '0') return 0;
    int n = 0;
    for (const char c : number) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= kFunctionKeys) return static_cast<Shortcut>(vk::kF1 + n - 1);
  }
  return 0;
}

// The name of a virtual key code, "" for a code without one.
std::string KeyName(Shortcut key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  if (key >= vk::kF1 && key < vk::kF1 + kFunctionKeys) return "F" + std::to_string(key - vk::kF1 + 1);
  for (const auto& named : kNamedKeys) {
    if (named.key == key) return std::string(named.name);
  }
  return {};
}

}  // namespace

Shortcut ShortcutFromText(std::string_view text) {
  Shortcut modifiers = 0;
  // Passes over the prefixes repeat until none matches, so prefixes may come in any order and may
  // repeat. "Alt+Shift+X" takes Alt on the first pass and Shift on the second.
  for (bool found = true; found;) {
    found = false;
    for (const auto& modifier : kModifiers) {
      if (StartsWithNoCase(text, modifier.prefix)) {
        modifiers = static_cast<Shortcut>(modifiers | modifier.bit);
        text.remove_prefix(modifier.prefix.size());
        found = true;
      }
    }
  }
  const Shortcut key = KeyFromName(text);
  // A text with no readable key gives 0 even with modifiers, so "Ctrl+" alone is 0. "ctrl+o" gives
  // 0x4000 | 0x4F = 0x404F.
  return key == 0 ? Shortcut{0} : static_cast<Shortcut>(modifiers | key);
}

std::string ShortcutToText(Shortcut shortcut) {
  // Only a key code in the low byte and the three modifier bits can be written.
  if ((shortcut & ~(kModifierBits | 0xFF)) != 0) return {};
  std::string name = KeyName(static_cast<Shortcut>(shortcut & 0xFF));
  if (name.empty()) return {};
  std::string text;
  for (const auto& modifier : kModifiers) {
    // Modifiers come out in Shift, Ctrl, Alt order, whatever order they were read in, so
    // "Alt+Shift+F5" is written back as "Shift+Alt+F5".
    if ((shortcut & modifier.bit) != 0) text.append(modifier.prefix);
  }
  return text + name;
}

}  // namespace folio
