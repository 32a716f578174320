#include "velmora_restaurant/stock/ui/report_cards.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/ui/figure_line.h"
#include "velmora_restaurant/stock/ui/key_value_row.h"

#include <QFrame>
#include <QVBoxLayout>

#include <optional>

namespace velmora::report_cards {

namespace {

// A card holding a column of rows.
struct RowCard
{
    VmCard* card{nullptr};
    QVBoxLayout* rows{nullptr};
};

RowCard rowCard(QWidget* parent)
{
    auto* holder = new QWidget;
    auto* rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    return {new VmCard(holder, QMargins(16, 10, 16, 10), std::nullopt, 1, parent), rows};
}

void addRow(const RowCard& card, const QString& label, const QString& value, const QString& language,
            std::optional<QColor> color = std::nullopt, bool bold = false)
{
    card.rows->addWidget(new KeyValueRow(label, value, language, color, bold, card.rows->parentWidget()));
}

void addTitled(QVBoxLayout* column, const QString& title, const RowCard& card, const QString& language, QWidget* parent)
{
    column->addWidget(new SectionTitle(title, language, parent));
    column->addWidget(card.card);
}

QString namedQty(const InvStrings& strings, const ReportLine& line)
{
    return line.name + QStringLiteral(" · ") + qtyText(strings, line.qty.value_or(0), line.unit);
}

// The signed number of a stocktake difference, without its unit: "+1,5", "-200".
QString signedQty(const ReportLine& line)
{
    const qint64 qty = line.qty.value_or(0);
    return ltrIsolate((qty > 0 ? QStringLiteral("+") : QString()) + formatQty(qty, line.unit).number);
}

QWidget* sizeLine(const CostSize& size, const QString& language, QWidget* parent)
{
    const InvStrings strings(language);
    const VmColors& colors = vm(parent);
    const auto labelled = [&](QStringView key, qint64 minor) { return strings(key) + u' ' + money(language, minor); };
    const auto small = [&language](int weight = 0) {
        return WidgetStyle::font(language, VmTextRole::bodySmall, weight);
    };
    QList<FigureLine::Figure> figures{
        {QStringLiteral("cost-size"), size.sizeId, colors.text, small(800)},
        {QStringLiteral("cost-cost"), labelled(u"rp_cost", size.costMinor), colors.text, small()}};
    if (size.priceMinor)
        figures.append({QStringLiteral("cost-price"), labelled(u"rp_price", *size.priceMinor), colors.text, small()});
    if (size.marginMinor) {
        QString margin = labelled(u"rp_margin", *size.marginMinor);
        if (size.marginPercent)
            margin += QStringLiteral(" (") + ltrIsolate(QString::number(*size.marginPercent) + u'%') + u')';
        figures.append(
            {QStringLiteral("cost-margin"), margin, *size.marginMinor < 0 ? colors.error : colors.success, small(800)});
    }
    if (size.incomplete)
        figures.append({QStringLiteral("cost-incomplete"), strings(u"rp_incomplete"), colors.warning, small(600)});
    auto* line = new FigureLine(std::move(figures), parent);
    line->setObjectName(QStringLiteral("cost-size-") + size.sizeId);
    return line;
}

} // namespace

QWidget* summaryCard(const StockReport& report, const QString& language, QWidget* parent)
{
    const InvStrings strings(language);
    const VmColors& colors = vm(parent);
    const auto redAbove0 = [&colors](qint64 minor) { return minor > 0 ? colors.error : colors.text; };
    const RowCard card = rowCard(parent);
    card.card->setObjectName(QStringLiteral("report-summary"));
    addRow(card, strings(u"rp_stock_value"), money(language, report.stockValueMinor), language, std::nullopt, true);
    addRow(card, strings(u"rp_waste"), money(language, report.wasteValueMinor), language,
           redAbove0(report.wasteValueMinor));
    addRow(card, strings(u"rp_shortage"), money(language, report.shortageMinor), language,
           redAbove0(report.shortageMinor));
    addRow(card, strings(u"rp_surplus"), money(language, report.surplusMinor), language);
    return card.card;
}

void addSections(QVBoxLayout* column, const StockReport& report, const QString& language, QWidget* parent)
{
    const InvStrings strings(language);
    const VmColors& colors = vm(parent);
    if (!report.topConsumed.isEmpty()) {
        const RowCard card = rowCard(parent);
        card.card->setObjectName(QStringLiteral("report-top"));
        for (const ReportLine& line : report.topConsumed)
            addRow(card, namedQty(strings, line), money(language, line.valueMinor), language);
        addTitled(column, strings(u"rp_top"), card, language, parent);
    }
    if (!report.dailyCost.isEmpty()) {
        const RowCard card = rowCard(parent);
        card.card->setObjectName(QStringLiteral("report-daily"));
        qint64 total = 0;
        for (const DailyCost& day : report.dailyCost) {
            addRow(card, dayText(day.day), money(language, day.costMinor), language);
            total += day.costMinor;
        }
        auto* line = new VmDivider(card.rows->parentWidget());
        line->setFixedHeight(1);
        card.rows->addWidget(line);
        auto* sum = new KeyValueRow(strings(u"rp_weekly"), money(language, total), language, std::nullopt, true,
                                    card.rows->parentWidget());
        sum->setObjectName(QStringLiteral("report-daily-total"));
        sum->setLabelWeight(800);
        card.rows->addWidget(sum);
        addTitled(column, strings(u"rp_daily"), card, language, parent);
    }
    if (!report.wasteLines.isEmpty()) {
        const RowCard card = rowCard(parent);
        card.card->setObjectName(QStringLiteral("report-waste"));
        for (const ReportLine& line : report.wasteLines) {
            QString label = namedQty(strings, line);
            if (line.reason)
                label += QStringLiteral(" · ") + strings(QStringLiteral("w_") + *line.reason);
            addRow(card, label, money(language, line.valueMinor), language);
        }
        addTitled(column, strings(u"rp_waste"), card, language, parent);
    }
    if (!report.diffLines.isEmpty()) {
        const RowCard card = rowCard(parent);
        card.card->setObjectName(QStringLiteral("report-diffs"));
        for (const ReportLine& line : report.diffLines) {
            addRow(card, line.name + QStringLiteral(" · ") + signedQty(line), money(language, line.valueMinor),
                   language, line.valueMinor < 0 ? std::optional(colors.error) : std::nullopt);
        }
        addTitled(column, strings(u"rp_diffs"), card, language, parent);
    }
}

void addCosts(QVBoxLayout* column, const QList<CostItem>& costs, const QString& language, QWidget* parent)
{
    if (costs.isEmpty())
        return;
    const VmColors& colors = vm(parent);
    column->addWidget(new SectionTitle(InvStrings(language)(u"rp_margins"), language, parent));
    for (const CostItem& item : costs) {
        auto* holder = new QWidget;
        auto* lines = new QVBoxLayout(holder);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(6);
        auto* name = new ElidedText(2, holder);
        WidgetStyle::setTextStyle(name, colors.text, language, VmTextRole::bodyLarge, true);
        name->setText(item.name.pick(language));
        lines->addWidget(name);
        for (const CostSize& size : item.sizes)
            lines->addWidget(sizeLine(size, language, holder));
        auto* card = new VmCard(holder, QMargins(16, 12, 16, 12), std::nullopt, 1, parent);
        card->setObjectName(QStringLiteral("cost-") + item.itemId);
        column->addWidget(card);
    }
}

} // namespace velmora::report_cards
