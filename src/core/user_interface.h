#pragma once

#include <string>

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
    virtual void ProcessMessages() = 0;
};

}  // namespace zvit
