/*
 * Reads offer requests from JSON and places their status on the path an agent follows.
 * MyOfferRequest::fromJson passes a nested request to OfferRequest::fromJson, so a fault inside
 * the request fails the whole answer. The status is kept as text, and stepIndex compares it with
 * the known values when asked.
 */
#include "velmora_plans/domain/offer_request.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

int OfferRequest::stepIndex() const
{
    if (status == statusNew)
        return 0;
    if (status == statusContacted)
        return 1;
    if (status == statusCharged)
        return 2;
    // "REJECTED" ends here, as does a status unknown to this code, so callers must check for -1
    // before using the result as a position.
    return -1;
}

OfferRequest OfferRequest::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader(json, QStringLiteral("offer request"));
    OfferRequest request;
    request.id = reader.optionalText(QStringLiteral("id"));
    request.organizationId = reader.optionalText(QStringLiteral("organizationId"));
    request.offer = reader.text(QStringLiteral("offer"), QStringLiteral("FREE"));
    request.amountMinor = reader.looseInteger("amountMinor");
    request.giftMinor = reader.looseInteger("giftMinor");
    // The text is not checked against the known statuses. A missing one becomes "NEW", which makes
    // open() true and stepIndex() 0.
    request.status = reader.text(QStringLiteral("status"), statusNew.toString());
    request.note = reader.optionalText(QStringLiteral("note"));
    request.rejectReason = reader.optionalText(QStringLiteral("rejectReason"));
    request.charged = reader.isTrue("charged");
    request.createdAt = reader.localTime("createdAt");
    request.updatedAt = reader.localTime("updatedAt");
    // Without this object the brief keeps its members empty, and the request is still read.
    if (const std::optional<QJsonObject> brief = reader.objectOrNone(QStringLiteral("organization"))) {
        const JsonRecordReader org(*brief, QStringLiteral("offer request organization"));
        request.organization.displayName = org.optionalText(QStringLiteral("displayName"));
        request.organization.kind = org.optionalText(QStringLiteral("kind"));
        request.organization.wilayaCode = org.optionalText(QStringLiteral("wilayaCode"));
        request.organization.status = org.optionalText(QStringLiteral("status"));
        const QJsonValue hasAgent = org.value(QStringLiteral("hasAgent"));
        // Three cases are kept apart: true or false is stored, an absent value leaves the optional
        // empty, and another type, such as the text "yes", is a fault. toBool alone would turn the
        // last two into false.
        if (hasAgent.isBool())
            request.organization.hasAgent = hasAgent.toBool();
        else if (!JsonRecordReader::isAbsent(hasAgent))
            org.fail(QStringLiteral("hasAgent"), "a boolean");
    }
    return request;
}

MyOfferRequest MyOfferRequest::fromJson(const QJsonObject& json)
{
    MyOfferRequest mine;
    mine.enabled = JsonRecordReader::isTrueValue(json.value(QStringLiteral("enabled")));
    const QJsonValue request = json.value(QStringLiteral("request"));
    // A missing or null request leaves the optional empty, which tells "no request" apart from one
    // whose members took their defaults.
    if (request.isObject())
        mine.request = OfferRequest::fromJson(request.toObject());
    return mine;
}

} // namespace velmora
