#include "app/FirmCardDialog.h"

#include "app/DialogButtons.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zvit::app {
namespace {

constexpr int kFieldWidth = 300;
constexpr int kNoteWidth = 320;

// Where each item's caption takes its Alt letter: before this part of its name.
constexpr std::array<const char*, kFirmCardItemCount> kMnemonicBefore = {
    "ВЕД",     "Адреса", "місцезнаходження", "області",     "району", "ДПС (C_STI",
    "иректор", "НОКПП",  "Бухгалтер",        "П бухгалтера"};

QString Caption(const FirmCardItem& item, const char* mnemonicBefore) {
    QString caption = QString::fromUtf8(item.name);
    const qsizetype at = caption.indexOf(QString::fromUtf8(mnemonicBefore));
    if (at >= 0) caption.insert(at, '&');
    return caption;
}

void ShowNote(QLabel& note, const FirmCardItem& item, const std::vector<FirmCardProblem>& problems) {
    const auto problem = std::find_if(problems.begin(), problems.end(),
                                      [&item](const FirmCardProblem& p) { return p.item == item.name; });
    const bool wrong = problem != problems.end();
    note.setText(QString::fromStdString(wrong ? problem->expected : std::string(item.hint)));
    note.setStyleSheet(wrong ? QStringLiteral("color: #c00000") : QString());
}

}  // namespace

FirmCardDialog::FirmCardDialog(Settings& settings, UserInterface& ui, QWidget* parent)
    : QDialog(parent), settings_(settings), ui_(ui) {
    setObjectName("FirmCardDialog");
    buildControls();
}

void FirmCardDialog::buildControls() {
    auto* grid = new QGridLayout;
    const auto& items = FirmCardItems();
    for (std::size_t i = 0; i < kFirmCardItemCount; ++i) {
        const int row = static_cast<int>(i);
        QLineEdit* field = fields_[i] = new QLineEdit(this);
        field->setObjectName(items[i].key);
        field->setMinimumWidth(kFieldWidth);
        auto* caption = new QLabel(Caption(items[i], kMnemonicBefore[i]), this);
        caption->setBuddy(field);
        QLabel* note = notes_[i] = new QLabel(this);
        note->setObjectName(QString(items[i].key) + "Note");
        note->setWordWrap(true);
        note->setMinimumWidth(kNoteWidth);
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(note, row, 2);
        connect(field, &QLineEdit::textChanged, this, [this] {
            if (saveTried_) showProblems(CheckFirmCard(shownCard()));
        });
    }
    grid->setColumnStretch(2, 1);

    const DialogFootButtons buttons = AddDialogFootButtons(*this, "&Зберегти", "saveButton");
    connect(buttons.accept, &QPushButton::clicked, this, &FirmCardDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons.row);
}

int FirmCardDialog::editCard(const std::string& firmName) {
    firmName_ = firmName;
    setWindowTitle("Картка підприємства — " + QString::fromStdString(firmName));
    settings_.Reload();
    const FirmCard card = ReadFirmCard(settings_.Ini(), firmName);
    saveTried_ = false;
    const auto& items = FirmCardItems();
    for (std::size_t i = 0; i < kFirmCardItemCount; ++i) {
        fields_[i]->setText(QString::fromStdString(card.*items[i].value));
        fields_[i]->setCursorPosition(0);  // a long address shown from its start
    }
    showProblems({});
    fields_[0]->setFocus();
    return exec();
}

FirmCard FirmCardDialog::shownCard() const {
    FirmCard card;
    const auto& items = FirmCardItems();
    for (std::size_t i = 0; i < kFirmCardItemCount; ++i) {
        SetFirmCardItem(card, items[i], fields_[i]->text().toStdString());
    }
    return card;
}

void FirmCardDialog::showProblems(const std::vector<FirmCardProblem>& problems) {
    const auto& items = FirmCardItems();
    for (std::size_t i = 0; i < kFirmCardItemCount; ++i) ShowNote(*notes_[i], items[i], problems);
}

void FirmCardDialog::accept() {
    saveTried_ = true;
    const FirmCard card = shownCard();
    const std::vector<FirmCardProblem> problems = CheckFirmCard(card);
    showProblems(problems);
    if (!problems.empty()) {
        const auto& items = FirmCardItems();
        const auto first = std::find_if(items.begin(), items.end(), [&problems](const FirmCardItem& item) {
            return problems.front().item == item.name;
        });
        fields_[static_cast<std::size_t>(first - items.begin())]->setFocus();
        return;
    }
    const bool saved = settings_.SaveOrTell([&](IniFile& settings) { WriteFirmCard(settings, firmName_, card); }, ui_);
    if (saved) QDialog::accept();
}

}  // namespace zvit::app
