#include "objects/sk_speed_button.h"

#include <QMenu>

#include "core/base/values.h"
#include "engine/key_values.h"
#include "engine/sk_stract.h"
#include "objects/control_setup.h"

namespace folio {

TSkSpeedButton::TSkSpeedButton(QWidget* parent)
    : QToolButton(parent), TSkObject(this, ObjectKind::SpeedButton) {
  setCheckable(true);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  SetTransparent(true);
  SetThemeObject(*this, QStringLiteral("default"));
  TakeInitialBounds(*this);
  connect(this, &QAbstractButton::clicked, this, [this] { Clicked(); });
}

bool TSkSpeedButton::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey | kHintKey, key, value)) return true;
  if (key == "transparent") {
    SetTransparent(BoolFromText(value, true));
  } else if (key == "caption") {
    setText(Text(value));
  } else if (key == "group") {
    SetGroup(IntFromText(value));
  } else if (key == "but_next_tree") {
    LinkTree(context, value, kNextButtonProperty);
  } else if (key == "but_prev_tree") {
    LinkTree(context, value, kPrevButtonProperty);
  } else if (key == "down") {
    SetPressed(BoolFromText(value, false));
  } else if (key == "font") {
    ApplyFontKey(*this, value);
  } else if (key == "menu") {
    AttachMenu(context, value);
  } else if (key == "skin") {
    ApplySkinKey(context.engine, *this, value, false);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkSpeedButton::ToggleDown() { SetPressed(!Pressed()); }

void TSkSpeedButton::SetPressed(bool pressed) {
  setChecked(pressed);
  if (pressed) ReleaseGroupPartners();
}

void TSkSpeedButton::nextCheckState() {
  if (group_ != 0 && !Pressed()) SetPressed(true);
}

void TSkSpeedButton::ReleaseGroupPartners() {
  if (group_ == 0 || parentWidget() == nullptr) return;
  const auto siblings = parentWidget()->findChildren<TSkSpeedButton*>(Qt::FindDirectChildrenOnly);
  for (TSkSpeedButton* sibling : siblings) {
    if (sibling != this && sibling->group_ == group_) sibling->setChecked(false);
  }
}

void TSkSpeedButton::LinkTree(KeyContext& context, const std::string& treeName, const char* property) {
  if (TSkObject* tree = context.engine.GetComponent(treeName, ObjectKind::Tree)) {
    tree->Widget()->setProperty(property, Text(Name()));
  }
}

void TSkSpeedButton::AttachMenu(KeyContext& context, const std::string& menuName) {
  menuName_ = menuName;
  TSkObject* found = context.engine.GetComponent(menuName, ObjectKind::PopMenu);
  if (found == nullptr) return;
  if (auto* menu = qobject_cast<QMenu*>(found->Widget())) {
    setMenu(menu);
    setPopupMode(QToolButton::MenuButtonPopup);
  }
}

void TSkSpeedButton::Describe(QJsonObject& out) const {
  out["caption"] = text();
  out["hint"] = toolTip();
  out["font"] = DescribeFont(*this);
  out["checked"] = Pressed();
}

}  // namespace folio
