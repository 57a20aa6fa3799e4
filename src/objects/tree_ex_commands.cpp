// The commands that work on checked trees.

#include "engine/command_table.h"
#include "engine/named_object_command.h"
#include "engine/sk_stract.h"
#include "objects/sk_tree_ex.h"
#include "objects/standard_kinds.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

constexpr OnNamedObject<TSkTreeEx, ObjectKind::TreeEx> OnTreeEx{};

}  // namespace

void RegisterTreeExCommands(CommandTable& table) {
  table.Register("treeex_go", [](CommandCall& call) {
    OnTreeEx(call, [](TSkTreeEx& tree, CommandCall& c) {
      tree.setFocus();
      tree.SelectNodeByFile(c.a1);
    });
  });
  table.Register("treeex_next", [](CommandCall& call) {
    OnTreeEx(call, [](TSkTreeEx& tree, CommandCall&) { tree.GoNext(); });
  });
  table.Register("treeex_prev", [](CommandCall& call) {
    OnTreeEx(call, [](TSkTreeEx& tree, CommandCall&) { tree.GoPrev(); });
  });
  table.Register("treeex_check_all", [](CommandCall& call) {
    OnTreeEx(call, [](TSkTreeEx& tree, CommandCall&) { tree.CheckAll(); });
  });
  table.Register("treeex_un_check_all", [](CommandCall& call) {
    OnTreeEx(call, [](TSkTreeEx& tree, CommandCall&) { tree.UncheckAll(); });
  });
  // The favourite is the focused item's caption and its bare file (not the action
  // with the file in it, as the contents tree's).
  table.Register("treeex_add_favorite", [](CommandCall& call) {
    OnTreeEx(call, [](TSkTreeEx& tree, CommandCall& c) {
      const std::string file = tree.CurrentFile();
      if (!file.empty()) c.engine.Favorites().Add(FromQString(tree.currentItem()->text(0)) + "=" + file);
    });
  });
  table.Register("treeex_show_or_hide", [](CommandCall& call) {
    OnTreeEx(call, [](TSkTreeEx& tree, CommandCall&) { tree.ShowOrHideTree(); });
  });
}

}  // namespace folio
