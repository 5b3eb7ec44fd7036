#include "medoc/medoc_connection.h"

#include "core/busy_indicator.h"
#include "core/connection_settings.h"
#include "core/user_interface.h"
#include "platform/process.h"

#include <optional>
#include <string>

namespace zvit::medoc {
namespace {

using namespace std::chrono_literals;

// A started M.E.Doc is asked this often whether its server answers ...
constexpr auto kAttemptPause = 500ms;
// ... for at most this long.
constexpr auto kStartLimit = 2min;

bool ServerAnswers(const ApplicationFactory& createApplication) {
    try {
        // Made only to see that the server answers; released at once.
        createApplication();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// No login is blamed: a program that ends at once is as often no M.E.Doc, or
// one that cannot start, as one that refused the login.
std::string EndedWithoutAnswerText(const TConnect& connect, int exitCode) {
    return "M.E.Doc завершився (код " + std::to_string(exitCode) +
           "), так і не відповівши. Запущено: " + connect.Path_Medoc +
           "\nПеревірте в налаштуваннях фірми шлях до програми M.E.Doc, а тоді логін «" + connect.Login_Medoc +
           "» і пароль; запустіть M.E.Doc самі, щоб побачити, що він каже.";
}

bool StartAndWaitForServer(const TConnect& connect, UserInterface& ui, Clock& clock,
                           const ApplicationFactory& createApplication, BusyIndicator* busy) {
    auto medoc = platform::StartDetached(connect.Path_Medoc, MedocCommandLineArguments(connect));
    if (!medoc) {
        ui.ShowMessage(MessageKind::Error, "M.E.Doc",
                       "Не вдалося запустити M.E.Doc: " + connect.Path_Medoc +
                           "\nПеревірте шлях до програми в налаштуваннях фірми.");
        return false;
    }
    std::optional<BusyScope> shown;
    if (busy) {
        shown.emplace(*busy, "Запуск M.E.Doc");
        ui.ProcessMessages();  // drawn once; the wait itself blocks, as every wait of M.E.Doc does
    }
    const Clock::TimePoint deadline = clock.Now() + kStartLimit;
    for (;;) {
        if (ServerAnswers(createApplication)) return true;
        if (const std::optional<int> exitCode = medoc->ExitCode()) {
            shown.reset();
            ui.ShowMessage(MessageKind::Error, "M.E.Doc", EndedWithoutAnswerText(connect, *exitCode));
            return false;
        }
        if (clock.Now() >= deadline) break;
        clock.Sleep(kAttemptPause);
    }
    shown.reset();
    ui.ShowMessage(MessageKind::Error, "M.E.Doc",
                   "M.E.Doc запущено, але він не відповів протягом двох хвилин. Перевірте, що вхід у M.E.Doc "
                   "виконано (логін і пароль фірми), і спробуйте ще раз.");
    return false;
}

}  // namespace

bool ConnectMedoc(const TConnect& connect, UserInterface& ui, Clock& clock, BusyIndicator* busy,
                  const ApplicationFactory& createApplication) {
    ui.ProcessMessages();
    const bool answers =
        ServerAnswers(createApplication) || StartAndWaitForServer(connect, ui, clock, createApplication, busy);
    ui.ProcessMessages();
    return answers;
}

}  // namespace zvit::medoc
