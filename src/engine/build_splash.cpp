#include "engine/build_splash.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QProgressBar>
#include <optional>
#include <string>

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "core/base/values.h"
#include "core/files/disk_files.h"
#include "core/files/paths.h"
#include "engine/splash_window.h"

namespace folio {
namespace {

QPixmap LoadSplashPicture(std::string_view file) {
  const std::optional<std::string> native = FindDiskFile(ProgramPath(file));
  if (!native) return {};
  const bool jpeg = LowerCp1251(file).ends_with(".jpg");
  return QPixmap(QString::fromStdString(*native), jpeg ? "JPEG" : nullptr);
}

}  // namespace

BuildSplash::BuildSplash() = default;
BuildSplash::~BuildSplash() = default;

void BuildSplash::StepProgress() {
  if (!window_ || window_->Bar() == nullptr) return;
  QProgressBar* bar = window_->Bar();
  const int next = bar->value() + progressStep_;
  bar->setValue(next > 100 ? progressStep_ : next);
}

void BuildSplash::Show(std::string_view value) {
  progressStep_ = 1;
  const std::string file = GetStarItem(value, 1);
  const QPixmap picture = LoadSplashPicture(file);
  if (picture.isNull()) return;  // a picture that cannot be read shows no splash
  if (!window_) window_ = std::make_unique<SplashWindow>(picture);
  if (value.size() > file.size()) {
    window_->CreateBar();
    std::optional<int> numbers[5];
    for (int i = 0; i < 5; ++i) {
      numbers[i] = TryIntFromText(GetStarItem(value, i + 2));
      if (!numbers[i]) break;
    }
    if (numbers[0]) progressStep_ = *numbers[0];
    QRect bounds = window_->Bar()->geometry();
    if (numbers[1]) bounds.moveLeft(*numbers[1]);
    if (numbers[2]) bounds.moveTop(*numbers[2]);
    if (numbers[3]) bounds.setWidth(*numbers[3]);
    if (numbers[4]) bounds.setHeight(*numbers[4]);
    window_->Bar()->setGeometry(bounds);
  }
  window_->show();
  QCoreApplication::processEvents();
}

void BuildSplash::Close() { window_.reset(); }

void BuildSplash::BuildEnded() {
  if (closeAtEnd_) {
    Close();
  } else if (window_ && window_->Bar() != nullptr) {
    window_->Bar()->setValue(window_->Bar()->maximum());
  }
}

}  // namespace folio
