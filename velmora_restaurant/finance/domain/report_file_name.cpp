/*
 * Builds the proposed file names, testing days and reducing ids before they enter a name.
 */
#include "velmora_restaurant/finance/domain/report_file_name.h"

#include "velmora_foundation/core/platform/file_name_part.h"

#include <QDate>

namespace velmora {

namespace {

bool isDay(const QString& text)
{
    // A well-shaped text such as "2026-02-30" still fails, as no such date exists.
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

} // namespace

QString reportFileBase(const QString& prefix, const QString& from, const QString& to)
{
    // One bad end drops both, unlike salesFileName, which drops only the bad one.
    if (!isDay(from) || !isDay(to))
        return prefix;
    return prefix + u'-' + from + u'_' + to;
}

QString salesFileName(const QString& from, const QString& to)
{
    const auto kept = [](const QString& day) { return isDay(day) ? day : QString(); };
    // The underscore stays: "2026-03-01" with an unreadable end gives
    // "velmora-sales-2026-03-01_.csv".
    return QStringLiteral("velmora-sales-") + kept(from) + u'_' + kept(to) + QStringLiteral(".csv");
}

QString attachmentFileName(const QString& expenseId)
{
    const QString kept = fileNamePart(expenseId);
    if (kept.isEmpty())
        return QStringLiteral("expense.bin");
    return QStringLiteral("expense-") + kept + QStringLiteral(".bin");
}

} // namespace velmora
