#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

namespace velmora {

// The texts of the rewards package in one language: the rewards acceptance page, the loyalty
// page's tab and the rewards line of printed receipts.
class RewardsStrings
{
public:
    // Placeholder values by name, replaced in this order.
    using Args = QList<std::pair<QString, QString>>;

    // The French table for "fr", the English one for "en", the Arabic one for any other code.
    static RewardsStrings of(QStringView languageCode);

    // The text of `key` in this table, else in the Arabic table, else the key itself; then every
    // "{name}" of each argument, one argument after the other, replaced by its value as it is.
    // Digits that must keep their order in Arabic text are isolated by the caller.
    QString t(QStringView key, const Args& args = {}) const;

private:
    enum class Column { ar, fr, en };
    explicit RewardsStrings(Column column) : m_column{column} {}

    Column m_column;
};

} // namespace velmora
