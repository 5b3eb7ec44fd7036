/*
 * Turns a number format code into sections, each with a kind, a list of tokens and a few flags.
 * The code is cut at its free semicolons, and each piece is tokenized from left to right before
 * its kind is known. The finished tokens then decide the kind, date before text before number.
 * Date and number sections get one more pass, which settles what a single token could not show:
 * month or minute, and what points and commas mean. Tokens hold their own copies of the text, so
 * the result does not depend on the string passed in.
 */
#include "workbook/format_code.h"

#include "workbook/workbook_problem.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace zvit::workbook {
namespace {

// Excel takes format codes of up to 255 characters.
constexpr std::size_t kLongestCode = 255;

// tolower is undefined for a negative char, and the bytes of a UTF-8 letter can be negative, hence
// the cast to unsigned char.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// `at` must not lie past the end of `text`: the subtraction is unsigned and would wrap to a huge
// length.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[at + i]) != Lower(prefix[i])) return false;
    }
    return true;
}

// The length of the UTF-8 character that starts at `at`.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    // Starts at 1 even on a stray continuation byte, so a caller that steps by this length moves
    // on each time.
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
    return length;
}

bool IsDigitPlaceholder(char c) { return c == '0' || c == '#' || c == '?'; }

// An AM/PM marker counts as well: alone it makes a section a date, and in MarkMinutes it can be
// the nearest date token to an "m".
bool IsDateTime(TokenType type) {
    switch (type) {
        case TokenType::Year:
        case TokenType::Month:
        case TokenType::Day:
        case TokenType::Hour:
        case TokenType::Minute:
        case TokenType::Second:
        case TokenType::AmPm:
        case TokenType::ElapsedHours:
        case TokenType::ElapsedMinutes:
        case TokenType::ElapsedSeconds: return true;
        default: return false;
    }
}

// Splits a code at the semicolons that are not quoted, escaped or bracketed.
std::vector<std::string_view> SplitSections(std::string_view code) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            // An unclosed quote runs to the end of the code: the loop stops and the rest stays in
            // the last section. An unclosed bracket does the same.
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == '\\' || c == '_' || c == '*') {
            // Skips one byte of the escaped character. That is enough for a longer UTF-8 character
            // too, as its other bytes are 0x80 or above and match none of the marks tested here.
            ++i;
        } else if (c == ';') {
            sections.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    // The piece after the last semicolon counts even when it is empty: ";;;" gives four sections,
    // and an empty code gives one.
    sections.push_back(code.substr(std::min(start, code.size())));
    return sections;
}

// Reads one section; at_ is the next byte to read. Each step moves at_ on by at least one byte,
// which is what ends the loop in Tokens.
class SectionTokenizer {
public:
    explicit SectionTokenizer(std::string_view text) : text_(text) {}

    // Moves the tokens out, so a tokenizer serves a single call.
    std::vector<FormatToken> Tokens() {
        while (at_ < text_.size()) Next();
        return std::move(tokens_);
    }

private:
    // Picks the token by its first character. A fraction slash is tried before the date separator,
    // and an AM/PM marker is taken whole, or its "m" would be read as a month. What no test claims
    // is literal text, one whole UTF-8 character at a time.
    void Next() {
        const char c = text_[at_];
        const char lower = Lower(c);
        if (c == '"') return QuotedText();
        if (c == '\\') return Escaped(1, false);
        if (c == '_') return Escaped(1, true);
        if (c == '*') return Escaped(1, std::nullopt);
        if (c == '[') return Bracket();
        if (IsDigitPlaceholder(c)) return Add({TokenType::Digit, {}, c}, 1);
        if (c == '.') return Add({TokenType::DecimalPoint}, 1);
        // The ',' in placeholder marks the comma as undecided, which is how FinishNumberSection
        // finds it.
        if (c == ',') return Add({TokenType::Literal, ",", ','}, 1);  // classified once the section is known
        if (c == '%') return Add({TokenType::Percent}, 1);
        if (c == '@') return Add({TokenType::TextValue}, 1);
        if (c == '/' && IsFractionSlash()) return FractionSlash();
        if (c == '/') return Add({TokenType::DateSeparator}, 1);
        // An "E" without a sign right after it is no exponent and ends up as literal text.
        if ((c == 'E' || c == 'e') && at_ + 1 < text_.size() && (text_[at_ + 1] == '+' || text_[at_ + 1] == '-')) {
            return ExponentMark();
        }
        if (StartsWithNoCase(text_, at_, "general")) return Add({TokenType::General}, 7);
        if (StartsWithNoCase(text_, at_, "am/pm")) return Add({TokenType::AmPm, std::string(text_.substr(at_, 5))}, 5);
        if (StartsWithNoCase(text_, at_, "a/p")) return Add({TokenType::AmPm, std::string(text_.substr(at_, 3))}, 3);
        if (lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's') return DatePart(lower);
        Literal(text_.substr(at_, CharacterLength(text_, at_)));
        at_ += CharacterLength(text_, at_);
    }

    void Add(FormatToken token, std::size_t length) {
        tokens_.push_back(std::move(token));
        at_ += length;
    }

    // Joins neighbouring text into one token, so "\a\b" gives a single Literal "ab". A token with
    // a placeholder is an undecided comma and must stay apart, or text would be merged into it.
    void Literal(std::string_view text) {
        if (!tokens_.empty() && tokens_.back().type == TokenType::Literal && tokens_.back().placeholder == 0) {
            tokens_.back().text += text;
        } else {
            tokens_.push_back({TokenType::Literal, std::string(text)});
        }
    }

    void QuotedText() {
        const std::size_t close = text_.find('"', at_ + 1);
        const std::size_t end = close == std::string_view::npos ? text_.size() : close;
        Literal(text_.substr(at_ + 1, end - at_ - 1));
        at_ = std::min(text_.size(), end + 1);
    }

    // "\x" shows x, "_x" a blank as wide as x, "*x" fills the cell with x:
    // a displayed text has no width to fill, so it shows nothing.
    void Escaped(std::size_t markLength, std::optional<bool> asBlank) {
        at_ += markLength;
        // A mark at the very end of the section has no character to act on and adds nothing.
        if (at_ >= text_.size()) return;
        const std::size_t length = CharacterLength(text_, at_);
        // asBlank has no value for "*x". The x is still passed over below, or it would be read as
        // a token of its own.
        if (asBlank.has_value()) Literal(*asBlank ? std::string_view(" ") : text_.substr(at_, length));
        at_ += length;
    }

    // A tag is elapsed time only when it repeats a single letter, in either case; the count
    // becomes the width, so [hh] gives ElapsedHours of width 2. The currency symbol is cut from
    // the text as written, not from the lowercase copy.
    void Bracket() {
        const std::size_t close = text_.find(']', at_ + 1);
        const std::size_t end = close == std::string_view::npos ? text_.size() : close;
        std::string inside(text_.substr(at_ + 1, end - at_ - 1));
        at_ = std::min(text_.size(), end + 1);
        std::string lower = inside;
        std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
        const auto allOf = [&](char letter) {
            return !lower.empty() && lower.find_first_not_of(letter) == std::string::npos;
        };
        if (allOf('h')) {
            tokens_.push_back({TokenType::ElapsedHours, {}, 0, static_cast<int>(lower.size())});
        } else if (allOf('m')) {
            tokens_.push_back({TokenType::ElapsedMinutes, {}, 0, static_cast<int>(lower.size())});
        } else if (allOf('s')) {
            tokens_.push_back({TokenType::ElapsedSeconds, {}, 0, static_cast<int>(lower.size())});
        } else if (!inside.empty() && inside[0] == '$') {
            // [$€-422]: the currency symbol before the locale number.
            const std::string symbol =
                inside.substr(1, inside.find('-') == std::string::npos ? std::string::npos : inside.find('-') - 1);
            // "$€-422" leaves "€" here, while "$-422" leaves nothing and adds no token.
            if (!symbol.empty()) Literal(symbol);
        }
        // Colours ([Red]), conditions ([>=100]) and other tags show nothing.
    }

    // A slash between a digit placeholder and a placeholder or a digit,
    // once in a section: a second one is text, as Excel has one fraction.
    bool IsFractionSlash() const {
        // The token just before must be a Digit: in "# ?/?" it is, while in "dd/mm" it is a Day
        // and the slash stays a date separator.
        if (tokens_.empty() || tokens_.back().type != TokenType::Digit || at_ + 1 >= text_.size()) return false;
        if (std::any_of(tokens_.begin(), tokens_.end(),
                        [](const FormatToken& t) { return t.type == TokenType::Fraction; })) {
            return false;
        }
        const char next = text_[at_ + 1];
        // '0' is a placeholder, so a denominator that starts with it is one to be found, not a
        // fixed one.
        return IsDigitPlaceholder(next) || (next >= '1' && next <= '9');
    }

    void FractionSlash() {
        ++at_;
        FormatToken slash{TokenType::Fraction};
        if (text_[at_] >= '1' && text_[at_] <= '9') {  // a fixed denominator: "# ?/16"
            const std::size_t start = at_;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
            slash.text = std::string(text_.substr(start, at_ - start));
            // Up to 15 digits fit a long long, so the conversion below cannot overflow. As the
            // first digit is not 0, a fixed denominator is above 0, and 0 is free to mean that
            // there is none.
            if (slash.text.size() > kMostDenominatorDigits) Fail(WorkbookProblem::Damaged);
            std::from_chars(slash.text.data(), slash.text.data() + slash.text.size(), slash.denominator);
        }
        tokens_.push_back(std::move(slash));
    }

    // The placeholders after the sign are used up here and give no Digit tokens. Zeros alone add
    // to the width: "E+00" gives 2, "E+#0" gives 1, and "E+##" is raised from 0 to 1.
    void ExponentMark() {
        FormatToken exponent{TokenType::Exponent};
        exponent.alwaysSigned = text_[at_ + 1] == '+';
        at_ += 2;
        while (at_ < text_.size() && IsDigitPlaceholder(text_[at_])) {
            if (text_[at_] == '0') ++exponent.width;
            ++at_;
        }
        exponent.width = std::max(exponent.width, 1);
        tokens_.push_back(std::move(exponent));
    }

    // The length of the run becomes the width, fitted to the forms that exist: "y" gives 2, "yyy"
    // gives 4, "mmmmmm" gives 5. An "m" is a Month for now, as telling minutes apart needs the
    // tokens after it too.
    void DatePart(char letter) {
        int run = 0;
        while (at_ < text_.size() && Lower(text_[at_]) == letter) {
            ++run;
            ++at_;
        }
        switch (letter) {
            case 'y': tokens_.push_back({TokenType::Year, {}, 0, run <= 2 ? 2 : 4}); break;
            case 'm': tokens_.push_back({TokenType::Month, {}, 0, std::min(run, 5)}); break;
            case 'd': tokens_.push_back({TokenType::Day, {}, 0, std::min(run, 4)}); break;
            case 'h': tokens_.push_back({TokenType::Hour, {}, 0, std::min(run, 2)}); break;
            default: tokens_.push_back({TokenType::Second, {}, 0, std::min(run, 2)}); break;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<FormatToken> tokens_;
};

bool IsTimeBefore(TokenType type) { return type == TokenType::Hour || type == TokenType::ElapsedHours; }
bool IsTimeAfter(TokenType type) { return type == TokenType::Second || type == TokenType::ElapsedSeconds; }

// "m" and "mm" are minutes right after an hour or right before a second.
void MarkMinutes(std::vector<FormatToken>& tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Three or more letters ask for a month's name and cannot be minutes.
        if (tokens[i].type != TokenType::Month || tokens[i].width > 2) continue;
        // This reverse iterator stands on token i - 1, or on rend() when i is 0. The nearest date
        // token on each side decides, whatever text lies between: in "dd.mm.yyyy hh:mm" the first
        // "mm" has a Day and a Year beside it and stays a month, the second follows an Hour and
        // becomes minutes.
        auto previous = std::find_if(tokens.rbegin() + static_cast<std::ptrdiff_t>(tokens.size() - i), tokens.rend(),
                                     [](const FormatToken& t) { return IsDateTime(t.type); });
        auto next = std::find_if(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1), tokens.end(),
                                 [](const FormatToken& t) { return IsDateTime(t.type); });
        if ((previous != tokens.rend() && IsTimeBefore(previous->type)) ||
            (next != tokens.end() && IsTimeAfter(next->type))) {
            // Later rounds see this change: in "h:m m" the second "m" now follows a Minute, not an
            // Hour, and stays a Month.
            tokens[i].type = TokenType::Minute;
        }
    }
}

// A month's name after a day number takes the form that follows a day
// ("5 січня"), as in Excel.
void MarkMonthsAfterDays(std::vector<FormatToken>& tokens) {
    bool daySeen = false;
    for (FormatToken& token : tokens) {
        // Widths 3 and 4 are weekday names, not numbers: "d mmmm" sets the month's flag, "dddd,
        // mmmm" does not.
        if (token.type == TokenType::Day && token.width <= 2) daySeen = true;
        if (token.type == TokenType::Month) token.afterDay = daySeen;
    }
}

// In a date, "." followed by zeros after the seconds shows their fraction;
// digits and points elsewhere are plain text.
void FinishDateSection(FormatSection& section) {
    // Minutes are settled first, so that the flag for a preceding day goes to months alone.
    MarkMinutes(section.tokens);
    MarkMonthsAfterDays(section.tokens);
    std::vector<FormatToken> tokens;
    for (std::size_t i = 0; i < section.tokens.size(); ++i) {
        FormatToken token = section.tokens[i];
        if (token.type == TokenType::DecimalPoint && !tokens.empty() && IsTimeAfter(tokens.back().type)) {
            int zeros = 0;
            while (i + 1 < section.tokens.size() && section.tokens[i + 1].type == TokenType::Digit &&
                   section.tokens[i + 1].placeholder == '0') {
                ++zeros;
                ++i;
            }
            // Without a zero after the point, i has not moved and the point goes on to become
            // text.
            if (zeros > 0) {
                // All the zeros are used up even though the width stops at 3: "ss.0000" gives
                // width 3 and leaves no zero behind as text.
                tokens.push_back({TokenType::SubSecond, {}, 0, std::min(zeros, 3)});
                continue;
            }
        }
        // The points of "dd.mm.yyyy" arrive as DecimalPoint tokens and become text here.
        if (token.type == TokenType::DecimalPoint) token = {TokenType::Literal, "."};
        if (token.type == TokenType::Digit) token = {TokenType::Literal, std::string(1, token.placeholder)};
        if (token.type == TokenType::AmPm) section.twelveHour = true;
        tokens.push_back(std::move(token));
    }
    section.tokens = std::move(tokens);
}

// A comma between integer digits turns grouping on; commas after the last
// digit divide by a thousand; any other comma is text.
void FinishNumberSection(FormatSection& section) {
    std::vector<FormatToken> tokens;
    bool digitSeen = false;
    bool pointSeen = false;
    for (std::size_t i = 0; i < section.tokens.size(); ++i) {
        FormatToken& token = section.tokens[i];
        if (token.type == TokenType::Percent) ++section.percentSigns;
        // An exponent ends the integer part just as a point does; a comma after either no longer
        // groups.
        if (token.type == TokenType::DecimalPoint || token.type == TokenType::Exponent) pointSeen = true;
        if (token.type == TokenType::Literal && token.placeholder == ',') {
            // Looks past the whole run of commas, so that each comma in it gets the same answer.
            // In "#,##0" a digit follows and grouping is set; in "0,," none does, and the two
            // commas bring thousandsScale to 2.
            std::size_t next = i + 1;
            while (next < section.tokens.size() && section.tokens[next].placeholder == ',') ++next;
            const bool digitFollows = next < section.tokens.size() && section.tokens[next].type == TokenType::Digit;
            if (digitSeen && digitFollows && !pointSeen) {
                section.grouping = true;
                continue;
            }
            // The token right after the run decides, and decimals do not matter here: "0.0,"
            // scales once.
            if (digitSeen && !digitFollows) {
                ++section.thousandsScale;
                continue;
            }
            // What is left is a comma before the first digit or between decimals, as in "0.0,0".
            // Clearing the mark makes it ordinary text.
            token.placeholder = 0;
        }
        if (token.type == TokenType::Digit) digitSeen = true;
        // A number has no date separator: the second slash of "0/0/0" is shown as it stands.
        if (token.type == TokenType::DateSeparator) token = {TokenType::Literal, "/"};
        tokens.push_back(std::move(token));
    }
    section.tokens = std::move(tokens);
}

FormatSection ParseSection(std::string_view text) {
    FormatSection section;
    section.tokens = SectionTokenizer(text).Tokens();
    const auto has = [&](auto predicate) {
        return std::any_of(section.tokens.begin(), section.tokens.end(), predicate);
    };
    // One date or time token makes the whole section a date, even beside digits or "@"; the digit
    // in "yyyy0" then ends as text.
    if (has([](const FormatToken& t) { return IsDateTime(t.type); })) {
        section.kind = SectionKind::Date;
        FinishDateSection(section);
    } else if (has([](const FormatToken& t) { return t.type == TokenType::TextValue; })) {
        section.kind = SectionKind::Text;
        for (FormatToken& token : section.tokens) {
            if (token.type == TokenType::DateSeparator) token = {TokenType::Literal, "/"};
        }
    } else if (!section.tokens.empty()) {
        // General and sections of nothing but text land here too. Empty remains for a section that
        // gave no token, such as "[Red]".
        section.kind = SectionKind::Number;
        FinishNumberSection(section);
    }
    return section;
}

// The characters of a UTF-8 text: every byte but the continuation bytes.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A fraction whose denominator is found in more places than the format may
// have (a fixed denominator is checked as it is read).
bool DenominatorTooLong(const FormatSection& section) {
    const auto& tokens = section.tokens;
    const auto slash =
        std::find_if(tokens.begin(), tokens.end(), [](const FormatToken& t) { return t.type == TokenType::Fraction; });
    if (slash == tokens.end() || slash->denominator > 0) return false;
    const auto placesEnd =
        std::find_if(slash + 1, tokens.end(), [](const FormatToken& t) { return t.type != TokenType::Digit; });
    return placesEnd - (slash + 1) > static_cast<std::ptrdiff_t>(kMostDenominatorDigits);
}

}  // namespace

std::vector<FormatSection> ParseFormatCode(std::string_view code) {
    // Characters count, not bytes: 200 Cyrillic letters take 400 bytes and still pass.
    if (CharacterCount(code) > kLongestCode) Fail(WorkbookProblem::Damaged);
    std::vector<FormatSection> sections;
    for (std::string_view text : SplitSections(code)) {
        sections.push_back(ParseSection(text));
        if (DenominatorTooLong(sections.back())) Fail(WorkbookProblem::Damaged);
    }
    return sections;
}

}  // namespace zvit::workbook
