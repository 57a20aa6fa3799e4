// The commands that work on contents trees.

#include "core/base/values.h"
#include "engine/command_table.h"
#include "engine/named_object_command.h"
#include "engine/sk_stract.h"
#include "objects/sk_tree.h"
#include "objects/standard_kinds.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

constexpr OnNamedObject<TSkTree, ObjectKind::Tree> OnTree{};

}  // namespace

void RegisterTreeCommands(CommandTable& table) {
  table.Register("tree_go", [](CommandCall& call) {
    OnTree(call, [](TSkTree& tree, CommandCall& c) {
      tree.setFocus();
      tree.SelectNodeByFile(c.a1);
    });
  });
  table.Register("tree_next",
                 [](CommandCall& call) { OnTree(call, [](TSkTree& tree, CommandCall&) { tree.GoNext(); }); });
  table.Register("tree_prev",
                 [](CommandCall& call) { OnTree(call, [](TSkTree& tree, CommandCall&) { tree.GoPrev(); }); });
  table.Register("tree_back", [](CommandCall& call) {
    OnTree(call, [](TSkTree& tree, CommandCall&) { tree.GoHistory(tree.History().Position() + 1); });
  });
  table.Register("tree_forward", [](CommandCall& call) {
    OnTree(call, [](TSkTree& tree, CommandCall&) { tree.GoHistory(tree.History().Position() - 1); });
  });
  table.Register("tree_go_history", [](CommandCall& call) {
    // The number is converted before the lookup, so a bad one changes nothing.
    const int position = IntFromText(call.a1);
    OnTree(call, [position](TSkTree& tree, CommandCall&) { tree.GoHistory(position); });
  });
  table.Register("tree_expand", [](CommandCall& call) {
    OnTree(call, [](TSkTree& tree, CommandCall&) { tree.ExpandEverything(); });
  });
  // "tree_сollapse" is spelt with the Cyrillic letter с (0xF1 in Windows-1251) in
  // the place of the Latin c; the name with a Latin c is not a tree command.
  table.Register("tree_\xF1ollapse", [](CommandCall& call) {
    OnTree(call, [](TSkTree& tree, CommandCall&) { tree.CollapseEverything(); });
  });
  // Favourites: the selected chapter as "caption=entry" (its action with its file).
  table.Register("tree_add_favorite", [](CommandCall& call) {
    OnTree(call, [](TSkTree& tree, CommandCall& c) {
      const QTreeWidgetItem* node = tree.SelectedNode();
      if (tree.CurrentFile().empty() || node == nullptr) return;
      c.engine.Favorites().Add(FromQString(node->text(0)) + "=" + tree.CurrentEntry());
    });
  });
  table.Register("tree_del_favorite", [](CommandCall& call) {
    OnTree(call, [](TSkTree& tree, CommandCall& c) {
      if (!tree.CurrentFile().empty()) c.engine.Favorites().Delete(tree.CurrentEntry());
    });
  });
  table.Register("tree_show_or_hide", [](CommandCall& call) {
    OnTree(call, [](TSkTree& tree, CommandCall&) { tree.ShowOrHide(); });
  });
}

}  // namespace folio
