#include "velmora_plans/ui/restaurant_onboarding.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/l10n/onboarding_texts.h"
#include "velmora_plans/ui/onboarding_form.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_restaurant/shop/ui/pick_restaurant_place.h"
#include "velmora_restaurant/shop/ui/restaurant_location_card.h"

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
    m_loadErrorText = new QLabel(m_loadError);
    m_loadErrorText->setObjectName(loadErrorKey);
    m_loadErrorText->setWordWrap(true);
    m_loadErrorText->setAlignment(Qt::AlignHCenter);
    m_retry = WidgetStyle::button(retryKey, "outlined", m_loadError);
    connect(m_retry, &QPushButton::clicked, this, &RestaurantOnboarding::load);
    errorLayout->addWidget(m_loadErrorText);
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
    m_cancel = WidgetStyle::button(cancelKey, "text", m_registration);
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

    m_logout = WidgetStyle::button(logoutKey, "text", column);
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

} // namespace velmora
