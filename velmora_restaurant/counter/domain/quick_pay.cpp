/*
 * Parses, formats and offers tender amounts, which are held in minor units, 100 to the dinar. The
 * list from parseQuickAmounts is ascending, so quickButtons, which takes amounts in the order
 * given, offers the smallest fitting ones. quickAmountsText writes a parsed list in a form that
 * the parser reads back to the same amounts.
 */
#include "velmora_restaurant/counter/domain/quick_pay.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace velmora {

namespace {
constexpr int kButtons = 4;
constexpr int kMaxPieces = 12;
constexpr int kMaxAmounts = 6;
constexpr qint64 kMaxDinars = 1'000'000;
} // namespace

const QList<qint64>& defaultQuickAmounts()
{
    static const QList<qint64> amounts{50000, 100000, 200000, 500000, 1000000};
    return amounts;
}

QList<qint64> quickButtons(qint64 dueMinor, const QList<qint64>& amounts)
{
    QList<qint64> buttons{dueMinor};
    for (const qint64 amount : amounts) {
        // The due counts toward the limit, so at most three amounts follow it. With 120000 due and
        // the default amounts, 50000 and 100000 are skipped and 200000, 500000 and 1000000 fill
        // the row.
        if (buttons.size() == kButtons)
            break;
        if (amount >= dueMinor && !buttons.contains(amount))
            buttons.append(amount);
    }
    return buttons;
}

std::optional<QList<qint64>> parseQuickAmounts(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[,\u060C;\\s]+"));
    const QStringList pieces = text.split(separators, Qt::SkipEmptyParts);
    // Repeated amounts count here, but not in the later check against kMaxAmounts.
    if (pieces.isEmpty() || pieces.size() > kMaxPieces)
        return std::nullopt;
    QList<qint64> amounts;
    for (const QString& piece : pieces) {
        // Digits only: no sign, no decimals, no grouping.
        if (!std::all_of(piece.begin(), piece.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        bool ok = false;
        const qint64 dinars = piece.toLongLong(&ok);
        // ok is false when the digits do not fit a qint64.
        if (!ok || dinars < 1 || dinars > kMaxDinars)
            return std::nullopt;
        if (!amounts.contains(dinars * 100))
            amounts.append(dinars * 100);
    }
    if (amounts.size() > kMaxAmounts)
        return std::nullopt;
    std::sort(amounts.begin(), amounts.end());
    return amounts;
}

QString quickAmountsText(const QList<qint64>& amounts)
{
    QStringList dinars;
    for (const qint64 amount : amounts)
        dinars.append(QString::number(amount / 100));
    return dinars.join(QStringLiteral("\u060C "));
}

} // namespace velmora
