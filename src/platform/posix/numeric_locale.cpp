#include "platform/numeric_locale.h"

#include <locale.h>

namespace zvit::platform {

// The thread's locale before, and the one made for the scope: the thread's
// with the C locale's numbers.
struct ClassicNumbersOnThisThread::Saved {
    locale_t before;
    locale_t classic;
};

ClassicNumbersOnThisThread::ClassicNumbersOnThisThread() {
    const locale_t before = uselocale(static_cast<locale_t>(0));
    const locale_t copy = duplocale(before);
    if (copy == static_cast<locale_t>(0)) return;
    const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", copy);
    if (classic == static_cast<locale_t>(0)) {
        freelocale(copy);
        return;
    }
    saved_ = std::make_unique<Saved>(Saved{before, classic});
    uselocale(classic);
}

ClassicNumbersOnThisThread::~ClassicNumbersOnThisThread() {
    if (!saved_) return;
    uselocale(saved_->before);
    freelocale(saved_->classic);
}

}  // namespace zvit::platform
