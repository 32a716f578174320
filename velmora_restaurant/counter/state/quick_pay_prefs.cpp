/*
 * Fills the list from defaultQuickAmounts() and later swaps it whole, storing the new one before
 * changed() goes out so that listeners read it.
 */
#include "velmora_restaurant/counter/state/quick_pay_prefs.h"

#include "velmora_restaurant/counter/domain/quick_pay.h"

namespace velmora {

QuickPayPrefs::QuickPayPrefs(QObject* parent) : QObject{parent}, m_amounts{defaultQuickAmounts()} {}

bool QuickPayPrefs::save(const QList<qint64>& amounts)
{
    if (amounts.isEmpty() || amounts.size() > 6)
        return false;
    m_amounts = amounts;
    emit changed();
    return true;
}

} // namespace velmora
