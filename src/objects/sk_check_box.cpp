#include "objects/sk_check_box.h"

#include <QJsonArray>

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "core/base/values.h"
#include "engine/key_values.h"
#include "objects/control_setup.h"

namespace folio {

TSkCheckBox::TSkCheckBox(QWidget* parent) : QCheckBox(parent), TSkObject(this, ObjectKind::CheckBox) {
  setFocusPolicy(Qt::StrongFocus);
  TakeInitialBounds(*this);
  // The engine names the object after creating it; the name is the caption until
  // a "caption" key gives another.
  connect(this, &QObject::objectNameChanged, this, [this](const QString& name) {
    if (!captionGiven_) setText(name);
  });
  // Every change of the state, by the reader or by the program, is a click.
  connect(this, &QAbstractButton::toggled, this, [this] { Clicked(); });
}

bool TSkCheckBox::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey | kHintKey, key, value)) return true;
  if (key == "caption") {
    captionGiven_ = true;
    setText(Text(value));
  } else if (key == "check") {
    setChecked(BoolFromText(value, false));
  } else if (key == "enable_control") {
    std::string names = value;
    while (!names.empty()) {
      // An empty item (";;") names nothing and is passed over.
      std::string name = SplitFirst(names, ";");
      if (!name.empty()) controlled_.push_back(LowerCp1251(name));
    }
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

std::optional<std::string> TSkCheckBox::ClickValue() const { return BoolToText(isChecked()); }

void TSkCheckBox::Describe(QJsonObject& out) const {
  out["caption"] = text();
  out["hint"] = toolTip();
  out["checked"] = isChecked();
  QJsonArray controlled;
  for (const std::string& name : controlled_) controlled.append(Text(name));
  out["enable_control"] = controlled;
}

}  // namespace folio
