#include "core/script_runner.h"

#include "core/errors.h"
#include "core/user_interface.h"
#include "platform/file_lock.h"
#include "platform/file_system.h"
#include "platform/process.h"

#include <vector>

namespace zvit {
namespace {

using namespace std::chrono_literals;

constexpr auto kAttemptPause = 100ms;
constexpr auto kStepPause = 10ms;
constexpr unsigned kUnlockRetries = 10;
// Our limits: a script that has not made its result file within a minute
// never started; a file that resists a hundred deletions is held elsewhere.
constexpr auto kScriptStartLimit = 60s;
constexpr int kDeleteAttempts = 100;

std::string InFolder(const std::string& folder, const char* name) { return folder + platform::PathSeparator() + name; }

void WaitForScriptEnd(const std::string& resultFile, Clock& clock) {
    const Clock::TimePoint start = clock.Now();
    while (!WaitFileUnlocked(resultFile, kUnlockRetries, clock)) {
        // Once the result file exists the script is running: wait however long it takes.
        if (!platform::FileExists(resultFile) && clock.Now() - start >= kScriptStartLimit) {
            throw UserError("Скрипт передачі декларації не запустився: за хвилину не з'явився його файл " + resultFile +
                            ". Перевірте, що файли .vbs відкриваються Windows Script Host.");
        }
        clock.Sleep(kStepPause);
    }
}

bool DeleteWithRetries(const std::string& path, Clock& clock) {
    for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
        clock.Sleep(kStepPause);
        if (platform::DeleteFileNow(path) || !platform::FileExists(path)) return true;
    }
    return false;
}

}  // namespace

bool WaitFileUnlocked(const std::string& path, unsigned retries, Clock& clock) {
    unsigned attempts = 0;
    for (;;) {
        if (platform::CanOpenExclusively(path)) return true;
        clock.Sleep(kAttemptPause);
        ++attempts;
        if (attempts > retries || retries == 0) return false;
    }
}

std::string ScriptFilePath(const std::string& tempDir) { return InFolder(tempDir, "FOREXEMPL.vbs"); }

std::string ResultFilePath(const std::string& tempDir) { return InFolder(tempDir, "base_temp.txt"); }

void RunScriptAndWait(const std::string& tempDir, UserInterface& ui, Clock& clock) {
    const std::string script = ScriptFilePath(tempDir);
    const std::string result = ResultFilePath(tempDir);

    std::string failure;
    if (platform::OpenWithDefaultAction(script)) {
        try {
            WaitForScriptEnd(result, clock);
        } catch (const UserError& error) {
            failure = error.what();
        }
    } else {
        failure = "Не вдалося запустити скрипт передачі декларації " + script + ".";
    }

    std::vector<std::string> held;
    for (const std::string& file : {result, script}) {
        if (!DeleteWithRetries(file, clock)) held.push_back(file);
    }
    ui.ProcessMessages();

    for (const std::string& file : held) {
        if (!failure.empty()) failure += "\n";
        failure += "Файл " + file + " не вдається видалити: його тримає інша програма. Закрийте її та видаліть файл.";
    }
    if (!failure.empty()) throw UserError(failure);
}

}  // namespace zvit
