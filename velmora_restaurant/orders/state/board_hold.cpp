/*
 * Each list's last unheld keys are remembered under its name, and while the pointer stays, show()
 * answers from that memory and only reports how the wanted keys differ.
 */
#include "velmora_restaurant/orders/state/board_hold.h"

namespace velmora {

BoardHold::BoardHold(QObject* parent) : QObject(parent) {}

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
    const auto before = m_shown.constFind(list);
    if (!m_pointed || before == m_shown.cend()) {
        m_shown.insert(list, wanted);
        return {wanted, {}, 0};
    }
    // With A, B standing and B, C wanted, the answer is keys A, B, gone A and waiting 1. The
    // stored list is not updated.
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
