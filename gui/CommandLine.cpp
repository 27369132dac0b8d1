/*
 * Reads the argv words into StartArguments in one pass. Known flags set their switches. Any other
 * word starting with '-' records an error. The first plain word becomes the design file, and a
 * later one records an error.
 */
#include "CommandLine.h"

#include <QFile>

namespace skiagraf::gui {

StartArguments ParseStartArguments(const std::vector<std::string>& words) {
  StartArguments a;
  for (const std::string& word : words) {
    if (word == "/debug" || word == "-debug") {
      a.options.helpLog = true;
    } else if (word == "--quit-after-start") {
      a.quitAfterStart = true;
    } else if (word == "--help" || word == "-h") {
      a.help = true;
    } else if (!word.empty() && word.front() == '-') {
      // A later error overwrites an earlier one, and parsing still goes on.
      a.error = "skiagraf: unknown option " + QFile::decodeName(QByteArray::fromStdString(word));
    } else if (!a.options.designFile.empty()) {
      a.error = "skiagraf: only one design can be opened at a time";
    } else {
      a.options.designFile = std::filesystem::path(word);
    }
  }
  return a;
}

}  // namespace skiagraf::gui
