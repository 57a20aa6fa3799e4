#pragma once
// WebPageView: the page renderer on the web engine (PageView). Pages show as a
// browser shows them: style sheets, backgrounds, image maps, animated pictures,
// frames and scripts. Everything comes through the archive lookup of the in-process
// scheme (WebPageContext); nothing outside the manual's folder is reachable.
//
// The web engine works apart from the program, so the renderer is asynchronous:
// a load returns at once and the page, its history entry and the history-change
// event arrive when the engine has loaded it, as a big page of the light renderer
// does; every member that reads the page waits for a pending load first. The
// engine's view is made at the first load, never while the window is built, so a
// screen with a web page view shows at once.
//
// Links are not followed by the engine: a left click on a link or an image-map area
// raises onLinkClick with the target as the page writes it, and only an unhandled
// click is followed (anchors, pages, pictures). History, titles and scroll
// positions are the viewer's own, so back and forward behave as in the light
// renderer. Printing uses the engine's own paged output (RequestPdf); the
// document for printing (DocumentForPrinting), which printing falls back to when
// the engine fails, is the page laid out by a hidden light renderer.

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QMenu>
#include <QPointF>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objects/engine_paged_output.h"
#include "objects/page_view.h"

class QWebEngineView;

namespace folio {

class HtmlDisplay;
class MissingFileNotes;
class WebPdfQueue;

// The engine's page of a web page view: hands the page script's messages on, and
// lets the engine go only where the view sends it.
class WebPage : public QWebEnginePage {
  Q_OBJECT
 public:
  explicit WebPage(QObject* parent);

  // The next main-frame navigation the page did not start itself is the view's own.
  void AllowNextNavigation() { allowNext_ = true; }

 signals:
  void pageMessage(const QJsonObject& message);
  // A navigation the view did not start (a form, a script, a link the page
  // script did not see): the URL it asked for.
  void navigationAsked(const QUrl& url);

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;

 private:
  bool allowNext_ = false;
};

class WebPageView : public QWidget, public PageView, public EnginePagedOutput {
  Q_OBJECT
 public:
  explicit WebPageView(QWidget* parent);
  ~WebPageView() override;

  // The engine's view, made at the first load; null before.
  QWebEngineView* EngineView() const { return view_; }
  // Makes the engine's view now (the page stays empty).
  void StartEngine();

  QWidget& Widget() override { return *this; }
  const QWidget& Widget() const override { return *this; }
  void LoadFile(std::string_view name) override;
  bool LoadPending() const override { return pending_.has_value(); }
  void FinishPendingLoad() override;
  void ShowLines(const std::vector<std::string>& lines, std::string_view baseName) override;
  void ShowText(std::string_view text, std::string_view baseName) override;
  void ShowBytes(std::string_view bytes, std::string_view baseName) override;
  const std::string& CurrentFile() const override { return currentFile_; }
  std::string Title() const override;

  int VertPosition() const override;
  void SetVertPosition(int position) override;
  int HorzPosition() const override;
  void SetHorzPosition(int position) override;
  ScrollInfo VertScroll() const override;
  ScrollInfo HorzScroll() const override;
  // The engine lays pages out as they come: the bars follow the ranges as they grow.
  bool LayoutInSlices() const override { return true; }
  ScrollInfo VertScrollSoFar() const override { return VertScroll(); }
  ScrollInfo HorzScrollSoFar() const override { return HorzScroll(); }
  void MoveToAnchor(std::string_view anchor) override;

  const PageHistory& History() const override;
  void SetHistoryMaxCount(int count) override { history_.SetMaxCount(count); }
  void SetHistoryIndex(int index) override;

  bool Find(std::string_view text) override;
  int SelStart() const override;
  void SetSelStart(int start) override;
  int SelLength() const override;
  void SetSelLength(int length) override;
  QRect SelectionRect() const override;
  void SelectAllText() override;
  void CopySelection() override;
  void SetNoSelect(bool noSelect) override;
  bool NoSelect() const override { return noSelect_; }

  void SetDefaultFontFace(const QString& face) override;
  void SetDefaultFontSize(int points) override;
  QFont DefaultFont() const override { return font_; }
  void SetDefaultBackground(const QColor& colour) override;
  QColor DefaultBackground() const override { return background_; }
  void SetBackgroundOverSkin(const QColor& colour) override;
  void SetWrapLines(bool wrap) override { wrapLines_ = wrap; }
  QSizeF LaidOutSize() const override;
  void SetPageCursor(const QCursor& cursor) override;
  void UnsetPageCursor() override;
  void SetPopupMenu(QMenu* menu) override { popupMenu_ = menu; }
  QMenu* PopupMenu() const override { return popupMenu_; }

  PrintSource DocumentForPrinting() override;
  int PrintedPageCount(const QSizeF& pageSize) const override;
  // The engine's own paged output of the page shown (printToPdf).
  void RequestPdf(const QPageLayout& layout, double printScale, PdfDone done) override;
  // Replaces how the engine makes the PDF (tests make it fail through this).
  void SetPdfMaker(std::function<void(QWebEnginePage& page, const QPageLayout& layout,
                                      std::function<void(const QByteArray&)> done)>
                       maker);

  void SetMessageSink(MessageSink* sink) override { messages_ = sink; }
  std::vector<std::string> MissingFiles() const override { return missingNames_; }
  void ActivateLink(const std::string& target) override;

  // A page left is kept for a step back to it when it is at least this tall,
  // in the page's pixels (some 170 screens: pages that take the engine seconds
  // to load again, where an ordinary chapter loads again in a fraction of one; a
  // kept page costs a renderer process of the engine, some 30-40 MB); 0 keeps
  // every page.
  static constexpr double kDefaultKeptPageHeight = 100000;
  void SetKeptPageHeight(double pixels) { keptPageHeight_ = pixels; }

  // The engine's zoom (1 is 100 %); Ctrl+wheel changes it too.
  double Zoom() const;
  void SetZoom(double factor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A load the engine is busy with: a file (a history entry is made or shown) or
  // a document that is not a file.
  struct Load {
    std::string file;
    std::string anchor;
    int historyIndex = -1;  // >= 0: stepping to that history entry
    int position = 0;       // the entry's position to scroll to
    std::optional<int> leftPosition;
    bool samePage = false;
    bool document = false;
  };

  // The page last left that was tall enough to keep (keptPageHeight_): a step
  // back or forward to it shows it again at once, laid out and scrolled as it
  // was, where a new load of a big page takes seconds.
  struct KeptPage {
    WebPage* page = nullptr;
    std::string file;
    std::vector<std::string> missing;
  };

  WebPage* MakePage();
  // Puts `page` in the view as the page shown, at the view's zoom.
  void ShowPage(WebPage* page);
  // Before another page loads: keeps the page shown when it is tall enough (the
  // one kept before goes) and gives the view a fresh page for the load.
  void KeepPageLeft();
  // Whether the page shown is a file's page tall enough to keep.
  bool WorthKeeping() const;
  void DropKeptPage();
  // Shows the kept page when history entry `index` is its page; false otherwise.
  bool ShowKeptPage(int index, std::optional<int> leftPosition);
  void StartLoad(Load load, const QUrl& url);
  void LoadDeferred();
  // Starts the engine when it has not started and loads `url` in it.
  void LoadInEngine(const QUrl& url);
  // The page shown from now on is `file`'s, its relative names resolving in
  // `folder`; what was known of the page before (missing names, a document's
  // bytes) goes.
  void BeginShowing(std::string file, std::string folder);
  void OnLoadFinished(bool ok);
  // A page of the history is in the view (loaded again, or the kept one put
  // back): the history moves to entry `index`, remembering `leftPosition` for
  // the entry left, and the page scrolls to `position`.
  void StepHistoryTo(int index, std::optional<int> leftPosition, int position);
  // Last step of showing any page: the page's selection rule, then the view's
  // listeners (the history's only when it changed).
  void AnnouncePageShown(bool historyChanged);
  void OnPageMessage(const QJsonObject& message);
  void OnMissing(const std::string& fullName);
  void ReportError(const std::string& text);
  void Follow(const std::string& target);
  void LeaveHistoryPage();
  void ShowDocument(const QByteArray& bytes, const QByteArray& charset, std::string_view baseName);
  void ApplyAppearance();
  void WatchInput();
  void WaitIfPending() const;
  // Waits for the load the engine is busy with before another one starts. The wait
  // runs the event loop, so a newer request (the next item of the contents tree as
  // a key is held down, a click) may come and start its own load meanwhile: then
  // this older request gives way and false is returned, instead of its page
  // replacing the newer one when the wait ends.
  bool WaitToStartLoad();
  // Runs a script in the page's own world and waits for its value.
  QVariant RunScript(const QString& script) const;
  void RunScriptLater(const QString& script);
  // The page's extent and the visible extent, in the page's pixels.
  QSizeF VisibleSize() const;
  int Clamped(int position, const ScrollInfo& info) const;
  HtmlDisplay& PrintCopy();

  QWebEngineView* view_ = nullptr;
  WebPage* page_ = nullptr;
  bool engineStarted_ = false;
  std::optional<QUrl> deferredUrl_;
  int viewId_ = 0;
  PageHistory history_;
  std::string currentFile_;
  std::string baseFolder_;
  bool showingHistoryPage_ = false;
  std::optional<Load> pending_;
  std::optional<KeptPage> kept_;
  double keptPageHeight_ = kDefaultKeptPageHeight;
  unsigned loadRequests_ = 0;  // counts the loads asked for, to tell the newest
  // The bytes of the document shown when it is not a file (for printing).
  std::optional<std::string> documentBytes_;
  std::string printedFile_;
  HtmlDisplay* printCopy_ = nullptr;
  QPointF scroll_;
  std::optional<QPointF> scrollAsked_;  // set, not yet reported back by the engine
  bool noSelect_ = false;
  bool wrapLines_ = true;
  QFont font_;
  QColor background_ = Qt::white;
  QPointer<QMenu> popupMenu_;
  MessageSink* messages_ = nullptr;
  std::vector<std::string> missingNames_;
  MissingFileNotes* missingNotes_ = nullptr;  // a child of the view
  WebPdfQueue* pdfQueue_ = nullptr;           // a child of the view
  QPointer<QWidget> watchedInput_;
};

// The web renderer behind a page view; null for a view of another renderer.
WebPageView* WebDisplay(PageView& view);

}  // namespace folio
