#pragma once
// TSkGif: the "gif" kind, an animated GIF read from the file's bytes through the
// archive lookup, playing as soon as it is loaded.
//
// Keys: "anchor"; "load" (a name that is not empty and differs from the current
// one becomes the current name, and its animation replaces the one shown; bytes
// that are not a GIF leave the animation shown). A press on it moves the window
// when the window allows moving.

#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <string>

#include "engine/sk_object.h"

namespace folio {

class TSkGif : public QLabel, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkGif(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void Describe(QJsonObject& out) const override;

  void LoadAnimation(const std::string& file);
  const std::string& FileName() const { return fileName_; }
  QMovie* Animation() const { return movie_; }

 private:
  std::string fileName_;
  QPointer<QMovie> movie_;
};

}  // namespace folio
