#include "objects/sk_image.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "core/base/values.h"
#include "engine/dock.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/control_setup.h"
#include "platform/packed_bitmap.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

const std::string kPictureUnreadable =
    "LoadPicture. \xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xEF\xF0\xEE\xF7\xE8\xF2\xE0\xF2\xFC "
    "\xF0\xE8\xF1\xF3\xED\xEE\xEA ";  // "LoadPicture. Не удалось прочитать рисунок "

Size SizeOf(const QImage& image) { return {image.width(), image.height()}; }

// left := (parent width - width) / 2, top likewise (truncating towards zero). The
// parent is not docked again: only this control moves.
void CentreImage(TSkObject& image) {
  QWidget* widget = image.Widget();
  const QWidget* parent = widget->parentWidget();
  if (parent == nullptr) return;
  const QPoint at((parent->width() - widget->width()) / 2, (parent->height() - widget->height()) / 2);
  if (at != widget->pos()) image.SetBoundsNoDock(QRect(at, widget->size()));
}

double ScaleFromPercent(const std::string& value) { return IntFromText(value) / 100.0; }

}  // namespace

TSkImage::TSkImage(QWidget* parent) : QWidget(parent), TSkObject(this, ObjectKind::Image) {
  TakeInitialBounds(*this);
}

bool TSkImage::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey, key, value)) return true;
  engine_ = &context.engine;
  if (key == "load") {
    LoadPicture(value);
  } else if (key == "scale") {
    SetScaling(BoolFromText(value, false));
  } else if (key == "max_scale") {
    maxScale_ = ScaleFromPercent(value);
  } else if (key == "min_scale") {
    minScale_ = ScaleFromPercent(value);
  } else if (key == "menu") {
    TSkObject* menu = context.engine.GetComponent(value, ObjectKind::PopMenu);
    menu_ = menu != nullptr ? qobject_cast<QMenu*>(menu->Widget()) : nullptr;
  } else if (key == "center") {
    centred_ = BoolFromText(value, false);
    update();
  } else if (key == "move") {
    movesWindow_ = BoolFromText(value, false);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkImage::LoadPicture(const std::string& file) {
  if (file.empty() || file == fileName_) return;
  fileName_ = file;
  bool found = false;
  QImage picture = LoadPackedBitmap(file, found);
  if (picture.isNull()) {
    // A missing file was reported by the lookup; one that is there but does not
    // decode is reported here. The picture shown stays.
    if (found && engine_ != nullptr) engine_->ShowError(kPictureUnreadable + file);
    return;
  }
  fileSize_ = SizeOf(picture);
  FitPicture(picture);
  picture_ = std::move(picture);
  update();
  RelayoutClientParent();
}

std::optional<PictureFit> TSkImage::FitFor(Size picture) const {
  const QWidget* parent = parentWidget();
  if (parent == nullptr) return std::nullopt;
  return FitPictureSize(picture, {parent->width(), parent->height()}, minScale_, maxScale_);
}

bool TSkImage::FitPicture(QImage& picture) {
  if (!scaling_ || picture.isNull()) return false;
  const std::optional<PictureFit> fit = FitFor(SizeOf(picture));
  if (!fit) return false;
  TakeSize(fit->size);
  if (!FitChangesPicture(fit, SizeOf(picture))) return false;
  if (fit->resample) {
    picture =
        picture.scaled(fit->size.width, fit->size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return true;
}

bool TSkImage::NeedsRefit() const {
  if (!isVisible() || !scaling_ || fileSize_.width == 0 || fileSize_.height == 0) return false;
  const std::optional<PictureFit> fit = FitFor(fileSize_);
  return fit.has_value() && fit->size != SizeOf(picture_);
}

void TSkImage::SetScaling(bool on) {
  scaling_ = on;
  if (!on) return;
  QImage copy = picture_;
  if (FitPicture(copy)) {
    picture_ = std::move(copy);
    update();
  }
}

void TSkImage::SuspendScaling() {
  savedScaling_ = scaling_;
  SetScaling(false);
  scalingSuspended_ = true;
}

void TSkImage::ResumeScaling() {
  if (!scalingSuspended_) return;
  scalingSuspended_ = false;
  SetScaling(savedScaling_);
}

void TSkImage::TakeSize(Size size) {
  if (size == Size{width(), height()}) return;
  // Centred at once, so the new size never stands at the old place.
  QPoint at = pos();
  if (const QWidget* parent = parentWidget()) {
    at = QPoint((parent->width() - size.width) / 2, (parent->height() - size.height) / 2);
  }
  SetBoundsNoDock(QRect(at, QSize(size.width, size.height)));
  // Qt holds resize events back for hidden widgets; the new size is handled now.
  SizeChanged();
}

void TSkImage::SizeChanged() {
  if (inSizeChange_) return;
  inSizeChange_ = true;
  CentreImage(*this);
  if (!fileName_.empty() && NeedsRefit()) {
    QImage fresh = LoadPackedBitmap(fileName_);
    // A fit to the file's own size is no change of the file's picture, but it is
    // one of the picture shown (a copy fitted to another size before): shown too.
    const bool changed = FitPicture(fresh);
    if (changed || (!fresh.isNull() && fresh.size() != picture_.size())) {
      picture_ = std::move(fresh);
      update();
    }
    CentreImage(*this);
  }
  inSizeChange_ = false;
}

void TSkImage::RelayoutClientParent() {
  // A parent that fills its own parent lays its children out again for the new
  // picture (its own parent docks it anew).
  QWidget* parent = parentWidget();
  const TSkObject* docked = parent != nullptr ? AsSkObject(parent) : nullptr;
  if (docked == nullptr || docked->Align() != ControlAlign::Client) return;
  if (QWidget* outer = parent->parentWidget()) DockChildren(outer);
  DockChildren(parent);
}

void TSkImage::paintEvent(QPaintEvent* /*event*/) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  QPoint at(0, 0);
  if (centred_) {
    if (picture_.width() < width()) at.setX((width() - picture_.width()) / 2);
    if (picture_.height() < height()) at.setY((height() - picture_.height()) / 2);
  }
  painter.drawImage(at, picture_);
}

void TSkImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SizeChanged();
  // A layout that is still placing this control may put it back where it stood;
  // the centring is repeated once the events of that layout are done.
  // Only the position is corrected: the reference bounds stay those of the
  // centring above, taken with the parent's size of that moment.
  QMetaObject::invokeMethod(
      this,
      [this]() {
        if (const QWidget* parent = parentWidget()) {
          move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
        }
      },
      Qt::QueuedConnection);
}

void TSkImage::mousePressEvent(QMouseEvent* event) {
  if (movesWindow_) {
    // The press belongs to the window, which moves when it allows moving.
    pressed_ = false;
    event->ignore();
    return;
  }
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void TSkImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) Clicked();
}

void TSkImage::contextMenuEvent(QContextMenuEvent* event) {
  if (!menu_) {
    QWidget::contextMenuEvent(event);
    return;
  }
  // Menus open through the platform (a test records them instead).
  if (engine_ != nullptr)
    engine_->Host().Environment().platform.PopupMenu(*menu_, event->globalPos());
  else
    menu_->popup(event->globalPos());
  event->accept();
}

void TSkImage::Describe(QJsonObject& out) const {
  out["file"] = ToQString(fileName_);
  out["picture_width"] = fileSize_.width;
  out["picture_height"] = fileSize_.height;
  out["scale"] = scaling_;
}

}  // namespace folio
