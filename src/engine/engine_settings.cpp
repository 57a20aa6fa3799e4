#include "engine/engine_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <vector>

#include "core/describe/window_position.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

const std::string kRegistryNoPath =
    "WriteReg. \xD3\xEA\xE0\xE6\xE8\xF2\xE5 \xEF\xF3\xF2\xFC \xE2 \xF0\xE5\xE5\xF1\xF2\xF0\xE5 (reg_dat "
    "\xE4\xEB\xFF "
    "form)";  // "WriteReg. Укажите путь в реестре (reg_dat для form)"

}  // namespace

std::string EngineSettings::HostName() const { return FromQString(engine_.Host().objectName()); }

bool EngineSettings::CheckRegistryPath() {
  if (!registryPath_.empty()) return true;
  engine_.ShowError(kRegistryNoPath);
  return false;
}

bool EngineSettings::WriteReg(std::string_view name, std::string_view text) {
  if (!CheckRegistryPath()) return false;
  return engine_.Host().Environment().platform.Settings().Write(registryPath_, name, text);
}

std::string EngineSettings::ReadReg(std::string_view name) {
  if (!CheckRegistryPath()) return {};
  return engine_.Host().Environment().platform.Settings().Read(registryPath_, name).value_or(std::string{});
}

void EngineSettings::SavePosition() {
  const TSkForm& host = engine_.Host();
  // A maximised or minimised window keeps its normal bounds, so it comes back
  // to them when restored.
  const QRect bounds = host.isMaximized() || host.isMinimized() ? host.normalGeometry() : host.geometry();
  WriteReg("pos_" + HostName(), FormatSavedPosition({bounds.y(), bounds.x(), bounds.width(), bounds.height(),
                                                     host.isMaximized()}));
}

void EngineSettings::RestorePosition() {
  TSkForm& host = engine_.Host();
  // A value that does not convert ends the build with the conversion error.
  const std::optional<SavedPosition> saved = ReadSavedPosition(ReadReg("pos_" + HostName()));
  if (!saved) return;
  std::vector<Rect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  const Rect bounds = FitOnScreens({saved->left, saved->top, saved->width > 0 ? saved->width : host.width(),
                                    saved->height > 0 ? saved->height : host.height()},
                                   screens);
  host.SetClientSize(bounds.width, bounds.height);
  host.setGeometry(bounds.x, bounds.y, host.width(), host.height());
  host.positionGiven = true;  // the window opens where it was left, not centred
  host.keepBounds = true;
  if (saved->maximised) host.setWindowState(host.windowState() | Qt::WindowMaximized);
}

}  // namespace folio
