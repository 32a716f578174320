#include "velmora_foundation/ui/board_hold.h"

#include "velmora_foundation/ui/hover_watch.h"

namespace velmora {

BoardHold::BoardHold(QObject* parent) : QObject(parent) {}

void BoardHold::watch(QWidget* area)
{
    QPointer<BoardHold> self(this);
    m_watch = new HoverWatch(area, [self](bool over) {
        if (self)
            self->setPointed(over);
    });
}

bool BoardHold::isPointed()
{
    if (m_watch)
        m_watch->check();
    return m_pointed;
}

void BoardHold::setPointed(bool pointed)
{
    if (pointed == m_pointed)
        return;
    m_pointed = pointed;
    if (!pointed)
        emit released();
}

BoardHold::Shown BoardHold::show(const QString& list, const QStringList& wanted)
{
    // Asked first: a pointer found gone releases the board, and those who hear it may show lists.
    const bool pointed = isPointed();
    const auto before = m_shown.constFind(list);
    if (!pointed || before == m_shown.cend()) {
        m_shown.insert(list, wanted);
        return {wanted, {}, 0};
    }
    Shown shown{*before, {}, 0};
    const QSet<QString> now(wanted.cbegin(), wanted.cend());
    const QSet<QString> standing(shown.keys.cbegin(), shown.keys.cend());
    for (const QString& key : shown.keys) {
        if (!now.contains(key))
            shown.gone.insert(key);
    }
    for (const QString& key : wanted) {
        if (!standing.contains(key))
            ++shown.waiting;
    }
    return shown;
}

void BoardHold::forget()
{
    m_shown.clear();
}

} // namespace velmora
