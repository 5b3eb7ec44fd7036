#include "app/window_keys.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using zvit::testing::AltLetter;
using zvit::testing::Layout;
using zvit::testing::LetterKeyClick;

namespace {

// A dialog of the program's kind: a field with its caption, a check box and
// «Скасувати», each with its underlined letter; the field has the focus.
struct FolderDialog {
    QDialog dialog;
    QLineEdit* folder = new QLineEdit(&dialog);
    QCheckBox* byCommunity = new QCheckBox("Окремо для кожної &громади", &dialog);
    QPushButton* cancel = new QPushButton("С&касувати", &dialog);

    FolderDialog() {
        auto* caption = new QLabel("&Папка:", &dialog);
        caption->setBuddy(folder);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(caption);
        layout->addWidget(folder);
        layout->addWidget(byCommunity);
        layout->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        dialog.show();
        if (!QTest::qWaitForWindowActive(&dialog)) throw std::logic_error("the dialog is not in front");
        folder->setFocus();
    }
};

}  // namespace

class MnemonicKeyFilterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { zvit::testing::InstallMnemonicKeyFilter(); }

    void anUnderlinedLetterAnswersItsKeyUnderEitherLayout_data() { zvit::testing::AddLayoutRows(); }
    void anUnderlinedLetterAnswersItsKeyUnderEitherLayout() {
        QFETCH(Layout, layout);
        FolderDialog shown;
        AltLetter(&shown.dialog, u'Г', layout);
        QTRY_VERIFY(shown.byCommunity->isChecked());  // clicked a moment later, as a click shows itself
        AltLetter(&shown.dialog, u'П', layout);
        QVERIFY(shown.folder->hasFocus());
        AltLetter(&shown.dialog, u'К', layout);
        QTRY_VERIFY(!shown.dialog.isVisible());
        QCOMPARE(shown.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(shown.folder->text(), QString());
    }

    // The keys type their letters without Alt; with Alt, underlined or not, nothing.
    void altAndALetterTypeNothingIntoAField_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Ukrainian layout") << Layout::Ukrainian << "чп";
        QTest::newRow("Latin layout") << Layout::Latin << "xg";
    }
    void altAndALetterTypeNothingIntoAField() {
        QFETCH(Layout, layout);
        QFETCH(QString, typed);
        FolderDialog shown;
        for (const char16_t letter : {u'Ч', u'П'}) {
            AltLetter(&shown.dialog, letter, layout);
            QCOMPARE(shown.folder->text(), QString());
        }
        LetterKeyClick(&shown.dialog, u'Ч', layout, Qt::NoModifier);
        LetterKeyClick(&shown.dialog, u'П', layout, Qt::NoModifier);
        QCOMPARE(shown.folder->text(), typed);
    }

    // Windows sends the right Alt of a layout's third level (AltGr) as Ctrl
    // and Alt: what it types is a letter, not a mnemonic.
    void ctrlAndAltTypeTheirLetter() {
        FolderDialog shown;
        LetterKeyClick(&shown.dialog, u'Г', Layout::Ukrainian, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(shown.folder->text(), QString("г"));
        QTest::qWait(200);  // longer than a click takes to show
        QVERIFY(!shown.byCommunity->isChecked());
    }
};

QTEST_MAIN(MnemonicKeyFilterTest)
#include "mnemonic_key_filter_test.moc"
