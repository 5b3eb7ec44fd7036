#pragma once

namespace zvit::platform {

// What a program that serves until it is ended asks of its system, beside
// the running sign. Only where there is no COM: the stand-in M.E.Doc's.

// Takes over the signals that end a server (termination, interrupt) from
// their default action, for WaitForEnd. Made before any thread starts, so
// that every thread leaves them to it.
class EndRequests {
public:
    EndRequests();
    // Waits for one of them; returns its number.
    int WaitForEnd() const;
};

// Points standard input, output and error at nothing, so that a starter
// that reads the server's streams to their end is not kept waiting.
void LetGoOfStandardStreams();

// While it lives, what is typed on a terminal at standard input is not
// shown. Nothing changes when standard input is no terminal.
class HiddenTyping {
public:
    HiddenTyping();
    ~HiddenTyping();
    HiddenTyping(const HiddenTyping&) = delete;
    HiddenTyping& operator=(const HiddenTyping&) = delete;

    bool OnTerminal() const { return onTerminal_; }

private:
    bool onTerminal_ = false;
    unsigned long savedLocalModes_ = 0;  // the terminal's local modes before
};

}  // namespace zvit::platform
