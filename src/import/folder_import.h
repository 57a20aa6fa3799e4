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

#include "import/import_contents.h"

namespace folio {

struct FolderImportOptions {
  std::filesystem::path source;
  std::filesystem::path target;
  std::string title;     // UTF-8, empty when not given
  std::string language;  // of the screens: "ru", "en", or "" to take the pages' own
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
  std::map<std::string, std::size_t> missingTargets;        // file named by links -> links
  std::vector<std::string> framed;                          // pages built of frames
  std::size_t skipped = 0;                                  // broken links, devices, sockets
  std::vector<std::pair<std::string, std::string>> binary;  // files named as pages that are not text, why
  ImportContentsReport tree;                                // how the tree was made
  std::vector<std::string> languageIndexes;  // folder pages found by a language suffix ("index.ru.html")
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
