#pragma once
// HtmlDisplay: the HTML display inside a page view. A QTextBrowser that reads
// pages, pictures and style sheets through the archive lookup, keeps a page
// history with titles and scroll positions, and raises the events a page view
// needs (link click with a handled flag, link hover, history change, mouse, keys
// and wheel).
//
// Pages are Windows-1251 unless they declare another charset in a meta element.
// Names are the manual's names: Windows-1251, '\' between folders, relative names
// taken from the folder of the page shown.
//
// The display never follows links on its own: a click raises onLinkClick with the
// target exactly as written in the page, and only when the handler leaves it
// unhandled does the display follow it (anchors, pages, pictures; anything else
// is ignored).

#include <QColor>
#include <QFont>
#include <QMenu>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/describe/page_history.h"



namespace folio {

class MessageSink;

// A page that cannot be loaded: the text is "Не найден файл: " and the name, in
// Windows-1251.
class HtmlLoadError : public std::runtime_error {
 public:
  static HtmlLoadError NotFound(std::string_view name);

 private:
  explicit HtmlLoadError(const std::string& text) : std::runtime_error(text) {}
};

// One direction's scroll state. maximum is the whole extent of the page in that
// direction and largeChange the visible extent, so positions run from minimum to
// maximum - largeChange.
struct ScrollInfo {
  int minimum = 0;
  int maximum = 0;
  int position = 0;
  int smallChange = 0;
  int largeChange = 0;
};

class HtmlDisplay : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HtmlDisplay(QWidget* parent);
  ~HtmlDisplay() override;

  // Pages of at least this many bytes are parsed in a worker thread while the
  // page shown stays on screen and the window keeps answering (busy cursor).
  static constexpr std::size_t kBackgroundParseBytes = 64 * 1024;
  // Big pages already parsed are kept with their layout for stepping back and
  // forward, up to this many characters of document text in all (unless told
  // otherwise); the oldest shown go first.
  static constexpr int kKeptPageCharacters = 6 * 1024 * 1024;
  void SetKeptPageCharacters(int characters);

  // Loads a page ("NAME" or "NAME#ANCHOR"). Throws HtmlLoadError when the lookup
  // does not have the file; the page shown then stays. The bytes are those of NAME
  // as given; the page's full name (CurrentFile) is NAME resolved against the
  // folder of the page shown before, or against the program folder when that name
  // is not available. Pictures (".bmp", ".gif", ".jpg", ".jpeg", ".png") are shown
  // as a page of their own. A page other than the one shown becomes a new history
  // entry; loading the page shown again only reloads it.
  // A big page is parsed in the background: LoadFile returns at once, and the
  // page, its history entry and the history-change event arrive later. Every
  // member below that reads or changes the page waits for such a pending load
  // first, so a caller sees the page as if it had been loaded synchronously.
  void LoadFile(std::string_view name);

  // A big page is being parsed in the background.
  bool LoadPending() const { return pending_ != nullptr; }
  // Waits for a pending load and shows its page (nothing when none is pending).
  void FinishPendingLoad();
  // Big pages parsed so far by this display (kept pages shown again are not
  // parsed again), and the characters of the pages kept now.
  int BackgroundParseCount() const { return backgroundParses_; }
  int KeptCharacters() const;
  int KeptPageCount() const { return static_cast<int>(kept_.size()); }

  // Shows a document that is not a file: its relative names resolve against the
  // base name's folder (the program folder when the base is empty), and the base
  // name becomes the current file. The history gets no entry (the page left keeps
  // its position in its entry). Lines are joined
  // with line breaks; text and lines are Windows-1251, a byte buffer is decoded as
  // a page is.
  void ShowLines(const std::vector<std::string>& lines, std::string_view baseName);
  void ShowText(std::string_view text, std::string_view baseName);
  void ShowBytes(std::string_view bytes, std::string_view baseName);

  // The full name of the page shown (of the page being loaded while a load is
  // pending); "" before the first page.
  const std::string& CurrentFile() const;
  // The title element of the document shown.
  std::string Title() const;

  // Scroll positions, each clamped to 0 .. extent - visible extent.
  int VertPosition() const;
  void SetVertPosition(int position);
  int HorzPosition() const;
  void SetHorzPosition(int position);
  // 0 is the top of the page.
  void SetDocPosition(int position) { SetVertPosition(position); }
  ScrollInfo VertScroll() const;
  ScrollInfo HorzScroll() const;
  // A big page is laid out by Qt a slice at a time after it is shown; these give
  // the scroll state of the part laid out so far, without finishing the layout.
  bool LayoutInSlices() const { return layoutInSlices_; }
  ScrollInfo VertScrollSoFar() const;
  ScrollInfo HorzScrollSoFar() const;
  // Scrolls the named anchor of the page shown into view.
  void MoveToAnchor(std::string_view anchor);

  // The history: at most 20 entries unless told otherwise.
  const PageHistory& History() const;
  void SetHistoryMaxCount(int count);
  // Shows entry `index` at its saved position when the index is different from
  // the current one, not negative and below the count; ignores anything else.
  // Throws HtmlLoadError when the entry's file is no longer available.
  void SetHistoryIndex(int index);

  // Finds text without regard to case, forward from the caret; a hit becomes the
  // selection and is scrolled into view. The selection stays when nothing is found.
  bool Find(std::string_view text);
  // The selection start (the caret) and length, in characters of the document.
  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  void SetSelLength(int length);
  // Selects the whole document (nothing in no-select mode).
  void SelectAllText();
  void CopySelection();
  // In no-select mode no text can be selected; links still work.
  void SetNoSelect(bool noSelect);
  bool NoSelect() const { return noSelect_; }

  void SetDefaultFontFace(const QString& face);
  void SetDefaultFontSize(int points);
  QFont DefaultFont() const { return document()->defaultFont(); }
  void SetDefaultBackground(const QColor& colour);
  QColor DefaultBackground() const;
  void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
  QMenu* PopupMenu() const { return popupMenu_; }

  // The number of pages the document takes when printed on pages of this size (in
  // the document's units).
  int PrintedPageCount(const QSizeF& pageSize) const;

  // Where failures of links followed by the display itself are reported (standard
  // error while none is set).
  void SetMessageSink(MessageSink* sink) { messages_ = sink; }

  // Raises the link-click event for a target as written in the page; a click the
  // handler leaves unhandled (or every click, without a handler) is followed by
  // the display. Failures are reported through the message sink, never thrown.
  void ActivateLink(const std::string& target);

  // Events. onLinkClick gets the target as written in the page and returns the
  // handled flag; onLinkHover gets the target under the pointer, "" when the
  // pointer leaves all links. onMouseDown returns true when it consumed the press.
  // Key and wheel events come after the display has handled them.
  std::function<bool(const std::string& target)> onLinkClick;
  std::function<void(const std::string& target)> onLinkHover;
  std::function<void()> onHistoryChange;
  std::function<bool(QMouseEvent& event)> onMouseDown;
  std::function<void(QMouseEvent& event)> onMouseMove;
  std::function<void(QMouseEvent& event)> onMouseUp;
  std::function<void(QKeyEvent& event)> onKeyDown;
  std::function<void(QKeyEvent& event)> onKeyUp;
  std::function<void()> onWheel;
  // A page parsed in the background is on screen (after its history change).
  std::function<void()> onPageShown;

  // Pictures and style sheets of the document, read through the lookup. Qt asks
  // for them while it lays the page out or paints it, so nothing may be shown from
  // here: a name found nowhere is remembered for the rest of this page load (Qt
  // asks again at every repaint) and its not-found message is shown once, queued
  // until the page is on screen.
  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct PendingLoad;
  struct KeptPage {
    std::string key;  // lower-cased full name
    QTextDocument* document = nullptr;
  };

  // Starts parsing a big page in a worker thread; `finish` runs on this thread
  // once the page is on screen.
  void StartBackgroundLoad(std::unique_ptr<PendingLoad> load);
  void PollPendingLoad();
  void InstallPending();
  // Shows a parsed document (kept or fresh) as the page `file`.
  void InstallDocument(QTextDocument* document, std::string file);
  QTextDocument* KeptDocument(const std::string& file) const;
  void Keep(const std::string& file, QTextDocument* document);
  void TrimKept();
  // Replaces the document shown, retiring the one shown before (kept ones stay).
  void SwapDocument(QTextDocument* document);
  void WaitIfPending() const;
  void OnAnchorClicked(const QUrl& url);
  void Follow(const std::string& target);
  void SetDocument(const QString& html, std::string currentFile);
  void AfterFileShown(const std::string& full, const std::string& anchor, bool samePage,
                      std::optional<int> leftPosition);
  void AfterHistoryShown(int position);
  void LeaveHistoryPage();
  void SetHover(const QString& href);
  void EnsureLayout() const;
  // Lays a page that is laid out in slices out down to `y` only, and brings the
  // scroll bars up to what is laid out, so that a position there can be set at
  // once; the rest of the page follows in slices.
  void LayOutDownTo(int y);
  void ReportError(const std::string& text);
  void HistoryChanged();
  void ReportMissingResources();

  PageHistory history_;
  std::string currentFile_;
  std::string baseFolder_;          // relative names in the document resolve against it
  bool showingHistoryPage_ = false;  // the document shown is the current history entry
  bool noSelect_ = false;
  QString pressedAnchor_;  // the link under the last press, as written
  QString hoveredAnchor_;
  QPointer<QMenu> popupMenu_;
  MessageSink* messages_ = nullptr;
  // Resources of the current page load that were found nowhere (lower-cased full
  // names), and the not-found messages still to show, oldest first.
  std::unordered_set<std::string> missingResources_;
  std::deque<std::string> unreportedResources_;
  bool reportQueued_ = false;
  // The page being parsed in the background, if any; its readiness is polled.
  std::unique_ptr<PendingLoad> pending_;
  QTimer pendingPoll_;
  int backgroundParses_ = 0;
  // Big pages kept with their layout, the most recently shown first.
  std::deque<KeptPage> kept_;
  int keptLimit_ = kKeptPageCharacters;
  bool layoutInSlices_ = false;
};

}  // namespace folio
