#pragma once
// What the viewer itself says to the reader (search window states, print and
// media errors, the enlarged picture window's hints, the missing-files entry)
// in the language of the manual it shows. The viewer's own texts are written in
// Russian; a manual whose start screen says "language=en" hears them in English.
// Messages meant for the manual's author (description files that do not build,
// unknown commands) keep their one wording: they name the description language.

#include <string>
#include <string_view>

namespace folio {

enum class ReaderLanguage { Russian, English };

// The language a start screen's "language" key names: "en" or "english" (any
// case) is English; anything else, the key's absence included, is Russian.
ReaderLanguage ReaderLanguageFromKey(std::string_view value);

// `russian` (Windows-1251) in `language`: the English wording when the table
// has one, else `russian` itself, so a text without a translation is still said.
std::string ReaderText(ReaderLanguage language, std::string_view russian);

// A message as the reader's message box shows it: ReaderText of the whole, else
// of its lead when the message is a text of the table that ends in ": " or " "
// followed by what it names ("Не найден файл: pages/a.htm"); else the message.
std::string ReaderMessage(ReaderLanguage language, std::string_view message);

}  // namespace folio
