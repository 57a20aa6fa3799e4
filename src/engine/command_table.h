#pragma once
// The dispatcher's table of commands. The engine registers its own commands; each
// kind of object registers the commands that work on it when it lands, so a
// command whose kind does not exist yet is unknown and goes to the host.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/describe/action_string.h"
#include "engine/rhelp_action.h"

namespace folio {

class TSkStract;

// One command being run: the engine, the record being dispatched, the parsed
// command and its first two arguments (file-dialog arguments already answered).
struct CommandCall {
  TSkStract& engine;
  const RHelpAction& record;
  const RCommand& command;
  std::string a0;
  std::string a1;
  // Given by the dispatcher; see HoldRest.
  std::function<std::function<void()>()> holdRest = {};

  // For a command whose work ends after it returns (it waits for the event loop,
  // as printing from the web renderer does): the rest of the action string is
  // not run when the command returns but when the function returned here is
  // called (the first call counts). Called before the command returns, it lets
  // the rest run as usual. Never called (the work was dropped), the rest is
  // dropped. Without a dispatcher behind the call, it does nothing.
  std::function<void()> HoldRest() {
    return holdRest ? holdRest() : std::function<void()>([] {});
  }
};

using CommandHandler = std::function<void(CommandCall&)>;

class CommandTable {
 public:
  // Registers (or replaces) the handler of a command name (lower-case).
  void Register(std::string name, CommandHandler handler) { handlers_[std::move(name)] = std::move(handler); }
  const CommandHandler* Find(std::string_view name) const {
    const auto it = handlers_.find(std::string(name));
    return it == handlers_.end() ? nullptr : &it->second;
  }
  // Every registered name, sorted (the manual checker suggests names from them).
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    names.reserve(handlers_.size());
    for (const auto& [name, handler] : handlers_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::unordered_map<std::string, CommandHandler> handlers_;
};

// The engine's own commands: buttons, speed buttons, panels and splitters, the
// window ("form_close", "form_mini", "form_maxi", "form_show"), "run", "help_id",
// "help", "test", "nil", "visible", "enabled", "menu_show" and "menu_del_favore".
void RegisterEngineCommands(CommandTable& table);

}  // namespace folio
