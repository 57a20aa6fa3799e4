#include "objects/sk_panel.h"

#include <QEvent>
#include <QMouseEvent>

#include "core/base/values.h"
#include "engine/dock.h"
#include "engine/key_values.h"
#include "objects/control_setup.h"

namespace folio {

TSkPanel::TSkPanel(QWidget* parent) : QFrame(parent), TSkObject(this, ObjectKind::Panel) {
  setFrameShape(QFrame::NoFrame);
  setLineWidth(0);
  setMidLineWidth(0);
  SetThemeObject(*this, QStringLiteral("default"));
  TakeInitialBounds(*this);
}

bool TSkPanel::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey, key, value)) return true;
  if (key == "visible_ex") {
    hideAtLoad_ = BoolFromText(value, true);
  } else if (key == "min_width") {
    ApplySizeLimit(*this, SizeLimit::MinWidth, value);
  } else if (key == "max_width") {
    ApplySizeLimit(*this, SizeLimit::MaxWidth, value);
  } else if (key == "min_height") {
    ApplySizeLimit(*this, SizeLimit::MinHeight, value);
  } else if (key == "caption") {
    // Panels show no caption: the key is known and changes nothing.
  } else if (key == "skin") {
    ApplySkinKey(context.engine, *this, value, false);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkPanel::AfterKeys(KeyContext& /*context*/) {
  if (hideAtLoad_ && !isHidden()) ShowOrHide();
  hideAtLoad_ = false;
}

void TSkPanel::SetCentring(bool horizontally, bool vertically) { centring_.Set(horizontally, vertically); }

void TSkPanel::CenterInParent() { centring_.Apply(); }

void TSkPanel::ShowOrHide() {
  toggle_.Toggle(*this);
  if (!isHidden()) CenterInParent();
}

void TSkPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  DockChildren(this);
}

void TSkPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    Clicked();
    event->accept();
    return;
  }
  QFrame::mouseDoubleClickEvent(event);
}

void TSkPanel::Describe(QJsonObject& out) const {
  out["centre_horizontally"] = centring_.Horizontally();
  out["centre_vertically"] = centring_.Vertically();
}

}  // namespace folio
