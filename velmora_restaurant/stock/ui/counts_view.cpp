/*
 * Shows the past stocktakes in one scrolled column that is replaced whole when what it shows has
 * changed. rebuild() takes a snapshot of the controller's counts and the language, compares it
 * with the last one drawn, and puts the widget tree from makeContent() into the scroll area, with
 * makeRow() filling the history card. The constructor makes the scroll area before it follows the
 * controller, because rebuild() needs somewhere to put its content. The start button leads out of
 * this view to the stocktake page.
 */
#include "velmora_restaurant/stock/ui/counts_view.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/count_page.h"
#include "velmora_restaurant/stock/ui/stock_view_frame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The figure goes into a left-to-right isolate so that it keeps its place and digit order inside a
// right-to-left sentence.
QString counted(qint64 n)
{
    return ltrIsolate(QString::number(n));
}

} // namespace

CountsView::CountsView(StockController& controller, LocaleController& locale, ScanBarcode scan, QWidget* parent)
    : QWidget(parent), m_controller(&controller), m_locale(locale), m_scan(std::move(scan))
{
    setObjectName(QStringLiteral("counts-view"));
    m_scroll = fillWithScroll(this);

    // The second callback forgets the snapshot, so the next rebuild() draws even when counts and
    // language are unchanged. That matters for what the snapshot does not hold, such as the theme
    // colours read by makeContent().
    followStockView(
        this, controller, m_locale, [this] { rebuild(); }, [this] { m_shown.reset(); });
    rebuild();
}

void CountsView::rebuild()
{
    // Once the controller is destroyed the pointer reads null, and the content drawn last stays.
    if (!m_controller)
        return;
    // An equal snapshot keeps the present widgets, so a notice about some other part of the stock
    // costs one comparison. On the first call no snapshot is held and the content is drawn.
    Shown shown{m_controller->counts(), m_locale.locale()};
    if (m_shown && *m_shown == shown)
        return;
    m_shown = shown;
    replaceScrolled(m_scroll, makeContent(shown));
}

QWidget* CountsView::makeContent(const Shown& shown)
{
    const QString& language = shown.language;
    const InvStrings strings(language);
    const VmColors& colors = vm(this);
    auto* page = new QWidget;
    QVBoxLayout* column = stockViewColumn(page);

    addNoteLine(column, "count-hint", strings(u"c_hint"), colors.textMuted, language, VmTextRole::bodySmall);

    QPushButton* start = WidgetStyle::button(newKey, nullptr, page);
    WidgetStyle::setText(start, strings(u"c_new"));
    start->setIcon(Icons::icon(IconName::checkCircle, VmColors::readableOn(colors.brand)));
    start->setIconSize(QSize(20, 20));
    start->setMinimumHeight(44);
    // The page takes the scanner by value, so the view keeps its own copy for the next press.
    connect(start, &QPushButton::clicked, this, [this] {
        if (m_controller)
            openCountPage(this, *m_controller, m_locale, m_scan);
    });
    column->addWidget(start, 0, Qt::AlignLeading);

    column->addWidget(new SectionTitle(strings(u"c_history"), language, page));
    if (shown.counts.isEmpty()) {
        addNoteLine(column, emptyKey, strings(u"c_none"), colors.textMuted, language);
    } else {
        auto* holder = new QWidget;
        QVBoxLayout* rows = flushColumn(holder, 0);
        for (const CountRow& row : shown.counts) {
            // A divider goes in before a row unless the layout is still empty: three rows give
            // five widgets, with no line above the first or below the last.
            if (rows->count() > 0) {
                auto* line = new VmDivider(holder);
                line->setFixedHeight(1);
                rows->addWidget(line);
            }
            rows->addWidget(makeRow(row, language, holder));
        }
        column->addWidget(VmCard::ofRows(holder, page));
    }
    column->addStretch();
    return page;
}

QWidget* CountsView::makeRow(const CountRow& row, const QString& language, QWidget* parent)
{
    const InvStrings strings(language);
    const VmColors& colors = vm(this);
    auto* made = new QWidget(parent);
    made->setObjectName(QStringLiteral("count-") + row.id);
    auto* line = new QHBoxLayout(made);
    line->setContentsMargins(16, 10, 16, 10);
    line->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    BidiText* at = WidgetStyle::bidiText(made, dateTimeText(row.at), colors.text, language, VmTextRole::bodyMedium,
                                         true, QStringLiteral("count-at"));
    // A stocktake without its time keeps no empty line above its summary.
    at->setVisible(row.at.has_value());
    texts->addWidget(at);
    // With 3 materials changed of 12 counted, n is 3 and m is 12.
    QString subtitle =
        strings(u"c_changed", {{QStringLiteral("n"), counted(row.changed)}, {QStringLiteral("m"), counted(row.lines)}});
    if (row.note)
        subtitle += QStringLiteral(" · ") + *row.note;
    texts->addWidget(WidgetStyle::bidiText(made, subtitle, colors.textMuted, language, VmTextRole::bodySmall, false,
                                           QStringLiteral("count-summary")));
    line->addLayout(texts, 1);
    // Without a difference the row has no value at its end, but a difference of 0 is shown: -250
    // takes the error colour, 0 and 250 the normal text colour.
    if (row.diffValueMinor) {
        BidiText* value = WidgetStyle::bidiText(made, money(language, *row.diffValueMinor),
                                                *row.diffValueMinor < 0 ? colors.error : colors.text, language,
                                                VmTextRole::bodyMedium, true, QStringLiteral("count-diff"));
        value->setAlignment(Qt::AlignTrailing);
        line->addWidget(value, 0, Qt::AlignVCenter);
    }
    return made;
}

} // namespace velmora
