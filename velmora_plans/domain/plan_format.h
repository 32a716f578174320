#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace velmora {

// U+2066, the text, U+2069: numbers and dates keep their order inside Arabic text.
QString planLtr(QStringView text);

// How the plan and offer screens write amounts and dates. The program uses one constant instance,
// whose money text is the program's own (the amount kept left to right, then the unit).
class PlanFormat
{
public:
    using MoneyText = QString (*)(QStringView languageCode, qint64 amountMinor);

    explicit constexpr PlanFormat(MoneyText money) : m_money(money) {}

    // The program's format.
    static const PlanFormat& standard();

    QString money(QStringView languageCode, qint64 amountMinor) const { return m_money(languageCode, amountMinor); }
    // The value's own day, month and year, as every screen writes a day (dayText()).
    static QString date(const QDateTime& dateTime);

private:
    MoneyText m_money;
};

} // namespace velmora
