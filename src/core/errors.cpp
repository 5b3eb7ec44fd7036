#include "core/errors.h"

#include <new>

namespace zvit {

std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const UserError& userError) {
        return userError.what();
    } catch (const std::bad_alloc&) {
        return "Внутрішня помилка програми: їй забракло пам'яті.";
    } catch (const std::exception& other) {
        return std::string("Внутрішня помилка програми: ") + other.what();
    } catch (...) {
        return "Внутрішня помилка програми.";
    }
}

}  // namespace zvit
