// Parses arbitrary bytes as an action string and reads every command back the
// way the dispatcher and the host windows do.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/describe/action_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view action(reinterpret_cast<const char*>(data), size);
  const folio::TSkCommand parsed(action);

  for (std::size_t i = 0; i < parsed.Count(); ++i) {
    const folio::RCommand& command = parsed.Command(i);
    if (command.Name.empty()) __builtin_trap();
    const std::string text = parsed.CommandText(i);
    const std::string handOver = parsed.HandOverText(i);
    // The hand-over text starts with the command text and ends with the rest.
    if (handOver.compare(0, text.size(), text) != 0) __builtin_trap();
    if (!command.Rest.empty() && !std::string_view(handOver).ends_with(command.Rest)) __builtin_trap();
    for (std::size_t n = 0; n <= command.Args.size(); ++n) {
      const std::string argument = parsed.ArgumentAt(i, n);
      if (n < command.Args.size() && argument.empty()) __builtin_trap();
      (void)folio::OpenFileFilter(argument);
    }
    // Parsing a command's own text gives the same command back.
    const folio::TSkCommand again(text);
    if (again.Count() != 1 || again.Command(0).Args != command.Args) __builtin_trap();
  }
  (void)parsed.ArgumentAt(parsed.Count(), 0);
  (void)folio::OpenFileFilter(action);
  return 0;
}
