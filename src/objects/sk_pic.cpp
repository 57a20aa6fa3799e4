#include "objects/sk_pic.h"

#include <QJsonObject>

#include "core/base/strings.h"
#include "engine/key_values.h"
#include "engine/sk_stract.h"
#include "objects/control_setup.h"

namespace folio {

TSkPic::TSkPic(QWidget* parent) : QFrame(parent), TSkObject(this, ObjectKind::Pic) {
  TakeInitialBounds(*this);
}

bool TSkPic::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey, key, value)) return true;
  if (key == "skin") {
    ApplySkinKey(context.engine, *this, value, false);
    return true;
  }
  return TSkObject::ApplyKey(context, key, value);
}

void TSkPic::Describe(QJsonObject& out) const { out["skin"] = property(kThemeProperty).toString(); }

}  // namespace folio
