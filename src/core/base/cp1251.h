#pragma once
// Windows-1251 text: conversion to and from UTF-8 and case mapping by table.
//
// Text inside Folio is std::string holding Windows-1251 bytes, as manuals are
// written. Conversion to UTF-8 happens only at the edges (disk names, Qt widgets,
// terminal output).

#include <string>
#include <string_view>

namespace folio {

// The Unicode code point of a Windows-1251 byte (0x98, unassigned, maps to U+FFFD).
char32_t Cp1251ToUnicode(unsigned char byte);

// Converts Windows-1251 bytes to UTF-8.
std::string Cp1251ToUtf8(std::string_view text);
// The same appended to out: no string of its own for each piece of a long output.
void AppendCp1251AsUtf8(std::string_view text, std::string& out);

// Converts Windows-1251 bytes to UTF-8 for a terminal: CR is dropped and every
// other control character but line feed and tab is written as "\xHH", so that
// bytes from a manual (a file name, a message) cannot drive the terminal.
std::string Cp1251ToTerminalUtf8(std::string_view text);

// Converts UTF-8 to Windows-1251; characters the code page lacks, and malformed
// UTF-8 sequences, become '?'.
std::string Utf8ToCp1251(std::string_view text);

// The Windows-1251 byte of a Unicode code point; false when the code page lacks it.
bool UnicodeToCp1251(char32_t codePoint, char& byte);

// Reads one UTF-8 sequence at text[i] (i < text.size()) into cp and its length;
// false (and length 1) for a malformed one: a bad lead or continuation byte, a
// cut sequence, an overlong form, a surrogate or a code point beyond U+10FFFF.
bool ReadUtf8Character(std::string_view text, std::size_t i, char32_t& cp, std::size_t& length);

// Appends the UTF-8 form of a code point (U+FFFD for one beyond U+10FFFF or a surrogate).
void AppendUtf8CodePoint(std::string& out, char32_t codePoint);

// Lower- and upper-casing of one byte and of a text with the code page's rules,
// Cyrillic letters included (А-Я, Ё, Ђ, Ѓ, Є, Ѕ, І, Ї, Ј, Љ, Њ, Ћ, Ќ, Ў, Џ, Ґ).
char LowerCp1251(char c);
char UpperCp1251(char c);
std::string LowerCp1251(std::string_view text);
std::string UpperCp1251(std::string_view text);

// Compares two Windows-1251 texts without regard to case (by the table above).
bool EqualNoCaseCp1251(std::string_view a, std::string_view b);

}  // namespace folio
