#pragma once

#include "core/user_interface.h"

#include <deque>
#include <string>
#include <vector>

namespace zvit::testing {

// Records every message and answers questions from a list prepared by the test.
class FakeUserInterface : public UserInterface {
public:
    struct Message {
        MessageKind kind;
        std::string caption;
        std::string text;
    };

    std::vector<Message> messages;
    std::vector<std::string> questions;
    std::deque<bool> answers;  // the next answers to AskYesNo; "No" when empty
    int processMessagesCalls = 0;

    void ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) override {
        messages.push_back({kind, caption, text});
    }
    std::vector<Answer> answersByEnter;  // of each question asked

    bool AskYesNo(const std::string& caption, const std::string& text, Answer byEnter) override {
        questions.push_back(caption + ": " + text);
        answersByEnter.push_back(byEnter);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ProcessMessages() override { ++processMessagesCalls; }
};

}  // namespace zvit::testing
