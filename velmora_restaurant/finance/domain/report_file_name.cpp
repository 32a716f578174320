#include "velmora_restaurant/finance/domain/report_file_name.h"

#include <QDate>

namespace velmora {

namespace {

bool isDay(const QString& text)
{
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

bool isNameCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
}

} // namespace

QString reportFileBase(const QString& prefix, const QString& from, const QString& to)
{
    if (!isDay(from) || !isDay(to))
        return prefix;
    return prefix + u'-' + from + u'_' + to;
}

QString salesFileName(const QString& from, const QString& to)
{
    const auto kept = [](const QString& day) { return isDay(day) ? day : QString(); };
    return QStringLiteral("velmora-sales-") + kept(from) + u'_' + kept(to) + QStringLiteral(".csv");
}

QString attachmentFileName(const QString& expenseId)
{
    QString kept;
    for (const QChar c : expenseId) {
        if (isNameCharacter(c))
            kept.append(c);
    }
    if (kept.isEmpty())
        return QStringLiteral("expense.bin");
    return QStringLiteral("expense-") + kept + QStringLiteral(".bin");
}

} // namespace velmora
