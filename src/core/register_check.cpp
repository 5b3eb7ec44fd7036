#include "core/register_check.h"

#include "core/declaration_figures.h"
#include "core/declaration_script.h"
#include "core/form_codes.h"
#include "core/short_date.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>

namespace zvit {
namespace {

// A plot that shares its cadastral number is named with at most so many of the others.
constexpr std::size_t kOthersNamed = 3;

// The fields FieldWarning has a rule for, in field order.
constexpr int kCheckedFields[] = {kContractDate, kRegistrationDate, kCadastralNumber, kRegionCode, kKoatuuCode,
                                  kArea,         kValuation,        kPlotRate};

// A whole date goes in the form's format, written so or in the regional one.
std::optional<std::string> ContractDateWarning(std::string_view text, const std::string& shortDateFormat) {
    if (IsLeftOut(text)) return std::nullopt;
    const bool monthAndYear = HasShape(text, "00.0000") && text.substr(0, 2) >= "01" && text.substr(0, 2) <= "12";
    if (monthAndYear || FormDate(std::string(text), shortDateFormat)) return std::nullopt;
    return "дата не має вигляду мм.рррр або дд.мм.рррр";
}

// The appendix takes a registration date only as a whole date, which it
// writes in the form's format.
std::optional<std::string> RegistrationDateWarning(std::string_view text, const std::string& shortDateFormat) {
    if (IsLeftOut(text) || FormDate(std::string(text), shortDateFormat)) return std::nullopt;
    return NotAWholeDateReason(kFormDateFormat) + ": у додаток її не буде передано";
}

std::optional<std::string> CadastralNumberWarning(std::string_view text) {
    // The appendix takes the number without blanks around it.
    const std::string_view number = TrimControlsView(text);
    if (IsLeftOut(number) || IsCadastralNumber(number)) return std::nullopt;
    return "кадастровий номер не має вигляду 0000000000:00:000:0000 (10, 2, 3 і 4 цифри)";
}

std::optional<std::string> RegionCodeWarning(std::string_view text) {
    if (HasShape(text, "00")) return std::nullopt;
    return "код регіону має складатися з двох цифр";
}

// The code of the local government: KOATUU's, or the newer КАТОТТГ's that later forms ask for.
std::optional<std::string> LocalGovernmentCodeWarning(std::string_view text) {
    if (IsKoatuuCode(text) || IsKatottgCode(text)) return std::nullopt;
    return "код не є ні кодом КОАТУУ (10 цифр), ні кодом КАТОТТГ (UA і 17 цифр)";
}

// A text that is no number is a problem, not a warning.
std::optional<std::string> AreaWarning(FigureCell cell, const NumberConvention& numbers) {
    if (IsFigureLeftOut(cell)) return "площу не вказано";
    FigureReading area = ReadRegisterFigure(cell, numbers, kAreaDecimals);
    if (area.number && area.number->value.Sign() == 0) return "площа дорівнює нулю";
    if (area.warning.empty()) return std::nullopt;
    return std::move(area.warning);
}

// A rate that is no number is a problem; one the Tax Code lacks for the category goes as it stands.
std::optional<std::string> PlotRateWarning(const LandCategory& category, FigureCell cell,
                                           const NumberConvention& numbers) {
    if (IsFigureLeftOut(cell)) return std::nullopt;
    FigureReading rate = ReadRegisterFigure(cell, numbers, kRateDecimals);
    if (!rate.number) return std::nullopt;
    if (!IsLegalRateOf(category, rate.number->value)) {
        return "ставки " + rate.number->value.Text(kRateDecimals, numbers.decimalSeparator) +
               " % Податковий кодекс (ст. 293.9) для цієї категорії не має: " +
               LegalRatesText(category, numbers.decimalSeparator) + "; ділянку обчислено за нею";
    }
    if (rate.warning.empty()) return std::nullopt;
    return std::move(rate.warning);
}

std::optional<std::string> ValuationWarning(FigureCell cell, const NumberConvention& numbers) {
    if (IsFigureLeftOut(cell)) return "грошову оцінку не вказано: вона рахуватиметься як 0";
    FigureReading valuation = ReadRegisterFigure(cell, numbers, kMoneyDecimals);
    if (valuation.warning.empty()) return std::nullopt;
    return std::move(valuation.warning);
}

bool IsDateField(int field) { return field == kContractDate || field == kRegistrationDate; }

// "рядки 1, 2, 3 і ще 28"
std::string RowsText(const std::vector<int>& rows) {
    constexpr std::size_t kNamed = 3;
    std::string text = rows.size() == 1 ? "рядок " : "рядки ";
    for (std::size_t i = 0; i < rows.size() && i < kNamed; ++i) text += (i == 0 ? "" : ", ") + std::to_string(rows[i]);
    if (rows.size() > kNamed) text += " і ще " + std::to_string(rows.size() - kNamed);
    return text;
}

// The cell is named once the findings are sorted, as every finding's is.
RegisterFinding Finding(FindingSeverity severity, int category, int row, int field, std::string_view text,
                        std::string message) {
    return {severity, category, row, field, RegisterColumnHead(field), {}, std::string(text), std::move(message)};
}

struct PlotPlace {
    int category;
    int row;
};

// "Пасовища, рядок 7 (K12)"
std::string PlaceText(const LandRegister& plots, PlotPlace place, int field) {
    std::string text = std::string(kLandCategories[static_cast<std::size_t>(place.category - 1)].caption) + ", рядок " +
                       std::to_string(place.row);
    const std::string cell = RegisterCellName(PlotAt(plots, place.category, place.row), field);
    return cell.empty() ? text : text + " (" + cell + ")";
}

// "…: Рілля, рядок 3 (H7); Пасовища, рядок 7 (H20) і ще 2": the plots of `places` but the one at `self`.
std::string SharedNumberMessage(const LandRegister& plots, const std::vector<PlotPlace>& places, std::size_t self) {
    const std::size_t others = places.size() - 1;
    std::string named;
    std::size_t count = 0;
    for (std::size_t i = 0; i < places.size() && count < kOthersNamed; ++i) {
        if (i == self) continue;
        named += (count++ == 0 ? "" : "; ") + PlaceText(plots, places[i], kCadastralNumber);
    }
    if (others > count) named += " і ще " + std::to_string(others - count);
    return others == 1 ? "цей кадастровий номер має й інша ділянка: " + named
                       : "цей кадастровий номер мають й інші ділянки: " + named;
}

// A warning on every plot whose cadastral number another plot has too.
void AddSharedCadastralNumbers(const LandRegister& plots, std::vector<RegisterFinding>& findings) {
    std::unordered_map<std::string_view, std::vector<PlotPlace>> placesOfNumber;
    for (const LandCategory& category : kLandCategories) {
        const TRillya& categoryPlots = plots[static_cast<std::size_t>(category.k - 1)];
        for (std::size_t i = 0; i < categoryPlots.size(); ++i) {
            const std::string_view number = TrimControlsView(categoryPlots[i].Field(kCadastralNumber));
            if (!IsLeftOut(number)) placesOfNumber[number].push_back({category.k, static_cast<int>(i) + 1});
        }
    }
    for (const auto& [number, places] : placesOfNumber) {
        if (places.size() < 2) continue;
        for (std::size_t i = 0; i < places.size(); ++i) {
            findings.push_back(Finding(FindingSeverity::Warning, places[i].category, places[i].row, kCadastralNumber,
                                       PlotAt(plots, places[i].category, places[i].row).Field(kCadastralNumber),
                                       SharedNumberMessage(plots, places, i)));
        }
    }
}

// A form of whole dates takes no other: one warning per category and date
// column, naming the rows whose dates do not go into the appendix.
void AddDatesNotWhole(const LandRegister& plots, const DeclarationRequest& request,
                      std::vector<RegisterFinding>& findings) {
    if (!request.Form().wholeDates) return;
    for (const LandCategory& category : kLandCategories) {
        const TRillya& categoryPlots = plots[static_cast<std::size_t>(category.k - 1)];
        for (const int field : {kContractDate, kRegistrationDate}) {
            std::vector<int> rows;
            for (std::size_t i = 0; i < categoryPlots.size(); ++i) {
                const std::string& date = categoryPlots[i].Field(field);
                if (!IsLeftOut(date) && !FormDate(date, request.shortDateFormat))
                    rows.push_back(static_cast<int>(i) + 1);
            }
            if (rows.empty()) continue;
            const std::string& first = categoryPlots[static_cast<std::size_t>(rows.front() - 1)].Field(field);
            findings.push_back(Finding(FindingSeverity::Warning, category.k, 0, field, first,
                                       "дат, що не є повними датами дд.мм.рррр: " + std::to_string(rows.size()) + " (" +
                                           RowsText(rows) + "); форма " + request.Form().version +
                                           " бере лише повні дати, тож у додаток вони не підуть"));
        }
    }
}

RegisterFinding ProblemFinding(const DeclarationProblem& problem) {
    return {FindingSeverity::Problem,
            problem.category,
            problem.plot,
            problem.field,
            problem.column,
            {},
            problem.text,
            problem.reason};
}

// What the declaration, and appendix 3 where it goes, refuse, read from a
// copy: the reading writes the unit valuations into the plots.
std::vector<RegisterFinding> Problems(const LandRegister& plots, const DeclarationRequest& request,
                                      const MinimumTaxRegister* minimumTaxRegister) {
    const bool withMinimumTax = request.destination == Destination::TaxOffice && !NoMinimumTaxReason(request);
    const bool anotherRegister = minimumTaxRegister != nullptr;
    LandRegister copy = plots;
    std::vector<RegisterFinding> findings;
    for (const DeclarationProblem& problem :
         ReadFilingFigures(copy, request, withMinimumTax && !anotherRegister).problems) {
        findings.push_back(ProblemFinding(problem));
    }
    if (!withMinimumTax || !anotherRegister) return findings;
    for (const DeclarationProblem& problem :
         MinimumTaxProblems(minimumTaxRegister->plots, MinimumTaxRequestOf(request))) {
        RegisterFinding finding = ProblemFinding(problem);
        finding.row = 0;
        finding.cell = minimumTaxRegister->name + "!" + problem.cell;
        finding.message = "реєстр " + std::to_string(MinimumTaxYearOf(request)) + " року, рядок " +
                          std::to_string(problem.plot) + ": " + problem.reason;
        findings.push_back(std::move(finding));
    }
    return findings;
}

}  // namespace

std::optional<std::string> FieldWarning(const LandCategory& category, int field, FigureCell cell,
                                        const DeclarationRequest& request) {
    const std::string_view text = cell.shown;
    // The form of whole dates and КАТОТТГ codes says of its dates per column,
    // and refuses codes and cadastral numbers it cannot take as problems.
    if (request.Form().wholeDates && IsDateField(field)) return std::nullopt;
    if (request.Form().codeColumn == LocalGovernmentCode::Katottg &&
        (field == kKoatuuCode || field == kCadastralNumber)) {
        return std::nullopt;
    }
    switch (field) {
        case kContractDate: return ContractDateWarning(text, request.shortDateFormat);
        case kRegistrationDate: return RegistrationDateWarning(text, request.shortDateFormat);
        case kCadastralNumber: return CadastralNumberWarning(text);
        case kRegionCode: return RegionCodeWarning(text);
        case kKoatuuCode: return LocalGovernmentCodeWarning(text);
        case kArea: return AreaWarning(cell, request.Numbers());
        case kValuation: return ValuationWarning(cell, request.Numbers());
        case kPlotRate: return PlotRateWarning(category, cell, request.Numbers());
        default: return std::nullopt;
    }
}

std::vector<RegisterFinding> CheckRegister(const LandRegister& plots, const DeclarationRequest& request,
                                           const MinimumTaxRegister* minimumTaxRegister) {
    std::vector<RegisterFinding> findings = Problems(plots, request, minimumTaxRegister);
    std::set<std::tuple<int, int, int>> withProblems;
    for (const RegisterFinding& problem : findings) withProblems.emplace(problem.category, problem.row, problem.field);

    for (const LandCategory& category : kLandCategories) {
        const TRillya& categoryPlots = plots[static_cast<std::size_t>(category.k - 1)];
        for (std::size_t i = 0; i < categoryPlots.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            for (const int field : kCheckedFields) {
                if (withProblems.contains({category.k, row, field})) continue;
                const TZvit& plot = categoryPlots[i];
                const std::string& text = plot.Field(field);
                const bool figure = std::find(kFigureFields.begin(), kFigureFields.end(), field) != kFigureFields.end();
                if (auto message =
                        FieldWarning(category, field, figure ? plot.Figure(field) : FigureCell{text, {}}, request)) {
                    findings.push_back(
                        Finding(FindingSeverity::Warning, category.k, row, field, text, std::move(*message)));
                }
            }
        }
    }
    AddSharedCadastralNumbers(plots, findings);
    AddDatesNotWhole(plots, request, findings);

    std::stable_sort(findings.begin(), findings.end(), [](const RegisterFinding& a, const RegisterFinding& b) {
        return std::tie(a.category, a.row, a.field, a.severity) < std::tie(b.category, b.row, b.field, b.severity);
    });
    for (RegisterFinding& finding : findings) {
        if (finding.row > 0)
            finding.cell = RegisterCellName(PlotAt(plots, finding.category, finding.row), finding.field);
    }
    return findings;
}

bool StopsTransfer(const std::vector<RegisterFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const RegisterFinding& finding) { return finding.severity == FindingSeverity::Problem; });
}

std::string WarningsSummary(const std::vector<RegisterFinding>& findings, std::size_t named) {
    std::vector<const RegisterFinding*> warnings;
    for (const RegisterFinding& finding : findings) {
        if (finding.severity == FindingSeverity::Warning) warnings.push_back(&finding);
    }
    if (warnings.empty()) return {};
    std::string text = "Перевірка реєстру знайшла попереджень: " + std::to_string(warnings.size()) +
                       ". Ці значення підуть такими, як є:";
    for (std::size_t i = 0; i < warnings.size() && i < named; ++i) {
        const RegisterFinding& warning = *warnings[i];
        text += "\n" + std::string(kLandCategories[static_cast<std::size_t>(warning.category - 1)].caption);
        if (warning.row > 0) text += ", рядок " + std::to_string(warning.row);
        if (!warning.cell.empty()) text += " (" + warning.cell + ")";
        text += ", «" + warning.column + "»: " + warning.message;
    }
    if (warnings.size() > named) text += "\n… і ще " + std::to_string(warnings.size() - named) + ".";
    return text;
}

}  // namespace zvit
