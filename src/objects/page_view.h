#pragma once
// PageView: what a page view asks of the renderer that shows its pages. The
// "html" kind, the HTML table, the picture strip, the print preview and print
// entry, the picture window and the tools talk to a page through this facade
// only, so that another renderer can stand behind it without touching them.
// The light renderer (HtmlDisplay, on QTextBrowser) is the first one; it is made
// by MakeLightPageView.
//
// Names are the manual's names: Windows-1251, '\' between folders, relative names
// taken from the folder of the page shown. Text in and out is Windows-1251.
//
// A renderer may load a page in the background: LoadFile then returns at once
// and the page, its history entry and the history-change event arrive later.
// Every member that reads or changes the page waits for such a pending load
// first, so a caller sees the page as if it had been loaded synchronously; the
// exceptions are said where they are declared (CurrentFile, LaidOutSize).
// FinishPendingLoad waits explicitly.
//
// The renderer never follows links on its own: a click raises onLinkClick with
// the target exactly as written in the page, and only when the handler leaves it
// unhandled does the renderer follow it (anchors, pages, pictures; anything else
// is ignored).

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/describe/page_history.h"

class QCursor;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QObject;
class QTextDocument;
class QWidget;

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

// What printing lays out: a document and the object through which a copy of it
// reads its pictures and style sheets (the lookup against the page's folder).
struct PrintSource {
  const QTextDocument& document;
  QObject* resourceOwner;
};

class PageView {
 public:
  virtual ~PageView();

  // The widget to place, size, show, focus and filter events of.
  virtual QWidget& Widget() = 0;
  virtual const QWidget& Widget() const = 0;

  // --- Loading ---------------------------------------------------------------

  // Loads a page ("NAME" or "NAME#ANCHOR"). Throws HtmlLoadError when the lookup
  // does not have the file; the page shown then stays. The bytes are those of NAME
  // as given; the page's full name (CurrentFile) is NAME resolved against the
  // folder of the page shown before, or against the program folder when that name
  // is not available. Pictures (".bmp", ".gif", ".jpg", ".jpeg", ".png") are shown
  // as a page of their own. A page other than the one shown becomes a new history
  // entry; loading the page shown again only reloads it, and loading it at an
  // anchor ("page.htm#intro", a chapter of the page) only moves to the anchor.
  virtual void LoadFile(std::string_view name) = 0;
  // A page is being loaded in the background.
  virtual bool LoadPending() const = 0;
  // Waits for a pending load and shows its page (nothing when none is pending).
  virtual void FinishPendingLoad() = 0;

  // Shows a document that is not a file: its relative names resolve against the
  // base name's folder (the program folder when the base is empty), and the base
  // name becomes the current file. The history gets no entry (the page left keeps
  // its position in its entry). Lines are joined with line breaks; text and lines
  // are Windows-1251, a byte buffer is decoded as a page is.
  virtual void ShowLines(const std::vector<std::string>& lines, std::string_view baseName) = 0;
  virtual void ShowText(std::string_view text, std::string_view baseName) = 0;
  virtual void ShowBytes(std::string_view bytes, std::string_view baseName) = 0;

  // The full name of the page shown (of the page being loaded while a load is
  // pending, without waiting for it); "" before the first page.
  virtual const std::string& CurrentFile() const = 0;
  // The title element of the document shown.
  virtual std::string Title() const = 0;

  // --- Positions ---------------------------------------------------------------

  // Scroll positions, each clamped to 0 .. extent - visible extent.
  virtual int VertPosition() const = 0;
  virtual void SetVertPosition(int position) = 0;
  virtual int HorzPosition() const = 0;
  virtual void SetHorzPosition(int position) = 0;
  // 0 is the top of the page.
  void SetDocPosition(int position) { SetVertPosition(position); }
  // The scroll state of the whole page.
  virtual ScrollInfo VertScroll() const = 0;
  virtual ScrollInfo HorzScroll() const = 0;
  // A page may be laid out a slice at a time after it is shown; these give the
  // scroll state of the part laid out so far, without finishing the layout.
  virtual bool LayoutInSlices() const = 0;
  virtual ScrollInfo VertScrollSoFar() const = 0;
  virtual ScrollInfo HorzScrollSoFar() const = 0;
  // Scrolls the named anchor of the page shown into view.
  virtual void MoveToAnchor(std::string_view anchor) = 0;

  // --- History -----------------------------------------------------------------

  // At most 20 entries unless told otherwise.
  virtual const PageHistory& History() const = 0;
  virtual void SetHistoryMaxCount(int count) = 0;
  // Shows entry `index` at its saved position when the index is different from
  // the current one, not negative and below the count; ignores anything else.
  // Throws HtmlLoadError when the entry's file is no longer available.
  virtual void SetHistoryIndex(int index) = 0;

  // --- Finding and selecting ---------------------------------------------------

  // Finds text without regard to case, forward from the caret; a hit becomes the
  // selection and is scrolled into view. The selection stays when nothing is found.
  virtual bool Find(std::string_view text) = 0;
  // The selection start (the caret) and length, in characters of the document.
  virtual int SelStart() const = 0;
  virtual void SetSelStart(int start) = 0;
  virtual int SelLength() const = 0;
  virtual void SetSelLength(int length) = 0;
  // The selected text's bounds in the widget's coordinates (the lines it spans,
  // from the selection's start to its end); empty when nothing is selected.
  virtual QRect SelectionRect() const = 0;
  // Selects the whole document (nothing in no-select mode).
  virtual void SelectAllText() = 0;
  virtual void CopySelection() = 0;
  // In no-select mode no text can be selected; links still work.
  virtual void SetNoSelect(bool noSelect) = 0;
  virtual bool NoSelect() const = 0;

  // --- Appearance --------------------------------------------------------------

  virtual void SetDefaultFontFace(const QString& face) = 0;
  virtual void SetDefaultFontSize(int points) = 0;
  virtual QFont DefaultFont() const = 0;
  virtual void SetDefaultBackground(const QColor& colour) = 0;
  virtual QColor DefaultBackground() const = 0;
  // The default background, painted over what a skin's rule for page views
  // would give the page.
  virtual void SetBackgroundOverSkin(const QColor& colour) = 0;
  // Whether text wraps at the view's width (it does unless told otherwise); a
  // picture page that does not wrap is as wide as its picture.
  virtual void SetWrapLines(bool wrap) = 0;
  // The size of the whole page laid out at the view's width (does not wait for
  // a pending load).
  virtual QSizeF LaidOutSize() const = 0;
  // The pointer over the page (not over bars); Unset gives the page back its own.
  virtual void SetPageCursor(const QCursor& cursor) = 0;
  virtual void UnsetPageCursor() = 0;
  // The menu that opens where the page is right-clicked; none when null.
  virtual void SetPopupMenu(QMenu* menu) = 0;
  virtual QMenu* PopupMenu() const = 0;

  // --- Printing ----------------------------------------------------------------

  // The document to print: the page being loaded when a load is pending (it
  // waits for it), so a print right after a load prints that page.
  virtual PrintSource DocumentForPrinting() = 0;
  // The number of pages the document takes when printed on pages of this size (in
  // the document's units).
  virtual int PrintedPageCount(const QSizeF& pageSize) const = 0;

  // --- Messages and links --------------------------------------------------------

  // Where failures of links followed by the renderer itself are reported, and, as
  // notes (no box), the pictures and style sheets a page names that are not
  // there (standard error while none is set).
  virtual void SetMessageSink(MessageSink* sink) = 0;
  // The pictures and style sheets the page shown names that are not there (full
  // names), as far as the page has been laid out and painted.
  virtual std::vector<std::string> MissingFiles() const = 0;
  // Raises the link-click event for a target as written in the page; a click the
  // handler leaves unhandled (or every click, without a handler) is followed by
  // the renderer. Failures are reported through the message sink, never thrown.
  virtual void ActivateLink(const std::string& target) = 0;

  // Events. onLinkClick gets the target as written in the page and returns the
  // handled flag; onLinkHover gets the target under the pointer, "" when the
  // pointer leaves all links. onMouseDown returns true when it consumed the press.
  // Key and wheel events come after the renderer has handled them.
  std::function<bool(const std::string& target)> onLinkClick;
  std::function<void(const std::string& target)> onLinkHover;
  std::function<void()> onHistoryChange;
  std::function<bool(QMouseEvent& event)> onMouseDown;
  std::function<void(QMouseEvent& event)> onMouseMove;
  std::function<void(QMouseEvent& event)> onMouseUp;
  std::function<void(QKeyEvent& event)> onKeyDown;
  std::function<void(QKeyEvent& event)> onKeyUp;
  std::function<void()> onWheel;
  // A page loaded in the background is on screen (after its history change).
  std::function<void()> onPageShown;
  // A scroll position changed, however it was moved (keys, wheel, finding text,
  // the members above).
  std::function<void()> onScroll;
  // A scroll range changed (a page laid out in slices grows, a resize).
  std::function<void()> onScrollRangeChange;
  // The renderer can show no more pages (its engine failed to start or died); the
  // owner puts another renderer in its place. The light renderer never raises it.
  std::function<void(const std::string& why)> onRendererLost;

  // Gives every event above of this view to `other`, which takes them over.
  void HandEventsTo(PageView& other) const;
  // Drops every event handler: the view raises nothing more.
  void ClearEvents();

 protected:
  PageView() = default;
  PageView(const PageView&) = delete;
  PageView& operator=(const PageView&) = delete;
};

// The light renderer: pages on a QTextBrowser. The view's widget is a child of
// `parent` when one is given (Qt deletes it with the parent; release the pointer
// then), else the caller's.
std::unique_ptr<PageView> MakeLightPageView(QWidget* parent);

// The renderer a page view asks for by name ("light" or "web"; anything else is
// the light one). FOLIO_RENDERER in the environment, when it names one, overrides
// what the description asks for.
enum class PageRenderer { Light, Web };
PageRenderer RendererNamed(std::string_view name);
PageRenderer RendererFor(PageRenderer described);

// Waits for the pending loads of every page view in `root` (itself included) and
// shows their pages: for pictures of a window taken at once, such as the viewer's
// screenshot.
void FinishPendingPageLoads(QWidget& root);

}  // namespace folio
