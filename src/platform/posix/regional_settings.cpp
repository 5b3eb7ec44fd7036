#include "platform/regional_settings.h"

#include <QLocale>
#include <QString>

#include <cstdlib>

namespace zvit::platform {
namespace {

// The locale name that governs one category, as the C library resolves it.
std::string LocaleNameFor(const char* category) {
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

bool IsPlainCLocale(const std::string& name) {
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// Qt's locale data carries the short date of the CLDR, which often writes a
// two-digit year; Windows' regional settings write four digits.
std::string WithFourDigitYear(std::string format) {
    const auto at = format.find("yy");
    if (at != std::string::npos && format.find("yyyy") == std::string::npos) {
        format.replace(at, 2, "yyyy");
    }
    return format;
}

QLocale QtLocaleNamed(const std::string& name) {
    // "uk_UA.UTF-8@euro" -> "uk_UA"
    const auto end = name.find_first_of(".@");
    return QLocale(QString::fromStdString(name.substr(0, end)));
}

}  // namespace

RegionalSettings ReadRegionalSettings() {
    RegionalSettings settings;

    const std::string numeric = LocaleNameFor("LC_NUMERIC");
    if (IsPlainCLocale(numeric)) {
        settings.decimalSeparator = '.';
        settings.groupSeparator = ",";
    } else {
        const QLocale locale = QtLocaleNamed(numeric);
        const QString point = locale.decimalPoint();
        settings.decimalSeparator = point.size() == 1 && point[0].unicode() < 128
                                        ? static_cast<char>(point[0].unicode())
                                        : '.';
        settings.groupSeparator = locale.groupSeparator().toStdString();
    }

    const std::string time = LocaleNameFor("LC_TIME");
    settings.shortDateFormat =
        IsPlainCLocale(time)
            ? "MM/dd/yyyy"
            : WithFourDigitYear(QtLocaleNamed(time).dateFormat(QLocale::ShortFormat).toStdString());
    return settings;
}

}  // namespace zvit::platform
