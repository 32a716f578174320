/*
 * Finds a text by its key for one language, asking the first table and then the second, so a key
 * present in both takes its text from the first.
 */
#include "velmora_restaurant/stock/l10n/inv_strings.h"

#include "velmora_restaurant/stock/l10n/inv_texts.h"

namespace velmora {

InvStrings::InvStrings(QStringView languageCode)
    : m_first{invFirstTable(), languageCode}, m_second{invSecondTable(), languageCode}
{
}

QString InvStrings::operator()(QStringView key, const Args& args) const
{
    if (m_first.contains(key))
        return m_first.text(key, args);
    return m_second.text(key, args);
}

QString InvStrings::unit(QStringView code) const
{
    return (*this)(QStringLiteral("unit_") + code.toString());
}

} // namespace velmora
