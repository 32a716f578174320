#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>

namespace velmora {

LocalizedText::LocalizedText(QMap<QString, QString> values) : m_values{std::move(values)} {}

LocalizedText LocalizedText::parse(const QJsonValue& json)
{
    if (json.isString())
        return LocalizedText({{QStringLiteral("ar"), json.toString()}});
    if (!json.isObject())
        return {};
    QMap<QString, QString> values;
    const QJsonObject object = json.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (it.value().isString() && !it.value().toString().isEmpty())
            values.insert(it.key(), it.value().toString());
    }
    return LocalizedText(std::move(values));
}

QString LocalizedText::pick(QStringView languageCode) const
{
    for (const QString& code :
         {languageCode.toString(), QStringLiteral("ar"), QStringLiteral("fr"), QStringLiteral("en")}) {
        const auto found = m_values.constFind(code);
        if (found != m_values.constEnd())
            return *found;
    }
    return {};
}

} // namespace velmora
