#include "velmora_restaurant/shell/ui/more_page.h"

#include "velmora_auth/state/auth_controller.h"
#include "velmora_auth/ui/account_deletion_tile.h"
#include "velmora_auth/ui/legal_links_tiles.h"
#include "velmora_auth/ui/phone_change_tile.h"
#include "velmora_foundation/core/restaurant/restaurant_selection.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/language_menu.h"
#include "velmora_foundation/ui/list_row.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/titled_page.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/l10n/plan_strings.h"
#include "velmora_plans/state/plan_controller.h"
#include "velmora_plans/ui/account_page.h"
#include "velmora_plans/ui/fines_page.h"
#include "velmora_plans/ui/locked_feature_view.h"
#include "velmora_plans/ui/offer_request_page.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/alert_settings_page.h"
#include "velmora_restaurant/orders/ui/history_page.h"
#include "velmora_restaurant/orders/ui/order_detail_screen.h"
#include "velmora_restaurant/printing/ui/native_printing.h"
#include "velmora_restaurant/printing/ui/receipt_settings_page.h"
#include "velmora_restaurant/shell/ui/restaurant_switcher.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/ui/agent_help_page.h"
#include "velmora_restaurant/shop/ui/auto_accept_page.h"
#include "velmora_restaurant/shop/ui/delivery_settings_page.h"
#include "velmora_restaurant/shop/ui/hours_page.h"
#include "velmora_restaurant/shop/ui/profile_page.h"
#include "velmora_restaurant/shop/ui/restaurant_settings_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

const QString kMorePageTag = QStringLiteral("[shell]");

constexpr UiText kTables{u"الطاولات", u"Tables", u"Tables"};
constexpr UiText kAlerts{u"إعدادات التنبيه", u"Paramètres des alertes", u"Alert settings"};
constexpr UiText kHistory{u"السجل", u"Historique", u"History"};
constexpr UiText kFines{u"الغرامات", u"Amendes", u"Fines"};
constexpr UiText kAccount{u"حسابي مع Velmora", u"Mon compte avec Velmora", u"My account with Velmora"};
constexpr UiText kAgentHelp{u"اطلب المساعدة من وكيلك", u"Demander de l’aide à mon agent", u"Ask my agent for help"};
constexpr UiText kProfile{u"بيانات المطعم (الاسم والعنوان والهاتف)", u"Données du restaurant (nom, adresse, téléphone)",
                          u"Restaurant details (name, address, phone)"};
constexpr UiText kSwitchRestaurant{u"تبديل المطعم", u"Changer de restaurant", u"Switch restaurant"};
constexpr UiText kAutoAccept{u"القبول التلقائي للطلبات", u"Acceptation automatique", u"Auto-accept orders"};
constexpr UiText kHours{u"ساعات العمل", u"Horaires d'ouverture", u"Opening hours"};
constexpr UiText kReceipt{u"الوصل والطباعة", u"Ticket et impression", u"Receipt and printing"};
constexpr UiText kSettings{u"إعدادات المطعم", u"Paramètres du restaurant", u"Restaurant settings"};
constexpr UiText kDelivery{u"إعدادات التوصيل", u"Réglages de livraison", u"Delivery settings"};
constexpr UiText kLanguage{u"اللغة", u"Langue", u"Language"};
constexpr UiText kSignOut{u"تسجيل الخروج", u"Se déconnecter", u"Sign out"};

// The entries' icons are in the brand's fixed red, whatever the theme.
const QColor kEntryRed{0xD9, 0x3A, 0x2B};
constexpr int kMaxWidth = 720;

} // namespace

MorePage::MorePage(Inputs inputs, QWidget* parent) : QWidget{parent}, m_in{std::move(inputs)}
{
    setLayoutDirection(m_in.locale.l10n().layoutDirection());

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* centre = new QHBoxLayout(content);
    centre->setContentsMargins(16, 16, 16, 112);
    auto* listWidget = new QWidget;
    auto* list = new QVBoxLayout(listWidget);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    auto* card = new VmCard(listWidget, QMargins{0, 0, 0, 0}, std::nullopt, 1, content);
    card->setMaximumWidth(kMaxWidth);
    auto* column = new QVBoxLayout;
    column->addWidget(card);
    column->addStretch();
    centre->addStretch();
    centre->addLayout(column, 100);
    centre->addStretch();
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    const Permissions& can = m_in.permissions;
    if (m_in.plan && can.manage()) {
        // Row and divider come and go together with the plan's activity.
        m_planEntry = new QWidget(listWidget);
        auto* entryColumn = new QVBoxLayout(m_planEntry);
        entryColumn->setContentsMargins(0, 0, 0, 0);
        entryColumn->setSpacing(0);
        list->addWidget(m_planEntry);
        m_planRow = new ListRow(IconName::lock, QString(), m_planEntry);
        m_planRow->setObjectName(QString::fromLatin1(planKey));
        m_planRow->setIconColor(kEntryRed);
        entryColumn->addWidget(m_planRow);
        auto* line = new QFrame(m_planEntry);
        line->setFrameShape(QFrame::HLine);
        entryColumn->addWidget(line);
        connect(m_planRow, &ListRow::clicked, this, [this] {
            if (m_in.openPlan)
                m_in.openPlan();
        });
        connect(m_in.plan, &PlanController::changed, this, &MorePage::updatePlanEntry);
        updatePlanEntry();
    }
    if (m_in.openTables) {
        ListRow* tables = entry(list, tablesKey, int(IconName::store), &kTables);
        connect(tables, &ListRow::clicked, this, [this] { m_in.openTables(); });
        divider(list);
    }
    const bool settings = can.manage() && m_in.shop && m_in.shopApi;
    if (settings) {
        ListRow* row = entry(list, settingsKey, int(IconName::store), &kSettings);
        connect(row, &ListRow::clicked, this, &MorePage::openRestaurantSettings);
        divider(list);
    }
    ListRow* alerts = entry(list, alertsKey, int(IconName::bell), &kAlerts);
    connect(alerts, &ListRow::clicked, this, &MorePage::openAlertSettings);
    divider(list);
    if (m_in.history && can.editMenu()) {
        ListRow* history = entry(list, historyKey, int(IconName::history), &kHistory);
        connect(history, &ListRow::clicked, this, &MorePage::openHistory);
        divider(list);
    }
    if (can.manage()) {
        ListRow* fines = entry(list, finesKey, int(IconName::report), &kFines);
        connect(fines, &ListRow::clicked, this, &MorePage::openFines);
        divider(list);
    }
    if (m_in.shopApi && can.manage()) {
        ListRow* help = entry(list, agentHelpKey, int(IconName::person), &kAgentHelp);
        connect(help, &ListRow::clicked, this, &MorePage::openAgentHelp);
        divider(list);
    }
    if (m_in.api && can.manage()) {
        ListRow* account = entry(list, accountKey, int(IconName::receipt), &kAccount);
        connect(account, &ListRow::clicked, this, &MorePage::openAccount);
        divider(list);
    }
    if (m_in.orders.restaurants().size() >= 2) {
        m_switcher = entry(list, switchRestaurantKey, int(IconName::store), &kSwitchRestaurant);
        m_switcher->setSubtitle(m_in.restaurantName);
        connect(m_switcher, &ListRow::clicked, this, &MorePage::openSwitcher);
        divider(list);
    }
    if (m_in.shopApi && can.manage()) {
        ListRow* profile = entry(list, profileKey, int(IconName::badge), &kProfile);
        connect(profile, &ListRow::clicked, this, &MorePage::openProfile);
        divider(list);
    }
    if (can.manage() && m_in.shop) {
        ListRow* autoAccept = entry(list, autoAcceptKey, int(IconName::bolt), &kAutoAccept);
        connect(autoAccept, &ListRow::clicked, this, &MorePage::openAutoAccept);
        divider(list);
        ListRow* hours = entry(list, hoursKey, int(IconName::clock), &kHours);
        connect(hours, &ListRow::clicked, this, &MorePage::openHours);
        divider(list);
    }
    if (settings) {
        ListRow* row = entry(list, deliveryKey, int(IconName::scooter), &kDelivery);
        connect(row, &ListRow::clicked, this, &MorePage::openDeliverySettings);
        divider(list);
    }
    if (can.manage()) {
        ListRow* receipt = entry(list, receiptKey, int(IconName::printer), &kReceipt);
        connect(receipt, &ListRow::clicked, this, &MorePage::openReceiptSettings);
        divider(list);
    }

    if (can.isOwner()) {
        QPointer<AuthController> auth(&m_in.auth);
        const SessionCallback adopt = [auth](QJsonObject session) { return adoptSession(auth, std::move(session)); };
        list->addWidget(new PhoneChangeTile(m_in.auth, adopt, &m_in.locale, listWidget));
    }
    list->addWidget(new LegalLinksTiles(&m_in.locale, listWidget));
    {
        QPointer<AuthController> auth(&m_in.auth);
        const AccountDeletionScreen::DeletedCallback signOut = [auth]() { return runLogout(auth); };
        m_deletion = new AccountDeletionTile(m_in.auth.v2Api(), userPhone(), signOut, &m_in.locale, listWidget);
        list->addWidget(m_deletion);
    }

    ListRow* languageRow = entry(list, languageKey, int(IconName::language), &kLanguage);
    languageRow->setTrailing(new LanguageMenu(&m_in.locale));
    languageRow->setFocusPolicy(Qt::NoFocus);
    divider(list);

    m_logout = entry(list, logoutKey, int(IconName::logout), &kSignOut);
    m_logout->setIconColor(vm(this).error);
    m_logout->setTitleColor(vm(this).error);
    m_logout->setBold(true);
    m_logout->setChevron(false);
    m_logout->setEnabled(!m_in.auth.busy());
    connect(m_logout, &ListRow::clicked, this, [this] {
        if (!m_in.auth.busy())
            launchTask(runLogout(&m_in.auth), kMorePageTag, this);
    });
    connect(&m_in.auth, &AuthController::changed, m_logout, [this] {
        m_logout->setEnabled(!m_in.auth.busy());
        // A confirmed phone change lands in the signed-in user: the number follows it.
        m_deletion->setPhone(userPhone());
    });
    // The page stays through a language switch (the switch may come from its own language menu):
    // its texts change in place.
    connect(&m_in.locale, &LocaleController::changed, this, &MorePage::retranslate);
}

MorePage::~MorePage() = default;

std::optional<QString> MorePage::userPhone() const
{
    const std::optional<SessionUser> user = m_in.auth.user();
    return user && !user->phone.isEmpty() ? std::optional(user->phone) : std::nullopt;
}

QString MorePage::language() const
{
    return m_in.locale.locale();
}

ListRow* MorePage::entry(QVBoxLayout* list, const char* key, int icon, const UiText* title)
{
    auto* row = new ListRow(static_cast<IconName>(icon), title->pick(language()), list->parentWidget());
    row->setObjectName(QString::fromLatin1(key));
    row->setIconColor(kEntryRed);
    const VmScript script = scriptOf(language());
    row->setFont(VmFonts::font(VmTextSpec::of(script, VmTextRole::bodyLarge), script));
    list->addWidget(row);
    m_entries.append(Entry{row, title});
    return row;
}

void MorePage::updatePlanEntry()
{
    if (!m_planEntry)
        return;
    const bool active = m_in.plan->active();
    m_planEntry->setVisible(active);
    if (!active)
        return;
    const PartnerPlan& plan = *m_in.plan->plan();
    const PlanStrings strings = PlanStrings::of(language());
    m_planRow->setTitle(strings.t(u"title"));
    m_planRow->setSubtitle(strings.planName(plan.plan));
    m_planRow->setIconKind(plan.featuresOpen ? IconName::premium : IconName::lock);
    const VmScript script = scriptOf(language());
    m_planRow->setFont(VmFonts::font(VmTextSpec::of(script, VmTextRole::bodyLarge), script));
}

QWidget* MorePage::gated(const QString& feature, QWidget* page)
{
    if (!m_in.plan || !m_in.lockedView || !m_in.plan->locked(feature))
        return page;
    delete page;
    auto* locked = new TitledPage(m_in.lockedView(feature));
    locked->setLayoutDirection(m_in.locale.l10n().layoutDirection());
    return locked;
}

std::function<void()> MorePage::requestOfferAction()
{
    const QString id = restaurantId();
    if (!m_in.plan || !m_in.onboardingApi || id.isEmpty() || !m_in.plan->active() ||
        m_in.plan->plan()->plan != QLatin1String("FREE"))
        return {};
    QPointer<MorePage> self(this);
    return [self, id] {
        if (self)
            Navigator::push(
                self, new OfferRequestPage(std::make_unique<OfferRequestController>(*self->m_in.onboardingApi, id),
                                           self->m_in.locale));
    };
}

void MorePage::retranslate()
{
    updatePlanEntry();
    const QString code = language();
    setLayoutDirection(m_in.locale.l10n().layoutDirection());
    const VmScript script = scriptOf(code);
    const QFont font = VmFonts::font(VmTextSpec::of(script, VmTextRole::bodyLarge), script);
    for (const Entry& entry : std::as_const(m_entries)) {
        entry.row->setTitle(entry.title->pick(code));
        entry.row->setFont(font);
    }
}

void MorePage::setRestaurantName(const QString& name)
{
    m_in.restaurantName = name;
    if (m_switcher)
        m_switcher->setSubtitle(name);
}

void MorePage::divider(QVBoxLayout* list)
{
    auto* line = new QFrame(list->parentWidget());
    line->setFrameShape(QFrame::HLine);
    list->addWidget(line);
}

void MorePage::openAlertSettings()
{
    Navigator::push(this, new AlertSettingsPage(m_in.alerts, &m_in.locale));
}

void MorePage::openHistory()
{
    if (!m_in.history)
        return;
    QPointer<OrdersController> orders(&m_in.orders);
    QPointer<LocaleController> locale(&m_in.locale);
    const HistoryPage::OpenOrder openOrder = [orders, locale](QWidget* from, const Order& order) {
        if (orders && locale)
            Navigator::push(from, new OrderDetailScreen(*orders, *locale, order.id, order));
    };
    auto* page = new TitledPage(new HistoryPage(*m_in.history, openOrder, &m_in.locale));
    page->setTitle(HistoryPage::title(language()));
    page->setLayoutDirection(m_in.locale.l10n().layoutDirection());
    Navigator::push(this, page);
}

void MorePage::openFines()
{
    Navigator::push(this, new FinesPage(std::make_unique<FinesController>(m_in.orders), m_in.locale));
}

void MorePage::openAccount()
{
    const Clock& clock = m_in.clock ? *m_in.clock : Clock::system();
    if (m_in.api)
        Navigator::push(
            this, new AccountPage(AccountControllers::make(*m_in.api, restaurantId(), clock), m_in.locale, clock));
}

void MorePage::openAutoAccept()
{
    Navigator::push(this, gated(QStringLiteral("SCHEDULING"), new AutoAcceptPage(*m_in.shop, &m_in.locale)));
}

void MorePage::openHours()
{
    Navigator::push(this, new HoursPage(*m_in.shop, &m_in.locale));
}

void MorePage::openReceiptSettings()
{
    Navigator::push(this,
                    new ReceiptSettingsPage(&m_in.orders.receiptPrefs(), &m_in.locale, NativePrinting::platform()));
}

QString MorePage::restaurantId() const
{
    const auto& restaurant = m_in.orders.restaurant();
    return restaurant ? restaurant->id : QString();
}

void MorePage::openAgentHelp()
{
    if (m_in.shopApi)
        Navigator::push(this, new AgentHelpPage(std::make_unique<HelpController>(m_in.shopApi->help(), restaurantId()),
                                                m_in.locale));
}

void MorePage::openProfile()
{
    if (m_in.shopApi)
        Navigator::push(this, new ProfilePage(std::make_unique<ProfileRequestController>(*m_in.shopApi, restaurantId()),
                                              m_in.locale));
}

void MorePage::openRestaurantSettings()
{
    if (!m_in.shop || !m_in.shopApi)
        return;
    // The welcome message comes with the invitations.
    Navigator::push(this, new RestaurantSettingsPage(
                              {RestaurantSettingsControllers::make(*m_in.shop, *m_in.shopApi, restaurantId()),
                               m_in.locale,
                               m_in.restaurantName,
                               requestOfferAction(),
                               {},
                               [](QStringView lang) { return OfferStrings::of(lang).t(u"requestOffer"); },
                               [](QStringView lang) { return OfferStrings::of(lang).t(u"requestOfferHelp"); }}));
}

void MorePage::openDeliverySettings()
{
    if (m_in.shopApi)
        Navigator::push(this, new DeliverySettingsPage(DeliverySettingsControllers::make(*m_in.shopApi, restaurantId()),
                                                       m_in.locale));
}

void MorePage::openSwitcher()
{
    launchTask(runSwitcher(this), kMorePageTag, this);
}

QCoro::Task<> MorePage::runSwitcher(QPointer<MorePage> self)
{
    const QString current = self->m_in.orders.restaurant() ? self->m_in.orders.restaurant()->id : QString();
    auto shown =
        showRestaurantSwitcher(self, self->language(), current, self->m_in.orders.restaurants(), &self->m_in.selection);
    co_await std::move(shown);
}

QCoro::Task<> MorePage::adoptSession(QPointer<AuthController> auth, QJsonObject session)
{
    if (auth)
        auth->adoptV2Session(session);
    co_return;
}

QCoro::Task<> MorePage::runLogout(QPointer<AuthController> auth)
{
    if (!auth)
        co_return;
    auto done = auth->logout();
    co_await std::move(done);
}

} // namespace velmora
