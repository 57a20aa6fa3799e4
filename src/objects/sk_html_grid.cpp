/*
 * Shows a table as HTML in a page view. ApplyKey passes the table settings and the data file to
 * the TGridHtml builder, and RenderTable turns the builder's lines into the page. On the first key
 * of a pass, rendering is switched off. It stays off until AfterKeys, so a section's many keys
 * cause one render, not one per key. LoadTable and SetRenderEnabled both end in RenderTable, which
 * does nothing while rendering is off. Data-file errors go to the platform's messages; the
 * platform is taken from the engine during the key pass.
 */
#include "objects/sk_html_grid.h"

#include <QJsonArray>

#include "core/files/archive.h"
#include "engine/key_values.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/control_setup.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {

TskHtmlGrid::TskHtmlGrid(QWidget* parent) : TSkHtml(parent, ObjectKind::HtmlGrid) {
  Display().SetDefaultBackground(Qt::white);
}

bool TskHtmlGrid::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  // applyingKeys_ marks the pass as begun, so these steps run once per pass; AfterKeys clears it
  // for the next pass.
  if (!applyingKeys_) {
    // The engine's key pass: the table is rendered once, after the last key.
    applyingKeys_ = true;
    renderEnabled_ = false;
    platform_ = &context.engine.Host().Environment().platform;
    SetPlatform(platform_);  // shell calls and messages; OnAction stays unset
  }
  if (ApplySharedKey(*this, kAnchorKey, key, value)) return true;
  if (key == "width_table") {
    builder_.tableWidth = IntFromText(value);
  } else if (key == "height_table") {
    builder_.tableHeight = IntFromText(value);
  } else if (key == "center") {
    centre_ = BoolFromText(value, false);
  } else if (key == "load") {
    const TPack pack(value);
    // A file the lookup does not find is skipped here. During the key pass, the render that
    // LoadTable asks for is held back until AfterKeys.
    if (pack.Found()) LoadTable(value, pack.Bytes());
  } else if (key == "line" || key == "row") {
    const int count = IntFromText(value);
    // A false return means the builder refused the count; the error is prefixed with this object's
    // name.
    const bool done = key == "line" ? builder_.SetRowCount(count) : builder_.SetColumnCount(count);
    if (!done) context.engine.ShowError(Name() + ": " + TableTooLargeDetail());
  } else if (key == "color_bordur") {
    builder_.borderColour = value;
  } else if (key == "color_even") {
    builder_.evenColour = value;
  } else if (key == "color_noteven") {
    builder_.oddColour = value;
  } else if (key == "color_line") {
    builder_.alternateByRows = BoolFromText(value, true);
  } else if (key == "size_bordur") {
    builder_.cellSpacing = IntFromText(value);
  } else if (key == "font_name") {
    Display().SetDefaultFontFace(Text(value));
  } else if (key == "font_size") {
    Display().SetDefaultFontSize(IntFromText(value));
  } else if (key == "width_one_row") {
    builder_.firstColumnWidth = IntFromText(value);
  } else if (key == "width_row") {
    builder_.columnWidth = IntFromText(value);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TskHtmlGrid::AfterKeys(KeyContext& /*context*/) {
  applyingKeys_ = false;
  SetRenderEnabled(true);
}

void TskHtmlGrid::SetRenderEnabled(bool enabled) {
  renderEnabled_ = enabled;
  RenderTable();
}

// Until the first key pass no platform is known, so a report made before then is dropped.
void TskHtmlGrid::Report(const std::string& message) {
  if (platform_ != nullptr) platform_->Messages().ShowMessage(MessageKind::Error, message);
}

void TskHtmlGrid::LoadTable(std::string_view name, std::string_view bytes) {
  if (const std::optional<DataFileProblem> problem = builder_.LoadTableBytes(bytes)) {
    Report(DataFileMessage(name, *problem));
  }
  RenderTable();
}

void TskHtmlGrid::RenderTable() {
  if (!renderEnabled_) return;
  // renders_ counts only the renders that reached the view, so RenderCount shows how often the key
  // pass and later loads rendered.
  ++renders_;
  const std::vector<std::string>& lines = builder_.BuildHtml();
  if (centre_) {
    std::string text;
    // Centred output is joined with CR LF into one text for LoadCentered, instead of being loaded
    // line by line.
    for (const std::string& line : lines) text += line + "\r\n";
    LoadCentered(text, "center");
  } else {
    LoadLines(lines);
  }
  SyncBars();
}

void TskHtmlGrid::Describe(QJsonObject& out) const {
  std::string html;
  for (const std::string& line : builder_.OutputLines()) html += line + "\n";
  out["html"] = ToQString(html);
  out["rows"] = builder_.Rows();
  out["columns"] = builder_.Columns();
  out["centre"] = centre_;
}

}  // namespace folio
