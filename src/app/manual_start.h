#pragma once
// Whether the manual in the program folder can start at all: its archive reads and
// the description files the main window is built from are there and hold sections.
// A manual that cannot start is said in one message naming the file that stops it,
// instead of every lookup that would fail after it.

#include <optional>
#include <string>

#include "core/base/reader_texts.h"

namespace folio {

// Opens the archive beside the program (when there is one) without showing its
// messages, and looks up the start screen's and the page screen's description
// files. Nothing when the manual can start (the archive is then open); otherwise
// the message, in Windows-1251, with the archive closed.
std::optional<std::string> ManualStartProblem();

// The reader language the open manual's start screen names ("language" on its
// "main" section); Russian when the key or the file is not there.
ReaderLanguage ManualReaderLanguage();

}  // namespace folio
