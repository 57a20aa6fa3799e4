#pragma once
// Importing a folder of HTML pages as a manual: every file of SRC copied under
// OUT/pages, pages converted to Windows-1251 with their links kept working,
// "contents.txt" and "file.ind" written from the pages' titles and folders, and
// an "interface.dat" packed from the import template with the manual's title.
// folio-import is this and its arguments.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/help_project.h"
#include "import/import_contents.h"
#include "import/import_progress.h"

namespace folio {

struct FolderImportOptions {
  std::filesystem::path source;
  std::filesystem::path target;
  std::string title;     // UTF-8, empty when not given
  std::string language;  // of the screens: "ru", "en", or "" to take the pages' own
  // A help set's own description (a compiled file's "#SYSTEM"); without it a
  // project file (.hhp) at the top of SRC gives one, if there is one.
  std::optional<HelpSetInfo> help = {};
  std::string sourceName = {};  // what the summary calls SRC and the last resort title (UTF-8); "" for SRC
  // Told after each file of SRC is written and once more when the manual is
  // whole (total: the files and one); may stop the import.
  ImportProgress progress = {};
  std::size_t stepsBefore = 0;  // steps done before this import began (unpacking a compiled file)
};

// What an import took from a help set (a project file or a compiled file).
struct HelpImportReport {
  std::string project;                 // the project file's name, or "" for a compiled file's #SYSTEM
  std::string contentsFile;            // the .hhc read, "" for none
  std::size_t contentsUnresolved = 0;  // its entries that lead to no page of the set
  std::size_t unlisted = 0;            // pages its contents does not list (in the search index only)
  std::string indexFile;               // the .hhk read, "" for none
  std::size_t keywords = 0;
  std::size_t keywordsUnresolved = 0;  // keyword targets that lead to no page of the set
  std::string glossary;                // the keyword index page written (a path under OUT/pages)
  std::string defaultPage;             // the page the manual opens on (a source path), "" for the usual
  std::string fallbackEncoding;        // the code page of the set's language, "" for none
  std::size_t pagesInFallback = 0;     // pages read in it, declaring no encoding
};

// What an import did, for its summary.
struct FolderImportCounts {
  std::size_t pages = 0;
  std::size_t pictures = 0;
  std::size_t otherFiles = 0;
  std::size_t bytes = 0;
  std::size_t renamed = 0;
  std::size_t references = 0;
  std::size_t malformed = 0;
  std::size_t linksRewritten = 0;
  std::size_t linksMissing = 0;
  std::map<std::string, std::size_t> converted;  // source encoding -> pages
  std::map<std::string, std::size_t> unknown;    // encodings left as they were -> pages
  std::vector<std::string> untitled;
  std::map<std::string, std::size_t> missingTargets;  // file named by links -> links
  std::map<std::string, std::size_t> outsideTargets;  // file above SRC named by links ("../a.css") -> links
  std::vector<std::string> framed;                    // pages built of frames
  std::size_t skipped = 0;                            // broken links, devices, sockets
  std::size_t aliases = 0;  // symbolic links to other files of the folder, imported once as those files
  std::vector<std::pair<std::string, std::string>> binary;  // files named as pages that are not text, why
  ImportContentsReport tree;                                // how the tree was made
  std::vector<std::string> languageIndexes;  // folder pages found by a language suffix ("index.ru.html")
  std::optional<HelpImportReport> help;      // for a help set
};

struct FolderImportResult {
  std::string title;     // the manual's title, Windows-1251
  std::string language;  // of the screens: "ru" or "en"
  FolderImportCounts counts;
};

// Refuses a SRC that is not a folder and an OUT that holds files or lies inside
// SRC; `error` says why.
bool CheckImportFolders(const FolderImportOptions& options, std::string& error);

// Imports SRC into OUT (see CheckImportFolders). Nothing is returned and `error`
// says why when SRC holds no page or a file cannot be read or written.
std::optional<FolderImportResult> ImportFolder(const FolderImportOptions& options, std::string& error);

// The summary folio-import prints: what was written, converted, renamed and
// missing, and the command that opens the manual.
std::string FolderImportSummary(const FolderImportOptions& options, const FolderImportResult& result,
                                double seconds);

}  // namespace folio
