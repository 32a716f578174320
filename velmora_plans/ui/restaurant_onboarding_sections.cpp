/*
 * Brings the onboarding widgets in line with the controller's state. rebuild() reads that state
 * and either gives the place to the home or shows the spinner, the load error, the registration
 * section or the list of waiting organizations. The offer picker and the list each have a
 * signature string, and while it stays the same their widgets are left alone. Button handlers here
 * only call the controller; the views follow when rebuild() runs next. Location cards sit in a
 * hash of their own and are moved out of an old list before it is deleted.
 */
#include "velmora_plans/ui/restaurant_onboarding.h"

#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/l10n/onboarding_texts.h"
#include "velmora_plans/ui/offer_request_card.h"
#include "velmora_plans/ui/offer_welcome_view.h"
#include "velmora_plans/ui/onboarding_form.h"
#include "velmora_plans/ui/plan_palette.h"
#include "velmora_plans/ui/registration_status_card.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_restaurant/shop/ui/restaurant_location_card.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

// What the onboarding gate shows, composed from its state: the load views, the registration and
// the waiting organizations.

namespace velmora {

namespace {

// Joins the fields of a request into one string that rebuildPending() can compare. The separator
// 0x1f keeps neighbours apart: amount 15 with status "2X" and amount 152 with status "X" would
// otherwise both read "152X".
QString requestSignature(const std::optional<OfferRequest>& request)
{
    // A lone "-" cannot be mistaken for a real request, whose four joined fields hold at least
    // three separators.
    if (!request)
        return QStringLiteral("-");
    // An absent reject reason becomes U+0001, so it differs from a reason that is present but
    // empty.
    return QStringList{request->offer, QString::number(request->amountMinor), request->status,
                       request->rejectReason.value_or(QStringLiteral("\u0001"))}
        .join(QChar(0x1f));
}

std::optional<QString> formErrorText(OnboardingController::FormError error, const QString& lang)
{
    using FormError = OnboardingController::FormError;
    switch (error) {
    case FormError::none:
        return std::nullopt;
    case FormError::nameTooShort:
        return OnboardingTexts::nameTooShort.pick(lang);
    case FormError::chooseWilaya:
        return OnboardingTexts::chooseWilaya.pick(lang);
    case FormError::tooManyPending:
        return OnboardingTexts::tooManyPending.pick(lang);
    case FormError::registerFailed:
        return OnboardingTexts::registerFailed.pick(lang);
    case FormError::unreachable:
        return words::errorNetwork.pick(lang);
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point to a newly added error.
    return std::nullopt;
}

// What of a catalog the offer views show.
QString catalogSignature(const OfferCatalog& catalog)
{
    // Two validity fields, then three per offer: a catalog of two offers gives eight fields. The
    // order of the offers counts too, so a reordered catalog has a new signature.
    QStringList parts{QString::number(catalog.paymentValidityMonths), QString::number(catalog.giftValidityMonths)};
    for (const OfferTerm& offer : catalog.offers)
        parts << offer.code << QString::number(offer.amountMinor) << QString::number(offer.giftMinor);
    return parts.join(QChar(0x1f));
}

} // namespace

void RestaurantOnboarding::retire(QWidget* widget)
{
    // Views are replaced from inside their own buttons' clicks: they go once the event is over.
    if (!widget)
        return;
    // Hidden at once, because deleteLater() leaves the widget alive until the event loop runs
    // again and the old view would meanwhile stand beside its replacement.
    widget->hide();
    widget->deleteLater();
}

void RestaurantOnboarding::rebuild()
{
    const OnboardingController& state = *m_controller;
    // The home stands in place of all the sections, so none of them is updated on this path.
    if (state.showsHome()) {
        showHome();
        return;
    }
    closeHome();
    const QString lang = language();
    const OfferStrings strings = OfferStrings::of(lang);
    const PlanPalette palette = planPalette(this);
    const VmColors& colors = vm(this);

    // The spinner and the load error both need the organizations to be absent: a failed reload
    // while orgs() still holds a list leaves that list on screen.
    const bool loaded = state.orgs().has_value();
    const bool loadError = !loaded && state.loadFailed();
    m_spinner->setVisible(!loaded && !state.loadFailed());
    if (loadError)
        ensureLoadError();
    // Once made, the error view is kept and only hidden. Its texts and colours are set on each
    // pass, so a change of language or theme reaches it as well.
    if (m_loadError) {
        m_loadError->setVisible(loadError);
        m_loadErrorText->setText(words::errorNetwork.pick(lang));
        WidgetStyle::setTextStyle(m_loadErrorText, colors.error, lang, VmTextRole::bodyLarge);
        WidgetStyle::setTextStyle(m_nextTry, colors.textMuted, lang, VmTextRole::bodyMedium);
        showNextTry();
        // The countdown ticks only while it is shown.
        if (loadError && state.nextTryAt()) {
            if (!m_countdown->isActive())
                m_countdown->start();
        } else {
            m_countdown->stop();
        }
        WidgetStyle::setText(m_retry, words::retry.pick(lang));
    }

    const bool registering = state.showsRegistration();
    if (registering)
        ensureRegistration();
    if (m_registration)
        m_registration->setVisible(registering);
    if (registering)
        rebuildRegistration(strings, palette);
    // With the organizations loaded, the registration section and the waiting list exclude each
    // other: exactly one of them is shown.
    const bool pending = loaded && !registering;
    if (pending) {
        rebuildPending(strings, palette);
    } else if (m_pending) {
        // Has to come before retire(): the location cards are children of m_pending and would be
        // deleted with it.
        keepLocationCards();
        retire(m_pending);
        m_pending = nullptr;
        m_pendingSignature.clear();
    }

    WidgetStyle::setText(m_logout, OnboardingTexts::signOut.pick(lang));
}

void RestaurantOnboarding::showNextTry()
{
    const QString lang = language();
    // At the moment it is due the try is as good as running.
    const int seconds = m_controller->secondsToNextTry();
    // With 12 seconds left the placeholder "n" is filled with "12"; zero and anything below choose
    // the text without a number.
    m_nextTry->setText(
        seconds > 0 ? OnboardingTexts::tryingAgainIn.fill(lang, {{QStringLiteral("n"), QString::number(seconds)}})
                    : OnboardingTexts::tryingAgain.pick(lang));
}

// Shows one of two steps, the offer picker or the form. It relies on ensureRegistration() having
// run, since m_pickerSlot, m_form and m_cancel are used here without a null check.
void RestaurantOnboarding::rebuildRegistration(const OfferStrings& strings, const PlanPalette& palette)
{
    const QString lang = strings.languageCode();
    const OnboardingController& state = *m_controller;
    const bool picking = state.picksOffer();
    // The picker is rebuilt only when what it shows changes, so that a reload never closes the
    // details the user is reading.
    const QString signature =
        picking ? QStringList{lang, palette.surface.name(), catalogSignature(state.catalog())}.join(QChar(0x1e))
                : QString();
    // An empty signature stands for "no picker". Leaving the picking step therefore differs from
    // the stored value and retires the view, while staying on the form compares empty with empty
    // and does nothing. The signature of a shown picker holds separators, so it is never empty.
    if (signature != m_pickerSignature) {
        retire(m_picker);
        m_picker = nullptr;
        m_pickerSignature = signature;
        if (picking) {
            // The callback holds the controller through a QPointer, so a choice reported after the
            // controller is gone does nothing.
            m_picker = new OfferWelcomeView(
                state.catalog(), strings, palette, true,
                [controller = QPointer<OnboardingController>(m_controller)](const QString& code) {
                    if (controller)
                        controller->chooseOffer(code);
                },
                m_registration);
            m_pickerSlot->addWidget(m_picker);
        }
    }
    m_form->setVisible(!picking);
    if (!picking) {
        const std::optional<QString>& chosen = state.chosenOffer();
        // The chosen code is looked up in the catalog on each pass, so a reload that changes the
        // offer's amounts reaches the form.
        OnboardingForm::View view{lang,
                                  palette,
                                  vm(this).error,
                                  chosen ? state.catalog().term(*chosen) : std::nullopt,
                                  state.wilayaCode(),
                                  state.pickedPlace(),
                                  state.placeSeemsOutsideWilaya(),
                                  formErrorText(state.formError(), lang),
                                  state.registering()};
        m_form->show(view);
    }
    // Shown only while at least one registration is waiting; without one there is no list to fall
    // back on.
    m_cancel->setVisible(!state.waiting().isEmpty());
    WidgetStyle::setText(m_cancel, words::cancel.pick(lang));
}

RestaurantLocationCard* RestaurantOnboarding::locationCard(const QString& organizationId)
{
    // operator[] inserts a null entry for a new id, and the test below fills it. A QPointer also
    // turns null when its card is deleted, so the same branch replaces a lost card. The reference
    // holds only as long as nothing else is inserted into the hash.
    QPointer<RestaurantLocationCard>& card = m_locationCards[organizationId];
    if (!card) {
        // No parent is passed here; the layout in rebuildPending() gives the card one.
        card = new RestaurantLocationCard(
            m_controller->locationOf(organizationId), m_locale,
            [controller = QPointer<OnboardingController>(m_controller)](const RestaurantLocation&) {
                if (controller)
                    controller->clearLocationFailed();
            });
        card->setObjectName(QStringLiteral("loc-") + organizationId);
    }
    return card;
}

void RestaurantOnboarding::keepLocationCards()
{
    // The location cards outlive the list around them: each keeps what it read.
    for (const QPointer<RestaurantLocationCard>& card : std::as_const(m_locationCards)) {
        // A null entry belongs to a card that is already deleted, so there is nothing to move.
        if (card) {
            card->hide();
            card->setParent(this);
        }
    }
}

// Builds the list anew only when its signature changes, so a poll that brings nothing new leaves
// the widgets in place.
void RestaurantOnboarding::rebuildPending(const OfferStrings& strings, const PlanPalette& palette)
{
    const OnboardingController& state = *m_controller;
    const QList<PartnerOrg> orgs = state.waiting();
    // Whatever the list shows must be part of the signature: a value left out could change in the
    // controller without reaching the screen.
    QStringList parts{strings.languageCode(),
                      palette.surface.name(),
                      state.catalog().active() ? "on" : "off",
                      state.changingOfferFor().value_or(QStringLiteral("\u0001")),
                      QString::number(int(state.offerError())),
                      state.locationFailed() ? "lf" : "-"};
    for (const PartnerOrg& org : orgs)
        parts << org.id << org.displayName << org.status << requestSignature(state.request(org.id));
    parts << catalogSignature(state.catalog());
    const QString signature = parts.join(QChar(0x1e));
    if (signature == m_pendingSignature && m_pending)
        return;
    m_pendingSignature = signature;

    keepLocationCards();
    retire(m_pending);

    const QString lang = strings.languageCode();
    const QColor error = vm(this).error;
    // Stays without a parent until the finished list is added to m_pendingSlot at the end.
    m_pending = new QWidget;
    auto* column = new QVBoxLayout(m_pending);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QSet<QString> kept;
    for (const PartnerOrg& org : orgs) {
        column->addWidget(new RegistrationStatusCard(org.displayName, org.status, strings, palette, error, m_pending));
        // Any other status ends with the status card. Its id does not enter `kept`, so a location
        // card made during the review is dropped below.
        if (org.status != PartnerOrg::pendingReview)
            continue;
        if (state.locationFailed()) {
            column->addWidget(WidgetStyle::bidiText(m_pending, OnboardingTexts::locationNotSaved.pick(lang), error,
                                                    lang, VmTextRole::bodyMedium, false,
                                                    QString::fromLatin1(locationFailedKey)));
        }
        RestaurantLocationCard* card = locationCard(org.id);
        kept.insert(org.id);
        column->addWidget(card);
        // keepLocationCards() hid a reused card, and a widget hidden explicitly stays hidden when
        // its parent is shown.
        card->show();
        if (state.catalog().active())
            column->addWidget(pendingOffers(org, strings, palette, m_pending));
        column->addSpacing(8);
    }
    // Drops the cards that the new list no longer holds: with cards for A and B and only B still
    // pending, A is retired and erased. erase() already returns the next position, so only the
    // other branch advances.
    for (auto it = m_locationCards.begin(); it != m_locationCards.end();) {
        if (!kept.contains(it.key())) {
            retire(it.value());
            it = m_locationCards.erase(it);
        } else {
            ++it;
        }
    }
    auto* another = WidgetStyle::button(registerAnotherKey, "outlined", m_pending);
    WidgetStyle::setText(another, OnboardingTexts::registerAnother.pick(lang));
    // The controller is the context object, so the connection ends with it.
    connect(another, &QPushButton::clicked, m_controller, [this] { m_controller->setRegisterAnother(true); });
    column->addWidget(another);
    m_pendingSlot->addWidget(m_pending);
}

// Chooses one of three views: the offer picker while this organization's offer is being changed, a
// request button when nothing was requested, otherwise the card of the request. The change is
// tested first, so the button and the card's own action both lead to the picker.
QWidget* RestaurantOnboarding::pendingOffers(const PartnerOrg& org, const OfferStrings& strings,
                                             const PlanPalette& palette, QWidget* parent)
{
    const QString lang = strings.languageCode();
    const QColor error = vm(this).error;
    const OnboardingController& state = *m_controller;
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("onb-offers-") + org.id);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Copied because the handlers below run later, when `org`, an element of a local list in
    // rebuildPending(), is gone.
    const QString id = org.id;
    // An empty optional equals no string, not even an empty one, so this is false for each
    // organization while no change is under way.
    const bool changing = state.changingOfferFor() == id;
    if (changing) {
        column->addWidget(WidgetStyle::bidiText(section, strings.t(u"pickTitle"), palette.text, lang,
                                                VmTextRole::titleMedium, true, QString::fromLatin1(offerPickTitleKey)));
        column->addWidget(new OfferWelcomeView(
            state.catalog(), strings, palette, false,
            [controller = QPointer<OnboardingController>(m_controller), id](const QString& code) {
                if (controller)
                    controller->changeOffer(id, code);
            },
            section));
        auto* cancel = WidgetStyle::button(offerCancelKey, "text", section);
        WidgetStyle::setText(cancel, strings.t(u"cancel"));
        connect(cancel, &QPushButton::clicked, m_controller,
                [this] { m_controller->setChangingOfferFor(std::nullopt); });
        column->addWidget(cancel, 0, Qt::AlignHCenter);
    } else if (!state.request(id)) {
        auto* request = WidgetStyle::button(requestOfferKey, "outlined", section);
        WidgetStyle::setText(request, strings.t(u"requestOffer"));
        request->setIcon(Icons::icon(IconName::tag, palette.accent));
        connect(request, &QPushButton::clicked, m_controller, [this, id] { m_controller->setChangingOfferFor(id); });
        column->addWidget(request);
    } else {
        // The branch above took the case without a request, so there is a value to dereference
        // here.
        column->addWidget(new OfferRequestCard(
            *state.request(id), strings, palette, error,
            [controller = QPointer<OnboardingController>(m_controller), id] {
                if (controller)
                    controller->setChangingOfferFor(id);
            },
            section));
    }
    // The error carries no organization id here; `changing` ties it to the one whose picker is
    // open.
    if (state.offerError() != OnboardingController::OfferError::none && changing) {
        const QString text = state.offerError() == OnboardingController::OfferError::disabled ? strings.t(u"disabled")
                                                                                              : strings.t(u"sendError");
        column->addWidget(WidgetStyle::bidiText(section, text, error, lang, VmTextRole::bodyMedium, false,
                                                QString::fromLatin1(offerErrorKey)));
    }
    return section;
}

} // namespace velmora
