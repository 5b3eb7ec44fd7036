#include "app/CategoryAreaNote.h"

#include "core/declaration_figures.h"

#include <QStringList>

namespace zvit::app {
namespace {

// Rows named one by one; the others are counted.
constexpr qsizetype kRowsNamed = 5;

QString RowList(const std::vector<int>& rows) {
    QStringList named;
    for (qsizetype i = 0; i < qsizetype(rows.size()) && i < kRowsNamed; ++i) named.append(QString::number(rows[i]));
    QString list = named.join(", ");
    if (qsizetype(rows.size()) > kRowsNamed) list += QString(" і ще %1").arg(qsizetype(rows.size()) - kRowsNamed);
    return list;
}

}  // namespace

CategoryAreaNote NoteOfCategoryArea(const TRillya& plots, const platform::RegionalSettings& regional) {
    if (plots.empty()) return {QString(), true};
    const CategoryArea area = ReadCategoryArea(plots, {regional.decimalSeparator, regional.groupSeparator});
    if (area.tooLarge) return {"Площа категорії завелика для декларації.", false};
    QString text =
        "Площа категорії: " +
        QString::fromStdString(area.total.Text(kAreaDecimals, regional.decimalSeparator, regional.groupSeparator)) +
        " га";
    if (area.unreadRows.empty()) return {text, true};
    text += area.unreadRows.size() == 1 ? " — без ділянки в рядку " + RowList(area.unreadRows) + ": її площу"
                                        : " — без ділянок у рядках " + RowList(area.unreadRows) + ": їхню площу";
    text += " не прочитано (див. перевірку реєстру).";
    return {text, false};
}

}  // namespace zvit::app
