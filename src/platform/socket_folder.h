#pragma once
// The folder the viewer's local sockets live in: one that only the user can create
// files in, so that no other user of the machine can take a socket's name first
// (and be taken for a running viewer, or answer a companion's request).
//
// $XDG_RUNTIME_DIR when it is set and is the user's own folder with no access for
// anyone else; otherwise a folder of the user's own in the temporary folder,
// "folio-<uid>", made with mode 0700 when it is not there. A folder that is a
// link, belongs to someone else or lets others in is refused: the viewer then
// has no socket (it runs without the one-viewer-per-manual check) rather than one
// another user controls.

#include <QString>

namespace folio {

struct SocketFolder {
  QString path;     // empty when no safe folder was found
  QString problem;  // why not (one line), when `path` is empty
};

// Checks that `path` is a folder (not a link) owned by the current user with no
// access for group or others; makes it with mode 0700 first when `create` and it
// is not there. Returns the problem in one line, or an empty string when the
// folder is safe.
QString CheckPrivateFolder(const QString& path, bool create);

// The folder the sockets go to: see above. Looked up on every call (the
// environment of tests changes).
SocketFolder UserSocketFolder();

}  // namespace folio
