#pragma once
// The factory's table: for every object kind, the function that makes its widget.
// The objects layer fills it (kinds built later replace what was there), so the
// engine creates objects without knowing their classes.

#include <array>
#include <functional>

#include "engine/object_kind.h"

class QWidget;

namespace folio {

class TSkObject;

class KindRegistry {
 public:
  // Makes the object with `parent` as its parent widget; the parent owns it.
  using Creator = std::function<TSkObject*(QWidget* parent)>;

  void Register(ObjectKind kind, Creator creator) {
    creators_[static_cast<std::size_t>(kind)] = std::move(creator);
  }
  const Creator& CreatorOf(ObjectKind kind) const { return creators_[static_cast<std::size_t>(kind)]; }
  bool Has(ObjectKind kind) const { return static_cast<bool>(CreatorOf(kind)); }

 private:
  std::array<Creator, kObjectKindCount> creators_{};
};

}  // namespace folio
