#include "velmora_restaurant/orders/ui/orders_section.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/l10n/orders_texts.h"
#include "velmora_restaurant/orders/ui/alert_banners.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

} // namespace

// ---- OrderCardCache ----

OrderCard* OrderCardCache::card(const Order& order, OrderCard::Options options, QWidget* parent)
{
    Entry& entry = m_entries[order.id];
    if (!entry.card)
        entry.card = m_factory(order, options, parent);
    else if (!(entry.card->order() == order) || !(entry.card->options() == options))
        entry.card->setOrder(order, options);
    entry.used = true;
    return entry.card;
}

OrderCard* OrderCardCache::keep(const QString& id)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end() || !found->card)
        return nullptr;
    found->used = true;
    return found->card;
}

void OrderCardCache::sweep()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->used || !it->card) {
            delete it->card;
            it = m_entries.erase(it);
        } else {
            it->used = false;
            ++it;
        }
    }
}

void OrderCardCache::clear()
{
    for (Entry& entry : m_entries)
        delete entry.card;
    m_entries.clear();
}

// ---- OrdersSection ----

OrdersSection::OrdersSection(OrderStatus status, QWidget* parent) : QWidget(parent), m_status(status)
{
    const QString code = toCode(status);
    setObjectName(QStringLiteral("orders-section-") + code);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_header = new QHBoxLayout;
    m_header->setSpacing(8);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("section-") + code);
    m_title->setMinimumWidth(40);
    m_title->setTextFormat(Qt::PlainText);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("section-count-") + code);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setMinimumWidth(28);
    m_waiting = new QLabel(this);
    m_waiting->setObjectName(QStringLiteral("section-waiting-") + code);
    m_waiting->hide();
    m_extras = new QWidget(this);
    // Every header is as high as the Stop chip, which so comes and goes without moving the cards
    // (and the three columns' headers line up).
    m_extras->setMinimumHeight(NewOrderBanner::chipHeight);
    auto* extras = new QHBoxLayout(m_extras);
    extras->setContentsMargins(0, 0, 0, 0);
    m_header->addWidget(m_title, 0);
    m_header->addWidget(m_count, 0, Qt::AlignVCenter);
    m_header->addWidget(m_waiting, 0, Qt::AlignVCenter);
    m_header->addWidget(m_extras, 1);
    column->addLayout(m_header);
    m_soundLine = new QWidget(this);
    auto* soundLine = new QHBoxLayout(m_soundLine);
    soundLine->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_soundLine);
    m_cards = new QVBoxLayout;
    m_cards->setSpacing(10);
    column->addLayout(m_cards);
    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("empty-") + code);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setMinimumHeight(80);
    column->addWidget(m_empty);
}

QString OrdersSection::title(QStringView language, OrderStatus status)
{
    switch (status) {
    case OrderStatus::placed:
        return orders_texts::sectionNew.pick(language);
    case OrderStatus::accepted:
        return words::preparing.pick(language);
    default:
        return orders_texts::sectionReady.pick(language);
    }
}

QString OrdersSection::emptyText(QStringView language, OrderStatus status)
{
    switch (status) {
    case OrderStatus::placed:
        return orders_texts::noNew.pick(language);
    case OrderStatus::accepted:
        return orders_texts::noPreparing.pick(language);
    default:
        return orders_texts::noReady.pick(language);
    }
}

void OrdersSection::rebuildExtras(const Look& look, bool soundOwnLine)
{
    const bool placed = m_status == OrderStatus::placed;
    auto* extras = static_cast<QHBoxLayout*>(m_extras->layout());
    while (QLayoutItem* item = extras->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* soundLine = m_soundLine->layout();
    while (QLayoutItem* item = soundLine->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_soundLine->setVisible(false);
    if (placed) {
        if (look.pending) {
            auto* stop = new NewOrderBanner(look.language, look.onStop, m_extras);
            extras->addWidget(stop);
            // Shown now rather than on the next turn of the event loop.
            stop->show();
        }
        auto* sound = new SoundStatus(look.language, look.soundEnabled, look.onEnableSound, look.onTestSound, this);
        sound->show();
        if (!soundOwnLine) {
            extras->addStretch(1);
            extras->addWidget(sound);
        } else {
            soundLine->addWidget(sound);
            static_cast<QHBoxLayout*>(soundLine)->addStretch(1);
            m_soundLine->setVisible(true);
        }
    }
    extras->addStretch(1);
}

void OrdersSection::fitTitle()
{
    // The title takes what the count and the header's extras leave. A title with a second part
    // ("Ready · awaiting pickup") drops that part when the room is short, and is cut only when even
    // its first part does not fit (the tooltip keeps the whole title).
    const int extras = m_extras->isVisibleTo(this) ? m_extras->sizeHint().width() : 0;
    const int waiting = m_waiting->isVisibleTo(this) ? m_waiting->sizeHint().width() + m_header->spacing() : 0;
    const int room = qMax(60, width() - m_count->sizeHint().width() - waiting - extras - 2 * m_header->spacing());
    const QFont font = m_title->font();
    const bool whole = m_fullFit.fits(m_fullTitle, font, room);
    const QString brief = m_fullTitle.section(QStringLiteral(" · "), 0, 0);
    const QString& shown = whole ? m_fullTitle : m_briefFit.fit(brief, font, room);
    WidgetStyle::setText(m_title, shown);
    const bool elided = !whole && shown != brief;
    if (m_title->property("elided") != QVariant(elided))
        m_title->setProperty("elided", elided);
}

void OrdersSection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitTitle();
}

void OrdersSection::addCards(const QList<QWidget*>& cards)
{
    placeCards(cards, false);
}

bool OrdersSection::shows(const QList<QWidget*>& cards) const
{
    if (m_cards->count() != cards.size())
        return false;
    for (int i = 0; i < cards.size(); ++i) {
        QWidget* card = cards[i];
        if (m_cards->itemAt(i)->widget() != card || card->parentWidget() != this || card->isHidden())
            return false;
    }
    return true;
}

void OrdersSection::placeCards(const QList<QWidget*>& cards, bool replace)
{
    // A rebuild that changed nothing here (another answer, the same orders) leaves the layout
    // alone: placed again, every card would be laid out again.
    if (replace && shows(cards))
        return;
    // The cards in the controller's order; the layout only moves them. Cards that are not on
    // screen yet are shown together with the section, once (see showArrived()).
    const bool arriving = isVisible() && std::any_of(cards.begin(), cards.end(), [this](QWidget* card) {
                              return card->parentWidget() != this || card->isHidden();
                          });
    if (arriving) {
        if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
            m_focusBeforeArrival = focus;
        m_arrived = true;
        hide();
    }
    if (replace) {
        while (QLayoutItem* item = m_cards->takeAt(0))
            delete item;
    }
    for (QWidget* card : cards) {
        // Reparenting hides a widget: a kept card stays where it is.
        if (card->parentWidget() != this)
            card->setParent(this);
        m_cards->addWidget(card);
        // A card made inside a section not on screen yet shows with it by itself: shown on its
        // own, it would be polished and laid out now at a makeshift width, and again once the
        // section shows.
        if (card->isHidden())
            card->setVisible(true);
    }
}

bool OrdersSection::showArrived()
{
    if (!std::exchange(m_arrived, false))
        return false;
    show();
    if (QPointer<QWidget> focused = std::exchange(m_focusBeforeArrival, nullptr))
        focused->setFocus();
    return true;
}

void OrdersSection::set(const Look& look, const QList<QWidget*>& cards, Counts counts)
{
    const VmColors& colors = vm(this);
    const VmScript script = scriptOf(look.language);
    const bool placed = m_status == OrderStatus::placed;

    WidgetStyle::keepFont(m_title, VmFonts::font(VmTextSpec::of(script, VmTextRole::titleMedium), script));
    WidgetStyle::keepTextColor(m_title, colors.text);
    m_count->setText(ltrIsolate(QString::number(counts.orders)));
    WidgetStyle::keepFont(m_count, VmFonts::font(VmTextSpec{13, 1.2, 700, std::nullopt}, script));
    const QColor pill = placed ? colors.brand : colors.surfaceHigh;
    const QColor onPill = placed ? QColor::fromRgba(0xFF16254F) : colors.text;
    // A pill as high as its script needs (Arabic letters stand taller).
    const int pillHeight = qMax(22, QFontMetrics(m_count->font()).height() + 4);
    m_count->setFixedHeight(pillHeight);
    m_count->setContentsMargins(8, 0, 8, 0);
    WidgetStyle::setFill(m_count, pill, pillHeight / 2);
    WidgetStyle::keepTextColor(m_count, onPill);
    WidgetStyle::setVisible(m_waiting, counts.waiting > 0);
    if (counts.waiting > 0) {
        WidgetStyle::setText(
            m_waiting,
            orders_texts::waiting.fill(
                look.language, {{QStringLiteral("n"), signedFigure(counts.waiting, QString::number(counts.waiting))}}));
        WidgetStyle::setToolTip(m_waiting, orders_texts::waitingHelp.pick(look.language));
        WidgetStyle::setTextStyle(m_waiting, colors.textMuted, look.language, VmTextRole::labelMedium, true);
    }
    m_fullTitle = OrdersSection::title(look.language, m_status);
    m_title->setToolTip(m_fullTitle);
    m_title->setAccessibleName(m_fullTitle);
    fitTitle();

    // The Stop chip while something rings; the sound status in the header only in the narrow board
    // while nothing rings, else on its own line. Only the new orders have either. While the pointer
    // is over the board the sound status keeps its place: its line would push the cards down.
    const bool soundOwnLine = look.held && m_soundOwnLine ? *m_soundOwnLine : look.compact || look.pending;
    const QString extrasFor = QStringList{look.language, soundOwnLine ? "line" : "header",
                                          look.pending ? "pending" : "quiet", look.soundEnabled ? "on" : "off"}
                                  .join(QLatin1Char('/'));
    if (extrasFor != m_extrasFor)
        rebuildExtras(look, soundOwnLine);
    m_extrasFor = extrasFor;
    m_soundOwnLine = soundOwnLine;

    placeCards(cards, true);
    // A section never reads empty while orders wait in it: its place tells how many wait.
    m_empty->setVisible(counts.shown == 0);
    if (counts.shown == 0) {
        m_empty->setText(counts.waiting > 0 ? m_waiting->text() : emptyText(look.language, m_status));
        WidgetStyle::keepTextColor(m_empty, colors.textMuted);
    }
}

} // namespace velmora
