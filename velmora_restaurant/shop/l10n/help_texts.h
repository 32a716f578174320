/*
 * Supplies the wording for writing to an agent, following the requests already sent and reaching
 * support by phone or WhatsApp. Much of it comes in two variants, one for a restaurant with an
 * agent and one for a restaurant without. The constants hold Arabic, French and English in that
 * order, and `table()` exposes them as name and text pairs. `helpTopicName` chooses among the
 * topic labels from a code, so those labels are tied to the codes it compares.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace velmora {

// The texts of the agent help page and the support contact card.
struct HelpTexts
{
    static constexpr UiText title{u"اطلب المساعدة من وكيلك", u"Demander de l’aide à mon agent",
                                  u"Ask my agent for help"};
    // Covers both cases in one text, with or without an agent, so it can be shown before it is
    // known which one applies.
    static constexpr UiText notice{
        u"يصل طلبك لوكيلك في Velmora (أو للإدارة إن لم يكن لك وكيل). تُبلَّغ عندما يعالجه.",
        u"Votre demande arrive à votre agent Velmora (ou à l’administration si vous n’avez pas d’agent). Vous êtes "
        u"averti quand elle est traitée.",
        u"Your request goes to your Velmora agent (or to admin if you have no agent). You are notified when it is "
        u"handled."};
    // Ends in a colon and a space so that the agent's name can follow directly; a translation that
    // drops the space would run into the name.
    static constexpr UiText agent{u"وكيلك: ", u"Votre agent : ", u"Your agent: "};
    static constexpr UiText noAgent{u"ليس لك وكيل: يصل طلبك لإدارة Velmora.",
                                    u"Pas d’agent : votre demande arrive à l’administration Velmora.",
                                    u"No agent: your request goes to Velmora admin."};
    static constexpr UiText topic{u"الموضوع", u"Sujet", u"Topic"};
    static constexpr UiText message{u"اكتب ما تحتاجه", u"Décrivez votre besoin", u"Describe what you need"};
    static constexpr UiText send{u"أرسل الطلب", u"Envoyer", u"Send request"};
    static constexpr UiText empty{u"لا طلبات بعد.", u"Aucune demande pour l’instant.", u"No requests yet."};
    // The two states a request is shown in. `tooManyOpen` counts on the same distinction, since it
    // asks the user to wait until open requests are handled.
    static constexpr UiText waiting{u"بانتظار المعالجة", u"En attente", u"Waiting"};
    static constexpr UiText handled{u"تمت المعالجة", u"Traitée", u"Handled"};
    static constexpr UiText loadFailed{u"تعذّر التحميل. أعد المحاولة.", u"Chargement impossible. Réessayez.",
                                       u"Could not load. Try again."};
    static constexpr UiText sent{u"أُرسل طلبك.", u"Demande envoyée.", u"Request sent."};
    // Kept apart from `sendFailed` because the advice is the opposite: trying again does not help
    // here, whereas `sendFailed` asks for exactly that.
    static constexpr UiText tooManyOpen{u"لديك طلبات مفتوحة كثيرة. انتظر معالجتها.",
                                        u"Trop de demandes ouvertes. Attendez leur traitement.",
                                        u"Too many open requests. Wait until they are handled."};
    static constexpr UiText sendFailed{u"تعذّر الإرسال. أعد المحاولة.", u"Envoi impossible. Réessayez.",
                                       u"Could not send. Try again."};

    // The labels `helpTopicName` returns: "MENU", "DOCUMENTS", "ACCOUNT", "BALANCE" and "ORDERS"
    // each have their own. A new topic needs a label here, a row in `rows` and a comparison in
    // that function; without the comparison its code shows as `topicOther`.
    static constexpr UiText topicMenu{u"المنيو والأصناف", u"Menu et articles", u"Menu and items"};
    static constexpr UiText topicDocuments{u"الوثائق", u"Documents", u"Documents"};
    static constexpr UiText topicAccount{u"الحساب والتفعيل", u"Compte et activation", u"Account and activation"};
    static constexpr UiText topicBalance{u"الرصيد والشحن", u"Solde et recharge", u"Balance and top-up"};
    static constexpr UiText topicOrders{u"الطلبات والزبائن", u"Commandes et clients", u"Orders and customers"};
    static constexpr UiText topicOther{u"غير ذلك", u"Autre", u"Other"};

    // Stands in for `agentHint` when there is no agent. It ends at the colon without a trailing
    // space, unlike `agent`, so a number placed on the same line has to bring its own gap.
    static constexpr UiText platformSupport{u"ليس لك وكيل. رقم دعم Velmora:",
                                            u"Vous n’avez pas d’agent. Support Velmora :",
                                            u"You have no agent. Velmora support:"};
    static constexpr UiText agentHint{
        u"وكيلك هو من يساعدك: اتصل به أو راسله على واتساب، أو اكتب له طلبك هنا.",
        u"Votre agent vous aide : appelez-le, écrivez-lui sur WhatsApp, ou envoyez votre demande ici.",
        u"Your agent helps you: call them, message them on WhatsApp, or send your request here."};
    // Paired with `callPlatform`: the caption tells the user who will answer, so the choice has to
    // follow the number that is dialled.
    static constexpr UiText callAgent{u"اتصل بوكيلك", u"Appeler votre agent", u"Call your agent"};
    static constexpr UiText callPlatform{u"اتصل بدعم Velmora", u"Appeler le support Velmora", u"Call Velmora support"};
    static constexpr UiText whatsapp{u"واتساب", u"WhatsApp", u"WhatsApp"};

    // Every text under its name, for checks of the whole table.
    static constexpr KeyedText rows[] = {
        {u"title", title},
        {u"notice", notice},
        {u"agent", agent},
        {u"noAgent", noAgent},
        {u"topic", topic},
        {u"message", message},
        {u"send", send},
        {u"empty", empty},
        {u"waiting", waiting},
        {u"handled", handled},
        {u"loadFailed", loadFailed},
        {u"sent", sent},
        {u"tooManyOpen", tooManyOpen},
        {u"sendFailed", sendFailed},
        {u"topicMenu", topicMenu},
        {u"topicDocuments", topicDocuments},
        {u"topicAccount", topicAccount},
        {u"topicBalance", topicBalance},
        {u"topicOrders", topicOrders},
        {u"topicOther", topicOther},
        {u"platformSupport", platformSupport},
        {u"agentHint", agentHint},
        {u"callAgent", callAgent},
        {u"callPlatform", callPlatform},
        {u"whatsapp", whatsapp},
    };
    // Hands out a view of the static rows without copying them, so callers may keep it. It covers
    // the constants listed in `rows` and not the texts the two functions below build.
    static std::span<const KeyedText> table() { return rows; }
};

// The label of a topic code; a code the program does not know reads as "Other".
QString helpTopicName(QStringView languageCode, QStringView topic);

// "dd/MM HH:mm" of the local time, kept left to right inside Arabic text; empty for none.
QString helpDateText(const std::optional<QDateTime>& time);

} // namespace velmora
