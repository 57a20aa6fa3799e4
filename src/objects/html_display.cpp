#include "objects/html_display.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "core/archive.h"
#include "core/cp1251.h"
#include "core/html_charset.h"
#include "core/link_classification.h"
#include "core/message_sink.h"
#include "core/paths.h"
#include "core/strings.h"
#include "platform/qt_text.h"
#include "engine/key_colours.h"

namespace folio {
namespace {

const std::string kNotFound = "\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xF4\xE0\xE9\xEB: ";  // "Не найден файл: "

// A page's text: Windows-1251 unless the page declares another charset that Qt
// knows.
QString DecodePage(std::string_view bytes) {
  const std::string charset = DeclaredCharset(bytes);
  if (!charset.empty() && !IsWindows1251Name(charset)) {
    QStringDecoder decoder(charset.c_str());
    if (decoder.isValid()) return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
  return ToQString(bytes);
}

// Escapes a name for an HTML attribute.
QString AttributeText(std::string_view name) { return ToQString(name).toHtmlEscaped(); }

QString PicturePage(std::string_view picture) {
  return QStringLiteral("<img src=\"") + AttributeText(picture) + QStringLiteral("\">");
}

// The same file: letters compared without regard to case, '\' and '/' alike.
bool SameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (IsFolderSeparator(a[i]) && IsFolderSeparator(b[i])) continue;
    if (LowerCp1251(a[i]) != LowerCp1251(b[i])) return false;
  }
  return true;
}

bool IsPictureName(std::string_view name) { return ClassifyFollow(name) == FollowAction::ShowPicturePage; }

// The scroll state of one of the display's own (hidden) scroll bars.
ScrollInfo InfoOf(const QScrollBar& bar) {
  return {bar.minimum(), bar.maximum() + bar.pageStep(), bar.value(), bar.singleStep(), bar.pageStep()};
}

MessageSink& FallbackSink() {
  static StderrMessageSink sink;
  return sink;
}

}  // namespace

HtmlLoadError HtmlLoadError::NotFound(std::string_view name) { return HtmlLoadError(kNotFound + ShownFileName(name)); }

HtmlDisplay::HtmlDisplay(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(true);
  SetDefaultBackground(Qt::white);
  connect(this, &QTextBrowser::anchorClicked, this, &HtmlDisplay::OnAnchorClicked);
}

// --- Loading -----------------------------------------------------------------

void HtmlDisplay::LoadFile(std::string_view name) {
  std::string anchor(name);
  const std::string file = SplitFirst(anchor, "#");
  if (!FileAvailable(file)) throw HtmlLoadError::NotFound(file);

  const TPack pack(file);
  std::string full = ResolveDataPath(file, baseFolder_);
  if (!FileAvailable(full)) full = ResolveDataPath(file, ProgramFolder());

  const bool samePage = showingHistoryPage_ && SameFileName(full, currentFile_);
  const std::optional<int> leftPosition =
      showingHistoryPage_ ? std::optional<int>(VertPosition()) : std::nullopt;

  SetDocument(IsPictureName(file) ? PicturePage(full) : DecodePage(pack.Bytes()), full);
  showingHistoryPage_ = history_.MaxCount() > 0;
  if (!anchor.empty()) MoveToAnchor(anchor);
  if (!samePage) {
    history_.AddPage(full, Title(), leftPosition);
    HistoryChanged();
  }
}

void HtmlDisplay::ShowLines(const std::vector<std::string>& lines, std::string_view baseName) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  ShowText(text, baseName);
}

void HtmlDisplay::ShowText(std::string_view text, std::string_view baseName) {
  LeaveHistoryPage();
  SetDocument(ToQString(text), std::string(baseName));
}

void HtmlDisplay::ShowBytes(std::string_view bytes, std::string_view baseName) {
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
  baseFolder_ = FolderOfFile(currentFile);
  currentFile_ = std::move(currentFile);
  missingResources_.clear();
  const QFont font = document()->defaultFont();
  document()->clear();
  document()->setDefaultFont(font);
  setHtml(html);
  pressedAnchor_.clear();
  SetHover({});
}

std::string HtmlDisplay::Title() const { return FromQString(documentTitle()); }

QVariant HtmlDisplay::loadResource(int type, const QUrl& name) {
  const QString scheme = name.scheme().toLower();
  if (scheme == QLatin1String("data") || scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
      scheme == QLatin1String("ftp")) {
    return QTextBrowser::loadResource(type, name);
  }
  // Names come back from Qt percent-encoded; the lookup wants them as written.
  const std::string written = FromQString(QUrl::fromPercentEncoding(name.toEncoded()));
  if (written.empty()) return {};
  const std::string full = ResolveDataPath(written, baseFolder_);
  const std::string key = LowerCp1251(full);
  if (missingResources_.contains(key)) return {};
  const std::optional<std::string> bytes = LookUpQuietly(full);
  if (!bytes) {
    missingResources_.insert(key);
    unreportedResources_.push_back(full);
    if (!reportQueued_) {
      reportQueued_ = true;
      QMetaObject::invokeMethod(this, &HtmlDisplay::ReportMissingResources, Qt::QueuedConnection);
    }
    return {};
  }
  if (type == QTextDocument::StyleSheetResource) return DecodePage(*bytes);
  return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

void HtmlDisplay::ReportMissingResources() {
  // Each message box runs its own event loop, in which the reader may open other
  // pages whose missing names join the queue: they are shown by this same loop.
  // The display may also be closed meanwhile.
  const QPointer<HtmlDisplay> alive(this);
  while (!unreportedResources_.empty()) {
    const std::string name = std::move(unreportedResources_.front());
    unreportedResources_.pop_front();
    (messages_ != nullptr ? *messages_ : FallbackSink()).ShowMessage(MessageKind::Plain, NotFoundMessage(name));
    if (!alive) return;
  }
  reportQueued_ = false;
}

// --- Scrolling ---------------------------------------------------------------

void HtmlDisplay::EnsureLayout() const {
  // Finishing the layout makes the scroll ranges cover the whole page.
  if (QAbstractTextDocumentLayout* layout = document()->documentLayout()) layout->documentSize();
}

int HtmlDisplay::VertPosition() const { return verticalScrollBar()->value(); }

void HtmlDisplay::SetVertPosition(int position) {
  EnsureLayout();
  verticalScrollBar()->setValue(position);
}

int HtmlDisplay::HorzPosition() const { return horizontalScrollBar()->value(); }

void HtmlDisplay::SetHorzPosition(int position) {
  EnsureLayout();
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

void HtmlDisplay::MoveToAnchor(std::string_view anchor) {
  EnsureLayout();
  scrollToAnchor(ToQString(anchor));
}

// --- History -----------------------------------------------------------------

void HtmlDisplay::SetHistoryMaxCount(int count) {
  const int before = history_.Count();
  history_.SetMaxCount(count);
  if (history_.Current() == nullptr) showingHistoryPage_ = false;
  if (history_.Count() != before) HistoryChanged();
}

void HtmlDisplay::SetHistoryIndex(int index) {
  if (!history_.CanGoTo(index)) return;
  const PageHistoryEntry target = history_.Entries()[static_cast<std::size_t>(index)];
  if (!FileAvailable(target.file)) throw HtmlLoadError::NotFound(target.file);

  const TPack pack(target.file);
  history_.GoTo(index, showingHistoryPage_ ? std::optional<int>(VertPosition()) : std::nullopt);
  SetDocument(IsPictureName(target.file) ? PicturePage(target.file) : DecodePage(pack.Bytes()), target.file);
  showingHistoryPage_ = true;
  SetVertPosition(target.position);
  HistoryChanged();
}

void HtmlDisplay::HistoryChanged() {
  if (onHistoryChange) onHistoryChange();
}

// --- Finding and selecting ---------------------------------------------------

bool HtmlDisplay::Find(std::string_view text) {
  const QString wanted = ToQString(text);
  QTextCursor hit = document()->find(wanted, textCursor());
  if (hit.isNull()) hit = document()->find(wanted, QTextCursor(document()));
  if (hit.isNull()) return false;  // the caret and the selection were not touched
  setTextCursor(hit);
  ensureCursorVisible();
  return true;
}

int HtmlDisplay::SelStart() const { return textCursor().selectionStart(); }

int HtmlDisplay::SelLength() const {
  const QTextCursor cursor = textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

void HtmlDisplay::SetSelStart(int start) {
  const int last = std::max(0, document()->characterCount() - 1);
  QTextCursor cursor = textCursor();
  cursor.setPosition(std::clamp(start, 0, last));
  setTextCursor(cursor);
}

void HtmlDisplay::SetSelLength(int length) {
  if (noSelect_) return;
  const int last = std::max(0, document()->characterCount() - 1);
  QTextCursor cursor = textCursor();
  const int start = cursor.selectionStart();
  cursor.setPosition(start);
  cursor.setPosition(std::clamp(start + std::max(0, length), 0, last), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void HtmlDisplay::SelectAllText() {
  if (!noSelect_) selectAll();
}

void HtmlDisplay::CopySelection() { copy(); }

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
  QFont font = document()->defaultFont();
  font.setFamily(face);
  document()->setDefaultFont(font);
}

void HtmlDisplay::SetDefaultFontSize(int points) {
  if (points <= 0) return;
  QFont font = document()->defaultFont();
  font.setPointSize(points);
  document()->setDefaultFont(font);
}

void HtmlDisplay::SetDefaultBackground(const QColor& colour) {
  KeepColour(*this, QPalette::Base, colour);
}

QColor HtmlDisplay::DefaultBackground() const { return palette().color(QPalette::Base); }

int HtmlDisplay::PrintedPageCount(const QSizeF& pageSize) const {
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
  try {
    const bool handled = onLinkClick ? onLinkClick(target) : false;
    if (!handled) Follow(target);
  } catch (const std::exception& error) {
    ReportError(error.what());
  }
}

void HtmlDisplay::Follow(const std::string& target) {
  std::string anchor = target;
  const std::string file = SplitFirst(anchor, "#");
  switch (ClassifyFollow(target)) {
    case FollowAction::MoveToAnchor:
      MoveToAnchor(anchor);
      break;
    case FollowAction::LoadPage: {
      const std::string full = ResolveDataPath(file, baseFolder_);
      if (showingHistoryPage_ && SameFileName(full, currentFile_)) {
        if (!anchor.empty()) MoveToAnchor(anchor);
      } else {
        LoadFile(anchor.empty() ? full : full + "#" + anchor);
      }
      break;
    }
    case FollowAction::ShowPicturePage:
      LoadFile(ResolveDataPath(file, baseFolder_));
      break;
    case FollowAction::Ignore:
      break;
  }
}

void HtmlDisplay::ReportError(const std::string& text) {
  (messages_ != nullptr ? *messages_ : FallbackSink()).ShowMessage(MessageKind::Error, text);
}

void HtmlDisplay::SetHover(const QString& href) {
  if (href == hoveredAnchor_) return;
  hoveredAnchor_ = href;
  if (onLinkHover) onLinkHover(FromQString(href));
}

// --- Events ------------------------------------------------------------------

void HtmlDisplay::mousePressEvent(QMouseEvent* event) {
  pressedAnchor_ = anchorAt(event->position().toPoint());
  if (onMouseDown && onMouseDown(*event)) {
    event->accept();
    return;
  }
  QTextBrowser::mousePressEvent(event);
}

void HtmlDisplay::mouseMoveEvent(QMouseEvent* event) {
  QTextBrowser::mouseMoveEvent(event);
  SetHover(anchorAt(event->position().toPoint()));
  if (onMouseMove) onMouseMove(*event);
}

void HtmlDisplay::mouseReleaseEvent(QMouseEvent* event) {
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
  SetHover({});
}

void HtmlDisplay::contextMenuEvent(QContextMenuEvent* event) {
  // Pages have the menu the description gives them, or none.
  if (popupMenu_) popupMenu_->popup(event->globalPos());
  event->accept();
}

}  // namespace folio
