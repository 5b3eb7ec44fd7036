#pragma once

#include "core/paid_taxes.h"

#include <QTableWidget>

#include <optional>

namespace zvit::app {

// The taxes paid in the МПЗ year, rows 02.1 … 02.10 of appendix 3, as the
// form names them: an amount column the accountant types into, with a comma
// or a point (ReadPaidAmount), shown with the regional decimal separator. An
// empty cell is a row not given; a text that is no amount is marked in red
// with why in its tooltip.
class PaidTaxesTable : public QTableWidget {
    Q_OBJECT

public:
    PaidTaxesTable(char decimalSeparator, QWidget* parent);

    void setPaidTaxes(const PaidTaxes& paid);
    // The amounts typed; nothing while a cell holds no amount, whose cell is then made current.
    std::optional<PaidTaxes> paidTaxes();
    // True while some row is given.
    bool anyGiven() const;

signals:
    void amountsChanged();

private:
    void markAmount(QTableWidgetItem* item);

    const char decimalSeparator_;
};

}  // namespace zvit::app
