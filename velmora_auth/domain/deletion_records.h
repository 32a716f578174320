#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// What deleting the account would mean, as the preview tells it.
struct DeletionPreviewInfo
{
    QString confirmWith{QStringLiteral("PHONE")}; // "PHONE", "GOOGLE", "SUPPORT", ...
    qint64 forfeitPoints{0};
    qint64 forfeitPointsMinor{0};
    qint64 cancelledApplications{0};

    // A loss of points the user must see before anything is deleted: any forfeit at all.
    bool hasPointsLoss() const { return forfeitPoints >= 1 || forfeitPointsMinor >= 1; }

    // "confirmWith" when it is a text, else "PHONE" when `phone` is a non-empty text, else
    // "SUPPORT"; the counts as whole numbers, 0 when absent. Throws ApiFormatError when a count is
    // of another JSON type than a number.
    static DeletionPreviewInfo parse(const QJsonObject& answer, const std::optional<QString>& phone);

    bool operator==(const DeletionPreviewInfo&) const = default;
};

// The server's last question before deleting an account that holds points.
struct PointsLossQuestion
{
    qint64 points{0};
    QString ticket;

    // Unwraps "VERIFIED" with a "result" object; a question only for "CONFIRM_POINTS_LOSS" with a
    // text "ticket".
    static std::optional<PointsLossQuestion> parse(const QJsonObject& answer);

    bool operator==(const PointsLossQuestion&) const = default;
};

enum class DeletionResult { deleted, blocked, expired, confirmPointsLoss };

struct DeletionOutcome
{
    DeletionResult result{DeletionResult::blocked};
    QStringList blockers; // only for `blocked`

    bool operator==(const DeletionOutcome&) const = default;
};

// The outcome of a status, confirm or finalize answer; none while the verification is pending.
std::optional<DeletionOutcome> parseDeletionOutcome(const QJsonObject& answer);

// The blocker codes of a preview answer.
QStringList previewBlockers(const QJsonObject& answer);

} // namespace velmora
