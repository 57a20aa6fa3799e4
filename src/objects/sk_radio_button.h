#pragma once
// TSkRadioButton: the "r_button" kind, a radio button. Radio buttons under the same
// parent are exclusive: checking one unchecks the others. Hosts read the checked
// state by name (the search window chooses how to search this way).
//
// Keys: "anchor", "action" (kept only: no event runs it), "hint", "caption"
// (empty until given) and "check" (default false).

#include <QRadioButton>

#include "engine/sk_object.h"

namespace folio {

class TSkRadioButton : public QRadioButton, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkRadioButton(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void Describe(QJsonObject& out) const override;
};

}  // namespace folio
