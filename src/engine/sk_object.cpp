#include "engine/sk_object.h"

#include <QWidget>

#include "core/base/values.h"
#include "engine/dock.h"

namespace folio {

namespace {
std::uint64_t NextSequence() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

TSkObject::TSkObject(QWidget* widget, ObjectKind kind)
    : widget_(widget), kind_(kind), sequence_(NextSequence()) {}

bool TSkObject::ApplyKey(KeyContext& /*context*/, std::string_view /*key*/, const std::string& /*value*/) {
  return false;
}

void TSkObject::SetWidthKey(const std::string& value) {
  QRect bounds = widget_->geometry();
  bounds.setWidth(IntFromText(value));
  SetBounds(bounds);
}

void TSkObject::SetHeightKey(const std::string& value) {
  QRect bounds = widget_->geometry();
  bounds.setHeight(IntFromText(value));
  SetBounds(bounds);
}

void TSkObject::SetAlign(ControlAlign align) {
  align_ = align;
  if (QWidget* parent = widget_->parentWidget()) DockChildren(parent);
}

void TSkObject::SetAnchors(const Anchors& anchors) {
  anchors_ = anchors;
  // New anchors take the present bounds and parent size as their reference.
  SetBoundsNoDock(widget_->geometry());
}

void TSkObject::SetBoundsNoDock(const QRect& bounds) {
  widget_->setGeometry(bounds);
  reference_ = {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
  if (const QWidget* parent = widget_->parentWidget()) {
    referenceParent_ = {parent->width(), parent->height()};
  }
}

void TSkObject::SetBounds(const QRect& bounds) {
  SetBoundsNoDock(bounds);
  if (QWidget* parent = widget_->parentWidget()) DockChildren(parent);
}

void TSkObject::Clicked() {
  if (onClick) onClick(*this);
}

void TSkObject::KeyPressed(int qtKey) {
  if (onKey) onKey(*this, qtKey);
}

TSkObject* AsSkObject(QWidget* widget) { return dynamic_cast<TSkObject*>(widget); }

}  // namespace folio
