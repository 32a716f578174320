#include "velmora_restaurant/shell/ui/home_screen.h"

#include "velmora_auth/state/auth_controller.h"
#include "velmora_foundation/core/restaurant/restaurant_selection.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/hover_watch.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/shown_page_stack.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_plans/state/plan_controller.h"
#include "velmora_plans/ui/fines_page.h"
#include "velmora_plans/ui/locked_feature_view.h"
#include "velmora_plans/ui/my_plan_page.h"
#include "velmora_plans/ui/plan_locked_snack.h"
#include "velmora_plans/ui/plan_notice_bar.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/state/print_service.h"
#include "velmora_restaurant/counter/ui/pos_page.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"
#include "velmora_restaurant/kitchen/ui/kitchen_page.h"
#include "velmora_restaurant/kitchen/ui/kitchen_settings_page.h"
#include "velmora_restaurant/menu/l10n/inventory_strings.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include "velmora_restaurant/menu/ui/inventory_page.h"
#include "velmora_restaurant/menu/ui/menu_screen.h"
#include "velmora_restaurant/orders/data/alert_platform.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/l10n/order_event_texts.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/board_hold.h"
#include "velmora_restaurant/orders/state/history_controller.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/alert_banners.h"
#include "velmora_restaurant/orders/ui/event_banner_list.h"
#include "velmora_restaurant/orders/ui/orders_page.h"
#include "velmora_restaurant/orders/ui/orders_placeholder.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/ui/print_failed_banner.h"
#include "velmora_restaurant/printing/ui/thermal_print_io.h"
#include "velmora_restaurant/shell/state/connection_controller.h"
#include "velmora_restaurant/shell/state/restaurant_session.h"
#include "velmora_restaurant/shell/state/update_controller.h"
#include "velmora_restaurant/shell/ui/held_column.h"
#include "velmora_restaurant/shell/ui/home_nav.h"
#include "velmora_restaurant/shell/ui/more_page.h"
#include "velmora_restaurant/shell/ui/offline_banner.h"
#include "velmora_restaurant/shell/ui/plan_gate.h"
#include "velmora_restaurant/shell/ui/restaurant_switcher.h"
#include "velmora_restaurant/shell/ui/soon_page.h"
#include "velmora_restaurant/shell/ui/update_banner.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/shop/ui/agent_help_page.h"
#include "velmora_restaurant/shop/ui/location_notice_bar.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"
#include "velmora_restaurant/tables/state/tables_controller.h"
#include "velmora_restaurant/tables/ui/table_order_page.h"
#include "velmora_restaurant/tables/ui/table_pending_bar.h"
#include "velmora_restaurant/tables/ui/table_ready_bar.h"
#include "velmora_restaurant/tables/ui/tables_hub_page.h"
#include "velmora_restaurant/tables/ui/tables_page.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr UiText kIncoming{u"الطلبات الواردة", u"Commandes entrantes", u"Incoming orders"};
constexpr UiText kNewOrder{u"طلب جديد", u"Nouvelle commande", u"New order"};
const QString kHomeScreenTag = QStringLiteral("[home]");

} // namespace

HomeScreen::HomeScreen(AuthController& auth, LocaleController& locale, RestaurantSelection& selection,
                       HomeServices services, QWidget* parent)
    : QWidget(parent), m_auth(auth), m_locale(locale), m_selection(selection), m_services(services)
{
    setObjectName(QStringLiteral("home"));
    // The session's print queue prints on the receipt printer chosen on this computer.
    m_session =
        std::make_unique<RestaurantSession>(services, locale, selection.id().value_or(QString()), [this](QString html) {
            return printThermalHtml(std::move(html), orders().receiptPrefs().printer());
        });
    AlertController* alerts = &m_session->alerts();

    // The screen: navigation at the start side, the banner column over the page area.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidebar = new Sidebar(&m_locale, this);
    row->addWidget(m_sidebar);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* banners = new QWidget(body);
    banners->setObjectName(QStringLiteral("home-banners"));
    m_bannerColumn = new QVBoxLayout(banners);
    m_bannerColumn->setContentsMargins(0, 0, 0, 0);
    m_bannerColumn->setSpacing(0);
    m_offline = new OfflineBanner(&connection(), &m_locale, banners);
    m_bannerColumn->addWidget(m_offline);
    HomeScreen* self = this;
    m_urgent = new UrgentOrderBar([self] { self->select(HomeTab::orders); }, [alerts] { alerts->stop(); }, banners);
    m_urgent->hide();
    m_bannerColumn->addWidget(m_urgent);
    m_events = new EventBannerList(orders(), banners);
    m_events->setObjectName(QStringLiteral("home-events"));
    connect(m_events, &EventBannerList::fineDetailsRequested, this, &HomeScreen::openFines);
    m_events->layout()->setContentsMargins(8, 4, 8, 4);
    m_events->layout()->setSpacing(4);
    m_bannerColumn->addWidget(m_events);
    if (UpdateController* updates = m_session->updates()) {
        m_updateBanner = new UpdateBanner(updates, &m_locale, banners);
        m_bannerColumn->insertWidget(1, m_updateBanner);
    }
    // The page scrolls inside the window when the window is shorter than the page needs: the
    // window never grows for a page, and the pages kept below the shown one ask for no room.
    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("home-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_area = new ShownPageStack;
    scroll->setWidget(m_area);
    // Strips that come and go above the page, and the board's cards and banners, wait while the
    // user points at them.
    m_boardHold = new BoardHold(this);
    BoardHold* hold = m_boardHold;
    new HoverWatch(body, [hold](bool over) { hold->setPointed(over); });
    m_strips = new HeldColumn(banners, hold, body);
    column->addWidget(m_strips);
    m_placeholder = new OrdersPlaceholder(orders(), m_locale, m_area);
    m_area->addWidget(m_placeholder);
    column->addWidget(scroll, 1);
    row->addWidget(body, 1);

    m_floating = new FloatingNav(this);
    m_dot = new ConnectionBadge(&m_locale, this);
    connect(m_sidebar, &Sidebar::selected, this, [this](int position) { select(m_dests.value(position).tab); });
    connect(m_floating, &FloatingNav::selected, this, [this](int position) { select(m_dests.value(position).tab); });

    connect(m_session.get(), &RestaurantSession::restaurantKnown, this, &HomeScreen::whenRestaurantKnown);
    connect(m_session.get(), &RestaurantSession::changed, this, &HomeScreen::scheduleRebuild);
    connect(&m_locale, &LocaleController::changed, this, &HomeScreen::scheduleRebuild);
    if (VmThemeContext* theme = VmThemeContext::active()) {
        connect(theme, &VmThemeContext::changed, this, [this] {
            // The event banners take their colours when they are made.
            m_events->restyle();
            scheduleRebuild();
        });
    }
    rebuild();
}

HomeScreen::~HomeScreen()
{
    // Teardown: nothing of this home may poll, ring or notify once it is gone. The pages and
    // banners refer to the controllers: they go before them.
    disconnect(m_session.get(), nullptr, this, nullptr);
    m_session->dispose();
    disconnect(&m_locale, nullptr, this, nullptr);
    const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
    if (m_titleBefore && window() != this)
        window()->setWindowTitle(*m_titleBefore);
}

OrdersController& HomeScreen::orders() const
{
    return m_session->orders();
}

AlertController& HomeScreen::alerts() const
{
    return m_session->alerts();
}

ConnectionController& HomeScreen::connection() const
{
    return m_session->connection();
}

UpdateController* HomeScreen::updates() const
{
    return m_session->updates();
}

ShopController* HomeScreen::shop() const
{
    return m_session->shop();
}

PrintService* HomeScreen::printService() const
{
    return m_session->printService();
}

PrintQueue* HomeScreen::printQueue() const
{
    return m_session->printQueue();
}

HistoryController* HomeScreen::history() const
{
    return m_session->history();
}

InventoryController* HomeScreen::inventory() const
{
    return m_session->inventory();
}

PlanController* HomeScreen::plan() const
{
    return m_session->plan();
}

TableBoardController* HomeScreen::tableBoard() const
{
    return m_session->tableBoard();
}

void HomeScreen::addTableBanners()
{
    TableBoardController* board = tableBoard();
    if (!board)
        return;
    QWidget* banners = m_offline->parentWidget();
    QPointer<HomeScreen> self(this);
    const auto openTables = [self] {
        if (self)
            self->select(HomeTab::tables);
    };
    m_tableReady = new TableReadyBar(*board, &m_locale, openTables, banners);
    m_bannerColumn->insertWidget(m_bannerColumn->indexOf(m_urgent), m_tableReady);
    // Those who may accept orders see them on the order board.
    if (!permissions().usePos()) {
        m_tablePending = new TablePendingBar(*board, &m_locale, openTables, banners);
        m_tablePending->setAllowed(m_tab != HomeTab::tables);
        m_bannerColumn->insertWidget(m_bannerColumn->indexOf(m_urgent), m_tablePending);
    }
}

void HomeScreen::openTableOrder(const QString& tableLabel)
{
    if (!orders().restaurant() || !m_services.tableOrdersApi)
        return;
    launchTask(runTableOrder(tableLabel), kHomeScreenTag, this);
}

QCoro::Task<> HomeScreen::runTableOrder(QString tableLabel)
{
    QPointer<HomeScreen> self(this);
    const Clock& clock = m_services.timing.clock ? *m_services.timing.clock : Clock::system();
    auto ordering = TableOrderPage::open(this,
                                         std::make_unique<TableOrderController>(
                                             *m_services.tableOrdersApi, orders().restaurant()->id, tableLabel, clock),
                                         &m_locale);
    const std::optional<TableOrderResult> result = co_await std::move(ordering);
    if (!result || !self)
        co_return;
    // Print-only kitchens cook from paper: the new order, or only the round added to an open tab.
    const TableBoardController* board = tableBoard();
    const KitchenController* kitchen = m_session->kitchen();
    // Both the kitchen display and the board carry the kitchen mode; the later poll may know first.
    const bool printOnly = (kitchen && kitchen->printOnly()) || (board && board->board() && board->board()->printOnly);
    if (printOnly && !result->orderId.isEmpty() && printService()) {
        const std::optional<int> round = result->joined ? std::optional(int(result->round)) : std::nullopt;
        printService()->printKitchenLater(result->orderId, round);
    }
    const PosStrings t(m_locale.locale());
    const PosStrings::Args args{{QStringLiteral("n"), QString::number(result->number)},
                                {QStringLiteral("t"), result->tableLabel}};
    Notice::show(this, t(result->joined ? u"to_added" : u"to_sent", args), QStringLiteral("to-sent"));
    if (KitchenController* cooks = m_session->kitchen())
        cooks->refreshLater();
    if (PosController* pos = m_session->pos())
        launchTask(pos->refreshTabs(), kHomeScreenTag, this);
    if (TableBoardController* live = tableBoard())
        launchTask(live->refresh(), kHomeScreenTag, this);
}

QList<LowStockItem> HomeScreen::lowStock(const QString& language) const
{
    QList<LowStockItem> items;
    if (const InventoryController* stock = inventory()) {
        for (const StockItem& item : stock->alerts())
            items.append({item.name.pick(language), inventory_strings::lowStockQuantity(language, item)});
    }
    return items;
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
    return kIncoming.pick(language);
}

QString HomeScreen::title() const
{
    const qsizetype waiting = orders().alertCount();
    if (waiting == 0)
        return titleBase();
    return QStringLiteral("(%1) ").arg(waiting) + kNewOrder.pick(m_locale.locale()) + QStringLiteral(" · ") +
           titleBase();
}

void HomeScreen::whenRestaurantKnown()
{
    if (m_known)
        return;
    m_known = true;
    if (PlanController* plan = m_session->plan()) {
        connect(plan, &PlanController::changed, this, &HomeScreen::onPlanChanged);
        // Third in the banner column, for those who may pay.
        if (permissions().manage()) {
            m_planBar = new PlanNoticeBar(
                *plan, m_locale, [this] { openPlan(); }, m_offline->parentWidget());
            const int after =
                m_bannerColumn->indexOf(m_updateBanner ? static_cast<QWidget*>(m_updateBanner) : m_offline);
            m_bannerColumn->insertWidget(after + 1, m_planBar);
        }
    }
    buildPages();
    addTableBanners();
    // Receipts printed by themselves that failed wait in the queue: the staff see them from every tab.
    m_printFailed = new PrintFailedBanner(printQueue(), &m_locale, m_offline->parentWidget());
    m_bannerColumn->insertWidget(m_bannerColumn->indexOf(m_urgent), m_printFailed);
    // The strip asking for the restaurant's place on the map, for those who may set it.
    if (permissions().manage()) {
        m_locationBar = new LocationNoticeBar(
            std::make_unique<RestaurantLocationController>(m_services.shopApi->location(), orders().restaurant()->id),
            m_locale, m_offline->parentWidget());
        m_bannerColumn->insertWidget(m_bannerColumn->indexOf(m_urgent), m_locationBar);
    }
}

void HomeScreen::buildPages()
{
    m_pages = new ShownPageStack(m_area);
    m_pages->setObjectName(QStringLiteral("home-pages"));
    for (int position = 0; position < kHomeTabCount; ++position) {
        const auto tab = static_cast<HomeTab>(position);
        if (tab == HomeTab::orders) {
            m_ordersPage = new OrdersPage(orders(), alerts(), m_locale, *m_boardHold, m_pages);
            connect(m_ordersPage, &OrdersPage::fineDetailsRequested, this, &HomeScreen::openFines);
            m_ordersPage->setShop(shop());
            m_ordersPage->setMenu(m_session->menu());
            m_pages->addWidget(m_ordersPage);
        } else if (tab == HomeTab::inventory && inventory()) {
            auto* page = new InventoryPage(*inventory(), m_locale, m_pages);
            page->setObjectName(QStringLiteral("page-inventory"));
            m_pages->addWidget(gate(tab, page));
        } else if (tab == HomeTab::menu && m_session->menu()) {
            // The menu screen is made when the tab is first shown: it loads the menu as it opens.
            m_menuPage = new QWidget(m_pages);
            m_menuPage->setObjectName(QStringLiteral("page-menu"));
            auto* holder = new QVBoxLayout(m_menuPage);
            holder->setContentsMargins(0, 0, 0, 0);
            m_pages->addWidget(m_menuPage);
        } else if (tab == HomeTab::pos && m_session->pos() && printService()) {
            // The cashier's till. The kitchen's print-only mode is the counter settings' own.
            const Permissions can = permissions();
            PosPage::Inputs inputs;
            inputs.controller = m_session->pos();
            inputs.printService = printService();
            inputs.printPrefs = &m_session->posPrintPrefs();
            inputs.canTakePayment = can.usePos();
            inputs.isManager = can.manage();
            inputs.restaurantName = titleBase();
            inputs.onOpenSettings = [this] { openPosSettings(); };
            inputs.printOnly = m_session->kitchen() && m_session->kitchen()->printOnly();
            m_posPage = new PosPage(inputs, &m_locale, m_pages);
            m_pages->addWidget(gate(tab, m_posPage));
        } else if (tab == HomeTab::kitchen && m_session->kitchen() && printService()) {
            // New tickets ring at full volume, whatever the alert settings say: the kitchen
            // display is a tool of its own.
            const bool cook = permissions().useKitchen();
            auto* page = new KitchenPage(*m_session->kitchen(), printService(), m_session->posPrintPrefs(), m_locale,
                                         cook, cook, m_pages);
            page->setObjectName(QStringLiteral("page-kitchen"));
            AlertPlatform* platform = m_services.alertPlatform;
            connect(page, &KitchenPage::newTickets, this, [platform] {
                if (platform)
                    platform->sound().play(AlertTone::newOrder, 1.0);
            });
            connect(page, &KitchenPage::settingsRequested, this, &HomeScreen::openPosSettings);
            m_pages->addWidget(gate(tab, page));
        } else if (tab == HomeTab::tables && (tableBoard() || (m_session->tables() && m_services.posApi))) {
            // Those who manage the tables get their page; with the live board it is the hub's second tab.
            TablesPage* manage = nullptr;
            if (TablesController* tables = m_session->tables(); tables && m_services.posApi) {
                manage = new TablesPage(
                    *tables,
                    std::make_unique<NotifyReadyController>(m_services.posApi->settingsApi(), tables->restaurantId()),
                    titleBase(), m_locale);
                manage->setObjectName(QStringLiteral("page-tables-manage"));
            }
            QWidget* content = manage;
            if (tableBoard()) {
                const Permissions can = permissions();
                QPointer<HomeScreen> self(this);
                content = new TablesHubPage(
                    *tableBoard(), manage, &m_locale, {can.markTableReady(), can.completeOrder()},
                    [self](const QString& label) {
                        if (self)
                            self->openTableOrder(label);
                    },
                    m_pages);
            }
            m_pages->addWidget(gate(tab, content));
        } else if (tab == HomeTab::more) {
            m_more = new QWidget(m_pages);
            m_more->setObjectName(QStringLiteral("page-more"));
            auto* holder = new QVBoxLayout(m_more);
            holder->setContentsMargins(0, 0, 0, 0);
            m_pages->addWidget(m_more);
        } else {
            // Sections whose packages are not part of this build yet.
            auto* soon = new SoonPage(&m_locale, m_pages);
            soon->setObjectName(QStringLiteral("page-") + toName(tab));
            m_pages->addWidget(gate(tab, soon));
        }
    }
    m_area->addWidget(m_pages);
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
    MorePage::Inputs inputs{m_auth, m_locale, m_selection, can, alerts(), orders(), history(), name, {}};
    // The tables management, for those who have its controller.
    if (tableBoard() || (m_session->tables() && m_services.posApi))
        inputs.openTables = [this] { openTables(); };
    inputs.shop = shop();
    inputs.shopApi = m_services.shopApi;
    inputs.plan = plan();
    inputs.openPlan = [this] { openPlan(); };
    inputs.lockedView = [this](const QString& feature) { return lockedView(feature); };
    inputs.onboardingApi = m_services.onboardingApi;
    inputs.api = m_services.api;
    inputs.clock = m_services.timing.clock;
    auto* more = new MorePage(inputs, m_more);
    holder->addWidget(more);
    more->show();
}

void HomeScreen::openTables()
{
    select(HomeTab::tables);
}

void HomeScreen::openFines()
{
    Navigator::push(this, new FinesPage(std::make_unique<FinesController>(orders()), m_locale));
}

void HomeScreen::select(HomeTab tab)
{
    // The other tabs' controllers are not part of this build yet: only the orders, stock, counter
    // and kitchen tabs refresh.
    if (tab == HomeTab::orders && shop())
        launchTask(shop()->refresh(), kHomeScreenTag, this);
    if (tab == HomeTab::inventory && inventory())
        launchTask(inventory()->refresh(), kHomeScreenTag, this);
    if (tab == HomeTab::pos && m_session->pos()) {
        launchTask(m_session->pos()->refreshTabs(), kHomeScreenTag, m_session->pos());
        launchTask(m_session->pos()->refreshShift(), kHomeScreenTag, m_session->pos());
    }
    if (tab == HomeTab::kitchen && m_session->kitchen())
        m_session->kitchen()->refreshLater();
    if (tab == HomeTab::tables && tableBoard())
        launchTask(tableBoard()->refresh(), kHomeScreenTag, this);
    if (tab == HomeTab::tables && m_session->tables())
        launchTask(m_session->tables()->refresh(), kHomeScreenTag, m_session->tables());
    m_tab = tab;
    if (tab == HomeTab::menu && m_menuPage && m_menuPage->layout()->count() == 0 && m_session->menu()) {
        MenuListController* menu = m_session->menu();
        m_menuPage->layout()->addWidget(new MenuScreen(*menu, &m_locale, m_menuPage));
    }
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
    // home rebuilds once for all of them, on the next turn of the event loop.
    m_nextRebuild.schedule();
}

void HomeScreen::rebuild()
{
    // A rebuild may select a tab or open a sheet that notifies again: one pass at a time.
    if (m_rebuilding)
        return;
    m_rebuilding = true;
    m_nextRebuild.done();
    const QString& language = m_locale.locale();
    m_wide = isWide();
    // A print-only kitchen has no display: its tab goes, and whoever was on it lands on the orders.
    if (m_tab == HomeTab::kitchen && m_session->kitchen() && m_session->kitchen()->printOnly())
        m_tab = HomeTab::orders;
    giveAlertTexts(language);
    rebuildNavigation(language);
    rebuildBanners(language);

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

    if (m_known && m_pages) {
        m_area->setCurrentWidget(m_pages);
        m_pages->setCurrentIndex(static_cast<int>(m_tab));
        const bool several = orders().restaurants().size() >= 2;
        const bool figures = permissions().controlShop();
        m_ordersPage->setInputs(titleBase(), several ? std::function<void()>([this] { openSwitcher(); }) : nullptr,
                                figures, figures);
        m_ordersPage->setLowStock(lowStock(language));
        m_ordersPage->rebuild();
        updateGates();
        rebuildMorePage();
    } else {
        m_area->setCurrentWidget(m_placeholder);
        m_placeholder->rebuild();
    }
    m_rebuilding = false;
}

void HomeScreen::rebuildNavigation(const QString& language)
{
    DestInputs in;
    in.wide = m_wide;
    in.permissions = permissions();
    in.pendingOrders = static_cast<int>(orders().alertCount());
    in.hasCounter = m_session->pos() != nullptr;
    if (const KitchenController* kitchen = m_session->kitchen()) {
        in.hasKitchen = true;
        in.kitchenPrintOnly = kitchen->printOnly();
        in.kitchenArrivals = kitchen->newArrivals();
    }
    in.hasTablesOrBoard = tableBoard() || m_session->tables();
    m_dests = velmora::destinations(language, in);
    const std::optional<int> selected = indexOf(m_dests, m_tab);
    m_sidebar->setVisible(m_wide);
    m_floating->setVisible(!m_wide);
    if (auto* menuScreen = m_menuPage ? m_menuPage->findChild<MenuScreen*>() : nullptr)
        menuScreen->setBottomInset(m_wide ? 0 : FloatingNav::margin + FloatingNav::height);
    if (m_posPage) {
        m_posPage->setBottomInset(m_wide ? 0 : FloatingNav::margin + FloatingNav::height);
        m_posPage->setRestaurantName(titleBase());
    }
    // The dot shows only while offline and never takes taps.
    m_dot->setVisible(!m_wide && !connection().online());
    if (m_wide)
        m_sidebar->set(language, titleBase(), connection().online(), m_dests, selected);
    else
        m_floating->set(language, m_dests, selected);
    m_dot->setOnline(connection().online());
    placeOverlays();
}

void HomeScreen::rebuildBanners(const QString& language)
{
    const int pending = static_cast<int>(orders().alertCount());
    const bool away = m_tab != HomeTab::orders;
    if (pending > 0 && away) {
        m_urgent->show();
        m_urgent->set(language, pending);
    } else {
        m_urgent->hide();
    }

    if (m_tablePending)
        m_tablePending->setAllowed(m_tab != HomeTab::tables);

    // The orders page shows the events itself; the other tabs show them here.
    m_events->set(language, away ? orders().events() : QList<AlertEvent>());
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

void HomeScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // However many strips come, the page keeps two thirds of the home.
    m_strips->setLimit(height() / 3);
    if (isWide() != m_wide)
        rebuild();
    else
        placeOverlays();
}

void HomeScreen::openSwitcher()
{
    const auto& restaurant = orders().restaurant();
    launchTask(showRestaurantSwitcher(this, m_locale.locale(), restaurant ? restaurant->id : QString(),
                                      orders().restaurants(), &m_selection),
               kHomeScreenTag, this);
}

QWidget* HomeScreen::gate(HomeTab tab, QWidget* page)
{
    // The plan feature of each tab's page, where it has one.
    QString feature;
    switch (tab) {
    case HomeTab::tables:
        feature = QStringLiteral("TABLES");
        break;
    case HomeTab::inventory:
        feature = QStringLiteral("INVENTORY");
        break;
    case HomeTab::reports:
        feature = QStringLiteral("REPORTS");
        break;
    case HomeTab::staff:
        feature = QStringLiteral("STAFF");
        break;
    case HomeTab::pos:
        feature = QStringLiteral("POS");
        break;
    case HomeTab::kitchen:
        feature = QStringLiteral("KITCHEN");
        break;
    default:
        break;
    }
    if (feature.isEmpty() || !plan())
        return page;
    auto* gated = new PlanGate(
        feature, page, plan(), [this](const QString& f) { return lockedView(f); }, m_pages);
    gated->setObjectName(QStringLiteral("gate-") + toName(tab));
    m_gates.append(gated);
    return gated;
}

void HomeScreen::updateGates()
{
    const PlanController* controller = plan();
    const bool manage = permissions().manage();
    const QString actions = QStringLiteral("%1/%2").arg(controller && controller->active() && manage).arg(manage);
    for (PlanGate* gated : std::as_const(m_gates))
        gated->update(actions);
}

LockedFeatureView* HomeScreen::lockedView(const QString& feature)
{
    const bool manage = permissions().manage();
    QPointer<HomeScreen> self(this);
    std::function<void()> openPlanAction;
    std::function<void()> askAgent;
    if (manage && plan()->active())
        openPlanAction = [self] {
            if (self)
                self->openPlan();
        };
    if (manage)
        askAgent = [self] {
            if (self)
                self->openAgentHelp();
        };
    return new LockedFeatureView(feature, *plan(), m_locale, openPlanAction, askAgent);
}

void HomeScreen::onPlanChanged()
{
    PlanController* controller = plan();
    if (!controller)
        return;
    const std::optional<QString> feature = controller->takeNewLock();
    if (!feature || !isVisible())
        return;
    QPointer<HomeScreen> self(this);
    std::function<void()> unlock;
    if (permissions().manage())
        unlock = [self] {
            if (self)
                self->openPlan();
        };
    showPlanLockedSnack(this, m_locale.locale(), *feature, unlock);
}

void HomeScreen::openPlan()
{
    PlanController* controller = plan();
    if (!controller)
        return;
    launchTask(controller->refresh(), kHomeScreenTag, this);
    QPointer<HomeScreen> self(this);
    auto* page = new MyPlanPage(
        *controller, m_locale,
        [self] {
            if (self)
                self->openAgentHelp();
        },
        nullptr);
    Navigator::push(this, page);
}

void HomeScreen::openPosSettings()
{
    const auto& restaurant = orders().restaurant();
    KitchenController* kitchen = m_session->kitchen();
    if (!m_known || !restaurant || !kitchen || !m_services.posApi)
        return;
    Navigator::push(this, new KitchenSettingsPage(
                              std::make_unique<KitchenSettingsController>(
                                  m_services.posApi->settingsApi(), restaurant->id, *kitchen, permissions().manage()),
                              *kitchen, m_session->posPrintPrefs(), m_locale));
}

void HomeScreen::openAgentHelp()
{
    if (!m_services.shopApi)
        return;
    const auto& restaurant = orders().restaurant();
    Navigator::push(this, new AgentHelpPage(std::make_unique<HelpController>(m_services.shopApi->help(),
                                                                             restaurant ? restaurant->id : QString()),
                                            m_locale));
}

} // namespace velmora
