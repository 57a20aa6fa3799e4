// The main window on the bundled sample manual: its two screens, the hooks, the
// about window, companion requests and shut-down.

#include "app/main_window.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

#include "app/viewer_setup.h"
#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "engine/sk_notebook.h"
#include "engine/sk_pop_menu.h"
#include "objects/sk_edit_box.h"
#include "objects/sk_html.h"
#include "objects/sk_tree.h"
#include "platform/instance_channel.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "print/preview_form.h"

namespace folio {
namespace {

using ::testing::ElementsAre;

// Each test builds a fresh main window on the sample manual with a recording platform, which
// captures the messages and modal windows instead of showing them.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("FOLIO_INSTANCE", "main-window-test");
    // The program folder and the working directory both point at the sample manual, so its
    // relative paths resolve there.
    SetProgramFolder(FOLIO_SAMPLE_MANUAL);
    QDir::setCurrent(FOLIO_SAMPLE_MANUAL);
    SetArchiveMessageSink(&platform_.Messages());
    window_ = std::make_unique<TfrmMain>(environment_);
    window_->show();
  }
  void TearDown() override {
    // The window is destroyed first, while the message sink and the archive are still set.
    window_.reset();
    SetArchiveMessageSink(nullptr);
    CloseArchive();
  }

  TSkHtml* View() {
    QuietLookups quiet(window_->ShowEngine());
    return window_->ShowEngine().Find<TSkHtml>("html_see", ObjectKind::Html);
  }
  TSkTree* Tree() {
    QuietLookups quiet(window_->ShowEngine());
    return window_->ShowEngine().Find<TSkTree>("tree", ObjectKind::Tree);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    // Recorded texts are CP1251; converting them lets the tests compare them with UTF-8 literals.
    for (const auto& m : platform_.Recorded().Messages()) texts.push_back(Cp1251ToUtf8(m.text));
    return texts;
  }

  RecordingPlatform platform_;
  ViewerTables tables_ = MakeViewerTables();
  // Members initialise in declaration order, so platform_ and tables_ already exist when the
  // environment is built from them.
  EngineEnvironment environment_{platform_, tables_.kinds, tables_.commands};
  std::unique_ptr<TfrmMain> window_;
};

TEST_F(MainWindowTest, StartsOnTheMainScreenWithBothScreensBuiltSilently) {
  // The streamed text calls front() only when the list is not empty, so an empty list is never
  // indexed.
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages().front());
  EXPECT_EQ(window_->Notebook()->CurrentIndex(), window_->MainEngine().PageIndex());
  EXPECT_NE(window_->MainEngine().PageIndex(), window_->ShowEngine().PageIndex());
  ASSERT_NE(View(), nullptr);
  ASSERT_NE(Tree(), nullptr);
}

TEST_F(MainWindowTest, GoMainSwitchesScreensAndRunsTheRestThere) {
  // An action is its command text followed by three zero fields.
  window_->MainActionHook({"go_main", 0, 0, 0});
  EXPECT_EQ(window_->Notebook()->CurrentIndex(), window_->ShowEngine().PageIndex());

  window_->ShowActionHook({"go_main_menu", 0, 0, 0});
  EXPECT_EQ(window_->Notebook()->CurrentIndex(), window_->MainEngine().PageIndex());

  // Commands joined by // run in turn: go_main switches to the page screen, then html_load runs
  // there with its arguments separated by *.
  window_->MainActionHook({"go_main//html_load*html_see*pages\\intro.htm", 0, 0, 0});
  EXPECT_EQ(window_->Notebook()->CurrentIndex(), window_->ShowEngine().PageIndex());
  EXPECT_EQ(LowerCp1251(Tree()->CurrentFile()), "pages\\intro.htm");
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages().front());
}

TEST_F(MainWindowTest, UnknownCommandsShowTheWholeActionAndSearchWindowsOpenSilently) {
  // Only the unknown action is reported, as one message holding its whole text; go_find opens no
  // modal window, and the thesaurus is the only modal one.
  window_->MainActionHook({"go_nowhere*x//test*y", 0, 0, 0});
  window_->ShowActionHook({"go_find", 0, 0, 0});
  window_->ShowActionHook({"go_tesaurus", 0, 0, 0});
  EXPECT_THAT(Messages(), ElementsAre("go_nowhere*x//test*y"));
  EXPECT_THAT(platform_.ModalWindows(), ElementsAre("Тезаурус"));
}

TEST_F(MainWindowTest, AboutOpensAFreshModalWindowEachTime) {
  window_->MainActionHook({"about", 0, 0, 0});
  window_->ShowActionHook({"about", 0, 0, 0});
  // Two recorded modal windows for two about actions means each action shows its own window.
  ASSERT_EQ(platform_.ModalWindows().size(), 2u);
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages().front());
}

TEST_F(MainWindowTest, CompanionPageRequestShowsThePageAndSelectsItsChapter) {
  EXPECT_TRUE(window_->HandleCompanionRequest({kCompanionShowPage, "pages\\intro.htm"}));
  EXPECT_EQ(window_->Notebook()->CurrentIndex(), window_->ShowEngine().PageIndex());
  EXPECT_EQ(LowerCp1251(Tree()->CurrentFile()), "pages\\intro.htm");

  // Any other request kind returns false, and a missing page also returns false with one message
  // naming the path with forward slashes.
  EXPECT_FALSE(window_->HandleCompanionRequest({2, "pages\\intro.htm"}));
  EXPECT_FALSE(window_->HandleCompanionRequest({kCompanionShowPage, "pages\\missing.htm"}));
  EXPECT_THAT(Messages(), ElementsAre("Не найден файл: pages/missing.htm"));
}

TEST_F(MainWindowTest, CompanionPicturePrintRequestOpensThePreviewOfThePicture) {
  const std::string picture = std::string(FOLIO_SAMPLE_MANUAL) + "/pics/block_diagram.png";
  int pages = 0;
  bool pictureShown = false;
  // The callback runs while the preview is shown modally, before the request returns, so its
  // findings are gathered into locals and checked afterwards.
  platform_.onModal = [&](QWidget& window) {
    auto* preview = qobject_cast<TfrmPreviewForm*>(&window);
    if (preview == nullptr) return;
    pages = preview->PageCount();
    // The recorded page paints more than a blank sheet.
    QImage page(preview->LeftPage()->size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    preview->LeftPage()->render(&page);
    // The outer loop stops once a dark pixel is found; the break leaves only the inner loop.
    for (int y = 0; y < page.height() && !pictureShown; ++y) {
      for (int x = 0; x < page.width(); ++x) {
        if (qGray(page.pixel(x, y)) < 200) {
          pictureShown = true;
          break;
        }
      }
    }
  };
  // The request returns false even though the preview opens; the checks below confirm the preview.
  EXPECT_FALSE(window_->HandleCompanionRequest({kCompanionPrintPicture, Utf8ToCp1251(picture)}));
  EXPECT_THAT(platform_.ModalWindows(), ElementsAre("Предварительный просмотр"));
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(pictureShown);
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages().front());
}

TEST_F(MainWindowTest, RepairAssistantOpensTheRowOfTheTypedErrorCode) {
  // The code is typed as the indicator shows it; Enter opens the table at its row.
  std::string typed;
  std::string page;
  int rowPosition = -1;
  platform_.onModal = [&](QWidget& window) {
    TSkEditBox* code = nullptr;
    TSkHtml* view = nullptr;
    // The window's objects are found by name among all its descendants, so the test does not
    // depend on how the form nests them.
    for (QObject* child : window.findChildren<QObject*>()) {
      if (auto* object = dynamic_cast<TSkObject*>(child)) {
        if (object->Name() == "code") code = dynamic_cast<TSkEditBox*>(child);
        if (object->Name() == "fault_view") view = dynamic_cast<TSkHtml*>(child);
      }
    }
    ASSERT_TRUE(code && view);
    // Shown so that the edit box receives key events as it would under the real modal loop.
    window.show();
    for (const QChar c : QStringLiteral("E07")) {
      // Key code 0 with the character as text types that character, as for a printable key.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(code, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(code, &release);
    }
    typed = FromQString(code->text());
    // Return is sent to the same box; what it opened is read from the view right afterwards, while
    // the window is still shown.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(code, &enter);
    page = LowerCp1251(view->Display().CurrentFile());
    rowPosition = view->Display().VertScroll().position;
  };
  window_->ShowEngine().RunAction("form_show*struct_fault.txt");
  EXPECT_EQ(typed, "E07");
  EXPECT_THAT(page, ::testing::EndsWith("pages\\diag\\errors.htm"));
  EXPECT_GT(rowPosition, 0);  // scrolled down to the last row, not the top of the table
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages().front());
}

TEST_F(MainWindowTest, FavouriteRemovalMenuSaysWhatItDoes) {
  // With a favourite in both menus, the removal menu is not a copy of the open menu.
  window_->ShowEngine().RunAction("tree_go*tree*pages\\intro.htm//tree_add_favorite*tree");
  // A menu that is not found yields an empty list, which fails the size check below.
  auto captions = [this](const char* name) {
    QuietLookups quiet(window_->ShowEngine());
    std::vector<std::string> out;
    if (auto* menu = window_->ShowEngine().Find<TSkPopMenu>(name, ObjectKind::PopMenu)) {
      for (const TSkItem* item : menu->Items()) out.push_back(FromQString(item->text()));
    }
    return out;
  };
  const std::vector<std::string> open = captions("mnu_fav");
  const std::vector<std::string> removal = captions("mnu_fav_del");
  ASSERT_GE(removal.size(), 2u) << "a caption and the favourite";
  EXPECT_THAT(Cp1251ToUtf8(removal.front()), ::testing::StartsWith("Убрать из избранного"));
  EXPECT_THAT(open, ::testing::Contains(removal.back())) << "the favourite is in both";
  // The removal menu's caption line is absent from the open menu, so the two menus differ.
  EXPECT_THAT(open, ::testing::Not(::testing::Contains(removal.front())));
}

TEST_F(MainWindowTest, ClosingTellsTheCompanionToCloseAndClosesTheArchive) {
  QLocalServer companion;
  // A server name left over from an earlier run is removed first so that listen can succeed.
  QLocalServer::removeServer(CompanionServerName());
  ASSERT_TRUE(companion.listen(CompanionServerName()));
  // An archive is open before closing, so the check after close shows that closing the window
  // emptied it.
  EXPECT_FALSE(ArchiveState().archivePath.empty());

  window_->close();
  EXPECT_TRUE(ArchiveState().archivePath.empty());
  ASSERT_TRUE(companion.waitForNewConnection(2000));
  QLocalSocket* socket = companion.nextPendingConnection();
  ASSERT_NE(socket, nullptr);
  // Reads until four bytes have arrived or a two-second wait times out; the message is a single
  // little-endian 32-bit value.
  while (socket->bytesAvailable() < 4 && socket->waitForReadyRead(2000)) {
  }
  const QByteArray message = socket->readAll();
  ASSERT_EQ(message.size(), 4);
  EXPECT_EQ(qFromLittleEndian<quint32>(message.constData()), kCloseMessage);
}

}  // namespace
}  // namespace folio
