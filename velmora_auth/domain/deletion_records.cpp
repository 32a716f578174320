/*
 * Interprets the raw answers of the account deletion calls. The preview becomes counts and a way
 * to confirm, while later answers become an outcome or a question about losing points. Outcome and
 * question share one unwrapping step, so a result nested in a "VERIFIED" answer reads like a
 * direct one. The outcome carries no ticket, so after confirmPointsLoss the same answer has to go
 * through PointsLossQuestion::parse as well.
 */
#include "velmora_auth/domain/deletion_records.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonArray>

namespace velmora {

namespace {

qint64 count(const QJsonObject& answer, const char* key)
{
    const QJsonValue value = answer.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return 0;
    // A count of the wrong type throws instead of passing as 0, because a 0 here would hide a loss
    // of points from hasPointsLoss().
    if (!value.isDouble())
        throw ApiFormatError(std::string("deletion preview: \"") + key + "\" is not a number");
    return JsonRecordReader::truncated(value);
}

// "VERIFIED" with a "result" object stands for that object.
QJsonObject unwrapVerified(const QJsonObject& answer)
{
    // Without a "result" object the answer is kept whole, and its status stays "VERIFIED".
    if (answer.value(QStringLiteral("status")).toString() == u"VERIFIED" &&
        answer.value(QStringLiteral("result")).isObject())
        return answer.value(QStringLiteral("result")).toObject();
    return answer;
}

} // namespace

DeletionPreviewInfo DeletionPreviewInfo::parse(const QJsonObject& answer, const std::optional<QString>& phone)
{
    DeletionPreviewInfo info;
    const QJsonValue confirmWith = answer.value(QStringLiteral("confirmWith"));
    if (confirmWith.isString())
        info.confirmWith = confirmWith.toString();
    else
        info.confirmWith = phone && !phone->isEmpty() ? QStringLiteral("PHONE") : QStringLiteral("SUPPORT");
    info.forfeitPoints = count(answer, "forfeitPoints");
    info.forfeitPointsMinor = count(answer, "forfeitPointsMinor");
    info.cancelledApplications = count(answer, "cancelledApplications");
    return info;
}

std::optional<PointsLossQuestion> PointsLossQuestion::parse(const QJsonObject& answer)
{
    const QJsonObject inner = unwrapVerified(answer);
    if (inner.value(QStringLiteral("status")).toString() != u"CONFIRM_POINTS_LOSS")
        return std::nullopt;
    const QJsonValue ticket = inner.value(QStringLiteral("ticket"));
    // Without a text ticket there is no question, although parseDeletionOutcome() still reports
    // confirmPointsLoss for that answer, so callers must handle both together.
    if (!ticket.isString())
        return std::nullopt;
    const QJsonValue points = inner.value(QStringLiteral("points"));
    // Unlike the ticket, the points are optional: {"status": "CONFIRM_POINTS_LOSS", "ticket":
    // "t1"} still gives a question, with 0 points.
    return PointsLossQuestion{points.isDouble() ? JsonRecordReader::truncated(points) : 0, ticket.toString()};
}

std::optional<DeletionOutcome> parseDeletionOutcome(const QJsonObject& answer)
{
    // The outer status is tested before unwrapping, because pending and expired describe the
    // verification itself and not the deletion's result.
    const QString first = answer.value(QStringLiteral("status")).toString();
    if (first == u"PENDING")
        return std::nullopt;
    if (first == u"CONSUMED" || first == u"EXPIRED" || first == u"LOCKED")
        return DeletionOutcome{DeletionResult::expired, {}};
    const QJsonObject inner = unwrapVerified(answer);
    const QString status = inner.value(QStringLiteral("status")).toString();
    if (status == u"DELETED" || status == u"NO_ACCOUNT")
        return DeletionOutcome{DeletionResult::deleted, {}};
    if (status == u"CONFIRM_POINTS_LOSS")
        return DeletionOutcome{DeletionResult::confirmPointsLoss, {}};
    // Every status not matched above, even a missing one, ends as blocked, so an unknown answer is
    // never taken for a deletion. The list of codes may then be empty.
    QStringList codes;
    for (const QJsonValue& entry : inner.value(QStringLiteral("blockers")).toArray()) {
        const QJsonValue code = entry.toObject().value(QStringLiteral("code"));
        // Entries without a text code are skipped: ["X", {"code": 5}, {"code": "A"}] gives just
        // "A".
        if (entry.isObject() && code.isString())
            codes.append(code.toString());
    }
    return DeletionOutcome{DeletionResult::blocked, codes};
}

QStringList previewBlockers(const QJsonObject& answer)
{
    // Wrapping the preview's list in a "BLOCKED" answer reuses the same reading of codes; a
    // preview without blockers gives an empty list.
    const std::optional<DeletionOutcome> outcome = parseDeletionOutcome(
        QJsonObject{{"status", "BLOCKED"}, {"blockers", answer.value(QStringLiteral("blockers"))}});
    return outcome ? outcome->blockers : QStringList();
}

} // namespace velmora
