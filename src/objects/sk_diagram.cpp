/*
 * A bar chart made of TPoloska children stacked from the top, each `barHeight_` tall and as wide
 * as the diagram. LoadDiagram reads a data file from the disk, parses it and hands the lines to
 * BuildBars, which replaces every bar. The shared maximum only ever rises through SetMaximum and
 * is pushed into every existing bar. ClearBars is the one place that puts it back to 0. Problems
 * are shown through the engine recorded in ApplyKey, so before any key has been applied nothing
 * can be reported.
 */
#include "objects/sk_diagram.h"

#include <QJsonArray>
#include <QResizeEvent>

#include "core/files/disk_files.h"
#include "engine/key_values.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/control_setup.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

// At most this many problems go into the message: with 15 bad lines, only the first 10 are listed,
// joined by "\r\n".
constexpr std::size_t kReportedProblems = 10;  // lines listed in one message

}  // namespace

TskDiagram::TskDiagram(QWidget* parent) : QWidget(parent), TSkObject(this, ObjectKind::Diagram) {
  resize(300, 200);
  setAttribute(Qt::WA_AlwaysShowToolTips, true);
  TakeInitialBounds(*this);
}

bool TskDiagram::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  // Recorded before the shared keys return, so a later "load" can report through it.
  engine_ = &context.engine;
  if (ApplySharedKey(*this, kAnchorKey | kHintKey, key, value)) return true;
  if (key == "max") {
    SetMaximum(IntFromText(value));
  } else if (key == "height_line") {
    SetBarHeight(IntFromText(value));
  } else if (key == "color_separat") {
    separatorColour_ = ToQColor(ColorFromText(value));
  } else if (key == "color_polosa") {
    barColour_ = ToQColor(ColorFromText(value));
  } else if (key == "font_caption") {
    // The fonts live in `fonts_`, which every bar points to, so a repaint of the existing bars is
    // enough to show the change.
    ApplyFontKeyTo(fonts_.caption, &fonts_.captionColour, value);
    for (TPoloska* bar : bars_) bar->update();
  } else if (key == "font_number") {
    ApplyFontKeyTo(fonts_.number, &fonts_.numberColour, value);
    for (TPoloska* bar : bars_) bar->update();
  } else if (key == "margin") {
    margin_ = IntFromText(value);
  } else if (key == "separate") {
    separatorHeight_ = IntFromText(value);
  } else if (key == "load") {
    LoadDiagram(value);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TskDiagram::Report(const std::string& message) {
  // Until ApplyKey has run, `engine_` is null and the message is dropped.
  if (engine_ != nullptr)
    engine_->Host().Environment().platform.Messages().ShowMessage(MessageKind::Error, message);
}

bool TskDiagram::LoadDiagram(std::string_view name) {
  const std::optional<std::string> bytes = ReadDiskFile(name);
  // The bars already shown are left as they were.
  if (!bytes) {
    Report("Cannot open file \"" + std::string(name) + "\"");
    return false;
  }
  const DiagramData diagram = ParseDiagramFile(*bytes);
  // Bars are built even when there are problems; bad lines come back from the parser drawn as 0.
  BuildBars(diagram.lines);
  if (!diagram.problems.empty()) {
    std::string message;
    for (std::size_t i = 0; i < diagram.problems.size() && i < kReportedProblems; ++i) {
      if (i > 0) message += "\r\n";
      message += DataFileMessage(name, diagram.problems[i]);
    }
    Report(message);
  }
  return true;
}

void TskDiagram::BuildBars(const std::vector<DiagramLine>& lines) {
  // Hidden while the bars are replaced, so they are not painted one by one.
  const bool shown = !isHidden();
  hide();
  ClearBars();
  // ClearBars has reset the maximum to 0, so this sets it to the largest value among the lines;
  // each AddBar can only raise it further.
  SetMaximum(LinesMaximum(lines));
  for (const DiagramLine& line : lines) AddBar(line.caption, line.value);
  // The height follows the bar count: 7 bars of 20 give 140, and no lines give 0.
  FitHeight();
  if (parentWidget() != nullptr) parentWidget()->repaint();
  if (shown) show();
}

void TskDiagram::AddBar(const std::string& caption, double value) {
  // The maximum is raised before the bar copies it, so no bar's value exceeds its own maximum.
  SetMaximum(value);
  auto* bar = new TPoloska(this);
  bar->background = background_;
  bar->maximum = maximum_;
  bar->SetBarValue(value);
  bar->caption = caption;
  bar->barColour = barColour_;
  bar->separatorColour = separatorColour_;
  bar->separatorHeight = separatorHeight_;
  bar->margin = margin_;
  // Bars hold a pointer to the diagram's fonts; being its children, they are deleted with it.
  bar->fonts = &fonts_;
  // The y position is the bar's index times the bar height, taken before push_back, so the first
  // bar sits at 0, the second at 20 with the default height.
  bar->setGeometry(0, static_cast<int>(bars_.size()) * barHeight_, width(), barHeight_);
  bar->show();
  bars_.push_back(bar);
  bar->RelayoutBar();
}

void TskDiagram::SetMaximum(double maximum) {
  // A lower value is ignored: "max" 50 after data whose largest value is 80 keeps 80.
  if (maximum < maximum_) return;
  maximum_ = maximum;
  // The bars follow at once, so a "max" after "load" shows without a resize.
  for (TPoloska* bar : bars_) {
    bar->maximum = maximum;
    bar->RelayoutBar();
  }
}

void TskDiagram::SetBarHeight(int height) {
  barHeight_ = height;
  PlaceBars();
}

void TskDiagram::ClearBars() {
  for (TPoloska* bar : bars_) delete bar;
  bars_.clear();
  // Back to 0, so the next load takes its scale from its own data only.
  maximum_ = 0;
}

void TskDiagram::FitHeight() {
  QRect bounds = geometry();
  bounds.setHeight(static_cast<int>(bars_.size()) * barHeight_);
  // Only the height changes; position and width are kept through SetBounds.
  SetBounds(bounds);
}

void TskDiagram::PlaceBars() {
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    bars_[i]->setGeometry(0, static_cast<int>(i) * barHeight_, width(), barHeight_);
  }
}

void TskDiagram::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Each resize refits every bar to the new width.
  PlaceBars();
}

void TskDiagram::Describe(QJsonObject& out) const {
  QJsonArray bars;
  for (const TPoloska* bar : bars_) {
    const BarLayout& layout = bar->Layout();
    QJsonObject item;
    item["caption"] = ToQString(bar->caption);
    item["value"] = bar->Value();
    item["x"] = bar->x() + layout.bar.x;
    item["y"] = bar->y() + layout.bar.y;
    // A bar whose value is 0 reports width 0, and a negative layout width is reported as 0.
    item["width"] = bar->Value() != 0 ? std::max(layout.bar.width, 0) : 0;
    item["height"] = layout.bar.height;
    item["color"] = QString::fromStdString(ColorToHtml(bar->barColour));
    item["text"] = bar->ValueText();
    bars.append(item);
  }
  out["bars"] = bars;
  out["maximum"] = maximum_;
  out["barHeight"] = barHeight_;
  out["hint"] = toolTip();
}

}  // namespace folio
