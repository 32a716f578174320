/*
 * Shows a long list of rows with cards for just those near the view, while the scroll bar spans
 * them all. The rows, their heights and their tops are lists sharing one index, the position; the
 * cards made so far sit in a hash by position. Scrolling, resizing, moving, showing and focus
 * changes end in place(), which makes and drops cards and lays them out until the heights settle.
 * What is typed goes from a card's signal straight to the session, and showRowChange() brings the
 * session's own changes back to the card.
 */
#include "velmora_restaurant/stock/ui/import_row_list.h"

#include "velmora_restaurant/stock/state/import_session.h"
#include "velmora_restaurant/stock/ui/import_row_card.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace velmora {

ImportRowList::ImportRowList(ImportSession& session, QString language, int width, QWidget* parent)
    : QWidget(parent), m_session(session), m_language(std::move(language)), m_width(width)
{
    setObjectName(QStringLiteral("import-rows"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // No room is taken until layOut() sets the height from the rows.
    setFixedHeight(0);
    // Tab from a card's last field reaches the next card: the row after the focused one is made.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now))
            place();
    });
}

void ImportRowList::setPreview(const ImportPreview& preview)
{
    // A dropped card lives until control returns to the event loop, so a signal of its own still
    // being delivered does not run on a deleted object; hiding it keeps it off the screen until
    // then.
    for (ImportRowCard* card : std::as_const(m_cards)) {
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    m_rows = preview.rows;
    // Placeholders that estimate() replaces; these lists are indexed by position, not by the row's
    // own `index`.
    m_heights = QList<int>(m_rows.size(), 0);
    m_measured = QList<bool>(m_rows.size(), false);
    m_shapeHeights.clear();
    // The first frame shows the rows in view; those just beyond are made right after it.
    m_reach = 0;
    // The order matters: layOut() turns the heights into tops, and place() searches the tops. In a
    // hidden list place() returns at once, and showEvent() calls it later.
    estimate();
    layOut();
    place();
    // Tied to `this`, so the call is dropped if the list is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_reach = ahead;
        place();
    });
}

// `index` is that of the sent row, not a position, so the cards are searched, and each card whose
// row names it is updated. A row without a card needs nothing: make() reads the session when its
// turn comes.
void ImportRowList::showRowChange(qsizetype index)
{
    if (index < 0 || index >= m_session.rows().size())
        return;
    const QString note = ImportRowCard::unitNote(m_language, m_session.unitChange(index));
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
        if (m_rows.at(it.key()).index == index)
            it.value()->showSent(m_session.rows().at(index), note);
    }
    // The note may have appeared or gone, which changes the card's height and moves the rows
    // below.
    place();
}

// The key under which heights are shared. An editable row with two fields, one error, no warning,
// a unit note and a name of 40 characters gives "2 1 0 1 1", since 40 / 32 is 1. Whatever else
// changes a card's height belongs in this key, or the estimate is off until the row's own card is
// measured.
QString ImportRowList::shapeOf(int position) const
{
    const ImportPlanRow& row = m_rows.at(position);
    const bool editable = row.status == u"ERROR" && row.index >= 0 && row.index < m_session.rows().size();
    const qsizetype editors = editable ? ImportRowCard::fixedFields(row).size() : 0;
    const bool note = m_session.unitChange(qsizetype(row.index)).has_value();
    // A long name may take two lines.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(editors)
        .arg(row.errors.size())
        .arg(row.warnings.size())
        .arg(int(note))
        .arg(row.name.size() / 32);
}

// The card is a child of the list and is entered in m_cards. Callers first check that the position
// has none: a second insert would replace the pointer and leave the first card in the list, no
// longer tracked.
ImportRowCard* ImportRowList::make(int position)
{
    const ImportPlanRow& row = m_rows.at(position);
    const QList<QJsonObject>& sent = m_session.rows();
    // A row the platform names outside what was sent shows its verdict, with nothing to fix.
    const bool known = row.index >= 0 && row.index < sent.size();
    const std::optional<QJsonObject> own = known ? std::optional(sent.at(qsizetype(row.index))) : std::nullopt;
    const QString note =
        known ? ImportRowCard::unitNote(m_language, m_session.unitChange(qsizetype(row.index))) : QString();
    auto* card = new ImportRowCard(row, own, position, m_language, note, this);
    connect(card, &ImportRowCard::fixed, &m_session, &ImportSession::setFix);
    m_cards.insert(position, card);
    return card;
}

int ImportRowList::measure(ImportRowCard* card) const
{
    // The style and its fonts must be applied before a size is asked for, as the card may never
    // have been shown.
    card->ensurePolished();
    const int height = card->hasHeightForWidth() ? card->heightForWidth(m_width) : card->sizeHint().height();
    return std::max(height, card->minimumSizeHint().height());
}

void ImportRowList::estimate()
{
    for (int position = 0; position < m_rows.size(); ++position) {
        if (m_measured.at(position))
            continue;
        const QString shape = shapeOf(position);
        const auto known = m_shapeHeights.constFind(shape);
        // The height is borrowed from another row, so m_measured stays false and a later estimate
        // looks at this row again.
        if (known != m_shapeHeights.cend()) {
            m_heights[position] = *known;
            continue;
        }
        // The first row of its kind is measured on its own card, which the next placing drops
        // when it lies out of view.
        ImportRowCard* card = m_cards.value(position);
        // A card already there is reused, which happens after a change of width. With nothing
        // measured yet, 500 rows of three kinds make at most three cards here.
        const int height = measure(card ? card : make(position));
        m_shapeHeights.insert(shape, height);
        m_heights[position] = height;
        m_measured[position] = true;
    }
}

// Heights of 100, 60 and 80 give tops of 0, 108 and 176 and a total of 256: the gap after the last
// row is taken off.
void ImportRowList::layOut()
{
    m_tops.resize(m_rows.size());
    int top = 0;
    for (int position = 0; position < m_rows.size(); ++position) {
        m_tops[position] = top;
        top += m_heights.at(position) + spacing;
    }
    const int total = m_rows.isEmpty() ? 0 : top - spacing;
    // Set only on a change, since a new height sends a resize event, which leads back to place().
    if (height() != total || minimumHeight() != total)
        setFixedHeight(total);
    const bool shown = isVisible();
    QList<int> positions = m_cards.keys();
    std::sort(positions.begin(), positions.end());
    // Cards are made in any order; Tab goes through their fields in the rows' order.
    QWidget* previous = nullptr;
    for (int position : std::as_const(positions)) {
        ImportRowCard* card = m_cards.value(position);
        card->setGeometry(0, m_tops.at(position), width(), m_heights.at(position));
        // Qt leaves a child added to a visible parent hidden until it is shown; in a hidden list
        // the cards appear along with it.
        if (shown && !card->isVisible())
            card->show();
        for (QLineEdit* field : card->findChildren<QLineEdit*>()) {
            if (previous)
                QWidget::setTabOrder(previous, field);
            previous = field;
        }
    }
}

// Looked for at each placing until found, as the list may be put in its scroll after it is built.
// The nearest scroll area above wins.
void ImportRowList::watchScroll()
{
    if (m_scroll)
        return;
    for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(above)) {
            m_scroll = area;
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &ImportRowList::place);
            area->viewport()->installEventFilter(this);
            return;
        }
    }
}

// In the list's own coordinates. With the list at the top of the content, scrolled by 500 in a
// view 400 high and a reach of 240, this is 260 to 1140. Without a scroll the whole list counts as
// in view.
std::pair<int, int> ImportRowList::window() const
{
    if (!m_scroll)
        return {-m_reach, height() + m_reach};
    const QWidget* view = m_scroll->viewport();
    const int top = mapFrom(view, QPoint(0, 0)).y();
    return {top - m_reach, top + view->height() + m_reach};
}

bool ImportRowList::placeOnce()
{
    const auto [top, bottom] = window();
    bool changed = false;
    // The rows in the window, found from the first that ends below its top.
    const auto first = std::upper_bound(m_tops.cbegin(), m_tops.cend(), top);
    // One step back, as the row starting at or before `top` may still reach into the window: with
    // tops of 0, 108 and 176 and a `top` of 120, the search gives 2 and the walk starts at 1.
    int position = std::max(0, int(first - m_tops.cbegin()) - 1);
    QList<int> near;
    for (; position < m_rows.size() && m_tops.at(position) < bottom; ++position) {
        if (m_tops.at(position) + m_heights.at(position) > top)
            near.append(position);
    }
    const QWidget* focus = QApplication::focusWidget();
    for (auto it = m_cards.cbegin(); focus && it != m_cards.cend(); ++it) {
        if (it.value()->isAncestorOf(focus)) {
            for (int row : {it.key() - 1, it.key(), it.key() + 1}) {
                if (row >= 0 && row < m_rows.size() && !near.contains(row))
                    near.append(row);
            }
        }
    }
    // Made only after the walk over m_cards above, because inserting into the hash would
    // invalidate its iterators.
    for (int row : std::as_const(near)) {
        if (!m_cards.contains(row))
            make(row);
    }
    // A card leaving the view goes, unless it holds the focus: what is typed stays where it is.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (!near.contains(it.key()) && !(focus && it.value()->isAncestorOf(focus))) {
            it.value()->hide();
            it.value()->deleteLater();
            it = m_cards.erase(it);
            continue;
        }
        const int height = measure(it.value());
        // A different height moves the rows below, so the window may now hold other rows: place()
        // runs another pass.
        if (height != m_heights.at(it.key())) {
            m_heights[it.key()] = height;
            changed = true;
        }
        m_measured[it.key()] = true;
        ++it;
    }
    return changed;
}

void ImportRowList::place()
{
    // layOut() can come back here through resizeEvent() when it sets the height; the flag stops
    // that inner call.
    if (m_placing || !isVisible())
        return;
    m_placing = true;
    watchScroll();
    if (width() != m_width) {
        // Text wraps anew at another width: every height is measured again.
        m_width = width();
        m_measured.fill(false);
        m_shapeHeights.clear();
        estimate();
        layOut();
    }
    // The first row in sight keeps its place on screen when rows above it change height.
    const int viewTop = m_scroll ? mapFrom(m_scroll->viewport(), QPoint(0, 0)).y() : 0;
    const auto below = std::upper_bound(m_tops.cbegin(), m_tops.cend(), viewTop);
    // At the very top there is nothing above to make up for, so no row is held.
    const int anchor = viewTop > 0 ? std::max(0, int(below - m_tops.cbegin()) - 1) : -1;
    const int anchorTop = anchor >= 0 && anchor < m_tops.size() ? m_tops.at(anchor) : 0;
    // The limit ends the loop even if heights keep changing.
    for (int pass = 0; pass < 4; ++pass) {
        const bool changed = placeOnce();
        layOut();
        if (!changed)
            break;
    }
    // Cleared before the scroll bar moves, so that its valueChanged signal gets through and cards
    // are placed for the new position.
    m_placing = false;
    if (anchor >= 0 && anchor < m_tops.size() && m_tops.at(anchor) != anchorTop && m_scroll) {
        QScrollBar* bar = m_scroll->verticalScrollBar();
        // If the held row went from 500 to 520, the bar moves on by 20 and the row stays where the
        // reader saw it.
        bar->setValue(bar->value() + m_tops.at(anchor) - anchorTop);
    }
}

void ImportRowList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

// The list moves within the content when something above it changes height, which brings other
// rows into view without the scroll bar moving.
void ImportRowList::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    place();
}

void ImportRowList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    place();
}

bool ImportRowList::eventFilter(QObject* watched, QEvent* event)
{
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        place();
    // The resize is only observed: the base's answer lets it go on to the viewport.
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
