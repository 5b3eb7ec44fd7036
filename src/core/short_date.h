#pragma once

#include <string>

namespace zvit {

// True when the text, blanks and control characters at its ends aside, is a
// real calendar date written in the short date format of the regional
// settings (Windows notation: runs of d, M and y between separators, as in
// "dd.MM.yyyy"). Day and month take one or two digits, the year as many as
// the format gives (yy: two, yyyy: four). 31.02.2020 is no date; a format
// that names the month or the weekday matches nothing.
bool IsShortDate(const std::string& text, const std::string& shortDateFormat);

// Why a date that IsShortDate refuses is not sent, naming the format in the
// letters the user reads: "дата не є повною датою у форматі дд.мм.рррр".
std::string NotAWholeDateReason(const std::string& shortDateFormat);

}  // namespace zvit
