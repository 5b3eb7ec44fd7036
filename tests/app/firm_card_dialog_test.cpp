#include "app/FirmCardDialog.h"
#include "app/window_children.h"
#include "app/window_keys.h"
#include "core/firm_card.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

using zvit::app::FirmCardDialog;
using zvit::testing::AltLetter;
using zvit::testing::ChildOf;
using zvit::testing::FakeUserInterface;
using zvit::testing::Layout;
using zvit::testing::TestFolder;

namespace {

// Typed into the fields named by their keys, the other items left empty.
const std::pair<const char*, const char*> kWholeCard[] = {
    {"KVED", "01.11"},
    {"Address", "08100, Київська обл., с. Світле, вул. Польова, 1"},
    {"KATOTTG", "UA32080090010076542"},
    {"C_REG", "10"},
    {"C_RAJ", "8"},
    {"C_STI_ORIG", "1008"},
    {"Director", "Петренко Ганна Іванівна"},
    {"DirectorTaxNumber", "2345678901"},
};

QLineEdit& Field(const FirmCardDialog& dialog, const char* key) { return ChildOf<QLineEdit>(dialog, key); }
QLabel& Note(const FirmCardDialog& dialog, const char* key) {
    return ChildOf<QLabel>(dialog, (std::string(key) + "Note").c_str());
}
QPushButton& SaveButton(const FirmCardDialog& dialog) { return ChildOf<QPushButton>(dialog, "saveButton"); }

void Type(const FirmCardDialog& dialog, const char* key, const QString& text) {
    QLineEdit& field = Field(dialog, key);
    field.setFocus();
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Delete);
    // Key by key, as a Ukrainian keyboard sends them: QTest's keyClicks knows only the keys of ASCII.
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, &field, Qt::Key(c.toUpper().unicode()), c, {});
}

}  // namespace

class FirmCardDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<zvit::Settings> settings_;
    FakeUserInterface ui_;

    zvit::FirmCard Stored(const std::string& firm = "Світанок") const {
        return zvit::ReadFirmCard(zvit::IniFile::Load(folder_->Dir() + "SETTINGS.INI"), firm);
    }
    // The dialog shown for the firm, `whileShown` done in it; what editCard returned.
    int Edit(FirmCardDialog& dialog, const std::function<void()>& whileShown, const std::string& firm = "Світанок") {
        QTimer::singleShot(0, &dialog, [&dialog, whileShown] {
            if (QTest::qWaitForWindowActive(&dialog)) whileShown();
        });
        // A check that failed midway leaves the dialog open: closed here, the test goes on to say so.
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, &dialog, &QDialog::reject);
        stuck.start(10000);
        return dialog.editCard(firm);
    }

private slots:
    void initTestCase() { zvit::testing::InstallMnemonicKeyFilter(); }

    void init() {
        folder_ = std::make_unique<TestFolder>();
        folder_->Write("FIRM_SETTINGS.INI", "[Світанок]\nEDRPOU=32145678\n[Колос]\nEDRPOU=1234567890\n");
        settings_ = std::make_unique<zvit::Settings>(folder_->Dir());
        ui_ = {};
    }
    void cleanup() {
        settings_.reset();
        folder_.reset();
    }

    void everyItemIsLabelledWithItsLetterAndItsHintBeside() {
        FirmCardDialog dialog(*settings_, ui_);
        QSet<QChar> letters;
        Edit(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), QString("Картка підприємства — Світанок"));
            for (const zvit::FirmCardItem& item : zvit::FirmCardItems()) {
                QLineEdit& field = Field(dialog, item.key);
                const auto captions = dialog.findChildren<QLabel*>();
                const auto caption = std::find_if(captions.begin(), captions.end(),
                                                  [&field](const QLabel* label) { return label->buddy() == &field; });
                QVERIFY2(caption != captions.end(), item.key);
                QString text = (*caption)->text();
                const qsizetype mnemonic = text.indexOf('&');
                QVERIFY2(mnemonic >= 0, qPrintable(text));
                letters.insert(text.at(mnemonic + 1).toUpper());
                QCOMPARE(text.remove('&'), QString::fromUtf8(item.name));
                QCOMPARE(Note(dialog, item.key).text(), QString::fromUtf8(item.hint));
            }
            QCOMPARE(SaveButton(dialog).text(), QString("&Зберегти"));
            QVERIFY(SaveButton(dialog).isDefault());
            dialog.reject();
        });
        // Each a letter of its own, and none of the buttons' З and К.
        QCOMPARE(letters.size(), qsizetype(zvit::kFirmCardItemCount));
        QVERIFY(!letters.contains(QChar(u'З')) && !letters.contains(QChar(u'К')));
    }

    // Alt and a caption's letter reach its field, under either layout, and type nothing into it.
    void altAndACaptionsLetterReachItsField_data() { zvit::testing::AddLayoutRows(); }
    void altAndACaptionsLetterReachItsField() {
        QFETCH(Layout, layout);
        FirmCardDialog dialog(*settings_, ui_);
        const int result = Edit(dialog, [&] {
            const std::pair<char16_t, const char*> letters[] = {
                {u'В', "KVED"},       {u'А', "Address"},
                {u'М', "KATOTTG"},    {u'О', "C_REG"},
                {u'Р', "C_RAJ"},      {u'Д', "C_STI_ORIG"},
                {u'И', "Director"},   {u'Н', "DirectorTaxNumber"},
                {u'Б', "Accountant"}, {u'П', "AccountantTaxNumber"},
            };
            for (const auto& [letter, key] : letters) {
                AltLetter(&dialog, letter, layout);
                QVERIFY2(Field(dialog, key).hasFocus(), key);
                QCOMPARE(Field(dialog, key).text(), QString());
            }
            AltLetter(&dialog, u'К', layout);  // Скасувати
        });
        QCOMPARE(result, int(QDialog::Rejected));
    }

    void aTypedCardIsSavedAndShownOnTheNextOpening() {
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\nfirm_name=Світанок\n");
        FirmCardDialog dialog(*settings_, ui_);
        const int result = Edit(dialog, [&] {
            for (const auto& [key, value] : kWholeCard) Type(dialog, key, value);
            Type(dialog, "Accountant", "  Сидоренко Олег  ");
            QTest::keyClick(&Field(dialog, "Accountant"), Qt::Key_Return);  // Зберегти
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(ui_.messages.empty());
        const zvit::FirmCard stored = Stored();
        QCOMPARE(QString::fromStdString(stored.address), QString("08100, Київська обл., с. Світле, вул. Польова, 1"));
        QCOMPARE(QString::fromStdString(stored.accountantName), QString("Сидоренко Олег"));
        QCOMPARE(QString::fromStdString(
                     zvit::IniFile::Load(folder_->Dir() + "SETTINGS.INI").ReadString("FormZvitIzXLS", "firm_name", "")),
                 QString("Світанок"));
        QVERIFY(Stored("Колос").kved.empty());

        Edit(dialog, [&] {
            QCOMPARE(Field(dialog, "KVED").text(), QString("01.11"));
            QCOMPARE(Field(dialog, "Accountant").text(), QString("Сидоренко Олег"));
            dialog.reject();
        });
        // Another firm's card is its own.
        Edit(
            dialog,
            [&] {
                QCOMPARE(dialog.windowTitle(), QString("Картка підприємства — Колос"));
                QCOMPARE(Field(dialog, "KVED").text(), QString());
                dialog.reject();
            },
            "Колос");
    }

    void escapeAndCancelKeepWhatIsStored() {
        zvit::IniFile settings = zvit::IniFile::Load(folder_->Dir() + "SETTINGS.INI");
        zvit::FirmCard card;
        card.kved = "01.11";
        zvit::WriteFirmCard(settings, "Світанок", card);
        settings.Save();
        const std::string before = folder_->Read("SETTINGS.INI");
        FirmCardDialog dialog(*settings_, ui_);
        for (const bool escape : {true, false}) {
            const int result = Edit(dialog, [&] {
                Type(dialog, "KVED", "01.50");
                if (escape) {
                    QTest::keyClick(&Field(dialog, "KVED"), Qt::Key_Escape);
                } else {
                    AltLetter(&dialog, u'К');  // Скасувати
                }
            });
            QCOMPARE(result, int(QDialog::Rejected));
            QCOMPARE(folder_->Read("SETTINGS.INI"), before);
        }
        Edit(dialog, [&] {
            QCOMPARE(Field(dialog, "KVED").text(), QString("01.11"));
            dialog.reject();
        });
    }

    void aWrongItemIsSaidInRedBesideItAndTheDialogStaysOpen() {
        FirmCardDialog dialog(*settings_, ui_);
        const int result = Edit(dialog, [&] {
            for (const auto& [key, value] : kWholeCard) Type(dialog, key, value);
            Type(dialog, "KVED", "0111");
            Type(dialog, "AccountantTaxNumber", "3456789012");  // without the accountant's name
            SaveButton(dialog).click();
            QVERIFY(dialog.isVisible());
            QCOMPARE(Note(dialog, "KVED").text(), QString("має вигляд 00.00, наприклад 01.11"));
            QVERIFY(Note(dialog, "KVED").styleSheet().contains("color"));
            QCOMPARE(Note(dialog, "Accountant").text(), QString("потрібне разом із РНОКПП бухгалтера"));
            QCOMPARE(Note(dialog, "Address").styleSheet(), QString());
            QCOMPARE(QApplication::focusWidget(), &Field(dialog, "KVED"));
            QVERIFY(folder_->Read("SETTINGS.INI").find("FirmCard") == std::string::npos);

            // Mended, the red goes as it is typed.
            Type(dialog, "KVED", "01.11");
            QCOMPARE(Note(dialog, "KVED").styleSheet(), QString());
            Type(dialog, "AccountantTaxNumber", "");
            SaveButton(dialog).click();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(Stored().kved), QString("01.11"));
    }

    void aFileThatCannotBeWrittenIsSaidAndTheDialogStaysOpen() {
        std::filesystem::create_directories(folder_->Path() / "SETTINGS.INI");  // a folder in the file's place
        FirmCardDialog dialog(*settings_, ui_);
        const int result = Edit(dialog, [&] {
            for (const auto& [key, value] : kWholeCard) Type(dialog, key, value);
            SaveButton(dialog).click();
            QVERIFY(dialog.isVisible());
            QCOMPARE(Field(dialog, "KVED").text(), QString("01.11"));
            dialog.reject();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(ui_.messages.size(), std::size_t(1));
        QVERIFY(ui_.messages[0].text.find("SETTINGS.INI") != std::string::npos);
    }
};

QTEST_MAIN(FirmCardDialogTest)
#include "firm_card_dialog_test.moc"
