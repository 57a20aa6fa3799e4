/*
 * Splits an action string into commands at "//", and each command into a lower-cased name and its
 * "*"-separated arguments. Every command keeps the unparsed rest of the string after it, so it can
 * be handed on. OpenFileFilter turns an "open_file(...)" argument into a file-dialog filter.
 */
#include "core/describe/action_string.h"

#include <utility>

#include "core/base/cp1251.h"
#include "core/base/strings.h"

namespace folio {
namespace {

constexpr std::string_view kCommandSeparator = "//";
constexpr std::string_view kArgumentSeparator = "*";
constexpr std::string_view kOpenFileWord = "open_file";

// Takes the list by value because SplitFirst consumes it; the loop ends once the list is used up,
// and empty items (from "**" or a trailing "*") are dropped.
std::vector<std::string> NonEmptyItems(std::string list) {
  std::vector<std::string> items;
  while (!list.empty()) {
    std::string item = SplitFirst(list, kArgumentSeparator);
    if (!item.empty()) items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

TSkCommand::TSkCommand(std::string_view action) {
  std::string remainder(action);
  do {
    std::string text = SplitFirst(remainder, kCommandSeparator);
    const std::string name = SplitFirst(text, kArgumentSeparator);
    // In a do-while, continue still tests the condition, so a skipped empty name does not stop the
    // parse of the remainder.
    if (name.empty()) continue;
    RCommand command;
    command.Name = LowerCp1251(name);
    command.Args = NonEmptyItems(text);
    // Args was built from a copy of text, so moving text into Params afterwards is in order.
    command.Params = std::move(text);
    // For "a*x//b*y" command a gets Rest "b*y" and command b gets Rest "".
    command.Rest = remainder;
    commands_.push_back(std::move(command));
  } while (!remainder.empty());
}

std::string TSkCommand::CommandText(std::size_t i) const {
  const RCommand& command = commands_.at(i);
  std::string text = command.Name;
  for (const std::string& argument : command.Args) {
    text += kArgumentSeparator;
    text += argument;
  }
  return text;
}

std::string TSkCommand::HandOverText(std::size_t i) const {
  std::string text = CommandText(i);
  const std::string& rest = commands_[i].Rest;
  if (!rest.empty()) {
    text += kCommandSeparator;
    text += rest;
  }
  return text;
}

std::string TSkCommand::ArgumentAt(std::size_t i, std::size_t n) const {
  // Checked first so that a bad command index gives an empty argument instead of a throw.
  if (i >= commands_.size()) return {};
  const std::vector<std::string>& args = commands_[i].Args;
  return n < args.size() ? args[n] : std::string{};
}

std::optional<std::string> OpenFileFilter(std::string_view argument) {
  const std::string lower = LowerCp1251(argument);
  const std::size_t open = lower.find('(');
  // With no "(" the substr takes the whole text, so "open_file" alone matches, while "open_files"
  // does not.
  if (std::string_view(lower).substr(0, open) != kOpenFileWord) return std::nullopt;
  if (open == std::string::npos) return "*";
  const std::size_t close = lower.find(')', open + 1);
  // For "open_file(.txt)": open is 9 and close is 14, so length is 14-9-1 = 4 and the filter is
  // "*.txt".
  const std::size_t length = close == std::string::npos ? std::string::npos : close - open - 1;
  return "*" + lower.substr(open + 1, length);
}

}  // namespace folio
