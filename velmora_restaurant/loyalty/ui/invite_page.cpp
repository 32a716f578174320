/*
 * Creates the whole page once, then lets rebuild() bring it in line with the controller, the
 * language and the theme. The controller's changed signal and followLanguageAndTheme both lead to
 * rebuild(), which shows either the load frame or the body, depending on whether an invite is
 * held. The page keeps no copy of the invite: rebuild() and openEditor() read it from the
 * controller each time. User actions go the other way, with retry starting a controller refresh
 * and Edit opening the welcome editor.
 */
#include "velmora_restaurant/loyalty/ui/invite_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/card_column.h"
#include "velmora_foundation/ui/centred_column.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/load_frame.h"
#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/loyalty/domain/loyalty_log_tag.h"
#include "velmora_restaurant/loyalty/l10n/invite_texts.h"
#include "velmora_restaurant/loyalty/state/invite_controller.h"
#include "velmora_restaurant/loyalty/ui/invite_code_card.h"
#include "velmora_restaurant/loyalty/ui/invite_header.h"
#include "velmora_restaurant/loyalty/ui/invite_reward_card.h"
#include "velmora_restaurant/loyalty/ui/invite_stats_row.h"
#include "velmora_restaurant/loyalty/ui/loyalty_page_parts.h"
#include "velmora_restaurant/loyalty/ui/welcome_editor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Matched by index with m_places, so both arrays must keep the same length and order.
constexpr std::array<const UiText*, 4> kPlaces{&invite_texts::place1, &invite_texts::place2, &invite_texts::place3,
                                               &invite_texts::place4};

} // namespace

InvitePage::InvitePage(InviteController& controller, LocaleController& locale, std::function<QString()> restaurantName,
                       std::function<void()> back, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_locale(locale), m_restaurantName(std::move(restaurantName))
{
    setObjectName(QString::fromLatin1(key));
    m_scroll = fillWithScroll(this);

    // Has no parent until setWidget() below hands it to the scroll area, which then owns it and
    // everything inside.
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("invite-list"));
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 24);
    listColumn->setSpacing(16);
    m_header = new InviteHeader(std::move(back), list);
    listColumn->addWidget(m_header);

    // The content: at most 640 wide, centred.
    auto* centred = new QHBoxLayout;
    // The side margins belong to the content alone; the header sits directly in the list column
    // and so spans the full width.
    centred->setContentsMargins(16, 0, 16, 0);
    listColumn->addLayout(centred);
    QVBoxLayout* column = centredColumn(centred, maxContentWidth, 16);
    QWidget* content = column->parentWidget();
    // Takes up spare height in a tall window, so the header and the content stay at the top
    // instead of spreading apart.
    listColumn->addStretch(1);

    m_frame = makeLoyaltyLoadFrame(content, 24, spinnerKey, failureKey, retryKey, planKey, m_plan);
    column->addWidget(m_frame);

    m_body = new QWidget(content);
    QVBoxLayout* body = flushColumn(m_body, 16);
    // The card calls its function without a test, while the page accepts an empty one. This
    // wrapper turns that case into an empty name.
    m_codeCard = new InviteCodeCard([this] { return m_restaurantName ? m_restaurantName() : QString(); }, m_body);
    body->addWidget(m_codeCard);
    m_placesHeading = addPlainTextLabel(body, "invite-places-heading");
    auto* places = new QGridLayout;
    places->setSpacing(12);
    for (std::size_t i = 0; i < m_places.size(); ++i) {
        QLabel* place = plainTextLabel(m_body, nullptr);
        // The names count from 1, the array from 0: m_places[0] is "invite-place-1".
        place->setObjectName(QStringLiteral("invite-place-%1").arg(i + 1));
        place->setMinimumHeight(56);
        place->setAlignment(Qt::AlignCenter);
        // Inside the 2 px outline.
        place->setContentsMargins(12, 8, 12, 8);
        // Fills two columns row by row: index 2 goes to row 1, column 0, and index 3 to row 1,
        // column 1.
        places->addWidget(place, int(i / 2), int(i % 2));
        m_places[i] = place;
    }
    // Equal stretch keeps the two columns the same width even when one translation is longer, as
    // far as the labels' minimum widths allow.
    places->setColumnStretch(0, 1);
    places->setColumnStretch(1, 1);
    body->addLayout(places);
    m_stats = new InviteStatsRow(m_body);
    body->addWidget(m_stats);
    m_reward = new InviteRewardCard(m_body);
    body->addWidget(m_reward);

    auto* welcomeCard = new VmCard(nullptr, QMargins(16, 16, 16, 16), std::nullopt, 1, m_body);
    welcomeCard->setObjectName(QStringLiteral("invite-welcome-card"));
    m_welcomeCard = welcomeCard;
    QVBoxLayout* welcomeColumn = cardColumn(welcomeCard, 6);
    m_welcomeTitle = addPlainTextLabel(welcomeColumn, "invite-welcome-title");
    m_welcomeLine = addPlainTextLabel(welcomeColumn, "invite-welcome-line");
    m_edit = WidgetStyle::button(editKey, nullptr, welcomeColumn->parentWidget());
    welcomeColumn->addWidget(m_edit, 0, Qt::AlignLeading);
    body->addWidget(m_welcomeCard);
    m_note = addPlainTextLabel(body, "invite-note");
    column->addWidget(m_body);
    // Done after the list has its layout, as QScrollArea needs the layout in place to size the
    // widget it is given.
    m_scroll->setWidget(list);
    // The page's fill shows through the list.
    WidgetStyle::seeThrough(m_scroll);

    // False asks for a refresh that may show its progress, unlike the quiet refresh made when the
    // page is opened. The task is tied to the controller, which outlives the page.
    connect(m_frame, &LoadFrame::buttonClicked, this,
            [this] { launchTask(m_controller.refresh(false), kLoyaltyLogTag, &m_controller); });
    connect(m_edit, &QPushButton::clicked, this, &InvitePage::openEditor);
    connect(&m_controller, &InviteController::changed, this, &InvitePage::rebuild);
    followLanguageAndTheme(this, &m_locale, &InvitePage::rebuild);
    // The widgets were made without texts or colours, so this first call fills them. It stays last
    // because rebuild() uses nearly all the members set above without testing them.
    rebuild();
}

InvitePage::~InvitePage() = default;

// Safe to repeat: it creates no widgets and derives everything from the current state. Without an
// invite it stops after the load frame, leaving the hidden body as it was.
void InvitePage::rebuild()
{
    const QString language = m_locale.locale();
    const VmColors& colors = vm(this);
    // Must precede m_header->display(), which draws the back arrow for the direction the header
    // inherits from the page.
    setLayoutDirection(m_locale.l10n().layoutDirection());
    WidgetStyle::setFill(this, colors.surfaceLow, 0);
    m_header->display(language);

    const std::optional<InviteInfo>& info = m_controller.info();
    // The two conditions are opposites, so exactly one of the frame and the body is shown. A
    // failed refresh while an invite is held therefore leaves the body in place.
    WidgetStyle::setVisible(m_frame, !info);
    WidgetStyle::setVisible(m_body, info.has_value());
    if (!info) {
        const InviteError error = m_controller.error();
        // A locked plan and a forbidden user each get their own message and an empty retry text,
        // since trying again would not help them. Any other error gets the general failure message
        // with the retry text.
        const bool planLocked = error == InviteError::planLocked;
        showLoyaltyLoad(
            m_frame, m_plan, m_controller.loading(), planLocked,
            planLocked
                ? words::errorPlanLocked.pick(language)
                : (error == InviteError::forbidden ? invite_texts::noAccess : invite_texts::loadFailed).pick(language),
            error == InviteError::forbidden || planLocked ? QString() : invite_texts::retry.pick(language), language);
        // Everything below dereferences info, so this return is what makes that valid.
        return;
    }

    m_codeCard->display(*info, language);
    setStyledText(m_placesHeading, invite_texts::placesHeading.pick(language), colors.text, language,
                  VmTextRole::titleMedium, true);
    for (std::size_t i = 0; i < m_places.size(); ++i) {
        QLabel* place = m_places[i];
        WidgetStyle::setText(place, kPlaces[i]->pick(language));
        WidgetStyle::setRole(place, language, VmTextRole::labelLarge, QFont::ExtraBold);
        WidgetStyle::keepTextColor(place, colors.text);
        // The last argument is the 2 px outline that the labels' content margins, set in the
        // constructor, leave room for.
        WidgetStyle::setFill(place, colors.surface, 14, colors.outlineVariant, 2);
    }
    // The counts are held apart from the invite, so the row also copes with having none yet.
    m_stats->display(m_controller.stats(), language);
    m_reward->display(info->rewardMinor, language);
    setStyledText(m_welcomeTitle, invite_texts::welcomeTitle.pick(language), colors.text, language,
                  VmTextRole::titleMedium, true);
    setStyledText(m_welcomeLine, invite_texts::welcomeLine.pick(language), colors.textMuted, language,
                  VmTextRole::bodyMedium);
    WidgetStyle::setText(m_edit, invite_texts::edit.pick(language));
    setStyledText(m_note, invite_texts::closingNote.pick(language), colors.textMuted, language, VmTextRole::bodySmall);
}

void InvitePage::openEditor()
{
    // Edit sits in the body, which is hidden without an invite, but the test still guards the
    // dereference. The language is read at the click, so the editor opens in the current one.
    if (const std::optional<InviteInfo>& info = m_controller.info())
        launchTask(showWelcomeEditor(this, &m_controller, *info, m_locale.locale()), kLoyaltyLogTag, this);
}

} // namespace velmora
