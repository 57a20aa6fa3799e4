#include "objects/sk_radio_button.h"

#include "core/base/values.h"
#include "engine/key_values.h"
#include "objects/control_setup.h"

namespace folio {

TSkRadioButton::TSkRadioButton(QWidget* parent)
    : QRadioButton(parent), TSkObject(this, ObjectKind::RadioButton) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);  // transparent: the parent shows around the mark
  TakeInitialBounds(*this);
}

bool TSkRadioButton::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey | kHintKey, key, value)) return true;
  if (key == "caption") {
    setText(Text(value));
  } else if (key == "check") {
    setChecked(BoolFromText(value, false));
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkRadioButton::Describe(QJsonObject& out) const {
  out["caption"] = text();
  out["hint"] = toolTip();
  out["checked"] = isChecked();
}

}  // namespace folio
