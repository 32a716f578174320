/*
 * Keeps the map picker's texts in one constant table, a row per key with its Arabic, French and
 * English wording. An instance holds no texts of its own: it pairs that table with a language code
 * in a LanguageTable, and both the code it reports and the text for a key come from there. The
 * table itself can also be read whole, without choosing a language.
 */
#include "velmora_map/l10n/map_picker_strings.h"

namespace velmora {

namespace {

// key | ar | fr | en.
constexpr KeyedText kStringsTable[] = {
    {u"searchHint", {u"ابحث عن مكان أو عنوان", u"Rechercher un lieu ou une adresse", u"Search for a place or address"}},
    {u"searchEmpty", {u"لا نتائج لهذا البحث.", u"Aucun résultat.", u"No results."}},
    {u"searchUnavailable",
     {u"البحث عن العنوان غير متاح الآن. ثبّت الدبوس على المكان.",
      u"La recherche d'adresse est indisponible. Placez le repère sur l'emplacement.",
      u"Address search is unavailable right now. Drop the pin on the spot."}},
    {u"myLocation", {u"موقعي الحالي", u"Ma position", u"My location"}},
    {u"locationFailed",
     {u"تعذّر تحديد موقعك. اسمح بالموقع أو ثبّت الدبوس بيدك.",
      u"Position introuvable. Autorisez la localisation ou placez le repère à la main.",
      u"Couldn't get your location. Allow location access or place the pin by hand."}},
    {u"outsideAlgeria",
     {u"هذا الموقع خارج الجزائر. ضع الدبوس على المكان الصحيح.",
      u"Cet emplacement est hors d'Algérie. Placez le repère au bon endroit.",
      u"This location is outside Algeria. Drop the pin on the right spot."}},
    {u"confirm", {u"تأكيد الموقع", u"Confirmer l'emplacement", u"Confirm location"}},
    {u"pinText", {u"موقع محدد على الخريطة", u"Position choisie sur la carte", u"Location picked on the map"}},
    {u"credit", {u"© OpenStreetMap", u"© contributeurs OpenStreetMap", u"© OpenStreetMap contributors"}},
    {u"streetLabel", {u"العنوان من الدبوس", u"Adresse du repère", u"Address from the pin"}},
    {u"addressLabel",
     {u"العنوان كما يراه الزبون والسائق", u"L'adresse vue par le client et le livreur",
      u"The address customers and drivers see"}},
    {u"addressHint",
     {u"الشارع والحي، وعلامة قريبة إن وُجدت", u"Rue et quartier, et un repère proche si possible",
      u"Street and area, plus a nearby landmark if any"}},
    {u"editAddress", {u"تعديل العنوان", u"Modifier l'adresse", u"Edit address"}},
    {u"resolving", {u"جارٍ قراءة اسم الشارع…", u"Lecture du nom de la rue…", u"Reading the street name…"}},
    {u"pinFirst",
     {u"حرّك الخريطة أو اضغط على المكان أو ابحث عنه", u"Déplacez la carte, touchez l'emplacement ou cherchez-le",
      u"Move the map, tap the spot, or search for it"}},
};

} // namespace

// The columns are told apart by position alone, so a new row must give its texts in the order ar,
// fr, en.
MapPickerStrings::MapPickerStrings(QStringView languageCode) : m_table{kStringsTable, languageCode} {}

// The constructor is private, so callers outside the class get an instance for a language here.
MapPickerStrings MapPickerStrings::of(QStringView languageCode)
{
    return MapPickerStrings{languageCode};
}

// The span points at the constant array and owns nothing. It stays valid for the whole run, so
// callers may keep it or views taken from its rows.
std::span<const KeyedText> MapPickerStrings::table()
{
    return kStringsTable;
}

// Read back from the table, so the code reported cannot differ from the language the texts are
// chosen by.
QString MapPickerStrings::languageCode() const
{
    return m_table.languageCode();
}

QString MapPickerStrings::_t(QStringView key) const
{
    return m_table.text(key);
}

} // namespace velmora
