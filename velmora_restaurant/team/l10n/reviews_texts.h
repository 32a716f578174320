/*
 * Holds the fixed wording of the reviews page as compile-time constants, and declares the function
 * that words its errors. Each text is given in Arabic, French and English, in that order, and the
 * order must be kept because nothing else marks the language. Being inline, the constants can be
 * included from several sources without clashing.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/team/domain/reviews_error.h"

#include <QString>
#include <QStringView>

namespace velmora {

namespace reviews_texts {

inline constexpr UiText title{u"المراجعات", u"Avis", u"Reviews"};
inline constexpr UiText count{u"عدد المراجعات", u"Nombre d'avis", u"Reviews"};
inline constexpr UiText all{u"الكل", u"Tous", u"All"};
inline constexpr UiText unanswered{u"بلا رد", u"Sans réponse", u"Unanswered"};
// The limit of two stars is written out in each language and must agree with what
// ReviewFilter::low asks for.
inline constexpr UiText low{u"منخفضة (نجمتان فأقل)", u"Faibles (2 étoiles ou moins)", u"Low (2 stars or less)"};
inline constexpr UiText empty{u"لا مراجعات بعد.", u"Aucun avis pour le moment.", u"No reviews yet."};
inline constexpr UiText more{u"عرض المزيد", u"Afficher plus", u"Show more"};
inline constexpr UiText order{u"طلب", u"Commande", u"Order"};
inline constexpr UiText noComment{u"بلا تعليق", u"Sans commentaire", u"No comment"};
inline constexpr UiText yourReply{u"ردّك", u"Votre réponse", u"Your reply"};
inline constexpr UiText editReply{u"تعديل الرد", u"Modifier la réponse", u"Edit reply"};
inline constexpr UiText reply{u"رد", u"Répondre", u"Reply"};
// The 500 is plain text in all three languages, so a change of the limit has to be made in each.
inline constexpr UiText hint{u"اكتب ردّك للزبون (حتى 500 حرف)", u"Écrivez votre réponse au client (500 caractères max)",
                             u"Write your reply to the customer (500 characters max)"};
inline constexpr UiText sent{u"تم إرسال الرد.", u"Réponse envoyée.", u"Reply sent."};

} // namespace reviews_texts

// What a reviews error tells the user; the empty text for none.
QString reviewsErrorText(QStringView languageCode, ReviewsError error);

} // namespace velmora
