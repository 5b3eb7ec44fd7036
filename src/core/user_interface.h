#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zvit {

enum class MessageKind { Information, Warning, Error };

// The answer of a yes/no question that Enter gives.
enum class Answer { Yes, No };

// What the layers below the windows need of the user: messages, yes/no
// questions and a turn of the message loop. The windows implement it with Qt,
// the command line and the tests with their own.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    virtual void ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& caption, const std::string& text, Answer byEnter) = 0;
    // A question answered by one of `buttons` (in the order they stand): the
    // index of the one pressed; Enter presses `byEnter`, and Escape, or
    // closing the box, gives `byEscape`. A front end with no one to answer
    // gives `byEscape`.
    virtual std::size_t AskChoice(const std::string& /*caption*/, const std::string& /*text*/,
                                  const std::vector<std::string>& /*buttons*/, std::size_t /*byEnter*/,
                                  std::size_t byEscape) {
        return byEscape;
    }
    virtual void ProcessMessages() = 0;
};

}  // namespace zvit
