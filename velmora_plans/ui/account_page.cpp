/*
 * Shows a restaurant's account statement for a period: commissions, penalties, totals and, when
 * the organization is known, the section for payment proofs. The constructor builds the fixed
 * frame and starts the load; rebuild() is hooked to the controller's changes and to language and
 * theme. It discards the old content and, unless a load is running, inserts a new one from
 * statementView(). Nothing is updated in place, so state held only in the content's widgets does
 * not survive a change. The period button starts runRange(), which asks for dates and hands them
 * to the controller.
 */
#include "velmora_plans/ui/account_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/date_range_dialog.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/domain/plan_format.h"
#include "velmora_plans/domain/plans_log_tag.h"
#include "velmora_plans/l10n/account_strings.h"
#include "velmora_plans/state/account_controller.h"
#include "velmora_plans/ui/account_rows.h"
#include "velmora_plans/ui/payment_proof_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The days the period can take.
const QDate kFirstDay{2024, 1, 1};
const QDate kLastDay{2100, 1, 1};

// "#" and the number, " · " and the day, kept left to right; nothing for what is missing.
QString orderAndDay(const std::optional<qint64>& number, const std::optional<QDateTime>& at)
{
    const QString numberText = number ? planLtr(QLatin1Char('#') + QString::number(*number)) : QString();
    // The day is the local one: an order at 23:30 UTC shows the next day's date where local time
    // is three hours ahead.
    const QString day = at ? dayText(at->toLocalTime().date()) : QString();
    return numberText + QStringLiteral(" · ") + day;
}

} // namespace

AccountPage::AccountPage(AccountControllers controllers, LocaleController& locale, const Clock& clock, QWidget* parent)
    : TitledPage{nullptr, parent}, m_controllers{std::move(controllers)}, m_locale{locale}, m_clock{clock},
      m_controller{m_controllers.account.get()}
{
    setObjectName(QString::fromLatin1(key));
    // The spinner stays at index 0 and the stretch stays last. rebuild() relies on this when it
    // inserts the content at index 1, between the two.
    m_column = setScrollingColumn();
    m_spinner = new ProgressSpinner(32, 3);
    m_column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_column->addStretch(1);

    // Connected before load() is called, so that a change signalled during that call is not
    // missed.
    connect(m_controller, &AccountController::changed, this, &AccountPage::rebuild);
    followLanguageAndTheme(this, &m_locale, &AccountPage::rebuild);
    m_controller->load();
}

AccountPage::~AccountPage() = default;

void AccountPage::rebuild()
{
    const QString lang = m_locale.locale();
    const AccountStrings s = AccountStrings::of(lang);
    setLayoutDirection(m_locale.l10n().layoutDirection());
    setTitle(s.t(u"title"));
    m_spinner->setVisible(m_controller->loading());

    // The old view may be the sender of what made this rebuild (Retry): it goes later.
    if (m_content) {
        // deleteLater() leaves the old view in the column until the event loop runs again, so
        // without hiding it the old and the new content could show together.
        m_content->hide();
        m_content->deleteLater();
        // Forgotten at once, so that a further rebuild during the load does not touch a view
        // already given up for deletion.
        m_content = nullptr;
    }
    if (m_controller->loading())
        return;
    m_content = statementView();
    // The view is made without a parent; putting it into the column gives it one, which then owns
    // it.
    m_column->insertWidget(1, m_content);
}

// Builds the whole content from what the controller holds now. rebuild() calls it only while no
// load runs, so a missing statement is taken as a failed load and gives a message with a Retry
// button in place of the cards. m_controllers.proofs is dereferenced when the organization id is
// not empty, so it must be set by then. The proof section is made anew each time over that same
// controller.
QWidget* AccountPage::statementView()
{
    const QString lang = m_locale.locale();
    const AccountStrings s = AccountStrings::of(lang);
    const VmColors& c = vm(this);
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    const std::optional<AccountStatement>& statement = m_controller->statement();
    if (!statement) {
        column->addWidget(WidgetStyle::bidiText(nullptr, s.t(u"loadError"), c.text, lang, VmTextRole::bodyLarge), 0,
                          Qt::AlignHCenter);
        QPushButton* retry = WidgetStyle::button(retryKey, "text", nullptr);
        WidgetStyle::setText(retry, s.t(u"retry"));
        connect(retry, &QPushButton::clicked, m_controller, &AccountController::load);
        column->addWidget(retry, 0, Qt::AlignHCenter);
        return view;
    }

    // Makes the value at the end of an entry's row. Trailing alignment follows the layout
    // direction, so in a right-to-left language the amount sits on the left.
    const auto amount = [&](qint64 minor, const QColor& color, bool bold, const QString& key = {}) {
        auto* text = WidgetStyle::bidiText(nullptr, money(lang, minor), color, lang, VmTextRole::bodyMedium, bold, key);
        text->setAlignment(Qt::AlignTrailing);
        return text;
    };
    // Adds a row with a title and an amount to the card layout `into`. `large` picks the bigger
    // text role and also makes both texts bold, so a row's two sides always match.
    const auto total = [&](QVBoxLayout* into, const QString& title, qint64 minor, const QColor& color,
                           const QString& key, bool large) {
        const VmTextRole role = large ? VmTextRole::titleMedium : VmTextRole::bodyMedium;
        auto* value = WidgetStyle::bidiText(nullptr, money(lang, minor), color, lang, role, large, key);
        value->setAlignment(Qt::AlignTrailing);
        into->addWidget(AccountRows::row(WidgetStyle::bidiText(nullptr, title, c.text, lang, role, large), value));
    };

    column->addWidget(WidgetStyle::bidiText(nullptr, s.t(u"intro"), c.textMuted, lang, VmTextRole::bodyMedium));

    // The period, from ... to, in the reading direction.
    QPushButton* range = WidgetStyle::button(rangeKey, "outlined", nullptr);
    auto* rangeIcon = new QLabel;
    rangeIcon->setPixmap(Icons::pixmap(IconName::calendar, c.text, 18, devicePixelRatioF()));
    // The icon and the label lie on top of the button, so they let mouse events through for the
    // button to get its clicks and hover.
    rangeIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* rangeLabel =
        WidgetStyle::bidiText(nullptr, dayRangeText(lang, m_controller->from(), m_controller->to()), c.text, lang,
                              VmTextRole::labelLarge, true, QString::fromLatin1(rangeLabelKey));
    rangeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* rangeInside = new QHBoxLayout(range);
    rangeInside->setContentsMargins(16, 0, 16, 0);
    rangeInside->setSpacing(8);
    rangeInside->addWidget(rangeIcon, 0, Qt::AlignVCenter);
    rangeInside->addWidget(rangeLabel, 1, Qt::AlignVCenter);
    // A QPushButton takes its size from its own text and not from a layout placed inside it, so
    // the width is added up by hand: label, 18 for the icon, 8 for the spacing, 32 for the two
    // side margins and 8 to spare. A label 200 wide gives 266. Changing the margins, spacing or
    // icon size above means changing this sum too.
    range->setMinimumWidth(rangeLabel->sizeHint().width() + 18 + 8 + 32 + 8);
    connect(range, &QPushButton::clicked, this, &AccountPage::openRange);
    column->addWidget(range, 0, Qt::AlignLeading);

    // Commissions.
    QVBoxLayout* commissions = nullptr;
    // card() sets the pointer passed to it to the layout inside the new card, so the pointer can
    // be used only after this call.
    column->addWidget(AccountRows::card(commissions, QString::fromLatin1(commissionsKey)));
    // The total is taken from the statement and not summed from the entries below, so it is shown
    // even when the list is empty.
    total(commissions, s.t(u"commissions"), statement->commissionsTotalMinor, c.text,
          QString::fromLatin1(commissionsTotalKey), true);
    if (statement->commissions.isEmpty())
        commissions->addWidget(
            WidgetStyle::bidiText(nullptr, s.t(u"noCommissions"), c.textMuted, lang, VmTextRole::bodySmall));
    for (const StatementCommission& item : statement->commissions) {
        QString start = orderAndDay(item.number, item.at);
        if (item.orderMinor)
            start += QStringLiteral(" · ") + money(lang, *item.orderMinor);
        commissions->addWidget(
            AccountRows::row(WidgetStyle::bidiText(nullptr, start, c.text, lang, VmTextRole::bodyMedium),
                             amount(item.commissionMinor, c.text, true)));
    }

    // Penalties.
    QVBoxLayout* penalties = nullptr;
    column->addWidget(AccountRows::card(penalties, QString::fromLatin1(penaltiesKey)));
    // The error colour needs a total of at least one minor unit; a zero total keeps the normal
    // text colour.
    total(penalties, s.t(u"penalties"), statement->penaltiesTotalMinor,
          statement->penaltiesTotalMinor >= 1 ? c.error : c.text, QString::fromLatin1(penaltiesTotalKey), true);
    if (statement->penalties.isEmpty())
        penalties->addWidget(
            WidgetStyle::bidiText(nullptr, s.t(u"noPenalties"), c.textMuted, lang, VmTextRole::bodySmall));
    for (const StatementPenalty& item : statement->penalties) {
        const QString start = orderAndDay(item.number, item.at) + QStringLiteral(" · ") + s.t(u"missedOrder");
        QWidget* end = nullptr;
        // The order of the tests matters. A waived penalty shows only the waived text, even if its
        // amount is 500. One that is not waived shows its amount when that is not 0. An amount of
        // 0 without the waived flag shows zero money followed by the launch text.
        if (item.waived) {
            end = WidgetStyle::bidiText(nullptr, s.t(u"waived"), c.success, lang, VmTextRole::bodyMedium, true);
        } else if (item.amountMinor != 0) {
            end = amount(item.amountMinor, c.error, true);
        } else {
            end = WidgetStyle::bidiText(nullptr, money(lang, 0) + QStringLiteral(" · ") + s.t(u"waivedLaunch"),
                                        c.success, lang, VmTextRole::bodyMedium, true);
        }
        penalties->addWidget(
            AccountRows::row(WidgetStyle::bidiText(nullptr, start, c.text, lang, VmTextRole::bodyMedium), end));
        // The reason gets its own line under the entry, and only for a penalty flagged as waived;
        // the zero-amount case above has none.
        if (item.waived && item.waiveReason)
            penalties->addWidget(WidgetStyle::bidiText(nullptr, s.t(u"waivedBecause") + *item.waiveReason, c.textMuted,
                                                       lang, VmTextRole::bodySmall));
    }

    // Totals.
    QVBoxLayout* totals = nullptr;
    column->addWidget(AccountRows::card(totals));
    total(totals, s.t(u"due"), statement->dueMinor, c.text, QString::fromLatin1(dueKey), true);
    totals->addWidget(AccountRows::divider());
    total(totals, s.t(u"paid"), statement->paidMinor, c.text, QString::fromLatin1(paidKey), false);
    total(totals, s.t(u"points"), statement->pointsConvertedMinor, c.text, QString::fromLatin1(pointsKey), false);
    // Exactly one of the two balance rows is added, so balanceKey is used once. When the
    // restaurant owes, the sign is turned and the title carries the meaning: a balance of -2500 is
    // shown as the money text of 2500 in the error colour.
    if (statement->owes())
        total(totals, s.t(u"balanceOwe"), -statement->balanceMinor, c.error, QString::fromLatin1(balanceKey), true);
    else
        total(totals, s.t(u"balanceFavour"), statement->balanceMinor, c.success, QString::fromLatin1(balanceKey), true);
    total(totals, s.t(u"limit"), statement->maxDebtMinor, c.text, QString::fromLatin1(limitKey), false);
    // Any other status leaves the text empty, and then no warning label is added at all.
    const QString warning = statement->status == u"BLOCKED"       ? s.t(u"blocked")
                            : statement->status == u"LOW_BALANCE" ? s.t(u"lowBalance")
                                                                  : QString();
    if (!warning.isEmpty())
        totals->addWidget(WidgetStyle::bidiText(nullptr, warning, c.error, lang, VmTextRole::bodyMedium, true,
                                                QString::fromLatin1(warningKey)));

    // Paying what is owed, for a known restaurant.
    if (!m_controller->organizationId().isEmpty())
        column->addWidget(
            new PaymentProofSection(*m_controllers.proofs, m_controller->suggestedAmountMinor(), m_locale, m_clock));
    return view;
}

void AccountPage::openRange()
{
    // The page is handed over as a QPointer parameter, which the coroutine keeps for itself, so it
    // can tell after the dialog whether the page still exists.
    launchTask(runRange(this), kPlansLogTag, this);
}

QCoro::Task<> AccountPage::runRange(QPointer<AccountPage> self)
{
    // Everything read through self before the wait relies on the page being alive, which holds
    // because openRange() starts the coroutine from the page itself.
    const AccountStrings s = AccountStrings::of(self->m_locale.locale());
    // The period in force is chosen at first.
    const DateRange period{self->m_controller->from(), self->m_controller->to()};
    auto asked = DateRangeDialog::ask(self, kFirstDay, kLastDay, s.t(u"rangeHelp"), s.t(u"ok"), s.t(u"cancel"), period);
    const std::optional<DateRange> range = co_await std::move(asked);
    // No range comes back when the dialog ends without a choice, and then the period stays as it
    // was; the same goes for a page destroyed while the dialog was open.
    if (self && range)
        self->m_controller->setPeriod(range->first, range->last);
}

} // namespace velmora
