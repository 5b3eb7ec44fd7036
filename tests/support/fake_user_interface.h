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
    std::deque<std::size_t> choices;  // the next answers to AskChoice; its Escape answer when empty

    std::size_t AskChoice(const std::string& caption, const std::string& text, const std::vector<std::string>& buttons,
                          std::size_t byEnter, std::size_t byEscape) override {
        std::string asked = caption + ": " + text + " [";
        for (std::size_t i = 0; i < buttons.size(); ++i) asked += (i == 0 ? "" : " | ") + buttons[i];
        questions.push_back(asked + "]");
        answersByEnter.push_back(byEnter == 0 ? Answer::Yes : Answer::No);
        if (choices.empty()) return byEscape;
        const std::size_t choice = choices.front();
        choices.pop_front();
        return choice;
    }
    void ProcessMessages() override { ++processMessagesCalls; }
};

}  // namespace zvit::testing
