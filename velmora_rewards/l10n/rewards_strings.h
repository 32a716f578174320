#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

// The texts of the rewards package in one language: the rewards acceptance page, the loyalty
// page's tab and the rewards line of printed receipts.
class RewardsStrings
{
public:
    // Placeholder values by name.
    using Args = QHash<QString, QString>;

    // The French table for "fr", the English one for "en", the Arabic one for any other code.
    static RewardsStrings of(QStringView languageCode);
    // Every key with its three texts, in table order.
    static std::span<const KeyedText> table();

    // The text of `key` in this table, else in the Arabic table, else the key itself; then every
    // "{name}" of an argument replaced by its value as it is (values are never filled again).
    // Digits that must keep their order in Arabic text are isolated by the caller.
    QString t(QStringView key, const Args& args = {}) const;

private:
    explicit RewardsStrings(QStringView languageCode);

    LanguageTable m_table;
};

} // namespace velmora
