/*
 * Each frame is painted afresh with the origin moved to the pixmap's middle, so the ring and star
 * helpers work around (0, 0) with up as negative y. The ring goes down before the painter is
 * turned and so stands still, while the star takes the frame's angle.
 */
#include "app/CompassFrames.h"

#include <QPainter>
#include <QPainterPath>

namespace zvit::app {
namespace {

const QColor kRing(70, 80, 95);
const QColor kPointLit(120, 130, 145);
const QColor kPointShaded(60, 68, 80);
const QColor kRedLit(235, 60, 50);
const QColor kRedShaded(170, 25, 20);

// One point of the star, upwards from the centre: two halves, one lit and
// one shaded, so that the star reads as raised.
void DrawPoint(QPainter& painter, qreal length, qreal halfWidth, const QColor& lit, const QColor& shaded) {
    QPainterPath left;
    left.moveTo(0, 0);
    left.lineTo(0, -length);
    // This corner lies on the diagonal, so a quarter turn lays it on the neighbouring point's
    // corner and leaves no gap.
    left.lineTo(-halfWidth, -halfWidth);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(0, 0);
    right.lineTo(0, -length);
    right.lineTo(halfWidth, -halfWidth);
    right.closeSubpath();
    painter.fillPath(left, lit);
    painter.fillPath(right, shaded);
}

void DrawRing(QPainter& painter, qreal radius) {
    painter.setPen(QPen(kRing, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0, 0), radius, radius);
    // The rose's fixed marks between the star's points.
    painter.save();
    painter.setPen(QPen(kRing, 1.5));
    for (int mark = 0; mark < 8; ++mark) {
        painter.drawLine(QPointF(0, -radius + 2), QPointF(0, -radius + 6));
        painter.rotate(45);
    }
    painter.restore();
}

void DrawStar(QPainter& painter, qreal length) {
    // For side 64 the radius is 30, the length 25 and this 5.
    const qreal halfWidth = length / 5;
    for (int point = 0; point < 4; ++point) {
        const bool red = point == 0;
        DrawPoint(painter, length, halfWidth, red ? kRedLit : kPointLit, red ? kRedShaded : kPointShaded);
        painter.rotate(90);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRing);
    painter.drawEllipse(QPointF(0, 0), 2.5, 2.5);
}

}  // namespace

std::vector<QPixmap> DrawCompassFrames(int count, int side) {
    const qreal centre = side / 2.0;
    // The 2 pixels leave room for the outer half of the ring's 2.5 wide pen.
    const qreal radius = centre - 2;
    std::vector<QPixmap> frames;
    // A negative count would become a huge size here; 0 gives an empty list.
    frames.reserve(static_cast<std::size_t>(count));
    // With count 12 the angles run from 0 to 330, so looping back to frame 0 repeats no picture.
    for (int frame = 0; frame < count; ++frame) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(centre, centre);
        DrawRing(painter, radius);
        // Positive angles turn clockwise on the screen.
        painter.rotate(360.0 * frame / count);
        DrawStar(painter, radius - 5);
        frames.push_back(pixmap);
    }
    return frames;
}

}  // namespace zvit::app
