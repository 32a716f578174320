#include "velmora_foundation/core/text/localized_text.h"

namespace velmora {

LocalizedText::LocalizedText(QMap<QString, QString> values) : m_values{std::move(values)} {}

LocalizedText LocalizedText::parse(const QJsonValue& json)
{
    // A plain text is the Arabic text, also the empty one (which then shows as it is, without
    // falling back to another language).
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

QJsonValue LocalizedText::toJson() const
{
    // An object keeps no empty entry, so the empty Arabic text of a plain text goes back as the
    // plain text it was read from.
    if (m_values.size() == 1 && m_values.firstKey() == u"ar" && m_values.first().isEmpty())
        return QString();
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

QString LocalizedText::inOrArabic(QStringView languageCode) const
{
    const QString own = m_values.value(languageCode.toString());
    return own.isEmpty() ? m_values.value(QStringLiteral("ar")) : own;
}

} // namespace velmora
