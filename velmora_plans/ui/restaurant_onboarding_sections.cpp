#include "velmora_plans/ui/restaurant_onboarding.h"

#include "velmora_auth/ui/auth_widget_style.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/l10n/onboarding_texts.h"
#include "velmora_plans/ui/offer_request_card.h"
#include "velmora_plans/ui/offer_welcome_view.h"
#include "velmora_plans/ui/onboarding_form.h"
#include "velmora_plans/ui/plan_palette.h"
#include "velmora_plans/ui/plan_text.h"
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

QString requestSignature(const std::optional<OfferRequest>& request)
{
    if (!request)
        return QStringLiteral("-");
    return QStringList{request->offer, QString::number(request->amountMinor), request->status,
                       request->rejectReason.value_or(QStringLiteral("\u0001"))}
        .join(QChar(0x1f));
}

// What of a catalog the offer views show.
QString catalogSignature(const OfferCatalog& catalog)
{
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
    widget->hide();
    widget->deleteLater();
}

void RestaurantOnboarding::rebuild()
{
    if (m_activeFound)
        return;
    const QString lang = language();
    const OfferStrings strings = OfferStrings::of(lang);
    const PlanPalette palette = planPalette(this);
    const VmColors& colors = vm(this);

    const bool loaded = m_orgs.has_value();
    m_spinner->setVisible(!loaded && !m_loadFailed);
    m_loadError->setVisible(!loaded && m_loadFailed);
    m_loadErrorText->setText(OnboardingTexts::unreachable.pick(lang));
    PlanText::style(m_loadErrorText, colors.error, lang, VmTextRole::bodyLarge);
    m_retry->setText(OnboardingTexts::retry.pick(lang));

    const bool registering = loaded && (m_registerAnother || waiting().isEmpty());
    m_registration->setVisible(registering);
    if (registering)
        rebuildRegistration(strings, palette);
    const bool pending = loaded && !registering;
    if (pending) {
        rebuildPending(strings, palette);
    } else if (m_pending) {
        keepLocationCards();
        retire(m_pending);
        m_pending = nullptr;
        m_pendingSignature.clear();
    }

    m_logout->setText(OnboardingTexts::signOut.pick(lang));
}

void RestaurantOnboarding::rebuildRegistration(const OfferStrings& strings, const PlanPalette& palette)
{
    const QString lang = strings.languageCode();
    const bool picking = m_catalog.active() && !m_chosenOffer;
    // The picker is rebuilt only when what it shows changes, so that a reload never closes the
    // details the user is reading.
    const QString signature =
        picking ? QStringList{lang, palette.surface.name(), catalogSignature(m_catalog)}.join(QChar(0x1e)) : QString();
    if (signature != m_pickerSignature) {
        retire(m_picker);
        m_picker = nullptr;
        m_pickerSignature = signature;
        if (picking) {
            m_picker = new OfferWelcomeView(
                m_catalog, strings, palette, true,
                [this](const QString& code) {
                    m_chosenOffer = code;
                    rebuild();
                },
                m_registration);
            m_pickerSlot->addWidget(m_picker);
        }
    }
    m_form->setVisible(!picking);
    if (!picking) {
        OnboardingForm::View view{
            lang,         palette,       vm(this).error, m_chosenOffer ? m_catalog.term(*m_chosenOffer) : std::nullopt,
            m_wilayaCode, m_pickedPlace, m_formError,    m_registering};
        m_form->show(view);
    }
    m_cancel->setVisible(!waiting().isEmpty());
    m_cancel->setText(OnboardingTexts::cancel.pick(lang));
}

RestaurantLocationCard* RestaurantOnboarding::locationCard(const QString& organizationId)
{
    QPointer<RestaurantLocationCard>& card = m_locationCards[organizationId];
    if (!card) {
        card = new RestaurantLocationCard(m_api.location(), organizationId, m_locale,
                                          [self = QPointer<RestaurantOnboarding>(this)](const RestaurantLocation&) {
                                              if (!self)
                                                  return;
                                              self->m_locationFailed = false;
                                              self->rebuild();
                                          });
        card->setObjectName(QStringLiteral("loc-") + organizationId);
    }
    return card;
}

void RestaurantOnboarding::keepLocationCards()
{
    // The location cards outlive the list around them: each keeps what it read.
    for (const QPointer<RestaurantLocationCard>& card : std::as_const(m_locationCards)) {
        if (card) {
            card->hide();
            card->setParent(this);
        }
    }
}

void RestaurantOnboarding::rebuildPending(const OfferStrings& strings, const PlanPalette& palette)
{
    const QList<PartnerOrg> orgs = waiting();
    QStringList parts{strings.languageCode(),
                      palette.surface.name(),
                      m_catalog.active() ? "on" : "off",
                      m_changingOfferFor.value_or(QStringLiteral("\u0001")),
                      m_offerError.value_or(QStringLiteral("\u0001")),
                      m_locationFailed ? "lf" : "-"};
    for (const PartnerOrg& org : orgs)
        parts << org.id << org.displayName << org.status << requestSignature(m_requests.value(org.id));
    parts << catalogSignature(m_catalog);
    const QString signature = parts.join(QChar(0x1e));
    if (signature == m_pendingSignature && m_pending)
        return;
    m_pendingSignature = signature;

    keepLocationCards();
    retire(m_pending);

    const QString lang = strings.languageCode();
    const QColor error = vm(this).error;
    m_pending = new QWidget;
    auto* column = new QVBoxLayout(m_pending);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QSet<QString> kept;
    for (const PartnerOrg& org : orgs) {
        column->addWidget(new RegistrationStatusCard(org.displayName, org.status, strings, palette, error, m_pending));
        if (org.status != PartnerOrg::pendingReview)
            continue;
        if (m_locationFailed) {
            column->addWidget(PlanText::make(m_pending, OnboardingTexts::locationNotSaved.pick(lang), error, lang,
                                             VmTextRole::bodyMedium, false, QString::fromLatin1(locationFailedKey)));
        }
        RestaurantLocationCard* card = locationCard(org.id);
        kept.insert(org.id);
        column->addWidget(card);
        card->show();
        if (m_catalog.active())
            column->addWidget(pendingOffers(org, strings, palette, m_pending));
        column->addSpacing(8);
    }
    for (auto it = m_locationCards.begin(); it != m_locationCards.end();) {
        if (!kept.contains(it.key())) {
            retire(it.value());
            it = m_locationCards.erase(it);
        } else {
            ++it;
        }
    }
    auto* another = AuthWidgetStyle::button(registerAnotherKey, "outlined", m_pending);
    another->setText(OnboardingTexts::registerAnother.pick(lang));
    connect(another, &QPushButton::clicked, this, [this] {
        m_registerAnother = true;
        rebuild();
    });
    column->addWidget(another);
    m_pendingSlot->addWidget(m_pending);
}

QWidget* RestaurantOnboarding::pendingOffers(const PartnerOrg& org, const OfferStrings& strings,
                                             const PlanPalette& palette, QWidget* parent)
{
    const QString lang = strings.languageCode();
    const QColor error = vm(this).error;
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("onb-offers-") + org.id);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const QString id = org.id;
    const bool changing = m_changingOfferFor == id;
    if (changing) {
        column->addWidget(PlanText::make(section, strings.t(u"pickTitle"), palette.text, lang, VmTextRole::titleMedium,
                                         true, QString::fromLatin1(offerPickTitleKey)));
        column->addWidget(new OfferWelcomeView(
            m_catalog, strings, palette, false, [this, id](const QString& code) { changeOffer(id, code); }, section));
        auto* cancel = AuthWidgetStyle::button(offerCancelKey, "text", section);
        cancel->setText(strings.t(u"cancel"));
        connect(cancel, &QPushButton::clicked, this, [this] {
            m_changingOfferFor.reset();
            rebuild();
        });
        column->addWidget(cancel, 0, Qt::AlignHCenter);
    } else if (!m_requests.value(id)) {
        auto* request = AuthWidgetStyle::button(requestOfferKey, "outlined", section);
        request->setText(strings.t(u"requestOffer"));
        request->setIcon(Icons::icon(IconName::tag, palette.accent));
        connect(request, &QPushButton::clicked, this, [this, id] {
            m_changingOfferFor = id;
            rebuild();
        });
        column->addWidget(request);
    } else {
        column->addWidget(new OfferRequestCard(
            *m_requests.value(id), strings, palette, error,
            [self = QPointer<RestaurantOnboarding>(this), id] {
                if (!self)
                    return;
                self->m_changingOfferFor = id;
                self->rebuild();
            },
            section));
    }
    if (m_offerError && changing) {
        column->addWidget(PlanText::make(section, *m_offerError, error, lang, VmTextRole::bodyMedium, false,
                                         QString::fromLatin1(offerErrorKey)));
    }
    return section;
}

} // namespace velmora
