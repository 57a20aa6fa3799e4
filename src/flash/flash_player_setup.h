#pragma once
// What a program that may show Flash clips does before it makes its
// QApplication: registers the in-process URL scheme the player page and the clips
// are served from, shares OpenGL contexts as the web view needs, and switches
// Chromium's sandbox off when the process runs as root (Chromium refuses to start
// sandboxed as root, as CI runs). No web engine starts until a "flash" object is
// made, so a manual without Flash pays nothing beyond the loaded library.

#include <QString>

namespace folio {

// The scheme of every URL the player page may load.
inline constexpr char kFlashScheme[] = "folio-flash";

void PrepareFlashPlayer();

// The folder holding the Ruffle player's files (ruffle.js and its WebAssembly):
// $FOLIO_RUFFLE_DIR; else "../share/folio/ruffle" relative to the program's folder
// (where the package and `cmake --install` put it); else
// "flash-player/node_modules/@ruffle-rs/ruffle" beside the program; else, only for
// a program run from its build folder, the one set up in the source tree it was
// built from. An installed program never looks into the source tree.
QString RufflePlayerFolder();

}  // namespace folio
