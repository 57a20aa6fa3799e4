/*
 * Builds the contents tree of imported pages and writes the contents and search files.
 * ContentsBuilder groups pages by folder under the longest folder holding them all. Build then
 * writes lines depth-first. A folder's main page, its index page or else its first page, heads it.
 * Its other pages and sub-folders follow in the order the main page's links reach them
 * breadth-first, then the rest in input and sorted order. The title helpers clean captions, find a
 * shared title ending and make repeated titles differ.
 */
#include "core/import_contents.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "core/cp1251.h"
#include "core/import_names.h"

namespace folio {
namespace {

// A folder's pages in input order, and its direct sub-folders named by full path so each can key
// folders_.
struct Folder {
  std::vector<const ImportedPage*> pages;
  std::vector<std::string> subfolders;  // full names
};

std::string FolderOf(std::string_view file) {
  // Only "\" separates folders; a file without one lies in the folder "".
  const std::size_t slash = file.rfind('\\');
  return slash == std::string_view::npos ? std::string{} : std::string(file.substr(0, slash));
}

std::string LastComponent(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IsIndexPage(std::string_view file) {
  const std::string name = LowerCp1251(LastComponent(file));
  return name == "index.htm" || name == "index.html";
}

// The longest folder that holds every page, directly or further down.
std::string TopFolder(const std::vector<ImportedPage>& pages) {
  // Cuts the first page's folder back one component at a time until each page's folder equals it
  // or lies under it: "a\b" and "a\c" leave "a". Needs at least one page, which
  // BuildImportContents ensures.
  std::string top = FolderOf(pages.front().file);
  // The added "\" in the test keeps "a\bc" from counting as under "a\b".
  for (const ImportedPage& page : pages) {
    const std::string folder = FolderOf(page.file);
    while (!top.empty() && !(folder == top || folder.starts_with(top + "\\"))) top = FolderOf(top);
  }
  return top;
}

class ContentsBuilder {
 public:
  ContentsBuilder(const std::vector<ImportedPage>& pages, const ContentsPictures& pictures) : pictures_(pictures) {
    top_ = TopFolder(pages);
    for (const ImportedPage& page : pages) {
      std::string folder = FolderOf(page.file);
      folders_[folder].pages.push_back(&page);
      // Make every folder between the page's and the top known to its parent.
      while (folder != top_ && !folder.empty()) {
        const std::string parent = FolderOf(folder);
        Folder& entry = folders_[parent];
        if (std::find(entry.subfolders.begin(), entry.subfolders.end(), folder) == entry.subfolders.end()) {
          entry.subfolders.push_back(folder);
        }
        folder = parent;
      }
    }
    // Sub-folders sorted by last component give the order of those no link reaches.
    for (auto& [name, folder] : folders_) {
      std::sort(folder.subfolders.begin(), folder.subfolders.end(),
                [](const std::string& a, const std::string& b) { return NaturalLess(LastComponent(a), LastComponent(b)); });
    }
  }

  std::vector<ContentsLine> Build(const std::vector<ImportedPage>& pages) {
    // folders_ holds pointers into the constructor's vector while links index pages_, and `placed`
    // compares the two, so Build must get that same vector.
    pages_ = &pages;
    const Folder& top = folders_[top_];
    // With no pages in the top folder, no head line is written; otherwise the main page and the
    // top folder's children share level 0.
    const ImportedPage* main = MainPage(top);
    if (main != nullptr) Add(0, *main, pictures_.folder);
    AddChildren(top_, top, main, 0);
    return std::move(lines_);
  }

 private:
  // An "index.htm" or "index.html" page, in any case, wins over the first page in input order; a
  // folder without pages has no main page.
  static const ImportedPage* MainPage(const Folder& folder) {
    for (const ImportedPage* page : folder.pages) {
      if (IsIndexPage(page->file)) return page;
    }
    return folder.pages.empty() ? nullptr : folder.pages.front();
  }

  void Add(int level, const ImportedPage& page, const std::string& picture) {
    lines_.push_back({level, ContentsCaption(page.title), page.file, picture});
  }

  // A child of a folder's node: one of its pages or one of its sub-folders.
  struct Child {
    const ImportedPage* page = nullptr;
    std::string folder;
  };

  // The sub-folder of `folder` that holds the file (directly or further down); "" when none.
  std::string SubfolderHolding(const std::string& folder, const std::string& file) const {
    // For folder "a" and file "a\b\c.htm" the result is "a\b"; a file directly in "a" gives "".
    // With the top folder "", the prefix is empty and the first component is taken.
    const std::string prefix = folder.empty() ? std::string{} : folder + "\\";
    if (!file.starts_with(prefix)) return {};
    const std::size_t slash = file.find('\\', prefix.size());
    return slash == std::string::npos ? std::string{} : file.substr(0, slash);
  }

  std::vector<Child> OrderedChildren(const std::string& name, const Folder& folder, const ImportedPage* main) const {
    std::vector<Child> children;
    std::set<const ImportedPage*> placed;
    std::set<std::string> placedFolders;
    if (main != nullptr) {
      // Breadth-first from the main page: a linked page of this folder is placed once and its
      // links are followed in turn. A link into a sub-folder places that sub-folder at its first
      // mention but is not followed further. Links to other folders are dropped.
      std::deque<const ImportedPage*> queue{main};
      placed.insert(main);
      while (!queue.empty()) {
        const ImportedPage* page = queue.front();
        queue.pop_front();
        for (const std::size_t index : page->links) {
          // Link indexes outside the page list are skipped.
          if (index >= pages_->size()) continue;
          const ImportedPage* target = &(*pages_)[index];
          const std::string targetFolder = FolderOf(target->file);
          if (targetFolder == name) {
            if (placed.insert(target).second) {
              children.push_back({target, {}});
              queue.push_back(target);
            }
          } else if (std::string sub = SubfolderHolding(name, target->file); !sub.empty()) {
            if (folders_.contains(sub) && placedFolders.insert(sub).second) children.push_back({nullptr, sub});
          }
        }
      }
    }
    // Whatever no link reached follows: pages in input order, then sub-folders in sorted order.
    for (const ImportedPage* page : folder.pages) {
      if (!placed.contains(page)) children.push_back({page, {}});
    }
    for (const std::string& sub : folder.subfolders) {
      if (!placedFolders.contains(sub)) children.push_back({nullptr, sub});
    }
    return children;
  }

  void AddChildren(const std::string& name, const Folder& folder, const ImportedPage* main, int level) {
    for (const Child& child : OrderedChildren(name, folder, main)) {
      // The main page already stands as the folder's own line.
      if (child.page != nullptr && child.page == main) continue;
      if (child.page != nullptr) {
        // Plain pages get the page picture; folder heads, main pages included, get the folder
        // picture.
        Add(level, *child.page, pictures_.page);
      } else {
        AddFolder(child.folder, level);
      }
    }
  }

  void AddFolder(const std::string& name, int level) {
    const Folder& folder = folders_[name];
    const ImportedPage* main = MainPage(folder);
    if (main != nullptr) {
      Add(level, *main, pictures_.folder);
    } else {
      // A folder without pages gets a head line captioned with its last component and no file.
      lines_.push_back({level, ContentsCaption(LastComponent(name)), {}, pictures_.folder});
    }
    // Children sit one level below the folder's line, unlike the top folder's.
    AddChildren(name, folder, main, level + 1);
  }

  const ContentsPictures& pictures_;
  const std::vector<ImportedPage>* pages_ = nullptr;
  std::string top_;
  std::map<std::string, Folder> folders_;
  std::vector<ContentsLine> lines_;
};

// Every byte at or below the blank counts, control characters included; Windows-1251 letters lie
// above and are kept.
bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::vector<ContentsLine> BuildImportContents(const std::vector<ImportedPage>& pages,
                                              const ContentsPictures& pictures) {
  // Empty input gives no lines, since TopFolder reads the first page.
  if (pages.empty()) return {};
  return ContentsBuilder(pages, pictures).Build(pages);
}

std::string ContentsCaption(std::string_view title) {
  std::string caption;
  caption.reserve(title.size());
  for (const char c : title) {
    // ";" separates fields of a contents line, so it becomes ","; line breaks and tabs become
    // blanks so the caption stays on one line.
    if (c == ';') {
      caption += ',';
    } else if (c == '\r' || c == '\n' || c == '\t') {
      caption += ' ';
    } else {
      caption += c;
    }
  }
  std::size_t begin = 0;
  std::size_t end = caption.size();
  while (begin < end && IsControlOrBlank(caption[begin])) ++begin;
  while (end > begin && IsControlOrBlank(caption[end - 1])) --end;
  return caption.substr(begin, end - begin);
}

namespace {

// Windows-1251 forms of the separators: em dash, en dash, hyphen, bar, colon.
constexpr std::string_view kEndingSeparators[] = {" \x97 ", " \x96 ", " - ", " | ", ": "};

}  // namespace

// Each ending starting at a separator counts once per title. It qualifies when at least two
// titles, and at least two thirds of all titles, have it. The longest qualifying ending wins;
// among equally long ones, the first in map order is kept.
std::string CommonTitleEnding(const std::vector<std::string>& titles) {
  if (titles.size() < 2) return {};
  // Candidate endings: every separator position of every title, counted once per title.
  std::map<std::string, std::size_t> counts;
  for (const std::string& title : titles) {
    std::vector<std::string> seen;
    for (const std::string_view separator : kEndingSeparators) {
      for (std::size_t at = title.find(separator); at != std::string::npos; at = title.find(separator, at + 1)) {
        // A separator at the very start, or with nothing after it, gives no candidate.
        if (at == 0 || at + separator.size() >= title.size()) continue;
        std::string ending = title.substr(at);
        if (std::find(seen.begin(), seen.end(), ending) == seen.end()) {
          seen.push_back(ending);
          ++counts[ending];
        }
      }
    }
  }
  std::string best;
  for (const auto& [ending, count] : counts) {
    // With 3 titles, an ending in 2 of them gives 2*3 = 6 >= 3*2 = 6 and qualifies; with 4 titles,
    // 2 give 6 < 8 and fail.
    if (count >= 2 && count * 3 >= titles.size() * 2 && ending.size() > best.size()) best = ending;
  }
  return best;
}

std::string WithoutTitleEnding(std::string_view title, std::string_view ending) {
  // A title no longer than the ending is returned whole, so no title becomes empty.
  if (ending.empty() || title.size() <= ending.size() || !title.ends_with(ending)) return std::string(title);
  return std::string(title.substr(0, title.size() - ending.size()));
}

// Strips the leading separator: " - Site" gives "Site"; an ending with no known separator comes
// back unchanged.
std::string TitleEndingName(std::string_view ending) {
  for (const std::string_view separator : kEndingSeparators) {
    if (ending.starts_with(separator)) return std::string(ending.substr(separator.size()));
  }
  return std::string(ending);
}

void DistinguishSharedTitles(std::vector<ImportedPage>& pages) {
  std::map<std::string, std::size_t> uses;
  // Titles are counted lower-cased, so two pages titled "Intro" and "INTRO" both get their file
  // name added, for example "Intro (a.htm)".
  for (const ImportedPage& page : pages) ++uses[LowerCp1251(page.title)];
  for (ImportedPage& page : pages) {
    if (uses[LowerCp1251(page.title)] > 1) page.title += " (" + LastComponent(page.file) + ")";
  }
}

std::string WriteContentsFile(const std::vector<ContentsLine>& lines) {
  std::string out;
  for (const ContentsLine& line : lines) {
    // Each level writes one tab and a negative level writes none. The caption is cleaned again so
    // it cannot break the line's fields, and the picture field is left out when empty.
    out.append(static_cast<std::size_t>(std::max(line.level, 0)), '\t');
    out += ContentsCaption(line.caption);
    out += ';';
    out += line.file;
    if (!line.picture.empty()) {
      out += ';';
      out += line.picture;
    }
    out += "\r\n";
  }
  return out;
}

std::string WriteSearchIndex(const std::vector<ImportedPage>& pages) {
  std::string out;
  for (const ImportedPage& page : pages) {
    out += page.file;
    out += "#:#";
    // Line breaks in titles become blanks so each record stays on its one CR LF line.
    for (const char c : page.title) out += (c == '\r' || c == '\n') ? ' ' : c;
    out += "\r\n";
  }
  return out;
}

}  // namespace folio
