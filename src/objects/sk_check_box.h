#pragma once
// TSkCheckBox: the "check_box" kind. A click, and any change of its checked state
// (also by the "check" key while the screen is being built), runs its action with
// "1" (checked) or "0" put into it, appended as a further argument when the action
// has no "insert"; before the action runs, the objects named in "enable_control"
// are enabled when the box is checked and disabled when it is not (the engine does
// this, reporting names it cannot find).
//
// Keys: "anchor", "action", "hint", "caption" (the object's name until given),
// "check" (default false) and "enable_control" (names separated by ";",
// lower-cased, added to the list in order). Keys take effect in the order they
// stand in the section, so a "check" that changes the state runs the action at
// once and switches only the names listed before it.

#include <QCheckBox>
#include <string>
#include <vector>

#include "engine/sk_object.h"

namespace folio {

class TSkCheckBox : public QCheckBox, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkCheckBox(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  // "1" when checked, "0" when not.
  std::optional<std::string> ClickValue() const override;
  std::vector<std::string> ControlledObjects() const override { return controlled_; }
  void Describe(QJsonObject& out) const override;

 private:
  std::vector<std::string> controlled_;  // lower-cased names from "enable_control"
  bool captionGiven_ = false;            // a "caption" key replaced the name as caption
};

}  // namespace folio
