/*
 * Builds a page that takes one of two shapes, settled once in the constructor. Without both
 * controllers it is the bare invitation page, m_header stays null, and select() and rebuild()
 * return at once. Otherwise a header with three chips sits above a single content widget. A tap on
 * a chip runs select(), which swaps that widget through makeContent() and ends in rebuild().
 * rebuild() also follows language and theme, and touches only the page's own fill and header,
 * never the content.
 */
#include "velmora_restaurant/loyalty/ui/loyalty_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/loyalty/domain/loyalty_log_tag.h"
#include "velmora_restaurant/loyalty/l10n/loyalty_texts.h"
#include "velmora_restaurant/loyalty/state/points_controller.h"
#include "velmora_restaurant/loyalty/ui/invite_page.h"
#include "velmora_restaurant/loyalty/ui/loyalty_page_parts.h"
#include "velmora_restaurant/loyalty/ui/points_page.h"
#include "velmora_rewards/state/rewards_controller.h"
#include "velmora_rewards/ui/rewards_acceptance_page.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The order must match the values of Tab, because labels and chips are paired by position: index 1
// is both the second label and Tab::points.
QStringList tabLabels(const QString& language)
{
    return {loyalty_texts::tabInvite.pick(language), loyalty_texts::tabPoints.pick(language),
            loyalty_texts::tabRewards.pick(language)};
}

} // namespace

LoyaltyPage::LoyaltyPage(InviteController& invite, PointsController* points, RewardsController* rewards,
                         LocaleController& locale, std::function<QString()> restaurantName, std::function<void()> back,
                         QWidget* parent)
    : QWidget(parent), m_invite(invite), m_points(points), m_rewards(rewards), m_locale(locale),
      m_restaurantName(std::move(restaurantName)), m_back(std::move(back))
{
    setObjectName(QString::fromLatin1(key));
    QVBoxLayout* column = flushColumn(this, 0);
    m_body = column;
    if (!m_points || !m_rewards) {
        // The invitations alone, with their own back button when there is a way back.
        m_content = new InvitePage(m_invite, m_locale, m_restaurantName, m_back, this);
        column->addWidget(m_content, 1);
        // Nothing after this runs for the bare page, so m_tabs and m_backButton stay null along
        // with m_header. Language changes are not followed here; the invite page was handed the
        // locale itself.
        return;
    }

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("loyalty-header"));
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    // Calling an empty std::function throws, so the button and its connection exist only when
    // there is an action. rebuild() tests m_backButton for the same reason.
    if (m_back) {
        m_backButton = makeLoyaltyBackButton(m_header, backKey);
        connect(m_backButton, &QToolButton::clicked, this, [this] { m_back(); });
        row->addWidget(m_backButton, 0, Qt::AlignTop);
    }
    const QStringList labels = tabLabels(m_locale.locale());
    // The chip's index comes back through the callback and is cast straight to Tab, so the third
    // chip (index 2) selects rewards.
    m_tabs = new ChoiceChips(
        {{labels[0], QStringLiteral("invite")},
         {labels[1], QStringLiteral("points")},
         {labels[2], QStringLiteral("rewards")}},
        int(m_selected), QString::fromLatin1(tabKeyPrefix), [this](int index) { select(Tab(index)); }, m_header);
    m_tabs->setObjectName(QString::fromLatin1(tabsKey));
    row->addWidget(m_tabs, 1);
    column->addWidget(m_header);
    m_content = makeContent(m_selected);
    column->addWidget(m_content, 1);

    followLanguageAndTheme(this, &m_locale, &LoyaltyPage::rebuild);
    rebuild();
}

LoyaltyPage::~LoyaltyPage() = default;

// Brings the page to `tab`, whether the user tapped a chip or other code called this.
void LoyaltyPage::select(Tab tab)
{
    if (!m_header)
        return;
    // Choosing the segment already shown keeps its content (and what is typed in it).
    if (tab != m_selected) {
        // m_content must always point at the widget held by the layout, so the old one leaves the
        // layout before the pointer is overwritten. The new one is added with the same stretch of
        // 1 and so fills the same room.
        m_selected = tab;
        m_body->removeWidget(m_content);
        discardLater(m_content);
        m_content = makeContent(tab);
        m_body->addWidget(m_content, 1);
        // A child created under a parent that is already visible starts hidden, so it is shown
        // explicitly.
        m_content->show();
    }
    // This stands outside the branch above, so tapping the points segment again refreshes the
    // figures while the page below it stays.
    if (tab == points)
        launchTask(m_points->refresh(true), kLoyaltyLogTag, m_points.data());
    // Marks the right chip even when the selection came from code and no chip was tapped.
    rebuild();
}

// Creates the widget as a child of the page and leaves placing it to the caller. It dereferences
// both controllers, so it may be called only when the header exists.
QWidget* LoyaltyPage::makeContent(Tab tab)
{
    switch (tab) {
    case invite:
        // The back action is passed empty because the header above already carries the back
        // button.
        return new InvitePage(m_invite, m_locale, m_restaurantName, {}, this);
    case points:
        return new PointsPage(*m_points, m_locale, this);
    case rewards:
        break;
    }
    // The formatter captures the locale object and reads its language on each call, so an amount
    // formatted after a language change comes out in the new language.
    LocaleController* locale = &m_locale;
    return new RewardsAcceptancePage(
        *m_rewards, [locale](qint64 amountMinor) { return money(locale->locale(), amountMinor); }, m_locale, this);
}

void LoyaltyPage::rebuild()
{
    if (!m_header)
        return;
    const QString language = m_locale.locale();
    const VmColors& colors = vm(this);
    // Set before the back icon is made below, which reads layoutDirection() to get the arrow for
    // right-to-left languages.
    setLayoutDirection(m_locale.l10n().layoutDirection());
    WidgetStyle::setFill(this, colors.surfaceLow, 0);
    WidgetStyle::setFill(m_header, colors.surfaceLow, 0);
    m_tabs->setLabels(tabLabels(language));
    m_tabs->setSelected(int(m_selected));
    if (m_backButton) {
        m_backButton->setIcon(Icons::icon(IconName::back, colors.text, layoutDirection()));
        m_backButton->setToolTip(words::back.pick(language));
        m_backButton->setAccessibleName(words::back.pick(language));
    }
}

} // namespace velmora
