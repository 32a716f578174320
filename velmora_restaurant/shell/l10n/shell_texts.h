#pragma once

#include "velmora_foundation/core/text/text_table.h"

namespace velmora::shell_texts {

// The label of the home's More tab.
inline constexpr UiText moreTab{u"المزيد", u"Plus", u"More"};

// The home, its navigation, its strips and its More page.
inline constexpr UiText updateAvailable{u"إصدار جديد من Velmora متاح: ", u"Nouvelle version de Velmora disponible : ",
                                        u"A new Velmora version is available: "};
inline constexpr UiText later{u"لاحقاً", u"Plus tard", u"Later"};
inline constexpr UiText download{u"تحميل", u"Télécharger", u"Download"};
// The More page's entry to the restaurant's plan, above the plan's name.
inline constexpr UiText myPlan{u"باقتي", u"Mon forfait", u"My plan"};
inline constexpr UiText switchRestaurant{u"تبديل المطعم", u"Changer de restaurant", u"Switch restaurant"};
inline constexpr UiText language{u"اللغة", u"Langue", u"Language"};
inline constexpr UiText signOut{u"تسجيل الخروج", u"Se déconnecter", u"Sign out"};
inline constexpr UiText sessionNotKept{
    u"تعذّر حفظ جلستك على هذا الجهاز: ستحتاج إلى تسجيل الدخول من جديد عند التشغيل القادم.",
    u"Votre session n'a pas pu être enregistrée sur cet ordinateur : il faudra vous reconnecter au prochain "
    u"démarrage.",
    u"Your session could not be saved on this computer: you will need to sign in again next time."};
inline constexpr UiText soon{u"هذا القسم قيد التجهيز.", u"Cette section est en préparation.",
                             u"This section is being prepared."};
inline constexpr UiText offline{u"انقطع الاتصال بالخادم. قد تفوتك طلبات؛ نعيد المحاولة تلقائياً.",
                                u"Connexion au serveur perdue. Vous pouvez manquer des commandes ; nous réessayons "
                                u"automatiquement.",
                                u"Connection to the server lost. You may miss orders; retrying automatically."};
// The chip of the banner strip that brings the next of the other banners in front.
inline constexpr UiText otherAlerts{u"تنبيهات أخرى: {n}. اعرض التالي", u"Autres alertes : {n}. Afficher la suivante",
                                    u"Other alerts: {n}. Show the next one"};
inline constexpr UiText velmoraFood{u"Velmora Food", u"Velmora Food", u"Velmora Food"};
inline constexpr UiText incomingOrders{u"الطلبات الواردة", u"Commandes entrantes", u"Incoming orders"};

} // namespace velmora::shell_texts
