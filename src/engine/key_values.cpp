#include "engine/key_values.h"

#include <QStyle>
#include <QWidget>

#include "core/base/strings.h"
#include "core/describe/anchor_key.h"
#include "core/describe/cursor_names.h"
#include "core/describe/font_text.h"
#include "engine/cursors.h"
#include "engine/key_colours.h"
#include "engine/sk_stract.h"
#include "platform/qt_text.h"

namespace folio {

QString Text(std::string_view cp1251) { return ToQString(cp1251); }

QColor ToQColor(std::uint32_t color) {
  return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                static_cast<int>((color >> 16) & 0xFFu));
}

std::string ColorToHtml(const QColor& color) { return color.name(QColor::HexRgb).toUpper().toStdString(); }

void ApplyFontKeyTo(QFont& font, QColor* color, std::string_view value) {
  const FontSpec spec = ParseFontSpec(value);
  if (spec.face) font.setFamily(Text(*spec.face));
  if (spec.pointSize) font.setPointSize(*spec.pointSize > 0 ? *spec.pointSize : 1);
  if (spec.style) {
    font.setBold(spec.style->bold);
    font.setItalic(spec.style->italic);
    font.setUnderline(spec.style->underline);
  }
  if (spec.color && color != nullptr) *color = ToQColor(*spec.color);
}

void ApplyFontKey(QWidget& widget, std::string_view value) {
  QFont font = widget.font();
  QColor color = widget.palette().color(widget.foregroundRole());
  const QColor before = color;
  ApplyFontKeyTo(font, &color, value);
  widget.setFont(font);
  if (color != before) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
      KeepColour(widget, role, color);
    }
  }
}

QJsonObject DescribeFont(const QWidget& widget) {
  const QFont font = widget.font();
  QJsonObject out;
  out["family"] = font.family();
  out["size"] = font.pointSize();
  out["bold"] = font.bold();
  out["italic"] = font.italic();
  out["underline"] = font.underline();
  out["color"] = QString::fromStdString(ColorToHtml(widget.palette().color(widget.foregroundRole())));
  return out;
}

void ApplySkinKey(TSkStract& engine, QWidget& widget, std::string_view value, bool honourLink) {
  const std::string themeObject = GetStarItem(value, 1);
  const std::string link = GetStarItem(value, 2);
  if (!themeObject.empty()) {
    widget.setProperty("skin", Text(themeObject));
    widget.style()->unpolish(&widget);
    widget.style()->polish(&widget);
  }
  if (honourLink && engine.Skins().AddSkin(link)) {
    if (const ThemeLink* theme = engine.Skins().FindLink(link)) widget.setStyleSheet(theme->styleSheet);
  }
}

void ApplyAnchorKey(TSkObject& object, std::string_view value) {
  const AnchorSpec spec = ParseAnchor(value);
  QWidget* widget = object.Widget();
  const QWidget* parent = widget->parentWidget();
  const Size client = parent != nullptr ? Size{parent->width(), parent->height()} : Size{};
  const QRect g = widget->geometry();
  const AnchorPlacement placement =
      PlaceByAnchor(spec, {g.x(), g.y(), g.width(), g.height()}, client, object.CentresOnFreeAnchor());

  Anchors anchors = object.GetAnchors();
  anchors.left = anchors.left || placement.added.left;
  anchors.right = anchors.right || placement.added.right;
  anchors.top = anchors.top || placement.added.top;
  anchors.bottom = anchors.bottom || placement.added.bottom;
  const Rect& b = placement.bounds;
  object.SetBounds(QRect(b.x, b.y, b.width, b.height));
  object.SetAnchors(anchors);
  if (placement.centreHorizontally || placement.centreVertically) {
    object.SetCentring(placement.centreHorizontally, placement.centreVertically);
  }
}

void ApplyCursorKey(QWidget& widget, std::string_view value) {
  const int number = CursorFromText(value);
  if (number == 0) {
    widget.unsetCursor();
  } else {
    widget.setCursor(CursorForNumber(number));
  }
}

}  // namespace folio
