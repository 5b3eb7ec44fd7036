#include "app/PaidTaxesTable.h"

#include <QBrush>
#include <QHeaderView>

namespace zvit::app {
namespace {

constexpr int kNumberColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kAmountColumn = 2;

const QString kNoAmount = "Сума — гривні з комою або крапкою перед щонайбільше двома знаками, не менше 0.";

}  // namespace

PaidTaxesTable::PaidTaxesTable(char decimalSeparator, QWidget* parent)
    : QTableWidget(static_cast<int>(kPaidTaxRows.size()), 3, parent), decimalSeparator_(decimalSeparator) {
    setObjectName("paidTaxesTable");
    setHorizontalHeaderLabels({"Рядок", "Податок, збір, платіж", "Сума, грн"});
    verticalHeader()->hide();
    for (int r = 0; r < rowCount(); ++r) {
        const PaidTaxRow& row = kPaidTaxRows[static_cast<std::size_t>(r)];
        for (const auto& [column, text] : {std::pair{kNumberColumn, row.number}, std::pair{kNameColumn, row.name}}) {
            auto* item = new QTableWidgetItem(QString::fromUtf8(text));
            item->setFlags(Qt::ItemIsEnabled);
            item->setToolTip(QString::fromUtf8(text));
            setItem(r, column, item);
        }
        auto* amount = new QTableWidgetItem;
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(r, kAmountColumn, amount);
    }
    horizontalHeader()->setSectionResizeMode(kNumberColumn, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(kAmountColumn, QHeaderView::Fixed);
    setColumnWidth(kAmountColumn, 120);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Every row in sight at once, as the form lists them.
    setMinimumHeight(horizontalHeader()->sizeHint().height() + rowCount() * verticalHeader()->defaultSectionSize() +
                     2 * frameWidth());
    setCurrentCell(0, kAmountColumn);
    // The keys go from amount to amount: Tab leaves the table as in a form.
    setTabKeyNavigation(false);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != kAmountColumn) return;
        markAmount(item);
        emit amountsChanged();
    });
}

void PaidTaxesTable::setPaidTaxes(const PaidTaxes& paid) {
    for (int r = 0; r < rowCount(); ++r) {
        const std::optional<Decimal>& amount = paid.rows[static_cast<std::size_t>(r)];
        item(r, kAmountColumn)
            ->setText(amount ? QString::fromStdString(amount->Text(kMoneyDecimals, decimalSeparator_)) : QString());
    }
}

std::optional<PaidTaxes> PaidTaxesTable::paidTaxes() {
    PaidTaxes paid;
    for (int r = 0; r < rowCount(); ++r) {
        const QString text = item(r, kAmountColumn)->text().trimmed();
        if (text.isEmpty()) continue;
        paid.rows[static_cast<std::size_t>(r)] = ReadPaidAmount(text.toStdString());
        if (!paid.rows[static_cast<std::size_t>(r)]) {
            setCurrentCell(r, kAmountColumn);
            return std::nullopt;
        }
    }
    return paid;
}

bool PaidTaxesTable::anyGiven() const {
    for (int r = 0; r < rowCount(); ++r) {
        if (!item(r, kAmountColumn)->text().trimmed().isEmpty()) return true;
    }
    return false;
}

void PaidTaxesTable::markAmount(QTableWidgetItem* amount) {
    const QString text = amount->text().trimmed();
    const std::optional<Decimal> read = text.isEmpty() ? std::nullopt : ReadPaidAmount(text.toStdString());
    const bool fault = !text.isEmpty() && !read;
    const QSignalBlocker quiet(this);
    amount->setForeground(fault ? QBrush(Qt::red) : QBrush());
    amount->setToolTip(fault ? kNoAmount : QString());
    // An amount typed as accountants type it is shown as the regional settings write it.
    if (read) amount->setText(QString::fromStdString(read->Text(kMoneyDecimals, decimalSeparator_)));
}

}  // namespace zvit::app
