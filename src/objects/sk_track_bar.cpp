#include "objects/sk_track_bar.h"

#include "engine/key_values.h"
#include "objects/control_setup.h"

namespace folio {

TSkTrackBar::TSkTrackBar(QWidget* parent)
    : QSlider(Qt::Horizontal, parent), TSkObject(this, ObjectKind::TrackBar) {
  setRange(0, 10);
  setPageStep(2);
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
  SetThemeObject(*this, QStringLiteral("default"));
  TakeInitialBounds(*this);
}

bool TSkTrackBar::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey | kHintKey, key, value)) return true;
  if (key == "skin") {
    ApplySkinKey(context.engine, *this, value, false);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkTrackBar::Describe(QJsonObject& out) const {
  out["hint"] = toolTip();
  out["position"] = value();
  out["max"] = maximum();
}

}  // namespace folio
