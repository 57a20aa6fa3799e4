#include "objects/sk_splitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <vector>

#include "engine/key_values.h"
#include "objects/control_setup.h"

namespace folio {
namespace {

// The screen objects under the same parent, in creation order.
std::vector<TSkObject*> SiblingsInCreationOrder(const QWidget& widget) {
  std::vector<TSkObject*> objects;
  const QWidget* parent = widget.parentWidget();
  if (parent == nullptr) return objects;
  for (QObject* child : parent->children()) {
    auto* sibling = qobject_cast<QWidget*>(child);
    if (sibling == nullptr || sibling->isWindow()) continue;
    if (TSkObject* object = AsSkObject(sibling)) objects.push_back(object);
  }
  std::sort(objects.begin(), objects.end(), [](const TSkObject* a, const TSkObject* b) {
    return a->CreationSequence() < b->CreationSequence();
  });
  return objects;
}

bool OnHorizontalAxis(ControlAlign align) {
  return align == ControlAlign::Left || align == ControlAlign::Right;
}
bool OnVerticalAxis(ControlAlign align) {
  return align == ControlAlign::Top || align == ControlAlign::Bottom;
}

}  // namespace

TSkSplitter::TSkSplitter(QWidget* parent) : QWidget(parent), TSkObject(this, ObjectKind::Splitter) {
  SetThemeObject(*this, QStringLiteral("default"));
  SetBoundsNoDock(QRect(0, 0, 3, 3));
  SetAlign(ControlAlign::Left);
  UpdateCursor();
}

bool TSkSplitter::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kActionKey, key, value)) return true;
  if (key == "skin") {
    ApplySkinKey(context.engine, *this, value, false);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkSplitter::AfterKeys(KeyContext& /*context*/) { UpdateCursor(); }

void TSkSplitter::ShowOrHide() { toggle_.Toggle(*this); }

bool TSkSplitter::Horizontal() const { return !OnVerticalAxis(Align()); }

void TSkSplitter::UpdateCursor() {
  const bool ours = !testAttribute(Qt::WA_SetCursor) || cursor().shape() == Qt::SplitHCursor ||
                    cursor().shape() == Qt::SplitVCursor;
  if (ours) setCursor(Horizontal() ? Qt::SplitHCursor : Qt::SplitVCursor);
}

TSkObject* TSkSplitter::Neighbour() const {
  const ControlAlign edge = Align();
  if (!OnHorizontalAxis(edge) && !OnVerticalAxis(edge)) return nullptr;
  TSkObject* neighbour = nullptr;
  for (TSkObject* sibling : SiblingsInCreationOrder(*this)) {
    if (sibling == this) break;
    if (sibling->Align() == edge && !sibling->Widget()->isHidden()) neighbour = sibling;
  }
  return neighbour;
}

std::optional<TSkSplitter::Drag> TSkSplitter::StartDrag(QPoint globalPosition) const {
  TSkObject* neighbour = Neighbour();
  const QWidget* parent = parentWidget();
  if (neighbour == nullptr || parent == nullptr) return std::nullopt;

  const bool horizontal = Horizontal();
  auto extentOf = [horizontal](const QWidget& widget) {
    return horizontal ? widget.width() : widget.height();
  };
  auto minimumOf = [horizontal](const QWidget& widget) {
    return horizontal ? widget.minimumWidth() : widget.minimumHeight();
  };
  // The room the controls docked on this axis leave free (the "client" area),
  // less what the client controls need at least: a drag stops where either the
  // neighbour or the client area reaches its minimum.
  int room = horizontal ? parent->width() : parent->height();
  int clientMinimum = 0;
  for (TSkObject* sibling : SiblingsInCreationOrder(*this)) {
    if (sibling->Widget()->isHidden()) continue;
    const ControlAlign align = sibling->Align();
    const bool sameAxis = horizontal ? OnHorizontalAxis(align) : OnVerticalAxis(align);
    if (sameAxis) room -= extentOf(*sibling->Widget());
    if (align == ControlAlign::Client) clientMinimum = std::max(clientMinimum, minimumOf(*sibling->Widget()));
  }
  const int startExtent = extentOf(*neighbour->Widget());
  const int minExtent = std::min(minimumOf(*neighbour->Widget()), startExtent);
  const int maxExtent = std::max(startExtent + room - clientMinimum, startExtent);
  return Drag{neighbour->Widget(), globalPosition, startExtent, minExtent, maxExtent};
}

void TSkSplitter::DragTo(QPoint globalPosition) {
  if (!drag_ || drag_->neighbour.isNull()) return;
  TSkObject* neighbour = AsSkObject(drag_->neighbour.data());
  if (neighbour == nullptr) return;
  const QPoint moved = globalPosition - drag_->start;
  // Left and top splitters sit after their neighbour, right and bottom ones before.
  const bool grows = Align() == ControlAlign::Left || Align() == ControlAlign::Top;
  const int offset = Horizontal() ? moved.x() : moved.y();
  const int extent =
      std::clamp(drag_->startExtent + (grows ? offset : -offset), drag_->minExtent, drag_->maxExtent);

  QRect bounds = drag_->neighbour->geometry();
  if (Horizontal()) {
    bounds.setWidth(extent);
  } else {
    bounds.setHeight(extent);
  }
  if (bounds != drag_->neighbour->geometry()) neighbour->SetBounds(bounds);
}

void TSkSplitter::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
  if (Horizontal()) option.state |= QStyle::State_Horizontal;
  style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}

void TSkSplitter::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  drag_ = StartDrag(event->globalPosition().toPoint());
  event->accept();
}

void TSkSplitter::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  DragTo(event->globalPosition().toPoint());
  event->accept();
}

void TSkSplitter::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_ || event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  DragTo(event->globalPosition().toPoint());
  drag_.reset();
  event->accept();
}

}  // namespace folio
