/*
 * Puts the points screen together and keeps it in step with the controller and the locale. The
 * constructor builds the load frame and the body once; rebuild() then shows one of the two and
 * hands the controller's current data to the parts in the body. Clicks travel the other way: the
 * parts emit signals, and the page answers by launching a refresh or a dialog as a task. The page
 * holds no points data of its own, so rebuild() can run at any time after construction.
 */
#include "velmora_restaurant/loyalty/ui/points_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/card_column.h"
#include "velmora_foundation/ui/centred_column.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/load_frame.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/loyalty/domain/loyalty_log_tag.h"
#include "velmora_restaurant/loyalty/l10n/points_texts.h"
#include "velmora_restaurant/loyalty/state/points_controller.h"
#include "velmora_restaurant/loyalty/ui/loyalty_page_parts.h"
#include "velmora_restaurant/loyalty/ui/points_action_dialog.h"
#include "velmora_restaurant/loyalty/ui/points_actions_card.h"
#include "velmora_restaurant/loyalty/ui/points_balances.h"
#include "velmora_restaurant/loyalty/ui/points_history_card.h"
#include "velmora_restaurant/loyalty/ui/points_withdrawal_card.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

// What "pending" means: the title, the explanation in the frame's scrolling column and OK; a tap
// outside closes it too.
QCoro::Task<> showPendingExplanation(QWidget* parent, QString language)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QString::fromLatin1(PointsPage::pendingDialogKey));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const DialogFrame frame =
        DialogFrame::build(dialog, language, points_texts::pendingQuestion.pick(language), QString(),
                           words::ok.pick(language), QString::fromLatin1(PointsPage::pendingDialogKey));
    QLabel* body = WidgetStyle::label(dialog, PointsPage::pendingBodyKey);
    body->setWordWrap(true);
    body->setText(points_texts::pendingBody.pick(language));
    WidgetStyle::setTextStyle(body, vm(dialog).text, language, VmTextRole::bodyMedium);
    frame.content->addWidget(body);
    // The dialog deletes itself on close, so the tap handler keeps a guarded pointer and does
    // nothing once the dialog is gone.
    const QPointer<QDialog> shown(dialog);
    const auto tapped = [shown] {
        if (shown)
            shown->reject();
    };
    auto running = runDialogLeftOutside(dialog, tapped);
    co_await std::move(running);
}

} // namespace

PointsPage::PointsPage(PointsController& controller, LocaleController& locale, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_locale(locale)
{
    setObjectName(QString::fromLatin1(key));
    m_scroll = fillWithScroll(this);

    auto* list = new QWidget;
    list->setObjectName(QString::fromLatin1(listKey));
    auto* centred = new QHBoxLayout(list);
    centred->setContentsMargins(16, 16, 16, 24);
    QVBoxLayout* column = centredColumn(centred, maxContentWidth, 16, Qt::AlignTop);
    // The widget that carries the centred column; the load frame and the body are both created as
    // its children.
    QWidget* content = column->parentWidget();

    m_frame = makeLoyaltyLoadFrame(content, 48, spinnerKey, errorKey, retryKey, planKey, m_plan);
    column->addWidget(m_frame);

    // All parts that need a summary sit in this one widget, so rebuild() can show or hide them
    // together.
    m_body = new QWidget(content);
    QVBoxLayout* body = flushColumn(m_body, 16);
    m_balances = new PointsBalances(m_body);
    body->addWidget(m_balances);
    m_actions = new PointsActionsCard(m_body);
    body->addWidget(m_actions);
    m_withdrawals = new PointsWithdrawalCard(m_body);
    body->addWidget(m_withdrawals);
    m_historyHeading = addPlainTextLabel(body, "pts-history-heading");
    m_history = new PointsHistoryCard(m_body);
    body->addWidget(m_history);
    column->addWidget(m_body);
    // Takes the height left over, so short content stays at the top.
    column->addStretch(1);
    m_scroll->setWidget(list);
    // The page's fill shows through the list.
    WidgetStyle::seeThrough(m_scroll);

    // The load frame's button starts a new refresh. The task is given the controller, which
    // outlives the page, while the dialogs further down are launched with the page itself.
    connect(m_frame, &LoadFrame::buttonClicked, this,
            [this] { launchTask(m_controller.refresh(false), kLoyaltyLogTag, &m_controller); });
    connect(m_balances, &PointsBalances::explainPending, this, &PointsPage::explainPending);
    connect(m_actions, &PointsActionsCard::actionChosen, this, &PointsPage::open);
    // The withdrawal card's signal carries no action, so it is supplied here; from there on a
    // withdrawal takes the same path as the other actions.
    connect(m_withdrawals, &PointsWithdrawalCard::withdrawChosen, this, [this] { open(PointsAction::withdraw); });
    connect(&m_controller, &PointsController::changed, this, &PointsPage::rebuild);
    followLanguageAndTheme(this, &m_locale, &PointsPage::rebuild);
    // Comes last because rebuild() uses the parts created above; it also gives the page its first
    // texts, before any signal arrives.
    rebuild();
}

PointsPage::~PointsPage() = default;

// Brings the page up to date with the controller, language and theme without creating its parts
// anew. It runs at the end of construction, on each change the controller reports and on changes
// of language or theme.
void PointsPage::rebuild()
{
    const QString language = m_locale.locale();
    const VmColors& colors = vm(this);
    setLayoutDirection(m_locale.l10n().layoutDirection());
    WidgetStyle::setFill(this, colors.surfaceLow, 0);

    const std::optional<PointsSummary>& summary = m_controller.summary();
    // Exactly one of the two is visible. While the controller holds a summary, its loading and
    // error states are not read here, so the figures stay on screen during a later refresh.
    WidgetStyle::setVisible(m_frame, !summary);
    WidgetStyle::setVisible(m_body, summary.has_value());
    if (!summary) {
        const std::optional<QString>& error = m_controller.error();
        // `error` is optional, and an absent one equals neither code. So PLAN_FEATURE_LOCKED gives
        // the plan text and an empty retry label, the network code gives the network text with
        // "Retry", and anything else gives the general failure text with "Retry".
        const bool planLocked = error == QStringLiteral("PLAN_FEATURE_LOCKED");
        const bool network = error == PointsController::networkCode;
        showLoyaltyLoad(m_frame, m_plan, m_controller.loading(), planLocked,
                        planLocked ? words::errorPlanLocked.pick(language)
                                   : (network ? words::errorNetwork : points_texts::loadFailed).pick(language),
                        planLocked ? QString() : words::retry.pick(language), language);
        // Below this point the summary is dereferenced, so the case without one has to end here.
        return;
    }

    const bool busy = m_controller.busy();
    m_balances->display(*summary, language);
    m_actions->display(summary->creditedMinor, busy, language);
    const std::optional<WithdrawalStatus>& withdrawals = m_controller.withdrawals();
    // Needs an owner, a status that has been loaded and a status that is enabled. The middle test
    // also guards the dereference below; when any of them fails, the card is hidden and not
    // updated.
    const bool withdrawalOpen = m_controller.isOwner() && withdrawals && withdrawals->enabled;
    WidgetStyle::setVisible(m_withdrawals, withdrawalOpen);
    if (withdrawalOpen)
        m_withdrawals->display(*withdrawals, busy, language);
    setStyledText(m_historyHeading, points_texts::historyHeading.pick(language), colors.text, language,
                  VmTextRole::titleMedium, true);
    m_history->display(m_controller.history(), language);
}

// Single entry for redeem, gift and withdraw. The dialog gets the controller, so what it changes
// comes back to the page through the controller's changed signal.
void PointsPage::open(PointsAction action)
{
    launchTask(showPointsAction(this, &m_controller, action, &m_locale), kLoyaltyLogTag, this);
}

void PointsPage::explainPending()
{
    // Read at the moment of the click and passed by value, so the explanation keeps this language
    // for as long as it is open.
    const QString language = m_locale.locale();
    launchTask(showPendingExplanation(this, language), kLoyaltyLogTag, this);
}

} // namespace velmora
