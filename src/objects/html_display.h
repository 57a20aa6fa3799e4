#pragma once
// HtmlDisplay: the light renderer of page views (PageView), on QTextBrowser. It
// reads pages, pictures and style sheets through the archive lookup, keeps a page
// history with titles and scroll positions, and raises the events a page view
// needs (link click with a handled flag, link hover, history change, mouse, keys,
// wheel and scrolling).
//
// Pages are Windows-1251 unless they declare another charset in a meta element.
// Big pages are parsed in a worker thread while the page shown stays on screen,
// and kept with their documents for stepping back and forward.

#include <QMenu>
#include <QPointer>
#include <QTextBrowser>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/html/image_map.h"
#include "objects/background_page_loader.h"
#include "objects/kept_pages.h"
#include "objects/page_view.h"

namespace folio {

class MissingFileNotes;

class PageMovies;

class HtmlDisplay : public QTextBrowser, public PageView {
  Q_OBJECT
 public:
  explicit HtmlDisplay(QWidget* parent);
  ~HtmlDisplay() override;

  // Pages of at least this many bytes are parsed in a worker thread while the
  // page shown stays on screen and the window keeps answering (busy cursor).
  static constexpr std::size_t kBackgroundParseBytes = BackgroundPageLoader::kMinimumBytes;
  // Big pages already parsed are kept with their layout for stepping back and
  // forward, up to this many characters of document text in all (unless told
  // otherwise); the oldest shown go first.
  static constexpr int kKeptPageCharacters = KeptPages::kDefaultCharacters;
  void SetKeptPageCharacters(int characters);
  // Big pages parsed so far by this display (kept pages shown again are not
  // parsed again), and the characters of the pages kept now.
  int BackgroundParseCount() const { return loader_.ParseCount(); }
  int KeptCharacters() const { return kept_.Characters(); }
  int KeptPageCount() const { return kept_.Count(); }
  // The animated pictures of the page shown that are playing.
  int RunningMovies() const;

  // PageView. A big page is parsed in the background: LoadFile returns at once,
  // and the page, its history entry and the history-change event arrive later.
  // Smaller pages, pictures and documents that are not files are synchronous.
  QWidget& Widget() override { return *this; }
  const QWidget& Widget() const override { return *this; }
  void LoadFile(std::string_view name) override;
  bool LoadPending() const override { return loader_.Pending(); }
  void FinishPendingLoad() override;
  void ShowLines(const std::vector<std::string>& lines, std::string_view baseName) override;
  void ShowText(std::string_view text, std::string_view baseName) override;
  void ShowBytes(std::string_view bytes, std::string_view baseName) override;
  const std::string& CurrentFile() const override;
  std::string Title() const override;

  int VertPosition() const override;
  void SetVertPosition(int position) override;
  int HorzPosition() const override;
  void SetHorzPosition(int position) override;
  // Only asking for the whole scroll range or a horizontal position finishes the
  // layout of a page laid out in slices.
  ScrollInfo VertScroll() const override;
  ScrollInfo HorzScroll() const override;
  bool LayoutInSlices() const override { return layoutInSlices_; }
  ScrollInfo VertScrollSoFar() const override;
  ScrollInfo HorzScrollSoFar() const override;
  void MoveToAnchor(std::string_view anchor) override;

  const PageHistory& History() const override;
  void SetHistoryMaxCount(int count) override;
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
  QFont DefaultFont() const override { return document()->defaultFont(); }
  void SetDefaultBackground(const QColor& colour) override;
  QColor DefaultBackground() const override;
  void SetBackgroundOverSkin(const QColor& colour) override;
  void SetWrapLines(bool wrap) override;
  QSizeF LaidOutSize() const override;
  void SetPageCursor(const QCursor& cursor) override;
  void UnsetPageCursor() override;
  void SetPopupMenu(QMenu* menu) override { popupMenu_ = menu; }
  QMenu* PopupMenu() const override { return popupMenu_; }

  // The document shown and the display itself, which reads the pictures of a
  // printed copy through loadResource.
  PrintSource DocumentForPrinting() override;
  int PrintedPageCount(const QSizeF& pageSize) const override;

  void SetMessageSink(MessageSink* sink) override { messages_ = sink; }
  std::vector<std::string> MissingFiles() const override { return missingNames_; }
  void ActivateLink(const std::string& target) override;

  // Pictures and style sheets of the document, read through the lookup. Qt asks
  // for them while it lays the page out or paints it, so nothing may be shown from
  // here: a name found nowhere is remembered for the rest of this page load (Qt
  // asks again at every repaint) and its not-found message goes to the sink as a
  // note once, queued until the page is on screen.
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
  // Parses a big page in the background.
  void StartBackgroundLoad(BackgroundPageLoader::Request request);
  // Shows the page the loader has parsed, with its history entry and events.
  void InstallPending();
  // Shows a parsed document (kept or fresh) as the page `file`.
  void InstallDocument(QTextDocument* document, std::string file);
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
  // The image map area under a point of the viewport, if any.
  std::optional<MapArea> MapAreaAt(const QPoint& at) const;
  // The hand cursor and the area's title as a tool tip while the mouse is on an
  // area with a link; what was there before when it leaves (null area).
  void ShowAreaHint(const MapArea* area, const QPoint& globalPosition);
  void EnsureLayout() const;
  // Lays a page that is laid out in slices out down to `y` only, and brings the
  // scroll bars up to what is laid out, so that a position there can be set at
  // once; the rest of the page follows in slices.
  void LayOutDownTo(int y);
  void ReportError(const std::string& text);
  void HistoryChanged();

  PageHistory history_;
  std::string currentFile_;
  std::string baseFolder_;           // relative names in the document resolve against it
  bool showingHistoryPage_ = false;  // the document shown is the current history entry
  bool noSelect_ = false;
  QString pressedAnchor_;  // the link under the last press, as written
  QString hoveredAnchor_;
  std::string pressedArea_;  // the link of the image map area under the last press
  bool overArea_ = false;
  QCursor cursorBeforeArea_;
  QPointer<QMenu> popupMenu_;
  MessageSink* messages_ = nullptr;
  // Resources of the current page load that were found nowhere (lower-cased full
  // names), and the not-found messages still to show, oldest first.
  std::unordered_set<std::string> missingResources_;
  std::vector<std::string> missingNames_;     // the same, as found, in the order asked for
  MissingFileNotes* missingNotes_ = nullptr;  // a child of the display
  // Big pages parsed in a worker thread.
  BackgroundPageLoader loader_;
  // Big pages kept with their layout, the most recently shown first.
  KeptPages kept_;
  // The animated GIFs of the page shown, stopped when the page changes.
  std::unique_ptr<PageMovies> movies_;
  bool layoutInSlices_ = false;
  std::vector<QMetaObject::Connection> scrollConnections_;
};

// The light renderer behind a page view, for tools and tests that look inside it
// (its text, document and viewport); throws std::bad_cast for a view of another
// renderer.
HtmlDisplay& LightDisplay(PageView& view);
const HtmlDisplay& LightDisplay(const PageView& view);

}  // namespace folio
