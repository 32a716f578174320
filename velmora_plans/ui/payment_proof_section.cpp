/*
 * Shows how to pay, the account number to copy and the proofs already sent, all read from the
 * controller's view. Loading waits until the section is first shown; rebuild() then replaces the
 * content on each change, except that a reload leaves the last view standing until it ends. The
 * "sent" button starts a coroutine that opens the proof dialog and reloads once the dialog is
 * accepted. m_started and m_viewShown tell apart the time before the first load, the first load
 * itself and later reloads.
 */
#include "velmora_plans/ui/payment_proof_section.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/gaps_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/domain/plan_format.h"
#include "velmora_plans/domain/plans_log_tag.h"
#include "velmora_plans/state/payment_proofs_controller.h"
#include "velmora_plans/ui/account_rows.h"
#include "velmora_plans/ui/proof_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {
} // namespace

PaymentProofSection::PaymentProofSection(PaymentProofsController& controller, std::optional<qint64> suggestedMinor,
                                         LocaleController& locale, const Clock& clock, QWidget* parent)
    : QWidget{parent}, m_controller{&controller}, m_suggestedMinor{suggestedMinor}, m_locale{locale}, m_clock{clock}
{
    setObjectName(QString::fromLatin1(key));
    auto* inner = new QWidget;
    // This column lasts as long as the card and holds just the current m_content; rebuild() swaps
    // that one widget.
    m_column = new QVBoxLayout(inner);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VmCard(inner));

    connect(m_controller, &PaymentProofsController::changed, this, &PaymentProofSection::rebuild);
    followLanguageAndTheme(this, &m_locale, &PaymentProofSection::rebuild);
    // Nothing is loaded yet, so this first build gives the title and a spinner.
    rebuild();
}

PaymentProofSection::~PaymentProofSection() = default;

void PaymentProofSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        // Set before load(): a rebuild during that call would otherwise still count the section as
        // not started and draw the spinner. Showing the section again later does not load again.
        m_started = true;
        m_controller->load();
    }
}

void PaymentProofSection::rebuild()
{
    const QString lang = m_locale.locale();
    const GapsL10n g = GapsL10n::forLang(lang);
    const VmColors& c = vm(this);
    // A reload keeps what is shown until its answer lands: the page does not jump under the user.
    if (m_controller->loading() && m_viewShown)
        return;
    // Hidden at once so that it takes no room beside its successor, and deleted only when control
    // is back in the event loop.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_column->addWidget(m_content);

    // Widgets made here with a null parent get m_content as their parent when the layout takes
    // them in, so they go away together with it.
    column->addWidget(WidgetStyle::bidiText(nullptr, g.payTitle(), c.text, lang, VmTextRole::titleMedium, true));
    if (m_controller->loading() || !m_started) {
        column->addWidget(new ProgressSpinner(20, 2), 0, Qt::AlignLeading);
        return;
    }
    // Reached only with a finished load. From now on the early return above applies and the
    // spinner does not come back.
    m_viewShown = true;
    const PaymentView& view = m_controller->view();
    // The account and the proofs are independent: without an account the agent-only text appears,
    // and earlier proofs are still listed below it.
    if (!view.account) {
        column->addWidget(WidgetStyle::bidiText(nullptr, g.payAgentOnly(), c.text, lang, VmTextRole::bodyMedium, false,
                                                QString::fromLatin1(agentOnlyKey)));
    } else {
        const PaymentAccount& account = *view.account;
        // Joined for the sentence below: two methods A and B read "A / B".
        QStringList labels;
        for (const QString& method : account.methods)
            labels.append(paymentMethodLabel(method));
        column->addWidget(WidgetStyle::bidiText(nullptr, g.payHow(labels.join(QStringLiteral(" / "))), c.text, lang,
                                                VmTextRole::bodyMedium, false, QString::fromLatin1(howKey)));
        column->addWidget(WidgetStyle::bidiText(nullptr, g.payAccount(), c.textMuted, lang, VmTextRole::bodySmall));
        auto* number = WidgetStyle::label(nullptr, accountKey);
        // Only the shown text goes through planLtr(); copyNumber() takes the number from the view
        // instead of from this label.
        number->setText(planLtr(account.accountNumber));
        number->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A text of digits alone would sit at the left, whatever the reading direction.
        alignToStart(number, m_locale.l10n().layoutDirection());
        WidgetStyle::setTextStyle(number, c.text, lang, VmTextRole::titleMedium, true);
        column->addWidget(number);
        if (!account.accountHolder.isEmpty())
            column->addWidget(WidgetStyle::bidiText(nullptr, g.payHolder() + u' ' + account.accountHolder, c.text, lang,
                                                    VmTextRole::bodyMedium));
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        QPushButton* copy = WidgetStyle::button(copyKey, "outlined", nullptr);
        WidgetStyle::setText(copy, g.payCopy());
        copy->setIcon(Icons::icon(IconName::document, c.text));
        connect(copy, &QPushButton::clicked, this, &PaymentProofSection::copyNumber);
        QPushButton* sent = WidgetStyle::button(sentKey, nullptr, nullptr);
        WidgetStyle::setText(sent, g.paySent());
        sent->setIcon(Icons::icon(IconName::receipt, VmColors::readableOn(c.brand)));
        connect(sent, &QPushButton::clicked, this, [this] { launchTask(runProofDialog(this), kPlansLogTag, this); });
        buttons->addWidget(copy);
        buttons->addWidget(sent);
        buttons->addStretch(1);
        column->addLayout(buttons);
    }
    if (!view.proofs.isEmpty()) {
        column->addWidget(AccountRows::divider());
        column->addWidget(WidgetStyle::bidiText(nullptr, g.payHistory(), c.text, lang, VmTextRole::titleSmall, true));
        for (const PaymentProof& proof : view.proofs) {
            const QString start = money(lang, proof.shownAmountMinor()) + QStringLiteral(" · ") +
                                  paymentMethodLabel(proof.method) + QStringLiteral(" · ") + dayText(proof.paidOn);
            // A confirmed proof is tested first, then a rejected one, and whatever is left counts
            // as pending; the colour below follows the same order. A rejection without a reason
            // fills in an empty text.
            const QString state =
                proof.confirmed() ? g.s(u"payConfirmed")
                : proof.rejected()
                    ? g.f(u"payRejected", {{QStringLiteral("reason"), proof.rejectReason.value_or(QString())}})
                    : g.s(u"payPending");
            const QColor stateColor = proof.confirmed() ? c.success : proof.rejected() ? c.error : c.textMuted;
            auto* end = WidgetStyle::bidiText(nullptr, state, stateColor, lang, VmTextRole::bodySmall, true);
            end->setAlignment(Qt::AlignTrailing);
            QWidget* row =
                AccountRows::row(WidgetStyle::bidiText(nullptr, start, c.text, lang, VmTextRole::bodySmall), end);
            // The id makes each row's name distinct, so that a single proof can be found among
            // them.
            row->setObjectName(QString::fromLatin1(proofKeyPrefix) + proof.id);
            column->addWidget(row);
        }
    }
}

// Reads the account at the time of the click rather than keeping the one drawn, and does nothing
// if there is none by then.
void PaymentProofSection::copyNumber()
{
    const std::optional<PaymentAccount>& account = m_controller->view().account;
    if (!account)
        return;
    QGuiApplication::clipboard()->setText(account->accountNumber);
    Notice::show(this, GapsL10n::forLang(m_locale.locale()).payCopied(), QStringLiteral("pay-copied"));
}

// `self` is a guarded pointer held in the coroutine's frame, so it turns null if the section is
// destroyed while the dialog is open.
QCoro::Task<> PaymentProofSection::runProofDialog(QPointer<PaymentProofSection> self)
{
    // This refers into the controller's view, which a reload may change while the dialog is open,
    // so it is used only before the co_await.
    const std::optional<PaymentAccount>& account = self->m_controller->view().account;
    if (!account)
        co_return;
    auto* dialog = new ProofDialog(self->m_controller->proofForm(*account, self->m_suggestedMinor, self->m_clock),
                                   self->m_locale, self);
    // The dialog deletes itself on closing, so after the wait only the result is used, not
    // `dialog`.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto shown = runDialog(dialog);
    const int result = co_await std::move(shown);
    // `self` must be tested before it is used below. A dialog closed in another way than by
    // accepting leaves no notice and causes no reload.
    if (!self || result != QDialog::Accepted)
        co_return;
    Notice::show(self, GapsL10n::forLang(self->m_locale.locale()).payDone(), QStringLiteral("pay-done"));
    // Fetches the view again after the new proof; the list shown now stays in place until the
    // answer is there.
    self->m_controller->load();
}

} // namespace velmora
