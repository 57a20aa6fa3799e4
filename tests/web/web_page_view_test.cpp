// The web renderer with the real engine: pages and pictures come through the
// manual's lookup and nothing else, links (image-map areas included) reach the
// handler as the page writes them, history keeps titles and places, another
// anchor of the page shown is no reload, missing pictures are notes, and a page
// view chooses its renderer from its description, FOLIO_RENDERER and what the
// environment can make.

#include "web/web_page_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWebEngineView>
#include <gmock/gmock.h>

#include "../objects/objects_fixture.h"
#include "core/base/cp1251.h"
#include "objects/html_display.h"
#include "objects/sk_html.h"
#include "support/wait_for.h"
#include "web/web_page_context.h"
#include "web/web_renderer.h"

namespace folio::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs a script in the page's own world and waits for its value.
QVariant Evaluate(WebPageView& view, const QString& script) {
  QVariant result;
  bool done = false;
  view.EngineView()->page()->runJavaScript(script, [&](const QVariant& value) {
    result = value;
    done = true;
  });
  WaitFor([&] { return done; });
  return result;
}

// A tall page: paragraphs enough to scroll, an anchor far down.
std::string TallPage(std::string_view title, std::string_view extra = {}) {
  std::string page = "<html><head><title>" + std::string(title) + "</title></head><body>";
  page += std::string(extra);
  for (int i = 0; i < 80; ++i) page += "<p>line " + std::to_string(i) + "</p>";
  page += "<h2 id=\"far\">far away</h2>";
  for (int i = 0; i < 40; ++i) page += "<p>more " + std::to_string(i) + "</p>";
  return page + "</body></html>";
}

class WebPageViewTest : public ObjectsTest {
 protected:
  WebPageViewTest() {
    SetProgramFolder(dir_.Folder());
    view_ = new WebPageView(&page_);
    view_->resize(400, 300);
    // The engine lays out and scrolls only pages that are on screen.
    page_.show();
    view_->SetMessageSink(&platform_.Messages());
    view_->onLinkClick = [this](const std::string& target) {
      clicks_.push_back(target);
      return handleClicks_;
    };
  }
  ~WebPageViewTest() override { delete view_.data(); }

  void Load(std::string_view name) {
    view_->LoadFile(name);
    view_->FinishPendingLoad();
  }

  QPointer<WebPageView> view_;
  std::vector<std::string> clicks_;
  bool handleClicks_ = true;
};

TEST(WebPageUrls, NamesTravelAsUtf8AndComeBackAsWritten) {
  const struct {
    std::string name;
  } cases[] = {
      {"/manual/pages/intro.htm"}, {Cp("/manual/страницы/схема 1.htm")}, {"/manual/pages/a%b#c?.htm"}};
  for (const auto& one : cases) {
    const QUrl url = UrlOfFile(7, one.name);
    EXPECT_EQ(ViewOfUrl(url), 7) << one.name;
    EXPECT_EQ(FileOfUrl(url), one.name) << url.toString().toStdString();
  }
  // Backslashes between folders become slashes, so relative names resolve.
  EXPECT_EQ(FileOfUrl(UrlOfFile(1, "/manual\\pages\\intro.htm")), "/manual/pages/intro.htm");
  // A path a browser made from a link in another encoding is taken byte for byte.
  EXPECT_EQ(FileOfUrl(QUrl("folio-page://v1/manual/%E0.htm")), "/manual/\xE0.htm");
  EXPECT_EQ(ViewOfUrl(QUrl("https://example.org/")), 0);
}

TEST_F(WebPageViewTest, TheSchemeAnswersOnlyNamesInsideTheManual) {
  dir_.Write("pages/in.htm", "<p>in</p>");
  QByteArray type;
  EXPECT_EQ(WebPageContext::Instance().Answer(UrlOfFile(1, dir_.Folder() + "pages/in.htm"), type, false),
            QByteArray("<p>in</p>"));
  EXPECT_EQ(type, QByteArray("text/html"));
  for (const std::string& outside : {std::string("/etc/passwd"), dir_.Folder() + "../x.htm"}) {
    EXPECT_TRUE(WebPageContext::Instance().Answer(UrlOfFile(1, outside), type, false).isNull()) << outside;
  }
}

TEST_F(WebPageViewTest, ShowsPagesOfEitherCharsetWithTheirTitles) {
  dir_.Write("pages/ru.htm",
             Cp("<html><head><title>Схема</title></head><body><p>Выпрямитель</p></body></html>"));
  dir_.Write("pages/utf.htm",
             "<html><head><meta charset=\"utf-8\"><title>\xD0\xA3\xD0\xB7\xD0\xB5\xD0\xBB</title></head>"
             "<body><p>\xD0\x9F\xD0\xBB\xD0\xB0\xD1\x82\xD0\xB0</p></body></html>");  // Узел, Плата
  Load("pages/ru.htm");
  EXPECT_EQ(view_->Title(), Cp("Схема"));
  EXPECT_TRUE(view_->Find(Cp("выпрямитель")));
  EXPECT_EQ(view_->SelLength(), 11);
  Load("pages/utf.htm");
  EXPECT_EQ(view_->Title(), Cp("Узел"));
  EXPECT_TRUE(view_->Find(Cp("Плата")));
  EXPECT_FALSE(view_->Find(Cp("нет такого слова")));
  ASSERT_EQ(view_->History().Count(), 2);
  EXPECT_EQ(view_->History().Entries()[1].title, Cp("Схема"));  // the newest first
}

TEST_F(WebPageViewTest, LinksAndMapAreasReachTheHandlerAsWritten) {
  dir_.Write("pages/links.htm",
             "<html><body><a id=\"page\" href=\"next.htm#part\">next</a>"
             "<a id=\"command\" href=\"$go_main*x\">command</a>"
             "<img src=\"board.png\" usemap=\"#board\" width=\"50\" height=\"50\">"
             "<map name=\"board\"><area id=\"area\" shape=\"rect\" coords=\"0,0,50,50\" "
             "href=\"..\\pics\\board.gif\"></map></body></html>");
  Load("pages/links.htm");
  for (const char* id : {"page", "command", "area"})
    Evaluate(*view_, QStringLiteral("document.getElementById('%1').click();").arg(id));
  ASSERT_TRUE(WaitFor([this] { return clicks_.size() == 3; }));
  EXPECT_THAT(clicks_, ElementsAre("next.htm#part", "$go_main*x", "..\\pics\\board.gif"));
  // Handled clicks leave the page where it is.
  EXPECT_THAT(view_->CurrentFile(), HasSubstr("links.htm"));
}

TEST_F(WebPageViewTest, HistoryStepsBackToTheTitleAndPlaceLeft) {
  dir_.Write("pages/one.htm", TallPage("One", "<a id=\"go\" href=\"two.htm\">two</a>"));
  dir_.Write("pages/two.htm", TallPage("Two"));
  handleClicks_ = false;  // the renderer follows the link itself
  Load("pages/one.htm");
  view_->SetVertPosition(400);
  ASSERT_TRUE(WaitFor([this] { return view_->VertScroll().position == 400; }));
  Evaluate(*view_, QStringLiteral("document.getElementById('go').click();"));
  ASSERT_TRUE(WaitFor([this] { return view_->History().Count() == 2; }))
      << clicks_.size() << " " << view_->CurrentFile() << " " << platform_.Recorded().Messages().size();
  EXPECT_EQ(view_->Title(), "Two");
  EXPECT_EQ(view_->History().Entries()[1].position, 400);

  view_->SetHistoryIndex(1);
  view_->FinishPendingLoad();
  EXPECT_EQ(view_->Title(), "One");
  EXPECT_TRUE(WaitFor([this] { return view_->VertPosition() == 400; }));
  EXPECT_EQ(view_->History().Index(), 1);
}

TEST_F(WebPageViewTest, APageAskedForWhileAnotherWaitsIsTheOneShown) {
  // Down held in the contents tree: each item asks for its page while the page
  // before it still loads, and the wait for that load runs the event loop, so the
  // next request arrives inside the wait. The newest request must win; the
  // request that was waiting gives way instead of loading over it afterwards.
  for (const char* name : {"a", "b", "c", "d"})
    dir_.Write("pages/" + std::string(name) + ".htm", TallPage(std::string(1, name[0] - 32)));
  Load("pages/a.htm");
  view_->LoadFile("pages/b.htm");
  ASSERT_TRUE(view_->LoadPending());
  QTimer::singleShot(0, view_, [this] { view_->LoadFile("pages/d.htm"); });
  view_->LoadFile("pages/c.htm");
  view_->FinishPendingLoad();
  EXPECT_THAT(view_->CurrentFile(), HasSubstr("d.htm"));
  EXPECT_EQ(view_->Title(), "D");
  EXPECT_EQ(Evaluate(*view_, QStringLiteral("document.title;")).toString(), "D");
  std::vector<std::string> titles;
  for (const PageHistoryEntry& entry : view_->History().Entries()) titles.push_back(entry.title);
  EXPECT_THAT(titles, ElementsAre("D", "B", "A"));
}

TEST_F(WebPageViewTest, AStepToTheKeptPageShowsItAtOnceWithoutALoad) {
  // A big page takes the engine seconds to load again; the page left is kept
  // (here every page, the bound set to 0), and a history step to it shows the
  // same document, scrolled as it was, with its links still answered.
  dir_.Write("pages/one.htm", TallPage("One", "<a id=\"go\" href=\"next.htm\">next</a>"));
  dir_.Write("pages/two.htm", TallPage("Two"));
  dir_.Write("pages/three.htm", TallPage("Three"));
  view_->SetKeptPageHeight(0);
  Load("pages/one.htm");
  Evaluate(*view_, QStringLiteral("document.body.dataset.kept = 'yes';"));
  view_->SetVertPosition(400);
  ASSERT_TRUE(WaitFor([this] { return view_->VertScroll().position == 400; }));
  Load("pages/two.htm");

  view_->SetHistoryIndex(1);
  EXPECT_FALSE(view_->LoadPending());
  EXPECT_EQ(view_->Title(), "One");
  EXPECT_THAT(view_->CurrentFile(), HasSubstr("one.htm"));
  EXPECT_EQ(Evaluate(*view_, QStringLiteral("document.body.dataset.kept;")).toString(), "yes");
  EXPECT_EQ(view_->VertPosition(), 400);
  EXPECT_EQ(view_->History().Index(), 1);
  Evaluate(*view_, QStringLiteral("document.getElementById('go').click();"));
  ASSERT_TRUE(WaitFor([this] { return !clicks_.empty(); }));
  EXPECT_EQ(clicks_.back(), "next.htm");

  // The page left was kept in its turn: forward is at once too.
  view_->SetHistoryIndex(0);
  EXPECT_FALSE(view_->LoadPending());
  EXPECT_EQ(view_->Title(), "Two");

  // A page shorter than the bound is not kept: a step back to it loads it again,
  // and the page kept before stays kept.
  view_->SetKeptPageHeight(1e9);
  Load("pages/three.htm");
  view_->SetHistoryIndex(1);
  EXPECT_TRUE(view_->LoadPending());
  view_->FinishPendingLoad();
  EXPECT_EQ(view_->Title(), "Two");
  view_->SetHistoryIndex(2);
  EXPECT_FALSE(view_->LoadPending());
  EXPECT_EQ(view_->Title(), "One");
  EXPECT_EQ(Evaluate(*view_, QStringLiteral("document.body.dataset.kept;")).toString(), "yes");
}

TEST_F(WebPageViewTest, AnotherAnchorOfThePageShownIsNoReload) {
  dir_.Write("pages/tall.htm", TallPage("Tall"));
  Load("pages/tall.htm");
  Evaluate(*view_, QStringLiteral("document.body.dataset.kept = 'yes';"));
  Load("pages/tall.htm#far");
  EXPECT_FALSE(view_->LoadPending());
  ASSERT_TRUE(WaitFor([this] { return view_->VertPosition() > 0; }));
  EXPECT_EQ(Evaluate(*view_, QStringLiteral("document.body.dataset.kept;")).toString(), "yes");
  EXPECT_EQ(view_->History().Count(), 1);
}

TEST_F(WebPageViewTest, MissingPicturesAreNotesOncePerRun) {
  dir_.Write("pages/gaps.htm", "<html><body><img src=\"gone.png\"><img src=\"gone.png\"></body></html>");
  Load("pages/gaps.htm");
  ASSERT_TRUE(WaitFor([this] { return !view_->MissingFiles().empty(); }));
  EXPECT_THAT(view_->MissingFiles(), ElementsAre(HasSubstr("gone.png")));
  WaitFor([this] { return !platform_.Recorded().Messages().empty(); });
  Load("pages/gaps.htm");  // shown again: no second note
  QCoreApplication::processEvents();
  ASSERT_EQ(platform_.Recorded().Messages().size(), 1u);
  EXPECT_EQ(platform_.Recorded().Messages()[0].kind, MessageKind::Note);
  EXPECT_THAT(platform_.Recorded().Messages()[0].text, HasSubstr("gone.png"));
}

TEST_F(WebPageViewTest, APageThatIsNotThereThrowsAndTheShownOneStays) {
  dir_.Write("pages/here.htm", TallPage("Here"));
  Load("pages/here.htm");
  EXPECT_THROW(view_->LoadFile("pages/nowhere.htm"), HtmlLoadError);
  EXPECT_EQ(view_->Title(), "Here");
}

TEST_F(WebPageViewTest, PrintingLaysTheShownPageOut) {
  dir_.Write("pages/print.htm", TallPage("Print"));
  Load("pages/print.htm");
  const PrintSource source = view_->DocumentForPrinting();
  EXPECT_THAT(source.document.toPlainText().toStdString(), HasSubstr("far away"));
  EXPECT_GT(view_->PrintedPageCount(QSizeF(500, 700)), 1);
}

// --- Choosing the renderer ---------------------------------------------------------

class RendererChoiceTest : public ObjectsTest {
 protected:
  TSkHtml& Build(const std::string& keys) {
    TSkStract& engine = BuildScreen("[main]\ntype=form\n[page]\ntype=html\nwidth=300\nheight=200\n" + keys);
    return *dynamic_cast<TSkHtml*>(engine.GetComponent("page", ObjectKind::Html));
  }
  void TearDown() override {
    qunsetenv("FOLIO_RENDERER");
    ObjectsTest::TearDown();
  }
};

TEST_F(RendererChoiceTest, TheDescriptionTheEnvironmentAndTheToolsDecide) {
  const struct {
    const char* key;
    const char* variable;
    bool canMakeWeb;
    bool web;
  } cases[] = {
      {"", nullptr, true, false},  // light unless asked
      {"renderer=web\n", nullptr, true, true},
      {"renderer=web\n", "light", true, false},  // the user's choice wins
      {"", "web", true, true},
      {"renderer=web\n", nullptr, false, false},  // a tool without the engine
  };
  for (const auto& one : cases) {
    if (one.variable != nullptr) {
      qputenv("FOLIO_RENDERER", one.variable);
    } else {
      qunsetenv("FOLIO_RENDERER");
    }
    environment_.makeWebPageView = {};
    if (one.canMakeWeb) InstallWebRenderer(environment_);
    TSkHtml& view = Build(one.key);
    EXPECT_EQ(view.OnWebRenderer(), one.web) << one.key << (one.variable ? one.variable : "");
    EXPECT_EQ(WebDisplay(view.Display()) != nullptr, one.web);
    built_.reset();
  }
}

TEST_F(RendererChoiceTest, ALostWebEngineGivesWayToTheLightRendererWithOneNote) {
  dir_.Write("pages/p.htm", "<html><head><title>P</title></head><body>text</body></html>");
  InstallWebRenderer(environment_);
  TSkHtml& view = Build("renderer=web\n");
  view.LoadPage("pages/p.htm");
  view.Display().FinishPendingLoad();
  int clicks = 0;
  view.Display().onLinkHover = [&clicks](const std::string&) { ++clicks; };
  view.Display().onRendererLost("test");
  QCoreApplication::processEvents();
  EXPECT_FALSE(view.OnWebRenderer());
  // The light renderer took the page and the view's events over.
  EXPECT_EQ(view.Display().Title(), "P");
  ASSERT_TRUE(static_cast<bool>(view.Display().onLinkHover));
  view.Display().onLinkHover("x");
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(platform_.Recorded().Messages().size(), 1u);
  EXPECT_EQ(platform_.Recorded().Messages()[0].kind, MessageKind::Note);
}

}  // namespace
}  // namespace folio::test
