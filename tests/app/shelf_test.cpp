// The shelf of manuals: what it lists and in which order, what it remembers, and
// its window on the shipped shelf screen: opening, removing, importing and
// cancelling an import (with a stand-in importer), all through the recording
// platform.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <utime.h>

#include "app/shelf_catalog.h"
#include "app/shelf_import.h"
#include "app/shelf_memory.h"
#include "app/shelf_window.h"
#include "app/viewer_setup.h"
#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/files/pack_writer.h"
#include "core/files/paths.h"
#include "objects/sk_list_box.h"
#include "objects/sk_progress_bar.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "support/wait_for.h"

namespace folio {
namespace {

using test::WaitFor;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

void WriteFile(const QString& path, const std::string& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string StartScreen(const std::string& caption) {
  return "[main]\r\ntype=form\r\ncaption=" + caption + "\r\n[lbl]\r\ntype=label\r\n";
}

std::string Index(int pages) {
  std::string index;
  for (int i = 0; i < pages; ++i) index += "pages\\p" + std::to_string(i) + ".htm#:#Page\r\n";
  return index;
}

// A manual of loose files: its start screen with `caption` and an index of `pages`.
QString LooseManual(const QString& folder, const std::string& caption, int pages) {
  WriteFile(QDir(folder).filePath("struct_main.txt"), StartScreen(caption));
  WriteFile(QDir(folder).filePath("file.ind"), Index(pages));
  return QDir::cleanPath(folder);
}

// A manual whose start screen and index are packed (scrambled) in its archive.
QString PackedManual(const QString& folder, const std::string& caption, int pages) {
  std::string error;
  const auto archive = BuildArchive(
      {{"struct_main.txt", StartScreen(caption), true}, {"file.ind", Index(pages), false}}, error);
  WriteFile(QDir(folder).filePath("interface.dat"), archive.value_or(""));
  return QDir::cleanPath(folder);
}

const std::string kAlpha = "\xC0\xEB\xFC\xF4\xE0";  // "Альфа"
const std::string kBeta = "\xC1\xE5\xF2\xE0";       // "Бета"

class ShelfFolders : public ::testing::Test {
 protected:
  QString Path(const QString& relative) const { return QDir::cleanPath(root_.filePath(relative)); }
  ShelfPlaces Places() const { return {Path("library"), Path("system"), {}}; }

  QTemporaryDir root_;
};

TEST_F(ShelfFolders, ListsLibraryThenSystemThenRecentWithTitlesAndPageCounts) {
  const QString beta = LooseManual(Path("library/b"), kBeta, 3);
  const QString alpha = LooseManual(Path("library/z"), kAlpha, 2);
  LooseManual(Path("library/.import-abc"), "half-written", 1);  // an import in progress
  QDir().mkpath(Path("library/not-a-manual"));
  const QString packed = PackedManual(Path("system/packed"), "Packed", 5);
  const QString outside = LooseManual(Path("elsewhere/m"), "Outside", 1);
  const QString untitled = LooseManual(Path("elsewhere/untitled"), "", 0);
  const QString gone = Path("elsewhere/gone");
  const QString link = Path("elsewhere/link-to-b");
  ASSERT_TRUE(QFile::link(beta, link));

  // A recent manual the library already lists (or a link to one) stays in the library's place.
  const std::vector<ShelfEntry> entries = ListShelf(Places(), {untitled, beta, link, outside, gone}, {beta});
  struct Expected {
    QString folder;
    ShelfSource source;
    ShelfState state;
    std::string title;
    int pages;
    bool created;
  };
  const Expected expected[] = {
      {alpha, ShelfSource::Library, ShelfState::Ready, kAlpha, 2, false},
      {beta, ShelfSource::Library, ShelfState::Ready, kBeta, 3, true},
      {packed, ShelfSource::System, ShelfState::Ready, "Packed", 5, false},
      {untitled, ShelfSource::Recent, ShelfState::Ready, "untitled", 0, false},  // the folder's name
      {outside, ShelfSource::Recent, ShelfState::Ready, "Outside", 1, false},
      {gone, ShelfSource::Recent, ShelfState::Missing, "", 0, false},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].folder, expected[i].folder);
    EXPECT_EQ(entries[i].source, expected[i].source);
    EXPECT_EQ(entries[i].summary.state, expected[i].state);
    EXPECT_EQ(entries[i].summary.title, expected[i].title);
    EXPECT_EQ(entries[i].summary.pageCount, expected[i].pages);
    EXPECT_EQ(entries[i].createdByShelf, expected[i].created);
  }
  EXPECT_THAT(Cp1251ToUtf8(ShelfCaption(entries[0])), HasSubstr("Альфа — 2 стр."));
  EXPECT_THAT(Cp1251ToUtf8(ShelfCaption(entries[5])), HasSubstr("Нет папки: "));
}

TEST_F(ShelfFolders, DamagedManualsAreShownAsSuchAndNeverOpenTheProcessArchive) {
  WriteFile(Path("bad/signature/interface.dat"), "not an archive at all");
  WriteFile(Path("bad/empty-start/struct_main.txt"), "; nothing but a comment\r\n");
  std::string error;
  std::string cut = BuildArchive({{"struct_main.txt", StartScreen("Cut"), true}}, error).value_or("");
  cut.resize(cut.size() - 4);
  WriteFile(Path("bad/cut/interface.dat"), cut);
  WriteFile(Path("bad/no-start/interface.dat"),
            BuildArchive({{"file.ind", Index(1), false}}, error).value_or(""));
  // The archive wins over a loose start screen, as in the viewer's lookup.
  PackedManual(Path("bad/packed-wins"), "From the archive", 1);
  WriteFile(Path("bad/packed-wins/struct_main.txt"), StartScreen("Loose"));

  CloseArchive();
  for (const char* name : {"signature", "empty-start", "cut", "no-start"}) {
    const ManualSummary summary = ReadManualSummary(Path(QString("bad/") + name));
    EXPECT_EQ(summary.state, ShelfState::Damaged) << name;
    EXPECT_EQ(summary.title, name) << name;
  }
  EXPECT_EQ(ReadManualSummary(Path("bad/packed-wins")).title, "From the archive");
  EXPECT_FALSE(ArchiveState().hasDirectory);
  const ShelfEntry damaged{Path("bad/cut"), ShelfSource::Recent, ReadManualSummary(Path("bad/cut")), false};
  EXPECT_THAT(Cp1251ToUtf8(ShelfCaption(damaged)), HasSubstr("Руководство повреждено: cut"));
}

TEST_F(ShelfFolders, RemembersRecentCreatedAndImportedHelpFiles) {
  RecordingSettingsStore store;
  const QString a = Path("a"), b = Path("b"), c = Path("c");
  for (const QString& folder : {a, b, a, c}) ASSERT_TRUE(RememberOpened(store, folder + "/"));
  EXPECT_THAT(RecentManuals(store), ElementsAre(c, a, b));  // most recent first, once each
  for (int i = 0; i < static_cast<int>(kRecentLimit) + 5; ++i)
    RememberOpened(store, Path(QString::number(i)));
  const std::vector<QString> recent = RecentManuals(store);
  ASSERT_EQ(recent.size(), kRecentLimit);
  EXPECT_EQ(recent.front(), Path(QString::number(kRecentLimit + 4)));
  EXPECT_EQ(recent.back(), Path("5"));

  RememberCreated(store, a);
  RememberCreated(store, a);
  RememberCreated(store, b);
  RememberOpened(store, a);
  EXPECT_THAT(ShelfCreatedFolders(store), ElementsAre(a, b));
  ForgetManual(store, a);
  EXPECT_THAT(ShelfCreatedFolders(store), ElementsAre(b));
  EXPECT_EQ(RecentManuals(store).front(), Path(QString::number(kRecentLimit + 4)));

  // A help file's manual is reused only while its folder holds a manual.
  WriteFile(Path("help.chm"), "ITSF");
  EXPECT_TRUE(ImportedManualOf(store, Path("help.chm")).isEmpty());
  RememberImportOf(store, Path("help.chm"), Path("imported"));
  EXPECT_TRUE(ImportedManualOf(store, Path("help.chm")).isEmpty());
  LooseManual(Path("imported"), "Help", 1);
  EXPECT_EQ(ImportedManualOf(store, Path("help.chm")), Path("imported"));
}

// The shelf window on the shipped shelf screen.
class ShelfWindowTest : public ShelfFolders {
 protected:
  void SetUp() override {
    SetProgramFolder(FOLIO_BUILD_SHELF);
    QDir::setCurrent(FOLIO_BUILD_SHELF);
    SetArchiveMessageSink(&platform_.Messages());
    OpenArchive(ProgramPath("interface.dat"));
    importer_ = Path("importer.sh");
  }
  void TearDown() override {
    window_.reset();
    SetArchiveMessageSink(nullptr);
    CloseArchive();
  }
  // A stand-in importer: a shell script given SOURCE and OUT.
  void Importer(const std::string& script) {
    WriteFile(importer_, "#!/bin/sh\n" + script);
    QFile::setPermissions(importer_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  TfrmShelf& Window() {
    window_ = std::make_unique<TfrmShelf>(environment_,
                                          ShelfSetup{Places(), "/opt/viewer", importer_.toStdString(), {}});
    window_->show();
    return *window_;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : platform_.Recorded().Messages()) texts.push_back(Cp1251ToUtf8(m.text));
    return texts;
  }
  QStringList LibraryFolders() const {
    return QDir(Path("library")).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  RecordingPlatform platform_;
  ViewerTables tables_ = MakeViewerTables();
  EngineEnvironment environment_{platform_, tables_.kinds, tables_.commands};
  std::unique_ptr<TfrmShelf> window_;
  QString importer_;
};

TEST_F(ShelfWindowTest, ListsTheShelfAndOpensEachManualInAViewerOfItsOwn) {
  const QString alpha = LooseManual(Path("library/a"), kAlpha, 2);
  const QString gone = Path("gone");
  RememberOpened(platform_.Settings(), gone);
  TfrmShelf& window = Window();
  TSkListBox* list = window.List();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  EXPECT_THAT(list->item(0)->text().toStdString(), HasSubstr("Альфа — 2 стр."));
  EXPECT_THAT(list->item(1)->text().toStdString(), HasSubstr("Нет папки"));

  list->setCurrentRow(0);
  window.Engine().RunAction("shelf_open");
  list->setCurrentRow(1);
  window.Engine().RunAction("shelf_open");  // a missing folder is said, nothing starts
  EXPECT_THAT(platform_.StartedPrograms(), ElementsAre("/opt/viewer|" + alpha.toStdString()));
  EXPECT_EQ(RecentManuals(platform_.Settings()).front(), alpha);
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_THAT(Messages()[0], HasSubstr("Папки больше нет"));

  // "Open a folder": a manual opens; a folder without one is said.
  const QString outside = LooseManual(Path("outside"), "Outside", 1);
  platform_.folderAnswers = {FromQString(Path("library")), FromQString(outside), ""};
  for (int i = 0; i < 3; ++i) window.Engine().RunAction("shelf_open_folder");
  EXPECT_EQ(platform_.StartedPrograms().size(), 2U);
  EXPECT_EQ(platform_.StartedPrograms().back(), "/opt/viewer|" + outside.toStdString());
  EXPECT_THAT(Messages().back(), HasSubstr("В папке нет руководства"));
  EXPECT_EQ(window.Entries().size(), 3U);  // the outside manual joined the recent ones
}

TEST_F(ShelfWindowTest, RemoveDeletesOnlyFoldersTheShelfMade) {
  const QString made = LooseManual(Path("library/made"), "Made", 1);
  const QString copied = LooseManual(Path("library/copied"), "Copied", 1);
  const QString outside = LooseManual(Path("outside"), "Outside", 1);
  // Marked as made by the shelf but outside the library: still never deleted.
  const QString markedOutside = LooseManual(Path("marked"), "Marked", 1);
  SettingsStore& store = platform_.Settings();
  RememberCreated(store, made);
  RememberCreated(store, markedOutside);
  RememberOpened(store, outside);
  RememberOpened(store, markedOutside);
  TfrmShelf& window = Window();
  const auto remove = [&](const QString& folder) {
    window.SelectFolder(folder);
    window.Engine().RunAction("shelf_remove");
  };

  platform_.confirmAnswers = {false, true};
  remove(made);  // the user says No: kept
  EXPECT_TRUE(QDir(made).exists());
  remove(made);
  EXPECT_FALSE(QDir(made).exists());
  EXPECT_EQ(platform_.Questions().size(), 2U);
  for (const QString& folder : {copied, outside, markedOutside}) remove(folder);
  EXPECT_EQ(platform_.Questions().size(), 2U);  // nothing else was offered for deletion
  for (const QString& folder : {copied, outside, markedOutside})
    EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("сделана не полкой")));
  // The library lists its folder still; the others are off the shelf.
  ASSERT_EQ(window.Entries().size(), 1U);
  EXPECT_EQ(window.Entries()[0].folder, copied);
  EXPECT_TRUE(ShelfCreatedFolders(store).empty());
}

TEST_F(ShelfWindowTest, ImportWritesIntoTheLibraryAndCancelLeavesNothing) {
  QDir().mkpath(Path("pages"));
  // Succeeds: writes a manual into OUT and says so.
  Importer(
      "printf 'struct_main' > /dev/null\n"
      "printf '[main]\\r\\ntype=form\\r\\ncaption=Imported\\r\\n' > \"$2/struct_main.txt\"\n"
      "printf 'p.htm#:#P\\r\\n' > \"$2/file.ind\"\necho \"pages: 1\"\n");
  TfrmShelf& window = Window();
  platform_.folderAnswers = {FromQString(Path("pages"))};
  window.Engine().RunAction("shelf_import");
  ASSERT_TRUE(WaitFor([&] { return !window.Import().Running(); }));
  const QString imported = Path("library/pages");
  EXPECT_EQ(window.Import().Result(), imported);
  ASSERT_EQ(window.Entries().size(), 1U);
  EXPECT_EQ(window.Entries()[0].summary.title, "Imported");
  EXPECT_TRUE(window.Entries()[0].createdByShelf);
  EXPECT_EQ(window.CurrentRow(), 0);

  // A second import of the same folder gets a name of its own.
  window.ImportSource(Path("pages"));
  ASSERT_TRUE(WaitFor([&] { return !window.Import().Running(); }));
  EXPECT_EQ(window.Import().Result(), Path("library/pages (2)"));

  // Cancelled while running: killed, its half-written folder removed. A helper it
  // started, which ignores SIGTERM and would write into the work folder a moment
  // later, is killed with it.
  const QString started = Path("started");
  Importer(
      "(trap '' TERM; sleep 0.2; mkdir -p \"$2/late\") &\n"
      "mkdir -p \"$2/pages\"; touch \"" +
      started.toStdString() + "\"; exec sleep 30\n");
  window.ImportSource(Path("pages"));
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(started); }));
  window.Engine().RunAction("shelf_cancel");
  EXPECT_FALSE(window.Import().Running());
  EXPECT_THAT(LibraryFolders(), ElementsAre("pages", "pages (2)"));
  // Nothing comes back in the helper's moment and after.
  EXPECT_FALSE(WaitFor([&] { return LibraryFolders().size() != 2; }, 500))
      << LibraryFolders().join(' ').toStdString();

  // Fails: nothing is left either, and the shelf says why.
  Importer("mkdir -p \"$2/pages\"; echo 'folio-import: SRC holds no page' >&2; exit 2\n");
  window.ImportSource(Path("pages"));
  ASSERT_TRUE(WaitFor([&] { return !window.Import().Running(); }));
  EXPECT_THAT(LibraryFolders(), ElementsAre("pages", "pages (2)"));
  EXPECT_THAT(window.Import().Problem().toStdString(), HasSubstr("status 2"));
  EXPECT_THAT(window.Import().Problem().toStdString(), HasSubstr("SRC holds no page"));
  EXPECT_EQ(window.Entries().size(), 2U);
}

// A work folder left by an import whose viewer died (only its empty "manual")
// goes when a shelf opens, once nothing has changed in it for ten minutes; one
// that holds anything else, or changed lately (an import of another shelf that
// has just begun), stays.
TEST_F(ShelfWindowTest, AShelfRemovesWorkFoldersLeftByImportsWhoseViewerDied) {
  const struct {
    const char* name;
    const char* inside;  // a file written inside, or nothing
    int minutesAgo;
    bool stays;
  } cases[] = {
      {".import-left", nullptr, 60, false},
      {".import-begun", nullptr, 1, true},
      {".import-running", ".manual.partial-x/pages/a.htm", 60, true},
      {".import-written", "manual/file.ind", 60, true},
  };
  for (const auto& c : cases) {
    const QString work = Path(QStringLiteral("library/") + QLatin1String(c.name));
    QDir().mkpath(work + "/manual");
    if (c.inside != nullptr) WriteFile(work + "/" + c.inside, "x");
    const time_t when = time(nullptr) - 60 * c.minutesAgo;
    const struct utimbuf times { when, when };
    ASSERT_EQ(utime(work.toLocal8Bit().constData(), &times), 0);
  }
  Window();
  for (const auto& c : cases)
    EXPECT_EQ(QDir(Path(QStringLiteral("library/") + QLatin1String(c.name))).exists(), c.stays) << c.name;
}

// The bar is busy until the importer's first progress line and then shows its
// count. Cancel asks the importer to stop and, when it does not (this one
// ignores SIGTERM), kills it a second later; either way the work folder goes with
// everything the importer wrote: OUT, its hidden folder beside OUT and its TMPDIR folders.
TEST_F(ShelfWindowTest, ImportShowsTheImportersProgressAndCancelLeavesNoFolder) {
  QDir().mkpath(Path("pages"));
  TfrmShelf& window = Window();
  auto* bar = window.Engine().Find<TSkProgressBar>("prg_import", ObjectKind::ProgressBar);
  ASSERT_NE(bar, nullptr);
  const QString started = Path("started");
  struct Case {
    const char* name;
    std::string onTerm;  // the stand-in's answer to SIGTERM
  };
  const Case cases[] = {
      {"stops on SIGTERM", "trap 'exit 3' TERM\n"},
      {"ignores SIGTERM", "trap '' TERM\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(started);
    Importer(c.onTerm +
             "test \"$3\" = --progress || exit 9\n"
             "case \"$TMPDIR\" in \"$(dirname \"$2\")\"*) ;; *) exit 9 ;; esac\n"
             "mkdir -p \"$2/pages\" \"$(dirname \"$2\")/.manual.partial-1\" \"$TMPDIR/unpacked\"\n"
             "touch \"" +
             started.toStdString() +
             "\"\n"
             "while [ ! -e \"$2/go\" ]; do sleep 0.05; done\n"
             "echo 'progress 0 8' >&2; echo 'progress 6 8' >&2; echo 'working'\n"
             "while :; do sleep 0.05; done\n");
    window.ImportSource(Path("pages"));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(started); }));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), 0);  // busy: nothing counted yet
    ASSERT_EQ(LibraryFolders().size(), 1);
    WriteFile(Path("library/" + LibraryFolders()[0] + "/manual/go"), "");
    ASSERT_TRUE(WaitFor([&] { return bar->value() == 6; }));
    EXPECT_EQ(bar->maximum(), 8);
    window.Engine().RunAction("shelf_cancel");
    EXPECT_FALSE(window.Import().Running());
    EXPECT_TRUE(LibraryFolders().isEmpty()) << LibraryFolders().join(' ').toStdString();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(window.Entries().empty());
  }
}

TEST(ShelfImportNames, NamesComeFromTheSourceAndNeverTakeAnExistingFolder) {
  QTemporaryDir library;
  QDir(library.path()).mkpath("Help");
  QDir(library.path()).mkpath("Help (2)");
  struct Case {
    QString source;
    QString name;
  };
  const Case cases[] = {{"/data/Help.chm", "Help (3)"},
                        {"/data/Other.CHM", "Other"},
                        {"/data/pages/", "pages"},
                        {"/data/.hidden.chm", "manual.hidden"}};
  for (const Case& c : cases)
    EXPECT_EQ(ShelfImport::ManualName(c.source, library.path()), c.name) << c.source.toStdString();
}

}  // namespace
}  // namespace folio
