#include "platform/regional_settings.h"

#include <QLocale>
#include <QString>

#include <langinfo.h>
#include <locale.h>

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

bool IsPlainCLocale(const std::string& name) { return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0; }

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

// The names of the C library's data for the locale, in UTF-8 whatever
// character set the name asks for; the C locale's where the system has no
// such locale.
DateNames DateNamesOf(const std::string& name) {
    DateNames names;
    if (IsPlainCLocale(name)) return names;
    const std::string utf8 = name.substr(0, name.find_first_of(".@")) + ".UTF-8";
    const locale_t locale = newlocale(LC_TIME_MASK, utf8.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return names;
    const auto text = [&](nl_item item) { return std::string(nl_langinfo_l(item, locale)); };
    for (int i = 0; i < 12; ++i) {
        names.monthsAfterDay[i] = text(MON_1 + i);
        names.shortMonthsAfterDay[i] = text(ABMON_1 + i);
#ifdef ALTMON_1  // glibc 2.27 and later: the form of a month named by itself, where it differs
        names.months[i] = text(ALTMON_1 + i);
        names.shortMonths[i] = text(_NL_ABALTMON_1 + i);
#else
        names.months[i] = names.monthsAfterDay[i];
        names.shortMonths[i] = names.shortMonthsAfterDay[i];
#endif
    }
    for (int i = 0; i < 7; ++i) {
        names.days[i] = text(DAY_1 + i);
        names.shortDays[i] = text(ABDAY_1 + i);
    }
    freelocale(locale);
    return names;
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
        settings.decimalSeparator =
            point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode()) : '.';
        settings.groupSeparator = locale.groupSeparator().toStdString();
    }

    const std::string time = LocaleNameFor("LC_TIME");
    settings.shortDateFormat =
        IsPlainCLocale(time) ? "MM/dd/yyyy"
                             : WithFourDigitYear(QtLocaleNamed(time).dateFormat(QLocale::ShortFormat).toStdString());
    settings.dateNames = DateNamesOf(time);
    return settings;
}

}  // namespace zvit::platform
