/*
 * Holds the process-wide user interface and two implementations of it, one printing to stderr and
 * one scripted for tests. Ui() reads a global pointer that starts at a stderr instance.
 * SetUserInterface with null restores that default, and ScopedUserInterface saves the current
 * pointer and puts it back at scope end. The stderr version collapses repeated messages within a
 * window of its eight most recent different lines and prints their counts later. The scripted
 * version records every call and answers from queues. The file also maps a chosen file name to its
 * filter index and asks for the grid spacing.
 */
#include "base/UserInterface.h"

#include <cctype>

#include <iostream>

namespace skiagraf {

namespace {

// The default lives for the whole program, so Ui() always has a target; its destructor prints any
// counts still open.
StderrUserInterface g_stderr_ui;
UserInterface* g_ui = &g_stderr_ui;

// "\n\r" and "\r" are the stored line breaks; a terminal wants "\n".
std::string PlainLines(const std::string& text) {
  // E.g. "a\n\rb" and "a\r\nb" both become "a\nb", and a lone "\r" becomes "\n".
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n' && i + 1 < text.size() && text[i + 1] == '\r') {
      out += '\n';
      ++i;
    } else if (c == '\r') {
      // The "\r" of "\r\n" is dropped; the "\n" is copied on the next pass.
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      out += '\n';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void UserInterface::ShowTableMessage(CaptionKind kind, int message, MessageIcon icon) {
  ShowMessage(Caption(kind), Message(message), icon);
}

std::optional<std::string> UserInterface::ChooseSaveFileAndFilter(const FileChoice& choice, int& filterIndex) {
  auto name = ChooseSaveFile(choice);
  // A cancelled dialog gives filter 0.
  filterIndex = name ? FilterIndexOfName(choice.filter, *name) : 0;
  return name;
}

int FilterIndexOfName(const std::string& filter, const std::string& name) {
  const auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  // A dot counts only after the last slash, so "dir.v/file" has no extension and gives 0.
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return 0;
  const std::string extension = lower(name.substr(dot));  // ".csv"
  // The list alternates description and pattern; a pattern may hold several, by ";".
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t bar; (bar = filter.find('|', start)) != std::string::npos; start = bar + 1)
    parts.push_back(filter.substr(start, bar - start));
  parts.push_back(filter.substr(start));
  // Odd parts are the patterns, and filter index is i / 2: for "Text (*.txt)|*.txt|CSV
  // (*.csv)|*.csv" and "a.CSV", part 3 matches and gives 1.
  for (size_t i = 1; i < parts.size(); i += 2) {
    const std::string pattern = lower(parts[i]);
    size_t p = 0;
    while ((p = pattern.find("*" + extension, p)) != std::string::npos) {
      const size_t end = p + 1 + extension.size();
      // The match must end the pattern or stand before ';' or a blank, so ".c" does not match
      // "*.csv".
      if (end == pattern.size() || pattern[end] == ';' || pattern[end] == ' ') return static_cast<int>(i / 2);
      p = end;
    }
  }
  return 0;
}

UserInterface& Ui() { return *g_ui; }

void ShowMessages(const UserMessages& messages) {
  for (const UserMessage& m : messages) Ui().ShowMessage(m.title, m.text, m.icon);
}

void SetUserInterface(UserInterface* ui) { g_ui = ui ? ui : &g_stderr_ui; }

// The previous interface is saved before installing, so nested scopes restore in reverse order.
ScopedUserInterface::ScopedUserInterface(UserInterface& ui) : previous_(&Ui()) { SetUserInterface(&ui); }
ScopedUserInterface::~ScopedUserInterface() { SetUserInterface(previous_); }

void StderrUserInterface::Print(const std::string& title, const std::string& text) {
  // The title is part of the key, so equal texts under different titles count apart.
  std::string line = title + ": " + PlainLines(text);
  for (Recent& r : recent_) {
    if (r.line == line) {
      ++r.times;
      return;
    }
  }
  std::cerr << line << '\n';
  // Past eight lines the oldest leaves the window and its count is printed, only when it came
  // twice or more.
  recent_.push_back({std::move(line), 1});
  if (recent_.size() > kWindow) {
    PrintCount(recent_.front());
    recent_.pop_front();
  }
}

void StderrUserInterface::PrintCount(const Recent& recent) {
  if (recent.times < 2) return;
  // Only the first line of a multi-line message goes into the count line.
  std::cerr << "  (" << recent.times << " times: " << recent.line.substr(0, recent.line.find('\n')) << ")\n";
}

void StderrUserInterface::Flush() {
  for (const Recent& r : recent_) PrintCount(r);
  // After a flush the same messages print in full again.
  recent_.clear();
}

void StderrUserInterface::ShowMessage(const std::string& title, const std::string& text, MessageIcon) {
  Print(title, text);
}

Answer StderrUserInterface::Ask(const std::string& title, const std::string& text, QuestionButtons,
                                MessageIcon) {
  Print(title, text);
  // A question is printed and always answered No; an input box prints its prompt and is cancelled.
  return Answer::No;
}

std::optional<std::string> StderrUserInterface::InputText(const std::string& title, const std::string& prompt,
                                                          const std::string&) {
  Print(title, prompt);
  return std::nullopt;
}

std::optional<std::string> StderrUserInterface::ChooseOpenFile(const FileChoice&) { return std::nullopt; }
std::optional<std::string> StderrUserInterface::ChooseSaveFile(const FileChoice&) { return std::nullopt; }

void ScriptedUserInterface::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) {
  shown.push_back({title, text, icon, false});
}

Answer ScriptedUserInterface::Ask(const std::string& title, const std::string& text, QuestionButtons,
                                  MessageIcon icon) {
  shown.push_back({title, text, icon, true});
  // An empty answer queue answers No.
  if (answers.empty()) return Answer::No;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::optional<std::string> ScriptedUserInterface::InputText(const std::string& title, const std::string& prompt,
                                                            const std::string&) {
  shown.push_back({title, prompt, MessageIcon::None, true});
  if (inputs.empty()) return std::nullopt;
  auto v = inputs.front();
  inputs.pop_front();
  return v;
}

std::optional<std::string> ScriptedUserInterface::ChooseOpenFile(const FileChoice& choice) {
  fileChoices.push_back(choice);
  if (files.empty()) return std::nullopt;
  auto v = files.front();
  files.pop_front();
  return v;
}

std::optional<std::string> ScriptedUserInterface::ChooseSaveFile(const FileChoice& choice) {
  // Saving shares the file queue and the recorded choices with opening.
  return ChooseOpenFile(choice);
}

bool ScriptedUserInterface::Showed(const std::string& fragment) const {
  for (const auto& s : shown) {
    if (s.text.find(fragment) != std::string::npos || s.title.find(fragment) != std::string::npos) return true;
  }
  return false;
}

int AskGridSpacing() {
  const bool english = CurrentLanguage() == Language::English;
  // Any answer but Yes means no grid, returned as 0.
  if (Ui().Ask(Caption(CaptionKind::Question), Message(16), QuestionButtons::YesNo, MessageIcon::Question) !=
      Answer::Yes) {
    return 0;
  }
  auto entry = Ui().InputText(english ? "Display Grid of Coordinates" : "Koordinatennetz zeichnen",
                              english ? "Width of grid (default=10 [mm] :"
                                      : "Grösse von 1 Längeneinheit (Default=10 [mm]) :",
                              "10");
  // A cancelled input keeps the default of 10.
  int millimetres = 10;
  if (entry) {
    std::string text = *entry;
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // Only a plain positive integer is taken; anything else (also 0 or a negative
    // spacing, which would never finish the grid) gives the default.
    bool digits = !text.empty() && text.size() <= 6;
    // At most six digits keep std::stoi within int; "  25 " gives 25, while "0" or "-5" give 10.
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (digits && std::stoi(text) > 0) millimetres = std::stoi(text);
  }
  return millimetres;
}

}  // namespace skiagraf
