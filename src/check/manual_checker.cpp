/*
 * Runs the whole check of a manual folder. It opens the archive, builds every description file in
 * a real engine on a recording platform, then checks the search index, the contents files and
 * every page on the disk. Checker::Run takes the steps in a fixed order (archive, description
 * files, index and pages) and sorts the findings last. Messages that the engine and the archive
 * send go through OnMessage, which puts them down to messageFile_ and, while an engine is being
 * built, to the line of its current place. All steps share one cache of which names exist.
 */
#include "check/manual_checker.h"

#include <QCoreApplication>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

#include "app/viewer_setup.h"
#include "check/host_commands_of.h"
#include "check/manual_check.h"
#include "core/base/cp1251.h"
#include "core/describe/action_string.h"
#include "core/files/archive.h"
#include "core/files/disk_files.h"
#include "core/files/paths.h"
#include "core/search/search_index.h"
#include "engine/engine_environment.h"
#include "engine/sk_form.h"
#include "engine/sk_object.h"
#include "engine/sk_pop_menu.h"
#include "engine/sk_stract.h"
#include "objects/sk_tree.h"
#include "objects/sk_tree_ex.h"
#include "platform/platform.h"
#include "print/view_pic.h"

namespace folio {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kArchiveName = "interface.dat";
constexpr std::string_view kPagesFolder = "pages";
// The files the viewer builds at start; the others are built when asked for.
constexpr std::string_view kStartFiles[] = {"struct_main.txt", "struct_show.txt", "struct_search.txt"};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "struct_*.txt" in the manual's folder itself.
bool IsDescriptionName(std::string_view lowerName) {
  // Only top-level files count: "forms\struct_a.txt" is not a description file.
  return lowerName.starts_with("struct_") && lowerName.ends_with(".txt") &&
         lowerName.find_first_of("\\/") == std::string_view::npos;
}

// The first line of an engine's message: a description file's name (one word
// ending in ".txt"), as opposed to the first line of any other message.
bool NamesDescriptionFile(std::string_view firstLine) {
  // "struct_main.txt" and "Struct_Main.TXT" name files, while "cannot open x.txt" has a blank and
  // does not.
  return LowerCp1251(firstLine).ends_with(".txt") && firstLine.find(' ') == std::string_view::npos;
}

bool IsPageName(std::string_view lowerName) {
  return lowerName.ends_with(".htm") || lowerName.ends_with(".html");
}

// The first key of the file whose value holds the text (without regard to case):
// its line, or 0.
std::size_t LineHolding(const IniFile& ini, std::string_view text) {
  // Sections and keys are searched in file order, and the first value that holds the text, in any
  // case, gives the line.
  const std::string wanted = LowerCp1251(text);
  for (std::size_t section = 0; section < ini.SectionNames().size(); ++section) {
    for (const std::string& key : ini.KeyNamesAt(section)) {
      if (LowerCp1251(ini.ReadStringAt(section, key, "")).find(wanted) != std::string::npos) {
        return ini.KeyLineAt(section, key);
      }
    }
  }
  return 0;
}

class Checker {
 public:
  explicit Checker(const fs::path& folder) : folder_(folder) {
    // knownNames_ is the pool a look-alike is searched in: every command in the tables plus every
    // host command of each hosted file, so a misspelt host command can be matched too.
    for (std::string& name : tables_.commands.Names()) knownNames_.push_back(std::move(name));
    for (const std::string_view file : kHostedDescriptionFiles) {
      for (const std::string_view name : HostCommandsOf(file)) knownNames_.emplace_back(name);
    }
    // Every message the recording platform takes becomes a finding at once.
    platform_.Recorded().onMessage = [this](const RecordingMessageSink::Message& message) {
      OnMessage(message);
    };
    // The archive reports through the same sink, so its messages become findings as well.
    SetArchiveMessageSink(&platform_.Messages());
    InstallPictureWindow(environment_);
  }
  ~Checker() {
    // The sink points into platform_, so it is cleared before the members are destroyed, and the
    // archive is closed for any later check.
    SetArchiveMessageSink(nullptr);
    ResetArchive();
  }
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

  // The archive is opened before any lookup so that names inside it count, and findings are sorted
  // only once all of them are in. findings_ is moved out, so Run gives its results once.
  std::vector<Finding> Run() {
    CheckArchive();
    BuildDescriptionFiles();
    CheckIndexAndPages();
    SortFindings(findings_);
    return std::move(findings_);
  }

 private:
  // Whether the lookup finds a name (the archive, then the disk without regard to
  // case); pages name the same files again and again, so answers are kept.
  bool Exists(std::string_view name) {
    // Names are cached lower-cased, matching the lookup's disregard of case, so the first ask for
    // "A.htm" also answers "a.htm".
    const auto [at, inserted] = exists_.try_emplace(LowerCp1251(name), false);
    if (inserted) at->second = FileAvailable(name);
    return at->second;
  }
  NameExists ExistsFunction() {
    // The function holds this, so it must not outlive the Checker.
    return [this](std::string_view name) { return Exists(name); };
  }

  void Add(std::string file, std::size_t line, FindingSeverity severity, std::string text) {
    findings_.push_back({std::move(file), line, severity, std::move(text)});
  }

  // Where a file the lookup finds stands: the archive entry ("interface.dat/NAME")
  // or the file in the folder, as the disk spells it.
  std::string LabelOf(std::string_view name) const {
    // Archive entries come before disk files, and the entry's own spelling is used, as in
    // "interface.dat/Struct_Main.txt".
    const int entry = FindEntry(name);
    if (entry >= 0) {
      return std::string(kArchiveName) + "/" + ArchiveState().directory[static_cast<std::size_t>(entry)].name;
    }
    const DiskMatch match = MatchOnDisk(ProgramPath(name));
    if (match.found) return RelativeToFolder(match.design, ProgramFolder());
    // A name found nowhere keeps the spelling it was asked with.
    return std::string(name);
  }

  // Messages name files by full path where the viewer read them from the disk;
  // an author knows them relative to the manual's folder, as findings name files.
  static std::string WithoutFolder(std::string text) {
    const std::string folder = WithoutTrailingBackslash(ProgramFolder());
    for (const char separator : {'/', '\\'}) {
      const std::string prefix = folder + separator;
      // The search restarts where the prefix was erased, so two copies in a row both go. Both
      // separators are tried.
      for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
        text.erase(at, prefix.size());
      }
    }
    return text;
  }

  void OnMessage(const RecordingMessageSink::Message& message) {
    std::string text = WithoutFolder(message.text);
    // A message outside any build gets no line and goes to messageFile_, which is "" between
    // steps.
    std::string file = messageFile_;
    std::size_t line = 0;
    // The engine's messages begin with the description file's name and a line
    // break; a file built inside the build (a start action's "form_show") names
    // itself there.
    const std::size_t lineBreak = text.find("\r\n");
    // While struct_a.txt is built, "struct_a.txt\r\nkey x is wrong" keeps "key x is wrong". The
    // same message while struct_main.txt is built is dropped.
    if (lineBreak != std::string::npos && NamesDescriptionFile(text.substr(0, lineBreak))) {
      const std::string named = LowerCp1251(text.substr(0, lineBreak));
      text.erase(0, lineBreak + 2);
      // A file a start action showed ("form_show") is built on its own as well,
      // where its messages get their lines.
      if (named != buildingName_) return;
    }
    // engine_ is set only during Build, so only messages sent while building get a line: the key's
    // line, else the section's line, else 0.
    if (engine_ != nullptr) {
      const BuildReport::Place& place = engine_->Report().CurrentPlace();
      if (place.section) {
        const IniFile& ini = engine_->Ini();
        if (!place.key.empty()) line = ini.KeyLineAt(*place.section, place.key);
        if (line == 0) line = ini.SectionLineAt(*place.section);
      }
    }
    Add(file, line, FindingSeverity::Error, text);
  }

  void CheckArchive() {
    // The archive is found on the disk by its fixed name. Without it, the other checks still run
    // against the folder.
    const std::optional<std::string> archive = FindDiskFile(ProgramPath(kArchiveName));
    if (!archive) {
      Add(std::string(kArchiveName), 0, FindingSeverity::Warning,
          "there is no archive; the viewer reads every file from the folder");
      return;
    }
    messageFile_ = RelativeToFolder(Utf8ToCp1251(*archive), ProgramFolder());
    const std::size_t before = findings_.size();
    const bool opened = OpenArchive(Utf8ToCp1251(*archive));
    if (!opened) {
      // If OpenArchive already reported its failure through the sink, no second finding is added.
      if (findings_.size() == before)
        Add(messageFile_, 0, FindingSeverity::Error, "the archive does not open");
      messageFile_.clear();
      return;
    }
    const std::vector<TData>& directory = ArchiveState().directory;
    // Every entry is read here, so an entry whose bytes lie outside the archive is reported at the
    // archive and not only where something needs it.
    for (std::size_t i = 0; i < directory.size(); ++i) {
      if (ReadEntry(static_cast<int>(i))) continue;
      Add(messageFile_ + "/" + directory[i].name, 0, FindingSeverity::Error,
          "the archive entry cannot be read: its bytes lie outside the archive");
    }
    messageFile_.clear();
  }

  void BuildDescriptionFiles() {
    std::set<std::string> names;
    // Candidates come from both the archive and the folder. The set keeps one lower-cased name for
    // a file found in both.
    for (const TData& entry : ArchiveState().directory) {
      const std::string name = LowerCp1251(entry.name);
      if (IsDescriptionName(name)) names.insert(name);
    }
    std::error_code error;
    // An error while listing ends the loop without a finding, and the names found until then are
    // still built.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
      const std::string name = LowerCp1251(Utf8ToCp1251(it->path().filename().string()));
      if (it->is_regular_file(error) && IsDescriptionName(name)) names.insert(name);
    }
    for (const std::string_view name : kStartFiles) {
      // A missing start file is reported here and taken out of the set, so it is not built.
      if (!Exists(name)) {
        Add(std::string(name), 0, FindingSeverity::Error,
            "the description file is missing; the viewer builds it at start");
        names.erase(std::string(name));
      }
    }
    std::deque<std::string> pending(names.begin(), names.end());
    std::set<std::string> built;
    // Files shown by "form_show" are added to the queue, and built keeps any file from being built
    // twice, so a cycle of forms ends.
    while (!pending.empty()) {
      const std::string name = pending.front();
      pending.pop_front();
      if (!built.insert(name).second) continue;
      for (std::string& shown : BuildOne(name)) pending.push_back(std::move(shown));
    }
  }

  // Builds one description file; returns the files its "form_show" commands name.
  std::vector<std::string> BuildOne(const std::string& name) {
    // The label is taken before building, so every finding of this file names it the same way.
    const std::string label = LabelOf(name);
    TfrmFORM window(environment_);
    window.show();
    TSkStract engine(window, name);
    // The host hook does nothing, so host commands that run while building have no effect.
    engine.Dispatcher().SetHostHook([](const RHelpAction&) {});
    engine.Report().SetKeyNotTakenListener(
        [this, &engine, &label](std::size_t section, const std::string& key) {
          const IniFile& ini = engine.Ini();
          const std::string type = LowerCp1251(ini.ReadStringAt(section, "type", ""));
          Add(label, ini.KeyLineAt(section, key), FindingSeverity::Warning,
              "key " + Quoted(key) + " is not a key of " + Quoted(type) + "; the viewer ignores it");
        });
    // OnMessage reads these three during Build. engine_ is cleared right after, before the local
    // engine goes away; messageFile_ stays set for the checks that follow.
    messageFile_ = label;
    buildingName_ = name;
    engine_ = &engine;
    engine.Build();
    engine_ = nullptr;
    std::vector<std::string> shown = CheckActions(engine, window, name, label);
    CheckRepeatedKeys(engine.Ini(), label);
    CheckTrees(engine);
    // Lets queued window events run while the window and engine still exist, since both are
    // destroyed on return.
    QCoreApplication::processEvents();
    buildingName_.clear();
    return shown;
  }

  std::vector<std::string> CheckActions(TSkStract& engine, const TSkForm& window, const std::string& name,
                                        const std::string& label) {
    std::set<std::string> reported;  // names, "form_show*" and "shortcut*" targets reported in this file
    std::vector<std::string> actions;
    // Every action the file can run is gathered first: from objects, pop-up menus and their items,
    // hot keys, and the window's start and help actions.
    for (TSkObject* object : engine.Objects().AllObjects()) {
      actions.push_back(object->Action());
      if (auto* menu = dynamic_cast<TSkPopMenu*>(object)) {
        actions.push_back(menu->globalAction);
        for (const TSkItem* item : menu->Items()) actions.push_back(item->action);
      }
    }
    for (const auto& entry : window.hotKeys.Entries()) {
      actions.push_back(entry.action);
      // A shortcut that cannot be read is 0, which never matches a key.
      if (entry.shortcut != 0 || !reported.insert("shortcut*" + entry.shortcutText).second) continue;
      Add(label, entry.shortcutText.empty() ? 0 : LineHolding(engine.Ini(), entry.shortcutText),
          FindingSeverity::Warning,
          "shortcut " + Quoted(entry.shortcutText) + " cannot be read; the hot key never works");
    }
    actions.push_back(window.startAction);
    actions.push_back(window.helpAction);

    const HostCommandNames host = HostCommandsOf(name);
    // A command is known when the tables have it or when the host window of this very file handles
    // it; a host command of another file's window is unknown here.
    const auto known = [this, host](std::string_view command) {
      return tables_.commands.Find(command) != nullptr || HostHandles(host, command);
    };
    std::vector<std::string> shown;
    for (const std::string& action : actions) {
      for (const UnknownCommand& unknown : FindUnknownCommands(action, known, knownNames_)) {
        if (!reported.insert(unknown.name).second) continue;
        std::string text = UnknownCommandText(unknown);
        // When there is no look-alike, the text names the file whose window does handle the
        // command.
        if (const std::string_view other = HostFileOf(unknown.name);
            unknown.lookAlike.empty() && !other.empty()) {
          text += ": only the window of " + std::string(other) + " handles it";
        }
        Add(label, LineHolding(engine.Ini(), unknown.name), FindingSeverity::Error, std::move(text));
      }
      const TSkCommand commands(action);
      for (const RCommand& command : commands.Commands()) {
        // The action is parsed again for "form_show", whose first argument, lower-cased, is the
        // file it shows.
        if (command.Name != "form_show" || command.Args.empty()) continue;
        const std::string target = LowerCp1251(command.Args[0]);
        // A target that exists is returned to be built. A missing one is reported once per file.
        if (Exists(target)) {
          shown.push_back(target);
        } else if (reported.insert("form_show*" + target).second) {
          Add(label, LineHolding(engine.Ini(), target), FindingSeverity::Error,
              "\"form_show\" names the description file " + Quoted(command.Args[0]) +
                  ", which does not exist");
        }
      }
    }
    return shown;
  }

  // A key written twice in a section: reads get the first, so the second is
  // as good as absent.
  void CheckRepeatedKeys(const IniFile& ini, const std::string& label) {
    for (std::size_t section = 0; section < ini.SectionNames().size(); ++section) {
      const std::vector<std::string> keys = ini.KeyNamesAt(section);
      const std::vector<std::size_t> lines = ini.KeyLinesAt(section);
      std::map<std::string, std::size_t> first;
      for (std::size_t i = 0; i < keys.size() && i < lines.size(); ++i) {
        const auto [at, inserted] = first.try_emplace(LowerCp1251(keys[i]), lines[i]);
        if (inserted) continue;
        Add(label, lines[i], FindingSeverity::Warning,
            "key " + Quoted(keys[i]) + " is given again; the viewer reads only the first one, on line " +
                std::to_string(at->second));
      }
    }
  }

  void CheckTrees(TSkStract& engine) {
    // Plain trees read the plain contents form, and extended trees read the checked "caption;file"
    // form.
    for (TSkObject* object : engine.Objects().ObjectsOf(ObjectKind::Tree)) {
      if (auto* tree = dynamic_cast<TSkTree*>(object)) CheckContents(tree->ContentsFileName(), false);
    }
    for (TSkObject* object : engine.Objects().ObjectsOf(ObjectKind::TreeEx)) {
      if (auto* tree = dynamic_cast<TSkTreeEx*>(object)) CheckContents(tree->ContentsFileName(), true);
    }
  }

  void CheckContents(const std::string& name, bool checked) {
    // Each contents file is checked once per run, whichever description file uses it. A tree
    // without one is skipped.
    if (name.empty() || !checkedContents_.insert(LowerCp1251(name)).second) return;
    // A contents file that is missing was reported by the lookup while building.
    const std::optional<std::string> bytes = LookUpQuietly(name);
    if (!bytes) return;
    // The findings name the contents file as LabelOf spells it.
    for (Finding& finding : CheckContentsPages(LabelOf(name), *bytes, checked, ExistsFunction())) {
      findings_.push_back(std::move(finding));
    }
  }

  void CheckIndexAndPages() {
    std::vector<std::string> pagesOnDisk;  // every page of the folder
    std::vector<std::string> pagesFolder;  // those under the pages folder
    std::error_code error;
    // The walk covers the whole folder, subfolders included. A listing error ends it, keeping the
    // pages found so far.
    for (fs::recursive_directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
      if (!it->is_regular_file(error)) continue;
      // Names are made relative with '/' for the pages-folder test, then stored with '\' as the
      // manual writes them.
      const std::string relative = Utf8ToCp1251(it->path().lexically_relative(folder_).generic_string());
      const std::string lower = LowerCp1251(relative);
      if (!IsPageName(lower)) continue;
      std::string name = relative;
      std::replace(name.begin(), name.end(), '/', '\\');
      pagesOnDisk.push_back(name);
      // Only pages under the pages folder are expected in the index, but every page found has its
      // links checked.
      if (lower.starts_with(std::string(kPagesFolder) + "/")) pagesFolder.push_back(name);
    }
    // Sorted for a fixed order of work; the findings are sorted again at the end.
    std::sort(pagesOnDisk.begin(), pagesOnDisk.end());
    std::sort(pagesFolder.begin(), pagesFolder.end());

    const std::optional<std::string> index = LookUpQuietly(kSearchIndexName);
    // Without an index there is only this one warning, and no page is reported as unindexed.
    if (!index) {
      Add(std::string(kSearchIndexName), 0, FindingSeverity::Warning,
          "there is no search index; the search finds nothing");
    } else {
      std::vector<std::string> listed;
      for (Finding& finding :
           CheckSearchIndex(LabelOf(kSearchIndexName), *index, ExistsFunction(), &listed)) {
        findings_.push_back(std::move(finding));
      }
      for (Finding& finding : UnindexedPages(pagesFolder, listed)) findings_.push_back(std::move(finding));
    }

    for (const std::string& page : pagesOnDisk) {
      // Pages are read from the disk, where they were found. The names they refer to are still
      // looked up archive first.
      const std::optional<std::string> bytes = ReadDiskFile(ProgramPath(page));
      if (!bytes) {
        Add(page, 0, FindingSeverity::Error, "the page cannot be read");
        continue;
      }
      for (Finding& finding : CheckPageReferences(page, *bytes, ExistsFunction()))
        findings_.push_back(std::move(finding));
    }
  }

  fs::path folder_;
  RecordingPlatform platform_;
  // Declared before environment_, which is built from tables_ and platform_, so both exist first
  // and outlive it.
  ViewerTables tables_ = MakeViewerTablesOnPaper();
  EngineEnvironment environment_{platform_, tables_.kinds, tables_.commands};
  std::vector<std::string> knownNames_;
  std::vector<Finding> findings_;
  std::set<std::string> checkedContents_;
  // Maps a lower-cased name to whether the lookup found it.
  std::unordered_map<std::string, bool> exists_;
  // The file messages are put down to, and the engine being built (its place
  // gives the line).
  std::string messageFile_;
  std::string buildingName_;
  TSkStract* engine_ = nullptr;
};

}  // namespace

// Gives a default ManualCheck when the folder is not a listable directory or cannot become the
// current one; otherwise true and the sorted findings.
ManualCheck CheckManualFolder(const std::string& folder) {
  std::error_code error;
  fs::path path = fs::absolute(folder, error).lexically_normal();
  // "manual/" keeps an empty file name after normalizing and becomes "manual", while a root path
  // stays as it is.
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
  if (error || !fs::is_directory(path, error)) return {};
  // Listing is tried once here, so an unreadable folder fails at this point and not quietly in the
  // later walks.
  fs::directory_iterator probe(path, error);
  if (error) return {};
  // Both the process's current folder and the program folder become the manual's folder, so
  // relative lookups and ProgramPath resolve inside it.
  fs::current_path(path, error);
  if (error) return {};
  SetProgramFolder(Utf8ToCp1251(path.string()));
  // Any archive left open is closed, so CheckArchive starts from nothing.
  ResetArchive();
  Checker checker(path);
  return {true, checker.Run()};
}

}  // namespace folio
