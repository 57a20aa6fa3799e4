#include "objects/parent_panel.h"

#include <QEvent>
#include <QPalette>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/base/values.h"
#include "engine/dock.h"
#include "engine/key_colours.h"
#include "engine/key_values.h"
#include "objects/control_setup.h"
#include "objects/placement.h"

namespace folio {
namespace {

// The N of "N%", or nothing for a plain number.
std::optional<int> PercentOf(const std::string& value) {
  const std::size_t sign = value.find('%');
  if (sign == std::string::npos) return std::nullopt;
  return IntFromText(std::string_view(value).substr(0, sign));
}

// Own size div (parent size div 100), or nothing when the parent is too small to
// measure a share.
std::optional<int> ShareOf(int own, int parent) {
  const int unit = parent / 100;
  if (unit <= 0) return std::nullopt;
  return std::max(own / unit, 1);
}

// (client div 100) * percent, the division first; never below 0 or above Qt's
// largest widget size.
int ShareSize(int client, int percent) {
  const std::int64_t size = std::int64_t{client / 100} * percent;
  return static_cast<int>(std::clamp<std::int64_t>(size, 0, QWIDGETSIZE_MAX));
}

}  // namespace

TParentPanel::TParentPanel(QWidget* parent) : QWidget(parent), TSkObject(this, ObjectKind::ParentPanel) {
  SetBoundsNoDock(QRect(0, 0, 100, 50));
}

bool TParentPanel::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey, key, value)) return true;
  if (key == "min_width") {
    ApplySizeLimit(*this, SizeLimit::MinWidth, value);
  } else if (key == "min_height") {
    ApplySizeLimit(*this, SizeLimit::MinHeight, value);
  } else if (key == "color") {
    KeepColour(*this, QPalette::Window, ToQColor(ColorFromText(value)));
    setAutoFillBackground(true);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TParentPanel::SetWidthKey(const std::string& value) {
  if (const std::optional<int> percent = PercentOf(value)) {
    widthPercent_ = *percent;
    ApplyPercentSize();
  } else {
    widthPercent_ = 0;
    TSkObject::SetWidthKey(value);
  }
}

void TParentPanel::SetHeightKey(const std::string& value) {
  if (const std::optional<int> percent = PercentOf(value)) {
    heightPercent_ = *percent;
    ApplyPercentSize();
  } else {
    heightPercent_ = 0;
    TSkObject::SetHeightKey(value);
  }
}

void TParentPanel::SetCentring(bool horizontally, bool vertically) {
  centring_.Set(horizontally, vertically);
}

void TParentPanel::CenterInParent() { centring_.Apply(); }

void TParentPanel::ApplyPercentSize() {
  const QWidget* parent = parentWidget();
  if (parent == nullptr) return;
  const QRect client = parent->contentsRect();
  QRect bounds = geometry();
  bool sized = false;
  if (widthPercent_ != 0 && client.width() != 0) {
    bounds.setWidth(ShareSize(client.width(), widthPercent_));
    sized = true;
  }
  if (heightPercent_ != 0 && client.height() != 0) {
    bounds.setHeight(ShareSize(client.height(), heightPercent_));
    sized = true;
  }
  if (sized) SetBounds(bounds);
}

void TParentPanel::RecomputePercentSize() {
  const QWidget* parent = parentWidget();
  if (parent == nullptr) return;
  if (widthPercent_ != 0) widthPercent_ = ShareOf(width(), parent->width()).value_or(widthPercent_);
  if (heightPercent_ != 0) heightPercent_ = ShareOf(height(), parent->height()).value_or(heightPercent_);
}

void TParentPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  DockChildren(this);
}

void TParentPanel::Describe(QJsonObject& out) const {
  out["width_percent"] = widthPercent_;
  out["height_percent"] = heightPercent_;
  out["centre_horizontally"] = centring_.Horizontally();
  out["centre_vertically"] = centring_.Vertically();
}

}  // namespace folio
