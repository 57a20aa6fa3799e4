// Shortcut texts ("Ctrl+O", "Shift+Alt+F5") and their 16-bit codes.

#include "core/describe/shortcut.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "test_support.h"

namespace folio {
namespace {

using test::Cp;

// Pairs the text a key is written as with its expected code.
struct NamedKey {
  std::string name;
  Shortcut key;
};

// Every key the texts can name.
std::vector<NamedKey> AllKeys() {
  // F1 to F12 take consecutive codes from vk::kF1, and letters and digits take their own character
  // codes.
  std::vector<NamedKey> keys = {
      {"BkSp", vk::kBackspace}, {"Tab", vk::kTab},     {"Esc", vk::kEscape},    {"Enter", vk::kEnter},
      {"Space", vk::kSpace},    {"PgUp", vk::kPageUp}, {"PgDn", vk::kPageDown}, {"End", vk::kEnd},
      {"Home", vk::kHome},      {"Left", vk::kLeft},   {"Up", vk::kUp},         {"Right", vk::kRight},
      {"Down", vk::kDown},      {"Ins", vk::kInsert},  {"Del", vk::kDelete},
  };
  for (int n = 1; n <= 12; ++n)
    keys.push_back({"F" + std::to_string(n), static_cast<Shortcut>(vk::kF1 + n - 1)});
  for (char c = 'A'; c <= 'Z'; ++c) keys.push_back({std::string(1, c), static_cast<Shortcut>(c)});
  for (char c = '0'; c <= '9'; ++c) keys.push_back({std::string(1, c), static_cast<Shortcut>(c)});
  return keys;
}

TEST(ShortcutFromTextTest, ReadsEveryKeyName) {
  for (const auto& key : AllKeys()) {
    SCOPED_TRACE(key.name);
    EXPECT_EQ(ShortcutFromText(key.name), key.key);
  }
  // F12 is 0x7B, so with consecutive F codes F5 is 0x74, the code used below.
  EXPECT_EQ(ShortcutFromText("F12"), 0x7B);
}

TEST(ShortcutFromTextTest, ReadsModifiersInAnyOrderAndCase) {
  struct Case {
    std::string text;
    Shortcut expected;
  };
  // Modifiers are flags ORed onto the key code.
  const Shortcut ctrlO = kShortcutCtrl | 'O';
  const Shortcut shiftAltF5 = kShortcutShift | kShortcutAlt | 0x74;
  const Shortcut all = kShortcutShift | kShortcutCtrl | kShortcutAlt | vk::kDelete;
  const std::vector<Case> cases = {
      {"Ctrl+O", ctrlO},
      {"ctrl+o", ctrlO},
      {"CTRL+O", ctrlO},
      {"Shift+Alt+F5", shiftAltF5},
      {"Alt+Shift+F5", shiftAltF5},
      {"alt+SHIFT+f5", shiftAltF5},
      {"Shift+Ctrl+Alt+Del", all},
      {"Alt+Ctrl+Shift+del", all},
      {"Ctrl+Alt+Shift+DEL", all},
      {"esc", vk::kEscape},
      {"PGDN", vk::kPageDown},
      {"Ctrl+Ctrl+O", ctrlO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShortcutFromText(c.text), c.expected);
  }
}

TEST(ShortcutFromTextTest, GivesZeroForUnreadableText) {
  // Rejected: a modifier with no key, F numbers outside 1 to 12 or with a leading zero, any blank,
  // an unknown modifier or separator, long names such as "Escape", and Cyrillic letters.
  const std::vector<std::string> texts = {
      "",   "Ctrl+", "Ctrl",  "Shift+Alt", "F0", "F13", "F01",    "F1x",    "Ctrl+OO", "Ctrl +O",
      " O", "O ",    "Win+O", "Ctrl-O",    "+",  "*",   "Escape", "PageUp", Cp("Я"),   Cp("Ctrl+Ж"),
  };
  for (const auto& text : texts) {
    SCOPED_TRACE("'" + text + "'");
    EXPECT_EQ(ShortcutFromText(text), 0);
  }
}

TEST(ShortcutToTextTest, WritesWhatItReadsBack) {
  // All eight combinations of the three modifiers, each tried with every named key.
  const Shortcut modifiers[] = {0,
                                kShortcutShift,
                                kShortcutCtrl,
                                kShortcutAlt,
                                kShortcutShift | kShortcutCtrl,
                                kShortcutShift | kShortcutAlt,
                                kShortcutCtrl | kShortcutAlt,
                                kShortcutShift | kShortcutCtrl | kShortcutAlt};
  for (const auto& key : AllKeys()) {
    for (const Shortcut modifier : modifiers) {
      const auto shortcut = static_cast<Shortcut>(modifier | key.key);
      const std::string text = ShortcutToText(shortcut);
      SCOPED_TRACE(text);
      EXPECT_EQ(ShortcutFromText(text), shortcut);
    }
  }
}

TEST(ShortcutToTextTest, WritesModifiersInOneOrderAndKeysAsNamed) {
  struct Case {
    std::string text;
    std::string written;
  };
  const std::vector<Case> cases = {
      {"alt+ctrl+shift+pgdn", "Shift+Ctrl+Alt+PgDn"},
      {"ctrl+o", "Ctrl+O"},
      {"alt+f10", "Alt+F10"},
      {"ESC", "Esc"},
      {"shift+bksp", "Shift+BkSp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShortcutToText(ShortcutFromText(c.text)), c.written);
  }
}

TEST(ShortcutToTextTest, GivesNothingForCodesWithoutAName) {
  // A bare modifier and codes with no name all give empty text.
  for (const Shortcut shortcut : {Shortcut{0}, kShortcutCtrl, Shortcut{0x90}, Shortcut{0x7C},
                                  Shortcut{0x1041}, static_cast<Shortcut>(kShortcutAlt | 0xBA)}) {
    SCOPED_TRACE(shortcut);
    EXPECT_EQ(ShortcutToText(shortcut), "");
  }
}

}  // namespace
}  // namespace folio
