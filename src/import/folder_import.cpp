#include "import/folder_import.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <set>

#include "core/base/cp1251.h"
#include "core/files/file_bytes.h"
#include "core/files/pack_writer.h"
#include "core/html/picture_names.h"
#include "import/ascii_text.h"
#include "import/contents_page.h"
#include "import/css_imports.h"
#include "import/embedded_files.h"
#include "import/help_import.h"
#include "import/help_project.h"
#include "import/help_sitemap.h"
#include "import/import_contents.h"
#include "import/import_language.h"
#include "import/import_names.h"
#include "import/import_template.h"
#include "import/page_encoding.h"
#include "import/page_links.h"
#include "import/page_title.h"

namespace folio {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPagesFolder = "pages";

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsPictureName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  return IsListedExtension(folio::LowerCp1251(name.substr(dot)), kImportedPictureExtensions);
}

bool IsStyleSheetName(const std::string& name) {
  return name.size() > 4 && folio::LowerCp1251(name.substr(name.size() - 4)) == ".css";
}

// Reads a sheet that another one imports, by a name relative to the importing
// sheet's folder, from the files being imported.
folio::SheetLoader SheetLoaderFor(const fs::path& source, const std::map<std::string, std::string>& targets) {
  return [source, &targets](std::string_view from,
                            std::string_view name) -> std::optional<folio::ImportedSheet> {
    const fs::path joined = (fs::path(FolderOf(std::string(from))) / std::string(name)).lexically_normal();
    const std::string path = joined.generic_string();
    if (path.empty() || path.starts_with("..") || joined.is_absolute() || !targets.contains(path))
      return std::nullopt;
    folio::ImportedSheet sheet{path, {}};
    if (!ReadWholeFile(source / path, sheet.text)) return std::nullopt;
    return sheet;
  };
}

// A name of the manual ("pages\a\b.htm") for a path under OUT/pages ("a/b.htm").
std::string ManualName(const std::string& target) {
  std::string name = folio::Utf8ToCp1251(std::string(kPagesFolder) + "/" + target);
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

// Every regular file under the folder (symbolic links followed, each folder
// visited once), as UTF-8 paths relative to it with "/" between folders. A
// symbolic link to another file of the folder (Debian's documentation links
// "faq.html" to "faq.en.html") is no file of its own: it goes to `aliases`,
// mapped to the file it names, so that the page is imported once.
bool ListFiles(const fs::path& source, std::vector<std::string>& files,
               std::map<std::string, std::string>& aliases, std::size_t& skipped, std::string& error) {
  std::error_code ec;
  const fs::path root = fs::canonical(source, ec);
  std::set<fs::path> seen{root};
  std::map<std::string, std::string> links;  // a file's symbolic link -> the file it names, both relative
  fs::recursive_directory_iterator it(
      source, fs::directory_options::follow_directory_symlink | fs::directory_options::skip_permission_denied,
      ec);
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (it->is_directory(entryError)) {
      if (!seen.insert(fs::canonical(it->path(), entryError)).second) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(entryError)) {  // broken links, devices
      ++skipped;
      continue;
    }
    std::string relative = it->path().lexically_relative(source).generic_string();
    if (it->is_symlink(entryError)) {
      const fs::path named = fs::canonical(it->path(), entryError).lexically_relative(root);
      if (!entryError && !named.empty() && *named.begin() != "..")
        links.emplace(relative, named.generic_string());
    }
    files.push_back(std::move(relative));
  }
  if (ec) {
    error = ec.message();
    return false;
  }
  // A link stands for its file only when that file is listed under its own name
  // (not reached through a linked folder, not outside the folder).
  const std::set<std::string> listed(files.begin(), files.end());
  for (const auto& [link, named] : links) {
    if (named != link && listed.contains(named) && !links.contains(named)) aliases.emplace(link, named);
  }
  std::erase_if(files, [&](const std::string& file) { return aliases.contains(file); });
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    return folio::NaturalLess(folio::Utf8ToCp1251(a), folio::Utf8ToCp1251(b));
  });
  return true;
}

// The new path of every file: each folder and file name that cannot stand in
// a manual gets a safe name, unique in its folder without regard to case.
std::map<std::string, std::string> AssignTargets(const std::vector<std::string>& files,
                                                 std::size_t& renamed) {
  std::map<std::string, std::string> folders{{"", ""}};
  std::map<std::string, std::set<std::string>> taken;  // new folder -> lower-cased Windows-1251 names in it
  const auto place = [&](const std::string& newFolder, const std::string& name) {
    std::string safe = folio::IsManualSafeName(name) ? name : folio::ManualSafeName(name);
    safe = folio::UniqueName(safe, taken[newFolder]);
    taken[newFolder].insert(folio::LowerCp1251(folio::Utf8ToCp1251(safe)));
    if (safe != name) ++renamed;
    return newFolder.empty() ? safe : newFolder + "/" + safe;
  };
  // Folders first, so a folder keeps its name before files of its parent compete.
  const std::function<std::string(const std::string&)> folderTarget = [&](const std::string& folder) {
    if (auto it = folders.find(folder); it != folders.end()) return it->second;
    const std::string target = place(folderTarget(FolderOf(folder)), NameOf(folder));
    folders[folder] = target;
    return target;
  };
  for (const std::string& file : files) folderTarget(FolderOf(file));
  std::map<std::string, std::string> targets;
  for (const std::string& file : files) targets[file] = place(folders[FolderOf(file)], NameOf(file));
  return targets;
}

// The manual's title: --title; else its top index page's title (unless that is
// only a page's name before the ending the set's titles share, which then names
// the set); else that ending; else the words its books' titles share; else the
// folder's name (the folder above it when the name is only "html" or "doc"). A
// top page that is merely the first in name order names nothing.
std::string ManualTitle(const FolderImportOptions& options, const std::string& helpTitle,
                        const std::string& ending, const std::string& topTitle, bool topTitleHadEnding,
                        const std::vector<std::string>& bookTitles) {
  if (!options.title.empty()) return folio::Utf8ToCp1251(options.title);
  if (!helpTitle.empty()) return helpTitle;
  if (!topTitle.empty() && !topTitleHadEnding) return topTitle;
  if (!ending.empty()) return folio::TitleEndingName(ending);
  if (!topTitle.empty()) return topTitle;
  if (std::string shared = folio::CommonTitleWords(bookTitles); !shared.empty()) return shared;
  if (!options.sourceName.empty()) return folio::Utf8ToCp1251(fs::path(options.sourceName).stem().string());
  std::error_code ec;
  const fs::path absolute = fs::weakly_canonical(options.source, ec);
  const fs::path parent = absolute.parent_path();
  if (folio::IsGenericDocumentFolderName(absolute.filename().string()) && !parent.filename().empty()) {
    return folio::Utf8ToCp1251(parent.filename().string());
  }
  return folio::Utf8ToCp1251(absolute.filename().string());
}

// The translation table of a language ("" for Russian, the template's own).
std::string_view TranslationTable(std::string_view language) {
  for (const folio::EmbeddedFile& file : folio::ImportLanguageFiles()) {
    if (file.name == std::string(language) + ".txt") return file.bytes;
  }
  return {};
}

bool WriteInterface(const fs::path& archive, const folio::ImportTemplateValues& values,
                    std::string_view language, std::string& error) {
  const std::string_view table = TranslationTable(language);
  std::vector<folio::PackEntry> entries;
  for (const folio::EmbeddedFile& file : folio::ImportTemplateFiles()) {
    // The keyword index window belongs only to a manual with a keyword index.
    if (file.name == "struct_tesaurus.txt" && values.glossary.empty()) continue;
    folio::PackEntry entry;
    entry.name = folio::PackEntryName(file.name);
    const bool description = entry.name.ends_with(".txt");
    entry.bytes = description
                      ? folio::FillImportTemplate(table.empty() ? std::string(file.bytes)
                                                                : folio::TranslateTemplate(file.bytes, table),
                                                  values)
                      : std::string(file.bytes);
    entry.scrambled = description;  // description files are stored scrambled, as the sample's are
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(),
            [](const folio::PackEntry& a, const folio::PackEntry& b) { return a.name < b.name; });
  const std::optional<std::string> bytes = folio::BuildArchive(entries, error);
  if (!bytes) return false;
  if (!WriteWholeFile(archive, *bytes)) {
    error = "cannot write " + archive.string();
    return false;
  }
  return true;
}

// The first bytes of a file, enough to tell a page from a binary file.
std::string ReadFileHead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(64 * 1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

// A page larger than this with no table of contents naming its anchors gets
// its headings as chapters in the tree.
constexpr std::size_t kChapterPageBytes = 64 * 1024;

// The table of contents a page holds, each line resolved to an imported page
// (an anchor alone names the page itself).
std::vector<folio::ContentsPageEntry> ReadContents(std::string_view page, const std::string& file,
                                                   const std::string& target,
                                                   const folio::ImportedFiles& imported,
                                                   const std::map<std::string, std::size_t>& pageIndex) {
  struct Resolved {
    std::size_t page = 0;
    std::string anchor;
  };
  const auto resolve = [&](std::string_view href) -> std::optional<Resolved> {
    const std::size_t hash = href.find('#');
    std::string anchor = hash == std::string_view::npos ? std::string{} : std::string(href.substr(hash + 1));
    if (hash == 0) return Resolved{pageIndex.at(file), std::move(anchor)};
    const folio::ResolvedLink link = folio::ResolveImportedLink(href, file, target, imported);
    if (link.fate == folio::LinkFate::Missing) return std::nullopt;
    const auto it = pageIndex.find(link.source);
    if (it == pageIndex.end()) return std::nullopt;
    return Resolved{it->second, std::move(anchor)};
  };
  std::vector<folio::ContentsPageEntry> entries;
  for (folio::ContentsPageLink& line :
       folio::ReadContentsPage(page, [&](std::string_view href) { return resolve(href).has_value(); })) {
    std::optional<Resolved> resolved = resolve(line.href);
    // An anchor the manual's names cannot hold stays out: the page's top opens instead.
    if (resolved->anchor.find_first_of(";#\r\n") != std::string::npos) resolved->anchor.clear();
    entries.push_back({line.level, resolved->page, std::move(resolved->anchor), std::move(line.caption)});
  }
  return entries;
}

// The source path of a file a help set's description names (its contents,
// index or default topic), found without regard to case.
std::optional<std::string> HelpSetFile(std::string_view written, const folio::ImportedFiles& imported) {
  const std::string path = folio::SitemapLocalPath(written);
  if (path.empty()) return std::nullopt;
  const std::string normal = fs::path(path).lexically_normal().generic_string();
  const auto it = imported.lowerFiles.find(AsciiLower(folio::Cp1251ToUtf8(normal)));
  if (it == imported.lowerFiles.end()) return std::nullopt;
  return it->second;
}

// The page (its index in the page list) and anchor a sitemap entry's target
// leads to. Its path counts from the top of the set, else from the sitemap's folder.
std::optional<std::pair<std::size_t, std::string>> HelpTargetPage(
    const folio::SitemapTarget& target, const std::string& sitemap, const folio::ImportedFiles& imported,
    const std::map<std::string, std::size_t>& pageIndex) {
  const std::string path = folio::SitemapLocalPath(target.local);
  if (path.empty()) return std::nullopt;
  for (const std::string& from : {std::string("top"), sitemap}) {
    const folio::ResolvedLink link = folio::ResolveImportedLink(path, from, "", imported);
    const auto it = pageIndex.find(link.source);
    if (link.fate == folio::LinkFate::Missing || it == pageIndex.end()) continue;
    std::string anchor = folio::SitemapLocalAnchor(target.local);
    // An anchor the manual's names cannot hold stays out: the page's top opens instead.
    if (anchor.find_first_of(";#\r\n") != std::string::npos) anchor.clear();
    return std::pair(it->second, std::move(anchor));
  }
  return std::nullopt;
}

// A name for a file of our own at the top of OUT/pages that no imported file has.
std::string UnusedTopName(std::string_view wanted, const std::map<std::string, std::string>& targets) {
  std::set<std::string> taken;
  for (const auto& [source, target] : targets) taken.insert(folio::LowerCp1251(folio::Utf8ToCp1251(target)));
  return folio::UniqueName(std::string(wanted), taken);
}

// Gives up the import: `error` says why.
std::nullopt_t Failed(std::string& error, std::string message) {
  error = std::move(message);
  return std::nullopt;
}

}  // namespace

bool CheckImportFolders(const FolderImportOptions& options, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(options.source, ec)) {
    error = "not a folder: " + options.source.string();
    return false;
  }
  if (fs::exists(options.target, ec)) {
    if (!fs::is_directory(options.target, ec)) {
      error = "OUT exists and is not a folder: " + options.target.string();
      return false;
    }
    if (!fs::is_empty(options.target, ec)) {
      error = "OUT is not empty: " + options.target.string() + " (choose a new folder or empty it)";
      return false;
    }
  }
  const fs::path source = fs::weakly_canonical(options.source, ec);
  const fs::path target = fs::weakly_canonical(options.target, ec);
  const auto inside = [](const fs::path& folder, const fs::path& path) {
    const auto [end, at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
  };
  if (inside(source, target) || inside(target, source)) {
    error = "OUT and SRC must not lie inside each other: " + options.target.string();
    return false;
  }
  return true;
}

std::string FolderImportSummary(const FolderImportOptions& options, const FolderImportResult& result,
                                double seconds) {
  const std::string& title = result.title;
  const FolderImportCounts& counts = result.counts;
  std::size_t converted = 0;
  std::string encodings;
  for (const auto& [name, pages] : counts.converted) {
    converted += pages;
    encodings += (encodings.empty() ? "" : ", ") + name + " " + std::to_string(pages);
  }
  std::string out;
  const std::string source = options.sourceName.empty() ? options.source.string() : options.sourceName;
  out += "folio-import: " + source + " -> " + options.target.string() + "\n";
  out += "  title: " + folio::Cp1251ToUtf8(title) + "\n";
  out += "  language of the screens: " + std::string(result.language == "en" ? "English" : "Russian") +
         (options.language.empty() ? " (from the pages)" : " (--lang)") + "\n";
  char line[256];
  std::snprintf(line, sizeof line, "  pages: %zu; pictures: %zu; other files: %zu; %.1f MB written\n",
                counts.pages, counts.pictures, counts.otherFiles, static_cast<double>(counts.bytes) / 1e6);
  out += line;
  out += "  encodings converted to windows-1251: " + std::to_string(converted) + " pages" +
         (encodings.empty() ? "" : " (" + encodings + ")") + "\n";
  out += "  characters written as numeric references: " + std::to_string(counts.references) + "\n";
  if (counts.malformed > 0) {
    out += "  byte sequences not valid in their encoding (shown as a replacement mark): " +
           std::to_string(counts.malformed) + "\n";
  }
  for (const auto& [name, pages] : counts.unknown) {
    out += "  warning: encoding " + name + " is not converted; " + std::to_string(pages) +
           " pages keep it (the viewer shows them, the search cannot read them)\n";
  }
  out += "  links rewritten: " + std::to_string(counts.linksRewritten) +
         "; links to files missing from SRC: " + std::to_string(counts.linksMissing) + "\n";
  std::vector<std::pair<std::size_t, std::string>> missing;
  for (const auto& [file, links] : counts.missingTargets) missing.emplace_back(links, file);
  std::stable_sort(missing.begin(), missing.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < missing.size() && i < 3; ++i) {
    out += "    missing: " + missing[i].second + " (" + std::to_string(missing[i].first) + " links)\n";
  }
  if (!counts.outsideTargets.empty()) {
    std::vector<std::pair<std::size_t, std::string>> outside;
    std::size_t links = 0;
    for (const auto& [file, count] : counts.outsideTargets) {
      outside.emplace_back(count, file);
      links += count;
    }
    std::stable_sort(outside.begin(), outside.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    out += "  warning: " + std::to_string(links) + " links lead to " + std::to_string(outside.size()) +
           " files above SRC, which the manual cannot show (import the folder above to keep them):\n";
    for (std::size_t i = 0; i < outside.size() && i < 3; ++i) {
      out += "    above SRC: " + outside[i].second + " (" + std::to_string(outside[i].first) + " links)\n";
    }
  }
  if (counts.renamed > 0) {
    out += "  names changed to fit the manual: " + std::to_string(counts.renamed) + "\n";
  }
  if (!counts.framed.empty()) {
    out += "  warning: " + std::to_string(counts.framed.size()) +
           " pages are built of frames, which the viewer does not show (first: " + counts.framed.front() +
           "); their frames' pages are in the contents\n";
  }
  if (counts.skipped > 0) {
    out += "  skipped (broken links, devices): " + std::to_string(counts.skipped) + "\n";
  }
  if (counts.aliases > 0) {
    out += "  symbolic links to files of the folder, imported once as the file they name: " +
           std::to_string(counts.aliases) + "\n";
  }
  if (!counts.untitled.empty()) {
    out += "  pages without a title or heading (named by their file name): " +
           std::to_string(counts.untitled.size()) + "\n";
  }
  const folio::ImportContentsReport& tree = counts.tree;
  const std::optional<HelpImportReport>& help = counts.help;
  if (help) {
    out += "  help set: " + (help->project.empty() ? "the compiled file's own description" : help->project) +
           "; opens on " + (help->defaultPage.empty() ? "its top page" : help->defaultPage);
    if (!help->fallbackEncoding.empty()) {
      out += "; pages that declare no encoding are " + help->fallbackEncoding +
             " (its language): " + std::to_string(help->pagesInFallback);
    }
    out += "\n";
  }
  if (help && !help->contentsFile.empty()) {
    std::snprintf(line, sizeof line,
                  "  tree from %s: %zu entries, %d levels; %zu entries lead to no page; %zu pages not in it "
                  "(found by the search)",
                  help->contentsFile.c_str(), tree.lines, tree.levels, help->contentsUnresolved,
                  help->unlisted);
  } else if (!tree.contentsPage.empty()) {
    std::string page = folio::Cp1251ToUtf8(tree.contentsPage);
    if (page.starts_with(std::string(kPagesFolder) + "\\")) page.erase(0, kPagesFolder.size() + 1);
    std::replace(page.begin(), page.end(), '\\', '/');
    // A folder of several books follows each book's contents page.
    const std::string more = tree.contentsPages > 1
                                 ? " and " + std::to_string(tree.contentsPages - 1) + " more pages' contents"
                                 : std::string("'s contents");
    std::snprintf(line, sizeof line, "  tree from %s%s: %zu entries, %d levels; %zu pages placed by folder",
                  page.c_str(), more.c_str(), tree.lines, tree.levels, tree.byFolder);
  } else {
    std::snprintf(line, sizeof line, "  tree from the folders and the pages' links: %zu entries, %d levels",
                  tree.lines, tree.levels);
  }
  out += line;
  if (tree.byHeadings > 0)
    out += "; " + std::to_string(tree.byHeadings) + " chapters from headings of big pages";
  out += "\n";
  if (help && !help->glossary.empty()) {
    out += "  keyword index from " + help->indexFile + ": " + std::to_string(help->keywords) +
           " keywords in pages/" + help->glossary + ", shown by the index window (F3); " +
           std::to_string(help->keywordsUnresolved) + " of their links lead to no page\n";
  } else if (help) {
    out += "  keyword index: none\n";
  }
  for (const std::string& page : counts.languageIndexes) {
    out += "  index page with a language suffix taken as its folder's page: " + page + "\n";
  }
  if (!counts.binary.empty()) {
    out += "  warning: " + std::to_string(counts.binary.size()) +
           " files named as pages are not text; copied as plain files, kept out of the tree and the index:\n";
    for (std::size_t i = 0; i < counts.binary.size() && i < 10; ++i) {
      out += "    " + counts.binary[i].first + " (" + counts.binary[i].second + ")\n";
    }
    if (counts.binary.size() > 10) out += "    ...\n";
  }
  std::snprintf(line, sizeof line, "  seconds: %.2f\n", seconds);
  out += line;
  out += "Open it with: folio " + options.target.string() + "\n";
  return out;
}

std::optional<FolderImportResult> ImportFolder(const FolderImportOptions& options, std::string& error) {
  std::vector<std::string> files;
  FolderImportCounts counts;
  std::map<std::string, std::string> aliases;
  if (!ListFiles(options.source, files, aliases, counts.skipped, error)) {
    return Failed(error, "cannot read " + options.source.string() + ": " + error);
  }
  // Files named as pages that are not text (a program's data saved as ".htm")
  // are copied as they are and kept out of the tree and the index.
  std::vector<std::string> pageFiles;
  std::set<std::string> binaryPages;
  for (const std::string& file : files) {
    if (!folio::IsHtmlPageName(file)) continue;
    if (std::string reason = folio::BinaryPageReason(ReadFileHead(options.source / file)); !reason.empty()) {
      counts.binary.emplace_back(file, std::move(reason));
      binaryPages.insert(file);
      continue;
    }
    pageFiles.push_back(file);
  }
  if (pageFiles.empty()) {
    return Failed(error, "no HTML pages (.htm, .html) in " +
                             (options.sourceName.empty() ? options.source.string() : options.sourceName));
  }

  // A help set describes itself: a compiled file's #SYSTEM (given), else a project file.
  std::optional<folio::HelpSetInfo> help = options.help;
  std::optional<folio::HelpImportReport> helpReport;
  if (help) helpReport.emplace();
  if (!help) {
    if (const std::optional<fs::path> project = folio::FindHelpProjectFile(options.source)) {
      std::string text;
      if (!ReadWholeFile(*project, text)) return Failed(error, "cannot read " + project->string());
      help = folio::ReadHelpProjectFile(text);
      helpReport.emplace();
      helpReport->project = project->filename().string();
    }
  }
  const std::string fallbackEncoding = help ? folio::EncodingOfLcid(help->lcid) : std::string{};
  if (helpReport) helpReport->fallbackEncoding = fallbackEncoding;

  const std::map<std::string, std::string> targets = AssignTargets(files, counts.renamed);
  folio::ImportedFiles imported;
  for (const auto& [source, target] : targets) folio::AddImportedFile(imported, source, target);
  for (const auto& [link, named] : aliases) folio::AddImportedAlias(imported, link, named);
  counts.aliases = aliases.size();
  // The page standing for each folder: its index page, else a page named as the
  // folder's index ("qtcore-index.html"), else its first page.
  for (const std::string& page : pageFiles) {
    auto [it, added] = imported.folderPage.emplace(FolderOf(page), page);
    if (!added && folio::FolderPageRank(page) < folio::FolderPageRank(it->second)) it->second = page;
  }
  // A top folder that holds no page of its own (sets of several books) opens on
  // the page of its first folder at the least depth; that page's title does not
  // name the whole set.
  for (const auto& [folder, page] : imported.folderPage) {
    const std::string name = folio::LowerCp1251(folio::Utf8ToCp1251(NameOf(page)));
    if (name.starts_with("index.") && name != "index.htm" && name != "index.html" &&
        folio::FolderPageRank(name) == 0) {
      counts.languageIndexes.push_back(page);
    }
  }
  const bool topHasPage = imported.folderPage.contains("");
  if (!topHasPage) {
    const auto shallowest = std::min_element(
        imported.folderPage.begin(), imported.folderPage.end(), [](const auto& a, const auto& b) {
          const auto depth = [](const std::string& folder) {
            return std::count(folder.begin(), folder.end(), '/');
          };
          return std::pair(depth(a.first), a.first) < std::pair(depth(b.first), b.first);
        });
    imported.folderPage.emplace("", shallowest->second);
  }

  std::error_code ec;
  fs::create_directories(options.target, ec);
  if (ec) return Failed(error, "cannot make " + options.target.string() + ": " + ec.message());
  const fs::path pagesRoot = options.target / kPagesFolder;

  std::vector<folio::ImportedPage> pages;
  std::set<std::string> folderPages;
  for (const auto& [folder, page] : imported.folderPage) folderPages.insert(page);
  std::map<std::string, std::size_t> pageIndex;  // source path -> index in pages
  for (const std::string& page : pageFiles) pageIndex.emplace(page, pageIndex.size());
  std::string topTitle;
  folio::LanguageVote languages;
  const std::size_t totalSteps = options.stepsBefore + files.size() + 1;
  std::size_t stepsDone = options.stepsBefore;
  for (const std::string& file : files) {
    if (!folio::ReportProgress(options.progress, stepsDone, totalSteps))
      return Failed(error, folio::kImportStopped);
    ++stepsDone;
    const fs::path from = options.source / file;
    const std::string& target = targets.at(file);
    const fs::path to = pagesRoot / target;
    if (IsStyleSheetName(file)) {
      std::string css;
      if (!ReadWholeFile(from, css)) return Failed(error, "cannot read " + from.string());
      const std::string flat =
          folio::FlattenCssImports(css, file, SheetLoaderFor(options.source, targets), counts.linksMissing);
      if (!WriteWholeFile(to, flat)) return Failed(error, "cannot write " + to.string());
      counts.bytes += flat.size();
      ++counts.otherFiles;
      continue;
    }
    if (!folio::IsHtmlPageName(file) || binaryPages.contains(file)) {
      fs::create_directories(to.parent_path(), ec);
      if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) {
        return Failed(error, "cannot copy " + from.string() + ": " + ec.message());
      }
      counts.bytes += fs::file_size(to, ec);
      (IsPictureName(file) ? counts.pictures : counts.otherFiles) += 1;
      continue;
    }
    std::string bytes;
    if (!ReadWholeFile(from, bytes)) return Failed(error, "cannot read " + from.string());
    folio::PageEncoding encoding = folio::DetectPageEncoding(bytes);
    // A help set's page that declares nothing is in its language's code page.
    if (encoding.source == folio::EncodingSource::Default && !fallbackEncoding.empty()) {
      encoding.name = fallbackEncoding;
      ++helpReport->pagesInFallback;
    }
    std::string page;
    if (std::optional<folio::ConvertedPage> converted = folio::ConvertPageToCp1251(bytes, encoding.name)) {
      counts.references += converted->references;
      counts.malformed += converted->malformed;
      page = std::move(converted->text);
      if (encoding.name != "windows-1251") {
        page = folio::DeclareWindows1251(folio::TitleWithStandIns(page));
        ++counts.converted[encoding.name];
      }
    } else {
      page = std::move(bytes);  // the viewer reads it by its own declaration
      ++counts.unknown[encoding.name];
    }
    // A folder's page may hold the table of contents the tree follows; it is
    // read before the links are rewritten, with the names the source gives.
    std::vector<folio::ContentsPageEntry> contents;
    if (folderPages.contains(file)) contents = ReadContents(page, file, target, imported, pageIndex);
    std::vector<folio::PageHeading> headings;
    if (page.size() > kChapterPageBytes) headings = folio::ReadPageHeadings(page);
    std::vector<std::size_t> links;
    page = folio::RewriteLinkValues(
        page,
        [&](std::string_view value) -> std::optional<std::string> {
          folio::ResolvedLink link = folio::ResolveImportedLink(value, file, target, imported);
          if (link.fate == folio::LinkFate::Missing) {
            ++counts.linksMissing;
            ++counts.missingTargets[link.source];
          } else if (link.fate == folio::LinkFate::Outside) {
            ++counts.outsideTargets[link.source];
          }
          if (const auto it = pageIndex.find(link.source); it != pageIndex.end()) links.push_back(it->second);
          if (link.fate != folio::LinkFate::Rewritten) return std::nullopt;
          return std::move(link.value);
        },
        counts.linksRewritten);
    if (!WriteWholeFile(to, page)) return Failed(error, "cannot write " + to.string());
    counts.bytes += page.size();
    ++counts.pages;
    if (folio::UsesFrames(page)) counts.framed.push_back(file);

    languages.Add(folio::PageLanguage(page));
    std::string title = folio::PageTitle(page);
    // The top page's own title names the manual; a file name does not.
    if (topHasPage && file == imported.folderPage.at("") && folio::FolderPageRank(file) <= 1)
      topTitle = title;
    if (title.empty()) {
      title = folio::Utf8ToCp1251(NameOf(target));
      counts.untitled.push_back(file);
    }
    headings = folio::ChapterHeadings(std::move(headings), title);
    pages.push_back({ManualName(target), title, std::move(links), std::move(contents), std::move(headings)});
  }

  // Drops an ending from the titles of the given pages, in the tree, the index
  // and the page's own title (the viewer's title label then shows what tells it apart).
  const auto dropEnding = [&](const std::vector<std::size_t>& which, const std::string& ending) {
    for (const std::size_t i : which) {
      if (ending.empty() || pages[i].title == folio::WithoutTitleEnding(pages[i].title, ending)) continue;
      pages[i].title = folio::WithoutTitleEnding(pages[i].title, ending);
      const fs::path written = pagesRoot / targets.at(pageFiles[i]);
      std::string page;
      if (!ReadWholeFile(written, page) ||
          !WriteWholeFile(written, folio::TitleWithoutEnding(page, ending))) {
        return false;
      }
    }
    return true;
  };
  // The ending most titles repeat names the documentation set: it becomes the
  // manual's title and leaves the captions of the tree and the search hits.
  std::vector<std::string> titles;
  for (const folio::ImportedPage& page : pages) titles.push_back(page.title);
  const std::string ending = folio::CommonTitleEnding(titles);
  std::vector<std::size_t> everyPage(pages.size());
  std::iota(everyPage.begin(), everyPage.end(), std::size_t{0});
  if (!dropEnding(everyPage, ending)) return Failed(error, "cannot rewrite the titles of the pages");
  // A set of several books ("Calculator Example | Qt Widgets 5.15.8") has no
  // ending the whole set shares: each top folder's own ending goes instead.
  if (ending.empty()) {
    std::map<std::string, std::vector<std::size_t>> books;
    for (std::size_t i = 0; i < pageFiles.size(); ++i) {
      const std::size_t slash = pageFiles[i].find('/');
      if (slash != std::string::npos) books[pageFiles[i].substr(0, slash)].push_back(i);
    }
    for (const auto& [book, which] : books) {
      std::vector<std::string> bookTitles;
      for (const std::size_t i : which) bookTitles.push_back(pages[i].title);
      if (!dropEnding(which, folio::CommonTitleEnding(bookTitles)))
        return Failed(error, "cannot rewrite the titles of the pages");
    }
  }
  const bool topTitleHadEnding = folio::WithoutTitleEnding(topTitle, ending) != topTitle;
  topTitle = folio::WithoutTitleEnding(topTitle, ending);
  // The books of a set: the pages standing for its top folders.
  std::vector<std::string> bookTitles;
  for (const auto& [folder, page] : imported.folderPage) {
    if (!folder.empty() && folder.find('/') == std::string::npos && pageIndex.contains(page)) {
      bookTitles.push_back(pages[pageIndex.at(page)].title);
    }
  }
  folio::DistinguishSharedTitles(pages);

  const folio::ContentsPictures pictures{"book.bmp", "page.bmp"};
  const std::string language = options.language.empty() ? languages.Winner() : options.language;
  // A help set's contents gives the tree; its keyword index a page of keywords.
  std::vector<folio::ContentsLine> tree;
  std::string glossary;
  std::optional<folio::ImportedPage> glossaryPage;  // in the search index, after the tree is made
  if (help) {
    const auto readSitemap = [&](const std::string& written, std::string& file,
                                 std::vector<folio::SitemapEntry>& entries) {
      const std::optional<std::string> found =
          written.empty() ? std::nullopt : HelpSetFile(written, imported);
      std::string bytes;
      if (!found || !ReadWholeFile(options.source / *found, bytes)) return false;
      file = *found;
      entries = folio::ReadSitemap(folio::HelpTextToCp1251(bytes, fallbackEncoding));
      return true;
    };
    std::vector<folio::SitemapEntry> entries;
    if (readSitemap(help->contentsFile, helpReport->contentsFile, entries)) {
      const std::string& hhc = helpReport->contentsFile;
      tree = folio::HelpContentsLines(
          entries,
          [&](const folio::SitemapTarget& target) -> std::optional<folio::HelpPage> {
            const auto hit = HelpTargetPage(target, hhc, imported, pageIndex);
            if (!hit) return std::nullopt;
            const folio::ImportedPage& page = pages[hit->first];
            return folio::HelpPage{page.file + (hit->second.empty() ? "" : "#" + hit->second), page.title};
          },
          pictures, helpReport->contentsUnresolved);
      std::set<std::string> listed;
      for (const folio::ContentsLine& line : tree) listed.insert(line.file.substr(0, line.file.find('#')));
      for (const folio::ImportedPage& page : pages)
        if (!listed.contains(page.file)) ++helpReport->unlisted;
    }
    if (readSitemap(help->indexFile, helpReport->indexFile, entries) && !entries.empty()) {
      const std::string& hhk = helpReport->indexFile;
      helpReport->keywords = entries.size();
      helpReport->glossary = UnusedTopName("keywords.htm", targets);
      const bool english = language == "en";
      const std::string glossaryTitle =
          english ? "Index" : "\xD3\xEA\xE0\xE7\xE0\xF2\xE5\xEB\xFC";  // "Указатель"
      const std::string keywords = folio::HelpGlossaryPage(
          entries,
          [&](const folio::SitemapTarget& target) -> std::optional<folio::GlossaryLink> {
            const auto hit = HelpTargetPage(target, hhk, imported, pageIndex);
            if (!hit) return std::nullopt;
            return folio::GlossaryLink{folio::Utf8ToCp1251(targets.at(pageFiles[hit->first])) +
                                           (hit->second.empty() ? "" : "#" + hit->second),
                                       target.name.empty() ? pages[hit->first].title : target.name};
          },
          glossaryTitle, english ? "see also" : "\xF1\xEC. \xF2\xE0\xEA\xE6\xE5",  // "см. также"
          helpReport->keywordsUnresolved);
      if (!WriteWholeFile(pagesRoot / helpReport->glossary, keywords))
        return Failed(error, "cannot write " + (pagesRoot / helpReport->glossary).string());
      glossary = ManualName(helpReport->glossary);
      glossaryPage = folio::ImportedPage{glossary, glossaryTitle, {}};
    }
  }
  if (helpReport && !helpReport->contentsFile.empty()) {
    counts.tree.lines = tree.size();
    for (const folio::ContentsLine& line : tree)
      counts.tree.levels = std::max(counts.tree.levels, line.level + 1);
  } else {
    tree = folio::BuildImportContents(pages, pictures, &counts.tree);
  }
  if (!folio::ReportProgress(options.progress, stepsDone, totalSteps))
    return Failed(error, folio::kImportStopped);
  const std::string contents = folio::WriteContentsFile(tree);
  if (glossaryPage) pages.push_back(std::move(*glossaryPage));
  if (!WriteWholeFile(options.target / "contents.txt", contents))
    return Failed(error, "cannot write contents.txt");
  if (!WriteWholeFile(options.target / "file.ind", folio::WriteSearchIndex(pages))) {
    return Failed(error, "cannot write file.ind");
  }

  const std::string helpTitle =
      help ? folio::PlainTitleText(folio::HelpTextToCp1251(help->title, fallbackEncoding)) : std::string{};
  const std::string title =
      folio::TemplateTitle(ManualTitle(options, helpTitle, ending, topTitle, topTitleHadEnding, bookTitles));
  // The page the manual opens on: the help set's default topic, else its top page.
  std::string start = ManualName(targets.at(imported.folderPage.at("")));
  if (help && !help->defaultTopic.empty()) {
    const std::optional<std::string> page = HelpSetFile(help->defaultTopic, imported);
    if (page && pageIndex.contains(*page)) {
      start = ManualName(targets.at(*page));
      helpReport->defaultPage = *page;
    }
  }
  // The start screen counts the pages the manual holds, as its search index and
  // the shelf do: the keyword index page among them.
  const folio::ImportTemplateValues values{title, start, std::to_string(pages.size()),
                                           folio::ImportRegistryKey(title), glossary};
  if (!WriteInterface(options.target / "interface.dat", values, language, error)) return std::nullopt;

  counts.help = std::move(helpReport);
  folio::ReportProgress(options.progress, totalSteps, totalSteps);
  return FolderImportResult{title, language, std::move(counts)};
}

}  // namespace folio
