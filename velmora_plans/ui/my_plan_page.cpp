/*
 * Shows the partner's plan as one scrolling column that is emptied and laid out again on each
 * change of plan, language or theme. Without a plan it holds a spinner or a load error with retry;
 * with one, fillPlan adds the sections from the current plan down to the terms. F5, the refresh
 * button and retry share one refresh method, whose result comes back through the controller's
 * changed signal. The page does not own the controller, so code that may run after the controller
 * has gone checks for it first.
 */
#include "velmora_plans/ui/my_plan_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/domain/plan_format.h"
#include "velmora_plans/domain/plans_log_tag.h"
#include "velmora_plans/l10n/plan_counts.h"
#include "velmora_plans/l10n/plan_strings.h"
#include "velmora_plans/state/plan_controller.h"
#include "velmora_plans/ui/plan_frame.h"
#include "velmora_plans/ui/plan_notice_row.h"
#include "velmora_plans/ui/plan_page_cards.h"
#include "velmora_plans/ui/plan_palette.h"
#include "velmora_plans/ui/plan_pay_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace velmora {

MyPlanPage::MyPlanPage(PlanController& plan, LocaleController& locale, std::function<void()> onAskAgent,
                       std::function<void()> onBack, QWidget* parent)
    : TitledPage(nullptr, parent), m_plan(&plan), m_locale(locale), m_onAskAgent(std::move(onAskAgent)),
      m_onBack(std::move(onBack))
{
    setObjectName(QString::fromLatin1(key));
    setKeys(QString::fromLatin1(backKey), QStringLiteral("plan-title"));
    m_column = setScrollingColumn(720);
    m_column->setSpacing(12);
    // A desktop has no pull to refresh: F5 reads the plan again.
    auto* refreshKeys = new QShortcut(QKeySequence::Refresh, this);
    connect(refreshKeys, &QShortcut::activated, this, &MyPlanPage::refresh);
    connect(&plan, &PlanController::changed, this, &MyPlanPage::rebuild);
    followLanguageAndTheme(this, &m_locale, &MyPlanPage::rebuild);
    rebuild();
}

// Does nothing while a load is running, so repeated F5 presses do not start a second read beside
// the first. It also does nothing once the controller has gone.
void MyPlanPage::refresh()
{
    if (m_plan && !m_plan->loading())
        launchTask(m_plan->refresh(), kPlansLogTag, this);
}

// The caller's way back replaces the base class's; the two do not both run.
void MyPlanPage::goBack()
{
    if (m_onBack)
        m_onBack();
    else
        TitledPage::goBack();
}

void MyPlanPage::rebuild()
{
    // The page may outlive the home that owns the controller (the session ended under it).
    if (!m_plan)
        return;
    const QString& lang = m_locale.locale();
    setLayoutDirection(m_locale.l10n().layoutDirection());
    const PlanStrings strings = PlanStrings::of(lang);
    setTitle(strings.t(u"title"));
    // Nothing on the page takes typing: it is laid out afresh. A button that started this change
    // is still on the stack, so the old content goes later.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Hidden now because deletion comes only with the event loop; until then the old
            // widget would remain visible under the new content.
            old->hide();
            old->deleteLater();
        } else if (QLayout* layout = item->layout()) {
            // A nested layout is its own layout item, so deleting it also deletes `item`. The
            // `continue` skips the delete below, which would otherwise free the same object twice.
            delete layout;
            continue;
        }
        // Reached for widget items and for spacers such as the closing stretch; for a widget, this
        // frees just the wrapper around it.
        delete item;
    }
    const PlanPalette palette = planPalette(this);
    // The widget that carries the column survives the clearing and is the parent of the new
    // content.
    QWidget* body = m_column->parentWidget();
    // What counts first is whether a plan is at hand: if so, it is shown even during a reload or
    // after an error. The spinner and the error card are for having no plan at all.
    if (!m_plan->plan()) {
        // No plan, no load and no error is the state before the first load, which is shown as
        // waiting rather than as a failure.
        if (m_plan->loading() || !m_plan->error()) {
            auto* spinner = new ProgressSpinner(36, 3.5, body);
            spinner->setObjectName(QString::fromLatin1(loadingKey));
            spinner->setColor(palette.accent);
            m_column->addWidget(spinner, 0, Qt::AlignHCenter);
        } else {
            QVBoxLayout* column = nullptr;
            // plain() sets `column` to the new card's own layout, which is then filled.
            PlanFrame* card = PlanPageCards::plain(palette, body, column);
            card->setObjectName(QString::fromLatin1(loadErrorKey));
            column->addWidget(
                WidgetStyle::bidiText(card, strings.t(u"loadError"), palette.text, lang, VmTextRole::bodyMedium));
            auto* retry = WidgetStyle::button(retryKey, "outlined", card);
            WidgetStyle::setText(retry, strings.t(u"retry"));
            connect(retry, &QPushButton::clicked, this, &MyPlanPage::refresh);
            column->addWidget(retry, 0, Qt::AlignLeading);
            m_column->addWidget(card);
        }
        // Takes the spare height, so the spinner or card stays at the top.
        m_column->addStretch();
        return;
    }
    fillPlan(lang);
}

// Expects the column to be empty and both the controller and its plan to be present, as rebuild()
// has checked; the plan is dereferenced here without another test.
void MyPlanPage::fillPlan(const QString& lang)
{
    const PartnerPlan& plan = *m_plan->plan();
    const PlanStrings strings = PlanStrings::of(lang);
    const PlanPalette palette = planPalette(this);
    const PlanFormat& format = PlanFormat::standard();
    QWidget* body = m_column->parentWidget();

    auto* again = WidgetStyle::button(refreshKey, "outlined", body);
    WidgetStyle::setText(again, words::refresh.pick(lang));
    again->setIcon(Icons::icon(IconName::refresh, palette.accent));
    // The button is made anew on each rebuild, so its state follows the controller: disabled while
    // loading, enabled by the rebuild after the load ends.
    again->setEnabled(!m_plan->loading());
    connect(again, &QPushButton::clicked, this, &MyPlanPage::refresh);
    m_column->addWidget(again, 0, Qt::AlignTrailing);

    // The callback is handed on to the plan card, so it holds a guarded pointer and does nothing
    // if the page has gone. It reads language and plan at the click instead of keeping copies from
    // this layout; with the controller gone, the dialog gets an empty plan.
    QPointer<MyPlanPage> self(this);
    const auto pay = [self] {
        if (self)
            launchTask(showPlanPayDialog(self, self->m_locale.locale(), self->m_onAskAgent,
                                         self->m_plan ? self->m_plan->plan() : std::optional<PartnerPlan>()),
                       kPlansLogTag, self);
    };
    m_column->addWidget(PlanPageCards::current(plan, strings, palette, pay, body));

    for (const PlanNotice& notice : m_plan->notices())
        m_column->addWidget(new PlanNoticeRow(notice, plan, palette, lang, nullptr, false, body));

    // The figures side by side: the column is wide enough for three at their least width.
    auto* figures = new QWidget(body);
    figures->setObjectName(QStringLiteral("plan-figures"));
    auto* row = new QHBoxLayout(figures);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(PlanPageCards::figure(QStringLiteral("plan-balance"), strings.t(u"balance"),
                                         format.money(lang, plan.balanceMinor), strings.t(u"balanceHelp"), palette,
                                         lang, figures));
    row->addWidget(PlanPageCards::figure(QStringLiteral("plan-gift"), strings.t(u"gift"),
                                         format.money(lang, plan.giftMinor), strings.t(u"giftHelp"), palette, lang,
                                         figures));
    // Without a paid-until date there are just two figures; the stretch after them takes up the
    // remaining width.
    if (plan.paidUntil) {
        row->addWidget(PlanPageCards::figure(
            QStringLiteral("plan-paid-until"), strings.t(u"paidUntil"), PlanFormat::date(*plan.paidUntil),
            strings.t(u"paidUntilHelp", {{"min", format.money(lang, plan.minPaymentMinor())}}), palette, lang,
            figures));
    }
    row->addStretch();
    m_column->addWidget(figures);

    // One variable serves the cards below: each plain() call points it at the new card's layout.
    // Rows must therefore be added before the next card is made, or they would land in the wrong
    // one.
    QVBoxLayout* column = nullptr;
    // With no gifts, heading and card are both left out, while the gift figure above still shows
    // its amount.
    if (!plan.gifts.isEmpty()) {
        m_column->addWidget(PlanPageCards::heading(strings.t(u"gift"), palette, lang, body));
        PlanFrame* card = PlanPageCards::plain(palette, body, column);
        card->setObjectName(QStringLiteral("plan-gifts"));
        for (const PlanGift& gift : plan.gifts) {
            column->addWidget(
                WidgetStyle::bidiText(card,
                                      strings.t(u"giftLine", {{"amount", format.money(lang, gift.remainingMinor)},
                                                              {"date", PlanFormat::date(gift.expiresAt)}}),
                                      palette.text, lang, VmTextRole::bodyMedium));
        }
        m_column->addWidget(card);
    }

    // The heading stands even when the list of offers is empty.
    m_column->addWidget(PlanPageCards::heading(strings.t(u"offers"), palette, lang, body));
    for (const PlanOffer& offer : plan.offers)
        m_column->addWidget(PlanPageCards::offer(offer, plan, strings, palette, body));

    m_column->addWidget(PlanPageCards::heading(strings.t(u"trialTitle"), palette, lang, body));
    PlanFrame* trial = PlanPageCards::plain(palette, body, column);
    trial->setObjectName(QStringLiteral("plan-trial"));
    QString trialText;
    // The order decides: a running trial comes before an available one, and what remains reads as
    // used. A TRIAL plan with no end date misses the first case, so it reads as available or used
    // according to `trialAvailable`.
    if (plan.plan == QLatin1String("TRIAL") && plan.trialUntil)
        trialText = strings.t(u"trialRunning", {{"date", PlanFormat::date(*plan.trialUntil)}});
    else if (plan.trialAvailable)
        trialText = strings.t(u"trialAvailable", {{"days", plan_counts::days.fill(lang, plan.trialDays)}});
    else
        trialText = strings.t(u"trialUsed");
    column->addWidget(WidgetStyle::bidiText(trial, trialText, palette.text, lang, VmTextRole::bodyMedium, false,
                                            QStringLiteral("plan-trial-text")));
    m_column->addWidget(trial);

    // The heading depends on `featuresOpen` alone, while each row below looks up its own code
    // among the locked features.
    m_column->addWidget(PlanPageCards::heading(plan.featuresOpen ? strings.t(u"openList") : strings.t(u"lockedList"),
                                               palette, lang, body));
    PlanFrame* features = PlanPageCards::plain(palette, body, column);
    features->setObjectName(QStringLiteral("plan-features"));
    // Rows come from `paidFeatures` and keep its order; a code found only in `lockedFeatures` gets
    // no row.
    for (const QString& code : plan.paidFeatures) {
        const bool locked = plan.lockedFeatures.contains(code);
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        auto* icon = new QLabel(features);
        // The state is part of the icon's name: a code "a" gives "plan-feature-locked-a" when
        // locked and "plan-feature-a" when open.
        icon->setObjectName(QStringLiteral("plan-feature-") + (locked ? QStringLiteral("locked-") : QString()) + code);
        icon->setPixmap(Icons::icon(locked ? IconName::lock : IconName::check, locked ? palette.muted : palette.success)
                            .pixmap(20, 20));
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addWidget(
            WidgetStyle::bidiText(features, strings.feature(code), palette.text, lang, VmTextRole::bodyMedium), 1);
        // The row layout has no parent until it is added here; the column then owns it, and the
        // card, not the row, is the parent of its widgets.
        column->addLayout(row);
    }
    m_column->addWidget(features);

    if (!plan.payments.isEmpty()) {
        m_column->addWidget(PlanPageCards::heading(strings.t(u"payments"), palette, lang, body));
        PlanFrame* card = PlanPageCards::plain(palette, body, column);
        card->setObjectName(QStringLiteral("plan-payments"));
        for (const PlanPayment& payment : plan.payments) {
            auto* row = new QHBoxLayout;
            row->addWidget(WidgetStyle::bidiText(card, PlanFormat::date(payment.paidAt), palette.text, lang,
                                                 VmTextRole::bodyMedium),
                           1);
            QString amount = format.money(lang, payment.amountMinor);
            // A reversed payment stays in the list with its full amount, marked by the added word
            // and the muted colour.
            if (payment.reversed)
                amount += QStringLiteral(" · ") + strings.t(u"reversed");
            auto* money = new QLabel(amount, card);
            WidgetStyle::setTextStyle(money, payment.reversed ? palette.muted : palette.text, lang,
                                      VmTextRole::bodyMedium, true);
            row->addWidget(money, 0, Qt::AlignVCenter);
            column->addLayout(row);
        }
        m_column->addWidget(card);
    }

    m_column->addWidget(WidgetStyle::bidiText(body, strings.t(u"terms"), palette.muted, lang, VmTextRole::bodySmall,
                                              false, QStringLiteral("plan-terms")));
    // Keeps the sections packed at the top when they are shorter than the page; the next rebuild
    // takes it out with the rest.
    m_column->addStretch();
}

} // namespace velmora
