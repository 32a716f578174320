#include "velmora_restaurant/finance/domain/report_file_name.h"

#include "velmora_foundation/core/platform/file_name_part.h"

#include <QDate>

namespace velmora {

namespace {

bool isDay(const QString& text)
{
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

} // namespace

QString reportFileBase(const QString& prefix, const QString& from, const QString& to)
{
    if (!isDay(from) || !isDay(to))
        return prefix;
    return prefix + u'-' + from + u'_' + to;
}

QString attachmentFileName(const QString& expenseId)
{
    const QString kept = fileNamePart(expenseId);
    if (kept.isEmpty())
        return QStringLiteral("expense.bin");
    return QStringLiteral("expense-") + kept + QStringLiteral(".bin");
}

} // namespace velmora
