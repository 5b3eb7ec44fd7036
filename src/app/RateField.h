#pragma once

#include <QLineEdit>

#include <optional>

namespace zvit::app {

// A tax rate field of the options dialog: the rate as the accountant types
// it, with a comma or a point (ReadTypedRate), shown with the regional
// decimal separator and two decimals once the editing is finished. What it
// shows is what is stored: a text that is no rate stays as typed, and the
// dialog says why beside it.
class RateField : public QLineEdit {
    Q_OBJECT

public:
    RateField(char decimalSeparator, QWidget* parent);

    void setRate(double rate);
    // The rate typed; none while the text is no rate.
    std::optional<double> rate() const;
    // Why the text is no rate, in Ukrainian; empty for a rate.
    QString error() const;

private:
    // The rate written as the regional settings write it ("0,50" for "0.5").
    void showAsStored();

    const char decimalSeparator_;
};

}  // namespace zvit::app
