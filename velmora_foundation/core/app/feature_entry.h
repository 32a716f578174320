#pragma once

#include "velmora_foundation/core/app/feature_object.h"
#include "velmora_foundation/core/app/home_tab.h"
#include "velmora_foundation/core/app/object_set.h"
#include "velmora_foundation/core/restaurant/permissions.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace velmora {

class AlertSound;
class ApiClient;
class Clock;
class LocaleController;
class Preferences;
class TokenStore;
struct UiText;

// What the features share from the session's first moment, before the restaurant is known: what
// they make then (the board that finds the restaurant, what the home shows while it loads) is there
// for the whole session.
struct FeatureBeginning
{
    // The run's API objects, the run's alert platform, and the periods a test gives.
    const ObjectSet& services;
    // The controllers of this restaurant: the session's own, and what the features listed before made.
    ObjectSet& controllers;
    Preferences& preferences;
    const Clock& clock;
    // The restaurant the user chose; empty: the user's first active one.
    QString selectedRestaurantId{};
    // Runs `go` once every feature has begun and the shell has joined their pieces to its own: a
    // controller that polls starts there, so that no answer of its comes before anyone hears it.
    std::function<void(std::function<void()> go)> thenStart{};
};

// What the features of one restaurant share while its session lives.
struct FeatureSession
{
    QString restaurantId{};
    Permissions can;
    // The run's API objects, the run's alert platform, and the periods a test shortens.
    const ObjectSet& services;
    // The controllers of this restaurant: those of the session, those every feature made as it began,
    // and those of the features listed before.
    ObjectSet& controllers;
    LocaleController& locale;
    Preferences& preferences;
    const Clock& clock;
    // The packaged tones; none in runs without sound.
    AlertSound* sound{nullptr};
    // Where this computer keeps what waits for the platform (the counter's operations); empty:
    // nowhere, and no feature that needs it.
    QString dataFolder{};
    // Tells the home that something it shows of the feature changed (a tab, a badge).
    std::function<void()> changed{};
    // Tells the home that a feature stored another user's session in place of the signed-in one
    // (an employee's PIN switch): the home closes what it opened and the sign-in takes the stored
    // session, which builds a new home. Nothing of this session may go on working meanwhile.
    std::function<void()> sessionReplaced{};
    // Holds a load until the home's first page is on screen; none: nothing to wait for.
    std::function<void(std::function<void()> load)> holdUntilFirstPage{};
    // The restaurant's name as the platform gives it now (the head of a printed document).
    std::function<QString()> restaurantDisplayName{};

    // Runs `load` (the first answers of what the home's first page does not show: another tab's
    // data) once that page is on screen, so that they do not compete with it; at once when it
    // already is, or when there is no home to wait for. It never runs after the session ended.
    void afterFirstPage(std::function<void()> load) const
    {
        if (holdUntilFirstPage)
            holdUntilFirstPage(std::move(load));
        else
            load();
    }
};

// What the home gives the pages, banners and tiles it makes from the entries.
struct HomeContext
{
    FeatureSession& session;
    // The home: the pages a tile or a page opens are pushed over it.
    QWidget* home{nullptr};
    // The restaurant's name in the interface language, now.
    std::function<QString()> restaurantName{};
    // Makes a tab current (refreshing what it shows).
    std::function<void(HomeTab)> select{};
    // Opens the restaurant switcher; none while the user works in one restaurant only.
    std::function<void()> switchRestaurant{};
    // `page`, or the locked view of `feature` in its place while the plan locks it (`page` is then
    // discarded).
    std::function<QWidget*(const QString& feature, QWidget* page)> gated{};
};

// What the home tells a tab's page of itself now. The home keeps the room of its floating
// navigation itself: a page ends above it.
struct PageLayout
{
    QString restaurantName{};
};

// What decides whether the navigation shows a tab.
struct TabFit
{
    // The navigation is the sidebar of a wide window, not the bar of a narrow one.
    bool wide{false};
    Permissions can;
    // The feature has something to show there now (its tab's shows()).
    bool offered{false};
};

// One tab a feature adds to the home.
struct FeatureTab
{
    HomeTab tab{};
    // The item's label.
    const UiText* label{nullptr};
    // The tab's place in the narrow window's navigation bar, and in the wide one's sidebar: lower
    // first.
    int rank{0};
    int sideRank{0};
    // Whether the navigation shows the tab to this user at this width; none: always.
    std::function<bool(const TabFit& fit)> fits{};
    // The plan's name of the feature that locks the page; empty: never locked.
    QString planFeature{};
    // Whether the feature has something to show there now (fits() still decides by role and width).
    std::function<bool(const ObjectSet& controllers)> shows{};
    // The count on the tab's item; none: no badge.
    std::function<int(const ObjectSet& controllers)> badge{};
    // The page, or nullptr when this restaurant has nothing to show there; made when the tab is
    // first shown.
    std::function<QWidget*(HomeContext& home, QWidget* parent)> page{};
    // Run when the user selects the tab: what it shows is refreshed.
    std::function<void(const ObjectSet& controllers)> refresh{};
    // Told whether the tab is the one on screen, when the home starts and whenever that changes:
    // what only its page shows is polled while it is. None: its controllers poll as they started.
    std::function<void(const ObjectSet& controllers, bool shown)> watch{};
    // Gives the page the home's layout after each rebuild.
    std::function<void(HomeContext& home, QWidget* page, const PageLayout& layout)> relayout{};
};

// A strip a feature adds to the home's banner column (above the urgent-order bar).
struct FeatureBanner
{
    // The strip's place in the column: lower first.
    int rank{0};
    // The strip, or nullptr when it does not apply to this restaurant or user.
    std::function<QWidget*(HomeContext& home, QWidget* parent)> make{};
    // Told the current tab after each rebuild.
    std::function<void(HomeContext& home, QWidget* banner, HomeTab current)> follow{};
    // Whether what the strip shows at start is known (its first answer came, or failed). The home
    // shows its first page once every strip has settled, or after a short bound: a strip that
    // comes later would push that page down. None: settled from the start.
    std::function<bool(HomeContext& home)> settled{};
    // The strip tells that the restaurant cannot receive orders (the plan's lock): it comes in front
    // and shows whole at once, even while the user's pointer holds the page.
    bool atOnce{false};
};

// One entry a feature adds to the home's More page.
struct FeatureTile
{
    // The entry's place in the list: lower first.
    int rank{0};
    // The test key of the row.
    const char* key{""};
    // An IconName.
    int icon{0};
    const UiText* title{nullptr};
    // Whether this user has the entry in this restaurant.
    std::function<bool(const FeatureSession& session)> shows{};
    std::function<void(HomeContext& home)> open{};
};

// What a feature package gives the shell: its API objects, the controllers it makes for one
// restaurant, its tabs, banners and More entries. The shell lists the entries in a fixed order;
// each feature finds what those before it made, as its declared reads say (checked at start).
struct FeatureEntry
{
    const char* name{""};
    // What its makeApis adds to the services and its start to the controllers (some of them only for
    // some users or restaurants).
    QList<FeatureObject> makes{};
    // What it finds that the shell or another feature makes.
    QList<FeatureObject> reads{};
    // Makes the feature's API objects over the client, once in a run.
    std::function<void(ApiClient& api, TokenStore& tokens, ObjectSet& services)> makeApis{};
    // Makes what must exist from the session's first moment (declared madeAtBegin()), before the
    // restaurant is known. Every feature begins, in the list's order, before any starts.
    std::function<void(FeatureBeginning& session)> begin{};
    // Makes and starts its controllers for one restaurant once the restaurant is known. Everything
    // the features made is disposed of, and destroyed, in the reverse order of its making.
    std::function<void(FeatureSession& session)> start{};
    QList<FeatureTab> tabs{};
    QList<FeatureBanner> banners{};
    QList<FeatureTile> tiles{};
};

} // namespace velmora
