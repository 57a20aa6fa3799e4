#pragma once
// Paths, folders and files in the design's form.
//
// Names inside Folio are Windows-1251 text with '\' between folders, relative to a
// folder of the manual; "..\" climbs. Full paths are absolute paths of this system
// (they begin with '/'); names with a drive letter ("C:\...") come from files made
// on Windows and count as full paths that do not exist here. Both '\' and '/' are
// accepted as folder separators where a folder is taken apart; only the disk
// boundary (disk_files.h) turns a name into a native path.

#include <string>
#include <string_view>

namespace folio {

bool IsFolderSeparator(char c);

// True for '/'-rooted paths and for Windows-made names with ':' as second character.
bool IsFullPath(std::string_view path);

// The folder of the manual, with its trailing separator. By default the folder of
// the running program; SetProgramFolder overrides it (the viewer's optional folder
// argument, tools, tests), so one installed viewer serves many manuals.
std::string ProgramFolder();
void SetProgramFolder(std::string_view folder);

// An empty name gives ""; a full path is returned unchanged; otherwise one leading
// '\' is dropped and the program folder is put before the name.
std::string ProgramPath(std::string_view name);

// Resolves a name against a base folder (the program folder when the base is
// empty): '/' becomes '\' in the name, every "..\" that has text after it climbs
// one folder (never above the root) and only the text after the last one stays.
std::string ResolveDataPath(std::string_view name, std::string_view base);

// Turns a full path under `folder` into the name relative to it, with '\' between
// folders. Anything else (a relative name, a full path elsewhere, an empty
// argument) is returned unchanged.
std::string RelativeToFolder(std::string_view path, std::string_view folder);

// RelativeToFolder against the program folder.
std::string StripProgramFolder(std::string_view path);

// A name as this system writes it, for messages: '/' between folders.
std::string ShownFileName(std::string_view name);

std::string WithTrailingBackslash(std::string_view text);
std::string WithoutTrailingBackslash(std::string_view text);

// The system's temporary folder ($TMPDIR or /tmp) with a trailing separator.
std::string TempFolder();

// The folder the viewer keeps its desktop files in (the wallpaper picture):
// $XDG_DATA_HOME/folio/ or ~/.local/share/folio/.
std::string WindowsFolder();

// Makes the path absolute and replaces each component by the name under which the
// file system holds it (found without regard to case); components that are not
// found stay as written. No trailing separator.
std::string LongPathName(std::string_view path);

// Creates a new empty file in the folder and returns its full path; "" when the
// file cannot be created. The name is the first three characters of the prefix,
// the process id, "-", six random characters and ".tmp" ("QPK4711-a8Zq0c.tmp"),
// so that files left by a process that was killed can be told from those of one
// that still runs.
std::string TempFileName(std::string_view folder, std::string_view prefix);

// Removes the files that TempFileName made in the folder with this prefix for a
// process that no longer runs, as far as they belong to this user. Files of
// running processes, of other users and of any other name stay. Returns how many
// were removed.
int RemoveStaleTempFiles(std::string_view folder, std::string_view prefix);

}  // namespace folio
