#pragma once
// HTML character references in 8-bit text.
//
// The entity table knows exactly 100 names: quot, amp, lt, gt and the 96 names
// of HTML 4's Latin-1 set (nbsp at 160 through yuml at 255). A reference gives
// one byte with that code; pages are Windows-1251, so the codes 192 to 255 come
// out as Cyrillic letters, which is how the manuals are written.

#include <optional>
#include <string>
#include <string_view>

namespace folio {

// The entity name for a character code, or an empty view when the code has none.
std::string_view EntityName(unsigned char code);

// The character code of an entity name; the name is matched exactly, case included.
std::optional<unsigned char> FindEntity(std::string_view name);

// Replaces the character references of a text:
//   "&name;"          a known name gives its code, an unknown or empty one stays;
//   "&#digits;"       a decimal integer, "&#xhex;" (x in either case) a
//                     hexadecimal one, gives the byte of its low 8 bits; a number
//                     that cannot be read stays;
//   "&" with no ";"   after it stays, and so does the rest of the text;
//   "&" followed by another "&" before the next ";" stays up to that "&".
std::string DecodeEntities(std::string_view text);

// The byte one reference stands for, as DecodeEntities decodes it; ref is the
// text between "&" and ";" (a name, "#digits" or "#xhex"). Nothing when it does
// not resolve, and DecodeEntities leaves it as written.
std::optional<unsigned char> ResolveCharacterReference(std::string_view ref);

// Appends text to out as HTML text, safe inside an element or a quoted
// attribute value: "&", "<", ">" and '"' become references. With
// keepReferences, an "&" that begins a character reference ("&name;",
// "&#digits;", "&#xhex;") stays, so the reference shows as its character.
void AppendHtmlEscaped(std::string_view text, std::string& out, bool keepReferences = false);

// Appends the decoded text to out (which must not hold the bytes of text).
// The tokenizer uses it to decode into buffers it reuses.
void AppendDecodedEntities(std::string_view text, std::string& out);

}  // namespace folio
