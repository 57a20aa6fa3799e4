#include "import/import_contents.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "core/base/cp1251.h"
#include "import/import_names.h"

namespace folio {
namespace {

struct Folder {
  std::vector<const ImportedPage*> pages;
  std::vector<std::string> subfolders;  // full names
};

std::string FolderOf(std::string_view file) {
  const std::size_t slash = file.rfind('\\');
  return slash == std::string_view::npos ? std::string{} : std::string(file.substr(0, slash));
}

std::string LastComponent(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The longest folder that holds every page, directly or further down.
std::string TopFolder(const std::vector<ImportedPage>& pages) {
  std::string top = FolderOf(pages.front().file);
  for (const ImportedPage& page : pages) {
    const std::string folder = FolderOf(page.file);
    while (!top.empty() && !(folder == top || folder.starts_with(top + "\\"))) top = FolderOf(top);
  }
  return top;
}

class ContentsBuilder {
 public:
  ContentsBuilder(const std::vector<ImportedPage>& pages, const ContentsPictures& pictures)
      : pictures_(pictures) {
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
    for (auto& [name, folder] : folders_) {
      std::sort(folder.subfolders.begin(), folder.subfolders.end(),
                [](const std::string& a, const std::string& b) {
                  return NaturalLess(LastComponent(a), LastComponent(b));
                });
      // The pages a folder's table of contents lists are placed by it, not by the walk.
      if (const ImportedPage* main = MainPage(folder); main != nullptr) {
        for (const ContentsPageEntry& entry : main->contents) {
          if (entry.page >= pages.size()) continue;
          listed_.insert(&pages[entry.page]);
          if (!entry.anchor.empty()) anchored_.insert(&pages[entry.page]);
        }
      }
    }
  }

  std::vector<ContentsLine> Build(const std::vector<ImportedPage>& pages) {
    pages_ = &pages;
    const Folder& top = folders_[top_];
    const ImportedPage* main = MainPage(top);
    emittedFolders_.insert(top_);
    if (main != nullptr) AddPage(0, *main, pictures_.folder);
    AddFolderBody(top_, top, main, 0);
    // What no table of contents and no folder reached (folders whose pages list
    // each other only) goes to the top level.
    for (const auto& [name, folder] : folders_) {
      if (!emittedFolders_.contains(name) && !folder.pages.empty()) AddFolder(name, 0);
    }
    for (const ImportedPage& page : pages) {
      if (!present_.contains(&page)) {
        AddPage(0, page, pictures_.page);
        ++report_.byFolder;
      }
    }
    // A node that holds others shows the folder picture.
    for (std::size_t i = 0; i + 1 < lines_.size(); ++i) {
      if (lines_[i + 1].level > lines_[i].level && !pictures_.folder.empty())
        lines_[i].picture = pictures_.folder;
    }
    report_.lines = lines_.size();
    for (const ContentsLine& line : lines_) report_.levels = std::max(report_.levels, line.level + 1);
    return std::move(lines_);
  }

  const ImportContentsReport& Report() const { return report_; }

 private:
  static const ImportedPage* MainPage(const Folder& folder) {
    const ImportedPage* best = nullptr;
    for (const ImportedPage* page : folder.pages) {
      if (best == nullptr || FolderPageRank(page->file) < FolderPageRank(best->file)) best = page;
    }
    return best;
  }

  // The page's line, then one line per heading of a big page whose anchors no
  // table of contents names.
  void AddPage(int level, const ImportedPage& page, const std::string& picture) {
    lines_.push_back({level, ContentsCaption(page.title), page.file, picture});
    emitted_.insert(&page);
    present_.insert(&page);
    AddHeadings(level + 1, page);
  }

  void AddHeadings(int level, const ImportedPage& page) {
    if (anchored_.contains(&page)) return;
    for (const PageHeading& heading : page.headings) {
      lines_.push_back({level + heading.level, ContentsCaption(heading.caption), page.file + "#" + heading.id,
                        pictures_.page});
      ++report_.byHeadings;
    }
  }

  // Whether a page or folder is placed by a table of contents (or was placed
  // already), so the folder walk leaves it out.
  bool PlacedElsewhere(const ImportedPage* page) const {
    return listed_.contains(page) || emitted_.contains(page);
  }
  bool PlacedElsewhere(const std::string& folder) const {
    if (emittedFolders_.contains(folder)) return true;
    const auto it = folders_.find(folder);
    const ImportedPage* main = it == folders_.end() ? nullptr : MainPage(it->second);
    return main != nullptr && listed_.contains(main);
  }

  // The lines of a folder page's table of contents, from `level` on.
  void AddContents(const ImportedPage& owner, int level) {
    const std::string ownerFolder = FolderOf(owner.file);
    std::vector<int> dropped;                              // levels of lines left out, innermost last
    bool followed = false;                                 // a line of this page's contents was placed
    std::vector<std::pair<int, std::string>> folderRests;  // a folder page's line level, its folder
    const auto addFolderRests = [&](int fromLevel) {
      while (!folderRests.empty() && folderRests.back().first >= fromLevel) {
        const auto [at, name] = folderRests.back();
        folderRests.pop_back();
        const Folder& folder = folders_[name];
        AddFolderBody(name, folder, MainPage(folder), at + 1);
      }
    };
    for (const ContentsPageEntry& entry : owner.contents) {
      if (entry.page >= pages_->size()) continue;
      while (!dropped.empty() && dropped.back() >= entry.level) dropped.pop_back();
      const int at = level + entry.level - static_cast<int>(dropped.size());
      addFolderRests(at);
      const ImportedPage& page = (*pages_)[entry.page];
      if (entry.anchor.empty() && emitted_.contains(&page)) {
        dropped.push_back(entry.level);
        continue;
      }
      const std::string caption = ContentsCaption(entry.caption.empty() ? page.title : entry.caption);
      lines_.push_back(
          {at, caption, entry.anchor.empty() ? page.file : page.file + "#" + entry.anchor, pictures_.page});
      ++report_.fromContents;
      if (report_.contentsPage.empty()) report_.contentsPage = owner.file;
      if (!followed) ++report_.contentsPages;
      followed = true;
      present_.insert(&page);
      if (!entry.anchor.empty()) continue;
      emitted_.insert(&page);
      AddHeadings(at + 1, page);
      const std::string folder = FolderOf(page.file);
      const auto it = folders_.find(folder);
      if (folder != ownerFolder && it != folders_.end() && MainPage(it->second) == &page &&
          emittedFolders_.insert(folder).second) {
        folderRests.emplace_back(at, folder);
      }
    }
    addFolderRests(level);
  }

  void AddFolderBody(const std::string& name, const Folder& folder, const ImportedPage* main, int level) {
    if (main != nullptr && !main->contents.empty()) AddContents(*main, level);
    AddChildren(name, folder, main, level);
  }

  // A child of a folder's node: one of its pages or one of its sub-folders.
  struct Child {
    const ImportedPage* page = nullptr;
    std::string folder;
  };

  // The sub-folder of `folder` that holds the file (directly or further down); "" when none.
  std::string SubfolderHolding(const std::string& folder, const std::string& file) const {
    const std::string prefix = folder.empty() ? std::string{} : folder + "\\";
    if (!file.starts_with(prefix)) return {};
    const std::size_t slash = file.find('\\', prefix.size());
    return slash == std::string::npos ? std::string{} : file.substr(0, slash);
  }

  // The children of a folder's node as a tree: `nodes[nullptr]` are the node's
  // own children, `nodes[page]` those placed under a page.
  using ChildTree = std::map<const ImportedPage*, std::vector<Child>>;

  ChildTree OrderedChildren(const std::string& name, const Folder& folder, const ImportedPage* main) const {
    ChildTree tree;
    std::set<const ImportedPage*> placed;
    std::set<std::string> placedFolders;
    if (main != nullptr) PlaceByLinks(name, main, tree, placed, placedFolders);
    for (const ImportedPage* page : folder.pages) {
      if (page != main && !placed.contains(page)) tree[nullptr].push_back({page, {}});
    }
    for (const std::string& sub : folder.subfolders) {
      if (!placedFolders.contains(sub)) tree[nullptr].push_back({nullptr, sub});
    }
    return tree;
  }

  // Reads the folder breadth first from its page along links to pages of the
  // folder. Each page reached goes under the most specific table of contents
  // that lists it: among the pages one step nearer the folder's page that link
  // to it and list two or more pages of the next step, the one listing fewest
  // (a chapter's page rather than the part's page that lists every section
  // too). A page no such list holds (reached by a "next" link) goes beside the
  // page that reached it. Sub-folders stand at the folder's level, where a link
  // first reaches them.
  void PlaceByLinks(const std::string& name, const ImportedPage* main, ChildTree& tree,
                    std::set<const ImportedPage*>& placed, std::set<std::string>& placedFolders) const {
    std::vector<const ImportedPage*> order{main};  // breadth-first order
    std::map<const ImportedPage*, int> depth{{main, 0}};
    std::map<const ImportedPage*, const ImportedPage*> reachedFrom;
    std::map<const ImportedPage*, std::vector<const ImportedPage*>> linksIn;  // in-folder links, deduplicated
    std::map<const ImportedPage*, std::vector<const ImportedPage*>> linksOut;
    std::map<const ImportedPage*, std::vector<const ImportedPage*>>
        sequence;  // in-folder links as they stand
    std::vector<std::string> folderOrder;
    placed.insert(main);
    for (std::size_t at = 0; at < order.size(); ++at) {
      const ImportedPage* page = order[at];
      for (const std::size_t index : page->links) {
        if (index >= pages_->size()) continue;
        const ImportedPage* target = &(*pages_)[index];
        if (FolderOf(target->file) == name) {
          if (target != page) sequence[page].push_back(target);
          std::vector<const ImportedPage*>& out = linksOut[page];
          if (target == page || std::find(out.begin(), out.end(), target) != out.end()) continue;
          out.push_back(target);
          linksIn[target].push_back(page);
          if (placed.insert(target).second) {
            depth[target] = depth[page] + 1;
            reachedFrom[target] = page;
            order.push_back(target);
          }
        } else if (std::string sub = SubfolderHolding(name, target->file); !sub.empty()) {
          if (folders_.contains(sub) && placedFolders.insert(sub).second) folderOrder.push_back(sub);
        }
      }
    }
    std::map<const ImportedPage*, std::size_t> reached;  // place in breadth-first order
    for (std::size_t at = 0; at < order.size(); ++at) reached[order[at]] = at;
    // How many pages of the next step each page lists.
    std::map<const ImportedPage*, std::size_t> listed;
    for (const auto& [page, out] : linksOut) {
      for (const ImportedPage* target : out) listed[page] += depth[target] == depth[page] + 1 ? 1u : 0u;
    }
    std::map<const ImportedPage*, const ImportedPage*> holder{{main, nullptr}};
    std::map<const ImportedPage*, std::vector<const ImportedPage*>> held;
    for (std::size_t at = 1; at < order.size(); ++at) {
      const ImportedPage* page = order[at];
      // A list holds the page when its link to it stands in a run of at least
      // three links to pages of the list's next step (a table of contents),
      // next to one of them in reading order; a navigation bar's "previous"
      // and "next" links make no such run, and a "previous" link that follows
      // the list stands out of its order.
      const auto inRun = [&](const ImportedPage* from) {
        const std::vector<const ImportedPage*>& links = sequence[from];
        const auto listedThere = [&](std::size_t i) {
          return links[i] != page && depth[links[i]] == depth[from] + 1;
        };
        for (std::size_t i = 0; i < links.size(); ++i) {
          if (links[i] != page) continue;
          std::size_t around = 0;
          for (std::size_t j = i; j > 0 && listedThere(j - 1); --j) ++around;
          for (std::size_t j = i + 1; j < links.size() && listedThere(j); ++j) ++around;
          const bool inOrder =
              (i > 0 && listedThere(i - 1) && reached[links[i - 1]] < reached[page]) ||
              (i + 1 < links.size() && listedThere(i + 1) && reached[links[i + 1]] > reached[page]);
          if (around >= 2 && inOrder) return true;
        }
        return false;
      };
      const ImportedPage* best = nullptr;
      bool bestInRun = false;
      for (const ImportedPage* from : linksIn[page]) {
        if (depth[from] + 1 != depth[page] || listed[from] < 2) continue;
        const bool run = inRun(from);
        if (best == nullptr || (run && !bestInRun) || (run == bestInRun && listed[from] < listed[best])) {
          best = from;
          bestInRun = run;
        }
      }
      const ImportedPage* chosen =
          best != nullptr ? (best == main ? nullptr : best) : holder[reachedFrom[page]];
      holder[page] = chosen;
      held[chosen].push_back(page);
    }
    // Children in the order their holder lists them, then those it does not
    // list; the folder's own children in the order its page links to them, its
    // sub-folders among them.
    const auto firstLink = [this](const ImportedPage* from, const auto& matches) {
      for (std::size_t i = 0; i < from->links.size(); ++i) {
        if (from->links[i] < pages_->size() && matches(&(*pages_)[from->links[i]])) return i;
      }
      return from->links.size();
    };
    held[nullptr];  // the folder's own children, even when every page went under another
    for (auto& [owner, pages] : held) {
      const ImportedPage* lister = owner == nullptr ? main : owner;
      std::vector<std::pair<std::size_t, Child>> ranked;
      for (const ImportedPage* page : pages) {
        ranked.push_back(
            {firstLink(lister, [page](const ImportedPage* p) { return p == page; }), {page, {}}});
      }
      if (owner == nullptr) {
        for (const std::string& sub : folderOrder) {
          const std::size_t rank = firstLink(main, [this, &sub, &name](const ImportedPage* p) {
            return SubfolderHolding(name, p->file) == sub;
          });
          ranked.push_back({rank, {nullptr, sub}});
        }
      }
      std::stable_sort(ranked.begin(), ranked.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      for (auto& [rank, child] : ranked) tree[owner].push_back(std::move(child));
    }
  }

  void AddChildren(const std::string& name, const Folder& folder, const ImportedPage* main, int level) {
    const ChildTree tree = OrderedChildren(name, folder, main);
    AddChildTree(tree, nullptr, level);
  }

  void AddChildTree(const ChildTree& tree, const ImportedPage* holder, int level) {
    const auto it = tree.find(holder);
    if (it == tree.end()) return;
    for (const Child& child : it->second) {
      if (child.page != nullptr) {
        if (PlacedElsewhere(child.page)) {  // what the walk put under it stays at this level
          AddChildTree(tree, child.page, level);
          continue;
        }
        const bool holds = tree.contains(child.page) && !tree.at(child.page).empty();
        AddPage(level, *child.page, holds ? pictures_.folder : pictures_.page);
        ++report_.byFolder;
        AddChildTree(tree, child.page, level + 1);
      } else if (!PlacedElsewhere(child.folder)) {
        AddFolder(child.folder, level);
      }
    }
  }

  void AddFolder(const std::string& name, int level) {
    emittedFolders_.insert(name);
    const Folder& folder = folders_[name];
    const ImportedPage* main = MainPage(folder);
    if (main != nullptr) {
      AddPage(level, *main, pictures_.folder);
      ++report_.byFolder;
    } else {
      lines_.push_back({level, ContentsCaption(LastComponent(name)), {}, pictures_.folder});
    }
    AddFolderBody(name, folder, main, level + 1);
  }

  const ContentsPictures& pictures_;
  const std::vector<ImportedPage>* pages_ = nullptr;
  std::string top_;
  std::map<std::string, Folder> folders_;
  std::vector<ContentsLine> lines_;
  std::set<const ImportedPage*> listed_;    // named by a folder page's table of contents
  std::set<const ImportedPage*> anchored_;  // named there with an anchor
  std::set<const ImportedPage*> emitted_;   // has a line of its own
  std::set<const ImportedPage*> present_;   // has a line, at an anchor or its own
  std::set<std::string> emittedFolders_;
  ImportContentsReport report_;
};

bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::vector<ContentsLine> BuildImportContents(const std::vector<ImportedPage>& pages,
                                              const ContentsPictures& pictures,
                                              ImportContentsReport* report) {
  if (pages.empty()) return {};
  ContentsBuilder builder(pages, pictures);
  std::vector<ContentsLine> lines = builder.Build(pages);
  if (report != nullptr) *report = builder.Report();
  return lines;
}

std::string ContentsCaption(std::string_view title) {
  std::string caption;
  caption.reserve(title.size());
  for (const char c : title) {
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

bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

// A language code as documentation names its pages: "ru", "en", "pt-br", "zh_cn".
bool IsLanguageCode(std::string_view code) {
  const std::size_t dash = code.find_first_of("-_");
  const std::string_view language = code.substr(0, dash);
  if (language.size() < 2 || language.size() > 3 ||
      !std::all_of(language.begin(), language.end(), IsLowerLetter))
    return false;
  if (dash == std::string_view::npos) return true;
  const std::string_view region = code.substr(dash + 1);
  return region.size() >= 2 && region.size() <= 4 && std::all_of(region.begin(), region.end(), [](char c) {
           return IsLowerLetter(c) || (c >= '0' && c <= '9');
         });
}

// "index.htm", "index.html", or either with a language between ("index.ru.html").
bool IsIndexPageName(std::string_view name) {
  if (!name.starts_with("index.")) return false;
  std::string_view rest = name.substr(6);
  if (rest == "htm" || rest == "html") return true;
  const std::size_t dot = rest.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = rest.substr(dot + 1);
  return (extension == "htm" || extension == "html") && IsLanguageCode(rest.substr(0, dot));
}

}  // namespace

int FolderPageRank(std::string_view file) {
  const std::size_t slash = file.find_last_of("\\/");
  const std::string name = LowerCp1251(slash == std::string_view::npos ? file : file.substr(slash + 1));
  if (IsIndexPageName(name)) return 0;
  for (const std::string_view ending : {"-index.htm", "-index.html", "_index.htm", "_index.html"}) {
    if (name.ends_with(ending)) return 1;
  }
  if (name == "readme.htm" || name == "readme.html") return 1;
  return 2;
}

std::string CommonTitleEnding(const std::vector<std::string>& titles) {
  if (titles.size() < 2) return {};
  // Candidate endings: every separator position of every title, counted once per title.
  std::map<std::string, std::size_t> counts;
  for (const std::string& title : titles) {
    std::vector<std::string> seen;
    for (const std::string_view separator : kEndingSeparators) {
      for (std::size_t at = title.find(separator); at != std::string::npos;
           at = title.find(separator, at + 1)) {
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
    if (count >= 2 && count * 3 >= titles.size() * 2 && ending.size() > best.size()) best = ending;
  }
  return best;
}

namespace {

std::vector<std::string> TitleWords(std::string_view title) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < title.size()) {
    const std::size_t start = title.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(title.find(' ', start), title.size());
    words.emplace_back(title.substr(start, end - start));
    at = end;
  }
  return words;
}

bool IsSeparatorWord(std::string_view word) {
  return word == "-" || word == "|" || word == ":" || word == "\x96" || word == "\x97" || word == "/";
}

bool HasLetter(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    for (const char c : word) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0xC0) return true;
    }
  }
  return false;
}

std::string JoinedWords(std::vector<std::string> words) {
  while (!words.empty() && IsSeparatorWord(words.back())) words.pop_back();
  while (!words.empty() && IsSeparatorWord(words.front())) words.erase(words.begin());
  if (!words.empty() && words.back().ends_with(':')) words.back().pop_back();
  if (!HasLetter(words)) return {};
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

}  // namespace

std::string CommonTitleWords(const std::vector<std::string>& titles) {
  if (titles.size() < 2) return {};
  std::vector<std::string> prefix = TitleWords(titles.front());
  std::vector<std::string> suffix = prefix;
  for (const std::string& title : titles) {
    const std::vector<std::string> words = TitleWords(title);
    std::size_t same = 0;
    while (same < prefix.size() && same < words.size() &&
           LowerCp1251(prefix[same]) == LowerCp1251(words[same]))
      ++same;
    prefix.resize(same);
    same = 0;
    while (same < suffix.size() && same < words.size() &&
           LowerCp1251(suffix[suffix.size() - 1 - same]) == LowerCp1251(words[words.size() - 1 - same])) {
      ++same;
    }
    suffix.erase(suffix.begin(), suffix.end() - static_cast<std::ptrdiff_t>(same));
  }
  std::string start = JoinedWords(prefix);
  std::string end = JoinedWords(suffix);
  return end.size() > start.size() ? end : start;
}

std::string WithoutTitleEnding(std::string_view title, std::string_view ending) {
  if (ending.empty() || title.size() <= ending.size() || !title.ends_with(ending)) return std::string(title);
  return std::string(title.substr(0, title.size() - ending.size()));
}

std::string TitleEndingName(std::string_view ending) {
  for (const std::string_view separator : kEndingSeparators) {
    if (ending.starts_with(separator)) return std::string(ending.substr(separator.size()));
  }
  return std::string(ending);
}

// The name that tells a page from others of its title: its file's name, or for
// a folder's index page ("index.html", "default.htm") the folder's name, which
// says which of several books it opens.
std::string DistinguishingName(std::string_view file) {
  const std::string name = LastComponent(file);
  const std::string stem = LowerCp1251(name.substr(0, name.find('.')));
  const std::string folder = FolderOf(file);
  if ((stem != "index" && stem != "default") || folder.find('\\') == std::string::npos) return name;
  return LastComponent(folder);
}

void DistinguishSharedTitles(std::vector<ImportedPage>& pages) {
  std::map<std::string, std::size_t> uses;
  for (const ImportedPage& page : pages) ++uses[LowerCp1251(page.title)];
  for (ImportedPage& page : pages) {
    if (uses[LowerCp1251(page.title)] > 1) page.title += " (" + DistinguishingName(page.file) + ")";
  }
}

std::string WriteContentsFile(const std::vector<ContentsLine>& lines) {
  std::string out;
  for (const ContentsLine& line : lines) {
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
    for (const char c : page.title) out += (c == '\r' || c == '\n') ? ' ' : c;
    out += "\r\n";
  }
  return out;
}

}  // namespace folio
