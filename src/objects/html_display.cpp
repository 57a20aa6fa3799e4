#include "objects/html_display.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <utility>

#include "core/base/cp1251.h"
#include "core/base/message_sink.h"
#include "core/base/strings.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "core/html/html_charset.h"
#include "core/html/link_classification.h"
#include "engine/key_colours.h"
#include "objects/inline_backgrounds.h"
#include "objects/missing_file_notes.h"
#include "objects/missing_picture.h"
#include "objects/page_files.h"
#include "objects/page_image_maps.h"
#include "objects/page_movies.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

// A page's text: Windows-1251 unless the page declares another charset that Qt
// knows.
QString DecodePage(std::string_view bytes) {
  const std::string charset = DeclaredCharset(bytes);
  if (!charset.empty() && !IsWindows1251Name(charset)) {
    QStringDecoder decoder(charset.c_str());
    if (decoder.isValid())
      return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
  return ToQString(bytes);
}

// Escapes a name for an HTML attribute.
QString AttributeText(std::string_view name) { return ToQString(name).toHtmlEscaped(); }

QString PicturePage(std::string_view picture) {
  return QStringLiteral("<img src=\"") + AttributeText(picture) + QStringLiteral("\">");
}

// The scroll state of one of the display's own (hidden) scroll bars.
ScrollInfo InfoOf(const QScrollBar& bar) {
  return {bar.minimum(), bar.maximum() + bar.pageStep(), bar.value(), bar.singleStep(), bar.pageStep()};
}

}  // namespace

std::unique_ptr<PageView> MakeLightPageView(QWidget* parent) { return std::make_unique<HtmlDisplay>(parent); }

HtmlDisplay& LightDisplay(PageView& view) { return dynamic_cast<HtmlDisplay&>(view); }
const HtmlDisplay& LightDisplay(const PageView& view) { return dynamic_cast<const HtmlDisplay&>(view); }

HtmlDisplay::HtmlDisplay(QWidget* parent)
    : QTextBrowser(parent), loader_([this] {
        try {
          InstallPending();
        } catch (const std::exception& error) {
          ReportError(error.what());
        }
      }) {
  missingNotes_ = new MissingFileNotes(this, [this]() -> MessageSink& { return SinkOrStderr(messages_); });
  // Each new frame of an animated picture replaces the picture in the document
  // shown; only the page area is repainted.
  movies_ = std::make_unique<PageMovies>([this](const QUrl& name, const QPixmap& frame) {
    document()->addResource(QTextDocument::ImageResource, name, frame);
    viewport()->update();
  });
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(true);
  SetDefaultBackground(Qt::white);
  connect(this, &QTextBrowser::anchorClicked, this, &HtmlDisplay::OnAnchorClicked);
  // The display's own bars are hidden but carry its scroll state.
  for (QScrollBar* own : {horizontalScrollBar(), verticalScrollBar()}) {
    scrollConnections_.push_back(connect(own, &QScrollBar::valueChanged, this, [this] {
      if (onScroll) onScroll();
    }));
    scrollConnections_.push_back(connect(own, &QScrollBar::rangeChanged, this, [this] {
      if (onScrollRangeChange) onScrollRangeChange();
    }));
  }
}

// --- Loading -----------------------------------------------------------------

int HtmlDisplay::RunningMovies() const { return movies_->Running(); }

HtmlDisplay::~HtmlDisplay() {
  // The bars outlive the callbacks (they go with the text browser).
  for (const QMetaObject::Connection& connection : scrollConnections_) disconnect(connection);
}

void HtmlDisplay::LoadFile(std::string_view name) {
  FinishPendingLoad();
  std::string anchor(name);
  const std::string file = SplitFirst(anchor, "#");
  if (!FileAvailable(file)) throw HtmlLoadError::NotFound(file);

  std::string full = ResolveDataPath(file, baseFolder_);
  if (!FileAvailable(full)) full = ResolveDataPath(file, ProgramFolder());
  const bool picture = IsPictureName(file);
  // Another anchor of the page shown (a chapter of a big page) moves to it
  // without reading and laying out the page again.
  if (!anchor.empty() && !picture && showingHistoryPage_ && SameFileName(full, currentFile_)) {
    MoveToAnchor(anchor);
    return;
  }

  QTextDocument* kept = picture ? nullptr : kept_.Find(full);
  QString html;
  if (kept == nullptr) {
    const TPack pack(file);
    if (!picture && pack.Bytes().size() >= kBackgroundParseBytes) {
      BackgroundPageLoader::Request request;
      request.file = full;
      request.anchor = anchor;
      request.html = DecodePage(pack.Bytes());
      StartBackgroundLoad(std::move(request));
      return;
    }
    html = picture ? PicturePage(full) : DecodePage(pack.Bytes());
  }

  const bool samePage = showingHistoryPage_ && SameFileName(full, currentFile_);
  const std::optional<int> leftPosition =
      showingHistoryPage_ ? std::optional<int>(VertPosition()) : std::nullopt;
  if (kept != nullptr) {
    InstallDocument(kept, full);
  } else {
    SetDocument(html, full);
  }
  AfterFileShown(full, anchor, samePage, leftPosition);
}

void HtmlDisplay::AfterFileShown(const std::string& full, const std::string& anchor, bool samePage,
                                 std::optional<int> leftPosition) {
  showingHistoryPage_ = history_.MaxCount() > 0;
  if (!anchor.empty()) MoveToAnchor(anchor);
  if (!samePage) {
    history_.AddPage(full, Title(), leftPosition);
    HistoryChanged();
  }
}

// --- Big pages ---------------------------------------------------------------

void HtmlDisplay::StartBackgroundLoad(BackgroundPageLoader::Request request) {
  loader_.Start(std::move(request), document()->defaultFont());
}

void HtmlDisplay::FinishPendingLoad() {
  if (!loader_.Pending()) return;
  InstallPending();
}

void HtmlDisplay::WaitIfPending() const {
  if (loader_.Pending()) const_cast<HtmlDisplay*>(this)->FinishPendingLoad();
}

void HtmlDisplay::InstallPending() {
  BackgroundPageLoader::Result parsed = loader_.Take();
  const BackgroundPageLoader::Request& load = parsed.request;

  const bool samePage = showingHistoryPage_ && SameFileName(load.file, currentFile_);
  const std::optional<int> leftPosition =
      showingHistoryPage_ ? std::optional<int>(VertPosition()) : std::nullopt;
  if (load.historyIndex >= 0) {
    if (!history_.CanGoTo(load.historyIndex)) return;
    history_.GoTo(load.historyIndex, leftPosition);
  }
  if (parsed.askedForResource) {
    // The page needs its style sheets or background pictures while it is parsed.
    SetDocument(load.html, load.file);
  } else {
    QTextDocument* const document = parsed.document.release();
    AttachImageMaps(*document, load.html);
    DropInlineBackgroundPictures(*document);
    InstallDocument(document, load.file);
    kept_.Keep(load.file, document, this->document());
    for (const std::string& name : missingNames_) kept_.NoteMissing(document, name);
  }
  if (load.historyIndex >= 0) {
    AfterHistoryShown(load.position);
  } else {
    AfterFileShown(load.file, load.anchor, samePage, leftPosition);
  }
  if (onPageShown) onPageShown();
}

void HtmlDisplay::InstallDocument(QTextDocument* document, std::string file) {
  movies_->StopAll();
  baseFolder_ = FolderOfFile(file);
  currentFile_ = std::move(file);
  // A kept page asks for none of its files again: its missing ones are known.
  missingNames_ = kept_.MissingNames(document);
  missingResources_.clear();
  for (const std::string& name : missingNames_) missingResources_.insert(LowerCp1251(name));
  layoutInSlices_ = true;
  SwapDocument(document);
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  pressedAnchor_.clear();
  pressedArea_.clear();
  ShowAreaHint(nullptr, {});
  SetHover({});
}

void HtmlDisplay::SwapDocument(QTextDocument* replacement) {
  QTextDocument* const old = document();
  if (old == replacement) return;
  // A document of the display's own that is not kept is done with; the first
  // document belongs to the text control, which deletes it itself.
  const bool retire = old->parent() == this && !kept_.Holds(old);
  const QFont font = old->defaultFont();
  replacement->setParent(this);  // its pictures are read through loadResource
  if (replacement->defaultFont() != font) replacement->setDefaultFont(font);
  setDocument(replacement);
  if (retire) old->deleteLater();
}

void HtmlDisplay::SetKeptPageCharacters(int characters) { kept_.SetLimit(characters, document()); }

void HtmlDisplay::ShowLines(const std::vector<std::string>& lines, std::string_view baseName) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  ShowText(text, baseName);
}

void HtmlDisplay::ShowText(std::string_view text, std::string_view baseName) {
  FinishPendingLoad();
  LeaveHistoryPage();
  SetDocument(ToQString(text), std::string(baseName));
}

void HtmlDisplay::ShowBytes(std::string_view bytes, std::string_view baseName) {
  FinishPendingLoad();
  LeaveHistoryPage();
  SetDocument(DecodePage(bytes), std::string(baseName));
}

void HtmlDisplay::LeaveHistoryPage() {
  // The page keeps where the reader was, for a later step back to it.
  if (showingHistoryPage_) history_.SetCurrentPosition(VertPosition());
  showingHistoryPage_ = false;
}

void HtmlDisplay::SetDocument(const QString& html, std::string currentFile) {
  // The folder of the new document is set first: its pictures are read while the
  // HTML is parsed. A fresh document also drops the resources cached for the
  // previous one, whose relative names meant other files.
  movies_->StopAll();
  baseFolder_ = FolderOfFile(currentFile);
  currentFile_ = std::move(currentFile);
  missingResources_.clear();
  missingNames_.clear();
  layoutInSlices_ = false;
  if (kept_.Holds(document())) {
    // A kept page stays as it is: this document gets a fresh one.
    auto* fresh = new QTextDocument(this);
    fresh->setUndoRedoEnabled(false);
    SwapDocument(fresh);
  }
  const QFont font = document()->defaultFont();
  document()->clear();
  document()->setDefaultFont(font);
  setHtml(html);
  DropInlineBackgroundPictures(*document());
  AttachImageMaps(*document(), html);
  pressedAnchor_.clear();
  pressedArea_.clear();
  ShowAreaHint(nullptr, {});
  SetHover({});
}

std::string HtmlDisplay::Title() const {
  WaitIfPending();
  return FromQString(documentTitle());
}

const std::string& HtmlDisplay::CurrentFile() const {
  return loader_.Pending() ? loader_.PendingFile() : currentFile_;
}

const PageHistory& HtmlDisplay::History() const {
  WaitIfPending();
  return history_;
}

QVariant HtmlDisplay::loadResource(int type, const QUrl& name) {
  const QString scheme = name.scheme().toLower();
  if (scheme == QLatin1String("data") || scheme == QLatin1String("http") ||
      scheme == QLatin1String("https") || scheme == QLatin1String("ftp")) {
    return QTextBrowser::loadResource(type, name);
  }
  // Names come back from Qt percent-encoded; the lookup wants them as written.
  const std::string written = FromQString(QUrl::fromPercentEncoding(name.toEncoded()));
  if (written.empty()) return {};
  const std::string full = ResolveDataPath(written, baseFolder_);
  const std::string key = LowerCp1251(full);
  // A missing picture takes its place in the page as a sharp placeholder of the
  // size the page gives it; a missing style sheet is nothing.
  const auto missing = [&]() -> QVariant {
    if (type != QTextDocument::ImageResource) return {};
    return MissingPicturePlaceholder(DeclaredPictureSize(*document(), name));
  };
  if (missingResources_.contains(key)) return missing();
  const std::optional<std::string> bytes = LookUpQuietly(full);
  if (!bytes) {
    missingResources_.insert(key);
    missingNames_.push_back(full);
    kept_.NoteMissing(document(), full);
    missingNotes_->Queue(full);
    return missing();
  }
  if (type == QTextDocument::StyleSheetResource) return DecodePage(*bytes);
  QByteArray picture(bytes->data(), static_cast<qsizetype>(bytes->size()));
  if (type == QTextDocument::ImageResource) movies_->Start(name, picture);
  return picture;
}

// --- Scrolling ---------------------------------------------------------------

void HtmlDisplay::EnsureLayout() const {
  WaitIfPending();
  // Finishing the layout makes the scroll ranges cover the whole page.
  if (QAbstractTextDocumentLayout* layout = document()->documentLayout()) layout->documentSize();
}

int HtmlDisplay::VertPosition() const {
  WaitIfPending();
  return verticalScrollBar()->value();
}

void HtmlDisplay::LayOutDownTo(int y) {
  WaitIfPending();
  QAbstractTextDocumentLayout* const layout = document()->documentLayout();
  if (layout == nullptr) return;
  // A hit test lays the page out as far as the point asked for, no further.
  const int reached = layout->hitTest(QPointF(0, y), Qt::FuzzyHit);
  const QRectF lastLaidOut = layout->blockBoundingRect(document()->findBlock(std::max(reached, 0)));
  // The text view sizes its scroll bars when the layout reports a new size, which
  // it does only from its next slice: report what is laid out now.
  emit layout->documentSizeChanged(QSizeF(document()->textWidth(), lastLaidOut.bottom()));
}

void HtmlDisplay::SetVertPosition(int position) {
  if (!layoutInSlices_) {
    EnsureLayout();
  } else if (position > 0) {
    LayOutDownTo(position + viewport()->height());
  }
  verticalScrollBar()->setValue(position);
}

int HtmlDisplay::HorzPosition() const {
  WaitIfPending();
  return horizontalScrollBar()->value();
}

void HtmlDisplay::SetHorzPosition(int position) {
  if (position > 0 || !layoutInSlices_) EnsureLayout();
  horizontalScrollBar()->setValue(position);
}

ScrollInfo HtmlDisplay::VertScroll() const {
  EnsureLayout();
  return InfoOf(*verticalScrollBar());
}

ScrollInfo HtmlDisplay::HorzScroll() const {
  EnsureLayout();
  return InfoOf(*horizontalScrollBar());
}

ScrollInfo HtmlDisplay::VertScrollSoFar() const {
  WaitIfPending();
  return InfoOf(*verticalScrollBar());
}

ScrollInfo HtmlDisplay::HorzScrollSoFar() const {
  WaitIfPending();
  return InfoOf(*horizontalScrollBar());
}

void HtmlDisplay::MoveToAnchor(std::string_view anchor) {
  // Qt lays a page out down to the anchor itself; only a page laid out at once
  // needs finishing first.
  if (!layoutInSlices_) EnsureLayout();
  scrollToAnchor(ToQString(anchor));
}

// --- History -----------------------------------------------------------------

void HtmlDisplay::SetHistoryMaxCount(int count) {
  FinishPendingLoad();
  const int before = history_.Count();
  history_.SetMaxCount(count);
  if (history_.Current() == nullptr) showingHistoryPage_ = false;
  if (history_.Count() != before) HistoryChanged();
}

void HtmlDisplay::SetHistoryIndex(int index) {
  FinishPendingLoad();
  if (!history_.CanGoTo(index)) return;
  const PageHistoryEntry target = history_.Entries()[static_cast<std::size_t>(index)];
  if (!FileAvailable(target.file)) throw HtmlLoadError::NotFound(target.file);

  const bool picture = IsPictureName(target.file);
  QTextDocument* kept = picture ? nullptr : kept_.Find(target.file);
  QString html;
  if (kept == nullptr) {
    const TPack pack(target.file);
    if (!picture && pack.Bytes().size() >= kBackgroundParseBytes) {
      BackgroundPageLoader::Request request;
      request.file = target.file;
      request.historyIndex = index;
      request.position = target.position;
      request.html = DecodePage(pack.Bytes());
      StartBackgroundLoad(std::move(request));
      return;
    }
    html = picture ? PicturePage(target.file) : DecodePage(pack.Bytes());
  }
  history_.GoTo(index, showingHistoryPage_ ? std::optional<int>(VertPosition()) : std::nullopt);
  if (kept != nullptr) {
    InstallDocument(kept, target.file);
    kept_.Keep(target.file, kept, document());
  } else {
    SetDocument(html, target.file);
  }
  AfterHistoryShown(target.position);
}

void HtmlDisplay::AfterHistoryShown(int position) {
  showingHistoryPage_ = true;
  SetVertPosition(position);
  HistoryChanged();
}

void HtmlDisplay::HistoryChanged() {
  if (onHistoryChange) onHistoryChange();
}

// --- Finding and selecting ---------------------------------------------------

bool HtmlDisplay::Find(std::string_view text) {
  WaitIfPending();
  const QString wanted = ToQString(text);
  QTextCursor hit = document()->find(wanted, textCursor());
  if (hit.isNull()) hit = document()->find(wanted, QTextCursor(document()));
  if (hit.isNull()) return false;  // the caret and the selection were not touched
  setTextCursor(hit);
  ensureCursorVisible();
  return true;
}

int HtmlDisplay::SelStart() const {
  WaitIfPending();
  return textCursor().selectionStart();
}

int HtmlDisplay::SelLength() const {
  WaitIfPending();
  const QTextCursor cursor = textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

void HtmlDisplay::SetSelStart(int start) {
  WaitIfPending();
  const int last = std::max(0, document()->characterCount() - 1);
  QTextCursor cursor = textCursor();
  cursor.setPosition(std::clamp(start, 0, last));
  setTextCursor(cursor);
}

void HtmlDisplay::SetSelLength(int length) {
  WaitIfPending();
  if (noSelect_) return;
  const int last = std::max(0, document()->characterCount() - 1);
  QTextCursor cursor = textCursor();
  const int start = cursor.selectionStart();
  cursor.setPosition(start);
  cursor.setPosition(std::clamp(start + std::max(0, length), 0, last), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

QRect HtmlDisplay::SelectionRect() const {
  WaitIfPending();
  const QTextCursor selection = textCursor();
  if (!selection.hasSelection()) return {};
  QTextCursor start(document());
  start.setPosition(selection.selectionStart());
  QTextCursor end(document());
  end.setPosition(selection.selectionEnd());
  QRect bounds = cursorRect(start).united(cursorRect(end));
  // A selection over several lines may reach across the whole width between them.
  if (cursorRect(start).top() != cursorRect(end).top()) {
    bounds.setLeft(0);
    bounds.setRight(viewport()->width() - 1);
  }
  return bounds.translated(viewport()->pos());
}

void HtmlDisplay::SelectAllText() {
  WaitIfPending();
  if (!noSelect_) selectAll();
}

void HtmlDisplay::CopySelection() {
  WaitIfPending();
  copy();
}

void HtmlDisplay::SetNoSelect(bool noSelect) {
  noSelect_ = noSelect;
  setTextInteractionFlags(noSelect ? Qt::LinksAccessibleByMouse : Qt::TextBrowserInteraction);
  if (noSelect) {
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
  }
}

// --- Appearance and printing ------------------------------------------------

void HtmlDisplay::SetDefaultFontFace(const QString& face) {
  WaitIfPending();
  QFont font = document()->defaultFont();
  font.setFamily(face);
  document()->setDefaultFont(font);
}

void HtmlDisplay::SetDefaultFontSize(int points) {
  WaitIfPending();
  if (points <= 0) return;
  QFont font = document()->defaultFont();
  font.setPointSize(points);
  document()->setDefaultFont(font);
}

void HtmlDisplay::SetDefaultBackground(const QColor& colour) { KeepColour(*this, QPalette::Base, colour); }

QColor HtmlDisplay::DefaultBackground() const { return palette().color(QPalette::Base); }

void HtmlDisplay::SetBackgroundOverSkin(const QColor& colour) {
  SetDefaultBackground(colour);
  setStyleSheet(QStringLiteral("QTextBrowser { background: %1; }").arg(colour.name()));
}

void HtmlDisplay::SetWrapLines(bool wrap) {
  setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

QSizeF HtmlDisplay::LaidOutSize() const { return document()->documentLayout()->documentSize(); }

void HtmlDisplay::SetPageCursor(const QCursor& cursor) { viewport()->setCursor(cursor); }

void HtmlDisplay::UnsetPageCursor() { viewport()->unsetCursor(); }

PrintSource HtmlDisplay::DocumentForPrinting() {
  FinishPendingLoad();
  return {*document(), this};
}

int HtmlDisplay::PrintedPageCount(const QSizeF& pageSize) const {
  WaitIfPending();
  // A copy of the document, parented to the display so that its pictures are read
  // through the lookup as well, is laid out on pages of the given size.
  std::unique_ptr<QTextDocument> copy(document()->clone(const_cast<HtmlDisplay*>(this)));
  copy->setPageSize(pageSize);
  return copy->pageCount();
}

// --- Links -------------------------------------------------------------------

void HtmlDisplay::OnAnchorClicked(const QUrl& url) {
  // Qt hands the target over as a URL; the handler wants it as written in the
  // page, which is the link under the press (or, from the keyboard, under the
  // cursor) that makes this URL.
  std::string target;
  for (const QString& written : {pressedAnchor_, textCursor().charFormat().anchorHref()}) {
    if (!written.isEmpty() && QUrl(written) == url) {
      target = FromQString(written);
      break;
    }
  }
  if (target.empty()) target = FromQString(QUrl::fromPercentEncoding(url.toEncoded()));
  ActivateLink(target);
}

void HtmlDisplay::ActivateLink(const std::string& target) {
  // The page shown is about to be replaced: its links no longer lead anywhere.
  if (loader_.Pending()) return;
  try {
    const bool handled = onLinkClick ? onLinkClick(target) : false;
    if (!handled) Follow(target);
  } catch (const std::exception& error) {
    ReportError(error.what());
  }
}

void HtmlDisplay::Follow(const std::string& target) {
  FollowLink(*this, target, baseFolder_, showingHistoryPage_ ? currentFile_ : std::string());
}

void HtmlDisplay::ReportError(const std::string& text) {
  SinkOrStderr(messages_).ShowMessage(MessageKind::Error, text);
}

void HtmlDisplay::SetHover(const QString& href) {
  if (href == hoveredAnchor_) return;
  hoveredAnchor_ = href;
  if (onLinkHover) onLinkHover(FromQString(href));
}

// --- Image maps --------------------------------------------------------------

std::optional<MapArea> HtmlDisplay::MapAreaAt(const QPoint& at) const {
  if (loader_.Pending()) return std::nullopt;
  const QPointF point(at.x() + horizontalScrollBar()->value(), at.y() + verticalScrollBar()->value());
  return ImageMapAreaAt(*document(), cursorForPosition(at).position(), point);
}

void HtmlDisplay::ShowAreaHint(const MapArea* area, const QPoint& globalPosition) {
  if (area == nullptr) {
    if (!overArea_) return;
    overArea_ = false;
    viewport()->setCursor(cursorBeforeArea_);
    QToolTip::hideText();
    return;
  }
  if (!overArea_) {
    cursorBeforeArea_ = viewport()->cursor();
    overArea_ = true;
  }
  viewport()->setCursor(Qt::PointingHandCursor);
  if (area->title.empty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(globalPosition, ToQString(area->title), viewport());
  }
}

// --- Events ------------------------------------------------------------------

void HtmlDisplay::mousePressEvent(QMouseEvent* event) {
  // An area of an image map is a link of its own: its press and release are
  // the display's, whatever link or text lies under the picture.
  pressedArea_.clear();
  if (event->button() == Qt::LeftButton) {
    const std::optional<MapArea> area = MapAreaAt(event->position().toPoint());
    if (area && !area->href.empty()) {
      pressedArea_ = area->href;
      event->accept();
      return;
    }
  }
  pressedAnchor_ = anchorAt(event->position().toPoint());
  if (onMouseDown && onMouseDown(*event)) {
    event->accept();
    return;
  }
  QTextBrowser::mousePressEvent(event);
}

void HtmlDisplay::mouseMoveEvent(QMouseEvent* event) {
  QTextBrowser::mouseMoveEvent(event);
  const QPoint at = event->position().toPoint();
  const std::optional<MapArea> area = MapAreaAt(at);
  const bool onArea = area && !area->href.empty();
  ShowAreaHint(onArea ? &*area : nullptr, event->globalPosition().toPoint());
  SetHover(onArea ? ToQString(area->href) : anchorAt(at));
  if (onMouseMove) onMouseMove(*event);
}

void HtmlDisplay::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressedArea_.empty()) {
    const std::string pressed = std::exchange(pressedArea_, std::string());
    const std::optional<MapArea> area = MapAreaAt(event->position().toPoint());
    event->accept();
    if (area && area->href == pressed) ActivateLink(pressed);
    return;
  }
  QTextBrowser::mouseReleaseEvent(event);
  if (onMouseUp) onMouseUp(*event);
}

void HtmlDisplay::keyPressEvent(QKeyEvent* event) {
  QTextBrowser::keyPressEvent(event);
  if (onKeyDown) onKeyDown(*event);
}

void HtmlDisplay::keyReleaseEvent(QKeyEvent* event) {
  QTextBrowser::keyReleaseEvent(event);
  if (onKeyUp) onKeyUp(*event);
}

void HtmlDisplay::wheelEvent(QWheelEvent* event) {
  QTextBrowser::wheelEvent(event);
  if (onWheel) onWheel();
}

void HtmlDisplay::leaveEvent(QEvent* event) {
  QTextBrowser::leaveEvent(event);
  ShowAreaHint(nullptr, {});
  SetHover({});
}

void HtmlDisplay::contextMenuEvent(QContextMenuEvent* event) {
  // Pages have the menu the description gives them, or none.
  if (popupMenu_) popupMenu_->popup(event->globalPos());
  event->accept();
}

}  // namespace folio
