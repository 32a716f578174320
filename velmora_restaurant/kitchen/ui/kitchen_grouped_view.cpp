/*
 * Fills a scrolling list with a heading and one card for each grouped dish, and makes it again as
 * a whole instead of updating single rows. show() compares the rows and the language with those it
 * drew last and returns early when both match; otherwise it empties the layout and adds the
 * heading, the cards and a closing stretch. The theme is not part of that comparison, so the
 * caller has to pass `rebuildAll` when it changes.
 */
#include "velmora_restaurant/kitchen/ui/kitchen_grouped_view.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_counts.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_strings.h"
#include "velmora_restaurant/kitchen/ui/kitchen_column_view.h"
#include "velmora_restaurant/kitchen/ui/ticket_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

KitchenGroupedView::KitchenGroupedView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kds-grouped"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = KitchenColumnView::scrollingList(this, layout);
    m_list->setContentsMargins(16, 12, 16, 16);
    m_list->setSpacing(10);
}

void KitchenGroupedView::show(const QList<GroupedItem>& rows, const KitchenStrings& strings, bool rebuildAll)
{
    const QString& language = strings.languageCode();
    // m_shown holds no value before the first call, so even an empty list of rows is drawn once,
    // with its heading.
    if (!rebuildAll && m_shown == rows && m_language == language)
        return;
    m_shown = rows;
    m_language = language;
    // takeAt() hands over the layout item but does not delete its widget, so both are deleted
    // here. The closing stretch has no widget; deleting null does nothing.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const VmColors& colors = vm(this);
    // The widget that carries the list's layout. The heading and the cards become its children, so
    // they scroll with it.
    QWidget* holder = m_list->parentWidget();
    auto* title = new QLabel(strings(u"grouped_title"), holder);
    alignToStart(title, language);
    title->setObjectName(QStringLiteral("kds-grouped-title"));
    WidgetStyle::setTextStyle(title, colors.text, language, VmTextRole::titleMedium, true);
    m_list->addWidget(title);
    int position = 0;
    for (const GroupedItem& row : rows) {
        // Has no parent yet: the card made at the end of the row receives it as its content.
        auto* content = new QWidget;
        auto* line = new QHBoxLayout(content);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(14);
        auto* quantity = new QLabel(ltrIsolate(QString::number(row.quantity) + u'×'), content);
        // A count alone has no direction of its own: it reads "3×" in Arabic too.
        quantity->setLayoutDirection(Qt::LeftToRight);
        WidgetStyle::setTextStyle(quantity, colors.text, language, VmTextRole::headlineSmall, true);
        line->addWidget(quantity);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new QLabel(row.names.inOrArabic(language), content);
        // A dish name is data, so characters that look like markup are shown as they were typed.
        name->setTextFormat(Qt::PlainText);
        name->setWordWrap(true);
        alignToStart(name, language);
        WidgetStyle::setTextStyle(name, colors.text, language, VmTextRole::bodyLarge, true);
        texts->addWidget(name);
        // Null means there are no details to show, and the name then stands alone.
        if (QLabel* options = TicketCard::detailsLabel(row.sizeName, row.optionNames, language,
                                                       QStringLiteral("kds-grouped-details-%1").arg(position), content))
            texts->addWidget(options);
        line->addLayout(texts, 1);
        // A row names its first tickets and counts the rest: in a full kitchen it would name thousands.
        const qsizetype named = std::min(row.ticketNumbers.size(), numbersShownAtMost);
        QStringList numbers;
        for (qsizetype i = 0; i < named; ++i)
            numbers << ltrIsolate(u'#' + QString::number(row.ticketNumbers.at(i)));
        // With 30 tickets the row names 24 and counts the other 6; with exactly 24 no count
        // follows.
        if (row.ticketNumbers.size() > named)
            numbers << kitchen_counts::moreTicketsText(language, row.ticketNumbers.size() - named);
        auto* tickets = new QLabel(numbers.join(u' '), content);
        tickets->setObjectName(QStringLiteral("kds-grouped-tickets-%1").arg(position));
        WidgetStyle::setTextStyle(tickets, colors.textMuted, language, VmTextRole::bodyMedium);
        line->addWidget(tickets);
        auto* card = new VmCard(content, QMargins(16, 12, 16, 12), std::nullopt, 1, holder);
        // The number moves on only here, after the details and the tickets label have used it, so
        // the object names within one row share it: kds-grouped-tickets-0 lies in kds-grouped-0.
        card->setObjectName(QStringLiteral("kds-grouped-%1").arg(position++));
        m_list->addWidget(card);
    }
    // Takes up the height left over, so that a few cards stay together at the top instead of
    // spreading out.
    m_list->addStretch(1);
}

} // namespace velmora
