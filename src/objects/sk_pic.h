#pragma once
// TSkPic: the "pic" kind, a picture element of the current skin. The element is
// the control's theme object; the skin (a style sheet) draws it, for example
// `QFrame[skin="logo"] { border-image: url(logo.png); }`.
//
// Keys: "anchor"; "skin" ("OBJECT*LINK": a non-empty OBJECT names the element
// shown; LINK has no effect). A press on it moves the window when the window
// allows moving.

#include <QFrame>

#include "engine/sk_object.h"

namespace folio {

class TSkPic : public QFrame, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkPic(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void Describe(QJsonObject& out) const override;
};

}  // namespace folio
