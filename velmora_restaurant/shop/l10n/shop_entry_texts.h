/*
 * Gives the labels of one page's entries as inline constants in Arabic, French and English, in
 * that order.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::shop_entry_texts {

// The shop's entries of the home's More page.
inline constexpr UiText settings{u"إعدادات المطعم", u"Paramètres du restaurant", u"Restaurant settings"};
inline constexpr UiText agentHelp{u"اطلب المساعدة من وكيلك", u"Demander de l’aide à mon agent",
                                  u"Ask my agent for help"};
inline constexpr UiText profile{u"بيانات المطعم (الاسم والعنوان والهاتف)",
                                u"Données du restaurant (nom, adresse, téléphone)",
                                u"Restaurant details (name, address, phone)"};
inline constexpr UiText autoAccept{u"القبول التلقائي للطلبات", u"Acceptation automatique", u"Auto-accept orders"};
inline constexpr UiText hours{u"ساعات العمل", u"Horaires d'ouverture", u"Opening hours"};
inline constexpr UiText delivery{u"إعدادات التوصيل", u"Réglages de livraison", u"Delivery settings"};

} // namespace velmora::shop_entry_texts
