#include "objects/sk_tree_ex.h"

#include <QJsonArray>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "core/files/archive.h"
#include "core/kinds/data_file_problem.h"
#include "engine/key_values.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/control_setup.h"
#include "objects/sk_html.h"
#include "objects/tree_rows.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

constexpr int kNodeRole = Qt::UserRole;  // the index of the item's node in the contents
constexpr int kRowRoom = 10;             // pixels a row has beyond its text's height
constexpr int kIndentation = 18;         // per level, with the expand mark in front of a branch

// Fills the row under the pointer with the tree's track colour before the row is drawn.
class TrackDelegate : public QStyledItemDelegate {
 public:
  explicit TrackDelegate(TSkTreeEx& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QColor track = tree_.TrackColour();
    if (track.isValid() && option.state.testFlag(QStyle::State_MouseOver) &&
        !option.state.testFlag(QStyle::State_Selected)) {
      painter->fillRect(option.rect, track);
    }
    QStyledItemDelegate::paint(painter, option, index);
  }

  // Rows get room around their text and check box, as the contents tree's do.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), option.fontMetrics.height() + kRowRoom));
    return size;
  }

 private:
  TSkTreeEx& tree_;
};

// The row before the item in the contents, folded or not: the last descendant
// of the sibling before it, or else its parent.
QTreeWidgetItem* RowBefore(QTreeWidgetItem* item) {
  QTreeWidgetItem* parent = item->parent();
  QTreeWidgetItem* before = nullptr;
  if (parent != nullptr) {
    const int index = parent->indexOfChild(item);
    if (index == 0) return parent;
    before = parent->child(index - 1);
  } else {
    QTreeWidget* tree = item->treeWidget();
    const int index = tree->indexOfTopLevelItem(item);
    if (index <= 0) return nullptr;
    before = tree->topLevelItem(index - 1);
  }
  while (before->childCount() > 0) before = before->child(before->childCount() - 1);
  return before;
}

void AddWithDescendants(QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& items) {
  items.push_back(item);
  for (int i = 0; i < item->childCount(); ++i) AddWithDescendants(item->child(i), items);
}

}  // namespace

TSkTreeEx::TSkTreeEx(QWidget* parent) : QTreeWidget(parent), TSkObject(this, ObjectKind::TreeEx) {
  SetUpChapterTree(*this);
  // Branches show the style's expand marks; a click on one opens or closes it.
  setRootIsDecorated(true);
  setIndentation(kIndentation);
  // The theme object lets the window's skin draw the tree as it draws the contents tree.
  SetThemeObject(*this, QStringLiteral("tree_ex"));
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setLineWidth(1);
  setItemDelegate(new TrackDelegate(*this));
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
    SetThemeObject(*bar, QStringLiteral("default"));
  TakeInitialBounds(*this);
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OnItemExpanded(item); });
}

TSkTreeEx::~TSkTreeEx() {
  // The view clears its rows after this part of the object is gone.
  disconnect(this, nullptr, this, nullptr);
}

bool TSkTreeEx::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  engine_ = &context.engine;
  if (ApplySharedKey(*this, kAnchorKey | kActionKey, key, value)) return true;
  if (key == "load") {
    LoadContents(value);
  } else if (key == "min_width") {
    ApplySizeLimit(*this, SizeLimit::MinWidth, value);
  } else if (key == "min_height") {
    ApplySizeLimit(*this, SizeLimit::MinHeight, value);
  } else if (key == "color_bg") {
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      SetColour(QPalette::Base, group, value);
  } else if (key == "color_bg_select") {
    SetColour(QPalette::Highlight, QPalette::Active, value);
  } else if (key == "color_text") {
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      SetColour(QPalette::Text, group, value);
  } else if (key == "color_text_select") {
    SetColour(QPalette::HighlightedText, QPalette::Active, value);
  } else if (key == "color_track") {
    trackColour_ = ToQColor(ColorFromText(value));
  } else if (key == "color_scroll") {
    const QColor colour = ToQColor(ColorFromText(value));
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
      bar->setStyleSheet(QStringLiteral("QScrollBar { background: %1; }").arg(colour.name()));
    }
  } else if (key == "check") {
    checks_ = BoolFromText(value, true);
  } else if (key == "bordur") {
    const bool border = BoolFromText(value, true);
    setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
    setLineWidth(border ? 1 : 0);
  } else if (key == "link_html") {
    if (auto* view = context.engine.Find<TSkHtml>(value, ObjectKind::Html)) view->SetLinkedCheckedTree(this);
  } else if (key == "skin") {
    // Accepted; the window's skin already draws the tree.
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkTreeEx::AfterKeys(KeyContext& context) { engine_ = &context.engine; }

void TSkTreeEx::SetColour(QPalette::ColorRole role, QPalette::ColorGroup group, const std::string& value) {
  QPalette colours = palette();
  colours.setColor(group, role, ToQColor(ColorFromText(value)));
  setPalette(colours);
}

void TSkTreeEx::LoadContents(std::string_view name) {
  const TPack pack(name);
  contentsFileName_ = std::string(name);
  if (pack.Found() && pack.Empty() && engine_ != nullptr) {
    engine_->Host().Environment().platform.Messages().ShowMessage(
        MessageKind::Error, DataFileMessage(name, {0, EmptyFileDetail()}));
  }
  loading_ = true;
  clear();
  items_.clear();
  contents_ = PlaceCheckedContents(pack.Bytes());
  QList<QTreeWidgetItem*> topLevel;
  items_.reserve(contents_.nodes.size());
  for (std::size_t i = 0; i < contents_.nodes.size(); ++i) {
    const ContentsNode& node = contents_.nodes[i];
    auto* item = node.parent < 0 ? new QTreeWidgetItem()
                                 : new QTreeWidgetItem(items_[static_cast<std::size_t>(node.parent)]);
    item->setText(0, ToQString(node.caption));
    item->setData(0, kNodeRole, static_cast<int>(i));
    if (node.entry >= 0 && checks_) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, Qt::Unchecked);
    } else {
      item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    if (node.parent < 0) topLevel.append(item);
    items_.push_back(item);
  }
  addTopLevelItems(topLevel);
  loading_ = false;
}

std::string TSkTreeEx::FileOf(const QTreeWidgetItem* item) const {
  if (item == nullptr) return {};
  const int node = item->data(0, kNodeRole).toInt();
  if (node < 0 || static_cast<std::size_t>(node) >= contents_.nodes.size()) return {};
  const int entry = contents_.nodes[static_cast<std::size_t>(node)].entry;
  return entry < 0 ? std::string() : contents_.entries[static_cast<std::size_t>(entry)].file;
}

QTreeWidgetItem* TSkTreeEx::FindItemByFile(std::string_view file) const {
  const int entry = FindCheckedEntryByFile(contents_, file);
  return entry < 0
             ? nullptr
             : items_[static_cast<std::size_t>(contents_.entries[static_cast<std::size_t>(entry)].node)];
}

std::string TSkTreeEx::CurrentFile() const {
  if (selectedItems().isEmpty()) return {};
  return FileOf(currentItem());
}

void TSkTreeEx::RevealFromTop(QTreeWidgetItem* item) {
  std::vector<QTreeWidgetItem*> path;
  for (QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent()) path.insert(path.begin(), up);
  for (QTreeWidgetItem* ancestor : path) {
    if (!ancestor->isExpanded()) ancestor->setExpanded(true);
  }
}

void TSkTreeEx::FocusItem(QTreeWidgetItem* item) {
  if (item == nullptr) {
    clearSelection();
    setCurrentItem(nullptr);
    return;
  }
  RevealFromTop(item);
  setCurrentItem(item);
  scrollToItem(item);
}

void TSkTreeEx::SelectNodeByFile(std::string_view file) { FocusItem(FindItemByFile(file)); }

void TSkTreeEx::OnSelectionChanged() {
  if (loading_) return;
  QTreeWidgetItem* item = currentItem();
  if (item == nullptr || !item->isSelected()) return;  // only an item that became selected counts
  if (autoExpand_) {
    RevealFromTop(item);
    if (item->childCount() > 0 && !item->isExpanded()) item->setExpanded(true);
  }
  if (pressing_) selectionChangedInPress_ = true;
  Clicked();
}

void TSkTreeEx::OnItemExpanded(QTreeWidgetItem* item) {
  if (collapsing_ || item->parent() != nullptr) return;
  // One open branch: everything closes before a top-level item opens.
  collapsing_ = true;
  setUpdatesEnabled(false);
  for (QTreeWidgetItem* other : AllItems()) {
    if (other != item && other->isExpanded()) other->setExpanded(false);
  }
  setUpdatesEnabled(true);
  collapsing_ = false;
}

std::vector<QTreeWidgetItem*> TSkTreeEx::AllItems() const {
  std::vector<QTreeWidgetItem*> items;
  for (int i = 0; i < topLevelItemCount(); ++i) AddWithDescendants(topLevelItem(i), items);
  return items;
}

void TSkTreeEx::GoNext() {
  QTreeWidgetItem* item = currentItem();
  if (item == nullptr) return;
  // An item folded away by the one open branch stands right after its chapter's row.
  QTreeWidgetItem* folded = FoldedInto(item);
  QTreeWidgetItem* next = itemBelow(folded != nullptr ? folded : item);
  // A chapter without a page of its own is passed into: its first step is the
  // next page, so the branch opens and its page shows instead of the old one.
  while (next != nullptr && FileOf(next).empty() && next->childCount() > 0) next = next->child(0);
  if (next != nullptr) Step(next);
}

void TSkTreeEx::GoPrev() {
  QTreeWidgetItem* item = currentItem();
  if (item == nullptr) return;
  QTreeWidgetItem* folded = FoldedInto(item);
  QTreeWidgetItem* previous = folded != nullptr ? folded : itemAbove(item);
  if (folded == nullptr && previous != nullptr && FileOf(previous).empty()) {
    // Back from a branch's first step: the nearest row before it in the contents
    // that has a page (the last step of the branch above, which opens), else the
    // chapter's own row as before.
    QTreeWidgetItem* page = RowBefore(item);
    while (page != nullptr && FileOf(page).empty()) page = RowBefore(page);
    if (page != nullptr) previous = page;
  }
  if (previous != nullptr) Step(previous);
}

void TSkTreeEx::Step(QTreeWidgetItem* item) {
  // The path to the item opens from the top (closing the other branches); the
  // item's own branch is opened too, as a click opens it.
  autoExpand_ = false;
  FocusItem(item);
  autoExpand_ = true;
  if (item->childCount() > 0 && !item->isExpanded()) item->setExpanded(true);
}

void TSkTreeEx::ShowOrHideTree() { setVisible(isHidden()); }

bool TSkTreeEx::HasCheckBox(const QTreeWidgetItem* item) const {
  return item != nullptr && item->data(0, Qt::CheckStateRole).isValid();
}

bool TSkTreeEx::IsChecked(const QTreeWidgetItem* item) const {
  return HasCheckBox(item) && item->checkState(0) == Qt::Checked;
}

void TSkTreeEx::SetAllChecks(bool checked) {
  for (QTreeWidgetItem* item : AllItems()) {
    if (HasCheckBox(item)) item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  }
}

void TSkTreeEx::ToggleCheck() {
  QTreeWidgetItem* item = currentItem();
  if (HasCheckBox(item)) SetCheck(!IsChecked(item));
}

void TSkTreeEx::SetCheck(bool checked) {
  QTreeWidgetItem* item = currentItem();
  if (HasCheckBox(item)) item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TSkTreeEx::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    // The engine's key handling flips the check mark; the view's own does not run.
    if (engine_ != nullptr)
      engine_->Dispatcher().OnObjectKey(*this, Qt::Key_Space);
    else
      ToggleCheck();
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void TSkTreeEx::mousePressEvent(QMouseEvent* event) {
  pressing_ = true;
  selectionChangedInPress_ = false;
  QTreeWidget::mousePressEvent(event);
  pressing_ = false;
}

void TSkTreeEx::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  const bool ranOnPress = selectionChangedInPress_;
  selectionChangedInPress_ = false;
  if (event->button() == Qt::LeftButton && !ranOnPress &&
      viewport()->rect().contains(event->position().toPoint())) {
    Clicked();
  }
}

void TSkTreeEx::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton) ToggleCheck();
}

void TSkTreeEx::Describe(QJsonObject& out) const {
  QJsonArray items;
  for (QTreeWidgetItem* item : AllItems()) {
    QJsonObject entry;
    entry["caption"] = item->text(0);
    entry["file"] = ToQString(FileOf(item));
    int level = 0;
    for (const QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent()) ++level;
    entry["level"] = level;
    entry["checked"] = HasCheckBox(item) ? QJsonValue(IsChecked(item)) : QJsonValue();
    entry["expanded"] = item->isExpanded();
    items.append(entry);
  }
  out["items"] = items;
  out["file"] = ToQString(CurrentFile());
  out["checkBoxes"] = checks_;
}

}  // namespace folio
