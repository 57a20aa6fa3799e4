// The search and thesaurus windows on a copy of the sample manual: the three
// scopes, the results panel, opening a hit, stopping a scan, and looking terms
// up in the glossary.

#include "app/search_window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

#include "app/main_window.h"
#include "app/viewer_setup.h"
#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "core/search/search_index.h"
#include "objects/html_display.h"
#include "objects/sk_edit_box.h"
#include "objects/sk_html.h"
#include "objects/sk_label.h"
#include "objects/sk_tree.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

namespace fs = std::filesystem;

// Test literals are UTF-8, while the manual's data and the search functions work in CP1251.
std::string Cp(std::string_view utf8) { return Utf8ToCp1251(utf8); }

// Each test works on its own temporary copy of the sample manual, so it may rewrite pages and the
// index. Open is separate from SetUp so that a test can write files before the window reads them.
// TearDown destroys the window before it detaches the sink, closes the archive and deletes the
// copy.
class SearchWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("FOLIO_INSTANCE", "search-window-test");
    // mkdtemp replaces the XXXXXX in the buffer itself and returns null on failure; the ASSERT
    // stops the test in that case.
    char pattern[] = "/tmp/folio-search-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // The recursive copy fills the new, empty folder with the whole sample manual.
    fs::copy(FOLIO_SAMPLE_MANUAL, folder_, fs::copy_options::recursive);
  }
  void TearDown() override {
    window_.reset();
    SetArchiveMessageSink(nullptr);
    CloseArchive();
    fs::remove_all(folder_);
  }

  // Opens the manual (after a test has changed its files) on the page screen.
  void Open() {
    // The folder is given with a trailing slash.
    SetProgramFolder(folder_.string() + "/");
    QDir::setCurrent(QString::fromStdString(folder_.string()));
    SetArchiveMessageSink(&platform_.Messages());
    window_ = std::make_unique<TfrmMain>(environment_);
    window_->show();
    // Opens intro.htm on the page screen, so the page view has a current page for the page-scope
    // and link tests.
    window_->MainActionHook({"go_main//html_load*html_see*pages\\intro.htm", 0, 0, 0});
  }
  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories((folder_ / relative).parent_path());
    // Written in binary mode so that CP1251 bytes and CRLF line ends reach the disk unchanged.
    std::ofstream(folder_ / relative, std::ios::binary) << bytes;
  }

  template <class T>
  T* Object(std::string_view name, ObjectKind kind) {
    QuietLookups quiet(*window_->SearchEngine());
    TSkObject* object = window_->SearchEngine()->GetComponent(name, kind);
    return object != nullptr ? dynamic_cast<T*>(object->Widget()) : nullptr;
  }
  QLineEdit* Edit() { return Object<QLineEdit>("edit_find", ObjectKind::EditBox); }
  QListWidget* List() { return Object<QListWidget>("list_rez", ObjectKind::ListBox); }
  QWidget* Panel() { return Object<QWidget>("panel_results", ObjectKind::ParentPanel); }
  QAbstractButton* Radio(std::string_view name) {
    return Object<QAbstractButton>(name, ObjectKind::RadioButton);
  }
  std::string Status() {
    // The label is dereferenced without a check, so a missing label_status ends the test.
    return Cp1251ToUtf8(FromQString(Object<TSkLabel>("label_status", ObjectKind::Label)->text()));
  }
  std::string Caption() {
    return Cp1251ToUtf8(FromQString(Object<QPushButton>("but_find", ObjectKind::Button)->text()));
  }
  TSkHtml* View() {
    QuietLookups quiet(window_->ShowEngine());
    return window_->ShowEngine().Find<TSkHtml>("html_see", ObjectKind::Html);
  }
  TSkTree* Tree() {
    QuietLookups quiet(window_->ShowEngine());
    return window_->ShowEngine().Find<TSkTree>("tree", ObjectKind::Tree);
  }

  void Search(std::string_view utf8, std::string_view scope) {
    // The length is passed explicitly because a string_view need not end with a null character.
    Edit()->setText(QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())));
    // An empty scope leaves the radio buttons as they are, which lets a test search with none
    // checked.
    if (!scope.empty()) Radio(scope)->setChecked(true);
    // The tests read the list right after this returns, so the search has finished by then.
    window_->SearchActionHook({"find_slovo", 0, 0, 0});
  }
  std::vector<std::string> ListedTitles() {
    std::vector<std::string> titles;
    for (int i = 0; i < List()->count(); ++i) titles.push_back(List()->item(i)->text().toStdString());
    return titles;
  }
  // What the scan gives for the manual's index, in the order the list shows.
  std::vector<std::string> ExpectedTitles(std::string_view utf8) {
    // Builds the expected list independently of the window: it reads file.ind, scans the pages it
    // lists for the CP1251 text, sorts as the window does and converts the titles to UTF-8.
    std::string index;
    LoadPackedFile(index, "file.ind");
    std::vector<SearchHit> hits = ScanPages(SplitIndexLines(index), Cp(utf8));
    SortSearchHits(hits);
    std::vector<std::string> titles;
    for (const SearchHit& hit : hits) titles.push_back(Cp1251ToUtf8(hit.title));
    return titles;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : platform_.Recorded().Messages()) texts.push_back(Cp1251ToUtf8(m.text));
    return texts;
  }
  // Types as the reader does: one key event per character, or Backspace.
  void Type(std::string_view utf8) {
    // Only key presses are sent, each with key code 0 and one character as its text.
    for (const QChar c : QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()))) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(Edit(), &press);
    }
  }
  void Erase() {
    // Sends one Backspace per remaining character until the box is empty.
    while (!Edit()->text().isEmpty()) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
      QCoreApplication::sendEvent(Edit(), &press);
    }
  }
  // Runs the event loop until the condition holds (false after ten seconds).
  template <class Condition>
  bool WaitFor(Condition condition) {
    // The condition is tested before the deadline, so a condition that already holds returns true
    // without running the event loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      QCoreApplication::processEvents();
      // The 5 ms pause keeps the loop from spinning while a delayed search is still pending.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  void Click(int row) {
    // Sets the current row and emits itemClicked by hand, doing both things a mouse click would
    // do.
    List()->setCurrentRow(row);
    emit List()->itemClicked(List()->item(row));
  }

  fs::path folder_;
  RecordingPlatform platform_;
  ViewerTables tables_ = MakeViewerTables();
  // Built from platform_ and tables_, so it must stay declared after them.
  EngineEnvironment environment_{platform_, tables_.kinds, tables_.commands};
  std::unique_ptr<TfrmMain> window_;
};

TEST_F(SearchWindowTest, GoFindOpensTheWindowAndAllPagesListsSortedHitsInAnyCase) {
  Open();
  window_->ShowActionHook({"go_find", 0, 0, 0});
  TfrmSearch& search = *window_->SearchWindow();
  ASSERT_TRUE(search.isVisible());
  EXPECT_TRUE(Panel()->isHidden());
  EXPECT_EQ(search.focusWidget(), Edit());
  const int shortHeight = search.height();

  // Searching with an empty box only sets the status text.
  Search("", "radio_all");
  EXPECT_EQ(Status(), "Введите текст");

  // The query is upper case while the expected scan uses lower case, so matching ignores case.
  Search("НАПРЯЖЕНИЕ", "radio_all");
  const std::vector<std::string> titles = ListedTitles();
  EXPECT_EQ(titles, ExpectedTitles("напряжение"));
  EXPECT_GT(titles.size(), 5u);
  // The order is compared on the CP1251 lower-case forms of the titles.
  EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end(), [](const std::string& a, const std::string& b) {
    return LowerCp1251(Cp(a)) < LowerCp1251(Cp(b));
  }));
  EXPECT_FALSE(Panel()->isHidden());
  EXPECT_GT(search.height(), shortHeight);
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(Caption(), "Искать");
  EXPECT_FALSE(window_->Searching());
  EXPECT_TRUE(Radio("radio_chap")->isEnabled());

  // Reopened later, the window shows the same hits with the panel open.
  search.hide();
  // Hidden and then opened again through go_find, the window keeps its list and its open panel.
  window_->ShowActionHook({"go_find", 0, 0, 0});
  EXPECT_TRUE(search.isVisible());
  EXPECT_FALSE(Panel()->isHidden());
  EXPECT_EQ(ListedTitles(), titles);
  // The stream runs only when the check fails, that is, when there is a message, so front() never
  // reads an empty list.
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(SearchWindowTest, NoHitsAndNoScopeSayTextNotFoundAndHideThePanel) {
  Open();
  window_->ShowActionHook({"go_find", 0, 0, 0});
  Search("напряжение", "radio_all");
  ASSERT_FALSE(Panel()->isHidden());
  const int tallHeight = window_->SearchWindow()->height();

  // A word absent from the manual hides the panel and shrinks the window below its height with
  // hits.
  Search("трансформаторщик", "radio_all");
  EXPECT_EQ(Status(), "Текст не найден");
  EXPECT_TRUE(Panel()->isHidden());
  EXPECT_LT(window_->SearchWindow()->height(), tallHeight);

  // Auto-exclusive is turned off first, because a checked radio button in an exclusive group
  // cannot be unchecked; with no scope checked, the search reports text not found and keeps no
  // results.
  for (const char* name : {"radio_all", "radio_chap", "radio_curent"}) {
    Radio(name)->setAutoExclusive(false);
    Radio(name)->setChecked(false);
  }
  Search("напряжение", "");
  EXPECT_EQ(Status(), "Текст не найден");
  EXPECT_FALSE(window_->HasSearchResults());
}

// Showing and hiding the results panel as hits come and go changes the window's
// size limits only: its platform window stays the same one (making it anew
// stalled the first hits while the reader typed), fixed in size without hits.
TEST_F(SearchWindowTest, ThePanelComesAndGoesInTheSameFixedOrSizeableWindow) {
  Open();
  window_->ShowActionHook({"go_find", 0, 0, 0});
  TfrmSearch& search = *window_->SearchWindow();
  // The platform window pointer is kept so that each search below can be checked against the same
  // one.
  const QWindow* const platformWindow = search.windowHandle();
  ASSERT_NE(platformWindow, nullptr);
  // Without hits, the minimum and maximum sizes are equal, so the window cannot be resized.
  EXPECT_EQ(search.minimumSize(), search.maximumSize());
  for (const char* text : {"напряжение", "трансформаторщик", "напряжение"}) {
    SCOPED_TRACE(text);
    Search(text, "radio_all");
    const bool hits = !Panel()->isHidden();
    EXPECT_EQ(hits, std::string(text) == "напряжение");
    EXPECT_EQ(search.windowHandle(), platformWindow);
    EXPECT_TRUE(search.isVisible());
    // The size is fixed exactly when there are no hits: after the first and third searches the
    // sizes differ, after the second they are equal.
    EXPECT_EQ(search.minimumSize() == search.maximumSize(), !hits);
  }
}

// A manual whose start screen names English hears the window's own texts in
// English; the search itself is the same.
TEST_F(SearchWindowTest, AnEnglishManualHearsTheWindowsOwnTextsInEnglish) {
  // Set before Open so that the window is built with English texts.
  environment_.readerLanguage = ReaderLanguage::English;
  Open();
  window_->ShowActionHook({"go_find", 0, 0, 0});
  Search("", "radio_all");
  EXPECT_EQ(Status(), "Enter a text");
  Search("трансформаторщик", "radio_all");
  EXPECT_EQ(Status(), "Text not found");
  Search("напряжение", "radio_all");
  EXPECT_EQ(ListedTitles(), ExpectedTitles("напряжение"));
  EXPECT_EQ(Caption(), "Search");
}

TEST_F(SearchWindowTest, ChapterTitlesAndThePageShown) {
  Open();
  window_->ShowActionHook({"go_find", 0, 0, 0});
  Search("ПЛАТА", "radio_chap");
  // The expected hits come from the tree's contents, sorted as the window sorts them, and are
  // compared title by title in CP1251.
  std::vector<SearchHit> expected = FindChapterHits(Tree()->Contents(), Cp("плата"));
  SortSearchHits(expected);
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(List()->count(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(FromQString(List()->item(static_cast<int>(i))->text()), expected[i].title);
  }

  // The page shown: the word is selected there, the list stays as it was and the
  // panel is hidden.
  const std::vector<std::string> listed = ListedTitles();
  // radio_curent searches the page shown: it selects the word there and leaves the list as it was.
  Search("руководство", "radio_curent");
  EXPECT_EQ(ListedTitles(), listed);
  EXPECT_TRUE(Panel()->isHidden());
  EXPECT_EQ(LightDisplay(View()->Display()).textCursor().selectedText().toLower(),
            QString::fromUtf8("руководство"));
  EXPECT_EQ(Status(), "");
  // A word absent from the page sets the not-found status.
  Search("трансформаторщик", "radio_curent");
  EXPECT_EQ(Status(), "Текст не найден");
}

TEST_F(SearchWindowTest, AHitOpensItsPageWithTheWordSelectedAndTheTreeFollowing) {
  Open();
  window_->ShowActionHook({"go_find", 0, 0, 0});
  Search("Предстабилизатор", "radio_all");
  ASSERT_GE(List()->count(), 2);
  // The last row is chosen so that opening it is not the same as taking the first hit.
  const int row = List()->count() - 1;
  const std::string title = FromQString(List()->item(row)->text());
  std::string file;
  // The file is looked up by title among the window's results; with equal titles, the last match
  // wins.
  for (const SearchHit& hit : window_->SearchResults()) {
    if (hit.title == title) file = hit.file;
  }
  Click(row);
  EXPECT_EQ(LowerCp1251(Tree()->CurrentFile()), LowerCp1251(file));
  // substr(6) drops the first six characters of the lower-cased path, so "pages\intro.htm" becomes
  // "intro.htm", which is then found inside the view's own path.
  EXPECT_NE(View()->Display().CurrentFile().find(LowerCp1251(file).substr(6)), std::string::npos)
      << View()->Display().CurrentFile();
  EXPECT_EQ(LightDisplay(View()->Display()).textCursor().selectedText().toLower(),
            QString::fromUtf8("предстабилизатор"));

  // A double click also closes the window.
  emit List()->itemDoubleClicked(List()->item(0));
  EXPECT_FALSE(window_->SearchWindow()->isVisible());
}

TEST_F(SearchWindowTest, TheListCountsItsHitsAndTheWindowMovesOffTheHitItSelected) {
  Open();
  window_->ShowActionHook({"go_find", 0, 0, 0});
  TfrmSearch& search = *window_->SearchWindow();
  auto* count = Object<TSkLabel>("lbl_results", ObjectKind::Label);
  ASSERT_NE(count, nullptr);
  Search("Предстабилизатор", "radio_all");
  ASSERT_GE(List()->count(), 2);
  EXPECT_EQ(count->text().trimmed(), QString::fromUtf8("Найдено: ") + QString::number(List()->count()));
  // Searching again replaces the count rather than adding to the previous one.
  Search("напряжение", "radio_all");  // a new count, not one added to the last
  EXPECT_EQ(count->text().trimmed(), QString::fromUtf8("Найдено: ") + QString::number(List()->count()));

  Search("Предстабилизатор", "radio_all");
  const PageView& display = View()->Display();
  // Maps the selection rectangle to global coordinates so that it can be compared with the
  // window's frame geometry.
  const auto hitOnScreen = [&display] {
    const QRect hit = display.SelectionRect();
    return QRect(display.Widget().mapToGlobal(hit.topLeft()), hit.size());
  };
  Click(0);
  ASSERT_FALSE(display.SelectionRect().isEmpty());
  // The window is put right over the hit; opening it again moves the window off it.
  const QRect hit = hitOnScreen();
  // Centres the window's frame on the hit, so the frame overlaps it before the second click.
  search.move(hit.center() - QPoint(search.frameGeometry().width() / 2, search.frameGeometry().height() / 2));
  ASSERT_TRUE(search.frameGeometry().intersects(hit));
  // A second click on the same hit leaves the page where it was but moves the window off the hit.
  Click(0);
  EXPECT_EQ(hitOnScreen(), hit) << "the same hit, in the same place";
  EXPECT_FALSE(search.frameGeometry().intersects(hitOnScreen()));
  EXPECT_TRUE(search.isVisible());
}

// The sample's box searches as the reader types: after a pause the list holds
// the scan's hits for the text typed so far, from the text in memory; the
// selected hit shows its context; a page changed on disk is read again; the
// chapter titles follow the typing too.
TEST_F(SearchWindowTest, TypingListsTheScansHitsWithTheContextOfTheSelectedHit) {
  Open();
  window_->ShowActionHook({"go_find", 0, 0, 0});
  auto* box = dynamic_cast<TSkEditBox*>(Edit());
  // The box must search as the reader types; otherwise the typing steps below would never fill the
  // list.
  ASSERT_TRUE(box != nullptr && box->RunsAsTyped());
  Radio("radio_all")->setChecked(true);
  // Typed in two steps, so the list must match the whole text typed so far, "стабил", and not only
  // its last part.
  Type("стаби");
  Type("л");
  ASSERT_FALSE(ExpectedTitles("стабил").empty());
  // Waits because the typed search runs only after a pause; the streamed size shows how far the
  // list got.
  ASSERT_TRUE(WaitFor([&] { return ListedTitles() == ExpectedTitles("стабил"); })) << ListedTitles().size();
  auto* context = Object<TSkLabel>("lbl_context", ObjectKind::Label);
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(context->text().isEmpty()) << "no hit selected yet";
  List()->setCurrentRow(0);
  const QString shown = context->text();
  // indexOf gives -1 when there is no <b>; mid(bold + 3, 6) skips the three characters of "<b>"
  // and takes the six letters of the typed text.
  const auto bold = shown.indexOf(QStringLiteral("<b>"));
  ASSERT_GE(bold, 0) << shown.toStdString();
  EXPECT_EQ(shown.mid(bold + 3, 6).toLower(), QString::fromUtf8("стабил")) << shown.toStdString();

  // Rewrites intro.htm with a word found nowhere else, while the index still lists the page, so
  // the word must be found by reading the page again.
  Write("pages/intro.htm", Cp("<html><body><p>Ксилофон в приборе</p></body></html>"));
  Erase();
  Type("ксилофон");
  ASSERT_TRUE(WaitFor([&] { return ListedTitles() == ExpectedTitles("ксилофон"); }));
  // Only the rewritten page holds the word, so there is exactly one hit.
  EXPECT_EQ(List()->count(), 1);
  Click(0);
  EXPECT_NE(View()->Display().CurrentFile().find("intro.htm"), std::string::npos);

  // Switching the scope to chapters makes the next typing match chapter titles from the tree
  // instead of page text.
  Radio("radio_chap")->setChecked(true);
  Erase();
  Type("ремонт");
  std::vector<SearchHit> chapters = FindChapterHits(Tree()->Contents(), Cp("ремонт"));
  SortSearchHits(chapters);
  ASSERT_FALSE(chapters.empty());
  std::vector<std::string> titles;
  for (const SearchHit& hit : chapters) titles.push_back(Cp1251ToUtf8(hit.title));
  ASSERT_TRUE(WaitFor([&] { return ListedTitles() == titles; }));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(SearchWindowTest, TheWindowGoesWithThePageScreen) {
  Open();
  window_->ShowActionHook({"go_find", 0, 0, 0});
  Search("напряжение", "radio_all");
  ASSERT_TRUE(window_->SearchWindow()->isVisible());
  window_->ShowActionHook({"go_main_menu", 0, 0, 0});  // "Начало"
  EXPECT_FALSE(window_->SearchWindow()->isVisible());
  // Back on the page screen, "go_find" brings it and its hits back.
  window_->MainActionHook({"go_main", 0, 0, 0});
  window_->ShowActionHook({"go_find", 0, 0, 0});
  EXPECT_TRUE(window_->SearchWindow()->isVisible());
  EXPECT_EQ(ListedTitles(), ExpectedTitles("напряжение"));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(SearchWindowTest, EqualTitlesOpenTheFirstPageAndRepeatedOrMissingPages) {
  Write("pages/dup_a.htm", Cp("<p>дроссель один</p>"));
  Write("pages/dup_b.htm", Cp("<p>дроссель два</p>"));
  // The index lists dup_b twice, a page that does not exist, and dup_a, all but the missing one
  // under the same title "Дубль".
  Write("file.ind",
        Cp("pages\\dup_b.htm#:#Дубль\r\npages\\gone.htm#:#Пропавшая\r\npages\\dup_a.htm#:#Дубль\r\n"
           "pages\\dup_b.htm#:#Дубль\r\n"));
  Open();
  window_->ShowActionHook({"go_find", 0, 0, 0});
  Search("дроссель", "radio_all");
  // The repeated dup_b is listed once and the missing page not at all, giving two rows; the
  // missing page is reported in one message.
  EXPECT_THAT(ListedTitles(), ::testing::ElementsAre("Дубль", "Дубль"));
  EXPECT_THAT(Messages(), ::testing::ElementsAre("Не найден файл \r\npages/gone.htm"));
  // The second row opens dup_a, so rows with equal titles still lead to different pages.
  Click(1);
  EXPECT_NE(View()->Display().CurrentFile().find("dup_a.htm"), std::string::npos);
}

TEST_F(SearchWindowTest, StopEndsTheScanWithTheHitsSoFar) {
  std::string index;
  // 3000 pages keep the scan running long enough for the timer below to fire during it.
  constexpr int kPages = 3000;
  for (int i = 0; i < kPages; ++i) {
    const std::string name = "pages/many/p" + std::to_string(i) + ".htm";
    Write(name, Cp("<p>резистор номер ") + std::to_string(i) + "</p>");
    index += "pages\\many\\p" + std::to_string(i) + ".htm#:#T" + std::to_string(100000 + i) + "\r\n";
  }
  Write("file.ind", index);
  Open();
  window_->ShowActionHook({"go_find", 0, 0, 0});
  // The click on "Стоп" waits in the event queue until the scan lets the window
  // handle its messages.
  bool captionWasStop = false;
  // A zero-delay timer fires the first time events are processed, which happens inside the running
  // scan, so the button caption and radio state are read mid-scan.
  QTimer::singleShot(0, window_.get(), [this, &captionWasStop] {
    captionWasStop = Caption() == "Стоп";
    EXPECT_FALSE(Radio("radio_all")->isEnabled());
    Object<QPushButton>("but_find", ObjectKind::Button)->click();  // through the engine, as a reader clicks
  });
  Search("РЕЗИСТОР", "radio_all");
  EXPECT_TRUE(captionWasStop);
  const std::vector<std::string> titles = ListedTitles();
  ASSERT_FALSE(titles.empty());
  ASSERT_LT(titles.size(), static_cast<std::size_t>(kPages));
  // The hits are those of the last lines of the index, the ones visited.
  for (std::size_t i = 0; i < titles.size(); ++i) {
    // With titles T100000 to T102999 and, say, 40 hits, the expected titles are T102960 to
    // T102999; the fixed-width numbers make alphabetical order match numeric order.
    EXPECT_EQ(titles[i], "T" + std::to_string(100000 + kPages - titles.size() + i));
  }
  EXPECT_EQ(Caption(), "Искать");
  EXPECT_TRUE(Radio("radio_all")->isEnabled());
  EXPECT_FALSE(window_->Searching());
}

TEST_F(SearchWindowTest, OtherCommandsAreShownWhole) {
  Open();
  // An unknown first command reports the whole action text once, and find_slovo after it is not
  // reported on its own.
  window_->SearchActionHook({"find_other*x//find_slovo", 0, 0, 0});
  EXPECT_THAT(Messages(), ::testing::ElementsAre("find_other*x//find_slovo"));
}

TEST_F(SearchWindowTest, ThesaurusLooksTermsUpWithWrapAroundInANewWindowEachTime) {
  Open();
  int shown = 0;
  // The callback runs once for each showing of the thesaurus, each time in a new window.
  platform_.onModal = [&shown](QWidget& window) {
    ++shown;
    // The window's objects, found by name: run lookups as the reader would.
    QLineEdit* edit = nullptr;
    TSkHtml* view = nullptr;
    TSkLabel* status = nullptr;
    for (QObject* child : window.findChildren<QObject*>()) {
      if (auto* object = dynamic_cast<TSkObject*>(child)) {
        if (object->Name() == "edit_find") edit = dynamic_cast<QLineEdit*>(child);
        if (object->Name() == "html_see") view = dynamic_cast<TSkHtml*>(child);
        if (object->Name() == "label_status") status = dynamic_cast<TSkLabel*>(child);
      }
    }
    ASSERT_TRUE(edit && view && status);
    window.show();  // the real modal loop shows it
    EXPECT_EQ(window.focusWidget(), edit);
    EXPECT_TRUE(edit->text().isEmpty());  // nothing survives from the last showing
    auto* frm = qobject_cast<TSkForm*>(&window);
    ASSERT_NE(frm, nullptr);
    auto lookUp = [&](const char* utf8) {
      edit->setText(QString::fromUtf8(utf8));
      frm->FireAction({"find_tez", 0, 0, 0});
    };
    // An empty box only sets the status text.
    lookUp("");
    EXPECT_EQ(Cp1251ToUtf8(FromQString(status->text())), "Введите текст");
    lookUp("ЭНКОДЕР");  // stands once in the glossary
    // The start of the first match is kept so that later lookups can be compared with it.
    const int first = LightDisplay(view->Display()).textCursor().selectionStart();
    EXPECT_EQ(LightDisplay(view->Display()).textCursor().selectedText().toLower(),
              QString::fromUtf8("энкодер"));
    EXPECT_EQ(status->text(), QString());
    // A second lookup searches from past the current match to the end, then wraps to the top and
    // lands on the same single match.
    lookUp("энкодер");  // from past it to the end, then again from the top
    EXPECT_EQ(LightDisplay(view->Display()).textCursor().selectionStart(), first);
    lookUp("трансформаторщик");
    EXPECT_EQ(Cp1251ToUtf8(FromQString(status->text())), "Текст не найден");
    EXPECT_EQ(LightDisplay(view->Display()).textCursor().selectionStart(), first);  // the page did not move
    EXPECT_EQ(window.focusWidget(), edit);
    // Text is left in the box so that the next showing can check that it starts empty.
    edit->setText("left over");
  };
  window_->ShowActionHook({"go_tesaurus", 0, 0, 0});
  window_->ShowActionHook({"go_tesaurus", 0, 0, 0});
  EXPECT_EQ(shown, 2);
  EXPECT_THAT(platform_.ModalWindows(), ::testing::ElementsAre("Тезаурус", "Тезаурус"));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(SearchWindowTest, GlossaryLinksOpenInThePageViewAndTheGlossaryStays) {
  Open();
  const std::string pageShown = View()->Display().CurrentFile();
  std::vector<bool> openAfterLink;
  std::vector<std::string> glossaryAfterLink;
  // Finds the html_see view inside the modal window; the page screen has its own view by that
  // name.
  const auto glossaryOf = [](QWidget& window) {
    for (TSkHtml* view : window.findChildren<TSkHtml*>()) {
      if (view->Name() == "html_see") return view;
    }
    return static_cast<TSkHtml*>(nullptr);
  };
  platform_.onModal = [&](QWidget& window) {
    window.show();
    TSkHtml* glossary = glossaryOf(window);
    ASSERT_NE(glossary, nullptr);
    const std::string page = glossary->Display().CurrentFile();
    // An anchor of the glossary stays in the glossary, and the page view keeps its page.
    glossary->Display().ActivateLink("#adc");  // an anchor of the glossary stays in it
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(View()->Display().CurrentFile(), pageShown);
    // A link to another page closes the thesaurus and opens the page in the page view, while the
    // glossary keeps its own page.
    glossary->Display().ActivateLink("connectors.htm");
    openAfterLink.push_back(window.isVisible());
    glossaryAfterLink.push_back(glossary->Display().CurrentFile() == page ? "glossary" : "moved");
    // The next lookup in the same window finds its term in the glossary.
    EXPECT_TRUE(glossary->FindText(Cp("энкодер")));
  };
  window_->ShowActionHook({"go_tesaurus", 0, 0, 0});
  ASSERT_EQ(openAfterLink.size(), 1u);
  EXPECT_FALSE(openAfterLink[0]) << "the thesaurus closes so that the page is seen";
  EXPECT_EQ(glossaryAfterLink[0], "glossary");
  EXPECT_NE(LowerCp1251(View()->Display().CurrentFile()).find("connectors.htm"), std::string::npos)
      << View()->Display().CurrentFile();
  // The tree follows the page that the link opened.
  EXPECT_EQ(LowerCp1251(Tree()->CurrentFile()), "pages\\ref\\connectors.htm");
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

}  // namespace
}  // namespace folio
