/*
 * Hosts the onboarding column and the home in one layout and swaps between them. The controller
 * holds the state and its changed signal leads to rebuild; rarely needed parts of the column are
 * built by the ensure methods on first use and put in slots reserved for them. showHome puts the
 * home in place and hides or drops the column, closeHome brings the column back if it is still
 * there. The place picker runs as a coroutine and reports its result to the controller.
 */
#include "velmora_plans/ui/restaurant_onboarding.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/domain/plans_log_tag.h"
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

constexpr int kRestaurantOnboardingMaxWidth = 560;

} // namespace

RestaurantOnboarding::RestaurantOnboarding(std::unique_ptr<OnboardingController> controller, LocaleController& locale,
                                           HomeBuilder home, std::function<void()> onLogout, QWidget* parent)
    : QWidget(parent), m_locale(locale), m_homeBuilder(std::move(home)), m_onLogout(std::move(onLogout)),
      m_controller(adoptChild(std::move(controller), this))
{
    setObjectName(QStringLiteral("restaurant-onboarding"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    auto* column = new QWidget;
    column->setMaximumWidth(kRestaurantOnboardingMaxWidth);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(24, 24, 24, 24);
    columnLayout->setSpacing(14);

    m_spinner = new ProgressSpinner(36, 3.5, column);
    m_spinner->setObjectName(spinnerKey);
    columnLayout->addWidget(m_spinner, 0, Qt::AlignHCenter);

    // The load error is made the first time a load fails: a start whose first answer comes (every
    // start of an existing restaurant) never sees it.
    m_loadErrorSlot = new QVBoxLayout;
    m_loadErrorSlot->setContentsMargins(0, 0, 0, 0);
    columnLayout->addLayout(m_loadErrorSlot);

    // The registration form is made the first time it shows: a restaurant that already exists (every
    // start after the first) never sees it.
    m_registrationSlot = new QVBoxLayout;
    m_registrationSlot->setContentsMargins(0, 0, 0, 0);
    columnLayout->addLayout(m_registrationSlot);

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

    // Centres the column. It has all the stretch, so it grows first, up to its maximum width, and
    // the two side stretches share what is left: on a page 1000 wide the column takes 560 and each
    // side 220.
    auto* page = new QWidget;
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addStretch();
    pageLayout->addWidget(column, 100);
    pageLayout->addStretch();

    m_scroll = fittedScroll(this);
    m_scroll->setObjectName(listKey);
    m_scroll->setWidget(page);
    m_layout->addWidget(m_scroll);

    // A desktop has no pull to refresh: F5 reloads, in every state.
    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    // The key works while the focus is in this widget or one of its children, not elsewhere in the
    // window.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, m_controller, &OnboardingController::load);

    // The order matters: signals are connected and the first state is drawn before load() is
    // called, so a change reported during that very call already reaches a complete widget.
    connect(m_controller, &OnboardingController::changed, this, &RestaurantOnboarding::rebuild);
    followLanguageAndTheme(this, &m_locale, &RestaurantOnboarding::rebuild);
    rebuild();
    m_controller->load();
}

RestaurantOnboarding::~RestaurantOnboarding() = default;

QString RestaurantOnboarding::language() const
{
    return m_locale.locale();
}

// Safe to call repeatedly: m_loadError doubles as the mark that the part exists, and the
// connections are made only once.
void RestaurantOnboarding::ensureLoadError()
{
    if (m_loadError)
        return;
    m_loadError = new QWidget;
    auto* errorLayout = new QVBoxLayout(m_loadError);
    errorLayout->setContentsMargins(0, 24, 0, 0);
    errorLayout->setSpacing(12);
    m_loadErrorText = WidgetStyle::label(m_loadError, loadErrorKey);
    m_loadErrorText->setAlignment(Qt::AlignHCenter);
    m_nextTry = WidgetStyle::label(m_loadError, nextTryKey);
    m_nextTry->setAlignment(Qt::AlignHCenter);
    // Ticks once a second so that showNextTry can keep the time to the next attempt current.
    m_countdown = new SecondTimer(std::chrono::seconds(1), this);
    connect(m_countdown, &SecondTimer::timeout, this, &RestaurantOnboarding::showNextTry);
    m_retry = WidgetStyle::button(retryKey, "outlined", m_loadError);
    connect(m_retry, &QPushButton::clicked, m_controller, &OnboardingController::load);
    errorLayout->addWidget(m_loadErrorText);
    errorLayout->addWidget(m_nextTry);
    errorLayout->addWidget(m_retry, 0, Qt::AlignHCenter);
    // The widget was made without a parent; adding it to the slot gives it the column as parent,
    // which then owns it.
    m_loadErrorSlot->addWidget(m_loadError);
}

// Builds the form once and wires it both ways: its requests go to the controller, and the
// controller's registered signal clears the name. Building it a second time would double every
// connection, so that one press would submit twice.
void RestaurantOnboarding::ensureRegistration()
{
    if (m_registration)
        return;
    m_registration = new QWidget;
    auto* registration = new QVBoxLayout(m_registration);
    registration->setContentsMargins(0, 0, 0, 0);
    registration->setSpacing(12);
    m_pickerSlot = new QVBoxLayout;
    m_pickerSlot->setContentsMargins(0, 0, 0, 0);
    registration->addLayout(m_pickerSlot);
    m_form = new OnboardingForm(m_registration);
    registration->addWidget(m_form);
    m_cancel = WidgetStyle::button(cancelKey, "text", m_registration);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_controller->setRegisterAnother(false); });
    registration->addWidget(m_cancel, 0, Qt::AlignHCenter);
    m_registrationSlot->addWidget(m_registration);

    // The name is read from the form only at the moment of sending.
    connect(m_form, &OnboardingForm::submitRequested, this, [this] { m_controller->submit(m_form->name()); });
    connect(m_form, &OnboardingForm::pickPlaceRequested, this, &RestaurantOnboarding::pickPlace);
    connect(m_form, &OnboardingForm::changeOfferRequested, m_controller, &OnboardingController::clearChosenOffer);
    connect(m_form, &OnboardingForm::wilayaChosen, m_controller, &OnboardingController::chooseWilaya);
    connect(m_controller, &OnboardingController::registered, m_form, &OnboardingForm::clearName);
}

void RestaurantOnboarding::showHome()
{
    const int generation = m_controller->homeGeneration();
    // The home is rebuilt only when there is none or the controller's generation has moved on.
    // With a home of generation 1, another call at 1 keeps it and whatever the user has open in
    // it; a call at 2 retires it and builds a new one.
    if (!m_home || generation != m_homeGeneration) {
        retire(m_home);
        m_homeGeneration = generation;
        // Without a builder an empty widget is used, so the layout always gets something to hold.
        m_home = m_homeBuilder ? m_homeBuilder(this) : new QWidget(this);
        m_layout->addWidget(m_home);
    }
    // A home opened offline may still give way to the onboarding, which waits hidden; one the
    // platform opened stays for good.
    if (m_scroll && m_controller->activeFound()) {
        retire(m_scroll);
        // Cleared because both this method and closeHome test it to learn whether there is still
        // an onboarding to hide or show.
        m_scroll = nullptr;
    } else if (m_scroll) {
        m_scroll->hide();
    }
}

void RestaurantOnboarding::closeHome()
{
    if (!m_home)
        return;
    retire(m_home);
    // With the pointer cleared, the next showHome builds a new home even if the generation is
    // unchanged.
    m_home = nullptr;
    if (m_scroll)
        m_scroll->show();
}

void RestaurantOnboarding::pickPlace()
{
    // A first pick opens on the chosen wilaya.
    launchTask(doPickPlace(m_controller->pickedPlace(), m_controller->wilayaCentre(), language()), kPlansLogTag, this);
}

// The place, the centre and the language are taken by value, so they stay valid in the coroutine
// while the picker is open.
QCoro::Task<> RestaurantOnboarding::doPickPlace(std::optional<GeoPlace> current,
                                                std::optional<std::pair<double, double>> centre, QString languageCode)
{
    // This widget may be destroyed while the picker is open. After the wait `self` has to be
    // checked before any member is touched, m_controller included.
    const QPointer<RestaurantOnboarding> self(this);
    LocationApi& location = m_controller->location();
    auto picking = pickRestaurantPlace(this, location, std::move(current), languageCode, centre);
    const std::optional<GeoPlace> place = co_await std::move(picking);
    // A cancelled picker changes nothing; nothing is sent before the registration.
    if (!self || !place)
        co_return;
    m_controller->setPickedPlace(*place);
}

} // namespace velmora
