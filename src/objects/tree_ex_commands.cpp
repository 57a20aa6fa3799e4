// The commands that work on checked trees.

#include "engine/command_table.h"
#include "engine/sk_stract.h"
#include "objects/sk_tree_ex.h"
#include "objects/standard_kinds.h"

namespace folio {
namespace {

// Runs `operation` on the checked tree named by a0 (the lookup reports a missing one).
template <class Operation>
void OnTreeEx(CommandCall& call, Operation operation) {
  if (auto* tree = call.engine.Find<TSkTreeEx>(call.a0, ObjectKind::TreeEx)) operation(*tree, call);
}

}  // namespace

void RegisterTreeExCommands(CommandTable& table) {
  table.Register("treeex_go", [](CommandCall& call) {
    OnTreeEx(call, [](TSkTreeEx& tree, CommandCall& c) {
      tree.setFocus();
      tree.SelectNodeByFile(c.a1);
    });
  });
  table.Register("treeex_next", [](CommandCall& call) { OnTreeEx(call, [](TSkTreeEx& tree, CommandCall&) { tree.GoNext(); }); });
  table.Register("treeex_prev", [](CommandCall& call) { OnTreeEx(call, [](TSkTreeEx& tree, CommandCall&) { tree.GoPrev(); }); });
  table.Register("treeex_check_all", [](CommandCall& call) {
    OnTreeEx(call, [](TSkTreeEx& tree, CommandCall&) { tree.CheckAll(); });
  });
  table.Register("treeex_un_check_all", [](CommandCall& call) {
    OnTreeEx(call, [](TSkTreeEx& tree, CommandCall&) { tree.UncheckAll(); });
  });
  table.Register("treeex_show_or_hide", [](CommandCall& call) {
    OnTreeEx(call, [](TSkTreeEx& tree, CommandCall&) { tree.ShowOrHideTree(); });
  });
}

}  // namespace folio
