#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QHash>
#include <QString>
#include <QStringView>

namespace velmora {

// The texts of every stock screen in one language: French for "fr", English for "en", Arabic for
// every other code. A key found in neither table reads as the key itself. Cheap to make: screens
// make one per build.
class InvStrings
{
public:
    // Placeholder values by name, inserted as they are (a number that must read left to right is
    // isolated by its caller, as qtyText does).
    using Args = QHash<QString, QString>;

    explicit InvStrings(QStringView languageCode);

    const QString& languageCode() const { return m_first.languageCode(); }

    // The text of `key` with its "{name}" placeholders filled; those without a value stay.
    QString operator()(QStringView key, const Args& args = {}) const;
    // The label of a unit code: the text of "unit_" + code ("unit_box" for a code without one).
    QString unit(QStringView code) const;

private:
    LanguageTable m_first;
    LanguageTable m_second;
};

} // namespace velmora
