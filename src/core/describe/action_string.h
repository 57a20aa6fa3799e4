#pragma once
// Action strings: the small command language of description files.
//
// An action string is a list of commands separated by "//"; inside a command
// the name and its arguments are separated by "*". There is no quoting and no
// trimming: blanks belong to the name or argument they stand in, and an
// argument can hold neither "*" nor "//". Names are lower-cased by the
// Windows-1251 table; arguments keep their case. Empty arguments are dropped,
// and commands with an empty name ("//" at the start, "//" twice in a row, or
// a leading "*") are skipped.
//
//   "HTML_Load*Main*Page.htm//html_go_top*h1"
//     -> html_load (Main, Page.htm), Rest "html_go_top*h1"
//     -> html_go_top (h1), Rest ""

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

// One parsed command.
struct RCommand {
  std::string Name;               // lower-cased
  std::string Params;             // everything after the name's first "*", unchanged
  std::vector<std::string> Args;  // the non-empty "*"-separated items of Params
  std::string Rest;               // the action string after this command's "//", unparsed
};

// An action string split into commands, parsed when constructed.
class TSkCommand {
 public:
  explicit TSkCommand(std::string_view action);

  std::size_t Count() const { return commands_.size(); }

  // Command i (0-based); throws std::out_of_range past the end.
  const RCommand& Command(std::size_t i) const { return commands_.at(i); }
  const std::vector<RCommand>& Commands() const { return commands_; }

  // The name of command i followed by "*" and each argument: the command
  // rebuilt without the empty arguments. Throws std::out_of_range past the end.
  std::string CommandText(std::size_t i) const;

  // What a host window receives for command i: CommandText(i), then "//" and
  // the unparsed rest when there is one. Throws std::out_of_range past the end.
  std::string HandOverText(std::size_t i) const;

  // Argument n (0-based, counted among the non-empty ones) of command i, as
  // written; empty past the last argument or past the last command.
  std::string ArgumentAt(std::size_t i, std::size_t n) const;

 private:
  std::vector<RCommand> commands_;
};

// The file-dialog filter an argument asks for: when the argument's lower-cased
// text up to its first "(" is "open_file", the filter is "*" followed by the
// lower-cased text after "(" up to the next ")" (up to the end when no ")"
// follows); "open_file" without parentheses gives "*". Any other argument
// gives nullopt and is used as written.
std::optional<std::string> OpenFileFilter(std::string_view argument);

}  // namespace folio
