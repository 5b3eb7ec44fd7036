#include "platform/numeric_locale.h"

#include <clocale>
#include <locale.h>
#include <string>

namespace zvit::platform {

// Whether the thread had a locale of its own, and its numbers' locale.
struct ClassicNumbersOnThisThread::Saved {
    int threadLocale;
    std::string numeric;
};

ClassicNumbersOnThisThread::ClassicNumbersOnThisThread() {
    const int threadLocale = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    if (threadLocale == -1) return;
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    saved_ = std::make_unique<Saved>(Saved{threadLocale, numeric != nullptr ? numeric : "C"});
    std::setlocale(LC_NUMERIC, "C");
}

ClassicNumbersOnThisThread::~ClassicNumbersOnThisThread() {
    if (!saved_) return;
    std::setlocale(LC_NUMERIC, saved_->numeric.c_str());
    _configthreadlocale(saved_->threadLocale);
}

}  // namespace zvit::platform
