// folio-import seen from outside: a small folder of pages from elsewhere is
// imported, and the manual it makes is read back from its files, opened with
// folio-inspect as the viewer builds it, and searched with folio-search.

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "../core/test_support.h"
#include "core/kinds/contents_file.h"
#include "core/search/search_index.h"
#include "tools/progress_lines.h"
#include "tools/tool_run.h"

namespace folio::test {
namespace {

namespace fs = std::filesystem;

// A folder as pages saved from elsewhere come: UTF-8 with and without a
// declaration, Latin-1, nested folders, a name the manual cannot keep, a page
// with no title, a picture and links between them.
class ImportToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    src_ = fs::path(dir_.Native()) / "src";
    out_ = fs::path(dir_.Native()) / "out";
    dir_.Write("src/index.html",
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Справка → обзор</title></head>\n"
               "<body><h1>Справка</h1><p>Стрелка → и евро €.</p>\n"
               "<p><a href=\"guide/start.htm\">Начало</a> <a href=\"guide/a;b.htm#x\">Дальше</a>"
               " <a href=\"guide/\">Папка</a></p>\n"
               "<img src=\"pics/logo.png\" alt=\"logo\"></body></html>\n");
    dir_.Write("src/guide/start.htm",
               "<html><head><title>Начало работы</title></head><body>"
               "<p>Проверка напряжения питания.</p><a href=\"../index.html\">Назад</a></body></html>\n");
    dir_.Write("src/guide/a;b.htm", "<html><body><p>Без заголовка и без названия.</p></body></html>\n");
    dir_.Write("src/guide/deep/latin.html",
               "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
               "<title>Caf\xE9 notes</title></head><body><p>Bonjour, caf\xE9.</p></body></html>\n");
    dir_.Write("src/guide/deep/style.css", "@import url(\"base.css\");\np { margin: 0 }\n");
    dir_.Write("src/guide/deep/base.css", "body { color: #222 }\n");
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(QColor(31, 122, 107));
    fs::create_directories(src_ / "pics");
    ASSERT_TRUE(logo.save(Q(src_ / "pics" / "logo.png"), "PNG"));
  }

  ToolRun Import(const QStringList& extra = {}) {
    return Start(FOLIO_IMPORT, QStringList{Q(src_), Q(out_)} + extra);
  }

  std::string Read(const std::string& relative) const { return ReadFile((out_ / relative).string()); }

  // Starts "folio-import SRC OUT --progress" with each of `outputs` (standard
  // output, standard error) on `channel`, without waiting; its pid, or -1.
  pid_t SpawnImport(std::initializer_list<int> outputs, int channel) const {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int output : outputs) posix_spawn_file_actions_adddup2(&actions, channel, output);
    const std::string program = FOLIO_IMPORT;
    const std::string source = src_.string();
    const std::string target = out_.string();
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(source.c_str()),
                          const_cast<char*>(target.c_str()), const_cast<char*>("--progress"), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
  }

  TempDir dir_;
  fs::path src_;
  fs::path out_;
};

TEST_F(ImportToolTest, WritesPagesInWindows1251WithIndexContentsAndPictures) {
  const ToolRun run = Import();
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_TRUE(run.out.contains("pages: 4; pictures: 1; other files: 2")) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("encodings converted to windows-1251: 4 pages (iso-8859-1 1, utf-8 3)"))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("seconds: ")) << run.out.toStdString();

  // The page: Windows-1251 bytes, the arrow as a numeric reference, the euro sign
  // as its byte, the declaration rewritten, the renamed page's link rewritten.
  const std::string index = Read("pages/index.html");
  // The title as the viewer shows it (Windows-1251 text): a stand-in for the arrow.
  EXPECT_NE(index.find(Cp("<title>Справка -&gt; обзор</title>")), std::string::npos);
  EXPECT_NE(index.find(Cp("Стрелка &#8594; и евро €.")), std::string::npos);
  EXPECT_NE(index.find("<meta charset=\"windows-1251\">"), std::string::npos);
  EXPECT_EQ(index.find("\xE2\x86\x92"), std::string::npos);  // no UTF-8 left
  EXPECT_NE(index.find("href=\"guide/a_b.htm#x\""), std::string::npos);
  EXPECT_NE(index.find("href=\"guide/start.htm\""), std::string::npos);
  // A folder leads to its page: with no index page there, its first page.
  EXPECT_NE(index.find("href=\"guide/a_b.htm\">" + Cp("Папка")), std::string::npos);
  // Every link of the page leads to a file of the manual.
  for (const std::string target : {"guide/a_b.htm", "guide/start.htm", "pics/logo.png"}) {
    EXPECT_TRUE(fs::is_regular_file(out_ / "pages" / target)) << target;
  }
  const std::string latin = Read("pages/guide/deep/latin.html");
  EXPECT_NE(latin.find("charset=windows-1251"), std::string::npos);
  EXPECT_NE(latin.find("Bonjour, caf&#233;."), std::string::npos);
  EXPECT_EQ(Read("pages/guide/deep/style.css"), "body { color: #222 }\n\n\np { margin: 0 }\n");

  // The search index as the viewer reads it: one page per line, its title; a page
  // without a title or heading is named by its file.
  std::vector<std::string> index_lines;
  for (const std::string& line : SplitIndexLines(Read("file.ind"))) {
    const SearchIndexLine parsed = ParseIndexLine(line);
    index_lines.push_back(Cp1251ToUtf8(parsed.file + "|" + parsed.title));
  }
  EXPECT_EQ(index_lines, (std::vector<std::string>{
                             "pages\\guide\\a_b.htm|a_b.htm", "pages\\guide\\deep\\latin.html|Cafe notes",
                             "pages\\guide\\start.htm|Начало работы", "pages\\index.html|Справка -> обзор"}));

  // The contents as the viewer places it: the top page first, the folder under
  // the page standing for it (its first page, no index page there).
  const ContentsModel contents = PlaceContents(ParseContentsFile(Read("contents.txt")));
  std::vector<std::string> tree;
  for (const ContentsNode& node : contents.nodes) {
    tree.push_back(std::string(static_cast<std::size_t>(node.depth), '.') + Cp1251ToUtf8(node.caption) + "|" +
                   Cp1251ToUtf8(contents.entries[static_cast<std::size_t>(node.entry)].file));
  }
  EXPECT_EQ(tree,
            (std::vector<std::string>{"Справка -> обзор|pages\\index.html", "a_b.htm|pages\\guide\\a_b.htm",
                                      ".Начало работы|pages\\guide\\start.htm",
                                      ".Cafe notes|pages\\guide\\deep\\latin.html"}));
  EXPECT_TRUE(fs::is_regular_file(out_ / "interface.dat"));
}

TEST_F(ImportToolTest, TheViewerBuildsTheScreensAndShowsThePages) {
  ASSERT_EQ(Import({"--title", "Справочник мастера"}).exitCode, 0);

  const ToolRun start = Start(FOLIO_INSPECT, {"--data", Q(out_), "struct_main.txt"});
  ASSERT_EQ(start.exitCode, 0) << start.errors.toStdString();
  const QJsonObject main = QJsonDocument::fromJson(start.out.toUtf8()).object();
  EXPECT_EQ(main["messages"].toArray(), QJsonArray{});
  EXPECT_EQ(ObjectNamed(main, "manual_title")["caption"].toString(), QString::fromUtf8("Справочник мастера"));
  EXPECT_EQ(main["window"].toObject()["caption"].toString(), QString::fromUtf8("Справочник мастера"));

  const ToolRun show =
      Start(FOLIO_INSPECT, {"--data", Q(out_), "--run", "html_load*html_see*pages\\index.html", "--wait",
                            "300", "struct_show.txt"});
  ASSERT_EQ(show.exitCode, 0) << show.errors.toStdString();
  const QJsonObject screen = QJsonDocument::fromJson(show.out.toUtf8()).object();
  EXPECT_EQ(screen["messages"].toArray(), QJsonArray{});  // the picture and the contents were found
  const QJsonObject view = ObjectNamed(screen, "html_see");
  EXPECT_EQ(view["title"].toString(), QString::fromUtf8("Справка -> обзор"));
  const QJsonObject tree = ObjectNamed(screen, "tree");
  EXPECT_EQ(tree["entries"].toInt(), 4);
  EXPECT_EQ(tree["caption"].toString(), QString::fromUtf8("Справка -> обзор"));

  // The link to the renamed page, followed as the view follows it.
  const ToolRun followed =
      Start(FOLIO_INSPECT,
            {"--data", Q(out_), "--run", "html_load*html_see*pages\\guide\\a_b.htm", "struct_show.txt"});
  const QJsonObject next = QJsonDocument::fromJson(followed.out.toUtf8()).object();
  EXPECT_EQ(next["messages"].toArray(), QJsonArray{});
  EXPECT_EQ(ObjectNamed(next, "tree")["file"].toString(), "pages\\guide\\a_b.htm");
}

TEST_F(ImportToolTest, TheViewersSearchFindsTheImportedPages) {
  ASSERT_EQ(Import().exitCode, 0);
  const ToolRun cyrillic = Start(FOLIO_SEARCH, {Q(out_), QString::fromUtf8("НАПРЯЖЕНИЯ питания")});
  EXPECT_EQ(cyrillic.exitCode, 0) << cyrillic.errors.toStdString();
  EXPECT_EQ(cyrillic.out, QString::fromUtf8("Начало работы\tpages\\guide\\start.htm\n"));
  const ToolRun latin = Start(FOLIO_SEARCH, {Q(out_), "bonjour"});
  EXPECT_EQ(latin.out, QString::fromUtf8("Cafe notes\tpages\\guide\\deep\\latin.html\n"));
  const ToolRun titles =
      Start(FOLIO_SEARCH, {"--titles", "contents.txt", Q(out_), QString::fromUtf8("работы")});
  EXPECT_EQ(titles.out, QString::fromUtf8("Начало работы\tpages\\guide\\start.htm\n"));
}

// The imported manual checks clean: every screen of the template builds without
// a message or an unknown key, and every page, link and picture is found. A link
// that was broken in the source is the one finding, on its own page and line.
TEST_F(ImportToolTest, TheImportedManualChecksCleanApartFromLinksBrokenInTheSource) {
  ASSERT_EQ(Import().exitCode, 0);
  const ToolRun clean = Start(FOLIO_CHECK, {Q(out_)});
  EXPECT_EQ(clean.exitCode, 0) << clean.out.toStdString();
  EXPECT_EQ(clean.out, "0 errors, 0 warnings\n");

  dir_.Write(
      "src/guide/broken.htm",
      "<html><head><title>Broken</title></head><body>\n<p><a href=\"gone.htm\">gone</a></p></body></html>\n");
  fs::remove_all(out_);
  ASSERT_EQ(Import().exitCode, 0);
  const ToolRun broken = Start(FOLIO_CHECK, {Q(out_)});
  EXPECT_EQ(broken.exitCode, 1);
  const QStringList lines = broken.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2) << broken.out.toStdString();
  EXPECT_TRUE(lines[0].startsWith("pages/guide/broken.htm:2: error: ")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains("gone.htm")) << lines[0].toStdString();
}

// A set of several books: the top folder holds folders only. The manual opens
// on the first book's page and checks clean.
TEST_F(ImportToolTest, ATopFolderWithoutPagesOpensOnItsFirstBook) {
  const fs::path books = fs::path(dir_.Native()) / "handbook" / "html";
  dir_.Write(
      "handbook/html/beta/index.html",
      "<html><head><title>Start | Beta 2</title></head><body><a href=\"more.html\">more</a></body></html>\n");
  dir_.Write("handbook/html/beta/more.html",
             "<html><head><title>More | Beta 2</title></head><body>y</body></html>\n");
  dir_.Write(
      "handbook/html/alpha/guide.html",
      "<html><head><title>Guide | Alpha 1.0</title></head><body><a href=\"../beta/index.html\">beta</a>"
      "<a href=\"intro.html\">intro</a></body></html>\n");
  dir_.Write("handbook/html/alpha/intro.html",
             "<html><head><title>Intro | Alpha 1.0</title></head><body>x</body></html>\n");
  const ToolRun run = Start(FOLIO_IMPORT, {Q(books), Q(out_)});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // The books share no title words, and "html" says nothing: the folder above names the set.
  EXPECT_NE(run.out.toStdString().find("title: handbook\n"), std::string::npos) << run.out.toStdString();
  // No ending is shared by the whole set; each book drops its own.
  const std::string contents = Read("contents.txt");
  EXPECT_NE(contents.find("Guide;pages\\alpha\\guide.html"), std::string::npos) << contents;
  EXPECT_NE(contents.find("Intro;pages\\alpha\\intro.html"), std::string::npos) << contents;
  EXPECT_NE(contents.find("Start;pages\\beta\\index.html"), std::string::npos) << contents;
  EXPECT_NE(Read("pages/alpha/intro.html").find("<title>Intro</title>"), std::string::npos);
  const ToolRun check = Start(FOLIO_CHECK, {Q(out_)});
  EXPECT_EQ(check.out, "0 errors, 0 warnings\n");
  const ToolRun start =
      Start(FOLIO_INSPECT, {"--data", Q(out_), "--run", "go_main", "--wait", "300", "struct_show.txt"});
  ASSERT_EQ(start.exitCode, 0) << start.errors.toStdString();
  const QJsonObject screen = QJsonDocument::fromJson(start.out.toUtf8()).object();
  EXPECT_EQ(screen["messages"].toArray(), QJsonArray{});
  EXPECT_EQ(ObjectNamed(screen, "tree")["entries"].toInt(), 4);
}

// A Debian-style guide: its index page has a language in its name and holds
// the contents (chapters, and sections at anchors of their pages), its pages
// are English, and a binary file is named as a page.
TEST_F(ImportToolTest, TheGuidesOwnContentsGivesTheTreeAndItsLanguageTheScreens) {
  const fs::path guide = fs::path(dir_.Native()) / "guide";
  dir_.Write("guide/index.en.html",
             "<html lang=\"en\"><head><title>Packaging Guide</title></head><body><div class=\"toc\"><dl>"
             "<dt><a href=\"start.en.html\">1. Start</a></dt><dd><dl>"
             "<dt><a href=\"start.en.html#tools\">1.1. Tools</a></dt><dt><a href=\"start.en.html#help\">1.2. "
             "Help</a>"
             "</dt></dl></dd><dt><a href=\"build.en.html\">2. Build</a></dt></dl></div></body></html>\n");
  dir_.Write("guide/start.en.html",
             "<html lang=\"en\"><head><title>Chapter 1. Start</title></head><body><h2 id=\"tools\">Tools</h2>"
             "<p>x</p><h2 id=\"help\">Help</h2><a href=\"build.en.html\">Next</a></body></html>\n");
  dir_.Write("guide/build.en.html",
             "<html lang=\"en\"><head><title>Chapter 2. Build</title></head><body>y</body></html>\n");
  dir_.Write("guide/data.htm", std::string("MZ\x90\0\x03\0\0\0\x04\0", 10));
  // Debian links each page's plain name to its language's page; the appendix
  // reaches the chapter through that name.
  for (const char* name : {"index", "start", "build", "appendix"}) {
    fs::create_symlink(std::string(name) + ".en.html", guide / (std::string(name) + ".html"));
  }
  dir_.Write("guide/appendix.en.html",
             "<html lang=\"en\"><head><title>Appendix</title><link rel=\"stylesheet\" href=\"../style.css\">"
             "</head><body>z <a href=\"build.html#x\">b</a>"
             "</body></html>\n");
  const ToolRun run = Start(FOLIO_IMPORT, {Q(guide), Q(out_)});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  const std::string summary = run.out.toStdString();
  EXPECT_NE(summary.find("title: Packaging Guide"), std::string::npos) << summary;
  EXPECT_NE(summary.find("language of the screens: English"), std::string::npos) << summary;
  EXPECT_NE(summary.find("tree from index.en.html's contents: 6 entries, 2 levels; 1 pages placed by folder"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("index page with a language suffix taken as its folder's page: index.en.html"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("data.htm (NUL bytes)"), std::string::npos) << summary;
  EXPECT_NE(summary.find("symbolic links to files of the folder, imported once as the file they name: 4"),
            std::string::npos)
      << summary;
  // The style sheet beside the guide's folder is not in the manual, and the summary says so.
  EXPECT_NE(
      summary.find("warning: 1 links lead to 1 files above SRC, which the manual cannot show (import the "
                   "folder above to keep them):\n    above SRC: ../style.css (1 links)\n"),
      std::string::npos)
      << summary;
  EXPECT_EQ(Read("contents.txt"),
            "Packaging Guide;pages\\index.en.html;book.bmp\r\n"
            "1. Start;pages\\start.en.html;book.bmp\r\n"
            "\t1.1. Tools;pages\\start.en.html#tools;page.bmp\r\n"
            "\t1.2. Help;pages\\start.en.html#help;page.bmp\r\n"
            "2. Build;pages\\build.en.html;page.bmp\r\n"
            "Appendix;pages\\appendix.en.html;page.bmp\r\n");
  EXPECT_EQ(Read("pages/data.htm"), std::string("MZ\x90\0\x03\0\0\0\x04\0", 10));  // copied as it is
  EXPECT_EQ(Read("file.ind").find("data.htm"), std::string::npos);
  // Each page once: the links are neither copied nor indexed, and a link to one
  // leads to the page it names.
  EXPECT_FALSE(fs::exists(out_ / "pages" / "start.html"));
  EXPECT_EQ(Read("file.ind").find("start.html"), std::string::npos);
  EXPECT_NE(Read("pages/appendix.en.html").find("<a href=\"build.en.html#x\">"), std::string::npos);
  // The checker, which takes every .htm file for a page, notes that the search
  // does not list the binary one, and finds the link above SRC the import
  // warned of; nothing else.
  const ToolRun check = Start(FOLIO_CHECK, {Q(out_)});
  EXPECT_EQ(check.out,
            "pages/appendix.en.html:1: error: link to \"../style.css\" leads nowhere\n"
            "pages/data.htm:0: warning: page is not listed in file.ind; the search will never find it\n"
            "1 error, 1 warning\n");

  // The page screen speaks English; a chapter entry opens its page at the anchor.
  const ToolRun shown =
      Start(FOLIO_INSPECT, {"--data", Q(out_), "--run", "html_load*html_see*pages\\start.en.html#help",
                            "--wait", "300", "struct_show.txt"});
  ASSERT_EQ(shown.exitCode, 0) << shown.errors.toStdString();
  const QJsonObject screen = QJsonDocument::fromJson(shown.out.toUtf8()).object();
  EXPECT_EQ(screen["messages"].toArray(), QJsonArray{});
  EXPECT_EQ(ObjectNamed(screen, "tree")["file"].toString(), "pages\\start.en.html#help");
  EXPECT_EQ(ObjectNamed(screen, "tree")["entries"].toInt(), 6);
  EXPECT_TRUE(shown.out.contains("\"Search\"")) << shown.out.left(2000).toStdString();

  // --lang overrides the pages' language.
  fs::remove_all(out_);
  const ToolRun russian = Start(FOLIO_IMPORT, {Q(guide), Q(out_), "--lang", "ru"});
  ASSERT_EQ(russian.exitCode, 0) << russian.errors.toStdString();
  EXPECT_NE(russian.out.toStdString().find("language of the screens: Russian (--lang)"), std::string::npos);
  EXPECT_EQ(Start(FOLIO_IMPORT, {Q(guide), Q(out_), "--lang", "de"}).exitCode, 2);
}

TEST_F(ImportToolTest, RefusesBadFoldersWithAClearMessage) {
  struct Case {
    QStringList arguments;
    QString message;
  };
  dir_.Write("full/keep.txt", "x");
  const std::vector<Case> cases = {
      {{Q(src_ / "nowhere"), Q(out_)}, "not a folder"},
      {{Q(src_), Q(fs::path(dir_.Native()) / "full")}, "OUT is not empty"},
      {{Q(src_), Q(src_ / "inside")}, "must not lie inside each other"},
      {{Q(src_ / "pics"), Q(out_)}, "no HTML pages"},
      {{Q(src_)}, "usage"},
      {{Q(src_), Q(out_), "--title"}, "usage"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Start(FOLIO_IMPORT, c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
  }
  EXPECT_FALSE(fs::exists(out_));
  EXPECT_FALSE(fs::exists(src_ / "inside"));
}

// --progress counts each file of the folder and then the finished manual; the
// summary stays on stdout, and without the option no progress line is printed.
TEST_F(ImportToolTest, ProgressCountsEachFileAndEndsOnItsTotal) {
  long long files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src_))
    files += entry.is_regular_file() ? 1 : 0;
  const ToolRun run = Import({"--progress"});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_TRUE(run.out.contains("Open it with")) << run.out.toStdString();
  EXPECT_FALSE(run.out.contains("progress"));
  const std::vector<ProgressStep> steps = ProgressSteps(run.errors);
  ExpectProgressUpToTotal(steps);
  ASSERT_EQ(steps.size(), static_cast<std::size_t>(files + 2));  // 0, each file, the manual
  for (const ProgressStep& step : steps) EXPECT_EQ(step.second, files + 1);

  fs::remove_all(out_);
  const ToolRun quiet = Import();
  ASSERT_EQ(quiet.exitCode, 0) << quiet.errors.toStdString();
  EXPECT_TRUE(ProgressSteps(quiet.errors).empty()) << quiet.errors.toStdString();
}

// SIGTERM in the middle of an import stops it at its next step with exit 3, and
// neither OUT nor the hidden folder it was being written in is left. Its stderr
// is a pipe of one page that the test leaves unread, so the importer waits at a
// progress line long before its last page and the signal surely comes mid-way.
TEST_F(ImportToolTest, ASignalStopsTheImportAndLeavesNothing) {
  for (int i = 0; i < 1500; ++i)
    dir_.Write("src/many/p" + std::to_string(i) + ".htm", "<html><title>P</title><p>x</p></html>\n");
  int errors[2];
  ASSERT_EQ(pipe2(errors, O_CLOEXEC), 0);
  fcntl(errors[0], F_SETPIPE_SZ, 4096);
  const pid_t pid = SpawnImport({STDERR_FILENO}, errors[1]);
  ASSERT_GT(pid, 0);
  close(errors[1]);
  std::string said;
  char buffer[256];
  ssize_t got = 0;
  while (said.find("progress") == std::string::npos && (got = read(errors[0], buffer, 32)) > 0)
    said.append(buffer, static_cast<std::size_t>(got));
  ASSERT_NE(said.find("progress"), std::string::npos) << said;
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  while ((got = read(errors[0], buffer, sizeof buffer)) > 0)
    said.append(buffer, static_cast<std::size_t>(got));
  close(errors[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), 3) << said.substr(said.size() > 300 ? said.size() - 300 : 0);
  EXPECT_NE(said.find("folio-import: stopped"), std::string::npos);
  EXPECT_LT(ProgressSteps(QString::fromStdString(said)).back().first, 1500);
  EXPECT_FALSE(fs::exists(out_));
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_.Native()))
    EXPECT_EQ(entry.path().filename(), "src");
}

// Output that nobody reads any more (the shelf that started the import died; it
// also asks for SIGTERM then) does not kill the import between two steps with
// its hidden folder left half-written: the writes fail and the import goes on.
TEST_F(ImportToolTest, OutputWithNoReaderDoesNotKillTheImport) {
  int channel[2];
  ASSERT_EQ(pipe2(channel, O_CLOEXEC), 0);
  close(channel[0]);  // the reader is gone before the first line
  const pid_t pid = SpawnImport({STDOUT_FILENO, STDERR_FILENO}, channel[1]);
  ASSERT_GT(pid, 0);
  close(channel[1]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists(out_ / "file.ind"));
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_.Native()))
    EXPECT_TRUE(entry.path().filename() == "src" || entry.path().filename() == "out") << entry.path();
}

}  // namespace
}  // namespace folio::test
