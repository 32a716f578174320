/*
 * Converts an item's discount between its stored JSON and the editable draft. Loading passes
 * through discountForUpdate, which drops a discount that has run out and copies just the known
 * keys; fromRaw then fills the draft from that reduced object. Saving goes through toJson, where
 * the kind decides which keys are written. Moments are parsed from ISO text, held in local time by
 * the draft and written in UTC.
 */
#include "velmora_restaurant/menu/domain/draft_discount.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonArray>

namespace velmora {

namespace {

// A value that is not a text and a text that is not an ISO date both give none, so a malformed
// moment counts as a missing one.
std::optional<QDateTime> parseMoment(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

bool present(const QJsonObject& object, QLatin1String key)
{
    return object.contains(key) && !object.value(key).isNull();
}

} // namespace

std::optional<QJsonObject> discountForUpdate(const std::optional<QJsonObject>& raw, const QDateTime& now)
{
    if (!raw)
        return std::nullopt;
    const JsonRecordReader discount(*raw, QStringLiteral("discount"));
    // Both values are read before the percent is tested, so a mode of the wrong type throws even
    // when the percent is 0.
    const qint64 percent = discount.integer("percent");
    const QString mode = discount.text("mode", QStringLiteral("PERMANENT"));
    if (percent <= 0)
        return std::nullopt;
    if (mode == u"TIMED") {
        const std::optional<QDateTime> until = parseMoment(raw->value(QStringLiteral("until")));
        // An end equal to `now` is already past: a discount until 22:00 is gone at 22:00 sharp.
        // The start is not tested, so a discount that has yet to begin is kept.
        if (!until || *until <= now)
            return std::nullopt;
    }
    QJsonObject kept{{QStringLiteral("percent"), percent}, {QStringLiteral("mode"), mode}};
    // Copied as stored, without parsing and whatever the mode, so a permanent discount keeps its
    // dates here as well.
    for (const char* key : {"from", "until"}) {
        if (present(*raw, QLatin1String(key)))
            kept.insert(QLatin1String(key), raw->value(QLatin1String(key)));
    }
    const QJsonValue windows = raw->value(QStringLiteral("windows"));
    if (windows.isArray() && !windows.toArray().isEmpty())
        kept.insert(QStringLiteral("windows"), windows);
    return kept;
}

std::optional<int> DraftDiscount::percentValue() const
{
    bool ok = false;
    // " 20 " gives 20, while "", "12.5", "0" and "91" all give none.
    const int value = percent.trimmed().toInt(&ok, 10);
    if (!ok || value < 1 || value > 90)
        return std::nullopt;
    return value;
}

DraftDiscount DraftDiscount::fromRaw(const std::optional<QJsonObject>& raw, const QDateTime& now)
{
    DraftDiscount discount;
    const std::optional<QJsonObject> applies = discountForUpdate(raw, now);
    if (!applies)
        return discount;
    // Every mode other than "TIMED" loads as permanent.
    discount.kind =
        applies->value(QStringLiteral("mode")).toString() == u"TIMED" ? DiscountKind::timed : DiscountKind::permanent;
    discount.percent = QString::number(applies->value(QStringLiteral("percent")).toInteger());
    if (const std::optional<QDateTime> from = parseMoment(applies->value(QStringLiteral("from"))))
        discount.from = from->toLocalTime();
    if (const std::optional<QDateTime> until = parseMoment(applies->value(QStringLiteral("until"))))
        discount.until = until->toLocalTime();
    for (const QJsonValue& window : applies->value(QStringLiteral("windows")).toArray())
        discount.windows.append(DraftWindow::fromJson(window));
    return discount;
}

std::optional<QJsonObject> DraftDiscount::toJson() const
{
    if (kind == DiscountKind::none)
        return std::nullopt;
    // A percent that percentValue() rejects is written as 0 instead of making the call fail.
    QJsonObject json{
        {QStringLiteral("percent"), percentValue().value_or(0)},
        {QStringLiteral("mode"), kind == DiscountKind::timed ? QStringLiteral("TIMED") : QStringLiteral("PERMANENT")}};
    if (kind != DiscountKind::timed)
        return json;
    if (from)
        json.insert(QStringLiteral("from"), utcStamp(*from));
    if (until)
        json.insert(QStringLiteral("until"), utcStamp(*until));
    if (!windows.isEmpty()) {
        QJsonArray list;
        for (const DraftWindow& window : windows)
            list.append(window.toJson());
        json.insert(QStringLiteral("windows"), list);
    }
    return json;
}

QString utcStamp(const QDateTime& moment)
{
    // The pattern prints no zone, so the moment must be converted to UTC before the "Z" is added:
    // midnight on 2 March at UTC+1 becomes 23:00 on 1 March.
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

} // namespace velmora
