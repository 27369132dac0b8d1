// skiagraf-cli: the headless front end over the core, for scripting and tests.
#include <iostream>
#include <string>
#include <vector>

#include "base/UserInterface.h"
#include "cli/Cli.h"

namespace {

// Dispatches the first argument to a command in the Commands() registry, and prints the usage to
// stderr with status 2 when the argument is missing or unknown. A --help or -h anywhere after the
// command prints that command's help instead of running it. While the command runs, a
// StderrUserInterface is installed through ScopedUserInterface and is flushed afterwards.
void PrintUsage(std::ostream& out) {
  out << "Usage: skiagraf-cli COMMAND [OPTIONS]\n"
         "       skiagraf-cli COMMAND --help\n\n"
         "Sundial design and sun position from the command line. Angles in degrees;\n"
         "longitudes and zone meridians east of Greenwich negative, latitudes south\n"
         "negative.\n\nCommands:\n";
  // Names are padded to a 10-character column; a name of 10 or more characters gets a single
  // space.
  for (const auto& [name, command] : skiagraf::cli::Commands())
    out << "  " << name << std::string(name.size() < 10 ? 10 - name.size() : 1, ' ') << command.summary << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintUsage(std::cerr);
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintUsage(std::cout);
    return 0;
  }
  const auto& commands = skiagraf::cli::Commands();
  auto it = commands.find(args[0]);
  if (it == commands.end()) {
    std::cerr << "skiagraf-cli: unknown command '" << args[0] << "'\n\n";
    PrintUsage(std::cerr);
    return 2;
  }
  std::vector<std::string> rest(args.begin() + 1, args.end());
  for (const auto& a : rest) {
    if (a == "--help" || a == "-h") {
      std::cout << it->second.help;
      return 0;
    }
  }
  // Messages the core would show in a box go to stderr; questions are answered "No".
  skiagraf::StderrUserInterface ui;
  skiagraf::ScopedUserInterface scoped(ui);
  const int status = it->second.run(rest, std::cout, std::cerr);
  ui.Flush();
  return status;
}
