#include "app/DeclarationPreviewWindow.h"

#include "app/PreviewModels.h"
#include "core/errors.h"
#include "core/user_interface.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace zvit::app {
namespace {

constexpr int kNarrowestColumn = 70;
constexpr int kWidestColumn = 200;
constexpr int kCellPadding = 12;
constexpr int kScreenfulRows = 40;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string Amount(double value, char decimalSeparator) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string amount = text;
    for (char& c : amount) {
        if (c == '.') c = decimalSeparator;
    }
    return amount;
}

std::string OptionsText(const DeclarationRequest& request) {
    const DeclarationOptions& options = request.options;
    std::string text = request.year + " рік; ";
    text += options.grouped ? "паї згорнуто за грошовою оцінкою" : "рядок на кожну ділянку";
    text += options.valuation == ValuationMode::PerUnitArea ? "; у файлі НГО паїв" : "; у файлі загальна сума";
    text += options.clarifying ? "; уточнююча" : "; звітна";
    text += "; ставки:";
    for (const std::string& rate : request.rates) text += " " + rate;
    return text;
}

QTableView* ReadOnlyTable(QAbstractItemModel* model, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setModel(model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(true);
    QHeaderView* heads = table->horizontalHeader();
    heads->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    heads->setMinimumHeight(4 * table->fontMetrics().height() + 8);  // heads of up to four lines
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // Wide enough for the values of the first screenful; a long head wraps instead.
    const int rows = std::min(model->rowCount(), kScreenfulRows);
    for (int column = 0; column < model->columnCount(); ++column) {
        int widest = 0;
        for (int row = 0; row < rows; ++row) {
            const QString text = model->index(row, column).data().toString();
            widest = std::max(widest, table->fontMetrics().horizontalAdvance(text) + kCellPadding);
        }
        table->setColumnWidth(column, std::clamp(widest, kNarrowestColumn, kWidestColumn));
    }
    return table;
}

// A table under its caption.
QWidget* Captioned(const QString& caption, QTableView* table) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(new QLabel(caption, box));
    table->setParent(box);
    layout->addWidget(table);
    return box;
}

}  // namespace

std::string TotalsText(const DeclarationRequest& request, const DeclarationTotals& totals, char decimalSeparator) {
    // Only a clarifying declaration of one row per plot carries tax amounts made here.
    if (!request.options.clarifying || request.options.grouped) {
        return "Суми податку за кварталами та за рік обчислить M.E.Doc у формі декларації.";
    }
    static const char* const kQuarters[] = {"I кв.", "II кв.", "III кв.", "IV кв."};
    std::string text = "Податок:";
    for (std::size_t quarter = 0; quarter < totals.quarters.size(); ++quarter) {
        text += std::string(" ") + kQuarters[quarter] + " " + Amount(totals.quarters[quarter], decimalSeparator) + ";";
    }
    return text + " за рік " + Amount(totals.year, decimalSeparator);
}

DeclarationPreviewWindow::DeclarationPreviewWindow(const DeclarationPreview* preview,
                                                   std::vector<RegisterFinding> findings, const std::string& firm,
                                                   char decimalSeparator, std::string suggestedWorkbook,
                                                   WorkbookSaver saveAsWorkbook, UserInterface& ui, QWidget* parent)
    : QDialog(parent),
      suggestedWorkbook_(std::move(suggestedWorkbook)),
      saveAsWorkbook_(std::move(saveAsWorkbook)),
      ui_(ui) {
    setObjectName("DeclarationPreviewWindow");
    setWindowTitle("Перегляд декларації — " + Text(firm));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1100, 700);

    auto* layout = new QVBoxLayout(this);
    auto* summary = new QLabel(this);
    summary->setWordWrap(true);
    layout->addWidget(summary);

    Pages = new QTabWidget(this);
    layout->addWidget(Pages, 1);
    if (preview != nullptr) {
        summary->setText(Text(firm + ": " + OptionsText(preview->Request())));
        for (const LandCategory& category : kLandCategories) AddCategoryPage(*preview, category, decimalSeparator);
    } else {
        summary->setText(
            "Передати декларацію не можна: перевірка реєстру знайшла помилки (нижче). "
            "Виправте їх у книзі Excel і відкрийте її знову.");
        summary->setStyleSheet("color: #b40000;");
    }
    AddFindingsPage(std::move(findings));
    if (preview == nullptr) Pages->setCurrentWidget(Findings->parentWidget());

    Totals = new QLabel(
        preview != nullptr ? Text(TotalsText(preview->Request(), preview->Totals(), decimalSeparator)) : QString(),
        this);
    Totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(Totals);

    auto* buttons = new QHBoxLayout;
    TransferButton = new QPushButton("Передати в M.E.Doc", this);
    SaveButton = new QPushButton("Зберегти як книгу…", this);
    CloseButton = new QPushButton("Закрити", this);
    TransferButton->setEnabled(preview != nullptr);
    SaveButton->setEnabled(preview != nullptr);
    buttons->addWidget(TransferButton);
    buttons->addWidget(SaveButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    CloseButton->setDefault(true);

    connect(TransferButton, &QPushButton::clicked, this, [this] { done(TransferChosen); });
    connect(SaveButton, &QPushButton::clicked, this, &DeclarationPreviewWindow::SaveAsWorkbook);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

void DeclarationPreviewWindow::AddCategoryPage(const DeclarationPreview& preview, const LandCategory& category,
                                               char decimalSeparator) {
    const DeclarationTables& rows = preview.Tables();
    auto* declaration =
        new DeclarationTableModel(rows, category, DeclarationTableModel::Table::Declaration,
                                  LandTableColumns(category, preview.Request().options), decimalSeparator, this);
    auto* appendix = new DeclarationTableModel(rows, category, DeclarationTableModel::Table::Appendix,
                                               AppendixColumns(), decimalSeparator, this);
    auto* splitter = new QSplitter(Qt::Vertical);
    QTableView* landTable = ReadOnlyTable(declaration, splitter);
    landTable->setObjectName("LandTable");
    QTableView* appendixTable = ReadOnlyTable(appendix, splitter);
    appendixTable->setObjectName("AppendixTable");
    splitter->addWidget(
        Captioned(QString("Декларація, таблиця земельних ділянок: рядків %1").arg(declaration->rowCount()), landTable));
    splitter->addWidget(Captioned(QString("Додаток: рядків %1").arg(appendix->rowCount()), appendixTable));
    Pages->addTab(splitter, Text(category.caption));
}

void DeclarationPreviewWindow::AddFindingsPage(std::vector<RegisterFinding> findings) {
    const std::size_t count = findings.size();
    findings_ = new RegisterFindingsModel(std::move(findings), this);
    Findings = ReadOnlyTable(findings_, nullptr);
    Findings->setSelectionBehavior(QAbstractItemView::SelectRows);
    Findings->setSelectionMode(QAbstractItemView::SingleSelection);
    Findings->horizontalHeader()->setStretchLastSection(true);
    Findings->verticalHeader()->hide();
    const QString caption =
        count == 0 ? QString("Перевірка реєстру не знайшла нічого підозрілого.")
                   : QString("Знайдено: %1. Виберіть рядок, щоб побачити клітинку в головному вікні.").arg(count);
    Pages->addTab(Captioned(caption, Findings), QString("Перевірка реєстру (%1)").arg(count));
    const auto choose = [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        const RegisterFinding& finding = findings_->Finding(index.row());
        emit FindingChosen(finding.category, finding.row, finding.field);
    };
    connect(Findings, &QTableView::activated, this, choose);
    connect(Findings, &QTableView::clicked, this, choose);
}

void DeclarationPreviewWindow::SaveAsWorkbook() {
    const QString path = QFileDialog::getSaveFileName(this, "Зберегти декларацію як книгу Excel",
                                                      Text(suggestedWorkbook_), "Книги Excel (*.xlsx)");
    if (!path.isEmpty()) SaveAsWorkbookAt(path.toStdString());
}

void DeclarationPreviewWindow::SaveAsWorkbookAt(const std::string& path) {
    try {
        saveAsWorkbook_(path);
    } catch (...) {
        ui_.ShowMessage(MessageKind::Error, "Ошибка", ErrorText(std::current_exception()));
        return;
    }
    ui_.ShowMessage(MessageKind::Information, "ZvitIzXLS", "Декларацію збережено у файл " + path + ".");
}

}  // namespace zvit::app
