/*
 * Takes a signed-in user through registration and review until a home can open. The timers and
 * load() lead to doLoad(), which ends in one of three ways: a failure, which may arm a retry or
 * open the home offline; an active organization, which ends loading for good; or a full set of
 * organizations, catalog and requests, stored together. Registration and offer changes run in
 * coroutines of their own and write into the same members. Since other work can run during each
 * wait, the coroutines test the QPointer, and doLoad() also m_activeFound, before they store
 * results.
 */
#include "velmora_plans/state/onboarding_controller.h"

#include "velmora_plans/domain/wilaya.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/kept_answers.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/domain/plans_log_tag.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_restaurant/shop/state/restaurant_location_controller.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace velmora {

namespace {
}

OnboardingController::OnboardingController(OnboardingApi& api, LocationApi& location, Timing timing, QObject* parent)
    : QObject{parent}, m_api{api}, m_location{location}, m_timing{timing}, m_retryTimer{new QTimer(this)}
{
    // The next try lands on the second with the screen's countdown.
    prepareOnTheSecond(*m_retryTimer);
    // Connected to tryNow() and not to load(): load() sets m_failedTries back to 0, which would
    // keep the waits from growing.
    connect(m_retryTimer, &QTimer::timeout, this, &OnboardingController::tryNow);
}

OnboardingController::OnboardingController(OnboardingApi& api, LocationApi& location, QObject* parent)
    : OnboardingController(api, location, Timing{}, parent)
{
}

OnboardingController::~OnboardingController()
{
    // Null until a first good load has started the polling.
    if (m_reloadTimer)
        m_reloadTimer->stop();
    m_retryTimer->stop();
}

std::unique_ptr<RestaurantLocationController> OnboardingController::locationOf(const QString& organizationId) const
{
    return std::make_unique<RestaurantLocationController>(m_location, organizationId);
}

const Clock& OnboardingController::clock() const
{
    return m_timing.clock ? *m_timing.clock : Clock::system();
}

QList<PartnerOrg> OnboardingController::waiting() const
{
    QList<PartnerOrg> found;
    // Before the first good load there is no list, and the result is empty.
    for (const PartnerOrg& org : m_orgs.value_or(QList<PartnerOrg>{})) {
        if (!org.isActive())
            found.append(org);
    }
    return found;
}

bool OnboardingController::isPolling() const
{
    return m_reloadTimer && m_reloadTimer->isActive();
}

int OnboardingController::secondsToNextTry() const
{
    return m_nextTryAt ? secondsLeft(*m_nextTryAt, clock().now()) : 0;
}

bool OnboardingController::showsRegistration() const
{
    // False until a good load, so the form does not show before the organizations are known.
    return m_orgs && (m_registerAnother || waiting().isEmpty());
}

// ---- loading ----

void OnboardingController::load()
{
    if (m_activeFound)
        return;
    // Someone asked: the line may be back, so the next failure waits the shortest again.
    m_failedTries = 0;
    tryNow();
}

void OnboardingController::tryNow()
{
    // Noted before the reset below, because changed() is needed just when a countdown was showing.
    const bool waited = m_nextTryAt.has_value();
    m_retryTimer->stop();
    // Cleared before the launch, so that a due time set by the new load is not wiped.
    m_nextTryAt.reset();
    launchTask(doLoad(), kPlansLogTag, this);
    // The countdown gives way to the try.
    if (waited)
        emit changed();
}

QCoro::Task<> OnboardingController::doLoad()
{
    const QPointer<OnboardingController> self(this);
    QList<PartnerOrg> orgs;
    // The status of a failed read; -1 for an answer of the wrong shape.
    std::optional<int> failure;
    try {
        auto reading = m_api.myRestaurants();
        orgs = co_await std::move(reading);
    } catch (const ApiException& error) {
        failure = error.status();
    } catch (...) {
        failure = -1;
    }
    if (failure) {
        // Also an answer of the wrong shape: the error view keeps its Retry. A running timer goes on.
        if (!self || m_activeFound)
            co_return;
        m_loadFailed = true;
        scheduleRetry();
        // Tried only while no load has been good and no offline home is open, and for statuses
        // that KeptAnswers counts as unanswered. A refusal by the platform therefore does not open
        // the home.
        if (!m_orgs && !m_openedOffline && KeptAnswers::unanswered(*failure)) {
            auto recalling = m_api.knownRestaurants();
            const std::optional<QList<RestaurantRef>> known = co_await std::move(recalling);
            if (!self)
                co_return;
            // A restaurant the platform last gave opens the home while the platform is silent.
            if (known && !known->isEmpty() && !m_orgs && !m_activeFound && !m_openedOffline)
                m_openedOffline = *known;
        }
        emit changed();
        co_return;
    }
    if (!self || m_activeFound)
        co_return;
    if (std::any_of(orgs.cbegin(), orgs.cend(), [](const PartnerOrg& org) { return org.isActive(); })) {
        if (m_reloadTimer)
            m_reloadTimer->stop();
        stopRetrying();
        // Set before the wait below, so that other loads still running stop at their own checks.
        // It also keeps showsHome() true while the exchange empties m_openedOffline.
        m_activeFound = true;
        if (const std::optional<QList<RestaurantRef>> openedOn = std::exchange(m_openedOffline, std::nullopt)) {
            // The home opened offline works on the restaurants and roles it was given then: when the
            // platform now gives others, it opens again on the platform's.
            auto recalling = m_api.knownRestaurants();
            const std::optional<QList<RestaurantRef>> now = co_await std::move(recalling);
            if (!self)
                co_return;
            // Having no known restaurants now also counts as a difference. For example, a home
            // opened on two restaurants, with one known now, takes m_homeGeneration from 0 to 1.
            if (now != openedOn)
                ++m_homeGeneration;
        }
        emit changed();
        co_return;
    }
    // The platform opens no home now: the one opened offline closes.
    m_openedOffline.reset();

    // Starts as a copy of the current catalog, so a failed read leaves a usable value and does not
    // fail the load.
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
    // With an inactive catalog the hash stays empty, and storing it below drops the requests held
    // so far.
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
                // One failed read keeps what was known for this organization, or an empty request
                // if nothing was, and the loop goes on with the others.
                requests.insert(org.id, m_requests.value(org.id));
            }
        }
    }
    if (!self || m_activeFound)
        co_return;

    // Stored without a wait in between, so a reader does not see organizations of one load beside
    // requests of another. From here on m_orgs has a value, which turns scheduleRetry() off.
    m_orgs = orgs;
    m_catalog = catalog;
    m_requests = requests;
    m_loadFailed = false;
    stopRetrying();
    startPolling();
    emit changed();
}

void OnboardingController::startPolling()
{
    // Started by the first good load, and only once.
    if (m_reloadTimer)
        return;
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setInterval(m_timing.pollInterval);
    // load() clears m_failedTries at each tick, which does no harm: once m_orgs is set, a failure
    // no longer arms the retry timer.
    connect(m_reloadTimer, &QTimer::timeout, this, &OnboardingController::load);
    m_reloadTimer->start();
}

void OnboardingController::scheduleRetry()
{
    // Once a load was good, the reload timer tries again by itself.
    if (m_orgs)
        return;
    // Counted before the wait is looked up, so the first failure asks for try 1. With the default
    // timing the third failure in a row gives 8 s, before onTheSecond() adjusts it.
    ++m_failedTries;
    const std::chrono::milliseconds wait = onTheSecond(m_timing.retry.after(m_failedTries));
    // Starting a running timer restarts it, so when two loads fail one after the other, a single
    // try waits, timed from the later failure. The due time below uses the same wait to keep the
    // countdown in step.
    m_retryTimer->start(wait);
    m_nextTryAt = clock().now().addMSecs(wait.count());
}

void OnboardingController::stopRetrying()
{
    m_retryTimer->stop();
    m_nextTryAt.reset();
    // Emits nothing; doLoad() announces the change when it is done.
    m_failedTries = 0;
}

// ---- registration ----

void OnboardingController::setRegisterAnother(bool on)
{
    m_registerAnother = on;
    emit changed();
}

void OnboardingController::chooseOffer(const QString& code)
{
    m_chosenOffer = code;
    emit changed();
}

void OnboardingController::clearChosenOffer()
{
    m_chosenOffer.reset();
    emit changed();
}

void OnboardingController::chooseWilaya(const QString& code)
{
    m_wilayaCode = code;
    emit changed();
}

bool OnboardingController::placeSeemsOutsideWilaya() const
{
    const Wilaya* wilaya = m_wilayaCode ? Wilaya::byCode(*m_wilayaCode) : nullptr;
    // False as well when no wilaya or place is chosen or the code is unknown, so the warning needs
    // both.
    return wilaya && m_pickedPlace && wilaya->seemsOutside(m_pickedPlace->latitude, m_pickedPlace->longitude);
}

std::optional<std::pair<double, double>> OnboardingController::wilayaCentre() const
{
    const Wilaya* wilaya = m_wilayaCode ? Wilaya::byCode(*m_wilayaCode) : nullptr;
    if (!wilaya)
        return std::nullopt;
    // Latitude first, then longitude.
    return std::pair{wilaya->latitude, wilaya->longitude};
}

void OnboardingController::setPickedPlace(const GeoPlace& place)
{
    m_pickedPlace = place;
    emit changed();
}

void OnboardingController::clearLocationFailed()
{
    m_locationFailed = false;
    emit changed();
}

void OnboardingController::submit(const QString& name)
{
    // The trimmed name is both checked and sent: " Ab " goes out as "Ab", while " A " has size 1
    // and is refused.
    const QString trimmed = name.trimmed();
    // The name is checked first.
    if (trimmed.size() < 2) {
        m_formError = FormError::nameTooShort;
        emit changed();
        return;
    }
    if (!m_wilayaCode) {
        m_formError = FormError::chooseWilaya;
        emit changed();
        return;
    }
    m_registering = true;
    m_formError = FormError::none;
    emit changed();
    // The choices are passed by value, so editing the form during the sending does not alter this
    // registration. An offer chosen earlier is left out if the catalog is no longer active.
    launchTask(doSubmit(trimmed, m_catalog.active() ? m_chosenOffer : std::nullopt, *m_wilayaCode, m_pickedPlace),
               kPlansLogTag, this);
}

QCoro::Task<> OnboardingController::doSubmit(QString name, std::optional<QString> offer, QString wilayaCode,
                                             std::optional<GeoPlace> place)
{
    const QPointer<OnboardingController> self(this);
    // The APIs outlive the controller: the place of a created restaurant is saved even if the
    // onboarding closes meanwhile.
    OnboardingApi& api = m_api;
    LocationApi& location = m_location;
    PartnerOrg created;
    try {
        auto registering = api.registerRestaurant(name, offer, wilayaCode);
        created = co_await std::move(registering);
    } catch (const ApiException& error) {
        if (!self)
            co_return;
        m_registering = false;
        // The code is looked at before the status: TOO_MANY_PENDING gives tooManyPending whatever
        // its status, another error with status 500 gives registerFailed, and status 0 gives
        // unreachable. The choices are kept in each case, so the user can submit again.
        m_formError = error.code() == u"TOO_MANY_PENDING" ? FormError::tooManyPending
                      : error.status() != 0               ? FormError::registerFailed
                                                          : FormError::unreachable;
        emit changed();
        co_return;
    } catch (...) {
        // The platform answered something this program cannot read: the registration may or may not
        // exist, and the next load shows which.
        if (!self)
            co_return;
        m_registering = false;
        m_formError = FormError::registerFailed;
        emit changed();
        co_return;
    }

    bool placeFailed = false;
    // self is not tested before this step: it works on the local references and the coroutine's
    // own copy of the place.
    if (place) {
        try {
            auto saving = location.set(created.id, *place);
            co_await std::move(saving);
        } catch (...) {
            // The registration stands; the note asks for the place from the location card.
            placeFailed = true;
        }
    }
    if (!self)
        co_return;
    m_registering = false;
    m_registerAnother = false;
    m_chosenOffer.reset();
    m_wilayaCode.reset();
    m_pickedPlace.reset();
    // Also clears the note of an earlier registration when this place was saved or none was
    // picked.
    m_locationFailed = placeFailed;
    emit registered();
    emit changed();
    // Shows the new organization without waiting for the next poll. doLoad() guards itself against
    // the controller's end, and nothing here touches a member afterwards.
    auto reloading = doLoad();
    co_await std::move(reloading);
}

// ---- offer requests ----

void OnboardingController::setChangingOfferFor(std::optional<QString> organizationId)
{
    m_changingOfferFor = std::move(organizationId);
    emit changed();
}

void OnboardingController::changeOffer(const QString& organizationId, const QString& code)
{
    m_offerError = OfferError::none;
    emit changed();
    launchTask(doChangeOffer(organizationId, code), kPlansLogTag, this);
}

QCoro::Task<> OnboardingController::doChangeOffer(QString organizationId, QString code)
{
    const QPointer<OnboardingController> self(this);
    try {
        auto sending = m_api.request(organizationId, code);
        const OfferRequest request = co_await std::move(sending);
        if (!self)
            co_return;
        // Replaces this organization's entry alone; the next complete load replaces the whole
        // hash.
        m_requests.insert(organizationId, request);
        // The picker closes on success alone, so after a failure it stays open for another
        // attempt.
        m_changingOfferFor.reset();
    } catch (const ApiException& error) {
        if (!self)
            co_return;
        m_offerError = error.code() == u"PLANS_DISABLED" ? OfferError::disabled : OfferError::sendError;
    } catch (...) {
        if (!self)
            co_return;
        m_offerError = OfferError::sendError;
    }
    emit changed();
}

} // namespace velmora
