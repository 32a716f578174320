#include "velmora_foundation/core/text/localized_text.h"

namespace velmora {

LocalizedText::LocalizedText(QMap<QString, QString> values) : m_values{std::move(values)} {}

LocalizedText LocalizedText::parse(const QJsonValue& json)
{
    // An empty text names nothing, as an empty entry of an object does: a name read back from what
    // was written of it is the same name.
    if (json.isString())
        return json.toString().isEmpty() ? LocalizedText() : LocalizedText({{QStringLiteral("ar"), json.toString()}});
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

QJsonObject LocalizedText::toJson() const
{
    QJsonObject json;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        json.insert(it.key(), it.value());
    return json;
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
