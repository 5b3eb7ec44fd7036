#pragma once

#include "core/firm_card.h"
#include "core/settings.h"

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QLineEdit;

namespace zvit {
class UserInterface;
}

namespace zvit::app {

// "Картка підприємства": what the tax office's form asks of the firm chosen
// in the main window, a field per item of its card, what the form expects
// said beside each. "Зберегти" stores a card the form takes; otherwise each
// wrong item is said in red beside its field and the dialog stays open.
// "Скасувати", Escape and the window's close button keep what is stored.
class FirmCardDialog : public QDialog {
    Q_OBJECT

public:
    FirmCardDialog(Settings& settings, UserInterface& ui, QWidget* parent = nullptr);

    // Shows the firm's stored card, the firm named in the title; modal.
    int editCard(const std::string& firmName);

public slots:
    // "Зберегти".
    void accept() override;

private:
    void buildControls();
    FirmCard shownCard() const;
    // Beside each field what the form expects, in red where the field does not hold it.
    void showProblems(const std::vector<FirmCardProblem>& problems);

    Settings& settings_;
    UserInterface& ui_;
    std::string firmName_;
    std::array<QLineEdit*, kFirmCardItemCount> fields_{};
    std::array<QLabel*, kFirmCardItemCount> notes_{};
    bool saveTried_ = false;  // since then the notes follow the typing
};

}  // namespace zvit::app
