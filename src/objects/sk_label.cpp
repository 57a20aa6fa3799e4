/*
 * Shows plain text for the label kind and keeps three things in step with its caption: its size
 * when auto-size is on (FitToCaption), its drawing when eliding applies (ShownCaption and
 * paintEvent), and its tool-tip (UpdateCaptionTip). Changes to the caption, font, wrapping and
 * size each call back into these. A bare setText would skip the fit and the tip, so SetCaption is
 * the path that keeps them in step. Eliding holds only while neither auto-size nor wrapping is on,
 * and text() always keeps the whole caption.
 */
#include "objects/sk_label.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "engine/key_colours.h"
#include "engine/key_values.h"
#include "engine/sk_stract.h"
#include "objects/control_setup.h"

namespace folio {

TSkLabel::TSkLabel(QWidget* parent) : QLabel(parent), TSkObject(this, ObjectKind::Label) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetThemeObject(*this, QStringLiteral("default"));
  TakeInitialBounds(*this);
}

bool TSkLabel::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey | kHintKey, key, value)) return true;
  if (key == "url") {
    SetUrl(BoolFromText(value, false));
  } else if (key == "caption") {
    SetCaption(Text(value));
  } else if (key == "font") {
    ApplyFontKey(*this, value);
  } else if (key == "text_align") {
    SetCaptionAlignment(AlignmentFromName(value));
  } else if (key == "html_title") {
    if (TSkObject* view = context.engine.GetComponent(value, ObjectKind::Html)) {
      // The view reads this property to find the label to write page titles into; a value that
      // names no HTML view sets nothing.
      view->Widget()->setProperty(kTitleLabelProperty, Text(Name()));
    }
  } else if (key == "word_wrap") {
    setWordWrap(BoolFromText(value, false));
    FitToCaption();
  } else if (key == "auto_size") {
    SetAutoSize(BoolFromText(value, false));
  } else if (key == "skin") {
    ApplySkinKey(context.engine, *this, value, false);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkLabel::SetCaption(const QString& caption) {
  setText(caption);
  FitToCaption();
  UpdateCaptionTip();
}

void TSkLabel::SetElideCaption(bool elide) {
  elide_ = elide;
  UpdateCaptionTip();
  update();
}

QString TSkLabel::ShownCaption() const {
  if (!Elides()) return text();
  // The room is the contents width less one margin on each side, never below zero. Width 100 with
  // margin 4 gives 92 pixels, and a wider caption is cut to end in an ellipsis.
  const int room = contentsRect().width() - 2 * std::max(0, margin());
  return QFontMetrics(font()).elidedText(text(), Qt::ElideRight, std::max(0, room));
}

void TSkLabel::UpdateCaptionTip() {
  const bool cut = Elides() && ShownCaption() != text();
  if (cut) {
    // The label's own hint is saved only on the switch into showing the caption, so later calls
    // while the caption is cut do not save the caption over it.
    if (!captionTip_) ownHint_ = toolTip();
    captionTip_ = true;
    setToolTip(text());
  } else if (captionTip_) {
    captionTip_ = false;
    setToolTip(ownHint_);
  }
}

void TSkLabel::paintEvent(QPaintEvent* event) {
  if (!Elides()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  // Elided drawing replaces QLabel's, in the same margin-reduced room that ShownCaption measured,
  // so the cut text fits what is drawn.
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                        isEnabled(), ShownCaption(), foregroundRole());
}

void TSkLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  // A resize can make a cut caption fit, or a whole one too wide, so the tip is checked again.
  UpdateCaptionTip();
}

void TSkLabel::SetUrl(bool url) {
  url_ = url;
  QFont face = font();
  if (url) {
    face.setUnderline(true);
  } else {
    face.setBold(false);
    face.setItalic(false);
    face.setUnderline(false);
    face.setStrikeOut(false);
  }
  setFont(face);

  KeepColour(*this, QPalette::WindowText,
             url ? QColor(0, 0, 255) : QApplication::palette().color(QPalette::WindowText));

  if (url) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}

void TSkLabel::SetCaptionAlignment(TextAlignment alignment) {
  Qt::Alignment horizontal = Qt::AlignHCenter;
  if (alignment == TextAlignment::Left) horizontal = Qt::AlignLeft;
  if (alignment == TextAlignment::Right) horizontal = Qt::AlignRight;
  // Only the horizontal part changes and the current vertical bits are kept; any alignment other
  // than Left or Right centres.
  setAlignment(horizontal | (this->alignment() & Qt::AlignVertical_Mask));
}

void TSkLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitToCaption();
}

void TSkLabel::FitToCaption() {
  if (!autoSize_) return;
  QRect bounds = geometry();
  if (wordWrap()) {
    const int height = heightForWidth(bounds.width());
    // heightForWidth gives a negative value when it has no answer, and the height is then left as
    // it was.
    if (height >= 0) bounds.setHeight(height);
  } else {
    bounds.setSize(sizeHint());
  }
  // Bounds are set only when the fitted rectangle differs from the current one.
  if (bounds != geometry()) SetBounds(bounds);
}

void TSkLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // A font change, from the font key or elsewhere, alters the caption's size and the width it
  // needs, so both the fit and the tip are redone.
  if (event->type() == QEvent::FontChange) {
    FitToCaption();
    UpdateCaptionTip();
  }
}

void TSkLabel::Describe(QJsonObject& out) const {
  out["caption"] = text();
  out["hint"] = toolTip();
  out["font"] = DescribeFont(*this);
  out["url"] = url_;
}

}  // namespace folio
