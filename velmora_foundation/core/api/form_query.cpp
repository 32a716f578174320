/*
 * Builds query strings, encoding each key and value on its own so that separators inside them stay
 * data.
 */
#include "velmora_foundation/core/api/form_query.h"

#include <QByteArray>

namespace velmora {

QString formComponent(const QString& text)
{
    // A "%" of the text is already "%25" here, so only real spaces match: "a%20b" gives "a%2520b".
    return QString::fromLatin1(text.toUtf8().toPercentEncoding().replace("%20", "+"));
}

QString withFormQuery(const QString& path, const FormQuery& members)
{
    if (members.isEmpty())
        return path;
    QString encoded = path + QLatin1Char('?');
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i > 0)
            encoded += QLatin1Char('&');
        encoded += formComponent(members[i].first) + QLatin1Char('=') + formComponent(members[i].second);
    }
    return encoded;
}

} // namespace velmora
