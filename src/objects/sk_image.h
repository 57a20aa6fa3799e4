#pragma once
// TSkImage: the "image" kind, a BMP or JPEG picture read through the archive
// lookup, optionally fitted to its parent between a minimum and a maximum scale
// (core/picture_fit.h), with its own commands: load, show or hide, save as JPEG,
// make the desktop wallpaper (image_commands.cpp).
//
// Keys, applied in the order of the section: "action" (run on a click), "anchor",
// "load" (LoadPicture), "scale" (SetScaling, default false: "scale" after "load"
// fits the picture already shown), "max_scale" and "min_scale" (percent, stored
// as factors for the next fit), "menu" (the context menu, a "pop_menu" object),
// "center" (a picture smaller than the control is drawn centred, default false),
// "move" (default false: a left press moves the window, when it allows moving,
// instead of clicking the image).
//
// Whenever the control's size changes it is centred in its parent; then, when a
// file is shown and NeedsRefit holds, the picture is fitted again from the file,
// so repeated resizing loses no quality and a resize that does not change the
// fitted size reads nothing.

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

#include "core/base/geometry.h"
#include "core/kinds/picture_fit.h"
#include "engine/sk_object.h"

namespace folio {

class TSkStract;

class TSkImage : public QWidget, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkImage(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void Describe(QJsonObject& out) const override;
  void SuspendScaling() override;
  void ResumeScaling() override;

  // Reads FILE through the lookup and shows it (fitted when scaling is on); an
  // empty name or the name shown now (compared exactly) does nothing. A picture
  // that cannot be read leaves the picture shown, under the new name.
  void LoadPicture(const std::string& file);
  // Fits `picture` to the parent; returns whether it changed. With a fit the
  // control takes the fitted size.
  bool FitPicture(QImage& picture);
  // Whether a refit from the file would show another size than the picture shown.
  bool NeedsRefit() const;
  void SetScaling(bool on);

  const std::string& FileName() const { return fileName_; }
  Size FileSize() const { return fileSize_; }
  const QImage& Picture() const { return picture_; }
  bool Scaling() const { return scaling_; }
  double MinScale() const { return minScale_; }
  double MaxScale() const { return maxScale_; }
  bool Centred() const { return centred_; }
  bool MovesWindow() const { return movesWindow_; }
  QMenu* ContextMenu() const { return menu_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::optional<PictureFit> FitFor(Size picture) const;
  void SizeChanged();
  void TakeSize(Size size);
  void RelayoutClientParent();

  std::string fileName_;
  Size fileSize_;
  QImage picture_;
  bool scaling_ = false;
  double minScale_ = 0;
  double maxScale_ = 0;
  bool scalingSuspended_ = false;
  bool savedScaling_ = false;
  bool centred_ = false;
  bool movesWindow_ = false;
  bool pressed_ = false;
  bool inSizeChange_ = false;
  QPointer<QMenu> menu_;
  TSkStract* engine_ = nullptr;  // the engine whose keys made the image (errors go there)
};

}  // namespace folio
