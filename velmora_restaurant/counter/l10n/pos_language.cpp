/*
 * Maps the language of the default QLocale to one of three codes, with Arabic for each language
 * but French and English.
 */
#include "velmora_restaurant/counter/l10n/pos_language.h"

#include <QLocale>

namespace velmora {

QString posInterfaceLanguage()
{
    switch (QLocale().language()) {
    case QLocale::French:
        return QStringLiteral("fr");
    case QLocale::English:
        return QStringLiteral("en");
    default:
        return QStringLiteral("ar");
    }
}

} // namespace velmora
