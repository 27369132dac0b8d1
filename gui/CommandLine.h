#pragma once

#include <QString>
#include <string>
#include <vector>

#include "MainWindow.h"

namespace skiagraf::gui {

// The command line of the desktop program, after Qt has taken its own options.
struct StartArguments {
  MainWindowOptions options;
  bool quitAfterStart = false;
  bool help = false;
  QString error;  // an unknown option or a second design; empty when none
};

// Reads the words after the program's name as the system handed them over (argv),
// byte for byte. A design's name stays in those bytes (std::filesystem::path), so
// that any file name the file system holds can be opened and saved back, also one
// that is not valid UTF-8 (a name written in Windows-1252); messages show it through
// QFile::decodeName.
StartArguments ParseStartArguments(const std::vector<std::string>& words);

}  // namespace skiagraf::gui
