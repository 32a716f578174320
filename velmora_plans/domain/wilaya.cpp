/*
 * Holds the fixed table of provinces and answers questions about it: lookup by code, the name for
 * a language, the distance from a capital and a guess whether a place belongs elsewhere. The guess
 * in seemsOutside() compares kmTo() results across the whole table, since only capitals are stored
 * and no borders. The table is constant, so the spans and pointers handed out refer to shared data
 * that callers neither own nor free.
 */
#include "velmora_plans/domain/wilaya.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora {

namespace {

// Rows must stay in code order, because all() exposes them as they stand. The size is written out:
// an extra row without raising it fails to compile, while a missing row would leave an entry with
// an empty code at latitude and longitude 0.
constexpr std::array<Wilaya, 58> kWilayas{{
    {u"01", u"أدرار", u"Adrar", 27.874, -0.294},
    {u"02", u"الشلف", u"Chlef", 36.165, 1.334},
    {u"03", u"الأغواط", u"Laghouat", 33.800, 2.865},
    {u"04", u"أم البواقي", u"Oum El Bouaghi", 35.877, 7.113},
    {u"05", u"باتنة", u"Batna", 35.556, 6.174},
    {u"06", u"بجاية", u"Béjaïa", 36.751, 5.056},
    {u"07", u"بسكرة", u"Biskra", 34.851, 5.728},
    {u"08", u"بشار", u"Béchar", 31.617, -2.217},
    {u"09", u"البليدة", u"Blida", 36.470, 2.829},
    {u"10", u"البويرة", u"Bouira", 36.375, 3.902},
    {u"11", u"تمنراست", u"Tamanrasset", 22.785, 5.523},
    {u"12", u"تبسة", u"Tébessa", 35.404, 8.124},
    {u"13", u"تلمسان", u"Tlemcen", 34.878, -1.315},
    {u"14", u"تيارت", u"Tiaret", 35.371, 1.317},
    {u"15", u"تيزي وزو", u"Tizi Ouzou", 36.717, 4.050},
    {u"16", u"الجزائر", u"Alger", 36.754, 3.059},
    {u"17", u"الجلفة", u"Djelfa", 34.673, 3.263},
    {u"18", u"جيجل", u"Jijel", 36.820, 5.766},
    {u"19", u"سطيف", u"Sétif", 36.190, 5.410},
    {u"20", u"سعيدة", u"Saïda", 34.830, 0.152},
    {u"21", u"سكيكدة", u"Skikda", 36.876, 6.909},
    {u"22", u"سيدي بلعباس", u"Sidi Bel Abbès", 35.190, -0.631},
    {u"23", u"عنابة", u"Annaba", 36.900, 7.767},
    {u"24", u"قالمة", u"Guelma", 36.462, 7.426},
    {u"25", u"قسنطينة", u"Constantine", 36.365, 6.615},
    {u"26", u"المدية", u"Médéa", 36.264, 2.753},
    {u"27", u"مستغانم", u"Mostaganem", 35.931, 0.089},
    {u"28", u"المسيلة", u"M'Sila", 35.706, 4.542},
    {u"29", u"معسكر", u"Mascara", 35.397, 0.140},
    {u"30", u"ورقلة", u"Ouargla", 31.950, 5.325},
    {u"31", u"وهران", u"Oran", 35.697, -0.633},
    {u"32", u"البيض", u"El Bayadh", 33.683, 1.017},
    {u"33", u"إليزي", u"Illizi", 26.483, 8.467},
    {u"34", u"برج بوعريريج", u"Bordj Bou Arréridj", 36.073, 4.761},
    {u"35", u"بومرداس", u"Boumerdès", 36.766, 3.477},
    {u"36", u"الطارف", u"El Tarf", 36.767, 8.313},
    {u"37", u"تندوف", u"Tindouf", 27.674, -8.147},
    {u"38", u"تيسمسيلت", u"Tissemsilt", 35.607, 1.811},
    {u"39", u"الوادي", u"El Oued", 33.368, 6.867},
    {u"40", u"خنشلة", u"Khenchela", 35.436, 7.143},
    {u"41", u"سوق أهراس", u"Souk Ahras", 36.286, 7.951},
    {u"42", u"تيبازة", u"Tipaza", 36.589, 2.447},
    {u"43", u"ميلة", u"Mila", 36.450, 6.264},
    {u"44", u"عين الدفلى", u"Aïn Defla", 36.264, 1.968},
    {u"45", u"النعامة", u"Naâma", 33.267, -0.317},
    {u"46", u"عين تموشنت", u"Aïn Témouchent", 35.297, -1.140},
    {u"47", u"غرداية", u"Ghardaïa", 32.490, 3.674},
    {u"48", u"غليزان", u"Relizane", 35.737, 0.556},
    {u"49", u"تيميمون", u"Timimoun", 29.263, 0.241},
    {u"50", u"برج باجي مختار", u"Bordj Badji Mokhtar", 21.330, 0.950},
    {u"51", u"أولاد جلال", u"Ouled Djellal", 34.420, 5.070},
    {u"52", u"بني عباس", u"Béni Abbès", 30.130, -2.170},
    {u"53", u"عين صالح", u"In Salah", 27.197, 2.483},
    {u"54", u"عين قزام", u"In Guezzam", 19.570, 5.770},
    {u"55", u"تقرت", u"Touggourt", 33.100, 6.070},
    {u"56", u"جانت", u"Djanet", 24.550, 9.480},
    {u"57", u"المغير", u"El M'Ghair", 33.950, 5.920},
    {u"58", u"المنيعة", u"El Meniaa", 30.580, 2.880},
}};

} // namespace

QString Wilaya::name(QStringView languageCode) const
{
    // Only the exact code "ar" selects Arabic; a longer form such as "ar-DZ" gets the Latin name.
    // The result is an owned copy of the table's text.
    return (languageCode == u"ar" ? arabicName : latinName).toString();
}

std::span<const Wilaya> Wilaya::all()
{
    // The span refers to the static table, so it stays valid for the whole run.
    return kWilayas;
}

const Wilaya* Wilaya::byCode(QStringView code)
{
    for (const Wilaya& wilaya : kWilayas) {
        // Codes are compared as text, leading zero included: "01" finds Adrar, "1" finds nothing
        // and gives null.
        if (wilaya.code == code)
            return &wilaya;
    }
    return nullptr;
}

// Takes degrees and works in radians. From the capital of wilaya 16 (36.754, 3.059) to that of
// wilaya 09 (36.470, 2.829) the result is about 37.7 km.
double Wilaya::kmTo(double lat, double lng) const
{
    // The haversine distance on a sphere of the Earth's mean radius.
    constexpr double radiusKm = 6371.0;
    constexpr double toRadians = 3.14159265358979323846 / 180.0;
    const double dLat = (lat - latitude) * toRadians;
    // No wrap at 180 degrees is needed: the squared sine of half the angle is the same for a
    // difference of 359 degrees as for one of -1.
    const double dLng = (lng - longitude) * toRadians;
    // The cosines shrink the east-west part, as meridians draw together away from the equator: at
    // latitude 36.754 a degree of longitude is about 89 km, against 111 km for a degree of
    // latitude.
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(latitude * toRadians) * std::cos(lat * toRadians) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // Rounding can lift the root slightly above 1 for points on opposite sides of the globe, where
    // asin() would give NaN; the cap prevents that.
    return 2 * radiusKm * std::asin(std::min(1.0, std::sqrt(a)));
}

// An estimate, not a border test. The capital of wilaya 09, tested against wilaya 16, is about
// 37.7 km away and at distance 0 from its own capital, so the answer is true.
bool Wilaya::seemsOutside(double lat, double lng) const
{
    // No borders are known here: a place farther than 30 km from the capital that lies nearer to
    // another wilaya's capital seems to belong to that wilaya.
    constexpr double nearCapitalKm = 30;
    const double own = kmTo(lat, lng);
    // Exactly 30 km still counts as inside, and the return spares the search through the table.
    // Close to the capital the answer is false even when another capital is nearer.
    if (own <= nearCapitalKm)
        return false;
    // The search stops at the first nearer capital, without finding which one is nearest. The
    // strict comparison leaves a tie with this wilaya, and comparing codes rather than addresses
    // also skips the own row when this object is a copy.
    return std::any_of(kWilayas.cbegin(), kWilayas.cend(),
                       [&](const Wilaya& other) { return other.code != code && other.kmTo(lat, lng) < own; });
}

} // namespace velmora
