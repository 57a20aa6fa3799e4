/*
 * WebPageView wraps a QWebEngineView in a plain widget and gives it the page-view interface:
 * loading files and documents, history, scroll positions, selection by character offsets and
 * printing. Engine calls answer later, so a load is held in pending_ until loadFinished, and most
 * getters call WaitIfPending, which runs a local event loop for up to 20 seconds so callers see
 * the finished page. Scroll positions come from scrollPositionChanged, with scrollAsked_ holding a
 * requested position until the engine reports one. A tall page left behind can be kept in kept_,
 * so a history step back to it swaps it in without a reload. Printing goes through a hidden
 * HtmlDisplay copy, and PDF requests wait in a WebPdfQueue that is resumed whenever a pending load
 * ends.
 */
#include "web/web_page_view.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStringDecoder>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/base/cp1251.h"
#include "core/base/message_sink.h"
#include "core/base/strings.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "core/html/html_charset.h"
#include "core/html/link_classification.h"
#include "objects/html_display.h"
#include "objects/missing_file_notes.h"
#include "objects/page_files.h"
#include "platform/qt_text.h"
#include "web/web_page_context.h"
#include "web/web_pdf_queue.h"

namespace folio {
namespace {

// A console message that starts with this prefix and goes on with a JSON object comes from the
// page's own script; all other console output is dropped.
constexpr char kMessagePrefix[] = "folio-page:";
// How long a read of the page waits for the engine before it gives up.
constexpr int kLoadWaitMs = 20000;
// The longest that RunScript and Find wait in their local event loops for the engine's answer.
constexpr int kScriptWaitMs = 5000;

// A string as a JavaScript literal.
QString ScriptText(const QString& text) {
  // Wraps the text in a one-element JSON array, serialises it and strips the brackets, leaving a
  // quoted, escaped literal: a"b becomes ["a\"b"], then "a\"b".
  return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Finds the text position `offset` characters into the body's text, for placing
// the selection by characters of the document.
const char kTextPosition[] =
    "function folioPosition(offset) {"
    "  var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);"
    "  var node, last = null;"
    "  while ((node = walker.nextNode())) {"
    "    last = node;"
    "    if (offset <= node.length) return [node, offset];"
    "    offset -= node.length;"
    "  }"
    "  return last ? [last, last.length] : [document.body, 0];"
    "}"
    "function folioOffset(container, offset) {"
    "  var range = document.createRange();"
    "  range.setStart(document.body, 0);"
    "  range.setEnd(container, offset);"
    "  return range.toString().length;"
    "}";

}  // namespace

// --- WebPage -----------------------------------------------------------------

WebPage::WebPage(QObject* parent) : QWebEnginePage(&WebPageContext::Instance().Profile(), parent) {}

// The prefix is cut by sizeof minus the terminating zero; text that does not parse as a JSON
// object is dropped.
void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel /*level*/, const QString& message,
                                       int /*line*/, const QString& /*source*/) {
  if (!message.startsWith(QLatin1String(kMessagePrefix))) return;
  const QJsonDocument document = QJsonDocument::fromJson(message.mid(sizeof(kMessagePrefix) - 1).toUtf8());
  if (document.isObject()) emit pageMessage(document.object());
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  // Frames load what their page names, from the manual only (the scheme sees to that).
  if (!isMainFrame) return url.scheme() == QLatin1String(kPageScheme) || url.scheme() == "about";
  // allowNext_ is a one-shot pass that LoadInEngine and ShowDocument set for the view's own load;
  // a link click leaves it set and goes on to the checks below.
  if (allowNext_ && type != NavigationTypeLinkClicked) {
    allowNext_ = false;
    return true;
  }
  // Scrolling to an anchor of the page shown is no navigation away from it.
  if (url.adjusted(QUrl::RemoveFragment) == this->url().adjusted(QUrl::RemoveFragment) && url.hasFragment())
    return true;
  // Every other main-frame navigation is refused and handed to the view, which decides through
  // ActivateLink.
  emit navigationAsked(url);
  return false;
}

// Returning null refuses every request of a page to open a new window.
QWebEnginePage* WebPage::createWindow(WebWindowType /*type*/) { return nullptr; }

// --- Making and loading ------------------------------------------------------------

WebPageView* WebDisplay(PageView& view) { return dynamic_cast<WebPageView*>(&view); }

// Registering with the context gives viewId_, whose host routes the page's missed names back to
// OnMissing. The PDF queue reads the current page and whether a load is pending through these
// lambdas. The engine itself is not started here.
WebPageView::WebPageView(QWidget* parent) : QWidget(parent) {
  missingNotes_ = new MissingFileNotes(this, [this]() -> MessageSink& { return SinkOrStderr(messages_); });
  viewId_ = WebPageContext::Instance().AddView([this](const std::string& name) { OnMissing(name); });
  pdfQueue_ = new WebPdfQueue(
      this, [this]() -> QWebEnginePage* { return page_; }, [this] { return pending_.has_value(); });
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, background_);
  setPalette(colours);
  font_ = QWidget::font();
}

WebPageView::~WebPageView() {
  // The engine's page answers its open requests when it is deleted with the
  // view's children; nobody is called back from a view going away.
  pdfQueue_->Close();
  WebPageContext::Instance().RemoveView(viewId_);
}

// Runs once; engineStarted_ stops StartLoad from deferring later loads. A context-menu request is
// passed on as this widget's own signal when its policy is custom, else popupMenu_ is shown when
// set.
void WebPageView::StartEngine() {
  if (view_ != nullptr) return;
  engineStarted_ = true;
  view_ = new QWebEngineView(this);
  view_->setGeometry(rect());
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (contextMenuPolicy() == Qt::CustomContextMenu) {
      emit customContextMenuRequested(view_->mapTo(this, at));
    } else if (popupMenu_) {
      popupMenu_->popup(view_->mapToGlobal(at));
    }
  });
  page_ = MakePage();
  view_->setPage(page_);
  ApplyAppearance();
  view_->show();
  WatchInput();
}

WebPage* WebPageView::MakePage() {
  // A child of this view, not of the engine's view, which would delete it when
  // another page is put in its place.
  auto* page = new WebPage(this);
  // Only the page shown speaks to the view; a kept page waits silently.
  connect(page, &QWebEnginePage::loadFinished, this, [this, page](bool ok) {
    if (page == page_) OnLoadFinished(ok);
  });
  connect(page, &WebPage::pageMessage, this, [this, page](const QJsonObject& message) {
    if (page == page_) OnPageMessage(message);
  });
  connect(page, &WebPage::navigationAsked, this, [this, page](const QUrl& url) {
    if (page != page_) return;
    // Handed on as a link of the page: a page of the manual by its name, anything
    // else as it is.
    const std::string target =
        ViewOfUrl(url) != 0 ? FileOfUrl(url) + (url.hasFragment() ? "#" + FromQString(url.fragment()) : "")
                            : FromQString(url.toString());
    // Queued, so ActivateLink runs from the event loop after acceptNavigationRequest has returned
    // false.
    QMetaObject::invokeMethod(
        this, [this, target] { ActivateLink(target); }, Qt::QueuedConnection);
  });
  connect(page, &QWebEnginePage::scrollPositionChanged, this, [this, page](const QPointF& position) {
    if (page != page_) return;
    scroll_ = position;
    scrollAsked_.reset();
    if (onScroll) onScroll();
  });
  connect(page, &QWebEnginePage::contentsSizeChanged, this, [this, page] {
    if (page == page_ && onScrollRangeChange) onScrollRangeChange();
  });
  connect(page, &QWebEnginePage::renderProcessTerminated, this,
          [this, page](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
            // A crashed kept page is dropped silently. A crash of the shown page abandons its
            // pending load, lets the PDF queue go on and reports the exit code through
            // onRendererLost, queued.
            if (status == QWebEnginePage::NormalTerminationStatus) return;
            if (kept_ && kept_->page == page) {
              DropKeptPage();
              return;
            }
            if (page != page_) return;
            const std::string why = "the web engine stopped (" + std::to_string(code) + ")";
            pending_.reset();
            pdfQueue_->Resume();
            QMetaObject::invokeMethod(
                this,
                [this, why] {
                  if (onRendererLost) onRendererLost(why);
                },
                Qt::QueuedConnection);
          });
  return page;
}

// The zoom is read before the swap, since Zoom reads the engine view, whose factor follows the
// page it holds; the new page then gets the same factor.
void WebPageView::ShowPage(WebPage* page) {
  const double zoom = Zoom();
  page_ = page;
  view_->setPage(page);
  page->setZoomFactor(zoom);
  ApplyAppearance();
  WatchInput();
}

// Only a finished page loaded from a file (no pending load, no document from bytes) whose contents
// are at least keptPageHeight_ tall is kept.
bool WebPageView::WorthKeeping() const {
  return page_ != nullptr && !pending_ && !documentBytes_ && !currentFile_.empty() &&
         page_->contentsSize().height() >= keptPageHeight_;
}

// Only one page is kept: an earlier one is dropped first. A fresh page is shown so the next load
// does not replace the kept one.
void WebPageView::KeepPageLeft() {
  if (!WorthKeeping()) return;
  DropKeptPage();
  kept_ = KeptPage{page_, currentFile_, missingNames_};
  ShowPage(MakePage());
}

void WebPageView::DropKeptPage() {
  if (!kept_) return;
  kept_->page->deleteLater();
  kept_.reset();
}

// Succeeds only when a page is kept and its file matches the history entry's file; otherwise the
// caller loads the entry from scratch.
bool WebPageView::ShowKeptPage(int index, std::optional<int> leftPosition) {
  if (!kept_ || !history_.CanGoTo(index) ||
      !SameFileName(kept_->file, history_.Entries()[static_cast<std::size_t>(index)].file))
    return false;
  KeptPage shown = std::move(*kept_);
  kept_.reset();
  // The page left is kept in its turn when it is worth it, so stepping back and
  // forth between two big pages shows each at once; else it goes.
  if (WorthKeeping())
    kept_ = KeptPage{page_, currentFile_, missingNames_};
  else
    page_->deleteLater();
  ShowPage(shown.page);
  BeginShowing(shown.file, FolderOfFile(shown.file));
  missingNames_ = std::move(shown.missing);
  // The kept page still knows where it was scrolled, so the cached position is taken from it
  // before StepHistoryTo moves to the entry's position.
  scroll_ = page_->scrollPosition();
  scrollAsked_.reset();
  StepHistoryTo(index, leftPosition, history_.Entries()[static_cast<std::size_t>(index)].position);
  if (onScrollRangeChange) onScrollRangeChange();
  AnnouncePageShown(true);
  return true;
}

// Font and background reach only the shown page; ShowPage calls this again for each page swapped
// in.
void WebPageView::ApplyAppearance() {
  if (page_ == nullptr) return;
  QWebEngineSettings* settings = page_->settings();
  settings->setFontFamily(QWebEngineSettings::StandardFont, font_.family());
  settings->setFontFamily(QWebEngineSettings::SansSerifFont, font_.family());
  // Points to the engine's pixels (96 to the inch).
  if (font_.pointSizeF() > 0)
    settings->setFontSize(QWebEngineSettings::DefaultFontSize, qRound(font_.pointSizeF() * 96.0 / 72.0));
  page_->setBackgroundColor(background_);
}

// Called after loads and page swaps because the engine may make a new input child; each child is
// filtered once, tracked by watchedInput_.
void WebPageView::WatchInput() {
  // The engine's input goes to a child widget it makes with the page.
  QWidget* input = view_ != nullptr ? view_->focusProxy() : nullptr;
  if (input == nullptr || input == watchedInput_) return;
  input->installEventFilter(this);
  input->setMouseTracking(true);
  watchedInput_ = input;
}

// A false WaitToStartLoad means a newer load began while this one waited for the last one; this
// one gives up. "a.htm#x" splits into file "a.htm" and anchor "x"; the name as given must exist,
// then it is resolved against baseFolder_, falling back to the program folder.
void WebPageView::LoadFile(std::string_view name) {
  if (!WaitToStartLoad()) return;
  std::string anchor(name);
  const std::string file = SplitFirst(anchor, "#");
  if (!FileAvailable(file)) throw HtmlLoadError::NotFound(file);
  std::string full = ResolveDataPath(file, baseFolder_);
  if (!FileAvailable(full)) full = ResolveDataPath(file, ProgramFolder());

  // Same page with an anchor only scrolls; same page without one reloads but adds no history
  // entry.
  const bool samePage = showingHistoryPage_ && SameFileName(full, currentFile_);
  if (samePage && !anchor.empty()) {
    // Another place of the page shown: no reload.
    MoveToAnchor(anchor);
    return;
  }
  Load load;
  load.file = full;
  load.anchor = anchor;
  load.samePage = samePage;
  if (showingHistoryPage_) load.leftPosition = VertPosition();
  QUrl url = UrlOfFile(viewId_, full);
  if (!anchor.empty()) url.setFragment(ToQString(anchor));
  StartLoad(std::move(load), url);
}

void WebPageView::StartLoad(Load load, const QUrl& url) {
  // A reload of the same page is not kept, since it would be shown again at once.
  if (!load.samePage) KeepPageLeft();
  BeginShowing(load.file, FolderOfFile(load.file));
  scroll_ = {};
  scrollAsked_.reset();
  pending_ = std::move(load);
  // The URL is loaded on the next pass of the event loop; a FinishPendingLoad before then starts
  // it at once instead.
  if (!isVisible() && !engineStarted_) {
    // A view loaded while its window is built starts the engine once the window
    // shows, not on the way to it.
    deferredUrl_ = url;
    QTimer::singleShot(0, this, &WebPageView::LoadDeferred);
    return;
  }
  LoadInEngine(url);
}

// Does nothing once the deferred URL has gone to the engine, so the timer and FinishPendingLoad
// may both call it.
void WebPageView::LoadDeferred() {
  if (!deferredUrl_) return;
  const QUrl url = *deferredUrl_;
  deferredUrl_.reset();
  LoadInEngine(url);
}

void WebPageView::LoadInEngine(const QUrl& url) {
  StartEngine();
  page_->AllowNextNavigation();
  page_->load(url);
  WatchInput();
}

void WebPageView::BeginShowing(std::string file, std::string folder) {
  currentFile_ = std::move(file);
  baseFolder_ = std::move(folder);
  missingNames_.clear();
  documentBytes_.reset();
}

// A document shown from bytes never touches history; a failed load of one is not reported as a
// missing file.
void WebPageView::OnLoadFinished(bool ok) {
  WatchInput();
  if (!pending_) return;
  const Load load = std::move(*pending_);
  pending_.reset();
  pdfQueue_->Resume();
  if (!ok && !load.document) ReportError(HtmlLoadError::NotFound(load.file).what());
  if (load.document) {
    AnnouncePageShown(false);
    return;
  }
  if (load.historyIndex >= 0) {
    StepHistoryTo(load.historyIndex, load.leftPosition, load.position);
  } else {
    // A view whose history keeps no entries (such as the print copy, with a maximum of 0) never
    // counts as showing a history page.
    showingHistoryPage_ = history_.MaxCount() > 0;
    if (!load.samePage) history_.AddPage(load.file, Title(), load.leftPosition);
  }
  AnnouncePageShown(load.historyIndex >= 0 || !load.samePage);
}

void WebPageView::StepHistoryTo(int index, std::optional<int> leftPosition, int position) {
  if (history_.CanGoTo(index)) history_.GoTo(index, leftPosition);
  showingHistoryPage_ = true;
  SetVertPosition(position);
}

void WebPageView::AnnouncePageShown(bool historyChanged) {
  // A new document loses the inline style, so the no-select rule is set again on each page shown.
  if (noSelect_) RunScriptLater(QStringLiteral("document.documentElement.style.userSelect='none';"));
  if (historyChanged && onHistoryChange) onHistoryChange();
  if (onPageShown) onPageShown();
}

// Starts any deferred load, then runs a local loop until OnLoadFinished clears pending_ or 20
// seconds pass. The queued loadFinished connection only wakes the loop after the page's own
// handler has run; the while re-checks pending_ after each wake.
void WebPageView::FinishPendingLoad() {
  if (!pending_) return;
  LoadDeferred();
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  const auto finished =
      connect(page_, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  limit.start(kLoadWaitMs);
  while (pending_ && limit.isActive()) loop.exec();
  disconnect(finished);
  if (pending_) {
    // The engine did not answer: the view stops waiting for it.
    const std::string file = pending_->file;
    pending_.reset();
    pdfQueue_->Resume();
    ReportError(HtmlLoadError::NotFound(file).what());
  }
}

bool WebPageView::WaitToStartLoad() {
  // Example: request 5 waits here, a handler run by the waiting loop starts request 6, and request
  // 5 then sees 6 and is dropped, so only the newest load goes on.
  const unsigned request = ++loadRequests_;
  FinishPendingLoad();
  return request == loadRequests_;
}

void WebPageView::WaitIfPending() const {
  // The getters are const, but waiting for a load changes the view's state.
  if (pending_) const_cast<WebPageView*>(this)->FinishPendingLoad();
}

void WebPageView::ShowLines(const std::vector<std::string>& lines, std::string_view baseName) {
  std::string text;
  // Every line gets "\r\n", the last one too.
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  ShowText(text, baseName);
}

void WebPageView::ShowText(std::string_view text, std::string_view baseName) {
  ShowDocument(QByteArray(text.data(), static_cast<qsizetype>(text.size())), "windows-1251", baseName);
}

void WebPageView::ShowBytes(std::string_view bytes, std::string_view baseName) {
  // The document's own declared charset when it has one, else windows-1251.
  const std::string charset = DeclaredCharset(bytes);
  ShowDocument(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
               charset.empty() ? QByteArray("windows-1251") : QByteArray(charset.c_str()), baseName);
}

void WebPageView::ShowDocument(const QByteArray& bytes, const QByteArray& charset,
                               std::string_view baseName) {
  if (!WaitToStartLoad()) return;
  // A history page's scroll position is saved into history before a document replaces it; no page
  // is kept here.
  LeaveHistoryPage();
  StartEngine();
  const std::string base = baseName.empty() ? ProgramFolder() : std::string(baseName);
  // currentFile_ becomes the base name as given, possibly empty, while the folder comes from the
  // program folder when it is empty.
  BeginShowing(std::string(baseName), FolderOfFile(base));
  documentBytes_ = std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  Load load;
  load.file = currentFile_;
  load.document = true;
  pending_ = std::move(load);
  // A document's relative names resolve against its base name's folder.
  const QUrl baseUrl = UrlOfFile(viewId_, baseFolder_ + "~document.htm");
  page_->AllowNextNavigation();
  page_->setContent(bytes, QStringLiteral("text/html;charset=") + QString::fromLatin1(charset), baseUrl);
}

void WebPageView::LeaveHistoryPage() {
  // Saves the position only while a history page is shown; a document already on screen saves
  // nothing.
  if (showingHistoryPage_) history_.SetCurrentPosition(VertPosition());
  showingHistoryPage_ = false;
}

std::string WebPageView::Title() const {
  WaitIfPending();
  if (page_ == nullptr) return {};
  const QString title = page_->title();
  // The engine gives a page without a title its address.
  if (title.startsWith(QLatin1String(kPageScheme)) || title.startsWith("data:") ||
      title == page_->url().toString())
    return {};
  return FromQString(title);
}

// --- Positions ---------------------------------------------------------------

QSizeF WebPageView::VisibleSize() const {
  // The page's own pixels: at zoom 2 a widget 800 pixels wide shows 400 of them.
  const double zoom = Zoom();
  return QSizeF(width() / zoom, height() / zoom);
}

ScrollInfo WebPageView::VertScroll() const {
  WaitIfPending();
  const QSizeF contents = page_ != nullptr ? page_->contentsSize() : QSizeF();
  const int visible = static_cast<int>(VisibleSize().height());
  // Example: contents 1000.4 high in a 300-pixel view give a maximum of 1001 and a large change of
  // 300; the maximum is never below the visible height, and a small step is 20.
  return {0, std::max(static_cast<int>(std::ceil(contents.height())), visible), VertPosition(), 20, visible};
}

ScrollInfo WebPageView::HorzScroll() const {
  WaitIfPending();
  const QSizeF contents = page_ != nullptr ? page_->contentsSize() : QSizeF();
  const int visible = static_cast<int>(VisibleSize().width());
  return {0, std::max(static_cast<int>(std::ceil(contents.width())), visible), HorzPosition(), 20, visible};
}

int WebPageView::VertPosition() const {
  WaitIfPending();
  // A position still being asked for wins over the last one the engine reported.
  return qRound(scrollAsked_ ? scrollAsked_->y() : scroll_.y());
}

int WebPageView::HorzPosition() const {
  WaitIfPending();
  return qRound(scrollAsked_ ? scrollAsked_->x() : scroll_.x());
}

// The engine may not yet have told the extent of a page it has just loaded (the
// script that scrolls lays the page out first and clamps by itself): a position is
// clamped here only to an extent the engine has reported.
int WebPageView::Clamped(int position, const ScrollInfo& info) const {
  // Example: maximum 1001 and large change 300 give last 701, so 900 becomes 701 and -5 becomes 0.
  // With last at 0 or below the position is kept, though never below 0.
  const int last = info.maximum - info.largeChange;
  return std::max(0, last > 0 ? std::min(position, last) : position);
}

// The asked position is stored at once, so reads made before the engine answers already see it;
// the other axis keeps its asked or known value.
void WebPageView::SetVertPosition(int position) {
  const int y = Clamped(position, VertScroll());
  const QPointF now = scrollAsked_ ? *scrollAsked_ : scroll_;
  scrollAsked_ = QPointF(now.x(), y);
  RunScriptLater(QStringLiteral("window.scrollTo(%1, %2);").arg(now.x()).arg(y));
}

void WebPageView::SetHorzPosition(int position) {
  const int x = Clamped(position, HorzScroll());
  const QPointF now = scrollAsked_ ? *scrollAsked_ : scroll_;
  scrollAsked_ = QPointF(x, now.y());
  RunScriptLater(QStringLiteral("window.scrollTo(%1, %2);").arg(x).arg(now.y()));
}

// Scrolls to the element with that id, else to the first one with that name, else nowhere; the
// anchor goes in as an escaped literal.
void WebPageView::MoveToAnchor(std::string_view anchor) {
  WaitIfPending();
  RunScriptLater(
      QStringLiteral("(function (name) {"
                     "  var target = document.getElementById(name) || document.getElementsByName(name)[0];"
                     "  if (target) target.scrollIntoView();"
                     "})(%1);")
          .arg(ScriptText(ToQString(anchor))));
}

// --- History -----------------------------------------------------------------

const PageHistory& WebPageView::History() const {
  WaitIfPending();
  return history_;
}

// Throws when the entry's file is gone. The kept page is tried first; otherwise the load carries
// historyIndex, so OnLoadFinished steps history instead of adding an entry.
void WebPageView::SetHistoryIndex(int index) {
  if (!WaitToStartLoad()) return;
  if (!history_.CanGoTo(index)) return;
  const PageHistoryEntry target = history_.Entries()[static_cast<std::size_t>(index)];
  if (!FileAvailable(target.file)) throw HtmlLoadError::NotFound(target.file);
  const std::optional<int> leftPosition =
      showingHistoryPage_ ? std::optional<int>(VertPosition()) : std::optional<int>();
  if (ShowKeptPage(index, leftPosition)) return;
  Load load;
  load.file = target.file;
  load.historyIndex = index;
  load.position = target.position;
  load.leftPosition = leftPosition;
  StartLoad(std::move(load), UrlOfFile(viewId_, target.file));
}

// --- Finding and selecting ---------------------------------------------------

QVariant WebPageView::RunScript(const QString& script) const {
  if (page_ == nullptr) return {};
  QEventLoop loop;
  QVariant result;
  bool done = false;
  const QPointer<QEventLoop> waiting(&loop);
  page_->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                       [&result, &done, waiting](const QVariant& value) {
                         if (!waiting) return;
                         result = value;
                         done = true;
                         waiting->quit();
                       });
  QTimer::singleShot(kScriptWaitMs, &loop, &QEventLoop::quit);
  if (!done) loop.exec();
  return result;
}

// Fire and forget; with no page yet nothing runs.
void WebPageView::RunScriptLater(const QString& script) {
  if (page_ != nullptr) page_->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

// Counts matches through the engine's find, waiting up to 5 seconds. When there is one, the
// engine's marking is cleared and window.find (not case-sensitive, forwards, wrapping) selects the
// text, unless the selection already equals it ignoring case.
bool WebPageView::Find(std::string_view text) {
  WaitIfPending();
  if (page_ == nullptr || text.empty()) return false;
  QEventLoop loop;
  bool found = false;
  bool done = false;
  const QPointer<QEventLoop> waiting(&loop);
  page_->findText(ToQString(text), {}, [&found, &done, waiting](const QWebEngineFindTextResult& result) {
    if (!waiting) return;
    found = result.numberOfMatches() > 0;
    done = true;
    waiting->quit();
  });
  QTimer::singleShot(kScriptWaitMs, &loop, &QEventLoop::quit);
  if (!done) loop.exec();
  if (found) {
    // The engine marks the hit; it also becomes the selection, as in the light renderer.
    page_->findText(QString());
    RunScript(QStringLiteral("(function (text) {"
                             "  var selection = getSelection();"
                             "  if (selection.toString().toLowerCase() === text.toLowerCase()) return;"
                             "  window.find(text, false, false, true);"
                             "})(%1);")
                  .arg(ScriptText(ToQString(text))));
  }
  return found;
}

int WebPageView::SelStart() const {
  WaitIfPending();
  // The start of the selection as a character offset into the body's text; 0 with no selection.
  // The helpers are sent along with every script.
  return RunScript(QString::fromLatin1(kTextPosition) +
                   QStringLiteral("(function () {"
                                  "  var selection = getSelection();"
                                  "  if (!selection.rangeCount) return 0;"
                                  "  var range = selection.getRangeAt(0);"
                                  "  return folioOffset(range.startContainer, range.startOffset);"
                                  "})();"))
      .toInt();
}

int WebPageView::SelLength() const {
  WaitIfPending();
  return RunScript(QStringLiteral("getSelection().toString().length;")).toInt();
}

// Collapses the selection at the offset; a negative one is taken as 0 and one past the end lands
// at the end of the last text node.
void WebPageView::SetSelStart(int start) {
  WaitIfPending();
  RunScript(QString::fromLatin1(kTextPosition) + QStringLiteral("(function (offset) {"
                                                                "  var at = folioPosition(offset);"
                                                                "  getSelection().collapse(at[0], at[1]);"
                                                                "})(%1);")
                                                     .arg(std::max(0, start)));
}

// Keeps the selection's start and stretches it over LENGTH characters; with no selection nothing
// changes.
void WebPageView::SetSelLength(int length) {
  WaitIfPending();
  RunScript(QString::fromLatin1(kTextPosition) +
            QStringLiteral("(function (length) {"
                           "  var selection = getSelection();"
                           "  if (!selection.rangeCount) return;"
                           "  var range = selection.getRangeAt(0);"
                           "  var start = folioOffset(range.startContainer, range.startOffset);"
                           "  var from = folioPosition(start), to = folioPosition(start + length);"
                           "  selection.setBaseAndExtent(from[0], from[1], to[0], to[1]);"
                           "})(%1);")
                .arg(std::max(0, length)));
}

QRect WebPageView::SelectionRect() const {
  WaitIfPending();
  const QVariantList box =
      RunScript(QStringLiteral("(function () {"
                               "  var selection = getSelection();"
                               "  if (!selection.rangeCount || selection.isCollapsed) return [];"
                               "  var r = selection.getRangeAt(0).getBoundingClientRect();"
                               "  return [r.left, r.top, r.width, r.height];"
                               "})();"))
          .toList();
  // The script returns an empty list when nothing is selected, giving an empty rectangle;
  // otherwise page pixels are scaled by the zoom into widget pixels.
  if (box.size() != 4) return {};
  const double zoom = Zoom();
  return QRect(qRound(box[0].toDouble() * zoom), qRound(box[1].toDouble() * zoom),
               qRound(box[2].toDouble() * zoom), qRound(box[3].toDouble() * zoom));
}

void WebPageView::SelectAllText() {
  WaitIfPending();
  // Does nothing while selection is switched off.
  if (page_ != nullptr && !noSelect_) page_->triggerAction(QWebEnginePage::SelectAll);
}

void WebPageView::CopySelection() {
  WaitIfPending();
  if (page_ != nullptr) page_->triggerAction(QWebEnginePage::Copy);
}

void WebPageView::SetNoSelect(bool noSelect) {
  noSelect_ = noSelect;
  // The rule applies to the page shown now; AnnouncePageShown sets it again on later pages.
  RunScriptLater(
      QStringLiteral("document.documentElement.style.userSelect='%1';").arg(noSelect ? "none" : ""));
}

// --- Appearance --------------------------------------------------------------

void WebPageView::SetDefaultFontFace(const QString& face) {
  font_.setFamily(face);
  ApplyAppearance();
}

void WebPageView::SetDefaultFontSize(int points) {
  // Non-positive sizes are ignored.
  if (points <= 0) return;
  font_.setPointSize(points);
  ApplyAppearance();
}

void WebPageView::SetDefaultBackground(const QColor& colour) {
  background_ = colour;
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colour);
  setPalette(colours);
  ApplyAppearance();
}

void WebPageView::SetBackgroundOverSkin(const QColor& colour) {
  SetDefaultBackground(colour);
  // The style sheet paints the widget even where a skin's own style would otherwise win over the
  // palette.
  setStyleSheet(QStringLiteral("background: %1;").arg(colour.name()));
}

// Empty before the engine starts.
QSizeF WebPageView::LaidOutSize() const { return page_ != nullptr ? page_->contentsSize() : QSizeF(); }

void WebPageView::SetPageCursor(const QCursor& cursor) {
  setCursor(cursor);
  if (view_ != nullptr) view_->setCursor(cursor);
  if (watchedInput_) watchedInput_->setCursor(cursor);
}

void WebPageView::UnsetPageCursor() {
  unsetCursor();
  if (view_ != nullptr) view_->unsetCursor();
  if (watchedInput_) watchedInput_->unsetCursor();
}

// 1.0 before the engine starts.
double WebPageView::Zoom() const { return view_ != nullptr ? view_->zoomFactor() : 1.0; }

void WebPageView::SetZoom(double factor) {
  // Starts the engine so there is a view to zoom; the factor is held between 0.25 and 5, and a
  // kept page follows the result.
  StartEngine();
  view_->setZoomFactor(std::clamp(factor, 0.25, 5.0));
  if (kept_) kept_->page->setZoomFactor(view_->zoomFactor());
}

// --- Printing ----------------------------------------------------------------

HtmlDisplay& WebPageView::PrintCopy() {
  // The hidden copy is made once, with a history of 0 entries; the font is set again on every call
  // so it follows the view's.
  if (printCopy_ == nullptr) {
    printCopy_ = new HtmlDisplay(this);
    printCopy_->hide();
    printCopy_->SetHistoryMaxCount(0);
  }
  printCopy_->SetDefaultFontFace(font_.family());
  if (font_.pointSize() > 0) printCopy_->SetDefaultFontSize(font_.pointSize());
  return *printCopy_;
}

PrintSource WebPageView::DocumentForPrinting() {
  WaitIfPending();
  HtmlDisplay& copy = PrintCopy();
  // The page is laid out for paper by the light renderer, once per page shown.
  const std::string printed = documentBytes_ ? "\n" + *documentBytes_ : currentFile_;
  if (printed != printedFile_) {
    // The key is stored before loading, so a page that failed is not tried again until another
    // page is shown.
    printedFile_ = printed;
    try {
      if (documentBytes_) {
        copy.ShowBytes(*documentBytes_, currentFile_);
      } else if (!currentFile_.empty()) {
        copy.LoadFile(currentFile_);
      }
      copy.FinishPendingLoad();
    } catch (const HtmlLoadError& error) {
      ReportError(error.what());
    }
  }
  return copy.DocumentForPrinting();
}

int WebPageView::PrintedPageCount(const QSizeF& pageSize) const {
  // Uses whatever the copy last laid out; only DocumentForPrinting loads a new page into it.
  return const_cast<WebPageView*>(this)->PrintCopy().PrintedPageCount(pageSize);
}

void WebPageView::RequestPdf(const QPageLayout& layout, double printScale, PdfDone done) {
  pdfQueue_->Add(layout, printScale, std::move(done));
}

void WebPageView::SetPdfMaker(std::function<void(QWebEnginePage& page, const QPageLayout& layout,
                                                 std::function<void(const QByteArray&)> done)>
                                  maker) {
  pdfQueue_->SetPdfMaker(std::move(maker));
}

// --- Messages and links --------------------------------------------------------

void WebPageView::OnMissing(const std::string& fullName) {
  // Each name is reported once per shown page, compared with SameFileName; BeginShowing clears the
  // list, and a kept page keeps its own.
  for (const std::string& known : missingNames_) {
    if (SameFileName(known, fullName)) return;
  }
  missingNames_.push_back(fullName);
  missingNotes_->Queue(fullName);
}

void WebPageView::ReportError(const std::string& text) {
  SinkOrStderr(messages_).ShowMessage(MessageKind::Error, text);
}

void WebPageView::OnPageMessage(const QJsonObject& message) {
  // A message with a "click" is taken before a "hover"; any other message is ignored.
  if (message.contains("click")) {
    ActivateLink(FromQString(message.value("click").toString()));
  } else if (message.contains("hover")) {
    if (onLinkHover) onLinkHover(FromQString(message.value("hover").toString()));
  }
}

void WebPageView::ActivateLink(const std::string& target) {
  // A link is offered to onLinkClick first and followed only when not handled there; errors go to
  // the message sink and not out of the event loop.
  if (pending_) return;  // the page shown is about to be replaced
  try {
    const bool handled = onLinkClick ? onLinkClick(target) : false;
    if (!handled) Follow(target);
  } catch (const std::exception& error) {
    ReportError(error.what());
  }
}

void WebPageView::Follow(const std::string& target) {
  // The current file is passed only while a history page is shown; a document shown from bytes
  // passes an empty name.
  FollowLink(*this, target, baseFolder_, showingHistoryPage_ ? currentFile_ : std::string());
}

// --- Events ------------------------------------------------------------------

bool WebPageView::eventFilter(QObject* watched, QEvent* event) {
  // Only the engine's input child is handled; a press that onMouseDown takes goes no further.
  if (watched != watchedInput_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (onMouseDown && onMouseDown(*static_cast<QMouseEvent*>(event))) return true;
      break;
    case QEvent::MouseMove:
      if (onMouseMove) onMouseMove(*static_cast<QMouseEvent*>(event));
      break;
    case QEvent::MouseButtonRelease:
      if (onMouseUp) onMouseUp(*static_cast<QMouseEvent*>(event));
      break;
    case QEvent::KeyPress:
      if (onKeyDown) onKeyDown(*static_cast<QKeyEvent*>(event));
      break;
    case QEvent::KeyRelease:
      if (onKeyUp) onKeyUp(*static_cast<QKeyEvent*>(event));
      break;
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      // Each Ctrl+wheel event moves the zoom by 0.1 whatever its size, so 1.0 becomes 1.1 or 0.9;
      // SetZoom holds the result between 0.25 and 5.
      if (wheel->modifiers() & Qt::ControlModifier) {
        // Ctrl+wheel zooms the page by tenths.
        SetZoom(Zoom() + (wheel->angleDelta().y() > 0 ? 0.1 : -0.1));
        return true;
      }
      // The wheel event goes on to the engine; onWheel is queued, so it runs after that delivery.
      if (onWheel)
        QMetaObject::invokeMethod(
            this,
            [this] {
              if (onWheel) onWheel();
            },
            Qt::QueuedConnection);
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void WebPageView::resizeEvent(QResizeEvent* event) {
  // The engine view fills the widget, and a new visible size changes the scroll range.
  QWidget::resizeEvent(event);
  if (view_ != nullptr) view_->setGeometry(rect());
  if (onScrollRangeChange) onScrollRangeChange();
}

}  // namespace folio
