/*
 * Lays a stocktake out as one flat run of entries, titles and materials, and keeps cards for just
 * the part near the scroll area's sight. setMaterials() builds the entries, refit() turns them
 * into heights and tops and ends in fill(), which makes the cards near sight and discards the
 * rest; scrolling, moving, resizing and showing lead back to fill(). m_entries, m_tops and
 * m_heights share one index, so they have to be rebuilt together and in that order. Tab is handled
 * here as well, since the next card may not exist yet.
 */
#include "velmora_restaurant/stock/ui/count_list.h"

#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"
#include "velmora_restaurant/stock/ui/count_card.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace velmora {

namespace {

// How far beyond the sight cards are made, at least: a short scroll finds its cards ready.
constexpr int kNearMin = 200;
// The sight taken before the list is first shown: a tall window's first screen.
constexpr int kFirstSight = 1080;

} // namespace

CountList::CountList(Counted counted, QWidget* parent) : QWidget(parent), m_counted(std::move(counted))
{
    setObjectName(QStringLiteral("count-list"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (const StockKind kind : kStockKinds) {
        auto* title = new SectionTitle(QString(), QStringLiteral("ar"), this);
        title->setObjectName(QStringLiteral("count-kind-") + nameOf(kind));
        title->hide();
        m_kindTitles.append(title);
    }
}

// Flattens the list by going over it once per kind. Items A, B, C with A and C of the second kind
// and B of the first give title, B, title, A, C: entries 0 to 4, with m_entryOf holding B at 1, A
// at 3 and C at 4.
void CountList::setMaterials(const StockMaterialList& list)
{
    m_materials = list;
    m_entries.clear();
    m_entryOf.clear();
    for (qsizetype kind = 0; kind < qsizetype(kStockKinds.size()); ++kind) {
        bool any = false;
        for (qsizetype item = 0; item < list.items.size(); ++item) {
            if (list.items[item].kind != kStockKinds[kind])
                continue;
            if (!any) {
                m_entries.append(Entry{kind, -1});
                any = true;
            }
            m_entryOf.insert(list.items[item].id, int(m_entries.size()));
            m_entries.append(Entry{kind, item});
        }
    }
    // A material gone from the list leaves it; what was typed for it waits for its return.
    const QStringList made = m_cards.keys();
    // Has to run before refit(), which looks every made card up in m_entryOf; an id missing there
    // would be read as entry 0.
    for (const QString& id : made) {
        const int entry = m_entryOf.value(id, -1);
        if (entry < 0)
            discard(id);
        else
            m_cards.value(id)->setMaterial(materialAt(entry));
    }
    refit();
}

// Clears out the pinned cards too. With m_cards empty, fill() makes new ones even while the list
// is hidden.
void CountList::setLanguage(const QString& language)
{
    m_language = language;
    const QStringList made = m_cards.keys();
    for (const QString& id : made)
        discard(id);
    refit();
}

void CountList::refit()
{
    const int width = this->width();
    // Noted before setFixedHeight() below, which can send a resizeEvent at once: with the width
    // already known, that event leads to fill() and not into a second refit().
    m_fittedWidth = width;
    const int big = CountCard::restingHeight(true, m_language);
    const int small = CountCard::restingHeight(false, m_language);
    QList<int> titleHeights;
    for (SectionTitle* title : std::as_const(m_kindTitles)) {
        const int height = title->heightForWidth(width);
        titleHeights.append(height >= 0 ? height : title->sizeHint().height());
    }
    const qsizetype count = m_entries.size();
    m_heights.resize(count);
    m_tops.resize(count);
    for (qsizetype i = 0; i < count; ++i) {
        const Entry& entry = m_entries.at(i);
        m_heights[i] = entry.item < 0 ? titleHeights.at(entry.kind)
                                      : (hasBigUnit(m_materials->items.at(entry.item).unit) ? big : small);
    }
    // A card made stands as tall as it is: the scanned one has its line.
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it)
        m_heights[m_entryOf.value(it.key())] = it.value()->heightAt(width);
    // Heights 40, 100 and 100 with a spacing of 10 give tops 0, 50 and 160 and a running total of
    // 270; the last spacing is taken off again, so the list is 260 tall.
    int top = 0;
    for (qsizetype i = 0; i < count; ++i) {
        m_tops[i] = top;
        top += m_heights.at(i) + spacing;
    }
    const int height = count > 0 ? top - spacing : 0;
    if (height != m_height) {
        m_height = height;
        setFixedHeight(height);
    }
    QList<bool> titled(m_kindTitles.size(), false);
    for (qsizetype i = 0; i < count; ++i) {
        const Entry& entry = m_entries.at(i);
        if (entry.item >= 0)
            continue;
        titled[entry.kind] = true;
        m_kindTitles.at(entry.kind)->setGeometry(0, m_tops.at(i), width, m_heights.at(i));
    }
    for (qsizetype kind = 0; kind < m_kindTitles.size(); ++kind)
        m_kindTitles.at(kind)->setVisible(titled.at(kind));
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
        const int entry = m_entryOf.value(it.key());
        it.value()->setGeometry(0, m_tops.at(entry), width, m_heights.at(entry));
    }
    fill();
}

CountCard* CountList::make(int entry)
{
    const StockMaterial& material = materialAt(entry);
    // This refers to the slot inside m_cards, so m_counted() and the card's constructor must not
    // add to or remove from m_cards before it is filled.
    CountCard*& card = m_cards[material.id];
    if (card)
        return card;
    card = new CountCard(material, m_counted(material.id), m_language, this);
    card->setScanned(m_scanned == material.id);
    card->setGeometry(0, m_tops.at(entry), width(), m_heights.at(entry));
    card->show();
    return card;
}

void CountList::discard(const QString& materialId)
{
    if (CountCard* card = m_cards.take(materialId))
        discardLater(card);
}

bool CountList::pinned(const CountCard* card) const
{
    if (m_scanned == card->material().id)
        return true;
    const QWidget* focus = window()->focusWidget();
    return focus && card->isAncestorOf(focus);
}

QScrollArea* CountList::area()
{
    if (m_area)
        return m_area;
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* found = qobject_cast<QScrollArea*>(up)) {
            m_area = found;
            connect(found->verticalScrollBar(), &QScrollBar::valueChanged, this, &CountList::fill);
            found->viewport()->installEventFilter(this);
            break;
        }
    }
    return m_area;
}

// When the list's top lies 1000 pixels above that of a viewport 600 high, `top` is 1000 and the
// margin 300, so the range is 700 to 1900. Until the list is shown, or with no scroll area around
// it, the range is 0 to kFirstSight.
std::pair<int, int> CountList::sight()
{
    QScrollArea* scroll = area();
    if (!scroll || !isVisible() || !scroll->viewport()->isAncestorOf(this))
        return {0, kFirstSight};
    QWidget* viewport = scroll->viewport();
    const int top = -mapTo(viewport, QPoint(0, 0)).y();
    const int height = viewport->height();
    const int near = std::max(height / 2, kNearMin);
    return {top - near, top + height + near};
}

void CountList::fill()
{
    // Hidden (a page opened over it), the cards stay as they are until it shows again.
    if (!isVisible() && !m_cards.isEmpty())
        return;
    const auto [from, to] = sight();
    const qsizetype count = m_entries.size();
    // The first entry whose end reaches the sight.
    qsizetype first = std::upper_bound(m_tops.cbegin(), m_tops.cend(), from) - m_tops.cbegin();
    // With tops 0, 50 and 160 and `from` at 60, upper_bound gives 2; one step back is entry 1,
    // which starts at 50 and may still reach into sight. The floor of 0 covers a sight that begins
    // above the list.
    first = std::max<qsizetype>(0, first - 1);
    bool resized = false;
    for (qsizetype i = first; i < count && m_tops.at(i) < to; ++i) {
        if (m_entries.at(i).item < 0 || m_cards.contains(materialAt(int(i)).id))
            continue;
        CountCard* card = make(int(i));
        resized = resized || card->heightAt(width()) != m_heights.at(i);
    }
    const QStringList made = m_cards.keys();
    for (const QString& id : made) {
        const int entry = m_entryOf.value(id);
        const bool near = m_tops.at(entry) + m_heights.at(entry) >= from && m_tops.at(entry) < to;
        if (!near && !pinned(m_cards.value(id)))
            discard(id);
    }
    // Only a card whose texts wrap differently from the measured one; placed again, it fits.
    if (resized)
        refit();
}

// Unmarks the old card while m_scanned still names it. The new id is kept even when it is not
// listed, so make() marks its card if it turns up later. refit() follows because the mark changes
// a card's height, and its fill() may let the old card go.
CountCard* CountList::setScanned(const std::optional<QString>& materialId)
{
    if (m_scanned) {
        if (CountCard* before = m_cards.value(*m_scanned))
            before->setScanned(false);
    }
    m_scanned = materialId;
    CountCard* card = nullptr;
    if (materialId) {
        const int entry = m_entryOf.value(*materialId, -1);
        if (entry >= 0) {
            card = make(entry);
            card->setScanned(true);
        }
    }
    refit();
    return card;
}

CountCard* CountList::reveal(const QString& materialId)
{
    const int entry = m_entryOf.value(materialId, -1);
    if (entry < 0)
        return nullptr;
    if (CountCard* made = m_cards.value(materialId))
        return made;
    QScrollArea* scroll = area();
    if (scroll && scroll->widget() && scroll->widget()->isAncestorOf(this)) {
        const int half = m_heights.at(entry) / 2;
        const QPoint middle = mapTo(scroll->widget(), QPoint(0, m_tops.at(entry) + half));
        // The point is the card's middle and the margin half its height plus the spacing, so the
        // whole card comes into sight. Scrolling can run fill(), which may already make the card;
        // make() then just returns it.
        scroll->ensureVisible(middle.x(), middle.y(), 0, half + spacing);
    }
    return make(entry);
}

int CountList::topOf(const QString& materialId) const
{
    const int entry = m_entryOf.value(materialId, -1);
    return entry < 0 ? -1 : m_tops.at(entry);
}

void CountList::setEnds(QWidget* before, QWidget* after)
{
    m_before = before;
    m_after = after;
}

QSize CountList::sizeHint() const
{
    return {320, m_height};
}

QSize CountList::minimumSizeHint() const
{
    return {200, m_height};
}

// The focus chain is a ring through the whole window, so the walk ends on coming back to `part`
// and keeps just its descendants. isVisibleTo() asks about visibility inside the part, so a part
// not on screen yet still has its stops.
QList<QWidget*> CountList::stopsOf(const QWidget* part)
{
    QList<QWidget*> stops;
    if (!part)
        return stops;
    if ((part->focusPolicy() & Qt::TabFocus) && part->isEnabled())
        stops.append(const_cast<QWidget*>(part));
    for (QWidget* at = part->nextInFocusChain(); at && at != part; at = at->nextInFocusChain()) {
        if (part->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(part) && at->isEnabled())
            stops.append(at);
    }
    return stops;
}

// Starts one step away and passes over titles: in title, B, title, A, a step of 1 from entry 1
// skips 2 and gives 3. Starting at -1 or at the size reaches the first or last material.
int CountList::materialNear(int entry, int step) const
{
    for (int at = entry + step; at >= 0 && at < m_entries.size(); at += step) {
        if (m_entries.at(at).item >= 0)
            return at;
    }
    return -1;
}

bool CountList::focusIn(QWidget* part, bool next)
{
    if (auto* card = qobject_cast<CountCard*>(part))
        card->input();
    const QList<QWidget*> stops = stopsOf(part);
    if (stops.isEmpty())
        return false;
    QWidget* goal = next ? stops.first() : stops.last();
    // The focus moves before the scrolling, so the card is pinned by the time fill() runs.
    goal->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (QScrollArea* scroll = area())
        scroll->ensureWidgetVisible(goal);
    return true;
}

bool CountList::enter(bool next)
{
    const int entry = materialNear(next ? -1 : int(m_entries.size()), next ? 1 : -1);
    return entry >= 0 && focusIn(make(entry), next);
}

bool CountList::focusNextPrevChild(bool next)
{
    // The cards are made in any order, so the Tab order between them is the list's, not the order
    // in which they were made. Within a card, Tab goes through its controls as usual.
    QWidget* focus = window()->focusWidget();
    CountCard* from = nullptr;
    for (QWidget* up = focus; up && up != this; up = up->parentWidget()) {
        if (up->parentWidget() == this)
            from = qobject_cast<CountCard*>(up);
    }
    if (!from)
        return QWidget::focusNextPrevChild(next);
    const QList<QWidget*> stops = stopsOf(from);
    if (!stops.isEmpty() && focus != (next ? stops.last() : stops.first()))
        return QWidget::focusNextPrevChild(next);
    const int entry = materialNear(m_entryOf.value(from->material().id, -1), next ? 1 : -1);
    // Past the first or last material the focus goes to the parts from setEnds(); if they are gone
    // or have no stop, Qt's own order decides.
    QWidget* goal = entry >= 0 ? make(entry) : (next ? m_after.data() : m_before.data());
    return (goal && focusIn(goal, next)) || QWidget::focusNextPrevChild(next);
}

bool CountList::eventFilter(QObject* watched, QEvent* event)
{
    if (m_area && watched == m_area->viewport() && event->type() == QEvent::Resize)
        fill();
    return QWidget::eventFilter(watched, event);
}

void CountList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() != m_fittedWidth)
        refit();
    else
        fill();
}

// Something above the list growing or shrinking can move it within the viewport without the scroll
// bar changing.
void CountList::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    fill();
}

// Makes up for the fill() calls that did nothing while the list was hidden.
void CountList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    area();
    fill();
}

} // namespace velmora
