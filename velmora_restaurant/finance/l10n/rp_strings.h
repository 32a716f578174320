#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

// The texts of the finance report screens (the Reports tab's period bar and section states, the
// Overview, Expenses, Customers and Analytics tabs, the expense dialog) and of their exported CSV
// and printable documents, in Arabic, French and English. Callers build some keys from codes:
// "cat_" + expense category, "e_repeat_" + recurrence, "p_" + preset, "wd_" + weekday 1 (Monday)
// to 7. A key the table lacks shows the key itself; numbers and dates passed as values are
// isolated by the caller.
class RpStrings
{
public:
    // French for "fr", English for "en", Arabic for any other code.
    static RpStrings of(QStringView languageCode);
    // Every key with its three texts, in table order.
    static std::span<const KeyedText> table();

    // "ar", "fr" or "en".
    const QString& languageCode() const { return m_table.languageCode(); }

    // The text of `key` with its "{name}" placeholders filled from `values`.
    QString operator()(QStringView key, const QHash<QString, QString>& values = {}) const;

private:
    explicit RpStrings(QStringView languageCode);

    LanguageTable m_table;
};

} // namespace velmora
