/*
 * Serves the map picker's texts from three constant tables, one per language, whose rows pair a
 * key with a text. A language code is first reduced to one of three enum values, and that value
 * alone decides which table a lookup scans. A key not found there is looked for in the Arabic
 * table, and after that the result is an empty string. Nothing is cached or changed after
 * construction.
 */
#include "velmora_map/l10n/strings.h"

#include <span>

namespace velmora {

namespace {

// Both members are views of string literals, which live as long as the program, so the tables copy
// no text and need no cleanup.
struct Entry
{
    QStringView key;
    QStringView text;
};

// This table is also the fallback for the other two, so a key needs a row here to have a text in
// every language.
constexpr Entry kArabic[] = {
    {u"searchHint", u"ابحث عن مكان أو عنوان"},
    {u"searchEmpty", u"لا نتائج لهذا البحث."},
    {u"searchUnavailable", u"البحث عن العنوان غير متاح الآن. ثبّت الدبوس على المكان."},
    {u"myLocation", u"موقعي الحالي"},
    {u"locationFailed", u"تعذّر تحديد موقعك. اسمح بالموقع أو ثبّت الدبوس بيدك."},
    {u"outsideAlgeria", u"هذا الموقع خارج الجزائر. ضع الدبوس على المكان الصحيح."},
    {u"confirm", u"تأكيد الموقع"},
    {u"pinText", u"موقع محدد على الخريطة"},
    {u"credit", u"© OpenStreetMap"},
    {u"streetLabel", u"العنوان من الدبوس"},
    {u"addressLabel", u"العنوان كما يراه الزبون والسائق"},
    {u"addressHint", u"الشارع والحي، وعلامة قريبة إن وُجدت"},
    {u"editAddress", u"تعديل العنوان"},
    {u"resolving", u"جارٍ قراءة اسم الشارع…"},
    {u"pinFirst", u"حرّك الخريطة أو اضغط على المكان أو ابحث عنه"},
};

// Rows are matched by key, not by position, so their order need not follow the Arabic table. A
// misspelt key here would show the Arabic text instead of failing.
constexpr Entry kFrench[] = {
    {u"searchHint", u"Rechercher un lieu ou une adresse"},
    {u"searchEmpty", u"Aucun résultat."},
    {u"searchUnavailable", u"La recherche d'adresse est indisponible. Placez le repère sur l'emplacement."},
    {u"myLocation", u"Ma position"},
    {u"locationFailed", u"Position introuvable. Autorisez la localisation ou placez le repère à la main."},
    {u"outsideAlgeria", u"Cet emplacement est hors d'Algérie. Placez le repère au bon endroit."},
    {u"confirm", u"Confirmer l'emplacement"},
    {u"pinText", u"Position choisie sur la carte"},
    {u"credit", u"© contributeurs OpenStreetMap"},
    {u"streetLabel", u"Adresse du repère"},
    {u"addressLabel", u"L'adresse vue par le client et le livreur"},
    {u"addressHint", u"Rue et quartier, et un repère proche si possible"},
    {u"editAddress", u"Modifier l'adresse"},
    {u"resolving", u"Lecture du nom de la rue…"},
    {u"pinFirst", u"Déplacez la carte, touchez l'emplacement ou cherchez-le"},
};

constexpr Entry kEnglish[] = {
    {u"searchHint", u"Search for a place or address"},
    {u"searchEmpty", u"No results."},
    {u"searchUnavailable", u"Address search is unavailable right now. Drop the pin on the spot."},
    {u"myLocation", u"My location"},
    {u"locationFailed", u"Couldn't get your location. Allow location access or place the pin by hand."},
    {u"outsideAlgeria", u"This location is outside Algeria. Drop the pin on the right spot."},
    {u"confirm", u"Confirm location"},
    {u"pinText", u"Location picked on the map"},
    {u"credit", u"© OpenStreetMap contributors"},
    {u"streetLabel", u"Address from the pin"},
    {u"addressLabel", u"The address customers and drivers see"},
    {u"addressHint", u"Street and area, plus a nearby landmark if any"},
    {u"editAddress", u"Edit address"},
    {u"resolving", u"Reading the street name…"},
    {u"pinFirst", u"Move the map, tap the spot, or search for it"},
};

// Scans from the top, so the first of two rows with the same key would win. The comparison is
// exact, case included. The pointer leads into the constant table itself, not into the span, and
// so remains valid after the call; null means the key is absent.
const QStringView* find(std::span<const Entry> table, QStringView key)
{
    for (const Entry& entry : table) {
        if (entry.key == key)
            return &entry.text;
    }
    return nullptr;
}

} // namespace

MapPickerStrings MapPickerStrings::of(QStringView languageCode)
{
    // Only the bare lower-case codes match. "fr-FR" or "FR" falls through to Arabic, as does an
    // empty code.
    if (languageCode == u"fr")
        return MapPickerStrings(Language::fr);
    if (languageCode == u"en")
        return MapPickerStrings(Language::en);
    return MapPickerStrings(Language::ar);
}

QString MapPickerStrings::languageCode() const
{
    switch (m_language) {
    case Language::fr:
        return QStringLiteral("fr");
    case Language::en:
        return QStringLiteral("en");
    // Arabic leaves the switch for the shared return below, so the function returns a value on
    // every path.
    case Language::ar:
        break;
    }
    return QStringLiteral("ar");
}

QString MapPickerStrings::_t(QStringView key) const
{
    std::span<const Entry> table = kArabic;
    if (m_language == Language::fr)
        table = kFrench;
    else if (m_language == Language::en)
        table = kEnglish;
    // Testing the pointer rather than the text keeps a row with an empty text apart from a missing
    // row: the empty text would be returned as it is.
    if (const QStringView* text = find(table, key))
        return text->toString();
    // If the French table had no "credit" row, a French picker would get "© OpenStreetMap" from
    // here. For Arabic this repeats the scan that has just failed, with the same outcome.
    if (const QStringView* text = find(kArabic, key))
        return text->toString();
    return {};
}

} // namespace velmora
