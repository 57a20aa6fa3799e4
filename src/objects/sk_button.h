#pragma once
// TSkButton: the "button" kind, a push button that runs its action when clicked.
//
// Keys: "text_align", "transparent" (default true), "word_wrap", "anchor",
// "action", "caption", "hint", "font" and "skin" (whose skin-file item links the
// button to that skin when the engine loads the file for the first time).
//
// The caption is painted by the button itself so that it can be aligned left or
// right and wrapped over several lines, which a plain QPushButton cannot do.

#include <QPushButton>

#include "core/base/values.h"
#include "engine/sk_object.h"

namespace folio {

class TSkButton : public QPushButton, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkButton(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void Describe(QJsonObject& out) const override;

  TextAlignment CaptionAlignment() const { return alignment_; }
  void SetCaptionAlignment(TextAlignment alignment);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);
  // A transparent button lets its parent show around its face; an opaque one fills
  // its whole rectangle first.
  bool Transparent() const { return !autoFillBackground(); }
  void SetTransparent(bool transparent) { setAutoFillBackground(!transparent); }

  // The Qt alignment flags the caption is drawn with.
  Qt::Alignment CaptionFlags() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TextAlignment alignment_ = TextAlignment::Center;
  bool wordWrap_ = false;
};

}  // namespace folio
