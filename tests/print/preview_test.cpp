// The print preview driven as a reader drives it: the recording platform hands the
// open preview (and its dialogs) to the test, which runs commands and clicks.

#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>

#include "../core/test_support.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "engine/command_table.h"
#include "engine/engine_environment.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/html_display.h"
#include "objects/sk_scroll_box.h"
#include "objects/sk_speed_button.h"
#include "objects/standard_kinds.h"
#include "platform/platform.h"
#include "platform/printers.h"
#include "print/go_page_form.h"
#include "print/page_renderer.h"
#include "print/preview_form.h"
#include "print/print_entry.h"
#include "print/print_status_form.h"

namespace folio::test {
namespace {

// Every control the preview looks for, the zoom selector a placeholder combo box.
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
[b_first]
type=sp_button
master=bar
action=first_page
[b_prev]
type=sp_button
master=bar
action=prev_page
[b_next]
type=sp_button
master=bar
action=next_page
[b_last]
type=sp_button
master=bar
action=last_page
[b_goto]
type=sp_button
master=bar
action=goto_page
[b_fit]
type=sp_button
master=bar
action=fit_page
[b_fit_width]
type=sp_button
master=bar
action=fit_width_page
[b_num]
type=sp_button
master=bar
action=num_page
[b_print_zoom]
type=sp_button
master=bar
action=print_zoom
[b_one]
type=sp_button
master=bar
action=one_page
[b_two]
type=sp_button
master=bar
action=two_page
[b_zoom]
type=sp_button
master=bar
action=zoom_page
[b_move]
type=sp_button
master=bar
action=move_page
[b_orient]
type=sp_button
master=bar
action=orient_page
[zoom_box]
type=combo_box
master=bar
width=150
height=22
action=zoom
[label_number]
type=label
master=bar
caption=Страница %d из %d
[label_zoom]
type=label
master=bar
caption=%3.0f
[label_zoom_print]
type=label
master=bar
caption=%.2f

[ScrollBox]
type=scroll_box
align=client
)";

// A page of `paragraphs` paragraphs.
std::string LongPage(int paragraphs) {
  std::string html = "<html><body><h1>Title</h1>";
  for (int i = 1; i <= paragraphs; ++i) {
    html += "<p>Paragraph " + std::to_string(i) +
            " of the printed page, long enough to wrap once or twice "
            "across the width of an A4 sheet when it is laid out for printing.</p>";
  }
  return html + "</body></html>";
}

// This counts matches of "/Type /Page" followed by any character but 's' in the printed file at
// `path`, so the /Pages tree nodes are not counted. It takes a path, unlike the library's
// PdfPageCount, which takes the bytes.
int PdfPageCount(const std::string& path) {
  const std::string bytes = ReadFile(path);
  const std::regex page("/Type /Page[^s]");
  return static_cast<int>(
      std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

class PreviewTest : public ::testing::Test {
 protected:
  PreviewTest() {
    // The preview's screen description is written as struct_print.txt into the temporary folder,
    // which is then made the program folder.
    dir_.Write("struct_print.txt", Cp(kPrintScreen));
    SetProgramFolder(dir_.Folder());
    display_.resize(600, 400);
    // onModal receives each window shown modally. A preview bumps the count and runs withPreview_,
    // and a go-to-page dialog runs withGoPage_. Tests set these before calling Preview, since the
    // preview exists only while it is shown.
    platform_.onModal = [this](QWidget& window) {
      if (auto* preview = qobject_cast<TfrmPreviewForm*>(&window)) {
        ++previewsShown_;
        if (withPreview_) withPreview_(*preview);
      } else if (auto* dialog = qobject_cast<TGoPageForm*>(&window)) {
        if (withGoPage_) withGoPage_(*dialog);
      }
    };
  }
  ~PreviewTest() override { CloseArchive(); }

  void ShowPage(int paragraphs) { display_.ShowText(LongPage(paragraphs), {}); }
  void Preview() { PreviewAndPrint(&owner_, environment_, display_); }
  static void Run(TfrmPreviewForm& preview, const std::string& command) {
    // A command runs as a button's action would, with the three numbers left at 0.
    preview.HostHook(RHelpAction{command, 0, 0, 0});
  }
  static bool Enabled(TfrmPreviewForm& preview, std::string_view name) {
    // A button missing from the screen counts as disabled.
    return preview.Button(name) != nullptr && preview.Button(name)->isEnabled();
  }

  TempDir dir_;
  RecordingPlatform platform_;
  KindRegistry kinds_ = StandardKinds();
  CommandTable commands_;
  // Members are built in declaration order, so platform_, kinds_ and commands_ exist before
  // environment_, and environment_ exists before owner_.
  EngineEnvironment environment_{platform_, kinds_, commands_};
  TfrmFORM owner_{environment_};
  HtmlDisplay display_{nullptr};
  std::function<void(TfrmPreviewForm&)> withPreview_;
  std::function<void(TGoPageForm&)> withGoPage_;
  int previewsShown_ = 0;
};

TEST_F(PreviewTest, WithoutAPrinterOnlyTheMessageIsShown) {
  platform_.printerAvailable = false;
  ShowPage(3);
  Preview();
  EXPECT_EQ(previewsShown_, 0);
  ASSERT_EQ(platform_.Recorded().Messages().size(), 1u);
  EXPECT_EQ(platform_.Recorded().Messages()[0].text, Cp("Принтер не найден."));
  // The constant kPrinterNotFound holds the same text the message showed.
  EXPECT_EQ(std::string(kPrinterNotFound), Cp("Принтер не найден."));
}

TEST_F(PreviewTest, GridPrintOpensThePreviewOfTheGridsTables) {
  // Both command sets are registered so the grid's screen and its grid_print action can run.
  RegisterStandardCommands(commands_);
  RegisterPrintCommands(commands_);
  dir_.Write("parts.txt", "2#3\nPos\nName\nQty\nC5\nCapacitor\n4\n");
  dir_.Write("grid.txt", "[g0]\ntype=form\n[g]\ntype=grid\nload=parts.txt\nprint_column=2\n");
  TSkStract engine(owner_, "grid.txt");
  engine.Build();
  withPreview_ = [](TfrmPreviewForm& preview) { EXPECT_EQ(preview.PageCount(), 1); };
  engine.RunAction("grid_print*g");
  EXPECT_EQ(previewsShown_, 1);
  EXPECT_TRUE(platform_.Recorded().Messages().empty());
}

TEST_F(PreviewTest, ADocumentOfOnePageDisablesEveryWayToAnotherPage) {
  ShowPage(1);
  withPreview_ = [](TfrmPreviewForm& preview) {
    EXPECT_EQ(preview.PageCount(), 1);
    for (const char* name : {"first_page", "prev_page", "next_page", "last_page", "goto_page"}) {
      EXPECT_FALSE(Enabled(preview, name)) << name;
    }
    EXPECT_EQ(preview.Button("one_page")->Pressed(), true);
    EXPECT_EQ(preview.Button("zoom_page")->Pressed(), true);
    ASSERT_NE(preview.Selector(), nullptr);
    // The zoom selector offers 12 choices, and a new preview starts on index 1.
    EXPECT_EQ(preview.Selector()->count(), 12);
    EXPECT_EQ(preview.Selector()->currentIndex(), 1);  // "По ширине страницы"
  };
  Preview();
  EXPECT_EQ(previewsShown_, 1);
  EXPECT_TRUE(platform_.Recorded().Messages().empty());
}

TEST_F(PreviewTest, NavigationAndTwoPagesOnTheLastPageOfAnOddCount) {
  // A page whose page count is odd and at least 3.
  int paragraphs = 60;
  // The page grows by 7 paragraphs per pass, each time counted with a PDF printer's page at scale
  // 1.0. The loop has no upper bound and ends only once the count is odd and at least 3.
  for (;; paragraphs += 7) {
    ShowPage(paragraphs);
    const std::unique_ptr<QPrinter> printer = MakePdfPrinter();
    const int pages =
        PagedDocument(*display_.document(), &display_, PrinterPageOf(*printer), 1.0).PageCount();
    if (pages >= 3 && pages % 2 == 1) break;
  }
  withPreview_ = [&](TfrmPreviewForm& preview) {
    const int count = preview.PageCount();
    ASSERT_GE(count, 3);
    Run(preview, "next_page");
    EXPECT_EQ(preview.CurrentPage(), 1);
    EXPECT_TRUE(Enabled(preview, "prev_page"));
    Run(preview, "last_page");
    EXPECT_EQ(preview.CurrentPage(), count - 1);
    EXPECT_FALSE(Enabled(preview, "next_page"));
    EXPECT_FALSE(Enabled(preview, "last_page"));
    Run(preview, "two_page");
    EXPECT_TRUE(preview.TwoPages());
    // isVisibleTo the sheet holds even before the preview window itself is on screen.
    EXPECT_TRUE(preview.RightPage()->isVisibleTo(preview.Sheet()));
    // The last page is shown with the one before it, never beside a page that
    // does not exist.
    EXPECT_EQ(preview.LeftPage()->ShownPage(), count - 2);
    EXPECT_EQ(preview.RightPage()->ShownPage(), count - 1);
    EXPECT_FALSE(Enabled(preview, "next_page"));
    EXPECT_FALSE(Enabled(preview, "last_page"));
    EXPECT_EQ(preview.Selector()->currentIndex(), 2);  // "Вручную"
    // Both pages fit the page area: the zoom of the whole single page would cut
    // the second one off.
    TSkScrollBox& pageArea = *preview.PageArea();
    // Until the page area is shown, maximumViewportSize gives the size its viewport would have.
    const QSize area = pageArea.isVisible() ? pageArea.viewport()->size() : pageArea.maximumViewportSize();
    for (const PreviewPage* page : {preview.LeftPage(), preview.RightPage()}) {
      // Each page's rectangle is mapped into viewport coordinates, then checked to lie wholly
      // inside the area from 0,0.
      const QRect inArea(page->mapTo(pageArea.viewport(), QPoint(0, 0)), page->size());
      EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(inArea))
          << "page at " << inArea.x() << "," << inArea.y();
    }
    Run(preview, "next_page");
    // On the last pair, next_page leaves the right page on count - 1. prev_page then moves the
    // pair back by one page, not two.
    EXPECT_EQ(preview.RightPage()->ShownPage(), count - 1);
    Run(preview, "prev_page");
    EXPECT_EQ(preview.RightPage()->ShownPage(), count - 2);
    // The whole page again: back to one page, "one_page" pressed.
    Run(preview, "fit_page");
    EXPECT_FALSE(preview.TwoPages());
    EXPECT_TRUE(preview.Button("one_page")->Pressed());
    EXPECT_TRUE(preview.Button("fit_page")->Pressed());
    EXPECT_EQ(preview.Selector()->currentIndex(), 0);
    Run(preview, "first_page");
    EXPECT_EQ(preview.CurrentPage(), 0);
    EXPECT_FALSE(Enabled(preview, "first_page"));
  };
  ShowPage(paragraphs);
  Preview();
  EXPECT_EQ(previewsShown_, 1);
}

TEST_F(PreviewTest, GoToPageShowsTheNumberTypedClampedToThePages) {
  ShowPage(40);
  int typed = 0;
  bool accept = true;
  withGoPage_ = [&](TGoPageForm& dialog) {
    // The value is set before the click, so the dialog returns the number typed.
    dialog.PageNum().setValue(typed);
    (accept ? dialog.OkButton() : dialog.CancelButton()).click();
  };
  withPreview_ = [&](TfrmPreviewForm& preview) {
    const int count = preview.PageCount();
    ASSERT_GE(count, 2);
    typed = 2;
    Run(preview, "goto_page");
    // Typed numbers count from 1 and pages from 0, so typing 2 shows page index 1.
    EXPECT_EQ(preview.CurrentPage(), 1);
    typed = 99;  // above the count: the last page
    Run(preview, "goto_page");
    EXPECT_EQ(preview.CurrentPage(), count - 1);
    accept = false;
    typed = 1;
    Run(preview, "goto_page");
    // With Cancel, typing 1 changes nothing and the preview stays on the last page.
    EXPECT_EQ(preview.CurrentPage(), count - 1);
  };
  Preview();
  EXPECT_EQ(previewsShown_, 1);
}

TEST_F(PreviewTest, ZoomClicksAndPrintZoomClicksChangeTheirScale) {
  ShowPage(40);
  withPreview_ = [](TfrmPreviewForm& preview) {
    const double before = preview.Zoom();
    preview.PageClick(10, 10, true);
    // A click with true magnifies the screen zoom by 1.25 and moves the selector to index 2.
    EXPECT_DOUBLE_EQ(preview.Zoom(), before * 1.25);
    EXPECT_EQ(preview.Selector()->currentIndex(), 2);
    const int pagesAt100 = preview.PageCount();
    Run(preview, "print_zoom");
    EXPECT_TRUE(preview.PrintZoomMode());
    EXPECT_TRUE(preview.Button("print_zoom")->Pressed());
    for (int i = 0; i < 5; ++i) preview.PageClick(10, 10, false);  // 80%, 64%, 51.2%, 40.96%, stop
    EXPECT_NEAR(100 / preview.PrintScale(), 40.96, 1e-9);
    // A smaller print scale puts more text on each page, so fewer pages are needed than at 100%.
    EXPECT_LT(preview.PageCount(), pagesAt100);
    EXPECT_DOUBLE_EQ(preview.Zoom(), before * 1.25);  // the screen zoom stays
    Run(preview, "zoom_page");
    EXPECT_FALSE(preview.Button("print_zoom")->Pressed());
    EXPECT_FALSE(preview.PrintZoomMode());
  };
  Preview();
}

TEST_F(PreviewTest, UnknownCommandsAreShownVerbatim) {
  ShowPage(2);
  withPreview_ = [](TfrmPreviewForm& preview) { Run(preview, "no_such*arg//next_page"); };
  Preview();
  ASSERT_EQ(platform_.Recorded().Messages().size(), 1u);
  // The whole string, its '*' argument and the part after "//" included, becomes the single
  // message.
  EXPECT_EQ(platform_.Recorded().Messages()[0].text, "no_such*arg//next_page");
}

TEST_F(PreviewTest, PrintingARangeFromThePreviewWritesThosePages) {
  ShowPage(60);
  // The queued answer is handed out by the recording platform's print dialog, the printed range
  // being pages 2 to 3.
  platform_.printAnswers.push_back(PrintChoice{true, 2, 3});
  int count = 0;
  withPreview_ = [&](TfrmPreviewForm& preview) {
    count = preview.PageCount();
    Run(preview, "num_page");
    EXPECT_TRUE(preview.PageNumbers());
    Run(preview, "print");
  };
  Preview();
  ASSERT_GE(count, 3);
  ASSERT_EQ(platform_.AskedPrints().size(), 1u);
  // The dialog is set up with the preview's page count as one of its limits.
  EXPECT_EQ(platform_.AskedPrints()[0], (PrintDialogSetup{1, 9999, 1, count}));
  ASSERT_EQ(platform_.PrinterFiles().size(), 1u);
  // Pages 2 and 3 give a printed file of exactly 2 pages.
  EXPECT_EQ(PdfPageCount(platform_.PrinterFiles()[0]), 2);
  EXPECT_TRUE(platform_.Recorded().Messages().empty());
}

TEST_F(PreviewTest, TurningThePageReformatsAndClosingTurnsItBack) {
  ShowPage(40);
  bool landscape = false;
  withPreview_ = [&](TfrmPreviewForm& preview) {
    const PrinterPage portrait = preview.Recorder().Geometry();
    Run(preview, "orient_page");
    landscape = preview.Landscape();
    EXPECT_TRUE(preview.Button("orient_page")->Pressed());
    // Turning the page swaps the sheet: the new paper width is the old paper height.
    EXPECT_EQ(preview.Recorder().Geometry().paperWidth, portrait.paperHeight);
    EXPECT_GE(preview.PageCount(), 1);
    // The shown page widget is wider than it is tall.
    EXPECT_LT(preview.LeftPage()->height(), preview.LeftPage()->width());
  };
  Preview();
  EXPECT_TRUE(landscape);
}

TEST_F(PreviewTest, CancellingTheFirstFormattingShowsNoPreview) {
  ShowPage(40);
  // Pending events run between pages: the first one presses "Отмена".
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* status = qobject_cast<TPrnStatusForm*>(window); status != nullptr && status->isVisible()) {
        status->CancelButton().click();
      }
    }
  });
  Preview();
  // A first formatting that is cancelled shows no preview at all.
  EXPECT_EQ(previewsShown_, 0);
}

TEST_F(PreviewTest, PrintWithDialogPrintsAllPagesOrNothingWhenCancelled) {
  ShowPage(40);
  // With no answer queued, the dialog prints everything: toPage equals maxPage, and the file holds
  // that many pages.
  PrintWithDialog(platform_, display_);
  ASSERT_EQ(platform_.AskedPrints().size(), 1u);
  const PrintDialogSetup asked = platform_.AskedPrints()[0];
  EXPECT_EQ(asked.maxPage, asked.toPage);
  EXPECT_GE(asked.maxPage, 2);
  ASSERT_EQ(platform_.PrinterFiles().size(), 1u);
  EXPECT_EQ(PdfPageCount(platform_.PrinterFiles()[0]), asked.maxPage);

  // A nullopt answer stands for a cancelled dialog.
  platform_.printAnswers.push_back(std::nullopt);
  PrintWithDialog(platform_, display_);
  ASSERT_EQ(platform_.PrinterFiles().size(), 2u);
  // A file name is still recorded for the cancelled print, but no file is written there.
  EXPECT_FALSE(std::filesystem::exists(platform_.PrinterFiles()[1]));

  platform_.printerAvailable = false;
  PrintWithDialog(platform_, display_);
  // With no printer, only the message is recorded, and no dialog is asked.
  ASSERT_EQ(platform_.Recorded().Messages().size(), 1u);
  EXPECT_EQ(platform_.Recorded().Messages()[0].text, Cp("Принтер не найден."));
}

}  // namespace
}  // namespace folio::test
