#include "objects/sk_tree.h"

#include <QDynamicPropertyChangeEvent>
#include <QHeaderView>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "core/base/values.h"
#include "core/files/archive.h"
#include "engine/dock.h"
#include "engine/key_colours.h"
#include "engine/key_values.h"
#include "engine/sk_stract.h"
#include "objects/control_setup.h"
#include "objects/sk_html.h"
#include "objects/sk_speed_button.h"
#include "objects/tree_hot_delegate.h"
#include "objects/tree_rows.h"
#include "platform/packed_bitmap.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

// Item data: the index of the item's node in the contents, and the picture index.
constexpr int kNodeRole = Qt::UserRole;
constexpr int kPictureRole = Qt::UserRole + 1;

const std::string kPictureUnreadable =
    "PictureIndex. \xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xEF\xF0\xEE\xF7\xE8\xF2\xE0\xF2\xFC "
    "\xF0\xE8\xF1\xF3\xED\xEE\xEA ";  // "PictureIndex. Не удалось прочитать рисунок "

// Ends a history step however the click that it raised went.
class HistoryStep {
 public:
  explicit HistoryStep(TreeHistory& history) : history_(history) {}
  ~HistoryStep() { history_.EndStep(); }
  HistoryStep(const HistoryStep&) = delete;
  HistoryStep& operator=(const HistoryStep&) = delete;

 private:
  TreeHistory& history_;
};

}  // namespace

TSkTree::TSkTree(QWidget* parent) : QTreeWidget(parent), TSkObject(this, ObjectKind::Tree) {
  SetUpChapterTree(*this);
  setAllColumnsShowFocus(true);
  setRootIsDecorated(true);
  setFrameShape(QFrame::NoFrame);
  setItemDelegate(new TreeHotDelegate(this));
  SetSelectionColor(palette().color(QPalette::Active, QPalette::Highlight));
  SetThemeObject(*this, QStringLiteral("default"));
  TakeInitialBounds(*this);
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
  // Opening or closing a chapter changes which rows are shown, and so whether the
  // selected row has one after or before it (the view opens the chapter of a row
  // it selects after the selection changed).
  connect(this, &QTreeWidget::itemExpanded, this, [this] { UpdateNavButtons(); });
  connect(this, &QTreeWidget::itemCollapsed, this, [this] { UpdateNavButtons(); });
  UpdateNavButtons();
}

TSkTree::~TSkTree() {
  // The view clears its rows after this part of the object is gone.
  disconnect(this, &QTreeWidget::itemSelectionChanged, this, nullptr);
  disconnect(this, &QTreeWidget::itemExpanded, this, nullptr);
  disconnect(this, &QTreeWidget::itemCollapsed, this, nullptr);
}

bool TSkTree::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey, key, value)) return true;
  engine_ = &context.engine;
  if (key == "load") {
    LoadContents(value);
  } else if (key == "min_width") {
    ApplySizeLimit(*this, SizeLimit::MinWidth, value);
  } else if (key == "min_height") {
    ApplySizeLimit(*this, SizeLimit::MinHeight, value);
  } else if (key == "max_width") {
    ApplySizeLimit(*this, SizeLimit::MaxWidth, value);
  } else if (key == "max_height") {
    ApplySizeLimit(*this, SizeLimit::MaxHeight, value);
  } else if (key == "bordur") {
    const bool border = BoolFromText(value, true);
    setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setLineWidth(border ? 1 : 0);
  } else if (key == "open_block") {
    SetOpenBlock(BoolFromText(value, false));
  } else if (key == "link_html") {
    LinkHtml(context, value);
  } else if (key == "color") {
    KeepColour(*this, QPalette::Base, ToQColor(ColorFromText(value)));
  } else if (key == "font") {
    ApplyFontKey(*this, value);
    SetSelectionColor(selectionColor_);  // selected rows follow a new text colour
  } else if (key == "color_select") {
    SetSelectionColor(ToQColor(ColorFromText(value)));
  } else if (key == "but_next") {
    LinkButton(context, value, nextButton_);
  } else if (key == "but_prev") {
    LinkButton(context, value, prevButton_);
  } else if (key == "skin") {
    ApplySkinKey(context.engine, *this, value, false);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkTree::AfterKeys(KeyContext& context) { engine_ = &context.engine; }

void TSkTree::LinkHtml(KeyContext& context, const std::string& viewName) {
  TSkObject* view = context.engine.GetComponent(viewName, ObjectKind::Html);
  if (auto* html = dynamic_cast<TSkHtml*>(view)) html->SetLinkedTree(this);
}

void TSkTree::LinkButton(KeyContext& context, const std::string& name, QPointer<QWidget>& button) {
  TSkObject* found = context.engine.GetComponent(name, ObjectKind::SpeedButton);
  button = found != nullptr ? found->Widget() : nullptr;
}

void TSkTree::LinkButtonByProperty(const char* property) {
  if (engine_ == nullptr) return;
  const std::string name = FromQString(this->property(property).toString());
  TSkObject* found = nullptr;
  {
    QuietLookups quiet(*engine_);
    found = engine_->GetComponent(name, ObjectKind::SpeedButton);
  }
  QPointer<QWidget>& button = std::string_view(property) == kNextButtonProperty ? nextButton_ : prevButton_;
  button = found != nullptr ? found->Widget() : nullptr;
}

bool TSkTree::event(QEvent* event) {
  if (event->type() == QEvent::DynamicPropertyChange) {
    const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
    if (name == kNextButtonProperty) LinkButtonByProperty(kNextButtonProperty);
    if (name == kPrevButtonProperty) LinkButtonByProperty(kPrevButtonProperty);
  }
  return QTreeWidget::event(event);
}

void TSkTree::LoadContents(std::string_view name) {
  const TPack pack(name);
  contentsFileName_ = std::string(name);
  loading_ = true;
  clear();
  items_.clear();
  contents_ = PlaceContents(ParseContentsFile(pack.Bytes()));

  // The items are put together off the view and handed to it at once.
  QList<QTreeWidgetItem*> topLevel;
  items_.reserve(contents_.nodes.size());
  for (std::size_t i = 0; i < contents_.nodes.size(); ++i) {
    const ContentsNode& node = contents_.nodes[i];
    auto* item = node.parent < 0 ? new QTreeWidgetItem()
                                 : new QTreeWidgetItem(items_[static_cast<std::size_t>(node.parent)]);
    item->setText(0, ToQString(node.caption));
    item->setData(0, kNodeRole, static_cast<int>(i));
    item->setData(0, kPictureRole, -1);
    if (node.parent < 0) topLevel.append(item);
    items_.push_back(item);
  }
  // Pictures are taken in the order of the lines, so each name gets its index as
  // it first appears; a line that goes to an earlier node replaces its picture.
  for (const ContentsEntry& entry : contents_.entries) {
    QTreeWidgetItem* item = items_[static_cast<std::size_t>(entry.node)];
    const int picture = entry.picture.empty() ? -1 : PictureIndex(entry.picture);
    item->setData(0, kPictureRole, picture);
    item->setIcon(0, picture >= 0 ? pictures_[static_cast<std::size_t>(picture)] : QIcon());
  }
  KeepPictureSlots();
  addTopLevelItems(topLevel);
  if (openBlock_) SetAllExpanded(true);
  loading_ = false;
}

void TSkTree::KeepPictureSlots() {
  // Where some rows have pictures, a row without one (its file missing or none
  // named) keeps an empty slot of the same size, so captions of one level stay
  // in line instead of shifting to the level of their parent.
  if (pictures_.empty()) return;
  const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  QPixmap blank(iconSize().isValid() ? iconSize() : QSize(side, side));
  blank.fill(Qt::transparent);
  const QIcon slot(blank);
  for (QTreeWidgetItem* item : items_) {
    if (item->data(0, kPictureRole).toInt() < 0) item->setIcon(0, slot);
  }
}

int TSkTree::PictureIndexOf(const QTreeWidgetItem* item) {
  return item != nullptr ? item->data(0, kPictureRole).toInt() : -1;
}

int TSkTree::PictureIndex(std::string_view name) {
  const std::string key = LowerCp1251(TrimControls(name));
  if (const auto it = pictureCache_.find(key); it != pictureCache_.end()) return it->second;
  const QImage image = LoadPackedBitmap(name);
  int index = -1;
  if (!image.isNull()) {
    pictures_.emplace_back(QPixmap::fromImage(image));
    index = static_cast<int>(pictures_.size() - 1);
  } else if (engine_ != nullptr && FileAvailable(name)) {
    // A missing file has been reported by the lookup; one that is there but does
    // not decode is reported here.
    engine_->ShowError(kPictureUnreadable + std::string(name));
  }
  pictureCache_.emplace(key, index);
  return index;
}

int TSkTree::EntryOf(const QTreeWidgetItem* item) const {
  const int node = item->data(0, kNodeRole).toInt();
  return contents_.nodes[static_cast<std::size_t>(node)].entry;
}

QTreeWidgetItem* TSkTree::SelectedNode() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

std::string TSkTree::CurrentFile() const {
  const QTreeWidgetItem* node = SelectedNode();
  if (node == nullptr) return {};
  return contents_.entries[static_cast<std::size_t>(EntryOf(node))].file;
}

std::string TSkTree::CurrentEntry() const {
  const std::string file = CurrentFile();
  return file.empty() ? std::string() : InsertIntoAction(Action(), file, false);
}

QTreeWidgetItem* TSkTree::FindNodeByFile(std::string_view file) const {
  const int entry = FindEntryByFile(contents_, file);
  return entry < 0
             ? nullptr
             : items_[static_cast<std::size_t>(contents_.entries[static_cast<std::size_t>(entry)].node)];
}

QTreeWidgetItem* TSkTree::FindNodeByEntry(std::string_view command) const {
  const int entry = FindEntryByCommand(contents_, Action(), command);
  return entry < 0
             ? nullptr
             : items_[static_cast<std::size_t>(contents_.entries[static_cast<std::size_t>(entry)].node)];
}

void TSkTree::SelectNode(QTreeWidgetItem* item) {
  if (item == nullptr) {
    clearSelection();
    setCurrentItem(nullptr);
    return;
  }
  setCurrentItem(item);
}

void TSkTree::SelectNodeByFile(std::string_view file) { SelectNode(FindNodeByFile(file)); }

void TSkTree::SelectAndClick(QTreeWidgetItem* item) {
  SelectNode(item);
  Clicked();
}

void TSkTree::OnSelectionChanged() {
  if (loading_) return;
  const QTreeWidgetItem* node = SelectedNode();
  const std::string caption =
      node != nullptr ? contents_.nodes[static_cast<std::size_t>(node->data(0, kNodeRole).toInt())].caption
                      : std::string();
  history_.SelectionChanged(CurrentEntry(), caption);
  UpdateNavButtons();
}

// The rows before and after a node as the tree shows them. A node folded into a
// collapsed chapter stands right after that chapter's row: the row before it is
// the chapter's, the row after it the one below the chapter.
QTreeWidgetItem* TSkTree::RowBefore(QTreeWidgetItem* node) const {
  QTreeWidgetItem* folded = FoldedInto(node);
  return folded != nullptr ? folded : itemAbove(node);
}

QTreeWidgetItem* TSkTree::RowAfter(QTreeWidgetItem* node) const {
  QTreeWidgetItem* folded = FoldedInto(node);
  return itemBelow(folded != nullptr ? folded : node);
}

void TSkTree::UpdateNavButtons() {
  QTreeWidgetItem* node = SelectedNode();
  if (node == nullptr) return;
  if (nextButton_) nextButton_->setEnabled(RowAfter(node) != nullptr);
  if (prevButton_) prevButton_->setEnabled(RowBefore(node) != nullptr);
}

void TSkTree::GoNext() {
  QTreeWidgetItem* node = SelectedNode();
  if (node == nullptr) return;
  if (QTreeWidgetItem* next = RowAfter(node)) SelectAndClick(next);
}

void TSkTree::GoPrev() {
  QTreeWidgetItem* node = SelectedNode();
  if (node == nullptr) return;
  if (QTreeWidgetItem* previous = RowBefore(node)) SelectAndClick(previous);
}

void TSkTree::GoHistory(int p) {
  const std::optional<std::string> entry = history_.BeginStep(p, topLevelItemCount() > 0);
  if (!entry) return;
  HistoryStep step(history_);
  if (QTreeWidgetItem* node = FindNodeByEntry(*entry)) SelectAndClick(node);
}

void TSkTree::ShowOrHide() { toggle_.Toggle(*this); }

void TSkTree::SetAllExpanded(bool expanded) {
  setUpdatesEnabled(false);
  if (expanded)
    expandAll();
  else
    collapseAll();
  setUpdatesEnabled(true);
}

void TSkTree::SetOpenBlock(bool openBlock) {
  openBlock_ = openBlock;
  if (openBlock) SetAllExpanded(true);
  showButtons_ = !openBlock;
  // Without buttons there is no place to click for a chapter to open or close;
  // a double click still does it.
  setRootIsDecorated(showButtons_);
  setItemsExpandable(showButtons_);
  viewport()->update();
}

void TSkTree::ExpandEverything() {
  const bool wasHidden = isHidden();
  const bool hadFocus = hasFocus();
  hide();
  SetAllExpanded(true);
  show();
  if (wasHidden && parentWidget() != nullptr) DockChildren(parentWidget());
  if (hadFocus) setFocus();
  if (QTreeWidgetItem* node = SelectedNode()) scrollToItem(node);
}

void TSkTree::CollapseEverything() {
  const bool wasHidden = isHidden();
  const bool hadFocus = hasFocus();
  hide();
  SetAllExpanded(false);
  show();
  if (wasHidden && parentWidget() != nullptr) DockChildren(parentWidget());
  if (hadFocus) setFocus();
}

void TSkTree::FindChapters(std::string_view text, std::vector<std::string>& results) const {
  folio::FindChapters(contents_, text, results);
}

void TSkTree::SetSelectionColor(const QColor& color) {
  selectionColor_ = color;
  // Rows keep the highlighted text colour on the system's own selection colour
  // and their ordinary text colour on one the description chose.
  const bool systemColour = color == QPalette().color(QPalette::Active, QPalette::Highlight);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    KeepColour(*this, group, QPalette::Highlight, color);
    KeepColour(*this, group, QPalette::HighlightedText,
               systemColour ? QPalette().color(group, QPalette::HighlightedText)
                            : palette().color(group, QPalette::Text));
  }
}

void TSkTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
  if (showButtons_) QTreeWidget::drawBranches(painter, rect, index);
}

void TSkTree::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && viewport()->rect().contains(event->position().toPoint()))
    Clicked();
}

void TSkTree::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QTreeWidget::mouseDoubleClickEvent(event);
    return;
  }
  // The view's own double-click handling (expansion, editing, signals) does not run.
  event->accept();
  QTreeWidgetItem* node = SelectedNode();
  if (node == nullptr) return;
  setUpdatesEnabled(false);
  node->setExpanded(!node->isExpanded());
  setUpdatesEnabled(true);
}

void TSkTree::keyReleaseEvent(QKeyEvent* event) {
  QTreeWidget::keyReleaseEvent(event);
  Clicked();
}

void TSkTree::Describe(QJsonObject& out) const {
  const QTreeWidgetItem* node = SelectedNode();
  out["file"] = ToQString(CurrentFile());
  out["caption"] = node != nullptr ? node->text(0) : QString();
  out["entries"] = EntryCount();
  QJsonArray entries;
  const std::vector<std::string>& history = history_.Entries();
  for (auto it = history.rbegin(); it != history.rend(); ++it) entries.append(ToQString(*it));
  out["history"] = entries;
  out["historyPosition"] = history_.Position();
}

}  // namespace folio
