/*
 * Builds the home's list of entries and account actions as one scrolling card. The constructor
 * adds the rows from top to bottom, so its order is the order on screen, and addTiles() merges the
 * features' entries and the restaurant switch by rank. Rows made by entry() are recorded in
 * m_entries, which retranslate() walks on a language change, while updatePlanEntry() keeps the
 * plan row current. Work that may wait runs in static coroutines that take guarded pointers
 * instead of using the page's this.
 */
#include "velmora_restaurant/shell/ui/more_page.h"

#include "velmora_auth/state/auth_controller.h"
#include "velmora_auth/ui/account_deletion_tile.h"
#include "velmora_auth/ui/legal_links_tiles.h"
#include "velmora_auth/ui/phone_change_tile.h"
#include "velmora_foundation/core/restaurant/restaurant_selection.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/language_menu.h"
#include "velmora_foundation/ui/list_row.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_plans/l10n/plan_strings.h"
#include "velmora_plans/state/plan_controller.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/shell/domain/shell_log_tag.h"
#include "velmora_restaurant/shell/l10n/shell_texts.h"
#include "velmora_restaurant/shell/ui/restaurant_switcher.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// The switch entry's place among the features' entries.
constexpr int kSwitchRank = 80;

// The entries' icons are in the brand's fixed red, whatever the theme.
const QColor kEntryRed{0xD9, 0x3A, 0x2B};
// The card stops growing here. A content width of 1000 leaves 968 between the side margins, so 248
// of it stays outside the card.
constexpr int kMaxWidth = 720;

} // namespace

MorePage::MorePage(Inputs inputs, QWidget* parent) : QWidget{parent}, m_in{std::move(inputs)}
{
    setLayoutDirection(m_in.locale.l10n().layoutDirection());

    QScrollArea* scroll = fillWithScroll(this, Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    auto* centre = new QHBoxLayout(content);
    centre->setContentsMargins(16, 16, 16, 112);
    auto* listWidget = new QWidget;
    QVBoxLayout* list = flushColumn(listWidget, 0);
    auto* card = new VmCard(listWidget, QMargins{0, 0, 0, 0}, std::nullopt, 1, content);
    card->setMaximumWidth(kMaxWidth);
    auto* column = new QVBoxLayout;
    column->addWidget(card);
    // Takes up the spare height, so a short list stays at the top instead of being stretched.
    column->addStretch();
    centre->addStretch();
    centre->addLayout(column, 100);
    centre->addStretch();
    scroll->setWidget(content);

    const Permissions& can = m_in.permissions;
    // Without a plan or the right to manage, m_planEntry stays null, and updatePlanEntry() then
    // does nothing.
    if (m_in.plan && can.manage()) {
        // Row and divider come and go together with the plan's activity.
        m_planEntry = new QWidget(listWidget);
        QVBoxLayout* entryColumn = flushColumn(m_planEntry, 0);
        list->addWidget(m_planEntry);
        // Made without a title: updatePlanEntry() fills it in. The row is not in m_entries,
        // because its subtitle and icon depend on the plan as well as on the language.
        m_planRow = new ListRow(IconName::lock, QString(), m_planEntry);
        m_planRow->setObjectName(QString::fromLatin1(planKey));
        m_planRow->setIconColor(kEntryRed);
        entryColumn->addWidget(m_planRow);
        auto* line = new VmDivider(m_planEntry);
        entryColumn->addWidget(line);
        connect(m_planRow, &ListRow::clicked, this, [this] {
            if (m_in.openPlan)
                m_in.openPlan();
        });
        connect(m_in.plan, &PlanController::changed, this, &MorePage::updatePlanEntry);
        // The signal reports later changes only, so the present state is applied once by hand.
        updatePlanEntry();
    }
    addTiles(list);

    if (can.isOwner()) {
        // The callback may be called long after this block, so it holds the controller through a
        // QPointer. The lambda is no coroutine itself: it passes copies to adoptSession(), whose
        // frame keeps them even when the lambda is gone.
        QPointer<AuthController> auth(&m_in.auth);
        const SessionCallback adopt = [auth](QJsonObject session) { return adoptSession(auth, std::move(session)); };
        list->addWidget(new PhoneChangeTile(m_in.auth, adopt, &m_in.locale, listWidget));
    }
    list->addWidget(new LegalLinksTiles(&m_in.locale, listWidget));
    {
        QPointer<AuthController> auth(&m_in.auth);
        const AccountDeletionScreen::DeletedCallback signOut = [auth]() { return runLogout(auth); };
        // A plain pointer is enough here, since the controllers outlive the page.
        AuthController* flows = &m_in.auth;
        const AccountDeletionTile::MakeFlow makeFlow = [flows](std::optional<QString> phone) {
            return flows->accountDeletionFlow(std::move(phone));
        };
        m_deletion = new AccountDeletionTile(makeFlow, userPhone(), signOut, &m_in.locale, listWidget);
        list->addWidget(m_deletion);
    }

    ListRow* languageRow = entry(list, languageKey, int(IconName::language), &shell_texts::language);
    auto* languages = new LanguageMenu(&m_in.locale);
    languageRow->setTrailing(languages);
    // The row is no tab stop of its own; the menu button it carries is the control.
    languageRow->setFocusPolicy(Qt::NoFocus);
    // The whole row opens the language menu, not only its globe.
    connect(languageRow, &QAbstractButton::clicked, languages, &QToolButton::showMenu);
    divider(list);

    m_logout = entry(list, logoutKey, int(IconName::logout), &shell_texts::signOut);
    // These calls must follow entry(), which gives every row the brand red first.
    m_logout->setIconColor(vm(this).error);
    m_logout->setTitleColor(vm(this).error);
    m_logout->setBold(true);
    m_logout->setChevron(false);
    m_logout->setEnabled(!m_in.auth.busy());
    connect(m_logout, &ListRow::clicked, this, [this] {
        // Checked again at the click, so a sign-out does not start while the controller is busy
        // with something else.
        if (!m_in.auth.busy())
            launchTask(runLogout(&m_in.auth), kShellLogTag, this);
    });
    // m_deletion is set by now, which the handler needs because it uses it without a check.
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

// No user and an empty number both come back as none, so the deletion tile has a single case for a
// missing phone.
std::optional<QString> MorePage::userPhone() const
{
    const std::optional<SessionUser> user = m_in.auth.user();
    return user && !user->phone.isEmpty() ? std::optional(user->phone) : std::nullopt;
}

QString MorePage::language() const
{
    return m_in.locale.locale();
}

// Makes a row, appends it to the list and records it for retranslate(). The title is kept as a
// pointer and read again at each language change, so it must live as long as the page. The icon
// comes as an int because the header does not declare IconName.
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
    // Hides the wrapper rather than the row, so that the divider goes with it.
    m_planEntry->setVisible(active);
    if (!active)
        return;
    // Read only after the active check above: the plan is dereferenced without a test of its own.
    const PartnerPlan& plan = *m_in.plan->plan();
    const PlanStrings strings = PlanStrings::of(language());
    m_planRow->setTitle(shell_texts::myPlan.pick(language()));
    m_planRow->setSubtitle(strings.planName(plan.plan));
    // An active plan can still have its features closed, and it then keeps the lock.
    m_planRow->setIconKind(plan.featuresOpen ? IconName::premium : IconName::lock);
    const VmScript script = scriptOf(language());
    m_planRow->setFont(VmFonts::font(VmTextSpec::of(script, VmTextRole::bodyLarge), script));
}

// Changes only the texts, fonts and direction of existing rows, so the menu that caused the switch
// is not destroyed under its own click. The restaurant's name is not looked up here; it arrives
// through setRestaurantName().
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

// The switch entry exists only for users with two or more restaurants, so m_switcher may be null.
void MorePage::setRestaurantName(const QString& name)
{
    m_in.restaurantName = name;
    if (m_switcher)
        m_switcher->setSubtitle(name);
}

void MorePage::divider(QVBoxLayout* list)
{
    auto* line = new VmDivider(list->parentWidget());
    list->addWidget(line);
}

void MorePage::addTiles(QVBoxLayout* list)
{
    QList<FeatureTile> tiles;
    for (const FeatureTile& tile : std::as_const(m_in.tiles)) {
        // A tile without a condition is listed for everyone.
        if (!tile.shows || tile.shows(m_in.context.session))
            tiles.append(tile);
    }
    // Stable, so tiles of equal rank keep the order they were handed over in.
    std::stable_sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
    // Switching restaurant takes its place among them, for those who work in several.
    bool switcher = m_in.orders.restaurants().size() >= 2;
    const auto addSwitcher = [&] {
        // Cleared first, so that neither the later tiles nor the check after the loop add the
        // entry again.
        switcher = false;
        m_switcher = entry(list, switchRestaurantKey, int(IconName::store), &shell_texts::switchRestaurant);
        m_switcher->setSubtitle(m_in.restaurantName);
        connect(m_switcher, &ListRow::clicked, this, &MorePage::openSwitcher);
        divider(list);
    };
    for (const FeatureTile& tile : std::as_const(tiles)) {
        // Strictly greater, so a tile that shares the switch's rank comes before it. Ranks 50, 80
        // and 90 give 50, 80, the switch, then 90.
        if (switcher && tile.rank > kSwitchRank)
            addSwitcher();
        ListRow* row = entry(list, tile.key, tile.icon, tile.title);
        HomeContext* context = &m_in.context;
        // The handler outlives the local list of tiles, so it keeps its own copy of the open
        // function, and a pointer to the context, which belongs to the home.
        connect(row, &ListRow::clicked, this, [context, open = tile.open] {
            if (open)
                open(*context);
        });
        divider(list);
    }
    // No tile ranked after the switch, or there were no tiles at all, so it closes the list.
    if (switcher)
        addSwitcher();
}

void MorePage::openSwitcher()
{
    launchTask(runSwitcher(this), kShellLogTag, this);
}

QCoro::Task<> MorePage::runSwitcher(QPointer<MorePage> self)
{
    // A QCoro task runs at once up to its first suspension, so the page that made the call is
    // still there for these reads. After the await the page is not used again, since it may be
    // gone by then.
    const QString current = self->m_in.orders.restaurant() ? self->m_in.orders.restaurant()->id : QString();
    auto shown =
        showRestaurantSwitcher(self, self->language(), current, self->m_in.orders.restaurants(), &self->m_in.selection);
    co_await std::move(shown);
}

// Does nothing when the controller has been destroyed before the phone change hands over its
// session.
QCoro::Task<> MorePage::adoptSession(QPointer<AuthController> auth, QJsonObject session)
{
    if (auth)
        auth->adoptV2Session(session);
    co_return;
}

// Needs the controller alone, not the page, because signing out can take the page away while this
// waits.
QCoro::Task<> MorePage::runLogout(QPointer<AuthController> auth)
{
    if (!auth)
        co_return;
    auto done = auth->logout();
    co_await std::move(done);
}

} // namespace velmora
