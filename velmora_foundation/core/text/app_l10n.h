#pragma once

#include "velmora_foundation/core/text/text_table.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <Qt>

namespace velmora {

// The localization of one interface language: which of a view's three texts to show, the text
// direction, and the few texts that belong to the application as a whole. Views hold their own
// texts where they use them (UiText) and ask the AppL10n in force to pick one.
class AppL10n
{
public:
    // The localization of "ar", "fr" or "en"; Arabic for any other code, so Arabic is also the
    // fallback of every text.
    static const AppL10n& of(QStringView languageCode);

    // The supported language codes in the order the language menu offers them: "ar", "fr", "en".
    static const QStringList& menuOrder();
    static bool isSupported(QStringView languageCode);
    // The name of a language written in that language itself ("العربية", "Français", "English"),
    // so that every user finds their own in the menu whatever the language in force.
    static QString nativeName(QStringView languageCode);

    // "ar", "fr" or "en".
    const QString& localeName() const { return m_localeName; }
    bool isArabic() const { return m_localeName == u"ar"; }
    // Right to left for Arabic, left to right for French and English.
    Qt::LayoutDirection layoutDirection() const;

    // The French text in French, the English one in English and the Arabic one otherwise.
    QString pick(QStringView ar, QStringView fr, QStringView en) const;
    QString text(const UiText& text) const { return text.pick(m_localeName); }

    // The window title: "VELMORA للمطاعم" in Arabic, "VELMORA Restaurant" in French and English.
    QString appTitle() const;
    // The tooltip of the language button.
    QString languageTooltip() const;
    // The currency abbreviation of this language (see currencyUnit()).
    QString currencyUnit() const;

private:
    explicit AppL10n(QString localeName);

    QString m_localeName;
};

} // namespace velmora
