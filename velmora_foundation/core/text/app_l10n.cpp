/*
 * Keeps one object per interface language and hands out references to it; the instance methods
 * then work out texts, direction and currency from the language code that object holds. The
 * constructor is private, so callers start from of().
 */
#include "velmora_foundation/core/text/app_l10n.h"

#include "velmora_foundation/core/money/currency_unit.h"
#include "velmora_foundation/core/text/common_words.h"

namespace velmora {

namespace {

constexpr UiText kLanguage{u"اللغة", u"Langue", u"Language"};

} // namespace

AppL10n::AppL10n(QString localeName) : m_localeName{std::move(localeName)} {}

const AppL10n& AppL10n::of(QStringView languageCode)
{
    // Each object is built once, on the first call, even if several threads arrive together, and
    // lives until the program ends, so a caller may keep the reference.
    static const AppL10n ar{QStringLiteral("ar")};
    static const AppL10n fr{QStringLiteral("fr")};
    static const AppL10n en{QStringLiteral("en")};
    if (languageCode == u"fr")
        return fr;
    if (languageCode == u"en")
        return en;
    // An empty code or "de" ends here just as "ar" does; isSupported() tells them apart.
    return ar;
}

const QStringList& AppL10n::menuOrder()
{
    static const QStringList codes{QStringLiteral("ar"), QStringLiteral("fr"), QStringLiteral("en")};
    return codes;
}

bool AppL10n::isSupported(QStringView languageCode)
{
    return languageCode == u"ar" || languageCode == u"fr" || languageCode == u"en";
}

QString AppL10n::nativeName(QStringView languageCode)
{
    if (languageCode == u"fr")
        return QStringLiteral("Français");
    if (languageCode == u"en")
        return QStringLiteral("English");
    return QStringLiteral("العربية");
}

Qt::LayoutDirection AppL10n::layoutDirection() const
{
    return isArabic() ? Qt::RightToLeft : Qt::LeftToRight;
}

QString AppL10n::pick(QStringView ar, QStringView fr, QStringView en) const
{
    return UiText{ar, fr, en}.pick(m_localeName);
}

QString AppL10n::appTitle() const
{
    return text(words::appTitle);
}

QString AppL10n::languageTooltip() const
{
    return text(kLanguage);
}

QString AppL10n::currencyUnit() const
{
    return velmora::currencyUnit(m_localeName);
}

} // namespace velmora
