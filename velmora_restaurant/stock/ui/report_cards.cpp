/*
 * Builds the widgets of the stock report. summaryCard() makes its card of totals at once, while
 * addLists() flattens the report's lists and the cost items into one sequence of entries, which
 * LazyRows asks for by index. For each entry ListsMaker::add() looks at the neighbours to tell
 * whether a list starts or ends there, and so when to add a title, a card or a total. The card
 * being filled is kept between calls, so entries must be made once each and in rising order. The
 * maker works on its own copies of the data, because rows are still made after addLists() has
 * returned.
 */
#include "velmora_restaurant/stock/ui/report_cards.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/lazy_rows.h"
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

#include <memory>
#include <optional>

namespace velmora::report_cards {

namespace {

// A card holding a column of rows.
struct RowCard
{
    // `card` is what goes into the page; `rows` is the layout inside it, whose parent widget is
    // the parent for new rows.
    VmCard* card{nullptr};
    QVBoxLayout* rows{nullptr};
};

RowCard rowCard(QWidget* parent)
{
    // Needs no parent of its own: the card made below takes it as its content.
    auto* holder = new QWidget;
    QVBoxLayout* rows = flushColumn(holder, 2);
    return {new VmCard(holder, QMargins(16, 10, 16, 10), std::nullopt, 1, parent), rows};
}

void addRow(const RowCard& card, const QString& label, const QString& value, const QString& language,
            std::optional<QColor> color = std::nullopt, bool bold = false)
{
    card.rows->addWidget(new KeyValueRow(label, value, language, color, bold, card.rows->parentWidget()));
}

// A line without a quantity reads as 0 of its unit.
QString namedQty(const InvStrings& strings, const ReportLine& line)
{
    return line.name + QStringLiteral(" · ") + qtyText(strings, line.qty.value_or(0), line.unit);
}

// The signed number of a stocktake difference, without its unit: "+1,5", "-200".
QString signedQty(const ReportLine& line)
{
    const qint64 qty = line.qty.value_or(0);
    return signedFigure(qty, formatQty(qty, line.unit).number);
}

// Shows the size and its cost in each case, and the price, margin and incomplete mark only where
// the data has them, so lines of one item may differ in length.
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
        // The percentage is only an addition to the margin: a size with a percentage but no margin
        // shows neither. It is isolated left to right so that in a right-to-left text the sign
        // stays on the proper side of the digits, as in "(62%)".
        if (size.marginPercent)
            margin += QStringLiteral(" (") + ltrIsolate(QString::number(*size.marginPercent) + u'%') + u')';
        // Only a loss is red; a margin of exactly 0 still takes the success colour.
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
    // Serves waste and shortage, where anything above 0 is a loss. Surplus below keeps the plain
    // colour whatever its amount.
    const auto redAbove0 = [&colors](qint64 minor) { return minor > 0 ? colors.error : colors.text; };
    const RowCard card = rowCard(parent);
    card.card->setObjectName(QStringLiteral("report-summary"));
    addRow(card, strings(u"rp_stock_value"), money(language, report.stockValueMinor), language, std::nullopt, true);
    addRow(card, strings(u"rp_waste"), money(language, report.wasteValueMinor), language,
           redAbove0(report.wasteValueMinor));
    addRow(card, strings(u"rp_shortage"), money(language, report.shortageMinor), language,
           redAbove0(report.shortageMinor));
    addRow(card, strings(u"rp_surplus"), money(language, report.surplusMinor), language);
    // The card has its parent but is in no layout yet; placing it is left to the caller.
    return card.card;
}

namespace {

// The report's lists one after the other, as a long list made as it is scrolled.
enum class Part { top, daily, waste, diffs, costs };

// `index` counts within the entry's own list, not within the whole sequence.
struct Entry
{
    Part part;
    int index;
};

// The order of the add() calls is the order on the page. Two top lines, no daily costs and one
// waste line give {top, 0}, {top, 1}, {waste, 0}: an empty list leaves no entry, and so never gets
// a title or a card.
QList<Entry> entriesOf(const StockReport& report, const QList<CostItem>& costs)
{
    QList<Entry> entries;
    const auto add = [&entries](Part part, qsizetype count) {
        for (int i = 0; i < count; ++i)
            entries.append({part, i});
    };
    add(Part::top, report.topConsumed.size());
    add(Part::daily, report.dailyCost.size());
    add(Part::waste, report.wasteLines.size());
    add(Part::diffs, report.diffLines.size());
    add(Part::costs, costs.size());
    return entries;
}

// Each menu item has a card to itself, unlike the other lists, which share one card among their
// lines. An item without sizes shows just its name.
QWidget* costCard(const CostItem& item, const QString& language, QWidget* parent)
{
    const VmColors& colors = vm(parent);
    auto* holder = new QWidget;
    QVBoxLayout* lines = flushColumn(holder, 6);
    auto* name = new ElidedText(2, holder);
    WidgetStyle::setTextStyle(name, colors.text, language, VmTextRole::bodyLarge, true);
    name->setText(item.name.pick(language));
    lines->addWidget(name);
    for (const CostSize& size : item.sizes)
        lines->addWidget(sizeLine(size, language, holder));
    auto* card = new VmCard(holder, QMargins(16, 12, 16, 12), std::nullopt, 1, parent);
    card->setObjectName(QStringLiteral("cost-") + item.itemId);
    return card;
}

// Adds one entry of the lists to `column` (before its closing stretch): a list's title and card
// with its first line, and the daily cost's total after its last.
class ListsMaker
{
public:
    // The entries are computed from the members, because the parameters have been moved from by
    // then. This relies on m_report and m_costs being declared before m_entries.
    ListsMaker(QVBoxLayout* column, StockReport report, QList<CostItem> costs, QString language, QWidget* parent)
        : m_column{column}, m_report{std::move(report)}, m_costs{std::move(costs)},
          m_language{std::move(language)}, m_parent{parent}, m_entries{entriesOf(m_report, m_costs)}
    {
    }

    int count() const { return int(m_entries.size()); }

    // Must be called with 0, 1, 2 and so on: an entry that is not the first of its list goes into
    // the card that the first one left in m_card.
    void add(int i)
    {
        const InvStrings strings(m_language);
        const VmColors& colors = vm(m_parent);
        const Entry entry = m_entries[i];
        // For the entries top 0, top 1, waste 0, number 0 is a first, number 1 a last, and number
        // 2 both at once. The tests for the ends of the sequence come first and keep the
        // neighbour's index in range.
        const bool first = i == 0 || m_entries[i - 1].part != entry.part;
        const bool last = i + 1 == m_entries.size() || m_entries[i + 1].part != entry.part;
        switch (entry.part) {
        case Part::top: {
            // begin() has to come before addRow() in each of these cases, since it is what points
            // m_card at the new list's card.
            begin(first, strings(u"rp_top"), "report-top");
            const ReportLine& line = m_report.topConsumed[entry.index];
            addRow(m_card, namedQty(strings, line), money(m_language, line.valueMinor), m_language);
            break;
        }
        case Part::daily: {
            begin(first, strings(u"rp_daily"), "report-daily");
            const DailyCost& day = m_report.dailyCost[entry.index];
            addRow(m_card, ltrIsolate(day.day), money(m_language, day.costMinor), m_language);
            // The total belongs to the same card, so it is added with the last day, before another
            // list can replace m_card.
            if (last)
                addDailyTotal(strings);
            break;
        }
        case Part::waste: {
            begin(first, strings(u"rp_waste"), "report-waste");
            const ReportLine& line = m_report.wasteLines[entry.index];
            QString label = namedQty(strings, line);
            // The reason's code completes a text key starting with "w_"; a line without a reason
            // shows only its name and quantity.
            if (line.reason)
                label += QStringLiteral(" · ") + strings(QStringLiteral("w_") + *line.reason);
            addRow(m_card, label, money(m_language, line.valueMinor), m_language);
            break;
        }
        case Part::diffs: {
            begin(first, strings(u"rp_diffs"), "report-diffs");
            const ReportLine& line = m_report.diffLines[entry.index];
            // A difference is coloured by its value, not its quantity: below 0 is red, and 0 or
            // more keeps the default.
            addRow(m_card, line.name + QStringLiteral(" · ") + signedQty(line), money(m_language, line.valueMinor),
                   m_language, line.valueMinor < 0 ? std::optional(colors.error) : std::nullopt);
            break;
        }
        case Part::costs:
            // Only the title is needed here, because every item brings its own card; m_card is not
            // used for this list.
            if (first)
                insert(new SectionTitle(strings(u"rp_margins"), m_language, m_parent));
            insert(costCard(m_costs[entry.index], m_language, m_parent));
            break;
        }
    }

private:
    // Puts the widget just before the last item, which must be the column's closing stretch. With
    // four widgets and the stretch the count is 5, so the new one goes in at index 4 and the
    // stretch moves to 5.
    void insert(QWidget* widget) { m_column->insertWidget(m_column->count() - 1, widget); }

    // A list's title and its card, at its first line.
    void begin(bool first, const QString& title, const char* key)
    {
        if (!first)
            return;
        // Replaces the card of the list before, which stays in the column and simply gets no more
        // rows.
        m_card = rowCard(m_parent);
        m_card.card->setObjectName(QString::fromLatin1(key));
        insert(new SectionTitle(title, m_language, m_parent));
        insert(m_card.card);
    }

    void addDailyTotal(const InvStrings& strings)
    {
        // Adds up the whole list from the report, not the rows on screen. The amounts are whole
        // minor units, so the sum has no rounding.
        qint64 total = 0;
        for (const DailyCost& day : std::as_const(m_report.dailyCost))
            total += day.costMinor;
        auto* line = new VmDivider(m_card.rows->parentWidget());
        line->setFixedHeight(1);
        m_card.rows->addWidget(line);
        auto* sum = new KeyValueRow(strings(u"rp_weekly"), money(m_language, total), m_language, std::nullopt, true,
                                    m_card.rows->parentWidget());
        sum->setObjectName(QStringLiteral("report-daily-total"));
        sum->setLabelWeight(800);
        m_card.rows->addWidget(sum);
    }

    QVBoxLayout* m_column;
    StockReport m_report;
    QList<CostItem> m_costs;
    QString m_language;
    QWidget* m_parent;
    QList<Entry> m_entries;
    // Empty until the first begin(), then the card of the latest list that uses one.
    RowCard m_card;
};

} // namespace

void addLists(QVBoxLayout* column, const StockReport& report, const QList<CostItem>& costs, const QString& language,
              QWidget* parent)
{
    // The callback shares ownership of the maker, which keeps it and its copies of the data alive
    // for as long as rows may still be asked for.
    auto maker = std::make_shared<ListsMaker>(column, report, costs, language, parent);
    auto* lazy = new LazyRows(parent, [maker](int index) { maker->add(index); });
    lazy->setCount(maker->count());
}

} // namespace velmora::report_cards
