/*
 * Keeps the table of subcommands and splits a subcommand's arguments into valued options, flags,
 * repeatable options and plain words. Each command file registers itself into a map held by a
 * function-local static. Parse then fills the Options maps that Value, Values and Has read back,
 * and ends by checking through FileClash that no output file is also named by another file option.
 */
#include "cli/Cli.h"

#include <algorithm>
#include <utility>

#include "model/TextFile.h"

namespace skiagraf::cli {

namespace {
// A function-local static is built on first use, so registrations made from other files' static
// initialisers find it ready whatever order those files are initialised in.
std::map<std::string, Command>& Registry() {
  static std::map<std::string, Command> registry;
  return registry;
}
}  // namespace

bool RegisterCommand(Command command) {
  std::string name = command.name;
  // A second command with the same name replaces the first.
  Registry()[name] = std::move(command);
  return true;
}

const std::map<std::string, Command>& Commands() { return Registry(); }

bool Options::Parse(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                    const std::vector<std::string>& flags, std::string& error, size_t maxWords,
                    const std::vector<std::string>& repeatable) {
  auto contains = [](const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  // A second value would silently replace the first one.
  auto once = [&](const std::string& name) {
    if (!Has(name)) return true;
    error = "option " + name + " is given twice";
    return false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only text longer than "--" is an option, so "--" alone and single-dash text other than -o
    // are words; "--lat=47" splits into name and inline value.
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      std::string name = a;
      std::optional<std::string> inline_value;
      if (auto eq = a.find('='); eq != std::string::npos) {
        name = a.substr(0, eq);
        inline_value = a.substr(eq + 1);
      }
      // Valued options and flags may appear once; repeatable ones are collected in order without
      // this check.
      if ((contains(valued, name) || contains(flags, name)) && !once(name)) return false;
      if (contains(repeatable, name)) {
        if (inline_value) {
          repeated_[name].push_back(*inline_value);
        } else if (i + 1 < args.size()) {
          repeated_[name].push_back(args[++i]);
        } else {
          error = "option " + name + " needs a value";
          return false;
        }
      } else if (contains(valued, name)) {
        if (inline_value) {
          values_[name] = *inline_value;
        } else if (i + 1 < args.size()) {
          values_[name] = args[++i];
        } else {
          error = "option " + name + " needs a value";
          return false;
        }
      } else if (contains(flags, name) && !inline_value) {
        flags_[name] = true;
      } else {
        error = "unknown option " + name;
        return false;
      }
    } else if (a == "-o" && contains(valued, "-o")) {
      if (!once("-o")) return false;
      if (i + 1 >= args.size()) {
        error = "option -o needs a value";
        return false;
      }
      values_["-o"] = args[++i];
    } else {
      // Words beyond maxWords are refused, naming the first extra one.
      if (words_.size() >= maxWords) {
        error = "unexpected argument '" + a + "'";
        return false;
      }
      words_.push_back(a);
    }
  }
  // Parsing succeeds only when no two file options name the same file.
  error = FileClash(*this);
  return error.empty();
}

const std::vector<FileOption>& FileOptions() {
  static const std::vector<FileOption> options = {
      {"--settings", false, "the design"},
      {"--horizon", false, "the horizon profile"},
      {"--asc", false, "the grid"},
      {"-o", true, "the other output"},
      {"--coordinates", true, "the other output"},
      {"--pdf", true, "the other output"},
      {"--write", true, "the other output"},
  };
  return options;
}

std::string FileClash(const Options& options) {
  struct Named {
    const FileOption* option;
    std::string path;
  };
  std::vector<Named> named;
  for (const FileOption& option : FileOptions()) {
    std::vector<std::string> values = options.Values(option.name);
    if (const auto value = options.Value(option.name)) values.push_back(*value);
    for (std::string& value : values)
      if (!value.empty()) named.push_back({&option, std::move(value)});
  }
  // Each output is compared with every input and once with each other output; two inputs are never
  // compared. With --settings d.txt -o d.txt the message is "-o and --settings name the same file
  // 'd.txt'; the design would be lost".
  for (size_t i = 0; i < named.size(); ++i) {
    if (!named[i].option->output) continue;
    for (size_t j = 0; j < named.size(); ++j) {
      if (i == j || (named[j].option->output && j < i)) continue;  // each pair of outputs once
      if (!NamesSameFile(named[i].path, named[j].path)) continue;
      const FileOption& other = *named[j].option;
      return std::string(named[i].option->name) + " and " + other.name + " name the same file '" + named[j].path +
             "'; " + other.lost + " would be lost";
    }
  }
  return {};
}

std::vector<std::string> Options::Values(const std::string& name) const {
  auto it = repeated_.find(name);
  // An option never given yields an empty list, not an error.
  return it == repeated_.end() ? std::vector<std::string>{} : it->second;
}

std::optional<std::string> Options::Value(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace skiagraf::cli
