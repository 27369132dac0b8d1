#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "text/Texts.h"

namespace skiagraf {

// The core never opens a window. Every message box, question, input box and file
// choice goes through this interface: the desktop program shows real dialogs, the
// command-line front end prints to stderr and answers "No", and tests script the
// answers with ScriptedUserInterface.

enum class MessageIcon { None, Information, Warning, Error, Question };

enum class Answer { Yes, No, Cancel, Ok };

enum class QuestionButtons { YesNo, YesNoCancel, OkCancel };

struct FileChoice {
  std::string title;
  std::string filter;       // "Description (*.ext)|*.ext|..." as the texts store it
  std::string initialName;  // proposed file name or folder
  std::string defaultExtension;
  // The extension of the name in the dialog follows the filter the user picks.
  bool extensionFollowsFilter = false;
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // A message box with a title and a text; returns when the user has read it.
  virtual void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) = 0;

  // A question; the answer is one of the buttons offered.
  virtual Answer Ask(const std::string& title, const std::string& text, QuestionButtons buttons,
                     MessageIcon icon = MessageIcon::Question) = 0;

  // An input box; std::nullopt when the user cancels.
  virtual std::optional<std::string> InputText(const std::string& title, const std::string& prompt,
                                               const std::string& initial) = 0;

  // File dialogs; std::nullopt when the user cancels. Saving asks before overwriting.
  virtual std::optional<std::string> ChooseOpenFile(const FileChoice& choice) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const FileChoice& choice) = 0;
  // The same, telling which filter of the list (0, 1, ...) the user saved with. Unless
  // a dialog says so itself, the filter is the first whose pattern matches the
  // extension of the chosen name, else 0.
  virtual std::optional<std::string> ChooseSaveFileAndFilter(const FileChoice& choice, int& filterIndex);

  // Convenience: a message box with a title from the caption table and message n.
  void ShowTableMessage(CaptionKind kind, int message, MessageIcon icon);
};

// A message that a calculation, a construction or a file writer returns for the
// window (or the command line) that asked for it, which shows it through Ui().
struct UserMessage {
  std::string title;
  std::string text;
  MessageIcon icon = MessageIcon::Information;
  bool operator==(const UserMessage&) const = default;
};
using UserMessages = std::vector<UserMessage>;

// Index of the filter ("Text (*.txt)|*.txt|CSV (*.csv)|*.csv") whose pattern matches
// the extension of `name`, ignoring case; 0 when none does.
int FilterIndexOfName(const std::string& filter, const std::string& name);

// The process-wide interface. Until one is installed, messages go to stderr and
// every question is answered "No" (input boxes and file choices are cancelled).
UserInterface& Ui();
void SetUserInterface(UserInterface* ui);  // nullptr restores the stderr default

// Shows the messages through Ui(), each once, in their order: for the window (or the
// front end) that received them.
void ShowMessages(const UserMessages& messages);

// Asks whether a plot file gets the coordinate grid and for its spacing in
// millimetres (default 10; an entry that is not a positive integer, or a cancelled
// input box, gives 10). Returns the spacing, or 0 when the user declined. The window
// asks before it saves and puts the answer into the save request; the plot routines
// never ask.
int AskGridSpacing();

// Installs an interface for the lifetime of the object (tests, the CLI).
class ScopedUserInterface {
 public:
  explicit ScopedUserInterface(UserInterface& ui);
  ~ScopedUserInterface();
  ScopedUserInterface(const ScopedUserInterface&) = delete;
  ScopedUserInterface& operator=(const ScopedUserInterface&) = delete;

 private:
  UserInterface* previous_;
};

// Prints every message and question to stderr, prefixed by its title, and answers
// every question "No". Used by the command-line front end. A message or question
// that is shown again while it is among the last few different ones (a faulty line
// repeated, or a pair of messages for each of many faulty lines) is not printed again
// but counted; the count follows as one line "  (N times: <first line of the
// message>)" when the message drops out of that window, at Flush, or at the end of
// the object. So a file with millions of equal faults gives a few lines, not millions.
class StderrUserInterface : public UserInterface {
 public:
  ~StderrUserInterface() override { Flush(); }
  // Prints the count of a run of repeats that is still open.
  void Flush();
  void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
  Answer Ask(const std::string& title, const std::string& text, QuestionButtons buttons,
             MessageIcon icon) override;
  std::optional<std::string> InputText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override;
  std::optional<std::string> ChooseOpenFile(const FileChoice& choice) override;
  std::optional<std::string> ChooseSaveFile(const FileChoice& choice) override;

 private:
  struct Recent {
    std::string line;
    long long times = 1;
  };
  static constexpr size_t kWindow = 8;
  void Print(const std::string& title, const std::string& text);
  static void PrintCount(const Recent& recent);
  std::deque<Recent> recent_;  // the last different messages, oldest first
};

// Records everything shown and answers from queues; for tests. An empty queue
// answers No / cancels.
class ScriptedUserInterface : public UserInterface {
 public:
  struct Shown {
    std::string title;
    std::string text;
    MessageIcon icon;
    bool question;  // true for Ask, false for ShowMessage
  };

  std::vector<Shown> shown;
  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> inputs;
  std::deque<std::optional<std::string>> files;
  std::vector<FileChoice> fileChoices;  // every file dialog asked for, in order

  void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
  Answer Ask(const std::string& title, const std::string& text, QuestionButtons buttons,
             MessageIcon icon) override;
  std::optional<std::string> InputText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override;
  std::optional<std::string> ChooseOpenFile(const FileChoice& choice) override;
  std::optional<std::string> ChooseSaveFile(const FileChoice& choice) override;

  // True when some message or question shown so far contains `fragment`.
  bool Showed(const std::string& fragment) const;
};

}  // namespace skiagraf
