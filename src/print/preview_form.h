#pragma once
// TfrmPreviewForm: the print preview window. Its toolbar and page area come from
// the description "struct_print.txt", built by an engine of its own with the
// preview as host; commands the engine does not know reach HostHook.
//
// The page area is the scroll box "ScrollBox"; the preview puts a grey sheet in
// it and on the sheet one or two white pages, painted from the page recorder.
// The toolbar's speed buttons are found by the first command of their action
// ("first_page", "zoom_page", "print" ...), the zoom selector is the combo box
// whose action is "zoom", and the labels "label_number", "label_zoom" and
// "label_zoom_print" are caption templates the preview fills in. Every control
// but the page area is optional.
//
// Life: construct, Create() (builds the screen and formats the pages; false when
// the first formatting was cancelled), show modally, Finish(), destroy.
//
// A display whose renderer lays pages out itself (the web engine) is formatted
// by asking it for its pages (engine_pages.h): the window shows "Подготовка
// страниц…" until they come, the page area paints them from the PDF at the size
// shown, the recorder holds only the page numbers, and printing draws the same
// pages on the printer. Should the engine give none, the preview formats the
// light layout instead, with one note.

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/print/preview_zoom.h"
#include "engine/host_commands.h"
#include "engine/sk_form.h"
#include "print/metafile_printer.h"

namespace folio {

class EnginePagedOutput;
class PageView;
class PdfPages;
class TSkScrollBox;
class TSkSpeedButton;
class TSkStract;
class PreviewPage;

// The commands the print preview ("struct_print.txt") handles in its HostHook.
inline constexpr std::string_view kPreviewHostCommands[] = {
    "zoom",      "print",          "orient_page", "first_page", "prev_page", "next_page",
    "last_page", "goto_page",      "zoom_page",   "move_page",  "one_page",  "two_page",
    "fit_page",  "fit_width_page", "num_page",    "print_zoom"};

class TfrmPreviewForm : public TSkForm {
  Q_OBJECT
 public:
  // The display and the printer are the caller's and outlive the window.
  TfrmPreviewForm(QWidget* owner, EngineEnvironment& environment, PageView& display, QPrinter& printer);
  ~TfrmPreviewForm() override;

  // Builds the screen and formats the pages; false when that formatting was
  // cancelled (the preview is then not shown).
  bool Create();
  // Before the window is freed: back to portrait (formatting once more) when the
  // reader turned the page, so the printer is left as it was found.
  void Finish();

  // The preview's commands (the first command of the action string).
  void HostHook(const RHelpAction& action);

  // The operations behind the commands.
  void ApplyZoom();
  void ShowPage(int index);
  void UpdateNavigation();
  // Formats the pages under the status window; false when cancelled.
  bool FormatPages();
  // A click on the left page at (x, y) in its coordinates, by mode.
  void PageClick(int x, int y, bool leftButton);

  // State, for tests and the inspector.
  int PageCount() const { return recorder_.PageCount(); }
  int CurrentPage() const { return current_; }
  double Zoom() const { return zoom_; }
  double PrintScale() const { return printScale_; }
  bool PageNumbers() const { return pageNumbers_; }
  bool PrintZoomMode() const { return printZoomMode_; }
  bool TwoPages() const;
  bool Landscape() const { return recorder_.Landscape(); }
  const TMetaFilePrinter& Recorder() const { return recorder_; }
  // The renderer's own pages while the preview shows them (null for the light
  // layout), and whether they are being prepared.
  const PdfPages* EnginePages() const { return enginePages_.get(); }
  bool Preparing() const { return preparing_; }
  // Counts the requests for the renderer's pages (a new one, new pages).
  int EngineRequest() const { return engineRequest_; }
  TSkStract* Engine() const { return engine_.get(); }
  QComboBox* Selector() const { return selector_; }
  PreviewPage* LeftPage() const { return leftPage_; }
  PreviewPage* RightPage() const { return rightPage_; }
  QWidget* Sheet() const { return sheet_; }
  TSkScrollBox* PageArea() const { return pageArea_; }
  // The found speed button for a command name, or null.
  TSkSpeedButton* Button(std::string_view command) const;
  // The names of the buttons the preview looks for, in order.
  static const std::vector<std::string>& ButtonNames();
  // The inspector's view of the preview.
  QJsonObject Describe() const;

  // Drawn on every printed and recorded page while page numbers are on.
  void DrawHeader(QPainter& painter, int pageNumber, double width, double height, bool& stop) const;

 signals:
  // The renderer's pages came (or the light layout replaced them) and are shown.
  void pagesReady();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class PreviewPage;
  void FindControls();
  void ConfigureControls();
  void Command(const std::string& name, const RHelpAction& action);
  void SetPagesCursor(int cursorNumber);
  // Chooses a selector item without running the selector's action.
  void SelectZoomItem(int item);
  void SetPressed(std::string_view command, bool pressed);
  bool Pressed(std::string_view command) const;
  void ZoomPageMode();
  void MovePageMode();
  void PageCountCommand(bool twoPages);
  void FitCommand(bool wholePage);
  void ToggleNumbers();
  void TogglePrintZoom();
  void ToggleOrientation();
  void GoToPage();
  void Print();
  void ShowPrintZoom();
  void SetLabel(QLabel* label, const std::string& text);
  ZoomInputs Inputs() const;
  void PaintPage(QPainter& painter, const QRect& box, int index) const;
  void MousePress(QMouseEvent& event);
  void MouseMove(QMouseEvent& event);
  void MouseRelease(QMouseEvent& event);
  // The renderer's own pages: asked for, received, printed.
  void RequestEnginePagesNow();
  void OnEnginePages(const std::shared_ptr<PdfPages>& pages);
  void RecordEngineHeaders();
  void PrintRange(int from, int to);
  void ShowPreparing(bool preparing);

  PageView& display_;
  EnginePagedOutput* engineOutput_ = nullptr;  // null: the light layout
  std::shared_ptr<PdfPages> enginePages_;
  bool preparing_ = false;
  int engineRequest_ = 0;  // answers to older requests are dropped
  // A range chosen in the print dialog while the pages were being laid out again.
  std::optional<std::pair<int, int>> printWhenReady_;
  // "print" was clicked while the pages were being prepared.
  bool askPrintWhenReady_ = false;
  QPointer<QLabel> preparingLabel_;
  TMetaFilePrinter recorder_;
  std::unique_ptr<TSkStract> engine_;
  std::string numberTemplate_;
  std::string zoomTemplate_;
  std::string printZoomTemplate_;
  bool printZoomMode_ = false;
  bool pageNumbers_ = false;
  double printScale_ = 1.0;
  int current_ = 0;
  double zoom_ = 0;
  bool dragging_ = false;
  QPoint pressPoint_;
  bool applyingZoom_ = false;
  bool landscapeMark_ = false;

  TSkScrollBox* pageArea_ = nullptr;
  QPointer<QWidget> viewport_;
  QWidget* sheet_ = nullptr;
  PreviewPage* leftPage_ = nullptr;
  PreviewPage* rightPage_ = nullptr;
  QPointer<QComboBox> selector_;
  bool ownSelector_ = false;
  QPointer<QLabel> numberLabel_;
  QPointer<QLabel> zoomLabel_;
  QPointer<QLabel> printZoomLabel_;
  std::vector<std::pair<std::string, QPointer<TSkSpeedButton>>> buttons_;
};

// A white page on the sheet, painting one recorded page; the left page also takes
// the mouse for the zoom, move and print-zoom modes.
class PreviewPage : public QWidget {
  Q_OBJECT
 public:
  PreviewPage(QWidget* parent, TfrmPreviewForm& preview, bool left);
  // The recorded page painted (-1: blank).
  int ShownPage() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TfrmPreviewForm& preview_;
  bool left_;
  // The renderer's page last painted, at the size painted.
  QImage rendered_;
  int renderedIndex_ = -1;
  int renderedRequest_ = -1;
};

}  // namespace folio
