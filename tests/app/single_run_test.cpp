/*
 * Tests that one program folder lets one SingleRun be first at a time, that a second can ask the
 * first to come forward, and that ending the first frees the folder.
 */
#include "app/SingleRun.h"
#include "support/test_folder.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using zvit::app::SingleRun;
using zvit::testing::TestFolder;

class SingleRunTest : public QObject {
    Q_OBJECT

private slots:
    void aSecondCopyOnTheFolderBringsTheFirstForwardAndRunsNot() {
        TestFolder folder;
        auto first = std::make_unique<SingleRun>(folder.Dir());
        QVERIFY(first->first());
        QSignalSpy asked(first.get(), &SingleRun::forwardAsked);

        SingleRun second(folder.Dir());
        QVERIFY(!second.first());
        second.askFirstForward();
        // The signal may come only once the event loop turns, so this retries while processing
        // events; a plain compare could still see 0.
        QTRY_COMPARE(asked.count(), 1);
        QVERIFY2(!QFile::exists(QString::fromStdString(folder.Dir() + "ZvitIzXLS.forward")), "the request is taken");

        TestFolder other;
        QVERIFY2(SingleRun(other.Dir()).first(), "another program folder runs a copy of its own");
        QVERIFY2(SingleRun(other.Dir() + "gone/").first(), "a folder that takes no lock file stops no copy");

        first.reset();  // the first copy ends
        QVERIFY(SingleRun(folder.Dir()).first());
    }
};

QTEST_MAIN(SingleRunTest)
#include "single_run_test.moc"
