/*
 * Lays out a finished sales report as one column: total cards, a bar chart, the list of periods
 * and the top items, or a single message when there are no periods. The constructor decides the
 * order, and the add methods each append their section to the same column. The two lists are built
 * row by row through LazyRows callbacks that read m_report later on, so the report must keep its
 * periods and items as they were when the counts were set.
 */
#include "velmora_restaurant/finance/ui/sales_report_body.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/l10n/finance_counts.h"
#include "velmora_restaurant/finance/l10n/sales_texts.h"
#include "velmora_restaurant/finance/ui/figure_blocks.h"
#include "velmora_restaurant/finance/ui/report_numbers.h"
#include "velmora_restaurant/finance/ui/sales_bars.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A label of plain text: dates and names come from the platform and are never read as markup.
QLabel* bodyText(QWidget* parent, const QString& shown, const QColor& color, const QString& code, VmTextRole role,
                 bool bold = false, const QString& key = {})
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    if (!key.isEmpty())
        label->setObjectName(key);
    label->setText(shown);
    WidgetStyle::setTextStyle(label, color, code, role, bold);
    return label;
}

// A line one pixel high, drawn as the widget's filled background; without auto-fill a child widget
// would not paint its Window colour. The colour is fixed when the divider is made.
QFrame* bodyDivider(QWidget* parent, const QColor& color)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    return line;
}

// A card holding `content`, laid out as a column the caller fills.
std::pair<VmCard*, QVBoxLayout*> bodyCard(QWidget* parent, QMargins padding = {16, 16, 16, 16}, int spacing = 8)
{
    // Callers may create their labels with the card as parent: adding them to the column moves
    // them into `content`, the column's own widget.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return {new VmCard(content, padding, std::nullopt, 1, parent), column};
}

// The frame of a long list (a year of days): the card's look painted behind the rows. A VmCard
// masks its content to its rounded shape, which costs as much as the list is tall; the rows sit
// inside the padding here and need no mask.
class ListFrame : public QWidget
{
public:
    explicit ListFrame(QWidget* parent) : QWidget{parent} {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Looked up on each paint and not stored, so a repaint picks up the colours then in force.
        const VmColors& colors = vm(this);
        QPainter painter(this);
        painter.setClipRegion(event->region());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors.outlineVariant, 1));
        painter.setBrush(colors.surface);
        // The half-pixel inset centres the one-pixel pen on whole pixels: at a width of 400 the
        // outline runs from 0.5 to 399.5 and covers the outermost pixels fully instead of being
        // cut at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), VmCard::radius, VmCard::radius);
    }
};

// Adds a row of a long list, made after its card was shown: its texts are shown with it.
void addRow(QWidget* box, QVBoxLayout* rows, QHBoxLayout* row)
{
    rows->addLayout(row);
    // Showing a widget shows its children too, so rows made before the list appears need nothing
    // more.
    if (!box->isVisible())
        return;
    for (int i = 0; i < row->count(); ++i) {
        // A stretch has no widget and gives null here.
        if (QWidget* part = row->itemAt(i)->widget())
            part->show();
    }
}

// The `index`th row of a long list, not yet added: after the first, a divider goes before it.
QHBoxLayout* startRow(QWidget* box, QVBoxLayout* rows, int index, const QColor& divider)
{
    // Rows and dividers are appended at the end, so this relies on being called with rising
    // indexes; three rows get two dividers.
    if (index > 0)
        rows->addWidget(bodyDivider(box, divider));
    // The caller fills this layout and must pass it to addRow(), which places it in the list.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(12);
    return row;
}

std::pair<QWidget*, QVBoxLayout*> listCard(QWidget* parent)
{
    auto* frame = new ListFrame(parent);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 4, 16, 4);
    // No spacing: the 8 above and below in each row's own margins keep the text off the dividers.
    column->setSpacing(0);
    return {frame, column};
}

} // namespace

SalesReportBody::SalesReportBody(const SalesReport& report, const QString& languageCode, QWidget* parent)
    : QWidget{parent}, m_report{report}, m_languageCode{languageCode}
{
    setObjectName(QStringLiteral("reports-body"));
    QVBoxLayout* column = flushColumn(this, 12);
    const VmColors& colors = vm(this);
    const QString& code = m_languageCode;
    // Without periods the totals and top items are left out as well, whatever they hold.
    if (m_report.periods.isEmpty()) {
        auto [box, inside] = bodyCard(this);
        QLabel* none = bodyText(box, sales_texts::empty.pick(code), colors.textMuted, code, VmTextRole::bodyLarge,
                                false, QStringLiteral("reports-empty"));
        none->setAlignment(Qt::AlignCenter);
        none->setWordWrap(true);
        inside->addWidget(none);
        column->addWidget(box);
        column->addStretch(1);
        return;
    }
    addFigures(column);
    const bool weekly = m_report.group == u"week";
    auto [chart, chartColumn] = bodyCard(this);
    chartColumn->addWidget(new SalesBars(m_report.periods, weekly, code, chart));
    column->addWidget(chart);
    addPeriods(column);
    addTopItems(column);
    column->addStretch(1);
}

void SalesReportBody::addFigures(QVBoxLayout* column)
{
    const VmColors& colors = vm(this);
    const QString& code = m_languageCode;
    const SalesReport::Totals& totals = m_report.totals;
    auto* figures = new QHBoxLayout;
    figures->setSpacing(12);
    // Makes one card; the equal stretch gives the three the same share of the free width. `value`
    // arrives already formatted, and `key` names the value's label, not the card.
    const auto figure = [&](const UiText& label, const QString& value, const QString& key) {
        auto [box, inside] = bodyCard(this, {16, 12, 16, 12}, 4);
        QLabel* caption = bodyText(box, label.pick(code), colors.textMuted, code, VmTextRole::labelMedium);
        caption->setWordWrap(true);
        // A count alone has no reading side of its own: it keeps its caption's.
        for (QLabel* line : {caption, bodyText(box, value, colors.text, code, VmTextRole::titleLarge, true, key)}) {
            alignToReadingSide(line);
            inside->addWidget(line);
        }
        figures->addWidget(box, 1);
    };
    figure(sales_texts::sales, money(code, totals.salesMinor), QStringLiteral("reports-total-sales"));
    figure(sales_texts::orders, num(totals.ordersCount), QStringLiteral("reports-total-orders"));
    // A missing average shows the text for none, while an average of zero that is present is still
    // written as money.
    figure(sales_texts::averageOrder,
           totals.avgOrderMinor ? money(code, *totals.avgOrderMinor) : sales_texts::none.pick(code),
           QStringLiteral("reports-avg"));
    column->addLayout(figures);

    auto* counts = new QHBoxLayout;
    counts->setSpacing(16);
    counts->addWidget(
        bodyText(this, sales_texts::rejected.pick(code) + QStringLiteral(": ") + num(totals.rejectedCount),
                 colors.textMuted, code, VmTextRole::bodySmall, false, QStringLiteral("reports-rejected")));
    counts->addWidget(
        bodyText(this, sales_texts::cancelled.pick(code) + QStringLiteral(": ") + num(totals.cancelledCount),
                 colors.textMuted, code, VmTextRole::bodySmall, false, QStringLiteral("reports-cancelled")));
    // Takes the free width, so both counts stay together at the start of the line.
    counts->addStretch(1);
    column->addLayout(counts);
}

void SalesReportBody::addPeriods(QVBoxLayout* column)
{
    const VmColors& colors = vm(this);
    const QString& code = m_languageCode;
    const UiText& heading = m_report.group == u"week" ? sales_texts::byWeek : sales_texts::byDay;
    column->addWidget(bodyText(this, heading.pick(code), colors.text, code, VmTextRole::titleMedium, true,
                               QStringLiteral("reports-periods-title")));
    auto [box, rows] = listCard(this);
    // Made as the page is scrolled: a year of days never holds the window.
    auto* lazy = new LazyRows(box, [this, box, rows](int i) {
        // The builder can run after addPeriods() has returned, when that method's local references
        // are gone, so it fetches colours and language again through `this`.
        const VmColors& colors = vm(this);
        const QString& code = m_languageCode;
        const SalesReport::Period& period = m_report.periods[i];
        QHBoxLayout* row = startRow(box, rows, i, colors.outlineVariant);
        row->addWidget(bodyText(box, dayText(period.start), colors.text, code, VmTextRole::bodyMedium, true,
                                QStringLiteral("reports-row-%1").arg(i)));
        row->addWidget(bodyText(box, finance_counts::orders.fill(code, period.ordersCount), colors.textMuted, code,
                                VmTextRole::bodySmall));
        // Pushes the sales amount to the far end, with the date and order count kept at the start.
        row->addStretch(1);
        row->addWidget(bodyText(box, money(code, period.salesMinor), colors.text, code, VmTextRole::bodyMedium, true,
                                QStringLiteral("reports-row-sales-%1").arg(i)));
        addRow(box, rows, row);
    });
    // The builder indexes m_report.periods without a check, so the count must be that list's size.
    lazy->setCount(int(m_report.periods.size()));
    column->addWidget(box);
}

void SalesReportBody::addTopItems(QVBoxLayout* column)
{
    const VmColors& colors = vm(this);
    const QString& code = m_languageCode;
    column->addWidget(bodyText(this, sales_texts::topItems.pick(code), colors.text, code, VmTextRole::titleMedium, true,
                               QStringLiteral("reports-top-title")));
    // The heading is already in place, so an empty section still says what it is about.
    if (m_report.topItems.isEmpty()) {
        column->addWidget(bodyText(this, sales_texts::none.pick(code), colors.textMuted, code, VmTextRole::bodyMedium,
                                   false, QStringLiteral("reports-top-none")));
        return;
    }
    auto [box, rows] = listCard(this);
    auto* lazy = new LazyRows(box, [this, box, rows](int i) {
        const VmColors& colors = vm(this);
        const QString& code = m_languageCode;
        const SalesReport::TopItem& item = m_report.topItems[i];
        QHBoxLayout* row = startRow(box, rows, i, colors.outlineVariant);
        // The rank is the item's position counted from 1: items keep the order the report gives
        // them and are not sorted here.
        row->addWidget(bodyText(box, num(i + 1), colors.textMuted, code, VmTextRole::bodyMedium, true));
        auto* name = new ElidedText(2, box);
        name->setObjectName(QStringLiteral("reports-top-%1").arg(i));
        name->setFont(WidgetStyle::font(code, VmTextRole::bodyMedium));
        name->setColor(colors.text);
        name->setText(item.nameIn(code));
        // The name takes up the free width, so this row needs no stretch to push quantity and
        // total to its end.
        name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row->addWidget(name, 1);
        row->addWidget(bodyText(box, timesCount(item.quantity), colors.text, code, VmTextRole::bodyMedium, true));
        row->addWidget(bodyText(box, money(code, item.totalMinor), colors.textMuted, code, VmTextRole::bodyMedium));
        addRow(box, rows, row);
    });
    lazy->setCount(int(m_report.topItems.size()));
    column->addWidget(box);
}

} // namespace velmora
