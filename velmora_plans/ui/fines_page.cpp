/*
 * Shows the fines a controller holds, as a column of cards under a spinner. The first show event
 * starts the load, and the controller's changed signal, like a change of language or theme, runs
 * the rebuild that replaces the content below the spinner. Each rebuild ends in one of three
 * states: spinner alone, load error with a retry button, or introduction followed by the cards or
 * the empty text. The column and spinner are made once and stay.
 */
#include "velmora_plans/ui/fines_page.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/gaps_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/domain/plan_format.h"
#include "velmora_plans/l10n/account_strings.h"
#include "velmora_plans/state/fines_controller.h"
#include "velmora_plans/ui/account_rows.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

// Ownership of the controller moves to the page here; `m_controller` is a plain pointer for use
// afterwards. The closing rebuild shows the spinner, since nothing has been started yet.
FinesPage::FinesPage(std::unique_ptr<FinesController> controller, LocaleController& locale, QWidget* parent)
    : TitledPage{nullptr, parent}, m_controller{adoptChild(std::move(controller), this)}, m_locale{locale}
{
    setObjectName(QString::fromLatin1(key));
    m_column = setScrollingColumn();
    m_spinner = new ProgressSpinner(32, 3);
    m_column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_column->addStretch(1);
    connect(m_controller, &FinesController::changed, this, &FinesPage::rebuild);
    followLanguageAndTheme(this, &m_locale, &FinesPage::rebuild);
    rebuild();
}

FinesPage::~FinesPage() = default;

void FinesPage::showEvent(QShowEvent* event)
{
    TitledPage::showEvent(event);
    if (!m_started) {
        // Set before the call, so a changed signal raised inside load() already finds the page
        // started. Later shows skip the load, and from then on the retry button is what loads
        // again here.
        m_started = true;
        m_controller->load();
    }
}

void FinesPage::rebuild()
{
    const QString lang = m_locale.locale();
    const AccountStrings s = AccountStrings::of(lang);
    const VmColors& c = vm(this);
    setLayoutDirection(m_locale.l10n().layoutDirection());
    setTitle(s.t(u"finesTitle"));
    // A page not yet shown counts as loading; otherwise it would say there are no fines before the
    // list was asked for.
    const bool loading = !m_started || m_controller->loading();
    m_spinner->setVisible(loading);
    // The old list may hold the sender of what made this rebuild (Retry): it goes later.
    if (m_content) {
        // Deletion waits for the event loop, so the old content is hidden at once to keep it from
        // showing beside the new.
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    if (loading)
        return;
    m_content = new QWidget;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Index 1 is just below the spinner at 0 and above the stretch. Old content still awaiting
    // deletion is pushed down by it.
    m_column->insertWidget(1, m_content);

    if (m_controller->failed()) {
        column->addWidget(WidgetStyle::bidiText(nullptr, s.t(u"finesLoadError"), c.text, lang, VmTextRole::bodyLarge),
                          0, Qt::AlignHCenter);
        QPushButton* retry = WidgetStyle::button(retryKey, "text", nullptr);
        WidgetStyle::setText(retry, s.t(u"retry"));
        connect(retry, &QPushButton::clicked, m_controller, &FinesController::load);
        column->addWidget(retry, 0, Qt::AlignHCenter);
        return;
    }
    // "0 DZD: waived during the launch" only while no fine listed charges anything.
    const QList<RestaurantFine>& fines = m_controller->fines();
    // A waived fine of 500 and an unwaived one of 0 give false and the plain introduction; one
    // unwaived fine of 500 is enough to give true and the charged wording.
    const bool charged = std::any_of(fines.cbegin(), fines.cend(),
                                     [](const RestaurantFine& fine) { return !fine.waived && fine.amountMinor != 0; });
    column->addWidget(WidgetStyle::bidiText(nullptr, s.t(charged ? u"finesIntroCharged" : u"finesIntro"), c.textMuted,
                                            lang, VmTextRole::bodyMedium, false, QStringLiteral("fines-intro")));
    if (m_controller->fines().isEmpty()) {
        auto* empty = WidgetStyle::bidiText(nullptr, s.t(u"noFines"), c.text, lang, VmTextRole::bodyLarge, false,
                                            QString::fromLatin1(emptyKey));
        empty->setAlignment(Qt::AlignHCenter);
        column->addWidget(empty);
    }
    for (const RestaurantFine& fine : m_controller->fines())
        column->addWidget(fineCard(fine));
}

QWidget* FinesPage::fineCard(const RestaurantFine& fine) const
{
    const QString lang = m_locale.locale();
    const AccountStrings s = AccountStrings::of(lang);
    const VmColors& c = vm(this);
    const QString id = QString::number(fine.id);

    auto* texts = new QWidget;
    auto* lines = new QVBoxLayout(texts);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    // The number is wrapped by planLtr before it goes into the sentence, because the sentence
    // itself may run right to left.
    const QString orderNo =
        GapsL10n::forLang(lang).f(u"orderNo", {{QStringLiteral("n"), planLtr(QString::number(fine.orderNumber))}});
    lines->addWidget(WidgetStyle::bidiText(nullptr, s.t(u"missedOrder") + QStringLiteral(" · ") + orderNo, c.text, lang,
                                           VmTextRole::titleSmall, true, QString::fromLatin1(titleKeyPrefix) + id));
    const QString when = dateTimeText(fine.createdAt);
    lines->addWidget(WidgetStyle::bidiText(nullptr, when, c.textMuted, lang, VmTextRole::bodySmall));

    QWidget* end = nullptr;
    // Waived is tested first, so a waived fine shows that word and no amount, even when its amount
    // is not 0.
    if (fine.waived) {
        end = WidgetStyle::bidiText(nullptr, s.t(u"waived"), c.success, lang, VmTextRole::bodyMedium, true);
    } else if (fine.amountMinor != 0) {
        // The amount is shown as a deduction: a stored 5000 is passed to money() as -5000.
        end =
            WidgetStyle::bidiText(nullptr, money(lang, -fine.amountMinor), c.error, lang, VmTextRole::bodyMedium, true);
    } else {
        // Neither waived nor charged: a zero amount stands above the launch note, and the pair
        // carries its own name built from the fine's id.
        end = new QWidget;
        end->setObjectName(QString::fromLatin1(freeKeyPrefix) + id);
        auto* free = new QVBoxLayout(end);
        free->setContentsMargins(0, 0, 0, 0);
        free->setSpacing(0);
        auto* zero = WidgetStyle::bidiText(nullptr, money(lang, 0), c.text, lang, VmTextRole::bodyMedium, true);
        zero->setAlignment(Qt::AlignTrailing);
        free->addWidget(zero);
        free->addWidget(WidgetStyle::bidiText(nullptr, s.t(u"waivedLaunch"), c.success, lang, VmTextRole::bodySmall));
    }
    auto* card = new VmCard(AccountRows::row(texts, end));
    card->setObjectName(QString::fromLatin1(fineKeyPrefix) + id);
    return card;
}

} // namespace velmora
