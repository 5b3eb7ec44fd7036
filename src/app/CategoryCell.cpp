#include "app/CategoryCell.h"

#include "core/land_register.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zvit::app {
namespace {

constexpr int kSideMargin = 3;
constexpr int kGridLine = 1;
constexpr int kTextFlags = Qt::AlignTop | Qt::TextWordWrap;

QRect TextArea(const QRect& cell) { return cell.adjusted(kSideMargin, 0, -kSideMargin, 0); }

}  // namespace

Qt::Alignment HeaderAlignment() { return Qt::AlignHCenter; }

Qt::Alignment DataAlignment(int column) {
    return column == 0 || column == kArea || column == kValuation ? Qt::AlignRight : Qt::AlignLeft;
}

void PrepareCanvas(QPainter& canvas, CellState state, const QPalette& palette, QPalette::ColorGroup group) {
    QPalette::ColorRole fill = QPalette::Base;
    QPalette::ColorRole ink = QPalette::Text;
    if (state == CellState::Fixed) {
        fill = QPalette::Button;
        ink = QPalette::ButtonText;
    } else if (state == CellState::Selected) {
        fill = QPalette::Highlight;
        ink = QPalette::HighlightedText;
    }
    canvas.setBrush(palette.brush(group, fill));
    canvas.setPen(palette.color(group, ink));
}

void kgRDrawCell(QPainter& canvas, const QRect& cell, const QString& text, Qt::Alignment alignment) {
    canvas.fillRect(cell, canvas.brush());
    canvas.drawText(TextArea(cell), kTextFlags | static_cast<int>(alignment), text);
}

int CellTextHeight(const QFontMetrics& metrics, int cellWidth, const QString& text) {
    if (text.isEmpty()) return 0;
    const QRect unbounded = TextArea(QRect(0, 0, cellWidth, std::numeric_limits<int>::max() / 2));
    return metrics.boundingRect(unbounded, kTextFlags, text).height();
}

int OneLineCellWidth(const QFontMetrics& metrics, const QString& text) {
    if (text.isEmpty()) return 0;
    // Laid out in fractions of a pixel, a text wraps where its rounded width would cut it.
    const auto advance = static_cast<int>(std::ceil(QFontMetricsF(metrics).horizontalAdvance(text)));
    return advance + 2 * kSideMargin + kGridLine;
}

int WidestWordCellWidth(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        widest = std::max(widest, OneLineCellWidth(metrics, word));
    }
    return widest;
}

void CategoryCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool active = option.state & QStyle::State_Active;
    const QPalette::ColorGroup group = !enabled ? QPalette::Disabled : active ? QPalette::Active : QPalette::Inactive;
    const CellState state = option.state & QStyle::State_Selected ? CellState::Selected : CellState::Normal;

    painter->save();
    painter->setFont(option.font);
    PrepareCanvas(*painter, state, option.palette, group);
    kgRDrawCell(*painter, option.rect, index.data().toString(), DataAlignment(index.column()));
    painter->restore();

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor =
            option.palette.color(group, state == CellState::Selected ? QPalette::Highlight : QPalette::Base);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

}  // namespace zvit::app
