/*
 * Assembles the labels, cards, row lists and report columns from which the figure tabs build their
 * contents. Most builders return a widget without a parent, which the caller has to place in a
 * layout or card that takes it over. Text goes through text(), which token(), note() and
 * messageCard() refine, and both row lists go through addDivided(), so their dividers look the
 * same. Muted and divider colours are read from the theme when a block is made, so a theme change
 * calls for new blocks.
 */
#include "velmora_restaurant/finance/ui/figure_blocks.h"

#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/domain/report_doc.h"
#include "velmora_restaurant/finance/ui/export_buttons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora::figure_blocks {

KpiTile::Figure kpi(QString label, QString value, std::optional<qint64> change, bool upIsGood)
{
    KpiTile::Figure figure;
    figure.label = std::move(label);
    figure.value = std::move(value);
    figure.change = change;
    figure.upIsGood = upIsGood;
    return figure;
}

VmCard* card(QWidget* child)
{
    return new VmCard(child, QMargins(16, 16, 16, 16));
}

VmCard* messageCard(const QString& value, const QString& languageCode, const QString& key)
{
    QLabel* message = text(value, vm(nullptr).textMuted, languageCode, VmTextRole::bodyMedium, 0, key);
    message->setAlignment(Qt::AlignCenter);
    return new VmCard(message, QMargins(16, 24, 16, 24));
}

QLabel* text(const QString& value, const QColor& color, const QString& languageCode, VmTextRole role, int weight,
             const QString& key)
{
    QLabel* label = WidgetStyle::label(nullptr);
    // Plain format is set before the text, so a name containing angle brackets shows them as
    // typed.
    label->setTextFormat(Qt::PlainText);
    if (!key.isEmpty())
        label->setObjectName(key);
    label->setText(value);
    WidgetStyle::setTextStyle(label, color, languageCode, role);
    // A weight of 0 means no override: the label keeps what setTextStyle gave it for the role.
    if (weight != 0)
        WidgetStyle::setRole(label, languageCode, role, weight);
    return label;
}

QLabel* token(const QString& value, const QColor& color, const QString& languageCode, VmTextRole role, int weight,
              const QString& key)
{
    QLabel* label = text(value, color, languageCode, role, weight, key);
    label->setWordWrap(false);
    return label;
}

QLabel* note(const QString& value, const QString& languageCode, const QString& key)
{
    return text(value, vm(nullptr).textMuted, languageCode, VmTextRole::bodySmall, 0, key);
}

namespace {

std::pair<QWidget*, QVBoxLayout*> rowsColumn()
{
    auto* list = new QWidget;
    QVBoxLayout* column = flushColumn(list, 6);
    return {list, column};
}

// Adds `row` under the rows already in `column`, a divider before it unless it is the first.
void addDivided(QVBoxLayout* column, QWidget* row)
{
    QWidget* list = column->parentWidget();
    // The layout's own count decides, so three rows give five items: row, divider, row, divider,
    // row.
    if (column->count() > 0) {
        auto* divider = new QFrame(list);
        divider->setFixedHeight(1);
        // The line is the frame's background, so without the fill the Window colour set below
        // would not be painted.
        divider->setAutoFillBackground(true);
        QPalette palette = divider->palette();
        palette.setColor(QPalette::Window, vm(nullptr).outlineVariant);
        divider->setPalette(palette);
        column->addWidget(divider);
    }
    column->addWidget(row);
}

} // namespace

QWidget* dividedRows(const QList<QWidget*>& rows)
{
    auto [list, column] = rowsColumn();
    for (QWidget* row : rows)
        addDivided(column, row);
    return list;
}

QWidget* lazyDividedRows(int count, std::function<QWidget*(int index)> make)
{
    auto [list, column] = rowsColumn();
    // The column belongs to the list, so the raw pointer stays valid while the list exists. Rows
    // are appended in the order they are requested, whatever their index.
    auto* lazy = new LazyRows(list, [column, make](int index) { addDivided(column, make(index)); });
    lazy->setCount(count);
    return list;
}

QWidget* chartWithLegend(QWidget* chart, const QList<QWidget*>& legend)
{
    auto* block = new QWidget;
    QHBoxLayout* row = flushRow(block, 16);
    // With stretch 0 here and 1 on the legend, spare width goes to the legend.
    row->addWidget(chart, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    for (QWidget* entry : legend)
        column->addWidget(entry);
    // Takes up the spare height, so a legend shorter than the chart stays at the top instead of
    // spreading out.
    column->addStretch(1);
    row->addLayout(column, 1);
    return block;
}

QVBoxLayout* reportColumn(QWidget* body, std::function<ReportDoc()> doc, const QString& fileBase,
                          const QString& exportKey, LocaleController* locale)
{
    QVBoxLayout* column = flushColumn(body, 10);
    // The file name is copied into the callback and stays fixed for this column, while the
    // document is made anew at each press.
    column->addWidget(new ExportButtons(
                          std::move(doc), [fileBase] { return fileBase; }, exportKey, locale, body),
                      0, Qt::AlignTrailing);
    return column;
}

} // namespace velmora::figure_blocks
