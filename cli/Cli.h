#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace skiagraf::cli {

// Options of one command line: "--name value" pairs, "--flag" switches and the
// words that are neither. Parse() knows which names take a value.
class Options {
 public:
  // Fails (returns false, with a message in `error`) on an unknown option, a missing
  // value, an option given twice, or more than `maxWords` words that are not options
  // (a command takes no words unless it says so).
  // Names in `repeatable` take a value and may be given more than once (Values()).
  // Also fails when an output option names the same file as an input option or as
  // another output option (see FileOptions), so that no command ever writes over a
  // file it reads or writes one output over another; nothing has been read or
  // written at that point.
  bool Parse(const std::vector<std::string>& args, const std::vector<std::string>& valued,
             const std::vector<std::string>& flags, std::string& error, size_t maxWords = 0,
             const std::vector<std::string>& repeatable = {});

  bool Has(const std::string& name) const { return values_.count(name) > 0 || flags_.count(name) > 0; }
  std::optional<std::string> Value(const std::string& name) const;
  const std::vector<std::string>& Words() const { return words_; }
  // Every value of a repeatable option, in the order given.
  std::vector<std::string> Values(const std::string& name) const;
  // The same options without `name`, for a reader that must not see an option whose
  // meaning another reader decides.
  Options Without(const std::string& name) const {
    Options o = *this;
    o.values_.erase(name);
    o.flags_.erase(name);
    o.repeated_.erase(name);
    return o;
  }

 private:
  std::map<std::string, std::string> values_;
  std::map<std::string, bool> flags_;
  std::map<std::string, std::vector<std::string>> repeated_;
  std::vector<std::string> words_;
};

// The options that name files, on every command that takes them: the files a command
// reads (inputs) and the files it writes (outputs). An option that names a file must
// be listed here, so that Options::Parse can refuse an output that would replace an
// input.
struct FileOption {
  const char* name;
  bool output;
  const char* lost;  // what would be lost when an output replaced it ("the design")
};
const std::vector<FileOption>& FileOptions();

// "<output> and <other> name the same file '<path>'; ..." when an output option of the
// parsed command line names the same file (NamesSameFile: also through "./", a link or
// a hard link) as an input option or as another output option; empty when none does.
std::string FileClash(const Options& options);

// A sub-command of skiagraf-cli. `run` gets the arguments after the command name
// and returns the exit status: 0 done, 1 done with faults, 2 refused input.
struct Command {
  std::string name;
  std::string summary;  // one line for "skiagraf-cli --help"
  std::string help;     // full text for "skiagraf-cli NAME --help"
  std::function<int(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)> run;
};

// Each command registers itself from its own source file:
//   static const bool registered = RegisterCommand({...});
bool RegisterCommand(Command command);
const std::map<std::string, Command>& Commands();

}  // namespace skiagraf::cli
