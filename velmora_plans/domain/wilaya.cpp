#include "velmora_plans/domain/wilaya.h"

#include <array>

namespace velmora {

namespace {

constexpr std::array<Wilaya, 58> kWilayas{{
    {u"01", u"أدرار", u"Adrar"},
    {u"02", u"الشلف", u"Chlef"},
    {u"03", u"الأغواط", u"Laghouat"},
    {u"04", u"أم البواقي", u"Oum El Bouaghi"},
    {u"05", u"باتنة", u"Batna"},
    {u"06", u"بجاية", u"Béjaïa"},
    {u"07", u"بسكرة", u"Biskra"},
    {u"08", u"بشار", u"Béchar"},
    {u"09", u"البليدة", u"Blida"},
    {u"10", u"البويرة", u"Bouira"},
    {u"11", u"تمنراست", u"Tamanrasset"},
    {u"12", u"تبسة", u"Tébessa"},
    {u"13", u"تلمسان", u"Tlemcen"},
    {u"14", u"تيارت", u"Tiaret"},
    {u"15", u"تيزي وزو", u"Tizi Ouzou"},
    {u"16", u"الجزائر", u"Alger"},
    {u"17", u"الجلفة", u"Djelfa"},
    {u"18", u"جيجل", u"Jijel"},
    {u"19", u"سطيف", u"Sétif"},
    {u"20", u"سعيدة", u"Saïda"},
    {u"21", u"سكيكدة", u"Skikda"},
    {u"22", u"سيدي بلعباس", u"Sidi Bel Abbès"},
    {u"23", u"عنابة", u"Annaba"},
    {u"24", u"قالمة", u"Guelma"},
    {u"25", u"قسنطينة", u"Constantine"},
    {u"26", u"المدية", u"Médéa"},
    {u"27", u"مستغانم", u"Mostaganem"},
    {u"28", u"المسيلة", u"M'Sila"},
    {u"29", u"معسكر", u"Mascara"},
    {u"30", u"ورقلة", u"Ouargla"},
    {u"31", u"وهران", u"Oran"},
    {u"32", u"البيض", u"El Bayadh"},
    {u"33", u"إليزي", u"Illizi"},
    {u"34", u"برج بوعريريج", u"Bordj Bou Arréridj"},
    {u"35", u"بومرداس", u"Boumerdès"},
    {u"36", u"الطارف", u"El Tarf"},
    {u"37", u"تندوف", u"Tindouf"},
    {u"38", u"تيسمسيلت", u"Tissemsilt"},
    {u"39", u"الوادي", u"El Oued"},
    {u"40", u"خنشلة", u"Khenchela"},
    {u"41", u"سوق أهراس", u"Souk Ahras"},
    {u"42", u"تيبازة", u"Tipaza"},
    {u"43", u"ميلة", u"Mila"},
    {u"44", u"عين الدفلى", u"Aïn Defla"},
    {u"45", u"النعامة", u"Naâma"},
    {u"46", u"عين تموشنت", u"Aïn Témouchent"},
    {u"47", u"غرداية", u"Ghardaïa"},
    {u"48", u"غليزان", u"Relizane"},
    {u"49", u"تيميمون", u"Timimoun"},
    {u"50", u"برج باجي مختار", u"Bordj Badji Mokhtar"},
    {u"51", u"أولاد جلال", u"Ouled Djellal"},
    {u"52", u"بني عباس", u"Béni Abbès"},
    {u"53", u"عين صالح", u"In Salah"},
    {u"54", u"عين قزام", u"In Guezzam"},
    {u"55", u"تقرت", u"Touggourt"},
    {u"56", u"جانت", u"Djanet"},
    {u"57", u"المغير", u"El M'Ghair"},
    {u"58", u"المنيعة", u"El Meniaa"},
}};

} // namespace

QString Wilaya::name(QStringView languageCode) const
{
    return (languageCode == u"ar" ? arabicName : latinName).toString();
}

std::span<const Wilaya> Wilaya::all()
{
    return kWilayas;
}

} // namespace velmora
