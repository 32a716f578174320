#include "velmora_restaurant/finance/domain/report_reading.h"

namespace velmora {

QList<std::pair<QString, QString>> reportNames(const JsonRecordReader& in, JsonKey key)
{
    QList<std::pair<QString, QString>> names;
    const QJsonObject object = in.object(key);
    // QJsonObject holds its keys sorted, so "the first sent" is the first by key: it only counts
    // once every language the program knows is missing.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            names.append({it.key(), it.value().toString()});
    }
    return names;
}

QString reportNameIn(const QList<std::pair<QString, QString>>& names, const QString& languageCode, bool firstAsLast)
{
    for (const QString& code : {languageCode, QStringLiteral("ar"), QStringLiteral("fr"), QStringLiteral("en")}) {
        for (const auto& [language, name] : names) {
            if (language == code)
                return name;
        }
    }
    return names.isEmpty() || !firstAsLast ? QString() : names.first().second;
}

std::optional<QString> bpText(std::optional<qint64> basisPoints, QStringView decimalMark)
{
    if (!basisPoints)
        return std::nullopt;
    const qint64 value = *basisPoints;
    // The magnitude as unsigned, so that the lowest 64-bit value has one too.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    quint64 whole = magnitude / 100;
    quint64 tenth = (magnitude % 100 + 5) / 10;
    if (tenth == 10) {
        tenth = 0;
        ++whole;
    }
    const bool negative = value < 0 && (whole > 0 || tenth > 0);
    QString text = negative ? QStringLiteral("-") : QString();
    text += QString::number(whole);
    if (tenth != 0) {
        text += decimalMark;
        text += QString::number(tenth);
    }
    return text + u'%';
}

} // namespace velmora
