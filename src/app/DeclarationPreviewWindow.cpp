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

    pages_ = new QTabWidget(this);
    pages_->setObjectName("pages");
    layout->addWidget(pages_, 1);
    if (preview != nullptr) {
        summary->setText(Text(firm + ": " + OptionsText(preview->Request())));
        for (const LandCategory& category : kLandCategories) addCategoryPage(*preview, category, decimalSeparator);
    } else {
        summary->setText(
            "Передати декларацію не можна: перевірка реєстру знайшла помилки (нижче). "
            "Виправте їх у книзі Excel і відкрийте її знову.");
        summary->setStyleSheet("color: #b40000;");
    }
    QWidget* findingsPage = addFindingsPage(std::move(findings));
    if (preview == nullptr) pages_->setCurrentWidget(findingsPage);

    auto* totals = new QLabel(
        preview != nullptr ? Text(TotalsText(preview->Request(), preview->Totals(), decimalSeparator)) : QString(),
        this);
    totals->setObjectName("totals");
    totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(totals);

    auto* buttons = new QHBoxLayout;
    auto* transferButton = new QPushButton("Передати в M.E.Doc", this);
    transferButton->setObjectName("transferButton");
    auto* saveButton = new QPushButton("Зберегти як книгу…", this);
    saveButton->setObjectName("saveButton");
    auto* closeButton = new QPushButton("Закрити", this);
    closeButton->setObjectName("closeButton");
    transferButton->setEnabled(preview != nullptr);
    saveButton->setEnabled(preview != nullptr);
    buttons->addWidget(transferButton);
    buttons->addWidget(saveButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    closeButton->setDefault(true);

    connect(transferButton, &QPushButton::clicked, this, [this] { done(TransferChosen); });
    connect(saveButton, &QPushButton::clicked, this, &DeclarationPreviewWindow::saveAsWorkbook);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void DeclarationPreviewWindow::addCategoryPage(const DeclarationPreview& preview, const LandCategory& category,
                                               char decimalSeparator) {
    const DeclarationTables& rows = preview.Tables();
    auto* declaration =
        new DeclarationTableModel(rows, category, DeclarationTableModel::Table::Declaration,
                                  LandTableColumns(category, preview.Request().options), decimalSeparator, this);
    auto* appendix = new DeclarationTableModel(rows, category, DeclarationTableModel::Table::Appendix,
                                               AppendixColumns(), decimalSeparator, this);
    auto* splitter = new QSplitter(Qt::Vertical);
    QTableView* landTable = ReadOnlyTable(declaration, splitter);
    landTable->setObjectName("landTable");
    QTableView* appendixTable = ReadOnlyTable(appendix, splitter);
    appendixTable->setObjectName("appendixTable");
    splitter->addWidget(
        Captioned(QString("Декларація, таблиця земельних ділянок: рядків %1").arg(declaration->rowCount()), landTable));
    splitter->addWidget(Captioned(QString("Додаток: рядків %1").arg(appendix->rowCount()), appendixTable));
    pages_->addTab(splitter, Text(category.caption));
}

QWidget* DeclarationPreviewWindow::addFindingsPage(std::vector<RegisterFinding> findings) {
    const std::size_t count = findings.size();
    findings_ = new RegisterFindingsModel(std::move(findings), this);
    QTableView* table = ReadOnlyTable(findings_, nullptr);
    table->setObjectName("findings");
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    const QString caption =
        count == 0 ? QString("Перевірка реєстру не знайшла нічого підозрілого.")
                   : QString("Знайдено: %1. Виберіть рядок, щоб побачити клітинку в головному вікні.").arg(count);
    QWidget* page = Captioned(caption, table);
    pages_->addTab(page, QString("Перевірка реєстру (%1)").arg(count));
    const auto choose = [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        const RegisterFinding& finding = findings_->Finding(index.row());
        emit findingChosen(finding.category, finding.row, finding.field);
    };
    connect(table, &QTableView::activated, this, choose);
    connect(table, &QTableView::clicked, this, choose);
    return page;
}

void DeclarationPreviewWindow::saveAsWorkbook() {
    const QString path = QFileDialog::getSaveFileName(this, "Зберегти декларацію як книгу Excel",
                                                      Text(suggestedWorkbook_), "Книги Excel (*.xlsx)");
    if (!path.isEmpty()) saveAsWorkbookAt(path.toStdString());
}

void DeclarationPreviewWindow::saveAsWorkbookAt(const std::string& path) {
    try {
        saveAsWorkbook_(path);
    } catch (...) {
        ui_.ShowMessage(MessageKind::Error, "Ошибка", ErrorText(std::current_exception()));
        return;
    }
    ui_.ShowMessage(MessageKind::Information, "ZvitIzXLS", "Декларацію збережено у файл " + path + ".");
}

}  // namespace zvit::app
