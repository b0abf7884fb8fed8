#pragma once
// The only way the core reaches the user: message boxes with the program's
// three captions, questions, the status bar, the busy cursor, message pumping
// and the beep. The GUI implements it on Qt; tests script it.
//
// Every text passed here is Windows-1252 bytes, as the model keeps them.

#include <string>
#include <string_view>

namespace vestrado {

// Where the run-time texts come from: a language file, looked up by section
// and key. Implemented by the language-file reader.
class TextSource {
 public:
  virtual ~TextSource() = default;
  // True when the key is present (its value may be empty).
  virtual bool Find(std::string_view section, std::string_view key, std::string& value) const = 0;
};

enum class Caption { Attention, Warning, Information };
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };
enum class Answer { Ok, Yes, No, Cancel };

class UserInterface {
 public:
  UserInterface();
  virtual ~UserInterface() = default;

  // Shows text in a message box with the given caption and buttons.
  virtual Answer Message(const std::string& text, Caption caption, Buttons buttons) = 0;
  // Sets the text of a panel of the main window's status bar (0 or 1).
  virtual void SetStatusText(int panel, const std::string& text) = 0;
  // Shows or hides the hourglass cursor.
  virtual void SetBusy(bool busy) = 0;
  // Lets the window system handle pending events during long work.
  virtual void PumpMessages() = 0;
  virtual void Beep() = 0;

  // Convenience forms.
  void Notify(const std::string& text, Caption caption = Caption::Information) {
    Message(text, caption, Buttons::Ok);
  }
  Answer Ask(const std::string& text, Caption caption, Buttons buttons = Buttons::YesNo) {
    return Message(text, caption, buttons);
  }
  // "MEMORIA INSUFICIENTE " followed by the place text, under the attention caption.
  void ShowOutOfMemory(const std::string& place);

  // The text for a key of section "Otros" of the language file, or the
  // Spanish default when there is no language file or the key is missing or
  // empty; each two-character "\n" becomes a blank and a line feed; cut to
  // the message buffer's capacity.
  std::string LangText(std::string_view key, std::string_view spanishDefault) const;
  void SetTextSource(const TextSource* source) { texts_ = source; }
  const TextSource* Texts() const { return texts_; }

  // The caption texts, reloaded from the language file at every activation
  // of the main window ("Atención", "Advertencia", "Información" by default).
  const std::string& CaptionText(Caption caption) const;
  void SetCaptionText(Caption caption, const std::string& text);

 private:
  std::string captions_[3];
  const TextSource* texts_ = nullptr;
};

// Shows the hourglass cursor while it lives.
class BusyCursor {
 public:
  explicit BusyCursor(UserInterface& ui) : ui_(ui) { ui_.SetBusy(true); }
  ~BusyCursor() { ui_.SetBusy(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  UserInterface& ui_;
};

// A user interface that shows nothing and answers every question with a
// fixed answer; for headless runs.
class SilentUserInterface : public UserInterface {
 public:
  explicit SilentUserInterface(Answer answer = Answer::Yes) : answer_(answer) {}
  Answer Message(const std::string&, Caption, Buttons buttons) override {
    return buttons == Buttons::Ok ? Answer::Ok : answer_;
  }
  void SetStatusText(int, const std::string&) override {}
  void SetBusy(bool) override {}
  void PumpMessages() override {}
  void Beep() override {}

 private:
  Answer answer_;
};

}  // namespace vestrado
