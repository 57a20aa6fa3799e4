#pragma once
// ActionDispatcher: runs an engine's action strings. Each command is looked up in
// the command table and run on the engine's objects; the first command the table
// does not know hands the rest of the string to the host hook. It also turns
// clicks and keys on the engine's objects into the records it dispatches.
//
// A command may hold the rest of its string until its work is over
// (CommandCall::HoldRest): the dispatcher returns, and the rest is dispatched
// when the command says so, from the event loop, with no nested event loop
// that could run other commands in between.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/rhelp_action.h"

namespace folio {

class TSkObject;
class TSkStract;

class ActionDispatcher {
 public:
  using HostHook = std::function<void(const RHelpAction&)>;

  explicit ActionDispatcher(TSkStract& engine) : engine_(engine) {}
  ActionDispatcher(const ActionDispatcher&) = delete;
  ActionDispatcher& operator=(const ActionDispatcher&) = delete;

  // Runs an action string with no position.
  void RunAction(std::string_view action);
  void Dispatch(const RHelpAction& action);
  // The host window's handler of the commands the table does not know; without
  // one they are dropped.
  void SetHostHook(HostHook hook) { hostHook_ = std::move(hook); }
  // The click handler wired to every object: builds the object's record and
  // dispatches it.
  void OnObjectClick(TSkObject& object);
  // The key handler of edit boxes and checked trees.
  void OnObjectKey(TSkObject& object, int qtKey);

 private:
  TSkStract& engine_;
  HostHook hostHook_;
  // Held rests check it before they run: the dispatcher may be gone by then.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace folio
