#pragma once
// TSkLabel: the "label" kind, a line (or, wrapped, a block) of plain text.
//
// Keys: "url", "anchor", "action" (kept only: a click on a label runs nothing),
// "caption", "hint", "font", "text_align", "html_title", "word_wrap", "auto_size"
// and "skin" (theme object only).
//
// - "url" true: underlined (other styles kept), pure blue (0, 0, 255), hand
//   cursor; false: no font style, the system's window-text colour, the default
//   cursor.
// - "auto_size" is off when a label is made, so a label keeps the size its keys
//   give it; on, the label takes its caption's size (with "word_wrap", only its
//   height follows, for its width) whenever the caption, font or wrapping change.
//   Set captions through SetCaption so that the size follows.
// - "html_title" names an HTML view; this label's name is stored on the view's
//   widget as the dynamic property kTitleLabelProperty (a QString), and the view
//   writes each page's title into the label it names.
// - Captions are plain text: markup is shown as written.

#include <QLabel>

#include "core/base/values.h"
#include "engine/sk_object.h"

namespace folio {

inline constexpr char kTitleLabelProperty[] = "folio_title_label";

class TSkLabel : public QLabel, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkLabel(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void Describe(QJsonObject& out) const override;

  void SetCaption(const QString& caption);
  void SetUrl(bool url);
  bool Url() const { return url_; }
  void SetCaptionAlignment(TextAlignment alignment);
  void SetAutoSize(bool autoSize);
  bool AutoSize() const { return autoSize_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FitToCaption();

  bool url_ = false;
  bool autoSize_ = false;
};

}  // namespace folio
