/*
 * Parses one line of the points history. fromJson reads the plain members through a
 * JsonRecordReader, while kindOf sorts the type word and parseReference splits the reference into
 * a service and a short reference. Words not known here become other or unknown instead of
 * failing, so a new kind of line does not break the history; a missing required member does.
 */
#include "velmora_restaurant/loyalty/domain/points_entry.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

namespace {

// A set result is never empty: "a1b2c3d4e5" gives "a1b2c3d4", and an empty text gives none.
std::optional<QString> shortened(const QString& reference)
{
    if (reference.isEmpty())
        return std::nullopt;
    return reference.left(PointsEntry::shortReferenceLength);
}

PointsService serviceOf(const QString& word)
{
    if (word == u"order")
        return PointsService::order;
    if (word == u"delivery")
        return PointsService::delivery;
    if (word == u"trip")
        return PointsService::trip;
    if (word == u"stay")
        return PointsService::stay;
    return PointsService::unknown;
}

} // namespace

PointsEntryKind PointsEntry::kindOf(const QString& type)
{
    if (type == u"REWARD_GRANT")
        return PointsEntryKind::earned;
    if (type == u"POINTS_REDEEM")
        return PointsEntryKind::redeem;
    if (type == u"POINTS_GIFT")
        return PointsEntryKind::gift;
    if (type == u"PAYOUT")
        return PointsEntryKind::payout;
    if (type == u"REVERSAL")
        return PointsEntryKind::reversal;
    if (type == u"COMPENSATION")
        return PointsEntryKind::compensation;
    return PointsEntryKind::other;
}

PointsEntry::Reference PointsEntry::parseReference(const std::optional<QString>& reference)
{
    if (!reference)
        return {};
    // The 7 is the length of "absent:" and must change with it.
    if (reference->startsWith(u"absent:"))
        return {PointsService::order, shortened(reference->mid(7))};
    if (reference->startsWith(u"op:")) {
        // "op:delivery:a1b2c3d4e5:x" splits into "delivery", "a1b2c3d4e5" and "x", giving the
        // delivery service and "a1b2c3d4"; later parts are ignored. split returns at least one
        // part even for a bare "op:", so first() is valid, and only the second part needs the size
        // check.
        const QStringList parts = reference->mid(3).split(u':');
        return {serviceOf(parts.first()), parts.size() >= 2 ? shortened(parts.at(1)) : std::nullopt};
    }
    // A text with neither prefix is treated like a missing reference: unknown service, no short
    // reference.
    return {};
}

PointsEntry PointsEntry::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader(json, QStringLiteral("points entry"));
    PointsEntry entry;
    entry.postingId = reader.requiredInteger("postingId");
    entry.kind = kindOf(reader.text("type", QString()));
    const Reference reference = parseReference(reader.optionalText("reference"));
    entry.service = reference.service;
    entry.shortReference = reference.shortReference;
    entry.refNumber = reader.optionalInteger("refNumber");
    entry.amountMinor = reader.requiredInteger("amountMinor");
    entry.createdAt = reader.requiredTime("createdAt");
    return entry;
}

} // namespace velmora
