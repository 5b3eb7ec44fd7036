#include "app/UnitZvitIzXLS.h"
#include "core/ini_file.h"
#include "core/program_state.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>

using zvit::testing::FakeUserInterface;
using zvit::testing::TestFolder;
namespace fs = std::filesystem;

namespace {

const char* const kFirms =
    "[Світанок]\nEDRPOU=32145678\nLogin_Medoc=user\nPass_Medoc=4EB9BCD229952202F100BA8D\n"
    "[Колос]\nEDRPOU=1234567890\nLogin_Medoc=kolos\n";
const char* const kKeyPhrase = "[Security]\nKeyPhrase=abcdefghijklmnopqrstuv\n";

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder_;
    FakeUserInterface ui_;

    std::unique_ptr<zvit::app::TFormZvitIzXLS> Open() {
        return std::make_unique<zvit::app::TFormZvitIzXLS>(ui_);
    }
    zvit::IniFile Settings() const { return zvit::IniFile::Load(folder_->Dir() + "SETTINGS.INI"); }

private slots:
    void init() {
        folder_ = std::make_unique<TestFolder>();
        folder_->Write("FIRM_SETTINGS.INI", kFirms);
        zvit::SetProgramDir(folder_->Dir());
        zvit::Connect = {};
        ui_ = {};
    }
    void cleanup() { folder_.reset(); }

    void firstRunOpensAtTheOriginWithDesignedSizeAndNoFirm() {
        auto window = Open();
        QCOMPARE(window->pos(), QPoint(0, 0));
        QCOMPARE(window->size(), QSize(919, 643));
        QCOMPARE(window->cb1->count(), 2);
        QCOMPARE(window->cb1->itemText(0), QString("Світанок"));
        QCOMPARE(window->cb1->currentIndex(), -1);
        QVERIFY(zvit::Connect.EDRPOU.empty());
        QVERIFY(fs::is_directory(folder_->Path() / "tmp"));
        QCOMPARE(QString::fromStdString(zvit::TempDir), QString::fromStdString(folder_->Dir() + "tmp"));
    }

    void controlsAsDesigned() {
        auto window = Open();
        QVERIFY(window->cbWrap->isChecked());
        QVERIFY(window->RadioButton2->isChecked());
        QVERIFY(!window->RadioButton1->isChecked());
        QVERIFY(!window->cbUtoch->isChecked());
        QVERIFY(window->Edit1->isHidden());
        QVERIFY(window->Button1->isHidden());
        QCOMPARE(window->SpeedButton3->toolTip(), QString("Зібрати звіти в зведений. "));
        const QStringList captions = {"Рілля", "Сіножаті", "Пасовища", "Багаторічні насадження",
                                      "Землі водного фонду"};
        for (int page = 0; page < 5; ++page) QCOMPARE(window->PageControl1->tabText(page), captions[page]);
    }

    void restoresGeometryAndFirm() {
        folder_->Write("SETTINGS.INI", std::string(kKeyPhrase) +
                                           "[FormZvitIzXLS]\nLeft=30\nTop=40\nHeight=500\nWidth=700\n"
                                           "firm_name=Світанок\nArcPath=D:\\arc\n");
        auto window = Open();
        QCOMPARE(window->pos(), QPoint(30, 40));
        QCOMPARE(window->size(), QSize(700, 500));
        QCOMPARE(window->cb1->currentText(), QString("Світанок"));
        QCOMPARE(QString::fromStdString(zvit::Connect.Pass_Medoc), QString("password123"));
        QCOMPARE(QString::fromStdString(zvit::Connect.ArcPath), QString("D:\\arc"));
        QVERIFY(ui_.messages.empty());
    }

    void leftOfMinusOneReadsNothingElse() {
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\nLeft=-1\nTop=40\nHeight=500\nWidth=700\nfirm_name=Колос\n");
        auto window = Open();
        QCOMPARE(window->pos(), QPoint(0, 0));
        QCOMPARE(window->size(), QSize(919, 643));
        QCOMPARE(window->cb1->currentIndex(), -1);
    }

    void leftWithoutSizeGivesTenByTen() {
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\nLeft=5\n");
        auto window = Open();
        QCOMPARE(window->size(), QSize(10, 10));
    }

    void savedFirmThatIsGoneSelectsNothing() {
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\nLeft=5\nfirm_name=Закрита фірма\n");
        auto window = Open();
        QCOMPARE(window->cb1->currentIndex(), -1);
        QVERIFY(zvit::Connect.EDRPOU.empty());
    }

    void choosingAFirmLoadsIt() {
        auto window = Open();
        window->cb1->setCurrentIndex(1);
        window->cb1Change();
        QCOMPARE(QString::fromStdString(zvit::Connect.EDRPOU), QString("1234567890"));
        QCOMPARE(QString::fromStdString(zvit::Connect.FormPrefix), QString("F"));
    }

    void unreadablePasswordsAreToldOnce() {
        auto window = Open();
        window->cb1->setCurrentIndex(0);
        window->cb1Change();
        window->cb1Change();
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QVERIFY(ui_.messages[0].text.find("KeyPhrase") != std::string::npos);
        QVERIFY(ui_.messages[0].text.find("4EB9") == std::string::npos);
        QVERIFY(zvit::Connect.Pass_Medoc.empty());
        QCOMPARE(QString::fromStdString(zvit::Connect.Login_Medoc), QString("user"));
    }

    void answeringNoKeepsTheWindowAndTheTemporaryFolder() {
        auto window = Open();
        window->show();
        folder_->Write("tmp/FOREXEMPL.vbs", "x");
        ui_.answers = {false};
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(ui_.questions.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(ui_.questions[0]),
                 QString("Предупреждение: Вы действительно хотите выйти из программы?"));
        QVERIFY(fs::exists(folder_->Path() / "tmp" / "FOREXEMPL.vbs"));
        QVERIFY(!fs::exists(folder_->Path() / "SETTINGS.INI"));
    }

    void answeringYesEmptiesTheTemporaryFolderAndSavesTheWindow() {
        folder_->Write("SETTINGS.INI", std::string(kKeyPhrase) +
                                           "[FormZvitIzXLS]\nLeft=30\nTop=40\nHeight=500\nWidth=700\n"
                                           "FullScreen=1\nArcPath=D:\\arc\n[FormZvit]\nLeft=3\n");
        auto window = Open();
        window->show();
        window->cb1->setCurrentIndex(1);
        window->cb1Change();
        folder_->Write("tmp/nested/base_temp.txt", "x");
        ui_.answers = {true};
        QVERIFY(window->close());
        QVERIFY(fs::is_directory(folder_->Path() / "tmp"));
        QVERIFY(fs::is_empty(folder_->Path() / "tmp"));

        const zvit::IniFile settings = Settings();
        QCOMPARE(settings.ReadInteger("FormZvitIzXLS", "Left", -1), 30);
        QCOMPARE(settings.ReadInteger("FormZvitIzXLS", "Height", 0), 500);
        QCOMPARE(QString::fromStdString(settings.ReadString("FormZvitIzXLS", "FullScreen", "")), QString("0"));
        QCOMPARE(QString::fromStdString(settings.ReadString("FormZvitIzXLS", "firm_name", "")), QString("Колос"));
        QCOMPARE(QString::fromStdString(settings.ReadString("FormZvitIzXLS", "ArcPath", "")), QString("D:\\arc"));
        // Every other section stays as it stood.
        QCOMPARE(settings.ReadInteger("FormZvit", "Left", -1), 3);
        QCOMPARE(QString::fromStdString(settings.ReadString("Security", "KeyPhrase", "")),
                 QString("abcdefghijklmnopqrstuv"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
