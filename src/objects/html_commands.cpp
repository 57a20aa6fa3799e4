// The commands that work on page views ("html_*"). The first argument names the
// view among the engine's "html" objects; a missing view is reported by the
// lookup and the command does nothing else.

#include "core/base/values.h"
#include "engine/command_table.h"
#include "engine/sk_stract.h"
#include "objects/sk_html.h"
#include "objects/standard_kinds.h"

namespace folio {
namespace {

TSkHtml* View(CommandCall& call) { return call.engine.Find<TSkHtml>(call.a0, ObjectKind::Html); }

// Shows history entry `index`; the tree follows the page shown even when the
// index lies beyond either end (the page stays then).
void GoToHistoryEntry(CommandCall& call, int index) {
  TSkHtml* view = View(call);
  if (view == nullptr) return;
  PageView& display = view->Display();
  display.SetHistoryIndex(index);
  view->SelectTreeNode(display.CurrentFile());
}

// Steps the history by `step` (+1 is one page older).
void StepHistory(CommandCall& call, int step) {
  if (TSkHtml* view = View(call)) GoToHistoryEntry(call, view->Display().History().Index() + step);
}

}  // namespace

void RegisterHtmlCommands(CommandTable& table) {
  table.Register("html_load", [](CommandCall& call) {
    if (TSkHtml* view = View(call)) {
      view->SelectTreeNode(call.a1);
      view->LoadPage(call.a1);
    }
  });
  table.Register("html_back", [](CommandCall& call) { StepHistory(call, +1); });
  table.Register("html_forward", [](CommandCall& call) { StepHistory(call, -1); });
  table.Register("html_go_history", [](CommandCall& call) { GoToHistoryEntry(call, IntFromText(call.a1)); });
  table.Register("html_go_top", [](CommandCall& call) {
    if (TSkHtml* view = View(call)) view->SetDocPosition(0);
  });
  table.Register("html_copy", [](CommandCall& call) {
    if (TSkHtml* view = View(call)) view->Display().CopySelection();
  });
  table.Register("html_sel_all", [](CommandCall& call) {
    if (TSkHtml* view = View(call)) {
      view->Display().Widget().setFocus();
      view->Display().SelectAllText();
    }
  });
}

}  // namespace folio
