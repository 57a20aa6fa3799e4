// Printing a page shown by the web renderer: the preview, "html_print" and the
// page requests take the engine's own pages (printToPdf read with QtPdf), with
// orientation, print scale, page numbers and page ranges; when the engine gives
// no pages, the light layout prints the page with one note.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "../core/test_support.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "engine/command_table.h"
#include "engine/engine_environment.h"
#include "engine/sk_form.h"
#include "objects/standard_kinds.h"
#include "platform/platform.h"
#include "print/engine_pages.h"
#include "print/pdf_pages.h"
#include "print/preview_form.h"
#include "print/print_entry.h"
#include "support/wait_for.h"
#include "web/web_page_view.h"

namespace folio::test {
namespace {

// The preview's buttons the cases use, and its page area.
constexpr char kPrintScreen[] = R"([preview]
type=form
width=900
height=640

[bar]
type=panel
align=top
height=40

[b_print]
type=sp_button
master=bar
action=print
[b_orient]
type=sp_button
master=bar
action=orient_page
[b_numbers]
type=sp_button
master=bar
action=num_page

[ScrollBox]
type=scroll_box
align=client
)";

// A page of `paragraphs` numbered paragraphs, each long enough to wrap on A4.
std::string LongPage(int paragraphs) {
  std::string html = "<html><body><h1>Printed</h1>";
  for (int i = 1; i <= paragraphs; ++i) {
    html += "<p>Paragraph " + std::to_string(i) +
            " of the printed page, long enough to wrap once or twice across the width of an A4 sheet.</p>";
  }
  return html + "</body></html>";
}

// The pages of a PDF file written by a printer (null when it is not one).
std::unique_ptr<QPdfDocument> ReadPdf(const std::string& path) {
  auto document = std::make_unique<QPdfDocument>();
  if (document->load(QString::fromStdString(path)) != QPdfDocument::Error::None) return nullptr;
  return document;
}

// The share of dark pixels on a page of a PDF rendered small: a printed page
// with text has some, a blank one none.
double Ink(QPdfDocument& document, int page) {
  const QImage image = document.render(page, QSize(210, 297)).convertToFormat(QImage::Format_RGB32);
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  return double(dark) / (image.width() * image.height());
}

// Where the last `text` on `page` stands, in points from the sheet's top left
// corner (empty when the page's text holds none).
QRectF PlaceOfLast(QPdfDocument& document, int page, const QString& text) {
  const int at = document.getAllText(page).text().lastIndexOf(text);
  if (at < 0) return {};
  return document.getSelectionAtIndex(page, at, int(text.size())).boundingRectangle();
}

class WebPrintingTest : public ::testing::Test {
 protected:
  WebPrintingTest() {
    dir_.Write("struct_print.txt", Cp(kPrintScreen));
    SetProgramFolder(dir_.Folder());
    view_ = new WebPageView(&page_);
    view_->resize(500, 400);
    page_.resize(500, 400);
    page_.show();
    view_->SetMessageSink(&platform_.Messages());
    platform_.onModal = [this](QWidget& window) {
      if (auto* preview = qobject_cast<TfrmPreviewForm*>(&window)) {
        ++previewsShown_;
        if (withPreview_) withPreview_(*preview);
      }
    };
  }
  ~WebPrintingTest() override {
    delete view_;
    CloseArchive();
  }

  void Show(int paragraphs) {
    dir_.Write("long.htm", LongPage(paragraphs));
    view_->LoadFile("long.htm");
    view_->FinishPendingLoad();
  }

  // The engine's pages for the platform's printer, waited for.
  std::shared_ptr<PdfPages> EnginePages(QPrinter& printer, double printScale) {
    std::shared_ptr<PdfPages> pages;
    bool answered = false;
    RequestEnginePages(*view_, printer, printScale, &page_, [&](std::shared_ptr<PdfPages> given) {
      pages = std::move(given);
      answered = true;
    });
    EXPECT_TRUE(WaitFor([&] { return answered; }));
    return pages;
  }

  static void WaitForPages(TfrmPreviewForm& preview) {
    ASSERT_TRUE(WaitFor([&] { return !preview.Preparing(); }));
  }

  // The engine answers with `bytes` instead of a PDF.
  void EngineAnswers(const QByteArray& bytes) {
    view_->SetPdfMaker([bytes](QWebEnginePage&, const QPageLayout&,
                               std::function<void(const QByteArray&)> done) { done(bytes); });
  }

  int Notes(const std::string& text) const {
    int count = 0;
    for (const auto& message : platform_.Recorded().Messages())
      count += message.kind == MessageKind::Note && message.text == text ? 1 : 0;
    return count;
  }

  TempDir dir_;
  RecordingPlatform platform_;
  KindRegistry kinds_ = StandardKinds();
  CommandTable commands_;
  EngineEnvironment environment_{platform_, kinds_, commands_};
  TfrmFORM owner_{environment_};
  QWidget page_;
  WebPageView* view_ = nullptr;
  std::function<void(TfrmPreviewForm&)> withPreview_;
  int previewsShown_ = 0;
};

TEST_F(WebPrintingTest, EnginePagesFollowLengthOrientationAndPrintScale) {
  Show(90);
  const std::unique_ptr<QPrinter> printer = platform_.DefaultPrinter();
  ASSERT_TRUE(printer);
  const std::shared_ptr<PdfPages> portrait = EnginePages(*printer, 1.0);
  ASSERT_TRUE(portrait);
  ASSERT_GE(portrait->PageCount(), 3);
  // Every paragraph is printed once, in order, from the first page to the last.
  int next = 1;
  for (int page = 0; page < portrait->PageCount(); ++page) {
    const QString text = portrait->PageText(page).simplified();
    while (next <= 90 && text.contains(QStringLiteral("Paragraph %1 of").arg(next))) ++next;
    EXPECT_GT(portrait->PagePointSize(page).height(), portrait->PagePointSize(page).width()) << page;
  }
  EXPECT_EQ(next, 91) << "paragraphs printed in order up to " << next;

  // Content at 50% takes about half the sheets.
  const std::shared_ptr<PdfPages> halved = EnginePages(*printer, 2.0);
  ASSERT_TRUE(halved);
  EXPECT_LE(halved->PageCount(), (portrait->PageCount() + 1) / 2 + 1);
  EXPECT_LT(halved->PageCount(), portrait->PageCount());

  printer->setPageOrientation(QPageLayout::Landscape);
  const std::shared_ptr<PdfPages> landscape = EnginePages(*printer, 1.0);
  ASSERT_TRUE(landscape);
  EXPECT_GT(landscape->PagePointSize(0).width(), landscape->PagePointSize(0).height());
  EXPECT_GT(landscape->PageCount(), portrait->PageCount());
}

TEST_F(WebPrintingTest, ThePreviewShowsTheEnginesPagesAndPrintsTheChosenRange) {
  Show(90);
  platform_.printAnswers.push_back(PrintChoice{true, 2, 3});
  int portraitPages = 0;
  withPreview_ = [&](TfrmPreviewForm& preview) {
    WaitForPages(preview);
    ASSERT_NE(preview.EnginePages(), nullptr);
    portraitPages = preview.PageCount();
    EXPECT_EQ(portraitPages, preview.EnginePages()->PageCount());
    // Turned: the engine lays the page out again on landscape sheets.
    preview.HostHook(RHelpAction{"orient_page", 0, 0, 0});
    EXPECT_TRUE(preview.Preparing());
    WaitForPages(preview);
    ASSERT_NE(preview.EnginePages(), nullptr);
    EXPECT_TRUE(preview.Landscape());
    const QSizeF sheet = preview.EnginePages()->PagePointSize(0);
    EXPECT_GT(sheet.width(), sheet.height());
    EXPECT_GT(preview.PageCount(), portraitPages);
    // Page numbers need no new layout; the range prints in landscape.
    preview.HostHook(RHelpAction{"num_page", 0, 0, 0});
    EXPECT_FALSE(preview.Preparing());
    preview.HostHook(RHelpAction{"print", 0, 0, 0});
  };
  PreviewAndPrint(&owner_, environment_, *view_);
  ASSERT_EQ(previewsShown_, 1);
  EXPECT_GE(portraitPages, 3);
  ASSERT_EQ(platform_.PrinterFiles().size(), 1u);
  const auto printed = ReadPdf(platform_.PrinterFiles()[0]);
  ASSERT_TRUE(printed);
  ASSERT_EQ(printed->pageCount(), 2);
  for (int page = 0; page < 2; ++page) {
    const QSizeF sheet = printed->pagePointSize(page);
    EXPECT_GT(sheet.width(), sheet.height()) << page;
    EXPECT_GT(Ink(*printed, page), 0.002) << "page " << page << " is blank";
    // The file keeps the engine's text, and the page number (of the whole
    // printout: 2 and 3) is text at the top right of the sheet.
    EXPECT_TRUE(printed->getAllText(page).text().contains("of the printed page")) << page;
    const QRectF number = PlaceOfLast(*printed, page, QString::number(page + 2));
    EXPECT_GT(number.left(), sheet.width() * 0.8) << page;
    EXPECT_LT(number.top(), 72) << page;
    EXPECT_GT(number.top(), 5) << page;
  }
  // The first page printed is the second of the page.
  EXPECT_FALSE(printed->getAllText(0).text().contains("Paragraph 1 of"));
  EXPECT_TRUE(platform_.Recorded().Messages().empty());
}

TEST_F(WebPrintingTest, HtmlPrintOffersTheEnginesPagesAndPrintsTheRange) {
  Show(90);
  platform_.printAnswers.push_back(PrintChoice{true, 1, 2});
  PrintWithDialog(platform_, *view_);
  // The dialog comes once the engine's pages are there, after the command returned.
  EXPECT_TRUE(platform_.AskedPrints().empty());
  ASSERT_TRUE(
      WaitFor([&] { return platform_.AskedPrints().size() == 1 && !platform_.PrinterFiles().empty(); }));
  EXPECT_GE(platform_.AskedPrints()[0].maxPage, 3);
  EXPECT_EQ(platform_.AskedPrints()[0].toPage, platform_.AskedPrints()[0].maxPage);
  const auto printed = ReadPdf(platform_.PrinterFiles()[0]);
  ASSERT_TRUE(printed);
  ASSERT_EQ(printed->pageCount(), 2);
  EXPECT_GT(Ink(*printed, 0), 0.002);
  // The text is the engine's, without page numbers ("html_print" prints none).
  EXPECT_TRUE(printed->getAllText(0).text().contains("Paragraph 1 of"));
  EXPECT_TRUE(printed->getAllText(1).text().contains("of the printed page"));
  EXPECT_TRUE(PlaceOfLast(*printed, 0, "1").isEmpty() || PlaceOfLast(*printed, 0, "1").top() > 72);
  EXPECT_TRUE(platform_.Recorded().Messages().empty());
}

// The engine fails (no bytes) or answers with bytes that are not a PDF: the
// preview and "html_print" print the light layout of the page, with one note.
TEST_F(WebPrintingTest, WhenTheEngineGivesNoPagesTheLightLayoutPrintsWithOneNote) {
  const struct {
    const char* what;
    QByteArray answer;
  } cases[] = {{"no bytes", QByteArray()}, {"not a PDF", QByteArray("%PDF-1.4 cut off")}};
  Show(20);
  for (const auto& one : cases) {
    SCOPED_TRACE(one.what);
    RecordingPlatform platform;
    EngineEnvironment environment{platform, kinds_, commands_};
    platform.onModal = [&](QWidget& window) {
      auto* preview = qobject_cast<TfrmPreviewForm*>(&window);
      ASSERT_NE(preview, nullptr);
      WaitForPages(*preview);
      EXPECT_EQ(preview->EnginePages(), nullptr);
      EXPECT_GE(preview->PageCount(), 1);
      preview->HostHook(RHelpAction{"print", 0, 0, 0});
    };
    EngineAnswers(one.answer);
    PreviewAndPrint(&owner_, environment, *view_);
    PrintWithDialog(platform, *view_);
    ASSERT_TRUE(WaitFor([&] { return platform.PrinterFiles().size() == 2; }));
    for (const std::string& file : platform.PrinterFiles()) {
      ASSERT_TRUE(WaitFor([&] { return QFile(QString::fromStdString(file)).size() > 0; }));
      const auto printed = ReadPdf(file);
      ASSERT_TRUE(printed) << file;
      ASSERT_GE(printed->pageCount(), 1);
      EXPECT_GT(Ink(*printed, 0), 0.002) << file;
    }
    // Notes are kept once per run: the second fallback adds none.
    ASSERT_EQ(platform.Recorded().Messages().size(), 1u);
    EXPECT_EQ(platform.Recorded().Messages()[0].kind, MessageKind::Note);
    EXPECT_EQ(platform.Recorded().Messages()[0].text, std::string(kEnginePrintFailed));
  }
}

}  // namespace
}  // namespace folio::test
