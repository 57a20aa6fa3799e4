// "html_print" on the web renderer, run from an action string: the print ends
// after the command returns (the engine lays the pages out first), and what
// follows in the string runs only when the print is over, whichever way it
// ends. The messages on the way are said in the manual's language.

#include <QFile>
#include <gmock/gmock.h>
#include <optional>
#include <string>
#include <vector>

#include "../objects/objects_fixture.h"
#include "core/base/cp1251.h"
#include "objects/sk_html.h"
#include "print/print_entry.h"
#include "support/wait_for.h"
#include "web/web_page_view.h"
#include "web/web_renderer.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WebPrintCommandTest : public ObjectsTest {
 protected:
  TSkHtml& Build() {
    std::string page = "<html><body>";
    for (int i = 0; i < 60; ++i) page += "<p>Printed line " + std::to_string(i) + "</p>";
    dir_.Write("p.htm", page + "</body></html>");
    InstallWebRenderer(environment_);
    RegisterPrintCommands(commands_);
    TSkStract& engine =
        BuildScreen("[main]\ntype=form\n[page]\ntype=html\nwidth=400\nheight=300\nrenderer=web\n");
    engine.Dispatcher().SetHostHook([this](const RHelpAction& action) {
      handedOver_.push_back(action.Action);
      filesWhenHandedOver_ = WrittenFiles();
      dialogsWhenHandedOver_ = platform_.AskedPrints().size();
    });
    window_.show();
    auto& view = *dynamic_cast<TSkHtml*>(engine.GetComponent("page", ObjectKind::Html));
    view.LoadPage("p.htm");
    view.Display().FinishPendingLoad();
    return view;
  }

  // The printers' files written so far (a printer handed out names its file
  // whether or not anything is printed).
  std::size_t WrittenFiles() const {
    std::size_t written = 0;
    for (const std::string& file : platform_.PrinterFiles())
      written += QFile(QString::fromStdString(file)).size() > 0 ? 1 : 0;
    return written;
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : platform_.Recorded().Messages()) texts.push_back(Cp1251ToUtf8(message.text));
    return texts;
  }

  std::vector<std::string> handedOver_;
  std::size_t filesWhenHandedOver_ = 0;
  std::size_t dialogsWhenHandedOver_ = 0;
};

TEST_F(WebPrintCommandTest, TheRestOfTheStringRunsWhenThePrintIsOver) {
  const struct {
    const char* what;
    std::optional<PrintChoice> answer;
    std::size_t files;
  } cases[] = {
      {"printed", PrintChoice{true, 1, 1}, 1},
      {"cancelled", std::nullopt, 0},
  };
  TSkHtml& view = Build();
  ASSERT_TRUE(view.OnWebRenderer());
  for (const auto& one : cases) {
    SCOPED_TRACE(one.what);
    platform_.printAnswers.push_back(one.answer);
    const std::size_t filesBefore = WrittenFiles();
    const std::size_t dialogsBefore = platform_.AskedPrints().size();
    handedOver_.clear();
    built_->RunAction("html_print*page//after_print*x");
    // The engine has not laid the pages out yet: nothing after the print ran.
    EXPECT_THAT(handedOver_, IsEmpty());
    ASSERT_TRUE(WaitFor([&] { return !handedOver_.empty(); }));
    EXPECT_THAT(handedOver_, ElementsAre("after_print*x"));
    EXPECT_EQ(dialogsWhenHandedOver_, dialogsBefore + 1);
    EXPECT_EQ(filesWhenHandedOver_, filesBefore + one.files);
  }
  EXPECT_THAT(MessageTexts(), IsEmpty());
}

// An English manual hears the messages of this path in English; the rest still
// waits for the fallback print, and runs at once when there is no printer.
TEST_F(WebPrintCommandTest, MessagesFollowTheManualsLanguage) {
  environment_.readerLanguage = ReaderLanguage::English;
  TSkHtml& view = Build();
  WebPageView* web = WebDisplay(view.Display());
  ASSERT_NE(web, nullptr);
  web->SetPdfMaker([](QWebEnginePage&, const QPageLayout&, std::function<void(const QByteArray&)> done) {
    done(QByteArray());
  });
  built_->RunAction("html_print*page//after_fallback");
  EXPECT_THAT(handedOver_, IsEmpty());
  ASSERT_TRUE(WaitFor([&] { return !handedOver_.empty(); }));
  EXPECT_EQ(filesWhenHandedOver_, 1u);
  EXPECT_THAT(MessageTexts(), ElementsAre("Printing without the web engine: it gave no pages"));

  platform_.printerAvailable = false;
  built_->RunAction("html_print*page//after_nothing");
  EXPECT_THAT(handedOver_, ElementsAre("after_fallback", "after_nothing"));
  EXPECT_THAT(MessageTexts(),
              ElementsAre("Printing without the web engine: it gave no pages", "No printer found."));
}

}  // namespace
}  // namespace folio::test
