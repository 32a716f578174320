#include "velmora_plans/ui/restaurant_onboarding.h"

#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/l10n/onboarding_texts.h"
#include "velmora_plans/ui/offer_request_card.h"
#include "velmora_plans/ui/offer_welcome_view.h"
#include "velmora_plans/ui/onboarding_form.h"
#include "velmora_plans/ui/plan_palette.h"
#include "velmora_plans/ui/plan_text.h"
#include "velmora_plans/ui/registration_status_card.h"
#include "velmora_restaurant/data/api_exception.h"
#include "velmora_restaurant/data/launch_task.h"
#include "velmora_restaurant/data/location_api.h"
#include "velmora_restaurant/l10n/locale_controller.h"
#include "velmora_restaurant/theme/vm_theme_context.h"
#include "velmora_restaurant/ui/bidi_text.h"
#include "velmora_restaurant/ui/line_icons.h"
#include "velmora_restaurant/ui/location/pick_restaurant_place.h"
#include "velmora_restaurant/ui/location/restaurant_location_card.h"
#include "velmora_restaurant/ui/progress_spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

const QString kTag = QStringLiteral("[onboarding]");
constexpr int kMaxWidth = 560;

QPushButton* textButton(const char* key, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(key));
    button->setProperty("vmKind", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* outlinedButton(const char* key, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(key));
    button->setProperty("vmKind", QStringLiteral("outlined"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void retire(QWidget* widget)
{
    // Views are replaced from inside their own buttons' clicks: they go once the event is over.
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}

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

RestaurantOnboarding::RestaurantOnboarding(OnboardingApi& api, LocaleController& locale, HomeBuilder home,
                                           std::function<void()> onLogout, std::chrono::milliseconds pollInterval,
                                           QWidget* parent)
    : QWidget(parent), m_api(api), m_locale(locale), m_homeBuilder(std::move(home)), m_onLogout(std::move(onLogout)),
      m_pollInterval(pollInterval)
{
    setObjectName(QStringLiteral("restaurant-onboarding"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    auto* column = new QWidget;
    column->setMaximumWidth(kMaxWidth);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(24, 24, 24, 24);
    columnLayout->setSpacing(14);

    m_spinner = new ProgressSpinner(36, 3.5, column);
    m_spinner->setObjectName(spinnerKey);
    columnLayout->addWidget(m_spinner, 0, Qt::AlignHCenter);

    m_loadError = new QWidget(column);
    auto* errorLayout = new QVBoxLayout(m_loadError);
    errorLayout->setContentsMargins(0, 24, 0, 0);
    errorLayout->setSpacing(12);
    auto* errorText = new QLabel(m_loadError);
    errorText->setObjectName(loadErrorKey);
    errorText->setWordWrap(true);
    errorText->setAlignment(Qt::AlignHCenter);
    m_loadErrorText = errorText;
    m_retry = outlinedButton(retryKey, m_loadError);
    connect(m_retry, &QPushButton::clicked, this, &RestaurantOnboarding::load);
    errorLayout->addWidget(errorText);
    errorLayout->addWidget(m_retry, 0, Qt::AlignHCenter);
    columnLayout->addWidget(m_loadError);

    m_registration = new QWidget(column);
    auto* registration = new QVBoxLayout(m_registration);
    registration->setContentsMargins(0, 0, 0, 0);
    registration->setSpacing(12);
    m_pickerSlot = new QVBoxLayout;
    m_pickerSlot->setContentsMargins(0, 0, 0, 0);
    registration->addLayout(m_pickerSlot);
    m_form = new OnboardingForm(m_registration);
    registration->addWidget(m_form);
    m_cancel = textButton(cancelKey, m_registration);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_registerAnother = false;
        rebuild();
    });
    registration->addWidget(m_cancel, 0, Qt::AlignHCenter);
    columnLayout->addWidget(m_registration);

    connect(m_form, &OnboardingForm::submitRequested, this, &RestaurantOnboarding::submit);
    connect(m_form, &OnboardingForm::pickPlaceRequested, this, &RestaurantOnboarding::pickPlace);
    connect(m_form, &OnboardingForm::changeOfferRequested, this, [this] {
        m_chosenOffer.reset();
        rebuild();
    });
    connect(m_form, &OnboardingForm::wilayaChosen, this, [this](const QString& code) {
        m_wilayaCode = code;
        rebuild();
    });

    m_pendingSlot = new QVBoxLayout;
    m_pendingSlot->setContentsMargins(0, 0, 0, 0);
    columnLayout->addLayout(m_pendingSlot);

    m_logout = textButton(logoutKey, column);
    connect(m_logout, &QPushButton::clicked, this, [this] {
        if (m_onLogout)
            m_onLogout();
    });
    columnLayout->addWidget(m_logout, 0, Qt::AlignHCenter);
    columnLayout->addStretch();

    auto* page = new QWidget;
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addStretch();
    pageLayout->addWidget(column, 100);
    pageLayout->addStretch();

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(listKey);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(page);
    m_layout->addWidget(m_scroll);

    // A desktop has no pull to refresh: F5 reloads, in every state.
    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, &RestaurantOnboarding::load);

    connect(&m_locale, &LocaleController::changed, this, &RestaurantOnboarding::rebuild);
    if (VmThemeContext* theme = VmThemeContext::active())
        connect(theme, &VmThemeContext::changed, this, &RestaurantOnboarding::rebuild);
    rebuild();
    load();
}

RestaurantOnboarding::~RestaurantOnboarding()
{
    if (m_reloadTimer)
        m_reloadTimer->stop();
}

bool RestaurantOnboarding::isPolling() const
{
    return m_reloadTimer && m_reloadTimer->isActive();
}

QString RestaurantOnboarding::language() const
{
    return m_locale.locale();
}

QList<PartnerOrg> RestaurantOnboarding::waiting() const
{
    QList<PartnerOrg> found;
    for (const PartnerOrg& org : m_orgs.value_or(QList<PartnerOrg>{})) {
        if (!org.isActive())
            found.append(org);
    }
    return found;
}

// ---- loading ----

void RestaurantOnboarding::load()
{
    if (m_activeFound)
        return;
    launchTask(doLoad(), kTag, this);
}

QCoro::Task<> RestaurantOnboarding::doLoad()
{
    const QPointer<RestaurantOnboarding> self(this);
    QList<PartnerOrg> orgs;
    try {
        auto reading = m_api.myRestaurants();
        orgs = co_await std::move(reading);
    } catch (...) {
        // Also an answer of the wrong shape: the error view keeps its Retry.
        if (self && !m_activeFound) {
            m_loadFailed = true;
            rebuild();
        }
        co_return;
    }
    if (!self || m_activeFound)
        co_return;
    if (std::any_of(orgs.cbegin(), orgs.cend(), [](const PartnerOrg& org) { return org.isActive(); })) {
        if (m_reloadTimer)
            m_reloadTimer->stop();
        m_activeFound = true;
        showHome();
        co_return;
    }

    OfferCatalog catalog = m_catalog;
    try {
        auto reading = m_api.catalog();
        catalog = co_await std::move(reading);
    } catch (...) {
        // The previous catalog stays.
    }
    if (!self || m_activeFound)
        co_return;

    QHash<QString, std::optional<OfferRequest>> requests;
    if (catalog.active()) {
        for (const PartnerOrg& org : std::as_const(orgs)) {
            if (org.status != PartnerOrg::pendingReview)
                continue;
            try {
                auto reading = m_api.mine(org.id);
                const MyOfferRequest mine = co_await std::move(reading);
                if (!self)
                    co_return;
                requests.insert(org.id, mine.request);
            } catch (...) {
                if (!self)
                    co_return;
                requests.insert(org.id, m_requests.value(org.id));
            }
        }
    }
    if (!self || m_activeFound)
        co_return;

    m_orgs = orgs;
    m_catalog = catalog;
    m_requests = requests;
    m_loadFailed = false;
    if (!m_reloadTimer) {
        m_reloadTimer = new QTimer(this);
        m_reloadTimer->setInterval(m_pollInterval);
        connect(m_reloadTimer, &QTimer::timeout, this, &RestaurantOnboarding::load);
        m_reloadTimer->start();
    }
    rebuild();
}

void RestaurantOnboarding::showHome()
{
    retire(m_scroll);
    m_scroll = nullptr;
    m_home = m_homeBuilder ? m_homeBuilder(this) : new QWidget(this);
    m_layout->addWidget(m_home);
}

// ---- registration ----

void RestaurantOnboarding::submit()
{
    const QString name = m_form->name().trimmed();
    const QString lang = language();
    if (name.size() < 2) {
        m_formError = OnboardingTexts::nameTooShort.pick(lang);
        rebuild();
        return;
    }
    if (!m_wilayaCode) {
        m_formError = OnboardingTexts::chooseWilaya.pick(lang);
        rebuild();
        return;
    }
    m_registering = true;
    m_formError.reset();
    rebuild();
    launchTask(doSubmit(name, m_catalog.active() ? m_chosenOffer : std::nullopt, *m_wilayaCode, m_pickedPlace), kTag,
               this);
}

QCoro::Task<> RestaurantOnboarding::doSubmit(QString name, std::optional<QString> offer, QString wilayaCode,
                                             std::optional<GeoPlace> place)
{
    const QPointer<RestaurantOnboarding> self(this);
    // The API outlives the screen: the place of a created restaurant is saved even if the screen
    // closes meanwhile.
    OnboardingApi& api = m_api;
    PartnerOrg created;
    try {
        auto registering = api.registerRestaurant(name, offer, wilayaCode);
        created = co_await std::move(registering);
    } catch (const ApiException& error) {
        if (!self)
            co_return;
        const QString lang = language();
        m_registering = false;
        m_formError = error.code() == u"TOO_MANY_PENDING" ? OnboardingTexts::tooManyPending.pick(lang)
                      : error.status() != 0               ? OnboardingTexts::registerFailed.pick(lang)
                                                          : OnboardingTexts::unreachable.pick(lang);
        rebuild();
        co_return;
    } catch (...) {
        // The platform answered something this program cannot read: the registration may or may not
        // exist, and the next load shows which.
        if (!self)
            co_return;
        m_registering = false;
        m_formError = OnboardingTexts::registerFailed.pick(language());
        rebuild();
        co_return;
    }

    bool placeFailed = false;
    if (place) {
        try {
            auto saving = api.location().set(created.id, *place);
            co_await std::move(saving);
        } catch (...) {
            placeFailed = true;
        }
    }
    if (!self)
        co_return;
    m_form->clearName();
    m_registering = false;
    m_registerAnother = false;
    m_chosenOffer.reset();
    m_wilayaCode.reset();
    m_pickedPlace.reset();
    m_locationFailed = placeFailed;
    rebuild();
    auto reloading = doLoad();
    co_await std::move(reloading);
}

void RestaurantOnboarding::pickPlace()
{
    launchTask(doPickPlace(m_pickedPlace), kTag, this);
}

QCoro::Task<> RestaurantOnboarding::doPickPlace(std::optional<GeoPlace> current)
{
    const QPointer<RestaurantOnboarding> self(this);
    auto picking = pickRestaurantPlace(this, m_api.location(), std::move(current), language());
    const std::optional<GeoPlace> place = co_await std::move(picking);
    if (!self || !place)
        co_return;
    m_pickedPlace = place;
    rebuild();
}

// ---- offer requests ----

void RestaurantOnboarding::changeOffer(const QString& organizationId, const QString& code)
{
    m_offerError.reset();
    rebuild();
    launchTask(doChangeOffer(organizationId, code), kTag, this);
}

QCoro::Task<> RestaurantOnboarding::doChangeOffer(QString organizationId, QString code)
{
    const QPointer<RestaurantOnboarding> self(this);
    try {
        auto sending = m_api.request(organizationId, code);
        const OfferRequest request = co_await std::move(sending);
        if (!self)
            co_return;
        m_requests.insert(organizationId, request);
        m_changingOfferFor.reset();
    } catch (const ApiException& error) {
        if (!self)
            co_return;
        const OfferStrings strings = OfferStrings::of(language());
        m_offerError = error.code() == u"PLANS_DISABLED" ? strings.t(u"disabled") : strings.t(u"sendError");
    } catch (...) {
        if (!self)
            co_return;
        m_offerError = OfferStrings::of(language()).t(u"sendError");
    }
    rebuild();
}

// ---- what the screen shows ----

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
    auto* errorText = static_cast<QLabel*>(m_loadErrorText);
    errorText->setText(OnboardingTexts::unreachable.pick(lang));
    PlanText::style(errorText, colors.error, lang, VmTextRole::bodyLarge);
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
    auto* another = outlinedButton(registerAnotherKey, m_pending);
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
        auto* cancel = textButton(offerCancelKey, section);
        cancel->setText(strings.t(u"cancel"));
        connect(cancel, &QPushButton::clicked, this, [this] {
            m_changingOfferFor.reset();
            rebuild();
        });
        column->addWidget(cancel, 0, Qt::AlignHCenter);
    } else if (!m_requests.value(id)) {
        auto* request = outlinedButton(requestOfferKey, section);
        request->setText(strings.t(u"requestOffer"));
        request->setIcon(LineIcons::icon(LineIcons::Kind::tag, palette.accent, 18));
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
