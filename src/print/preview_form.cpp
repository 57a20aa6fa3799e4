/*
 * Runs the print preview window. It builds its controls from the "struct_print.txt" description
 * through the engine and places one or two PreviewPage widgets on a dark sheet inside the
 * description's scroll box. Pages come from the light layout (a PagedDocument recorded by the
 * recorder) or, when the display has paged output, from a PDF the renderer is asked for
 * (PdfPages). Button commands reach Command through HostHook. The zoom state lives in the
 * selector's item, the pressed buttons and zoom_, and ApplyZoom turns it into page geometry.
 * Renderer requests are numbered so only the latest answer counts, and a print asked for while
 * pages are being prepared runs once they arrive.
 */
#include "print/preview_form.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "core/base/format_template.h"
#include "core/describe/action_string.h"
#include "engine/cursors.h"
#include "engine/sk_stract.h"
#include "objects/engine_paged_output.h"
#include "objects/page_view.h"
#include "objects/sk_label.h"
#include "objects/sk_scroll_box.h"
#include "objects/sk_speed_button.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "print/engine_pages.h"
#include "print/go_page_form.h"
#include "print/page_number.h"
#include "print/pdf_pages.h"
#include "print/print_entry.h"
#include "print/print_status_form.h"

namespace folio {
namespace {

constexpr int kCursorZoom = 140;
constexpr int kCursorHandOpened = 143;
constexpr int kCursorHandClosed = 144;

const char kPrinterUnavailable[] =
    "\xCF\xF0\xE8\xED\xF2\xE5\xF0 \xED\xE5 \xE4\xEE\xF1\xF2\xF3\xEF\xE5\xED";  // "Принтер не доступен"
}  // namespace

// --- Pages ---------------------------------------------------------------------

PreviewPage::PreviewPage(QWidget* parent, TfrmPreviewForm& preview, bool left)
    : QWidget(parent), preview_(preview), left_(left) {
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Base));
  setPalette(colours);
}

// Returns -1 for a blank page. The left widget shows the current page. The right one shows the
// next page only in two-page mode. With 5 pages and current index 4, the right page would be index
// 5, which is not below 5, so it is blank.
int PreviewPage::ShownPage() const {
  const int count = preview_.PageCount();
  const int current = preview_.CurrentPage();
  if (left_) return current >= 0 && current < count ? current : -1;
  return preview_.TwoPages() && current + 1 < count ? current + 1 : -1;
}

void PreviewPage::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.fillRect(rect(), Qt::white);
  const int page = ShownPage();
  if (page < 0) return;
  // A renderer page is painted first, as a picture at the widget's size.
  if (const PdfPages* pages = preview_.EnginePages(); pages != nullptr && page < pages->PageCount()) {
    // The renderer's page is a picture drawn by QtPdf at the size shown; it is
    // drawn again only when the page, its size or the pages change.
    if (renderedIndex_ != page || rendered_.size() != size() ||
        renderedRequest_ != preview_.EngineRequest()) {
      rendered_ = pages->RenderPage(page, size());
      renderedIndex_ = page;
      renderedRequest_ = preview_.EngineRequest();
    }
    painter.drawImage(0, 0, rendered_);
  }
  // The recorded page is painted over that picture, scaled to the widget. It is the whole
  // light-layout page, or only the page numbers for renderer pages, because their content drawing
  // is switched off before recording.
  if (page < preview_.PageCount())
    PaintRecordedPage(painter, QRectF(rect()), preview_.Recorder().Page(page),
                      preview_.Recorder().Geometry());
}

// Only the left page takes the mouse, so click coordinates are always relative to the left page,
// as PageClick expects.
void PreviewPage::mousePressEvent(QMouseEvent* event) {
  if (left_) preview_.MousePress(*event);
}

void PreviewPage::mouseMoveEvent(QMouseEvent* event) {
  if (left_) preview_.MouseMove(*event);
}

void PreviewPage::mouseReleaseEvent(QMouseEvent* event) {
  if (left_) preview_.MouseRelease(*event);
}

// --- The window ----------------------------------------------------------------

TfrmPreviewForm::TfrmPreviewForm(QWidget* owner, EngineEnvironment& environment, PageView& display,
                                 QPrinter& printer)
    : TSkForm(environment, owner),
      display_(display),
      engineOutput_(PagedOutputOf(display)),
      recorder_(printer) {
  setWindowFlag(Qt::Window, true);
  setWindowTitle(QString::fromUtf8("Предварительный просмотр"));
  resize(783, 540);
  RegisterEngineCursors();
}

TfrmPreviewForm::~TfrmPreviewForm() {
  // The engine's objects go first, while the window they live on still exists.
  pageArea_ = nullptr;
  viewport_ = nullptr;
  buttons_.clear();
  engine_.reset();
}

const std::vector<std::string>& TfrmPreviewForm::ButtonNames() {
  static const std::vector<std::string> names = {
      "first_page", "prev_page",  "next_page", "last_page", "goto_page", "fit_page",  "fit_width_page",
      "num_page",   "print_zoom", "one_page",  "two_page",  "zoom_page", "move_page", "orient_page",
  };
  return names;
}

// Order matters here. pageArea_ and viewport_ must exist before FormatPages, because a renderer
// request shows its "preparing" label over the viewport. Returns false when the printer is
// unusable or the light layout's status run does not finish.
bool TfrmPreviewForm::Create() {
  engine_ = std::make_unique<TSkStract>(*this, "struct_print.txt");
  engine_->Build();
  engine_->Dispatcher().SetHostHook([this](const RHelpAction& action) { HostHook(action); });
  engine_->Activate();
  // The description may have given the window another size: centre it as it is now.
  CenterOnScreen(*this);

  pageArea_ = engine_->Find<TSkScrollBox>("ScrollBox", ObjectKind::ScrollBox);
  if (pageArea_ != nullptr) {
    sheet_ = new QWidget(pageArea_->Client());
    sheet_->setAutoFillBackground(true);
    QPalette colours = sheet_->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Dark));
    sheet_->setPalette(colours);
    // These sizes only hold until ConfigureControls calls ApplyZoom, which sets the sheet and
    // pages from the zoom.
    sheet_->setGeometry(0, 0, 553, 353);
    leftPage_ = new PreviewPage(sheet_, *this, true);
    leftPage_->setGeometry(44, 32, 209, 265);
    rightPage_ = new PreviewPage(sheet_, *this, false);
    rightPage_->setGeometry(260, 32, 209, 265);
    rightPage_->hide();
    sheet_->show();
    viewport_ = pageArea_->viewport();
    // Resizes of the viewport reach eventFilter, which redoes the zoom layout for the new client
    // size.
    viewport_->installEventFilter(this);
  }

  const bool formatted = FormatPages();
  FindControls();
  ConfigureControls();
  moving = true;
  ShowPage(0);
  UpdateNavigation();
  ShowPrintZoom();
  return formatted;
}

void TfrmPreviewForm::FindControls() {
  buttons_.clear();
  for (const std::string& name : ButtonNames()) {
    // A button missing from the description is left out of buttons_. Each later lookup of it then
    // yields nullptr, and the commands that touch it do nothing.
    auto* button = dynamic_cast<TSkSpeedButton*>(engine_->Objects().SpeedButtonByCommand(name, {}));
    if (button != nullptr) buttons_.emplace_back(name, button);
  }
  {
    const QuietLookups quiet(*engine_);
    auto label = [this](std::string_view name, std::string& templateText) -> QLabel* {
      TSkObject* object = engine_->GetComponent(name, ObjectKind::Label);
      auto* found = object != nullptr ? qobject_cast<QLabel*>(object->Widget()) : nullptr;
      // The label's text from the description is kept as a template. SetLabel later writes the
      // page and zoom numbers into it.
      templateText = found != nullptr ? FromQString(found->text()) : std::string();
      return found;
    };
    numberLabel_ = label("label_number", numberTemplate_);
    zoomLabel_ = label("label_zoom", zoomTemplate_);
    printZoomLabel_ = label("label_zoom_print", printZoomTemplate_);
  }
  selector_ = nullptr;
  if (TSkObject* combo = engine_->Objects().ComboBoxByCommand("zoom")) {
    QWidget* widget = combo->Widget();
    selector_ = qobject_cast<QComboBox*>(widget);
    // The description's combo object may be a wrapper widget holding a combo box, or no combo box
    // at all.
    if (selector_ == nullptr) selector_ = widget->findChild<QComboBox*>();
    // ownSelector_ is set only when the plain combo box is created here, because only that one
    // needs the wiring in ConfigureControls.
    ownSelector_ = selector_ == nullptr;
    if (selector_ == nullptr) {
      // The combo box kind is not a real combo box: a plain one fills it.
      auto* layout = new QHBoxLayout(widget);
      layout->setContentsMargins(0, 0, 0, 0);
      selector_ = new QComboBox(widget);
      layout->addWidget(selector_);
      selector_->show();
    }
  }
}

TSkSpeedButton* TfrmPreviewForm::Button(std::string_view command) const {
  for (const auto& [name, button] : buttons_) {
    if (name == command) return button.data();
  }
  return nullptr;
}

bool TfrmPreviewForm::Pressed(std::string_view command) const {
  const TSkSpeedButton* button = Button(command);
  return button != nullptr && button->Pressed();
}

void TfrmPreviewForm::SetPressed(std::string_view command, bool pressed) {
  if (TSkSpeedButton* button = Button(command)) button->SetPressed(pressed);
}

bool TfrmPreviewForm::TwoPages() const { return Pressed("two_page"); }

void TfrmPreviewForm::ConfigureControls() {
  // A pair gets a group only when both its buttons exist. The caller presses the first button only
  // then.
  auto pair = [this](std::string_view a, std::string_view b, int group) {
    TSkSpeedButton* first = Button(a);
    TSkSpeedButton* second = Button(b);
    if (first == nullptr || second == nullptr) return false;
    first->SetGroup(group);
    second->SetGroup(group);
    return true;
  };
  if (pair("one_page", "two_page", 2)) SetPressed("one_page", true);
  pair("fit_page", "fit_width_page", 3);
  if (pair("zoom_page", "move_page", 1)) {
    SetPressed("zoom_page", true);
    SetPagesCursor(kCursorZoom);
  }
  // Each of these toggles gets a group of its own and starts released.
  const std::pair<const char*, int> toggles[] = {{"num_page", -3}, {"print_zoom", -2}, {"orient_page", -1}};
  for (const auto& [name, group] : toggles) {
    if (TSkSpeedButton* button = Button(name)) {
      button->SetGroup(group);
      button->SetPressed(false);
    }
  }
  if (selector_ != nullptr) {
    // Blocking signals keeps the rebuild of the list and the choice of the page-width item from
    // reaching handlers as a reader's choice.
    const QSignalBlocker block(selector_);
    selector_->clear();
    for (std::string_view item : ZoomItems()) selector_->addItem(ToQString(item));
    selector_->setEditable(false);
    selector_->setCurrentIndex(kZoomPageWidth);
    // A combo box of the description runs its own action ("zoom") when the reader
    // chooses an item; the plain one is wired here.
    if (ownSelector_) {
      connect(selector_, &QComboBox::activated, this, [this](int) {
        HostHook(RHelpAction{"zoom", 0, 0, 0});
      });
    }
  }
  // ApplyZoom runs twice. The first pass can press one_page, which changes TwoPages(); that value
  // gates the fit-button sync and the layout. A viewport resize caused by the first pass is
  // dropped by the applyingZoom_ guard. The second pass works on the settled state.
  ApplyZoom();
  ApplyZoom();
}

// Signals are blocked so a change made in code does not run the "zoom" action again.
void TfrmPreviewForm::SelectZoomItem(int item) {
  if (selector_ == nullptr) return;
  const QSignalBlocker block(selector_);
  selector_->setCurrentIndex(item);
}

void TfrmPreviewForm::SetPagesCursor(int cursorNumber) {
  const QCursor cursor = CursorForNumber(cursorNumber);
  if (leftPage_ != nullptr) leftPage_->setCursor(cursor);
  if (rightPage_ != nullptr) rightPage_->setCursor(cursor);
}

// --- Commands ------------------------------------------------------------------

void TfrmPreviewForm::HostHook(const RHelpAction& action) {
  // Only the first command of an action's command list is run.
  const TSkCommand commands(action.Action);
  if (commands.Count() == 0) return;
  Command(commands.Command(0).Name, action);
}

void TfrmPreviewForm::Command(const std::string& name, const RHelpAction& action) {
  const int count = PageCount();
  // A name outside kPreviewHostCommands is shown as a plain message of the action's text. So is a
  // listed name with no branch below.
  if (!HostHandles(kPreviewHostCommands, name)) {
    Environment().platform.Messages().ShowMessage(MessageKind::Plain, action.Action);
  } else if (name == "zoom") {
    ApplyZoom();
    ApplyZoom();
  } else if (name == "print") {
    Print();
  } else if (name == "orient_page") {
    ToggleOrientation();
  } else if (name == "first_page" || name == "prev_page" || name == "next_page" || name == "last_page") {
    // The target can fall outside the pages, for example -1 from prev_page on the first page.
    // ShowPage brings it back in range.
    const int target = name == "first_page"  ? 0
                       : name == "prev_page" ? current_ - 1
                       : name == "next_page" ? current_ + 1
                                             : count - 1;
    ShowPage(target);
    UpdateNavigation();
  } else if (name == "goto_page") {
    GoToPage();
  } else if (name == "zoom_page") {
    ZoomPageMode();
  } else if (name == "move_page") {
    MovePageMode();
  } else if (name == "one_page" || name == "two_page") {
    PageCountCommand(name == "two_page");
  } else if (name == "fit_page" || name == "fit_width_page") {
    FitCommand(name == "fit_page");
  } else if (name == "num_page") {
    ToggleNumbers();
  } else if (name == "print_zoom") {
    TogglePrintZoom();
  } else {
    Environment().platform.Messages().ShowMessage(MessageKind::Plain, action.Action);
  }
}

// Zoom mode and move mode exclude each other, and both switch print-zoom mode off.
void TfrmPreviewForm::ZoomPageMode() {
  SetPagesCursor(kCursorZoom);
  SetPressed("zoom_page", true);
  SetPressed("move_page", false);
  SetPressed("print_zoom", false);
  printZoomMode_ = false;
}

void TfrmPreviewForm::MovePageMode() {
  SetPagesCursor(kCursorHandOpened);
  SetPressed("move_page", true);
  SetPressed("zoom_page", false);
  SetPressed("print_zoom", false);
  printZoomMode_ = false;
}

void TfrmPreviewForm::PageCountCommand(bool twoPages) {
  // The manual item is chosen first. ApplyZoom presses one_page for the whole-page and page-width
  // items, which would undo the two-page choice below.
  SelectZoomItem(kZoomManual);
  ApplyZoom();
  SetPressed("fit_page", false);
  SetPressed("fit_width_page", false);
  SetPressed(twoPages ? "two_page" : "one_page", true);
  SetPressed(twoPages ? "one_page" : "two_page", false);
  // Two pages are shown whole: a zoom that would cut the second page off is
  // lowered to what fits both.
  if (twoPages) zoom_ = std::min(zoom_, ZoomForTwoPages(Inputs()));
  ApplyZoom();
  // The last page is shown with the one before it, not beside a page that does
  // not exist.
  ShowPage(current_);
  UpdateNavigation();
}

void TfrmPreviewForm::FitCommand(bool wholePage) {
  // The fit items show one page, so two_page is released.
  SetPressed(wholePage ? "fit_page" : "fit_width_page", true);
  SetPressed(wholePage ? "fit_width_page" : "fit_page", false);
  SetPressed("two_page", false);
  SelectZoomItem(wholePage ? kZoomWholePage : kZoomPageWidth);
  ApplyZoom();
  ApplyZoom();
}

void TfrmPreviewForm::ToggleNumbers() {
  // Page numbers are part of the recorded pages, so the pages are recorded again. For renderer
  // pages with unchanged geometry, only the headers are re-recorded.
  pageNumbers_ = !pageNumbers_;
  SetPressed("num_page", pageNumbers_);
  FormatPages();
  if (leftPage_ != nullptr) leftPage_->update();
  if (rightPage_ != nullptr) rightPage_->update();
}

void TfrmPreviewForm::TogglePrintZoom() {
  // zoom_page is pressed so that MousePress sends clicks to PageClick, which changes the print
  // scale while print_zoom is on. A pressed move_page does not start a drag then.
  printZoomMode_ = !printZoomMode_;
  SetPressed("print_zoom", printZoomMode_);
  SetPressed("zoom_page", true);
  SetPagesCursor(kCursorZoom);
}

void TfrmPreviewForm::ToggleOrientation() {
  if (Button("orient_page") == nullptr) return;
  recorder_.SetLandscape(!landscapeMark_);
  // The mark takes the orientation the recorder reports after the change, not the one that was
  // asked for.
  landscapeMark_ = recorder_.Landscape();
  SetPressed("orient_page", landscapeMark_);
  if (!FormatPages()) return;
  ApplyZoom();
  // With no pages this passes -1, which ShowPage keeps as it is.
  ShowPage(std::min(current_, PageCount() - 1));
  UpdateNavigation();
}

void TfrmPreviewForm::GoToPage() {
  TGoPageForm dialog(this, messageFont, PageCount(), current_ + 1);
  Environment().platform.RunModal(dialog);
  if (dialog.result() != QDialog::Accepted) return;
  ShowPage(dialog.PageNum().value() - 1);
  UpdateNavigation();
}

void TfrmPreviewForm::Print() {
  if (preparing_) {
    // The dialog offers the pages once they are there.
    askPrintWhenReady_ = true;
    return;
  }
  Platform& platform = Environment().platform;
  QPrinter& printer = recorder_.Printer();
  // The printer's page is taken before the dialog, because the dialog can change the paper or
  // orientation.
  const PrinterPage laidOutFor = PrinterPageOf(printer);
  const std::optional<PrintChoice> choice =
      platform.AskPrint(printer, PrintDialogSetup{1, 9999, 1, PageCount()});
  if (!choice) return;
  const int from = choice->fromPage;
  // Without a range, 9999 stands for all pages. Both print paths stop at the last page.
  const int to = choice->pageRange ? choice->toPage : 9999;
  // Only renderer pages have to wait for a new layout. PrintRange lays the light layout out again
  // for the printer's current page.
  if (engineOutput_ != nullptr && PrinterPageOf(printer) != laidOutFor) {
    // Another paper or orientation was chosen in the dialog: the renderer lays
    // the pages out for it, and the range prints when they come.
    printWhenReady_ = {from, to};
    RequestEnginePagesNow();
    return;
  }
  PrintRange(from, to);
}

void TfrmPreviewForm::PrintRange(int from, int to) {
  QPrinter& printer = recorder_.Printer();
  const PageHeader header = [this](QPainter& painter, int page, double width, double height, bool& stop) {
    DrawHeader(painter, page, width, height, stop);
  };
  PrintOutcome outcome = PrintOutcome::Printed;
  TPrnStatusForm status(this, messageFont);
  status.Run([&](const PageProgress& progress) {
    // The renderer's pages are printed only once they have arrived. Otherwise a fresh light layout
    // is made for the printer's current page at the current print scale.
    if (engineOutput_ != nullptr && enginePages_) {
      // Printing draws the pages themselves: the engine's PDF into a PDF file,
      // pictures at the printer's resolution on a printer.
      enginePages_->SetContentDrawn(true);
      outcome = PrintEnginePages(printer, *enginePages_, from, to, pageNumbers_, progress);
      // Content drawing is switched off again, because the preview paints renderer pages itself.
      enginePages_->SetContentDrawn(false);
      return;
    }
    const PrintSource printed = display_.DocumentForPrinting();
    const PagedDocument document(printed.document, printed.resourceOwner, PrinterPageOf(printer),
                                 printScale_);
    outcome = PrintPages(printer, document, from, to, header, progress);
  });
  if (outcome == PrintOutcome::PrinterFailed)
    ReportPrinterFailed(Environment().platform, printer, Environment().readerLanguage);
}

// --- The renderer's own pages ----------------------------------------------------

void TfrmPreviewForm::RequestEnginePagesNow() {
  // Each request gets a new number. An answer runs OnEnginePages only if no later request was
  // made, and no Finish call came, since Finish also raises the number. For example, if requests 3
  // and 4 are both out, the answer to 3 is ignored.
  const int request = ++engineRequest_;
  preparing_ = true;
  // The old pages and recordings are dropped at once, so nothing stale is shown while the renderer
  // works.
  enginePages_.reset();
  recorder_.Clear();
  ShowPreparing(true);
  RequestEnginePages(*engineOutput_, recorder_.Printer(), printScale_, this,
                     [this, request](const std::shared_ptr<PdfPages>& pages) {
                       if (request == engineRequest_) OnEnginePages(pages);
                     });
}

void TfrmPreviewForm::OnEnginePages(const std::shared_ptr<PdfPages>& pages) {
  preparing_ = false;
  ShowPreparing(false);
  // A null answer switches this window to the light layout for good, because engineOutput_ is
  // cleared.
  if (pages) {
    enginePages_ = pages;
    enginePages_->SetContentDrawn(false);
    RecordEngineHeaders();
  } else {
    // The engine gave no pages: the light layout of the same page, with one note.
    engineOutput_ = nullptr;
    Environment().platform.Messages().ShowMessage(MessageKind::Note, Say(kEnginePrintFailed));
    FormatPages();
  }
  ApplyZoom();
  ShowPage(ClampPageIndex(current_, PageCount()));
  UpdateNavigation();
  emit pagesReady();
  // A print waiting on a new layout comes first. A print asked for while preparing reopens the
  // print dialog instead.
  if (printWhenReady_) {
    const auto [from, to] = *printWhenReady_;
    printWhenReady_.reset();
    PrintRange(from, to);
  } else if (askPrintWhenReady_) {
    askPrintWhenReady_ = false;
    Print();
  }
}

void TfrmPreviewForm::RecordEngineHeaders() {
  // Content drawing is off for renderer pages, so this records the page numbers only, with no
  // progress reporting.
  recorder_.Record(*enginePages_,
                   [this](QPainter& painter, int page, double width, double height, bool& halt) {
                     DrawHeader(painter, page, width, height, halt);
                   },
                   {});
}

void TfrmPreviewForm::ShowPreparing(bool preparing) {
  if (!preparing) {
    if (preparingLabel_) preparingLabel_->hide();
    return;
  }
  // The label is created once, over the viewport or over the window when there is no scroll box.
  // Its size is refreshed each time it is shown and on viewport resizes.
  QWidget* over = viewport_ ? viewport_.data() : static_cast<QWidget*>(this);
  if (!preparingLabel_) {
    preparingLabel_ = new QLabel(ToQString(Say(kPreparingPages)), over);
    preparingLabel_->setAlignment(Qt::AlignCenter);
    preparingLabel_->setCursor(Qt::BusyCursor);
  }
  preparingLabel_->setGeometry(over->rect());
  preparingLabel_->show();
  preparingLabel_->raise();
}

// --- Formatting ----------------------------------------------------------------

void TfrmPreviewForm::DrawHeader(QPainter& painter, int pageNumber, double width, double /*height*/,
                                 bool& /*stop*/) const {
  // Only page numbers are drawn. The height and the stop flag are not used.
  if (pageNumbers_) DrawPageNumber(painter, pageNumber, width, printScale_);
}

bool TfrmPreviewForm::FormatPages() {
  // An unusable printer is reported, and nothing is laid out.
  if (!recorder_.Printer().isValid()) {
    Environment().platform.Messages().ShowMessage(MessageKind::Error, Say(kPrinterUnavailable));
    return false;
  }
  // Renderer pages are reused only when the print scale and the printer's page both match.
  // Otherwise a new request is made. The result is true even though the new pages come later.
  if (engineOutput_ != nullptr) {
    // The renderer's pages: only the page numbers change without a new layout.
    if (enginePages_ && enginePages_->PrintScale() == printScale_ &&
        enginePages_->Geometry() == PrinterPageOf(recorder_.Printer())) {
      RecordEngineHeaders();
    } else {
      RequestEnginePagesNow();
    }
    return true;
  }
  TPrnStatusForm status(this, messageFont);
  const bool done = status.Run([this](const PageProgress& progress) {
    bool stop = false;
    // Page 0 is reported before the copy is made, so a cancel here skips the layout entirely.
    progress(0, stop);
    if (stop) return;
    const PrintSource printed = display_.DocumentForPrinting();
    const PagedDocument document(printed.document, printed.resourceOwner, PrinterPageOf(recorder_.Printer()),
                                 printScale_);
    recorder_.Record(
        document,
        [this](QPainter& painter, int page, double width, double height, bool& halt) {
          DrawHeader(painter, page, width, height, halt);
        },
        progress);
  });
  return done;
}

void TfrmPreviewForm::Finish() {
  // Answers of the renderer still to come are not wanted any more.
  ++engineRequest_;
  preparing_ = false;
  // The printer is put back to portrait. Only the light layout is recorded again, and no new
  // renderer request is started.
  if (recorder_.Landscape()) {
    recorder_.SetLandscape(false);
    landscapeMark_ = false;
    if (engineOutput_ == nullptr) FormatPages();
  }
}

// --- Zoom and pages ------------------------------------------------------------

ZoomInputs TfrmPreviewForm::Inputs() const {
  ZoomInputs in;
  // Falls back to 96 when the widget reports no logical resolution.
  in.ppi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  if (pageArea_ != nullptr) {
    // A hidden area has not laid its viewport out yet: its whole inside counts.
    const QSize client =
        pageArea_->isVisible() ? pageArea_->viewport()->size() : pageArea_->maximumViewportSize();
    in.clientWidth = client.width();
    in.clientHeight = client.height();
  }
  // The paper comes from the recorder's geometry, which is the page it last recorded.
  const PrinterPage& page = recorder_.Geometry();
  in.dpiX = page.dpiX;
  in.dpiY = page.dpiY;
  in.paperWidth = page.paperWidth;
  in.paperHeight = page.paperHeight;
  return in;
}

void TfrmPreviewForm::ApplyZoom() {
  // This guard stops re-entry, including the re-entry from eventFilter when this pass resizes the
  // viewport.
  if (applyingZoom_) return;
  applyingZoom_ = true;
  TSkSpeedButton* one = Button("one_page");
  TSkSpeedButton* two = Button("two_page");
  // One of the page-count buttons is always kept pressed.
  if (one != nullptr && two != nullptr && !one->Pressed() && !two->Pressed()) one->SetPressed(true);
  // The fit buttons mirror the selector's item, except in two-page mode.
  if (selector_ != nullptr && Button("fit_page") != nullptr && Button("fit_width_page") != nullptr &&
      !TwoPages()) {
    const int item = selector_->currentIndex();
    SetPressed("fit_page", item == kZoomWholePage);
    SetPressed("fit_width_page", item == kZoomPageWidth);
  }
  int item = -1;
  if (selector_ != nullptr) {
    // With no item chosen, the whole-page item is used.
    if (selector_->currentIndex() < 0) SelectZoomItem(kZoomWholePage);
    item = selector_->currentIndex();
  }
  const ZoomInputs in = Inputs();
  // ZoomForItem receives the current zoom_, which it can use for the manual item.
  const double z = ZoomForItem(item, in, zoom_);
  if (item == kZoomWholePage || item == kZoomPageWidth) {
    SetPressed("one_page", true);
    SetPressed("two_page", false);
  }
  // A document of one page has nothing to show beside it.
  const PreviewLayout layout = LayOutPreview(z, TwoPages() && PageCount() > 1, in);
  if (sheet_ != nullptr) {
    leftPage_->setGeometry(layout.leftX, layout.top, layout.pageWidth, layout.pageHeight);
    rightPage_->setGeometry(layout.rightX, layout.top, layout.pageWidth, layout.pageHeight);
    rightPage_->setVisible(layout.rightVisible);
    sheet_->resize(layout.sheetWidth, layout.sheetHeight);
    pageArea_->FitClient();
    leftPage_->update();
    rightPage_->update();
  }
  zoom_ = z;
  // For example, z = 0.75 writes 75 into the label's template and adds "%".
  SetLabel(zoomLabel_, FormatWithNumber(zoomTemplate_, z * 100) + "%");
  applyingZoom_ = false;
}

void TfrmPreviewForm::ShowPage(int index) {
  const int count = PageCount();
  // A negative index becomes 0 when there are pages. With none, it is kept and the label shows it
  // plus one of 0.
  if (index < 0 && count > 0) index = 0;
  current_ = index;
  // An index past the last page that can stand on the left is replaced by that page.
  if (const int last = LastLeftPage(count, TwoPages()); index > last && count > 0) {
    ShowPage(last);
    UpdateNavigation();
    return;
  }
  SetLabel(numberLabel_, FormatWithIntegers(numberTemplate_, index + 1, count));
  if (leftPage_ != nullptr) leftPage_->update();
  if (rightPage_ != nullptr) rightPage_->update();
}

void TfrmPreviewForm::UpdateNavigation() {
  const int count = PageCount();
  auto enable = [this](std::string_view name, bool on) {
    if (TSkSpeedButton* button = Button(name)) button->setEnabled(on);
  };
  // Next and last are measured against the last left page, so in two-page mode they switch off
  // once the final pages are both in view.
  const int last = LastLeftPage(count, TwoPages());
  enable("next_page", current_ < last);
  enable("prev_page", current_ > 0);
  enable("first_page", current_ > 0);
  enable("last_page", current_ < last);
  enable("goto_page", count > 1);
}

void TfrmPreviewForm::ShowPrintZoom() {
  // The print scale is shown as the size of the content on paper: a scale of 1.25 gives 100 / 1.25
  // = 80%.
  SetLabel(printZoomLabel_, FormatWithNumber(printZoomTemplate_, 100 / printScale_) + "%");
}

void TfrmPreviewForm::SetLabel(QLabel* label, const std::string& text) {
  if (label == nullptr) return;
  // A TSkLabel gets its text through its own caption. Any other label gets plain text.
  if (auto* skLabel = qobject_cast<TSkLabel*>(label)) {
    skLabel->SetCaption(ToQString(text));
  } else {
    label->setText(ToQString(text));
  }
}

// --- Mouse ---------------------------------------------------------------------

void TfrmPreviewForm::PageClick(int x, int y, bool leftButton) {
  TSkSpeedButton* printZoom = Button("print_zoom");
  if (printZoom != nullptr && printZoom->Pressed()) {
    // Print-zoom mode changes the print scale instead of the view. Pages are laid out again only
    // when the scale actually changes.
    const double scale = PrintScaleClick(printScale_, leftButton);
    if (scale != printScale_) {
      printScale_ = scale;
      FormatPages();
      if (leftPage_ != nullptr) leftPage_->update();
      UpdateNavigation();
      ShowPage(current_);
    }
    ShowPrintZoom();
    return;
  }
  // Zoom mode. Without a "print_zoom" button the clicks act as well.
  if (!Pressed("zoom_page") || leftPage_ == nullptr || leftPage_->width() <= 0 || leftPage_->height() <= 0)
    return;
  // The click is saved as fractions of the page before zooming, so the same spot can be centred
  // afterwards. A click at x = 100 on a 200-wide page gives 0.5. If the page becomes 400 wide, the
  // bar goes to 200 minus half the viewport's width.
  const double rx = double(x) / leftPage_->width();
  const double ry = double(y) / leftPage_->height();
  zoom_ = ZoomClick(zoom_, leftButton);
  SelectZoomItem(kZoomManual);
  ApplyZoom();
  if (pageArea_ != nullptr) {
    pageArea_->horizontalScrollBar()->setValue(static_cast<int>(leftPage_->width() * rx) -
                                               pageArea_->viewport()->width() / 2);
    pageArea_->verticalScrollBar()->setValue(static_cast<int>(leftPage_->height() * ry) -
                                             pageArea_->viewport()->height() / 2);
  }
}

void TfrmPreviewForm::MousePress(QMouseEvent& event) {
  const bool left = event.button() == Qt::LeftButton;
  // Only the left and right buttons act. Other buttons are ignored.
  if (!left && event.button() != Qt::RightButton) return;
  const QPoint at = event.position().toPoint();
  // A press in move mode starts a drag, unless print-zoom mode is on. Every other press is a
  // click.
  if (Pressed("move_page") && !Pressed("print_zoom")) {
    dragging_ = true;
    pressPoint_ = at;
    SetPagesCursor(kCursorHandClosed);
    return;
  }
  PageClick(at.x(), at.y(), left);
}

void TfrmPreviewForm::MouseMove(QMouseEvent& event) {
  if (!dragging_ || pageArea_ == nullptr) return;
  const QPoint at = event.position().toPoint();
  QScrollBar* horizontal = pageArea_->horizontalScrollBar();
  QScrollBar* vertical = pageArea_->verticalScrollBar();
  // Each scroll bar moves by the pointer's offset from the press point, in the opposite direction,
  // so the page follows the drag.
  horizontal->setValue(horizontal->value() + pressPoint_.x() - at.x());
  vertical->setValue(vertical->value() + pressPoint_.y() - at.y());
}

void TfrmPreviewForm::MouseRelease(QMouseEvent& /*event*/) {
  if (!dragging_) return;
  dragging_ = false;
  // The open hand is shown again only if move mode is still on.
  if (Pressed("move_page")) SetPagesCursor(kCursorHandOpened);
}

// --- Window --------------------------------------------------------------------

bool TfrmPreviewForm::eventFilter(QObject* watched, QEvent* event) {
  // On a resize, the zoom is worked out again for the new viewport size and the preparing label is
  // resized to cover it.
  if (viewport_ != nullptr && watched == viewport_ && event->type() == QEvent::Resize) {
    ApplyZoom();
    if (preparingLabel_) preparingLabel_->setGeometry(viewport_->rect());
  }
  return TSkForm::eventFilter(watched, event);
}

void TfrmPreviewForm::showEvent(QShowEvent* event) {
  TSkForm::showEvent(event);
  // Once the window is shown, the page, navigation and print-zoom label are refreshed from the
  // current state, and each button still present is repainted.
  ShowPage(ClampPageIndex(current_, PageCount()));
  UpdateNavigation();
  ShowPrintZoom();
  for (const auto& entry : buttons_) {
    if (entry.second) entry.second->update();
  }
}

QJsonObject TfrmPreviewForm::Describe() const {
  QJsonObject out;
  out["pages"] = PageCount();
  // The page is given counted from 1. Each button still present reports whether it is enabled.
  out["page"] = current_ + 1;
  out["zoom"] = zoom_;
  out["two_pages"] = TwoPages();
  out["orientation"] = Landscape() ? QStringLiteral("landscape") : QStringLiteral("portrait");
  out["print_scale"] = printScale_;
  out["page_numbers"] = pageNumbers_;
  out["engine_pages"] = enginePages_ != nullptr;
  out["preparing"] = preparing_;
  QJsonObject buttons;
  for (const auto& [name, button] : buttons_) {
    if (button) buttons[QString::fromStdString(name)] = button->isEnabled();
  }
  out["buttons"] = buttons;
  return out;
}

}  // namespace folio
