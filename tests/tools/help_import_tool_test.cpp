// folio-import on help sets: the compiled help file built by chmcmd from the
// small project in help-project/cp1251 (see help-project/make-chm) and that
// project's own folder. The manuals they make are read back from their files,
// their screens built with folio-inspect and checked with folio-check; damaged
// compiled files must fail cleanly.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "../core/test_support.h"
#include "core/kinds/contents_file.h"
#include "tools/progress_lines.h"
#include "tools/tool_run.h"

namespace folio::test {
namespace {

namespace fs = std::filesystem;

const fs::path kProjects = FOLIO_HELP_PROJECTS;

// Every entry of the folder, for telling that a failed run left nothing behind.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class HelpImportTest : public ::testing::Test {
 protected:
  ToolRun Import(const fs::path& source) { return Start(FOLIO_IMPORT, {Q(source), Q(out_)}); }
  std::string Read(const std::string& relative) const { return ReadFile((out_ / relative).string()); }

  TempDir dir_;
  fs::path out_ = fs::path(dir_.Native()) / "out";
};

// The compiled file and the project folder it was compiled from make the same
// manual: the tree of the .hhc with its heading and anchor, the keyword index
// page, the title and default page of the project, the pages in Windows-1251.
TEST_F(HelpImportTest, CompiledFileAndProjectFolderGiveTheirTreeIndexTitleAndStart) {
  for (const fs::path& source : {kProjects / "cp1251.chm", kProjects / "cp1251"}) {
    SCOPED_TRACE(source.string());
    fs::remove_all(out_);
    const ToolRun run = Import(source);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const std::string summary = run.out.toStdString();
    EXPECT_NE(summary.find("title: Насос НЦ-12: ремонт"), std::string::npos) << summary;
    EXPECT_NE(summary.find("opens on start.htm"), std::string::npos) << summary;
    EXPECT_NE(
        summary.find("tree from toc.hhc: 6 entries, 3 levels; 0 entries lead to no page; 1 pages not in it"),
        std::string::npos)
        << summary;
    EXPECT_NE(summary.find("keyword index from keywords.hhk: 3 keywords in pages/keywords.htm"),
              std::string::npos)
        << summary;
    // faults.htm declares no charset: read in the code page of the set's language (Russian).
    EXPECT_NE(summary.find("pages that declare no encoding are windows-1251 (its language): 1"),
              std::string::npos)
        << summary;

    const std::vector<ContentsLine> tree = ParseContentsFile(Read("contents.txt"));
    const std::vector<ContentsLine> expected = {
        {0, Cp("Введение"), "pages\\start.htm", "page.bmp"},
        {0, Cp("Насос"), "", "book.bmp"},
        {1, Cp("Устройство"), "pages\\pump\\overview.htm", "page.bmp"},
        {1, Cp("Замена уплотнения"), "pages\\pump\\seal.htm", "book.bmp"},
        {2, Cp("Проверка после замены"), "pages\\pump\\seal.htm#check", "page.bmp"},
        {0, Cp("Неисправности"), "pages\\faults.htm", "page.bmp"}};
    EXPECT_EQ(tree, expected);

    // The keyword index: a keyword with one page is its link, one with two lists
    // both under their own names, a sub-keyword nests under its keyword.
    const std::string keywords = Read("pages/keywords.htm");
    EXPECT_NE(keywords.find("<li><a href=\"pump/overview.htm\">" + Cp("крыльчатка") + "</a>"),
              std::string::npos)
        << keywords;
    EXPECT_NE(keywords.find(Cp("уплотнение: <a href=\"pump/seal.htm\">Замена уплотнения</a>; "
                               "<a href=\"faults.htm\">Неисправности</a><ul>")),
              std::string::npos)
        << keywords;
    EXPECT_NE(keywords.find("<a href=\"pump/seal.htm#check\">" + Cp("проверка &amp; течь") + "</a>"),
              std::string::npos);
    EXPECT_NE(Read("pages/pump/overview.htm").find(Cp("Насос состоит из корпуса")), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(out_ / "pages" / "img" / "pump.png"));
    // The page that declared nothing keeps its Windows-1251 text as it was.
    EXPECT_NE(Read("pages/faults.htm").find(Cp("Насос не качает")), std::string::npos);
    // The keyword page is in the search index, so the search finds keywords too.
    EXPECT_NE(Read("file.ind").find("pages\\keywords.htm#:#" + Cp("Указатель")), std::string::npos);
  }
}

// A UTF-8 set in English: the UTF-8 title and pages converted, the page that
// declares nothing read as Windows-1252 (the code page of its language), the
// screens and the keyword page in English.
TEST_F(HelpImportTest, AnEnglishUtf8SetReadsUndeclaredPagesInItsLanguagesCodePage) {
  const ToolRun run = Import(kProjects / "utf8.chm");
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  const std::string summary = run.out.toStdString();
  EXPECT_NE(summary.find("title: Pump guide — насос"), std::string::npos) << summary;
  EXPECT_NE(summary.find("language of the screens: English"), std::string::npos) << summary;
  EXPECT_NE(summary.find("2 pages (utf-8 1, windows-1252 1)"), std::string::npos) << summary;
  EXPECT_NE(summary.find("pages that declare no encoding are windows-1252 (its language): 1"),
            std::string::npos)
      << summary;
  EXPECT_NE(Read("pages/cafe.htm").find("Bonjour, caf&#233;."), std::string::npos);
  EXPECT_NE(Read("pages/index.htm").find(Cp("Насос — pump; the arrow &#8594; stays.")), std::string::npos)
      << Read("pages/index.htm");
  const std::vector<ContentsLine> expected = {{0, "Guide -> start", "pages\\index.htm", "book.bmp"},
                                              {1, "Cafe", "pages\\cafe.htm", "page.bmp"}};
  EXPECT_EQ(ParseContentsFile(Read("contents.txt")), expected);
  const std::string keywords = Read("pages/keywords.htm");
  EXPECT_NE(keywords.find("<title>Index</title>"), std::string::npos);
  EXPECT_NE(keywords.find("<li><a href=\"index.htm\">" + Cp("насос") + "</a>"), std::string::npos)
      << keywords;
  const ToolRun index = Start(FOLIO_INSPECT, {"--data", Q(out_), "struct_tesaurus.txt"});
  const QJsonObject window = QJsonDocument::fromJson(index.out.toUtf8()).object();
  EXPECT_EQ(ObjectNamed(window, "lbl_term")["caption"].toString(), "Keyword:");
}

// The viewer's own screens: the start screen opens the default page, the page
// screen has the index button, the index window shows the keyword page, and
// the whole manual checks clean.
TEST_F(HelpImportTest, TheViewerShowsTheIndexWindowAndTheManualChecksClean) {
  ASSERT_EQ(Import(kProjects / "cp1251.chm").exitCode, 0);
  const ToolRun show = Start(FOLIO_INSPECT, {"--data", Q(out_), "struct_show.txt"});
  ASSERT_EQ(show.exitCode, 0) << show.errors.toStdString();
  const QJsonObject screen = QJsonDocument::fromJson(show.out.toUtf8()).object();
  EXPECT_EQ(screen["messages"].toArray(), QJsonArray{});
  EXPECT_EQ(ObjectNamed(screen, "btn_index")["caption"].toString(), QString::fromUtf8("Указатель"));
  EXPECT_EQ(ObjectNamed(screen, "tree")["entries"].toInt(), 6);

  // The start screen counts the pages as the search index and the shelf do:
  // the five imported ones and the keyword index page.
  const ToolRun start = Start(FOLIO_INSPECT, {"--data", Q(out_), "struct_main.txt"});
  ASSERT_EQ(start.exitCode, 0) << start.errors.toStdString();
  const QJsonObject main = QJsonDocument::fromJson(start.out.toUtf8()).object();
  const std::string searchIndex = Read("file.ind");
  EXPECT_EQ(std::count(searchIndex.begin(), searchIndex.end(), '\n'), 6) << searchIndex;
  EXPECT_TRUE(
      ObjectNamed(main, "pages_line")["caption"].toString().startsWith(QString::fromUtf8("Страниц: 6 ")))
      << ObjectNamed(main, "pages_line")["caption"].toString().toStdString();

  const ToolRun index = Start(FOLIO_INSPECT, {"--data", Q(out_), "--wait", "200", "struct_tesaurus.txt"});
  ASSERT_EQ(index.exitCode, 0) << index.errors.toStdString();
  const QJsonObject window = QJsonDocument::fromJson(index.out.toUtf8()).object();
  EXPECT_EQ(window["messages"].toArray(), QJsonArray{});
  EXPECT_EQ(ObjectNamed(window, "html_see")["title"].toString(), QString::fromUtf8("Указатель"));

  const ToolRun check = Start(FOLIO_CHECK, {Q(out_)});
  EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
  EXPECT_EQ(check.out, "0 errors, 0 warnings\n");
}

// A manual made from plain pages has no index: no button, no index window.
TEST_F(HelpImportTest, PlainPagesGetNoIndexWindow) {
  dir_.Write("plain/index.html", "<html><head><title>Plain</title></head><body><p>Text.</p></body></html>\n");
  ASSERT_EQ(Import(fs::path(dir_.Native()) / "plain").exitCode, 0);
  const ToolRun show = Start(FOLIO_INSPECT, {"--data", Q(out_), "struct_show.txt"});
  const QJsonObject screen = QJsonDocument::fromJson(show.out.toUtf8()).object();
  EXPECT_EQ(screen["messages"].toArray(), QJsonArray{});
  EXPECT_TRUE(ObjectNamed(screen, "btn_index").isEmpty());
  EXPECT_TRUE(ObjectNamed(screen, "btn_find").contains("caption"));
  const ToolRun check = Start(FOLIO_CHECK, {Q(out_)});
  EXPECT_EQ(check.out, "0 errors, 0 warnings\n");
}

// A compiled file's progress counts its files unpacked, then the files written;
// the total is set again once they are counted, and its unpacked copy (in
// TMPDIR) is gone at the end.
TEST_F(HelpImportTest, ProgressCountsUnpackingThenWritingAndTheUnpackedCopyGoes) {
  const fs::path temporary = fs::path(dir_.Native()) / "tmp";
  fs::create_directories(temporary);
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("TMPDIR", Q(temporary));
  process.setProcessEnvironment(environment);
  process.start(FOLIO_IMPORT, {Q(kProjects / "cp1251.chm"), Q(out_), "--progress"});
  ASSERT_TRUE(process.waitForFinished(120000));
  const QString errors = QString::fromUtf8(process.readAllStandardError());
  ASSERT_EQ(process.exitCode(), 0) << errors.toStdString();
  const std::vector<ProgressStep> steps = ProgressSteps(errors);
  ExpectProgressUpToTotal(steps);
  std::vector<long long> totals;
  for (const ProgressStep& step : steps)
    if (totals.empty() || totals.back() != step.second) totals.push_back(step.second);
  EXPECT_LE(totals.size(), 2U);
  // Every file unpacked is one step, and every file written another.
  long long written = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out_ / "pages"))
    written += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(steps.back().second, 2 * (written - 1) + 1);  // the keyword page is made, not unpacked
  EXPECT_TRUE(fs::is_empty(temporary));
}

// A damaged compiled file: cut short, its header, directory or compression
// data changed, or not a .chm at all. Each is refused with exit 2 and a message naming the file,
// and neither OUT nor a half-written folder beside it is left.
TEST_F(HelpImportTest, ADamagedCompiledFileFailsWithoutLeavingAManual) {
  const std::string whole = ReadFile((kProjects / "cp1251.chm").string());
  ASSERT_GT(whole.size(), 4096u);
  const auto flipped = [&](std::size_t at) {
    std::string bytes = whole;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    return bytes;
  };
  // Places found by what stands there, not by fixed offsets.
  const auto at = [&](std::string_view signature) {
    const std::size_t found = whole.find(signature);
    EXPECT_NE(found, std::string::npos) << signature;
    return found == std::string::npos ? 0 : found;
  };
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut-last-byte.chm", whole.substr(0, whole.size() - 1)},
      {"cut-half.chm", whole.substr(0, whole.size() / 2)},
      {"cut-header.chm", whole.substr(0, 96)},
      {"flipped-signature.chm", flipped(at("ITSF"))},
      {"flipped-directory-header.chm", flipped(at("ITSP"))},
      {"flipped-directory-chunk.chm", flipped(at("PMGL"))},
      {"flipped-compression-data.chm", flipped(at("LZXC"))},
      {"empty.chm", ""},
      {"text.chm", "<html><body>not compiled</body></html>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path source = fs::path(dir_.Native()) / "in" / c.name;
    dir_.Write(std::string("in/") + c.name, c.bytes);
    const ToolRun run = Import(source);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.startsWith("folio-import: ")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.name))) << run.errors.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(Entries(dir_.Native()), std::vector<std::string>{"in"});
    fs::remove_all(out_);
  }
  // A failure found while the manual is being written (a project without
  // pages) removes the half-written folder beside OUT too.
  dir_.Write("in/project/help.hhp", "[OPTIONS]\nTitle=Empty\n");
  const ToolRun empty = Import(fs::path(dir_.Native()) / "in" / "project");
  EXPECT_EQ(empty.exitCode, 2);
  EXPECT_TRUE(empty.errors.contains("no HTML pages")) << empty.errors.toStdString();
  EXPECT_EQ(Entries(dir_.Native()), std::vector<std::string>{"in"});
}

}  // namespace
}  // namespace folio::test
