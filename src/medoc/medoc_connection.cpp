#include "medoc/medoc_connection.h"

#include "core/connection_settings.h"
#include "core/user_interface.h"
#include "platform/process.h"

namespace zvit::medoc {
namespace {

using namespace std::chrono_literals;

constexpr auto kAttemptPause = 10s;
// Our limit: two minutes for a started M.E.Doc to begin serving.
constexpr int kAttemptsAfterStart = 12;

bool ServerAnswers(const ApplicationFactory& createApplication) {
    try {
        // Made only to see that the server answers; released at once.
        createApplication();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool StartAndWaitForServer(const TConnect& connect, UserInterface& ui, Clock& clock,
                           const ApplicationFactory& createApplication) {
    if (!platform::StartDetached(connect.Path_Medoc, MedocCommandLineArguments(connect))) {
        ui.ShowMessage(MessageKind::Error, "M.E.Doc",
                       "Не вдалося запустити M.E.Doc: " + connect.Path_Medoc +
                           "\nПеревірте шлях до програми в налаштуваннях фірми.");
        return false;
    }
    for (int attempt = 0; attempt < kAttemptsAfterStart; ++attempt) {
        if (ServerAnswers(createApplication)) return true;
        clock.Sleep(kAttemptPause);
    }
    ui.ShowMessage(MessageKind::Error, "M.E.Doc",
                   "M.E.Doc запущено, але він не відповів протягом двох хвилин. Перевірте, що вхід у M.E.Doc "
                   "виконано (логін і пароль фірми), і спробуйте ще раз.");
    return false;
}

}  // namespace

bool ConnectMedoc(const TConnect& connect, UserInterface& ui, Clock& clock,
                  const ApplicationFactory& createApplication) {
    ui.ProcessMessages();
    const bool answers =
        ServerAnswers(createApplication) || StartAndWaitForServer(connect, ui, clock, createApplication);
    ui.ProcessMessages();
    return answers;
}

}  // namespace zvit::medoc
