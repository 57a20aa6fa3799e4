#pragma once
// ObjectRegistry: the objects one engine has created, in creation order and by
// kind, and the lookups by name and by command over them. Entries whose widget
// has gone (deleted by Qt with its parent) are skipped by every lookup.

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object_kind.h"

namespace folio {

class TSkObject;

class ObjectRegistry {
 public:
  // `reportMissing` hears the message of a lookup by name that found nothing, and
  // the name looked for.
  using MissingListener = std::function<void(std::string_view message, std::string_view name)>;
  explicit ObjectRegistry(MissingListener reportMissing);
  ~ObjectRegistry() = default;
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  // Lists a created object (before its keys are applied).
  void Add(TSkObject& object);
  // Deletes every object still alive, the last created first, and empties the lists.
  void DeleteAll();

  // Lookups by name (without regard to case, first created wins). A miss is
  // reported ("GetControl. Не найден контрол: " / "GetComponent. ...").
  TSkObject* GetControl(std::string_view name) const;
  TSkObject* GetComponent(std::string_view name, ObjectKind kind) const;
  template <class T>
  T* Find(std::string_view name, ObjectKind kind) const {
    return dynamic_cast<T*>(GetComponent(name, kind));
  }
  // Quiet lookups used by commands that look for their controls: the combo box
  // whose action's command is `command`, and the speed button whose action has
  // that command and, unless `arguments` is empty, those arguments.
  TSkObject* ComboBoxByCommand(std::string_view command) const;
  TSkObject* SpeedButtonByCommand(std::string_view command, std::string_view arguments) const;

  // Every object in creation order, and the objects of one kind.
  std::vector<TSkObject*> AllObjects() const;
  std::vector<TSkObject*> ObjectsOf(ObjectKind kind) const;

 private:
  struct Entry {
    QPointer<QWidget> widget;
    TSkObject* object;
  };

  const std::vector<Entry>& ListOf(ObjectKind kind) const { return byKind_[static_cast<std::size_t>(kind)]; }
  static TSkObject* FindIn(const std::vector<Entry>& list, std::string_view name);

  MissingListener reportMissing_;
  std::vector<Entry> all_;
  std::array<std::vector<Entry>, kObjectKindCount> byKind_;
};

}  // namespace folio
