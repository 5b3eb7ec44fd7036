/*
 * Parses the field's text anew whenever the rate or the error is asked for, so both agree with
 * what is on screen.
 */
#include "app/RateField.h"

#include "core/tax_rates.h"

namespace zvit::app {
namespace {

TypedRate Read(const QLineEdit& field) { return ReadTypedRate(field.text().toStdString()); }

}  // namespace

RateField::RateField(char decimalSeparator, QWidget* parent) : QLineEdit(parent), decimalSeparator_(decimalSeparator) {
    connect(this, &QLineEdit::editingFinished, this, &RateField::showAsStored);
}

// Setting the text does not emit editingFinished, so showAsStored can call this without triggering
// itself.
void RateField::setRate(double rate) { setText(QString::fromStdString(RateText(rate, decimalSeparator_))); }

std::optional<double> RateField::rate() const {
    const TypedRate typed = Read(*this);
    if (!typed.error.empty()) return std::nullopt;
    // 50 hundredths give a rate of 0.5.
    return typed.hundredths / 100.0;
}

QString RateField::error() const { return QString::fromStdString(Read(*this).error); }

void RateField::showAsStored() {
    if (const std::optional<double> typed = rate()) setRate(*typed);
}

}  // namespace zvit::app
