#include "velmora_restaurant/shell/ui/home_screen.h"

#include "velmora_auth/state/auth_controller.h"
#include "velmora_foundation/core/app/feature_reading.h"
#include "velmora_foundation/core/restaurant/restaurant_selection.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/board_hold.h"
#include "velmora_foundation/ui/bottom_room.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/held_column.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/settle_layouts.h"
#include "velmora_foundation/ui/shown_page_stack.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_plans/ui/plans_entry.h"
#include "velmora_restaurant/orders/l10n/order_event_texts.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"
#include "velmora_restaurant/printing/state/print_worker.h"
#include "velmora_restaurant/printing/ui/thermal_print_io.h"
#include "velmora_restaurant/shell/domain/shell_log_tag.h"
#include "velmora_restaurant/shell/l10n/shell_texts.h"
#include "velmora_restaurant/shell/state/connection_controller.h"
#include "velmora_restaurant/shell/ui/home_banners.h"
#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/shell/ui/home_nav.h"
#include "velmora_restaurant/shell/ui/home_pages.h"
#include "velmora_restaurant/shell/ui/more_page.h"
#include "velmora_restaurant/shell/ui/orders_placeholder.h"
#include "velmora_restaurant/shell/ui/restaurant_switcher.h"
#include "velmora_restaurant/shop/state/shop_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace velmora {

namespace {

// The pages opened over `home` on its navigator work with the home's controllers: they close
// with it (a sign-out, a switch of employee or restaurant). While the home itself goes, its window
// is being taken apart: the pages are only hidden now and go on the next turn, nothing else shown.
void closePagesOver(QWidget* home, bool homeGoing)
{
    Navigator* navigator = Navigator::of(home);
    if (!navigator)
        return;
    if (!homeGoing) {
        while (navigator->depth() > 0)
            Navigator::pop(navigator->top());
        return;
    }
    for (int index = navigator->count() - 1; index > 0; --index) {
        QWidget* page = navigator->widget(index);
        page->hide();
        page->deleteLater();
    }
}

// However many banners are up, their strip takes at most this share of the home's height.
constexpr int kStripsShareOf = 4;

// How long after the first orders are painted the ticket typefaces load.
constexpr std::chrono::milliseconds kWarmUpAfter{1500};
// How long after them the features' loads for the other tabs start: once that frame is out.
constexpr std::chrono::milliseconds kHeldLoadsAfter{100};

// Runs an action once, `delay` after `watched` (or what it holds) was painted while `ready` holds:
// after the first frame that shows it.
class AfterPaint : public QObject
{
public:
    AfterPaint(QWidget* watched, std::function<bool()> ready, std::function<void()> action,
               std::chrono::milliseconds delay)
        : QObject(watched), m_ready(std::move(ready)), m_action(std::move(action)), m_delay(delay)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_ready()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(m_delay, watched, std::move(m_action));
            deleteLater();
        }
        return false;
    }

private:
    std::function<bool()> m_ready;
    std::function<void()> m_action;
    std::chrono::milliseconds m_delay;
};

} // namespace

HomeScreen::HomeScreen(AuthController& auth, LocaleController& locale, RestaurantSelection& selection,
                       HomeServices services, QWidget* parent)
    : QWidget(parent), m_auth(auth), m_locale(locale), m_selection(selection), m_services(services)
{
    setObjectName(QStringLiteral("home"));
    // The session's print queue prints on the receipt printer chosen on this computer.
    m_session = std::make_unique<RestaurantSession>(services, locale, selection.id().value_or(QString()),
                                                    &printThermalHtml, homeFeatures());

    // The screen: navigation at the start side, the banner column over the page area.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidebar = new Sidebar(&m_locale, this);
    row->addWidget(m_sidebar);
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Banners that come above the page, and the board's cards and banners, wait while the user
    // points at the page or the banners, whichever page it is.
    m_boardHold = new BoardHold(this);
    m_boardHold->watch(m_body);
    m_banners = new HomeBanners(connection(), updates(), m_locale, m_boardHold, m_body);
    // The page scrolls inside the window when the window is shorter than the page needs: the
    // window never grows for a page, and the pages kept below the shown one ask for no room.
    auto* scroll = fittedScroll(m_body, Qt::ScrollBarAsNeeded);
    scroll->setObjectName(QStringLiteral("home-scroll"));
    m_area = new ShownPageStack;
    scroll->setWidget(m_area);
    // The strips keep their height while the page is held: one that goes leaves its room until the
    // hold ends, and the next one in front takes the same room.
    m_strips = new HeldColumn(m_banners, m_boardHold, m_body, HeldColumn::Closing::whenReleased);
    connect(m_banners, &HomeBanners::frontChosen, m_strips, &HeldColumn::followNextHeight);
    connect(m_banners, &HomeBanners::wholeNeeded, m_strips, &HeldColumn::showNextWhole);
    column->addWidget(m_strips);
    m_placeholder = new OrdersPlaceholder(orders(), m_locale, m_area);
    m_area->addWidget(m_placeholder);
    column->addWidget(scroll, 1);
    row->addWidget(m_body, 1);

    m_floating = new FloatingNav(this);
    markFloatingFoot(m_floating);
    m_dot = new ConnectionBadge(&m_locale, this);
    connect(m_sidebar, &Sidebar::selected, this, [this](int position) { select(m_dests.value(position).tab); });
    connect(m_floating, &FloatingNav::selected, this, [this](int position) { select(m_dests.value(position).tab); });

    connect(m_session.get(), &RestaurantSession::restaurantKnown, this, &HomeScreen::whenRestaurantKnown);
    connect(m_session.get(), &RestaurantSession::changed, this, &HomeScreen::scheduleRebuild);
    connect(m_session.get(), &RestaurantSession::sessionReplaced, this, &HomeScreen::takeReplacedSession);
    followLanguageAndTheme(this, &m_locale, &HomeScreen::scheduleRestyle);
    // Built when shown, at the size it is given meanwhile.
    m_nextRebuild.schedule();
}

HomeScreen::~HomeScreen()
{
    // Teardown: nothing of this home may poll, ring or notify once it is gone. The pages and
    // banners refer to the controllers: they go before them, and so do the pages opened over it.
    closePagesOver(this, true);
    disconnect(m_session.get(), nullptr, this, nullptr);
    m_session->dispose();
    disconnect(&m_locale, nullptr, this, nullptr);
    const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
    if (m_titleBefore && window() != this)
        window()->setWindowTitle(*m_titleBefore);
}

void HomeScreen::openPlan()
{
    if (m_context)
        velmora::openPlan(*m_context);
}

void HomeScreen::whenRestaurantKnown()
{
    if (m_known)
        return;
    m_known = true;
    QPointer<HomeScreen> self(this);
    m_context = std::make_unique<HomeContext>(HomeContext{
        *m_session->featureSession(), this, [self] { return self ? self->titleBase() : QString(); },
        [self](HomeTab tab) {
            if (self)
                self->select(tab);
        },
        orders().restaurants().size() >= 2 ? std::function<void()>([self] {
            if (self)
                self->openSwitcher();
        })
                                           : nullptr,
        [self](const QString& feature, QWidget* page) { return self ? self->m_gates->gated(feature, page) : page; }});
    // What the features call back is the home's own doing, not theirs.
    m_context->restaurantName = FeatureReading::asShell(std::move(m_context->restaurantName));
    m_context->select = FeatureReading::asShell(std::move(m_context->select));
    m_context->switchRestaurant = FeatureReading::asShell(std::move(m_context->switchRestaurant));
    m_context->gated = FeatureReading::asShell(std::move(m_context->gated));
    // The board's cards and the strips over it wait while the user points at them.
    m_context->session.controllers.add(*m_boardHold);
    m_gates = new PlanGates(*m_context);
    m_more = new QWidget;
    m_more->setObjectName(QStringLiteral("page-more"));
    (new QVBoxLayout(m_more))->setContentsMargins(0, 0, 0, 0);
    m_pages = new HomePages(*m_context, *m_gates, m_more, m_services.timing.pageRest, m_area);
    m_area->addWidget(m_pages);
    // The ticket typefaces load a while after the first orders are on screen: not while they are
    // built, nor beside the answers and frames that finish the home. The first ticket prints after
    // an accept, seconds later at the earliest.
    const OrdersController* board = &orders();
    new AfterPaint(
        m_pages, [board] { return !board->loading(); }, [] { PrintWorker::shared().warmUp(); }, kWarmUpAfter);
    RestaurantSession* session = m_session.get();
    new AfterPaint(
        m_pages, [board] { return !board->loading(); }, [session] { session->firstPageShown(); }, kHeldLoadsAfter);
    // The first page is built with the restaurant's name and the room the navigation keeps, and the
    // home shows it with its navigation and strips in the same turn: the first home painted is the
    // final one. A page follows what it shows once on screen. The features hear now which of their
    // tabs shows, before any of their polls is answered.
    m_pages->relayout(pageLayout());
    m_pages->show(m_tab);
    m_banners->addStrips(*m_context);
    // A strip that a late first answer brings (the plan's notice) would push the page down after
    // its first frame: the page waits for the strips, a little at most.
    QTimer::singleShot(m_services.timing.stripsWait, this, [this] {
        m_stripsWaitOver = true;
        scheduleRebuild();
    });
    startStep();
}

void HomeScreen::rebuildMorePage()
{
    const Permissions can = permissions();
    const QString name = titleBase();
    QStringList roles;
    for (StaffRole role : can.roles())
        roles << toCode(role);
    // A language switch leaves the page in place (it changes its own texts): the switch may come
    // from the page's own language menu, which must not be deleted while it runs.
    const QString wanted = can.unrestricted() ? QStringLiteral("*") : roles.join(',');
    QLayout* holder = m_more->layout();
    if (wanted == m_moreFor && holder->count() > 0) {
        if (auto* more = qobject_cast<MorePage*>(holder->itemAt(0)->widget()))
            more->setRestaurantName(name);
        return;
    }
    m_moreFor = wanted;
    while (QLayoutItem* item = holder->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QPointer<HomeScreen> self(this);
    MorePage::Inputs inputs{m_auth, m_locale, m_selection, can, orders(), *m_context, homeTiles(), name};
    inputs.plan = plan();
    inputs.openPlan = [self] {
        if (self)
            self->openPlan();
    };
    auto* more = new MorePage(inputs, m_more);
    holder->addWidget(more);
    more->show();
}

void HomeScreen::select(HomeTab tab)
{
    // Whatever the tab, what the features held for after the first page may be needed now.
    m_session->firstPageShown();
    if (tab == kOrdersTab && shop())
        launchTask(shop()->refresh(), kShellLogTag, this);
    if (m_pages)
        m_pages->open(tab);
    m_tab = tab;
    rebuild();
}

void HomeScreen::giveAlertTexts(const QString& language)
{
    alerts().titleFor = [language](int) { return OrderEventTexts::newOrderTitle(language); };
    alerts().bodyFor = [language](const QList<Order>& orders) {
        return OrderEventTexts::newOrderBody(language, orders);
    };
    alerts().eventNotice = [language](const AlertEvent& event) -> std::optional<AlertController::Notice> {
        if (const auto notice = OrderEventTexts::eventNotice(language, event))
            return AlertController::Notice{notice->title, notice->body};
        return std::nullopt;
    };
}

void HomeScreen::scheduleRebuild()
{
    // A poll notifies several controllers one after the other (orders, alerts, connection): the
    // home rebuilds once for all of them, on the next turn of the event loop. While it starts, the
    // first answers come one by one: they wait for the build that shows the pages.
    if (m_pagesShown)
        m_nextRebuild.schedule();
    else
        m_nextStartStep.schedule();
}

void HomeScreen::scheduleRestyle()
{
    m_navigationShown.reset();
    m_nextRebuild.schedule();
}

bool HomeScreen::pagesCanShow() const
{
    // Once the restaurant is known, the page only waits for the strips over it.
    return m_known && m_pages && (m_stripsWaitOver || m_banners->settled());
}

void HomeScreen::startStep()
{
    if (m_pagesShown)
        return;
    if (pagesCanShow())
        rebuild();
    else
        m_placeholder->rebuild(m_known);
}

void HomeScreen::rebuild()
{
    // A rebuild may select a tab or open a sheet that notifies again: one pass at a time.
    if (m_rebuilding)
        return;
    m_rebuilding = true;
    m_nextRebuild.done();
    m_nextStartStep.done();
    ++m_rebuilds;
    const QString& language = m_locale.locale();
    m_wide = isWide();
    // A tab whose feature has nothing to show any more (a kitchen that went print-only) goes, and
    // whoever was on it lands on the orders.
    if (const FeatureTab* current = HomePages::featureTab(m_tab);
        m_known && current && current->shows && !current->shows(m_session->controllers()))
        m_tab = kOrdersTab;
    giveAlertTexts(language);
    rebuildNavigation(language);
    // The pages follow what they show themselves; the home gives them its layout, and a page
    // whose rebuild is due for a change the home heard too is rebuilt now, in the same turn.
    if (m_pages)
        m_pages->relayout(pageLayout());
    m_banners->follow(m_tab);

    const QString shownTitle = title();
    setWindowTitle(shownTitle);
    if (window() != this) {
        // A title the window got from elsewhere since (the application's, after a language
        // switch) is the one to give back.
        if (!m_titleBefore || window()->windowTitle() != m_titleShown)
            m_titleBefore = window()->windowTitle();
        window()->setWindowTitle(shownTitle);
        m_titleShown = shownTitle;
    }

    const bool reveal = !m_pagesShown && pagesCanShow();
    if (reveal) {
        m_pagesShown = true;
        // The strips that came meanwhile have their height before the page's first frame.
        m_strips->settle();
    }
    if (m_pagesShown) {
        m_area->setCurrentWidget(m_pages);
        m_pages->show(m_tab);
        m_gates->updateGates();
        // The page's first frame shows it laid out: the layouts its showing asked for run now,
        // not after that frame.
        if (reveal)
            settleLayouts();
        // The More page is made on its first visit, then follows the roles and the name.
        if (m_tab == kMoreTab || m_pages->made(kMoreTab))
            rebuildMorePage();
    } else {
        m_area->setCurrentWidget(m_placeholder);
        // Once the restaurant is known, the page only waits for the strips over it.
        m_placeholder->rebuild(m_known);
    }
    m_rebuilding = false;
}

void HomeScreen::rebuildNavigation(const QString& language)
{
    DestInputs in;
    in.wide = m_wide;
    in.permissions = permissions();
    in.badges[kOrdersTab] = static_cast<int>(orders().alertCount());
    if (m_known) {
        const ObjectSet& made = m_session->controllers();
        for (const FeatureEntry& feature : homeFeatures()) {
            for (const FeatureTab& tab : feature.tabs) {
                if (tab.shows && tab.shows(made))
                    in.offered.append(tab.tab);
                if (tab.badge)
                    in.badges[tab.tab] = tab.badge(made);
            }
        }
    }
    m_dests = velmora::destinations(language, in);
    const std::optional<int> selected = indexOf(m_dests, m_tab);
    const bool online = connection().online();
    NavigationShown shown{m_dests, selected, m_wide, language, titleBase(), online};
    if (m_navigationShown == shown)
        return;
    m_navigationShown = std::move(shown);
    ++m_navigationBuilds;
    m_sidebar->setVisible(m_wide);
    m_floating->setVisible(!m_wide);
    // The pages and the scrolling area that holds them end above the floating navigation: every
    // page's last control, and the end of what scrolls inside a page, stays within reach.
    keepBottomRoom(m_body, m_wide ? 0 : FloatingNav::margin + FloatingNav::height);
    // The dot shows only while offline and never takes taps.
    m_dot->setVisible(!m_wide && !online);
    if (m_wide)
        m_sidebar->set(language, titleBase(), online, m_dests, selected);
    else
        m_floating->set(language, m_dests, selected);
    m_dot->setOnline(online);
    placeOverlays();
}

void HomeScreen::placeOverlays()
{
    const int w = width();
    const int navWidth = qMax(0, w - 2 * FloatingNav::margin);
    m_floating->setGeometry(FloatingNav::margin, height() - FloatingNav::margin - FloatingNav::height, navWidth,
                            FloatingNav::height);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_dot->move(rtl ? w - 4 - m_dot->width() : 4, 4);
    m_floating->raise();
    m_dot->raise();
}

void HomeScreen::showEvent(QShowEvent* event)
{
    // Its first frame shows it built.
    if (m_nextRebuild.pending())
        rebuild();
    QWidget::showEvent(event);
}

void HomeScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_strips->setLimit(height() / kStripsShareOf);
    if (m_rebuilds > 0 && isWide() != m_wide)
        rebuild();
    else
        placeOverlays();
}

void HomeScreen::takeReplacedSession()
{
    if (m_replaced)
        return;
    m_replaced = true;
    // The stored session is another user's from now on: nothing of this home may poll or send with
    // it. The home itself goes once the sign-in took that session, on the next turn (the news comes
    // from inside one of this home's controllers).
    m_session->dispose();
    const QPointer<HomeScreen> self(this);
    AuthController* auth = &m_auth;
    QTimer::singleShot(0, auth, [self, auth] {
        // The pages opened over the home (the switch page among them) belong to the old user.
        if (self)
            closePagesOver(self, false);
        auth->sessionSwitched();
    });
}

void HomeScreen::openSwitcher()
{
    const auto& restaurant = orders().restaurant();
    launchTask(showRestaurantSwitcher(this, m_locale.locale(), restaurant ? restaurant->id : QString(),
                                      orders().restaurants(), &m_selection),
               kShellLogTag, this);
}

Permissions HomeScreen::permissions() const
{
    const auto& restaurant = orders().restaurant();
    return restaurant ? Permissions(restaurant->roles) : Permissions();
}

bool HomeScreen::isWide() const
{
    return width() >= wideFrom;
}

QString HomeScreen::titleBase() const
{
    const QString& language = m_locale.locale();
    const auto& restaurant = orders().restaurant();
    if (restaurant && !restaurant->displayName.isEmpty())
        return restaurant->nameFor(language);
    return shell_texts::incomingOrders.pick(language);
}

PageLayout HomeScreen::pageLayout() const
{
    return {titleBase()};
}

QString HomeScreen::title() const
{
    const qsizetype waiting = orders().alertCount();
    if (waiting == 0)
        return titleBase();
    return QStringLiteral("(%1) ").arg(waiting) + words::newOrder.pick(m_locale.locale()) + QStringLiteral(" · ") +
           titleBase();
}

} // namespace velmora
