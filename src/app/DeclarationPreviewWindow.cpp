#include "app/DeclarationPreviewWindow.h"

#include "app/FileDialogs.h"
#include "app/PreviewModels.h"
#include "app/Shortcuts.h"
#include "core/errors.h"
#include "core/user_interface.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace zvit::app {
namespace {

constexpr int kNarrowestColumn = 70;
constexpr int kWidestColumn = 200;
constexpr int kCellPadding = 12;
constexpr int kScreenfulRows = 40;
constexpr int kTallHead = 1000;  // room enough for any head, wrapped

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string OptionsText(const DeclarationRequest& request) {
    const DeclarationOptions& options = request.options;
    std::string text = options.grouped ? "Паї згорнуто за грошовою оцінкою" : "Рядок на кожну ділянку";
    text += options.valuation == ValuationMode::PerUnitArea ? "; у файлі НГО паїв" : "; у файлі загальна сума";
    text += options.clarifying ? "; уточнююча" : "; звітна";
    text += "; ставки:";
    for (const std::string& rate : request.rates) text += " " + rate;
    return text + ".\n" + IndexationText(request.indexationChoice, request.indexation, request.decimalSeparator);
}

// What a head takes beside its text: the style's margins and the grid lines.
int HeadPadding(const QHeaderView& heads) { return 2 * heads.style()->pixelMetric(QStyle::PM_HeaderMargin) + 4; }

int WidestWord(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

QTableView* ReadOnlyTable(QAbstractItemModel* model, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setModel(model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);  // Tab goes on to the next control
    table->setWordWrap(true);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // The heads are whole: never cut short, each word within its column,
    // the header as tall as the longest head wraps.
    QHeaderView* heads = table->horizontalHeader();
    heads->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    heads->setTextElideMode(Qt::ElideNone);
    heads->setHighlightSections(false);  // a bold head would be wider than measured
    const QFontMetrics headMetrics = heads->fontMetrics();
    const int headPadding = HeadPadding(*heads);
    // Wide enough for the values of the first screenful; a long head wraps instead.
    const int rows = std::min(model->rowCount(), kScreenfulRows);
    int tallestHead = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        int widest = 0;
        for (int row = 0; row < rows; ++row) {
            const QString text = model->index(row, column).data().toString();
            widest = std::max(widest, table->fontMetrics().horizontalAdvance(text) + kCellPadding);
        }
        const QString head = model->headerData(column, Qt::Horizontal).toString();
        const int width =
            std::max(std::clamp(widest, kNarrowestColumn, kWidestColumn), WidestWord(headMetrics, head) + headPadding);
        table->setColumnWidth(column, width);
        const QRect wrapped = headMetrics.boundingRect(QRect(0, 0, width - headPadding, kTallHead),
                                                       Qt::AlignCenter | Qt::TextWordWrap, head);
        tallestHead = std::max(tallestHead, wrapped.height());
    }
    heads->setMinimumHeight(tallestHead + headPadding);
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

// Rows of the form with their amounts, as the files carry them.
QTableWidget* AmountsTable(const std::vector<FormAmount>& amounts, const platform::RegionalSettings& regional,
                           const char* name, QWidget* parent) {
    auto* table = new QTableWidget(static_cast<int>(amounts.size()), 2, parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels({"Рядок", "Сума, грн"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const int row = static_cast<int>(i);
        table->setItem(row, 0, new QTableWidgetItem(Text(amounts[i].caption)));
        auto* amount = new QTableWidgetItem(
            GroupedNumber(amounts[i].amount, kMoneyDecimals, regional.decimalSeparator, regional.groupSeparator));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, 1, amount);
    }
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // As tall as its rows: the page scrolls none of them away.
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() +
                          table->verticalHeader()->defaultSectionSize() * table->rowCount() + 2 * table->frameWidth());
    return table;
}

}  // namespace

DeclarationPreviewWindow::DeclarationPreviewWindow(std::shared_ptr<const DeclarationPreview> preview,
                                                   std::vector<RegisterFinding> findings,
                                                   const DeclarationSummary& summary,
                                                   const platform::RegionalSettings& regional,
                                                   std::string suggestedWorkbook, WorkbookSaver saveAsWorkbook,
                                                   UserInterface& ui, QWidget* parent)
    : QDialog(parent),
      preview_(std::move(preview)),
      suggestedWorkbook_(std::move(suggestedWorkbook)),
      saveAsWorkbook_(std::move(saveAsWorkbook)),
      ui_(ui) {
    setObjectName("DeclarationPreviewWindow");
    setWindowTitle("Перегляд декларації — " + Text(summary.firm));
    // A window of its own, which the main window may come in front of.
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1100, 700);

    auto* layout = new QVBoxLayout(this);
    auto* summaryLabel = new QLabel(this);
    summaryLabel->setObjectName("summary");
    summaryLabel->setWordWrap(true);
    layout->addWidget(summaryLabel);

    pages_ = new QTabWidget(this);
    pages_->setObjectName("pages");
    layout->addWidget(pages_, 1);
    if (preview_ != nullptr) {
        summaryLabel->setText(Text(SummaryText(summary) + "\n" + OptionsText(preview_->Request())));
        for (const LandCategory& category : kLandCategories) addCategoryPage(category, regional);
        addMinimumTaxPage(regional);
    } else {
        summaryLabel->setText(
            "Передати декларацію не можна: перевірка реєстру знайшла помилки (нижче). "
            "Виправте їх у книзі Excel і відкрийте її знову.");
        summaryLabel->setStyleSheet("color: #b40000;");
    }
    QWidget* findingsPage = addFindingsPage(std::move(findings));
    if (preview_ == nullptr) pages_->setCurrentWidget(findingsPage);

    QStringList taxAmounts;
    if (preview_ != nullptr) {
        for (const std::string& line : preview_->TaxAmountLines()) taxAmounts.append(Text(line));
    }
    auto* totals = new QLabel(taxAmounts.join('\n'), this);
    totals->setObjectName("totals");
    totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(totals);

    auto* buttons = new QHBoxLayout;
    auto* transferButton = new QPushButton("&Передати в M.E.Doc", this);
    transferButton->setObjectName("transferButton");
    // The main window's key of the transfer, beside the button's own letter.
    auto* transferKey = new QShortcut(Qt::Key_F9, transferButton, [transferButton] { transferButton->animateClick(); });
    transferButton->setToolTip(WithShortcut("Передати декларацію в M.E.Doc", transferKey->key()));
    auto* saveButton = new QPushButton("&Зберегти як книгу…", this);
    saveButton->setObjectName("saveButton");
    auto* closeButton = new QPushButton("За&крити", this);
    closeButton->setObjectName("closeButton");
    transferButton->setEnabled(preview_ != nullptr);
    saveButton->setEnabled(preview_ != nullptr);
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

void DeclarationPreviewWindow::addCategoryPage(const LandCategory& category,
                                               const platform::RegionalSettings& regional) {
    const DeclarationTables& rows = preview_->Tables();
    auto* declaration = new DeclarationTableModel(
        rows.LandTableRowCount(category),
        [&rows, &category](std::size_t number, TableRow& row) { rows.MakeLandTableRow(category, number, row); },
        LandTableColumns(category, preview_->Request()), regional, this);
    auto* appendix = new DeclarationTableModel(
        rows.AppendixRowCount(category),
        [&rows, &category](std::size_t number, TableRow& row) { rows.MakeAppendixRow(category, number, row); },
        AppendixColumns(), regional, this);
    auto* splitter = new QSplitter(Qt::Vertical);
    QTableView* landTable = ReadOnlyTable(declaration, splitter);
    landTable->setObjectName("landTable");
    QTableView* appendixTable = ReadOnlyTable(appendix, splitter);
    appendixTable->setObjectName("appendixTable");
    splitter->addWidget(Captioned(QString("Декларація, таблиця земельних ділянок: рядків %1; площа, усього: %2 га")
                                      .arg(declaration->rowCount())
                                      .arg(GroupedNumber(preview_->Tables().AreaTotal(category), kAreaDecimals,
                                                         regional.decimalSeparator, regional.groupSeparator)),
                                  landTable));
    splitter->addWidget(Captioned(QString("Додаток: рядків %1").arg(appendix->rowCount()), appendixTable));
    pages_->addTab(splitter, Text(category.caption));
}

void DeclarationPreviewWindow::addMinimumTaxPage(const platform::RegionalSettings& regional) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const FiledDeclaration* filed = preview_->TaxOfficeDeclaration();
    const MinimumTaxLiability* liability = preview_->MinimumTax();
    if (!preview_->TaxOfficeNote().empty()) {
        auto* note = new QLabel(Text(preview_->TaxOfficeNote()), page);
        note->setObjectName("taxOfficeNote");
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    if (liability != nullptr) {
        const MinimumTaxAppendix& appendix = filed->minimumTax.value();
        auto* rows = new DeclarationTableModel(
            appendix.rows.size(),
            [liability, &appendix](std::size_t number, TableRow& row) {
                MakeMinimumTaxRow(*liability, appendix, number, row);
            },
            MinimumTaxColumns(), regional, page);
        QTableView* table = ReadOnlyTable(rows, page);
        table->setObjectName("minimumTaxTable");
        layout->addWidget(Captioned(QString("Розрахунок мінімального податкового зобов'язання за %1 рік (додаток 3): "
                                            "ділянок %2")
                                        .arg(liability->year)
                                        .arg(appendix.rows.size()),
                                    table),
                          1);
    }
    // The rows of appendix 3 and of the declaration side by side, below the table.
    auto* amounts = new QHBoxLayout;
    if (liability != nullptr) {
        amounts->addWidget(
            Captioned("Додаток 3, рядки 01–04:",
                      AmountsTable(MinimumTaxAmounts(filed->minimumTax.value()), regional, "minimumTaxAmounts", page)),
            0, Qt::AlignTop);
    }
    if (filed != nullptr) {
        amounts->addWidget(Captioned("Декларація у файлах для податкової:",
                                     AmountsTable(LiabilityAmounts(*filed), regional, "liabilityAmounts", page)),
                           0, Qt::AlignTop);
    }
    layout->addLayout(amounts);
    if (liability == nullptr) layout->addStretch();
    pages_->addTab(page, "Додаток 3 (МПЗ)");
}

QWidget* DeclarationPreviewWindow::addFindingsPage(std::vector<RegisterFinding> findings) {
    const std::size_t count = findings.size();
    findings_ = new RegisterFindingsModel(std::move(findings), this);
    findingsTable_ = ReadOnlyTable(findings_, nullptr);
    QTableView* table = findingsTable_;
    table->setObjectName("findings");
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    // Enter on a line shows its cell; it is no press of the window's default button.
    table->installEventFilter(this);
    const QString caption =
        count == 0 ? QString("Перевірка реєстру не знайшла нічого підозрілого.")
                   : QString("Знайдено: %1. Виберіть рядок, щоб побачити клітинку в головному вікні.").arg(count);
    QWidget* page = Captioned(caption, table);
    pages_->addTab(page, QString("Перевірка реєстру (%1)").arg(count));
    connect(table, &QTableView::activated, this, &DeclarationPreviewWindow::chooseFinding);
    connect(table, &QTableView::clicked, this, &DeclarationPreviewWindow::chooseFinding);
    return page;
}

void DeclarationPreviewWindow::chooseFinding(const QModelIndex& index) {
    if (!index.isValid()) return;
    const RegisterFinding& finding = findings_->Finding(index.row());
    emit findingChosen(finding.category, finding.row, finding.field);
}

bool DeclarationPreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == findingsTable_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseFinding(findingsTable_->currentIndex());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DeclarationPreviewWindow::saveAsWorkbook() {
    QFileDialog dialog(this, "Зберегти декларацію як книгу Excel", Text(suggestedWorkbook_), "Книги Excel (*.xlsx)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    FitQtFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    const QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty()) saveAsWorkbookAt(path.toStdString());
}

void DeclarationPreviewWindow::saveAsWorkbookAt(const std::string& path) {
    try {
        saveAsWorkbook_(path);
    } catch (...) {
        ui_.ShowMessage(MessageKind::Error, "Помилка", ErrorText(std::current_exception()));
        return;
    }
    ui_.ShowMessage(MessageKind::Information, "ZvitIzXLS", "Декларацію збережено у файл " + path + ".");
}

}  // namespace zvit::app
