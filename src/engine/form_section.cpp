#include "engine/form_section.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QToolTip>
#include <optional>
#include <vector>

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "core/base/values.h"
#include "core/files/disk_files.h"
#include "core/files/ini_file.h"
#include "core/files/paths.h"
#include "engine/build_error.h"
#include "engine/build_report.h"
#include "engine/build_splash.h"
#include "engine/engine_settings.h"
#include "engine/key_values.h"
#include "engine/sk_form.h"
#include "engine/sk_skin.h"
#include "engine/sk_stract.h"
#include "platform/qt_text.h"

namespace folio {

// The window takes the form section in the two passes every object takes (see
// TSkStract::SetProperty): the keys every kind takes, from the last key to the
// first, then the kind's own keys, from the first to the last. The window's own
// keys include its bounds and visibility again, so "top", "left", "width",
// "height" and "visible" are applied in both passes, each time through
// ApplyWindowKey. Only the first pass marks the position as given (the window is
// then not centred when first shown). The second pass applies them in file order
// among the frame keys ("dialog", "size", "hide_caption", "min_width"...), which
// can change the window's frame and size, so the bounds end as the author wrote
// them; and every bounds change runs the window's size hooks, so folding the two
// passes into one would change what the screen goes through while it is built.
void FormSection::Apply(std::size_t section) {
  engine_.Splash().StepProgress();
  TSkForm& host = engine_.Host();
  const IniFile& ini = engine_.Ini();
  BuildReport& report = engine_.Report();
  const std::vector<std::string> keys = ini.KeyNamesAt(section);
  // "type" names the form and "color" is read when its page is made.
  std::vector<bool> taken(keys.size(), false);
  for (std::size_t i = keys.size(); i-- > 0;) {
    const std::string key = LowerCp1251(keys[i]);
    const std::string value = ini.ReadStringAt(section, keys[i], "");
    report.SetKey(keys[i]);
    taken[i] = true;
    if (ApplyWindowKey(key, value)) {
      if (key == "top" || key == "left") host.positionGiven = true;
    } else if (key == "enabled") {
      host.setEnabled(BoolFromText(value, true));
    } else if (key == "cursor") {
      ApplyCursorKey(host, value);
    } else {
      taken[i] = key == "type" || key == "color";
    }
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    report.SetKey(keys[i]);
    if (ApplyFormKey(LowerCp1251(keys[i]), ini.ReadStringAt(section, keys[i], ""))) taken[i] = true;
  }
  report.SetKey({});
  report.ReportKeysNotTaken(section, keys, taken);
}

bool FormSection::ApplyWindowKey(std::string_view key, const std::string& value) {
  TSkForm& host = engine_.Host();
  if (key == "top") {
    host.move(host.x(), IntFromText(value));
  } else if (key == "left") {
    host.move(IntFromText(value), host.y());
  } else if (key == "width") {
    host.SetClientSize(IntFromText(value), host.height());
  } else if (key == "height") {
    host.SetClientSize(host.width(), IntFromText(value));
  } else if (key == "visible") {
    host.setVisible(BoolFromText(value, true));
  } else {
    return false;
  }
  return true;
}

bool FormSection::ApplyFormKey(std::string_view key, const std::string& value) {
  TSkForm& host = engine_.Host();
  if (ApplyWindowKey(key, value)) return true;
  if (key == "caption") {
    host.setWindowTitle(Text(value));
  } else if (key == "title") {
    QGuiApplication::setApplicationDisplayName(Text(value));
  } else if (key == "but_help") {
    host.helpAction = value;
    host.SetHelpButton(true);
  } else if (key == "save_pos") {
    engine_.Settings().SetKeepsPosition(BoolFromText(value, false));
  } else if (key == "min_width") {
    host.SetMinimumClientSize(IntFromText(value), host.MinimumClientHeight());
  } else if (key == "min_height") {
    host.SetMinimumClientSize(host.MinimumClientWidth(), IntFromText(value));
  } else if (key == "dialog") {
    host.SetDialogFrame(BoolFromText(value, false));
  } else if (key == "splash") {
    engine_.Splash().Show(value);
  } else if (key == "action") {
    host.startAction = value;
  } else if (key == "reg_dat") {
    engine_.Settings().SetRegistryPath(value);
  } else if (key == "size") {
    host.SetSizeable(BoolFromText(value, true));
  } else if (key == "moving") {
    host.moving = BoolFromText(value, false);
  } else if (key == "esc_close") {
    host.escClose = BoolFromText(value, false);
  } else if (key == "splash_close_auto") {
    engine_.Splash().SetClosesAtEnd(BoolFromText(value, true));
  } else if (key == "hint_color" || key == "hint_font_color") {
    QPalette palette = QToolTip::palette();
    palette.setColor(key == "hint_color" ? QPalette::ToolTipBase : QPalette::ToolTipText,
                     ToQColor(ColorFromText(value)));
    QToolTip::setPalette(palette);
  } else if (key == "message_font") {
    ApplyFontKeyTo(host.messageFont, &messageFontColor_, value);
  } else if (key == "help_id") {
    helpTopic_ = value;
  } else if (key == "effect") {
    host.effect = value;
  } else if (key == "language") {
    // The viewer reads the start screen's key before it builds any window (Qt's
    // dialogs follow it too); a screen built on its own, as the tools build
    // screens, takes it here.
    host.Environment().readerLanguage = ReaderLanguageFromKey(value);
  } else if (key == "but_max") {
    host.maxButtons += GetStarItem(value, 1) + ";";
    host.normalButtons += GetStarItem(value, 2) + ";";
  } else if (key == "hide_caption") {
    host.SetHideCaption(BoolFromText(value, true));
  } else if (key == "ico") {
    const std::string path = ProgramPath(value);
    const std::optional<std::string> native = FindDiskFile(path);
    const QIcon icon(native ? QString::fromStdString(*native) : QString());
    if (!native || icon.isNull() || icon.availableSizes().isEmpty()) {
      throw BuildError("Cannot open file \"" + path + "\"");
    }
    QApplication::setWindowIcon(icon);
    host.setWindowIcon(icon);
  } else if (key == "skin") {
    const std::string file = GetStarItem(value, 1);
    const std::string themeObject = GetStarItem(value, 2);
    const std::string path = ProgramPath(file);
    TSkSkin& skins = engine_.Skins();
    if (skins.AddSkin(path)) {
      if (const ThemeLink* link = skins.FindLink(path)) host.setStyleSheet(link->styleSheet);
    }
    if (!themeObject.empty()) host.setProperty("skin", Text(themeObject));
  } else {
    return false;
  }
  return true;
}

}  // namespace folio
