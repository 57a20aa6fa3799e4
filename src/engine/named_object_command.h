#pragma once
// Commands that work on one object named by their first argument ("tree_next*tree",
// "media_play*player"): the object is looked up by name and kind on the command's
// own screen (a missing one is reported by the lookup, and the command then does
// nothing), and the operation runs on it.
//
//   constexpr OnNamedObject<TSkTree, ObjectKind::Tree> OnTree{};
//   OnTree(call, [](TSkTree& tree, CommandCall&) { tree.GoNext(); });

#include "engine/command_table.h"
#include "engine/object_kind.h"
#include "engine/sk_stract.h"

namespace folio {

template <class T, ObjectKind Kind>
struct OnNamedObject {
  template <class Operation>
  void operator()(CommandCall& call, Operation operation) const {
    if (auto* object = call.engine.Find<T>(call.a0, Kind)) operation(*object, call);
  }
};

}  // namespace folio
