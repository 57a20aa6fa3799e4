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
// - Eliding (SetElideCaption, on for the title label of a page view): a caption
//   too wide for a label that neither wraps nor sizes itself to its caption is
//   drawn cut, ending in "…", and the whole caption becomes the tool-tip (the
//   label's own hint comes back once the caption fits). text() stays whole.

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
  void SetElideCaption(bool elide);
  bool ElideCaption() const { return elide_; }
  // The caption as drawn: the whole of it, or cut with "…" when it is elided.
  QString ShownCaption() const;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitToCaption();
  bool Elides() const { return elide_ && !autoSize_ && !wordWrap(); }
  void UpdateCaptionTip();

  bool url_ = false;
  bool autoSize_ = false;
  bool elide_ = false;
  bool captionTip_ = false;  // the tool-tip shows the whole caption
  QString ownHint_;          // the label's own tool-tip meanwhile
};

}  // namespace folio
