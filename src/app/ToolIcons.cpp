/*
 * Paints the button glyphs at run time, each on its own transparent square pixmap. A public
 * function passes its strokes as a lambda to DrawnIcon, which prepares the painter, runs the
 * lambda at once and wraps the result. Coordinates are pixels from the top left with y growing
 * downwards, and later shapes cover earlier ones. Pen and brush carry over from one call to the
 * next, also out of DrawSheet and DrawArrow, so a glyph sets its own again before drawing on.
 */
#include "app/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>

namespace zvit::app {
namespace {

// The glyphs' coordinates are written for this side; another value would crop them or leave a
// margin, not scale them.
constexpr int kSize = 32;

QIcon DrawnIcon(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap's content is undefined, so it must be cleared before the glyph is drawn over
    // it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}

// A sheet of paper with a folded corner, the base of two glyphs.
void DrawSheet(QPainter& painter, const QRectF& rect, const QColor& fill) {
    // A sheet 15 wide at (2, 2) folds by 5: its outline runs along the top to (12, 2), then slants
    // to (17, 7).
    const qreal fold = rect.width() / 3;
    QPainterPath sheet;
    sheet.moveTo(rect.topLeft());
    sheet.lineTo(rect.right() - fold, rect.top());
    sheet.lineTo(rect.right(), rect.top() + fold);
    sheet.lineTo(rect.bottomRight());
    sheet.lineTo(rect.bottomLeft());
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(70, 70, 70), 1.2));
    painter.setBrush(fill);
    painter.drawPath(sheet);
    // These two lines close the flap's triangle, whose third side is the outline's slant.
    painter.drawLine(QPointF(rect.right() - fold, rect.top()), QPointF(rect.right() - fold, rect.top() + fold));
    painter.drawLine(QPointF(rect.right() - fold, rect.top() + fold), QPointF(rect.right(), rect.top() + fold));
}

void DrawArrow(QPainter& painter, QPointF from, QPointF to, const QColor& colour) {
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
    // Scaled to length 1, so the head keeps its size on any arrow; the two points must differ, or
    // this divides by zero. From (2, 16) to (20, 16) the direction is (1, 0) and the normal (0,
    // 1), and the head's strokes end at (14, 21) and (14, 11).
    const QPointF direction = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF normal(-direction.y(), direction.x());
    painter.drawLine(to, to - direction * 6 + normal * 5);
    painter.drawLine(to, to - direction * 6 - normal * 5);
}

}  // namespace

QIcon OpenWorkbookIcon() {
    return DrawnIcon([](QPainter& painter) {
        painter.setPen(QPen(QColor(140, 100, 20), 1.2));
        painter.setBrush(QColor(240, 200, 90));
        painter.drawRoundedRect(QRectF(2, 8, 28, 20), 2, 2);
        painter.setBrush(QColor(33, 115, 70));  // the spreadsheet's green
        painter.setPen(Qt::NoPen);
        painter.drawRect(QRectF(9, 13, 14, 11));
        painter.setPen(QPen(Qt::white, 1));
        // Grid lines fall at x = 13, 17, 21 and, in the next loop, at y = 16, 19, 22, all inside
        // the green rectangle.
        for (int x = 13; x < 23; x += 4) painter.drawLine(x, 13, x, 24);
        for (int y = 16; y < 24; y += 3) painter.drawLine(9, y, 23, y);
    });
}

QIcon TransferIcon() {
    return DrawnIcon([](QPainter& painter) {
        DrawSheet(painter, QRectF(13, 3, 17, 26), QColor(250, 250, 250));
        // Drawn after the sheet, whose left edge is at 13, so that the tip at 20 lies over the
        // paper and the arrow seems to enter it.
        DrawArrow(painter, QPointF(2, 16), QPointF(20, 16), QColor(30, 100, 200));
    });
}

QIcon PreviewIcon() {
    return DrawnIcon([](QPainter& painter) {
        DrawSheet(painter, QRectF(3, 2, 20, 27), QColor(250, 250, 250));
        painter.setPen(QPen(QColor(150, 150, 150), 1.5));
        for (int y = 10; y <= 22; y += 4) painter.drawLine(QPointF(7, y), QPointF(17, y));
        // A magnifying glass over the sheet's lower right.
        painter.setPen(QPen(QColor(60, 60, 60), 3.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(24, 24), QPointF(29, 29));
        painter.setPen(QPen(QColor(60, 60, 60), 2));
        // The lens is partly transparent, so the sheet's text lines show through it.
        painter.setBrush(QColor(200, 225, 250, 200));
        painter.drawEllipse(QPointF(19.5, 19.5), 6, 6);
    });
}

QIcon ConsolidateIcon() {
    return DrawnIcon([](QPainter& painter) {
        // Back to front, each sheet 6 further right and 4 lower than the one before and a little
        // lighter, so that the pile reads as three.
        DrawSheet(painter, QRectF(2, 2, 15, 19), QColor(235, 235, 235));
        DrawSheet(painter, QRectF(8, 6, 15, 19), QColor(245, 245, 245));
        DrawSheet(painter, QRectF(14, 10, 16, 20), QColor(255, 255, 255));
        painter.setPen(QPen(QColor(30, 140, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
        // The two strokes of a tick mark, meeting at (21, 25) on the front sheet.
        painter.drawLine(QPointF(18, 21), QPointF(21, 25));
        painter.drawLine(QPointF(21, 25), QPointF(27, 16));
    });
}

QIcon TaxOfficeFilesIcon() {
    return DrawnIcon([](QPainter& painter) {
        DrawSheet(painter, QRectF(4, 2, 22, 28), QColor(250, 250, 250));
        // The angle brackets of a markup file.
        painter.setPen(QPen(QColor(20, 90, 170), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(12, 12), QPointF(8, 17), QPointF(12, 22)}));
        painter.drawPolyline(QPolygonF({QPointF(18, 12), QPointF(22, 17), QPointF(18, 22)}));
        // The slash between the brackets, leaning as in a closing tag.
        painter.drawLine(QPointF(16.5, 11), QPointF(13.5, 23));
    });
}

QIcon ReloadIcon() {
    return DrawnIcon([](QPainter& painter) {
        const QColor blue(30, 100, 200);
        painter.setPen(QPen(blue, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, hence
        // the factors of 16; the quarter left open is on the right.
        painter.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 270 * 16);  // from 60° round to 330°
        // The head where the arc ends, pointing along it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(blue);
        painter.drawPolygon(QPolygonF({QPointF(27.5, 15.5), QPointF(28.5, 25.5), QPointF(19, 20.5)}));
    });
}

}  // namespace zvit::app
