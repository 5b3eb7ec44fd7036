#include "platform/serving.h"

#include <csignal>
#include <initializer_list>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace zvit::platform {
namespace {

sigset_t EndSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

}  // namespace

EndRequests::EndRequests() {
    const sigset_t signals = EndSignals();
    sigprocmask(SIG_BLOCK, &signals, nullptr);
}

int EndRequests::WaitForEnd() const {
    const sigset_t signals = EndSignals();
    int received = 0;
    sigwait(&signals, &received);
    return received;
}

void LetGoOfStandardStreams() {
    const int nothing = open("/dev/null", O_RDWR);
    if (nothing < 0) return;
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nothing, stream);
    close(nothing);
}

HiddenTyping::HiddenTyping() {
    termios modes{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &modes) != 0) return;
    onTerminal_ = true;
    savedLocalModes_ = modes.c_lflag;
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

HiddenTyping::~HiddenTyping() {
    termios modes{};
    if (!onTerminal_ || tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_lflag = static_cast<tcflag_t>(savedLocalModes_);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

}  // namespace zvit::platform
