#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

// The texts of the plan page, the plan notices, the locked view, the locked snack bar and the plan
// entry of the More page, in Arabic, French and English. Keys may take "{name}" placeholders
// ("{date}", "{amount}", "{min}", "{gift}", "{days}", "{feature}"); values are inserted as given,
// so callers keep numbers and dates left to right themselves. A key the chosen language lacks
// shows its Arabic text, and a key no table has shows the key itself.
class PlanStrings
{
public:
    // French for "fr", English for "en", Arabic for any other code.
    static PlanStrings of(QStringView languageCode);
    // Every key with its three texts, in table order.
    static std::span<const KeyedText> table();

    // "ar", "fr" or "en".
    const QString& languageCode() const { return m_table.languageCode(); }

    QString t(QStringView key, const QHash<QString, QString>& values = {}) const;
    // The display name of a feature code: "f_" + code, else the code itself.
    QString feature(const QString& code) const;
    // The display name of a plan code: "plan_" + code (the key itself for a code no table has).
    QString planName(const QString& code) const;

private:
    explicit PlanStrings(QStringView languageCode);

    LanguageTable m_table;
};

} // namespace velmora
