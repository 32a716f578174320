#include "velmora_restaurant/orders/ui/orders_page.h"

#include "velmora_foundation/core/tasks/second_ticker.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/board_hold.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/settle_layouts.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_foundation/ui/withdrawn_veil.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/alert_banners.h"
#include "velmora_restaurant/orders/ui/countdown.h"
#include "velmora_restaurant/orders/ui/event_banner_list.h"
#include "velmora_restaurant/orders/ui/orders_figures.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/shop/ui/desk_top_bar.h"
#include "velmora_restaurant/shop/ui/mobile_hero.h"
#include "velmora_restaurant/shop/ui/quick_actions.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

namespace velmora {

namespace {

constexpr std::array kStatuses{OrderStatus::placed, OrderStatus::accepted, OrderStatus::ready};

QScrollArea* scrolling(QWidget* content, QWidget* parent)
{
    auto* scroll = fittedScroll(parent);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

OrdersPage::OrdersPage(OrdersController& orders, AlertController& alerts, LocaleController& locale, BoardHold& hold,
                       QWidget* parent)
    : QWidget(parent), m_orders(orders), m_alerts(alerts), m_locale(locale), m_hold(hold),
      m_cards([this](const Order& order, OrderCard::Options options, QWidget* cardParent) {
          return makeCard(order, options, cardParent);
      })
{
    setObjectName(QStringLiteral("orders-page"));
    m_ticker = new SecondTicker(orders.clock(), this);
    // Cards and banners come, go and move between sections only while the user is not pointing at
    // the board: one must not slide under the pointer between aiming and clicking. What waited
    // shows once the hold ends (after the leave is handled: the widgets it went through may
    // be among those that go).
    connect(
        &hold, &BoardHold::released, this,
        [this] {
            if (m_built)
                rebuild();
        },
        Qt::QueuedConnection);
    connect(&orders, &OrdersController::changed, this, &OrdersPage::scheduleRebuild);
    connect(&alerts, &AlertController::changed, this, &OrdersPage::scheduleRebuild);
    connect(&locale, &LocaleController::changed, this, &OrdersPage::scheduleRebuild);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Colours are given to the board's texts when they are made: a theme change makes them again.
    if (VmThemeContext* theme = VmThemeContext::active()) {
        connect(theme, &VmThemeContext::changed, this, [this] {
            if (!m_built)
                return;
            m_events->restyle();
            for (OrdersSection* section : m_sections)
                section->restyle();
            rebuild();
        });
    }
}

OrdersPage::~OrdersPage()
{
    m_cards.clear();
}

bool OrdersPage::setInputs(const QString& restaurantName, std::function<void()> onSwitchRestaurant, bool showFigures,
                           bool showQuickActions)
{
    const bool changed = restaurantName != m_restaurantName || bool(onSwitchRestaurant) != bool(m_onSwitchRestaurant) ||
                         showFigures != m_showFigures || showQuickActions != m_showQuickActions;
    m_restaurantName = restaurantName;
    m_onSwitchRestaurant = std::move(onSwitchRestaurant);
    m_showFigures = showFigures;
    m_showQuickActions = showQuickActions;
    return changed;
}

void OrdersPage::setShop(ShopController* shop)
{
    if (m_shop)
        disconnect(m_shop, nullptr, this, nullptr);
    m_shop = shop;
    if (shop)
        connect(shop, &ShopController::changed, this, &OrdersPage::scheduleRebuild);
}

void OrdersPage::setMenu(MenuListController* menu)
{
    m_menu = menu;
}

bool OrdersPage::setLowStock(QList<LowStockItem> items)
{
    if (items == m_lowStock)
        return false;
    m_lowStock = std::move(items);
    return true;
}

void OrdersPage::scheduleRebuild()
{
    if (isVisible())
        m_nextRebuild.schedule();
    else
        m_stale = true;
}

void OrdersPage::rebuildIfDue(bool inputsChanged)
{
    const bool due = inputsChanged || m_stale || m_nextRebuild.pending() || (m_built && wideNow() != m_wide);
    if (!due)
        return;
    if (isVisible())
        rebuild();
    else
        m_stale = true;
}

void OrdersPage::showEvent(QShowEvent* event)
{
    // What changed while it was off screen shows in its first frame.
    if (m_stale)
        rebuild();
    QWidget::showEvent(event);
}

QString OrdersPage::skeletonKey(bool wide) const
{
    return QStringList{wide ? QStringLiteral("wide") : QStringLiteral("narrow"),
                       m_restaurantName,
                       m_onSwitchRestaurant ? QStringLiteral("switch") : QString(),
                       m_showFigures ? QStringLiteral("figures") : QString(),
                       m_showQuickActions ? QStringLiteral("quick") : QString(),
                       m_shop ? QStringLiteral("shop") : QString(),
                       m_menu ? QStringLiteral("menu") : QString()}
        .join(QLatin1Char('/'));
}

OrderCard* OrdersPage::makeCard(const Order& order, OrderCard::Options options, QWidget* parent)
{
    SecondTicker* ticker = m_ticker;
    LocaleController* locale = &m_locale;
    auto countdown = [ticker, locale](const Order& placed, QWidget* countdownParent) -> QWidget* {
        if (!placed.respondBy)
            return nullptr;
        return new Countdown(locale, placed.id, *placed.respondBy, *ticker, countdownParent);
    };
    return new OrderCard(m_orders, m_locale, *m_ticker, order, options, countdown, parent);
}

void OrdersPage::buildSkeleton(bool wide)
{
    m_cards.clear();
    m_shownLowStock.clear();
    delete m_skeleton;
    m_figures = nullptr;
    m_lowStockHolder = nullptr;
    m_wide = wide;
    m_built = true;
    m_builtFor = skeletonKey(wide);
    ShopController* shop = m_shop.data();
    m_skeleton = new QWidget(this);
    layout()->addWidget(m_skeleton);

    m_errorBanner = new QWidget(m_skeleton);
    m_errorBanner->setObjectName(QStringLiteral("orders-error-banner"));
    auto* errorRow = new QHBoxLayout(m_errorBanner);
    errorRow->setContentsMargins(14, 6, 8, 6);
    m_errorText = new QLabel(m_errorBanner);
    m_errorText->setObjectName(QStringLiteral("orders-error"));
    m_errorText->setWordWrap(true);
    m_errorConfirm = new VmInkTextButton(m_errorBanner);
    m_errorConfirm->setObjectName(QStringLiteral("orders-error-confirm"));
    connect(m_errorConfirm, &QPushButton::clicked, this, [this] { m_orders.clearError(); });
    errorRow->addWidget(m_errorText, 1);
    errorRow->addWidget(m_errorConfirm);

    m_events = new EventBannerList(m_orders, m_skeleton);
    m_events->setObjectName(QStringLiteral("orders-events"));
    connect(m_events, &EventBannerList::fineDetailsRequested, this, &OrdersPage::fineDetailsRequested);

    for (int i = 0; i < 3; ++i)
        m_sections[i] = new OrdersSection(kStatuses[i]);

    if (wide) {
        auto* column = new QVBoxLayout(m_skeleton);
        column->setContentsMargins(20, 16, 20, 0);
        column->setSpacing(12);
        column->addWidget(m_errorBanner);
        if (shop)
            column->addWidget(new DeskTopBar(*shop, &m_locale, m_skeleton));
        column->addWidget(m_events);
        if (shop && m_showQuickActions)
            column->addWidget(new DeskQuickBar(*shop, m_menu, &m_locale, m_skeleton));
        if (m_showFigures) {
            m_figures = new OrdersFigures(m_skeleton);
            column->addWidget(m_figures);
        }
        auto* columns = new QHBoxLayout;
        columns->setSpacing(16);
        for (int i = 0; i < 3; ++i) {
            auto* holder = new QWidget;
            auto* inner = new QVBoxLayout(holder);
            inner->setContentsMargins(0, 0, 8, 16);
            inner->addWidget(m_sections[i]);
            inner->addStretch(1);
            m_scrollOf[i] = scrolling(holder, m_skeleton);
            watchScrolling(m_scrollOf[i]);
            columns->addWidget(m_scrollOf[i], 1);
        }
        column->addLayout(columns, 1);
    } else {
        auto* content = new QWidget;
        auto* list = new QVBoxLayout(content);
        list->setContentsMargins(16, 16, 16, 16);
        list->setSpacing(16);
        if (shop) {
            list->addWidget(
                new MobileHero(m_restaurantName, m_showFigures, m_onSwitchRestaurant, *shop, &m_locale, content));
            // The hero's indicators reach below its panel.
            list->addSpacing(MobileHero::indicatorsOverhang);
        }
        list->addWidget(m_events);
        list->addWidget(m_errorBanner);
        if (shop && m_showQuickActions)
            list->addWidget(new QuickActions(*shop, m_menu, false, &m_locale, content));
        for (OrdersSection* section : m_sections)
            list->addWidget(section);
        m_lowStockHolder = new QWidget(content);
        auto* holder = new QVBoxLayout(m_lowStockHolder);
        holder->setContentsMargins(0, 0, 0, 0);
        m_lowStockHolder->hide();
        list->addWidget(m_lowStockHolder);
        list->addStretch(1);
        auto* column = new QVBoxLayout(m_skeleton);
        column->setContentsMargins(0, 0, 0, 0);
        QScrollArea* scroll = scrolling(content, m_skeleton);
        watchScrolling(scroll);
        m_scrollOf.fill(scroll);
        column->addWidget(scroll);
    }
    // Shown once its cards are in (see rebuild()), at the page's size from the start, so the
    // first build lays everything out once at its real width.
    m_skeleton->setGeometry(contentsRect());
    for (QStringList& ids : m_sectionOrders)
        ids.clear();
    // Laid out now, hidden and without cards, to learn how high each section's view is: what
    // stands above the sections (the shop's bar, the figures, the banners) takes much of the
    // window. Each section makes the cards that likely fill its view (topped up once laid out,
    // should they not), the others after the first frame and as the board scrolls towards them.
    m_skeleton->layout()->activate();
    for (int i = 0; i < 3; ++i)
        m_made[i] = cardsToFill(m_scrollOf[i]->contentsRect().height(), cardTypical);
}

bool OrdersPage::showArrivedCards()
{
    bool arrived = false;
    for (OrdersSection* section : m_sections)
        arrived = section->showArrived() || arrived;
    // Every section that took new cards laid out in one settle.
    if (arrived)
        settleLayouts();
    return arrived;
}

void OrdersPage::watchScrolling(QScrollArea* scroll)
{
    // Queued: the view reports a new range from inside a layout pass.
    // Not before the board's first frame: the cards below its views come after it.
    QScrollBar* bar = scroll->verticalScrollBar();
    const auto inView = [this] {
        if (!m_firstFramePending)
            makeCardsInView();
    };
    connect(bar, &QScrollBar::valueChanged, this, inView, Qt::QueuedConnection);
    connect(bar, &QScrollBar::rangeChanged, this, inView, Qt::QueuedConnection);
}

void OrdersPage::awaitFirstFrame()
{
    // The window's widget paints the frame in its update request, and its window on its first
    // exposure: what is posted meanwhile comes once the frame is out.
    QWindow* handle = window()->windowHandle();
    m_firstFramePending = handle != nullptr;
    if (!handle) {
        makeCardsInView();
        return;
    }
    window()->installEventFilter(this);
    handle->installEventFilter(this);
}

bool OrdersPage::eventFilter(QObject* watched, QEvent* event)
{
    const bool frame = (event->type() == QEvent::UpdateRequest && watched == window()) ||
                       (event->type() == QEvent::Expose && watched == window()->windowHandle());
    if (frame && m_firstFramePending) {
        window()->removeEventFilter(this);
        window()->windowHandle()->removeEventFilter(this);
        m_firstFramePending = false;
        QMetaObject::invokeMethod(
            this, [this] { makeCardsInView(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void OrdersPage::makeCardsInView(int screens)
{
    if (!m_built)
        return;
    const OrderCard::Options options{m_wide, m_showFigures};
    for (int i = 0; i < 3; ++i) {
        OrdersSection* section = m_sections[i];
        const QStringList& ids = m_sectionOrders[i];
        QScrollArea* scroll = m_scrollOf[i];
        if (m_made[i] >= ids.size() || !scroll || !section->isVisible())
            continue;
        QWidget* view = scroll->viewport();
        const int reach = screens * view->height();
        const int end = section->mapTo(view, QPoint(0, section->height())).y();
        if (end > reach)
            continue;
        // The orders as the section shows them: a change that waits for the pointer to leave
        // waits here too.
        const qsizetype from = m_made[i];
        m_made[i] = qMin(ids.size(), from + cardsToFill(reach - end));
        QList<QWidget*> cards;
        for (qsizetype k = from; k < m_made[i]; ++k) {
            if (m_goneOf[i].contains(ids[k]))
                continue;
            if (const std::optional<Order> order = m_orders.find(ids[k]))
                cards.append(m_cards.card(*order, options, section));
        }
        section->addCards(cards);
    }
    showArrivedCards();
}

int OrdersPage::cardsToFill(int height, int floor)
{
    // Cards of that height fill it, and one more: when every card is at least that tall, the last
    // one made already lies below what is seen.
    return qMax(height, floor) / floor + 1;
}

bool OrdersPage::wideNow() const
{
    // The same measure as the home's: the window's width, so a wide home always has the wide board.
    return window()->width() >= wideFrom;
}

bool OrdersPage::canSwitchRestaurant() const
{
    return static_cast<bool>(m_onSwitchRestaurant);
}

void OrdersPage::rebuild()
{
    // The layout a rebuild settles may resize the page: a rebuild that asks for another one
    // leaves it for after this one.
    if (m_rebuilding) {
        QMetaObject::invokeMethod(this, &OrdersPage::rebuild, Qt::QueuedConnection);
        return;
    }
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    m_nextRebuild.done();
    m_stale = false;
    ++m_rebuilds;
    const bool wide = wideNow();
    const bool sameSkeleton = m_built && skeletonKey(wide) == m_builtFor;
    // A board laid out anew, or not on screen, has nothing under the pointer to keep in place; nor
    // has one that shows its first orders: until then the pointer rested on a board still loading.
    const bool firstOrders = !m_showedOrders && !m_orders.loading();
    m_showedOrders = m_showedOrders || firstOrders;
    const bool holding = sameSkeleton && !firstOrders && isVisible() && m_hold.isPointed();
    if (!sameSkeleton || firstOrders || !isVisible())
        m_hold.forget();
    if (!sameSkeleton)
        buildSkeleton(wide);
    const QString& language = m_locale.locale();
    rebuildError(language);
    m_events->set(language, m_orders.events(), m_hold);
    if (m_figures)
        m_figures->set(language, m_shop ? m_shop->today() : std::nullopt, m_lowStock);
    rebuildLowStock();

    const bool pending = m_orders.tracker().hasPending();
    AlertController* alerts = &m_alerts;
    OrdersSection::Look look;
    look.language = language;
    look.compact = m_wide;
    look.pending = pending;
    look.soundEnabled = m_alerts.soundEnabled();
    look.held = holding;
    look.onStop = [alerts] { alerts->stop(); };
    look.onEnableSound = [alerts] { alerts->enable(); };
    look.onTestSound = [alerts] { alerts->testSound(); };
    // Cards follow the busy state, the ringing and the language by themselves.
    const OrderCard::Options options{m_wide, m_showFigures};
    // The narrow board's sections share one view: for the first frame, the first ones with orders
    // take its cards.
    const bool firstBuild = m_skeleton->isHidden();
    qsizetype sharedView = m_made[0];
    for (int i = 0; i < 3; ++i) {
        const QList<Order> orders = m_orders.byStatus(kStatuses[i]);
        QStringList wanted;
        QHash<QString, const Order*> byId;
        for (const Order& order : orders) {
            wanted.append(order.id);
            byId.insert(order.id, &order);
        }
        const BoardHold::Shown shown = m_hold.show(QStringLiteral("section-") + toCode(kStatuses[i]), wanted);
        m_sectionOrders[i] = shown.keys;
        m_goneOf[i] = shown.gone;
        if (firstBuild && !m_wide) {
            m_made[i] = sharedView;
            sharedView -= qMin(shown.keys.size(), sharedView);
        }
        QList<QWidget*> cards;
        for (qsizetype k = 0; k < shown.keys.size() && k < m_made[i]; ++k) {
            // The card of an order that left the section stays as it was, faded and inert: what it
            // offers no longer applies.
            const Order* order = byId.value(shown.keys[k]);
            OrderCard* card = order ? m_cards.card(*order, options, m_sections[i]) : m_cards.keep(shown.keys[k]);
            if (!card)
                continue;
            WithdrawnVeil::set(card, !order);
            cards.append(card);
        }
        m_sections[i]->set(look, cards, {orders.size(), shown.keys.size(), shown.waiting});
    }
    m_cards.sweep();
    if (firstBuild) {
        // The first build: every section's cards are shown with the board, in one settle; a view
        // that its cards left short of its end takes more, at their least height, before the
        // first frame.
        m_skeleton->show();
        settleLayouts();
        makeCardsInView(1);
        awaitFirstFrame();
    } else {
        showArrivedCards();
    }
}

void OrdersPage::rebuildError(const QString& language)
{
    // A banner that comes or goes above the board waits for the pointer as cards do; cleared
    // meanwhile, it stays faded.
    // A platform that does not answer, or answers with a page that is not its own (a captive
    // portal's), is said once, by the home's offline strip, not again here.
    const bool offline = m_shop && !m_shop->online();
    const bool outage = m_orders.error() == OrdersError::network || m_orders.error() == OrdersError::load;
    const OrdersError error = offline && outage ? OrdersError::none : m_orders.error();
    const QString key = QStringLiteral("error");
    const BoardHold::Shown shown = m_hold.show(key, error != OrdersError::none ? QStringList{key} : QStringList{});
    m_errorBanner->setVisible(!shown.keys.isEmpty());
    WithdrawnVeil::set(m_errorBanner, shown.gone.contains(key));
    if (error == OrdersError::none)
        return;
    const VmColors& colors = vm(this);
    WidgetStyle::setFill(m_errorBanner, colors.error, 12);
    QFont bold = m_errorBanner->font();
    bold.setWeight(QFont::Bold);
    WidgetStyle::keepFont(m_errorText, bold);
    WidgetStyle::keepTextColor(m_errorText, colors.onError);
    m_errorText->setText(ordersErrorText(AppL10n::of(language), error));
    WidgetStyle::setText(m_errorConfirm, words::confirm.pick(language));
    WidgetStyle::keepTextColor(m_errorConfirm, colors.onError);
}

void OrdersPage::rebuildLowStock()
{
    if (!m_lowStockHolder || m_lowStock == m_shownLowStock)
        return;
    auto* holder = m_lowStockHolder->layout();
    while (QLayoutItem* item = holder->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_lowStock.isEmpty())
        holder->addWidget(new LowStockAlert(m_lowStock, &m_locale, m_lowStockHolder));
    m_lowStockHolder->setVisible(!m_lowStock.isEmpty());
    m_shownLowStock = m_lowStock;
}

void OrdersPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_built && wideNow() != m_wide)
        rebuild();
}

} // namespace velmora
