#include "app/CategoryCell.h"
#include "app/CategoryGrid.h"
#include "app/FixedRowsHeader.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>

using zvit::TRillya;
using zvit::TZvit;
using zvit::app::CategoryGrid;

namespace {

const QString kLongDocument = "Договір оренди земельної ділянки № 125 від 14.03.2012";
const QString kLongWord = "Земельнокадастровареєстраційнакнига";
const QString kCadastral = "3222255100:01:101:1001";

TZvit Plot(const QString& everyField) {
    TZvit plot;
    for (std::string& field : plot.fields) field = everyField.toStdString();
    return plot;
}

TRillya Plots(int count, const QString& everyField = "7") {
    return TRillya(static_cast<std::size_t>(count), Plot(everyField));
}

QImage Render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// The columns of the image within the area that carry text: pixels far from
// the colour of the area's top-left corner (the fill).
struct Ink {
    int left = -1;
    int right = -1;
    bool Found() const { return left >= 0; }
};

Ink InkIn(const QImage& image, const QRect& area) {
    const QColor fill = image.pixelColor(area.topLeft());
    Ink ink;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(qGray(pixel.rgb()) - qGray(fill.rgb())) < 80) continue;
            if (!ink.Found()) ink.left = x;
            ink.right = x;
            break;
        }
    }
    return ink;
}

}  // namespace

class CategoryGridTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CategoryGrid> grid_;
    TRillya plots_;

    void Show(TRillya plots) {
        plots_ = std::move(plots);
        grid_->ShowPlots(plots_);
        QCoreApplication::processEvents();
    }
    // The area a data cell draws into, in the grid's own coordinates, without
    // the grid lines.
    QRect CellArea(int row, int column) const {
        const QRect cell = grid_->visualRect(grid_->model()->index(row, column));
        return cell.translated(grid_->viewport()->geometry().topLeft());
    }
    QRect HeaderCellArea(int column, int row) const {
        const auto& header = grid_->Header();
        return header.CellRect(column, row).translated(header.geometry().topLeft()).adjusted(0, 0, -1, -1);
    }
    // Renders until the rows the paint grew are laid out.
    QImage Paint() {
        Render(*grid_);
        QCoreApplication::processEvents();
        return Render(*grid_);
    }

private slots:
    void init() {
        grid_ = std::make_unique<CategoryGrid>();
        grid_->resize(900, 400);
        grid_->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid_.get()));
    }
    void cleanup() { grid_.reset(); }

    void startsWithOneEmptyRowOfTwelveColumnsAtTheirFirstSizes() {
        QCOMPARE(grid_->model()->rowCount(), 1);
        QCOMPARE(grid_->model()->columnCount(), 12);
        for (int column = 0; column < 12; ++column) {
            QCOMPARE(grid_->columnWidth(column), 64);
            QCOMPARE(grid_->model()->index(0, column).data().toString(), QString());
        }
        QCOMPARE(grid_->rowHeight(0), 21);
        for (int row = 0; row < 4; ++row) QCOMPARE(grid_->Header().RowHeight(row), 21);
    }

    void showsTheNumberAndFieldsOneToElevenWithTheValuationLastButNeverTwelve() {
        TZvit plot;
        for (int field = 1; field <= 12; ++field) plot.Field(field) = "field" + std::to_string(field);
        Show({plot, plot});
        QCOMPARE(grid_->model()->rowCount(), 2);
        QCOMPARE(grid_->model()->index(1, 0).data().toString(), QString("2"));
        for (int row = 0; row < 2; ++row) {
            for (int column = 1; column < 12; ++column) {
                QCOMPARE(grid_->model()->index(row, column).data().toString(), QString("field%1").arg(column));
            }
        }
        QCOMPARE(grid_->model()->index(0, zvit::kValuation).data().toString(), QString("field11"));
        QVERIFY(!grid_->model()->index(0, 12).isValid());
    }

    void tabLeavesTheGridAndCtrlTabTurnsThePage() {
        QWidget window;
        auto* pages = new QTabWidget(&window);
        auto* grid = new CategoryGrid;
        pages->addTab(grid, "Рілля");
        pages->addTab(new QWidget, "Сіножаті");
        auto* next = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(pages);
        layout->addWidget(next);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const TRillya plots = Plots(3);
        grid->ShowPlots(plots);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 2));

        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, 2));  // no cell moved to
        QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(QApplication::focusWidget() != grid, "Shift+Tab passes the grid by too");

        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 1);
    }

    void anEmptyArrayGivesTheStartStateAgain() {
        Show(Plots(3));
        Show({});
        QCOMPARE(grid_->model()->rowCount(), 1);
        QCOMPARE(grid_->model()->index(0, 0).data().toString(), QString());
    }

    void rowsTheArrayNoLongerHoldsShowEmpty() {
        Show(Plots(3));
        plots_.resize(1);  // an import emptying the array before the grids are told
        QCOMPARE(grid_->model()->index(2, 0).data().toString(), QString());
        QCOMPARE(grid_->model()->index(2, 5).data().toString(), QString());
        Paint();
    }

    void cellsCannotBeEditedAndEnterMovesDown() {
        Show(Plots(3));
        const QModelIndex first = grid_->model()->index(0, 4);
        QVERIFY(!(grid_->model()->flags(first) & Qt::ItemIsEditable));
        grid_->setCurrentIndex(first);
        QTest::keyClick(grid_.get(), Qt::Key_Return);
        QCOMPARE(grid_->currentIndex(), grid_->model()->index(1, 4));
        QTest::keyClick(grid_.get(), Qt::Key_Enter);
        QTest::keyClick(grid_.get(), Qt::Key_Enter);  // the last row stays current
        QCOMPARE(grid_->currentIndex(), grid_->model()->index(2, 4));
        QCOMPARE(grid_->model()->index(2, 4).data().toString(), QString("7"));
    }

    void dataColumnsAlignAsTheDeclarationDoesAndHeaderCellsCentre() {
        for (int column = 0; column < 12; ++column) grid_->Header().SetCellText(column, 3, QString::number(column + 1));
        Show(Plots(2));  // column 0 shows the number, 1 … 11 a "7"
        const QImage image = Paint();
        for (int column = 0; column < 12; ++column) {
            const QRect cell = CellArea(0, column);
            const Ink ink = InkIn(image, cell);
            QVERIFY2(ink.Found(), qPrintable(QString("column %1").arg(column)));
            const int leftGap = ink.left - cell.left();
            const int rightGap = cell.right() - ink.right;
            if (column == 0 || column == 10 || column == 11) {
                QVERIFY2(rightGap >= 3 && rightGap <= 5,
                         qPrintable(QString("column %1: %2").arg(column).arg(rightGap)));
            } else {
                QVERIFY2(leftGap >= 3 && leftGap <= 5, qPrintable(QString("column %1: %2").arg(column).arg(leftGap)));
            }

            const QRect head = HeaderCellArea(column, 3);
            const Ink headInk = InkIn(image, head);
            QVERIFY(headInk.Found());
            const int headLeftGap = headInk.left - head.left();
            const int headRightGap = head.right() - headInk.right;
            QVERIFY2(std::abs(headLeftGap - headRightGap) <= 2, qPrintable(QString("head %1").arg(column)));
        }
    }

    void aLongTextWrapsAndItsRowGrowsAndNeverShrinks() {
        grid_->SetUserColumnWidths({0, 0, 64});
        TRillya plots = Plots(200);
        plots[0].Field(2) = kLongDocument.toStdString();
        Show(plots);
        Paint();
        const int expected = zvit::app::CellTextHeight(grid_->fontMetrics(), 63, kLongDocument) + 1;
        QVERIFY(expected > 3 * grid_->fontMetrics().height());  // wrapped into several lines
        QCOMPARE(grid_->rowHeight(0), expected);
        QCOMPARE(grid_->rowHeight(1), 21);

        grid_->scrollToBottom();
        Paint();
        grid_->scrollToTop();
        Paint();
        QCOMPARE(grid_->rowHeight(0), expected);

        grid_->setColumnWidth(2, 600);  // room for one line now
        Paint();
        QCOMPARE(grid_->rowHeight(0), expected);
    }

    void aWordWiderThanItsColumnIsNotBrokenButCutOff() {
        grid_->SetUserColumnWidths({0, 64});
        TRillya plots = Plots(1, "");
        plots[0].Field(1) = kLongWord.toStdString();
        Show(plots);
        const QImage image = Paint();
        QCOMPARE(grid_->rowHeight(0), 21);
        const QRect cell = CellArea(0, 1);
        const Ink ink = InkIn(image, cell);
        QVERIFY(ink.Found());
        QVERIFY(ink.right <= cell.right() - 3);
        QVERIFY(!InkIn(image, CellArea(0, 2)).Found());
    }

    void fillingManyRowsMeasuresOnlyTheRowsDrawn() {
        plots_ = Plots(100000, kLongDocument);
        grid_->ShowPlots(plots_);
        QCOMPARE(grid_->rowHeight(0), 21);  // nothing measured before drawing
        Paint();
        QVERIFY(grid_->rowHeight(0) > 21);
        QCOMPARE(grid_->rowHeight(50), 21);
        QCOMPARE(grid_->rowHeight(99999), 21);

        plots_ = Plots(3, kLongDocument);
        grid_->ShowPlots(plots_);
        QCOMPARE(grid_->rowHeight(0), 21);  // the rows of a new filling start small
    }

    // A cell merged across rows takes the height of all of them: only the last
    // grows, by what they lack together, so the head stays as low as it can.
    void aMergedHeaderCellIsDrawnAcrossItsColumnsAndItsLastRowGrows() {
        auto& header = grid_->Header();
        header.SetCellText(2, 0, "Х");
        header.SetCellSpan(2, 0, 3, 1);
        header.SetCellText(7, 0, kLongDocument);
        header.SetCellSpan(7, 0, 1, 3);
        const QImage image = Paint();

        const QRect merged = HeaderCellArea(2, 0);
        QCOMPARE(merged.width(), 3 * 64 - 1);
        const Ink ink = InkIn(image, merged);  // only the text, no grid line inside
        QVERIFY(ink.Found());
        QVERIFY(std::abs((ink.left - merged.left()) - (merged.right() - ink.right)) <= 2);

        const int expected = zvit::app::CellTextHeight(header.fontMetrics(), 63, kLongDocument) + 1;
        QVERIFY(expected > 3 * 21);
        QCOMPARE(header.RowHeight(0), 21);
        QCOMPARE(header.RowHeight(1), 21);
        QCOMPARE(header.RowHeight(2), expected - 2 * 21);
        QCOMPARE(header.height(), expected + 21);
        QCOMPARE(grid_->viewport()->geometry().top(), header.geometry().bottom() + 1);

        // A cell of one row in the span's rows grows its own row first; the merged one then needs less.
        header.SetCellText(8, 1, kLongDocument);
        Paint();
        QCOMPARE(header.RowHeight(1), expected);
        QCOMPARE(header.RowHeight(2), expected - 2 * 21);  // rows never shrink
    }

    // A shortened head says its whole words in its tooltip.
    void aHeadCellsTooltipSaysItsWholeWords() {
        auto& header = grid_->Header();
        header.SetCellText(10, 0, "Площа, га");
        header.SetCellToolTip(10, 0, "Площа земельної ділянки");
        header.SetCellSpan(10, 0, 1, 3);
        Paint();
        const QPoint inside = header.CellRect(10, 0).center();
        QHelpEvent help(QEvent::ToolTip, inside, header.viewport()->mapToGlobal(inside));
        QCoreApplication::sendEvent(header.viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString("Площа земельної ділянки"));

        const QPoint elsewhere = header.CellRect(2, 3).center();
        QHelpEvent none(QEvent::ToolTip, elsewhere, header.viewport()->mapToGlobal(elsewhere));
        QCoreApplication::sendEvent(header.viewport(), &none);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void theHeaderStaysWhileTheRowsScrollAndFollowsThemSideways() {
        for (int column = 0; column < 12; ++column) grid_->Header().SetCellText(column, 3, QString::number(column + 1));
        Show(Plots(500));
        const QImage top = Paint();
        grid_->verticalScrollBar()->setValue(grid_->verticalScrollBar()->maximum());
        const QImage scrolled = Paint();
        const QRect headerArea(grid_->Header().geometry().topLeft(),
                               QSize(grid_->viewport()->width(), grid_->Header().height()));
        QCOMPARE(scrolled.copy(headerArea), top.copy(headerArea));
        QVERIFY(scrolled.copy(grid_->viewport()->geometry()) != top.copy(grid_->viewport()->geometry()));

        grid_->resize(300, 400);
        grid_->horizontalScrollBar()->setValue(100);
        Paint();
        for (int column = 0; column < 12; ++column) {
            QCOMPARE(HeaderCellArea(column, 3).left(), CellArea(0, column).left());
            QCOMPARE(HeaderCellArea(column, 3).right(), CellArea(0, column).right());
        }
    }

    void theUserResizesAColumnByDraggingItsBorderInTheHeader() {
        auto& header = grid_->Header();
        const int border = header.sectionViewportPosition(1) + header.sectionSize(1) - 1;
        const int y = header.RowHeight(0) + header.RowHeight(1) + 5;  // deep inside the header
        QTest::mousePress(header.viewport(), Qt::LeftButton, {}, QPoint(border, y));
        QTest::mouseMove(header.viewport(), QPoint(border + 40, y));
        QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, QPoint(border + 40, y));
        QCOMPARE(grid_->columnWidth(1), 64 + 40);
        QCOMPARE(grid_->columnWidth(2), 64);
    }

    void columnsFitTheirHeaderWordsAndTheFirstScreenfulUpToTheWidestFittedWidth() {
        grid_->resize(2400, 400);  // wide enough for every fitted column: none narrowed to the view
        auto& header = grid_->Header();
        header.SetCellText(3, 2, "дата укладання (дд.мм.рррр)");
        header.SetCellText(5, 0, "Державна реєстрація");
        header.SetCellSpan(5, 0, 2, 1);
        header.SetCellText(9, 1, "код за КАТОТТГ (КОАТУУ)");
        TRillya plots = Plots(300);
        plots[0].Field(7) = kCadastral.toStdString();
        plots[1].Field(2) = (kLongDocument + " " + kLongDocument).toStdString();
        plots[299].Field(4) = kLongDocument.toStdString();  // far below the first screenful
        Show(plots);

        const QFontMetrics data = grid_->fontMetrics();
        const QFontMetrics head = header.fontMetrics();
        QCOMPARE(grid_->columnWidth(7), std::max(64, zvit::app::OneLineCellWidth(data, kCadastral)));
        QCOMPARE(grid_->columnWidth(2), CategoryGrid::kWidestFittedColumn);  // and the text wraps
        QCOMPARE(grid_->columnWidth(4), 64);
        QVERIFY(grid_->columnWidth(3) >= zvit::app::OneLineCellWidth(head, "(дд.мм.рррр)"));
        QVERIFY(grid_->columnWidth(9) >= zvit::app::OneLineCellWidth(head, "(КОАТУУ)"));
        QVERIFY(grid_->columnWidth(5) + grid_->columnWidth(6) >= zvit::app::OneLineCellWidth(head, "реєстрація"));
        QCOMPARE(grid_->columnWidth(6), 64);
        for (const int width : grid_->UserColumnWidths()) QCOMPARE(width, 0);  // none of them the user's
    }

    // Realistic document texts in every text column would push the area and the valuation out of
    // sight; the texts wrap in narrower columns instead, and widen again when the view does.
    void theAreaAndTheValuationStayInSightWhateverTheTexts() {
        TRillya plots = Plots(20);
        for (const int field : {1, 2, 3, 4, 5, 6, 7, 8, 9})
            plots[0].Field(field) = (kLongDocument + " " + kLongDocument).toStdString();
        Show(plots);
        const int view = grid_->viewport()->width();
        for (const int column : {int{zvit::kArea}, int{zvit::kValuation}}) {
            QVERIFY2(grid_->columnViewportPosition(column) + grid_->columnWidth(column) <= view,
                     qPrintable(QString("column %1 ends at %2 of %3")
                                    .arg(column)
                                    .arg(grid_->columnViewportPosition(column) + grid_->columnWidth(column))
                                    .arg(view)));
        }
        const int narrowed = grid_->columnWidth(2);
        QVERIFY(narrowed < CategoryGrid::kWidestFittedColumn);
        QVERIFY(grid_->WidthShowingEveryColumn() > grid_->width());  // what the window widens to at first

        grid_->resize(2400, 400);
        QCoreApplication::processEvents();
        QCOMPARE(grid_->columnWidth(2), CategoryGrid::kWidestFittedColumn);
    }

    void widthsTheUserGaveOutliveANewFillingUntilADoubleClickFitsTheColumn() {
        auto& header = grid_->Header();
        const int border = header.sectionViewportPosition(1) + header.sectionSize(1) - 1;
        const int y = header.RowHeight(0) + 5;
        QTest::mousePress(header.viewport(), Qt::LeftButton, {}, QPoint(border, y));
        QTest::mouseMove(header.viewport(), QPoint(border + 40, y));
        QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, QPoint(border + 40, y));
        QCOMPARE(grid_->UserColumnWidths()[1], 104);

        TRillya plots = Plots(3);
        plots[0].Field(1) = kCadastral.toStdString();
        Show(plots);
        QCOMPARE(grid_->columnWidth(1), 104);

        const int edge = header.sectionViewportPosition(1) + header.sectionSize(1) - 1;
        QTest::mouseDClick(header.viewport(), Qt::LeftButton, {}, QPoint(edge, y));
        QCOMPARE(grid_->columnWidth(1), zvit::app::OneLineCellWidth(grid_->fontMetrics(), kCadastral));
        QCOMPARE(grid_->UserColumnWidths()[1], 0);

        grid_->SetUserColumnWidths({0, 90, 0, 120});
        QCOMPARE(grid_->columnWidth(1), 90);
        QCOMPARE(grid_->columnWidth(3), 120);
        QCOMPARE(grid_->UserColumnWidths()[3], 120);
    }

    void ctrlEndShowsTheLastRowWholeAmongRowsThatGrowAsTheyAreDrawn() {
        const QString wrapping = kLongDocument + " " + kLongDocument + " " + kLongDocument;
        Show(Plots(400, wrapping));
        grid_->setCurrentIndex(grid_->model()->index(0, 3));
        QTest::keyClick(grid_.get(), Qt::Key_End, Qt::ControlModifier);
        const QModelIndex last =
            grid_->model()->index(399, CategoryGrid::kColumnCount - 1);  // the last row's last cell
        QCOMPARE(grid_->currentIndex(), last);
        Paint();
        QVERIFY(grid_->rowHeight(399) > 2 * CategoryGrid::kStartRowHeight);  // it wrapped
        const QRect shown = grid_->visualRect(last);
        QVERIFY2(grid_->viewport()->rect().contains(shown), qPrintable(QString("row at %1..%2, view %3 high")
                                                                           .arg(shown.top())
                                                                           .arg(shown.bottom())
                                                                           .arg(grid_->viewport()->height())));
    }
};

QTEST_MAIN(CategoryGridTest)
#include "category_grid_test.moc"
