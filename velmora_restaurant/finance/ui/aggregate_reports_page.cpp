/*
 * Builds its fixed widgets once, with empty texts, and then fills them from the controller's
 * current state. A range chip asks the controller to reload; the controller's changed signal leads
 * back to rebuild(), which writes texts, colours and visibility and ends in rebuildCards(), which
 * replaces the restaurant cards. A change of language or palette takes the same way through
 * rebuild(). The chips, their labels and the selected index all rely on the order of kAggRanges.
 */
#include "velmora_restaurant/finance/ui/aggregate_reports_page.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/l10n/sales_texts.h"
#include "velmora_restaurant/finance/state/aggregate_controller.h"
#include "velmora_restaurant/finance/ui/figure_blocks.h"
#include "velmora_restaurant/finance/ui/report_numbers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// The place in this array is the chip's index: the chips made in the constructor and the labels
// set in rebuild() must follow the same order, or a chip would load another range than it names.
constexpr AggregateRange kAggRanges[] = {AggregateRange::today, AggregateRange::week, AggregateRange::month};
constexpr int kAggBarHeight = 8;
constexpr qreal kAggBarCorner = 4;

// Captions pass no key and stay without an object name; a key is given where the label must be
// found by name.
QLabel* aggLabel(QWidget* parent, const QString& key = {})
{
    auto* label = new QLabel(parent);
    // Restaurant names are the owners' own words: never markup.
    label->setTextFormat(Qt::PlainText);
    if (!key.isEmpty())
        label->setObjectName(key);
    return label;
}

} // namespace

// A restaurant's share of the best seller's sales: a rounded track filled from the line's start.
class AggregateReportsPage::Bar : public QWidget
{
public:
    // Negative sales would give a fraction below 0, so the value is clamped here and paintEvent()
    // can rely on 0 to 1.
    Bar(double fraction, QWidget* parent) : QWidget{parent}, m_fraction{std::clamp(fraction, 0.0, 1.0)}
    {
        setFixedHeight(kAggBarHeight);
    }

    double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without this the painter's default pen would draw an outline around both shapes.
        painter.setPen(Qt::NoPen);
        const QRectF track = rect();
        painter.setBrush(vm(this).outlineVariant);
        painter.drawRoundedRect(track, kAggBarCorner, kAggBarCorner);
        // An empty share shows the track alone.
        if (m_fraction <= 0)
            return;
        QRectF fill = track;
        fill.setWidth(track.width() * m_fraction);
        // The painter does not mirror by itself, so a right-to-left fill is moved to the track's
        // right end: on a 200 wide track a fraction of 0.25 gives a 50 wide fill from 150 to 200.
        if (layoutDirection() == Qt::RightToLeft)
            fill.moveRight(track.right());
        painter.setBrush(QColor::fromRgba(barColor));
        painter.drawRoundedRect(fill, kAggBarCorner, kAggBarCorner);
    }

private:
    double m_fraction;
};

AggregateReportsPage::AggregateReportsPage(AggregateController& controller, LocaleController* locale, QWidget* parent)
    : QWidget{parent}, m_controller{&controller}, m_locale{locale}
{
    setObjectName(QStringLiteral("agg-page"));
    QVBoxLayout* column = flushColumn(this, 12);

    // The chips start with keys but no texts and with nothing selected; rebuild() supplies both in
    // the current language.
    m_ranges =
        new ChoiceChips({{{}, QStringLiteral("today")}, {{}, QStringLiteral("week")}, {{}, QStringLiteral("month")}},
                        std::nullopt, QStringLiteral("agg-range"), [this](int index) {
                            if (m_controller)
                                m_controller->reload(kAggRanges[index]);
                        });
    m_ranges->setParent(this);
    column->addWidget(m_ranges);

    auto* totals = new QWidget;
    QVBoxLayout* totalsColumn = flushColumn(totals, 6);
    m_salesLabel = aggLabel(totals);
    m_sales = aggLabel(totals, QStringLiteral("agg-total-sales"));
    totalsColumn->addWidget(m_salesLabel);
    totalsColumn->addWidget(m_sales);
    alignToReadingSide(m_salesLabel);
    alignToReadingSide(m_sales);
    auto* side = new QHBoxLayout;
    side->setSpacing(24);
    // Takes the label pointers by reference because it creates the labels and stores them in the
    // page's members. Each call adds one caption with its value beneath it to the row.
    const auto pair = [totals, side](QLabel*& label, QLabel*& value, const QString& key) {
        auto* box = new QVBoxLayout;
        box->setSpacing(2);
        label = aggLabel(totals);
        value = aggLabel(totals, key);
        // A count under a longer caption keeps the caption's side.
        alignToReadingSide(label);
        alignToReadingSide(value);
        box->addWidget(label);
        box->addWidget(value);
        side->addLayout(box);
    };
    pair(m_ordersLabel, m_orders, QStringLiteral("agg-total-orders"));
    pair(m_avgLabel, m_avg, QStringLiteral("agg-avg"));
    // The spare width goes after the last pair, so the pairs stay together at the start of the
    // line.
    side->addStretch(1);
    totalsColumn->addLayout(side);
    m_partial = aggLabel(totals, QStringLiteral("agg-partial"));
    m_partial->setWordWrap(true);
    totalsColumn->addWidget(m_partial);
    column->addWidget(new VmCard(totals, {16, 16, 16, 16}, std::nullopt, 1, this));

    m_spinner = new ProgressSpinner(36, 3, this);
    m_spinner->setObjectName(QStringLiteral("agg-loading"));
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);

    // The cards have a layout of their own above the closing stretch, so rebuildCards() can append
    // to it without working out a position in the page's column.
    m_cards = new QVBoxLayout;
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(12);
    column->addLayout(m_cards);
    column->addStretch(1);

    // Connected before the reload below, so that a change signalled during that call is not
    // missed.
    connect(&controller, &AggregateController::changed, this, &AggregateReportsPage::rebuild);
    if (locale)
        connect(locale, &LocaleController::changed, this, &AggregateReportsPage::rebuild);
    // Fills the labels from what the controller holds now; the page has its texts before any new
    // answer comes.
    rebuild();
    controller.reload();
}

// The pointer is guarded, so Arabic is also the answer once the locale controller has been
// destroyed.
QString AggregateReportsPage::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

// The label colours are handed over as values in rebuild(), so a new palette reaches them only by
// running it again.
void AggregateReportsPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        rebuild();
}

void AggregateReportsPage::rebuild()
{
    // Once the controller is destroyed, the page keeps what it last showed.
    if (!m_controller)
        return;
    const AggregateController& controller = *m_controller;
    const QString code = language();
    const VmColors& colors = vm(this);
    // Set on the page so that its children inherit it; Bar reads it to choose the side its fill
    // starts from.
    setLayoutDirection(AppL10n::of(code).layoutDirection());

    m_ranges->setLabels({sales_texts::today.pick(code), sales_texts::week.pick(code), sales_texts::month.pick(code)});
    // Turns the controller's range into its chip index, for example month into 2. The selection
    // follows the controller, not the last click.
    m_ranges->setSelected(
        int(std::find(std::begin(kAggRanges), std::end(kAggRanges), controller.range()) - std::begin(kAggRanges)));

    // True only for a load with nothing to show yet. During a later reload the results are not
    // empty, so the old figures stay and the spinner remains hidden.
    const bool waiting = controller.loading() && controller.results().isEmpty();
    const AggregateTotals totals = controller.totals();
    const QString none = sales_texts::none.pick(code);
    WidgetStyle::setText(m_salesLabel, sales_texts::totalSales.pick(code));
    WidgetStyle::setTextStyle(m_salesLabel, colors.textMuted, code, VmTextRole::labelMedium);
    WidgetStyle::setText(m_sales, waiting ? none : money(code, totals.salesMinor));
    WidgetStyle::setTextStyle(m_sales, colors.text, code, VmTextRole::headlineSmall, true);
    WidgetStyle::setText(m_ordersLabel, sales_texts::orders.pick(code));
    WidgetStyle::setText(m_orders, num(totals.orders));
    WidgetStyle::setText(m_avgLabel, sales_texts::averageOrder.pick(code));
    // Empty when there is no average to give; the placeholder text is shown then instead of an
    // amount.
    const std::optional<qint64> average = totals.avgOrderMinor();
    WidgetStyle::setText(m_avg, average ? money(code, *average) : none);
    for (QLabel* label : {m_ordersLabel, m_avgLabel})
        WidgetStyle::setTextStyle(label, colors.textMuted, code, VmTextRole::labelMedium);
    for (QLabel* value : {m_orders, m_avg})
        WidgetStyle::setTextStyle(value, colors.text, code, VmTextRole::titleMedium, true);
    WidgetStyle::setText(m_partial, sales_texts::incomplete.pick(code));
    WidgetStyle::setTextStyle(m_partial, colors.error, code, VmTextRole::bodySmall);
    WidgetStyle::setVisible(m_partial, totals.unavailable > 0);
    WidgetStyle::setVisible(m_spinner, waiting);
    rebuildCards();
}

// Makes all the cards anew instead of updating them, since the set of restaurants may differ
// between results. It uses the controller unchecked, so it must be called after the null check in
// rebuild().
void AggregateReportsPage::rebuildCards()
{
    // std::as_const keeps the loop from detaching the shared list. The list is cleared right
    // after, so the next rebuild does not discard the same cards twice.
    for (QWidget* card : std::as_const(m_cardWidgets))
        discardLater(card);
    m_cardWidgets.clear();
    const AggregateController& controller = *m_controller;
    const QString code = language();
    const VmColors& colors = vm(this);
    // Starts at 0, so when no restaurant has totals or positive sales it stays 0 and the bars are
    // left empty.
    qint64 best = 0;
    for (const RestaurantSales& result : controller.results()) {
        if (result.totals)
            best = std::max(best, result.totals->salesMinor);
    }
    for (const RestaurantSales& result : controller.results()) {
        const QString& id = result.restaurant.id;
        auto* content = new QWidget;
        QVBoxLayout* inside = flushColumn(content, 8);
        auto* head = new QHBoxLayout;
        head->setSpacing(12);
        QLabel* name = aggLabel(content, QStringLiteral("agg-name-") + id);
        name->setWordWrap(true);
        name->setText(result.restaurant.nameFor(code));
        WidgetStyle::setTextStyle(name, colors.text, code, VmTextRole::titleSmall, true);
        // The name takes the spare width and wraps within it, while the amount keeps the width it
        // needs.
        head->addWidget(name, 1);
        QLabel* sales = aggLabel(content, QStringLiteral("agg-sales-") + id);
        sales->setText(result.totals ? money(code, result.totals->salesMinor) : sales_texts::none.pick(code));
        WidgetStyle::setTextStyle(sales, colors.text, code, VmTextRole::titleSmall, true);
        head->addWidget(sales);
        inside->addLayout(head);
        // With a best of 120000, sales of 30000 give 0.25 and the best seller itself gives 1. The
        // test for a positive best prevents a division by zero, and the casts prevent an integer
        // division.
        const double fraction = result.totals && best > 0 ? double(result.totals->salesMinor) / double(best) : 0.0;
        auto* bar = new Bar(fraction, content);
        bar->setObjectName(QStringLiteral("agg-bar-") + id);
        // Bar is private to this source file, so the property lets outside code read the share by
        // name. It holds the value before Bar clamps it.
        bar->setProperty("fraction", fraction);
        inside->addWidget(bar);
        QLabel* detail = aggLabel(content, QStringLiteral("agg-detail-") + id);
        // A restaurant without totals says so in words, which keeps it apart from one that had 0
        // orders.
        detail->setText(result.totals
                            ? sales_texts::orders.pick(code) + QStringLiteral(": ") + num(result.totals->ordersCount)
                            : sales_texts::unavailable.pick(code));
        WidgetStyle::setTextStyle(detail, colors.textMuted, code, VmTextRole::bodySmall);
        inside->addWidget(detail);
        auto* card = new VmCard(content, {16, 12, 16, 12}, std::nullopt, 1, this);
        card->setObjectName(QStringLiteral("agg-row-") + id);
        m_cards->addWidget(card);
        m_cardWidgets.append(card);
    }
}

} // namespace velmora
