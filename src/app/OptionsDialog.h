#pragma once

#include "core/declaration_summary.h"
#include "core/indexation.h"
#include "core/land_register.h"
#include "core/settings.h"
#include "core/tax_rates.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace zvit {
class UserInterface;
}

namespace zvit::app {

class RateField;

// The options dialog "Опції", shown modally before every transfer and
// preview: the reporting year, the tax rate of each land category (with how
// many plots carry a rate of their own) and the indexation of the
// register's valuations: none, from the year of the valuation by the
// published coefficients, or by a coefficient typed. Only
// "Створити" accepts it: every other way out (its cancel button, Escape, the
// window's close button) cancels. It keeps its place, size and rates in
// SETTINGS.INI: read on every showing; the place written on every closing,
// the rates only by "Створити".
class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    // The rates are shown and stored with the regional decimal separator.
    OptionsDialog(Settings& settings, UserInterface& ui, char decimalSeparator, QWidget* parent = nullptr);

    // The year as typed when "Створити" was last pressed; empty before.
    const std::string& year() const { return year_; }
    // True when the last showing ended any other way than by "Створити".
    bool cancelled() const { return cancelled_; }

    // The rates as the five rate fields show them, in category order.
    RateTexts shownRates() const;
    // The indexation chosen when "Створити" was last pressed.
    const IndexationChoice& indexation() const { return indexation_; }
    // What is about to be made, said above the fields with the year the selector shows.
    void showSummary(const DeclarationSummary& summary);

public slots:
    // "Створити": keeps the year as typed and closes.
    void accept() override;
    // Every way of closing ends here: the buttons, Escape, the system menu.
    // Any way but "Створити" cancels.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildControls();
    // Tall enough for the notes beside the rates, which wrap at the dialog's width.
    void fitHeightToNotes();
    // The place, size and rates saved; without a saved place they stay as they are.
    void restoreSavedState();
    void saveState();
    void sayWhatIsMade();
    // "Ставки за ПКУ": the general rates of the Tax Code in the fields.
    void showLegalRates();
    void buildIndexationControls(QGridLayout& grid, int row);
    // The coefficient of the valuation's year chosen, for the year typed, or the one typed, and what it is.
    void sayIndexation();
    // The indexation as the controls show it; nothing while the coefficient typed is none.
    std::optional<IndexationChoice> shownIndexation() const;
    void showIndexation(const IndexationChoice& choice);
    // Beside each rate: its legal rates, how many plots carry their own, or why its text is no rate.
    void sayRateNotes();

    Settings& settings_;
    UserInterface& ui_;
    const char decimalSeparator_;
    QLabel* summaryLabel_ = nullptr;
    QComboBox* yearSelector_ = nullptr;
    std::array<RateField*, kCategoryCount> rateFields_{};
    std::array<QLabel*, kCategoryCount> rateNotes_{};
    QComboBox* valuationYearSelector_ = nullptr;
    QLineEdit* indexField_ = nullptr;
    QLabel* indexNote_ = nullptr;
    IndexationChoice indexation_;
    std::optional<DeclarationSummary> summary_;  // none until the main window tells it
    std::string year_;
    bool cancelled_ = false;
};

}  // namespace zvit::app
