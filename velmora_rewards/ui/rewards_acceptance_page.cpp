/*
 * Builds the page's widgets once, without texts, and fills them again from the controller on every
 * change. Edits go one way: the switch, slider and chips call the controller, its change signal
 * runs rebuild(), and rebuild() writes the form's values back into the widgets with the switch's
 * and slider's signals blocked. A load frame shows the spinner, the failure message or the
 * scrolled content, depending on the controller's state. The first load waits until the page is
 * first shown, and the cards below the settings get their data through their display() methods.
 */
#include "velmora_rewards/ui/rewards_acceptance_page.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/centred_column.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/first_shown.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/load_frame.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_rewards/l10n/rewards_strings.h"
#include "velmora_rewards/state/rewards_controller.h"
#include "velmora_rewards/ui/rewards_balance_card.h"
#include "velmora_rewards/ui/rewards_how_card.h"
#include "velmora_rewards/ui/rewards_recent_card.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The order matters: rebuildSettings() selects a chip by its position in this list, not by its
// value.
const QList<int> kShares{25, 50, 75, 100};

} // namespace

RewardsAcceptancePage::RewardsAcceptancePage(RewardsController& rewards, rewards_ui::Money money,
                                             LocaleController& locale, QWidget* parent)
    : QWidget(parent), m_rewards(rewards), m_money(std::move(money)), m_locale(locale)
{
    setObjectName(QString::fromLatin1(key));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    // While loading and after a failed load: in the middle of the page.
    m_frame = new LoadFrame({.spinnerMargins = QMargins(24, 24, 24, 24),
                             .messageMargins = QMargins(24, 24, 24, 24),
                             .textColor = &VmColors::textMuted},
                            this);
    m_frame->setKeys(QString::fromLatin1(spinnerKey), QString::fromLatin1(failedKey), QString::fromLatin1(retryKey));
    outer->addWidget(m_frame);

    m_scroll = fittedScroll(this);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("rewards-list"));
    auto* centred = new QHBoxLayout(list);
    centred->setContentsMargins(16, 16, 16, 24);
    QVBoxLayout* column = centredColumn(centred, maxContentWidth, 12);
    // The widget the column lies in is the parent given to the sections built below.
    QWidget* content = column->parentWidget();

    m_subtitle = plainTextLabel(content, subtitleKey);
    column->addWidget(m_subtitle);
    // Made without a parent because it is handed to the card on the next line as its content.
    m_notKindText = plainTextLabel(nullptr);
    m_notKind = new VmCard(m_notKindText, QMargins{16, 12, 16, 12}, std::nullopt, 1, content);
    m_notKind->setObjectName(QString::fromLatin1(notKindKey));
    column->addWidget(m_notKind);
    m_featureOff = plainTextLabel(content, featureOffKey);
    // This label is its own box: the attribute lets Qt paint a styled background behind it, and
    // the margins keep the text away from the edge of the fill set in rebuild().
    m_featureOff->setAttribute(Qt::WA_StyledBackground);
    m_featureOff->setContentsMargins(14, 12, 14, 12);
    column->addWidget(m_featureOff);
    buildSettings(content, column);
    m_how = new RewardsHowCard(content);
    column->addWidget(m_how);
    m_balance = new RewardsBalanceCard(content);
    column->addWidget(m_balance);
    m_recent = new RewardsRecentCard(content);
    column->addWidget(m_recent);
    column->addStretch(1);
    // The scroll area takes ownership of the list. Qt expects the widget's layout to be in place
    // before this call, so it follows the building of the sections.
    m_scroll->setWidget(list);
    // The page's fill shows through the list.
    WidgetStyle::seeThrough(m_scroll);
    m_frame->setContent(m_scroll);

    connect(m_frame, &LoadFrame::buttonClicked, this, &RewardsAcceptancePage::reload);
    // Every edit comes back through here too, so one step of the slider refreshes its percentage,
    // the chips, the save button and the worked example together.
    connect(&m_rewards, &RewardsController::changed, this, &RewardsAcceptancePage::rebuild);
    connect(&m_rewards, &RewardsController::saveEnded, this, &RewardsAcceptancePage::saveEnded);
    followLanguageAndTheme(this, &m_locale, &RewardsAcceptancePage::rebuild);
    whenFirstShown(this, [this] { reload(); });
    // Gives the page its colours, direction and first state before anything has loaded; a new
    // controller reports loading, so this shows the spinner.
    rebuild();
}

RewardsAcceptancePage::~RewardsAcceptancePage() = default;

// Creates the settings card: the switch row, the share block and the save row. The share block has
// a widget of its own so that rebuildSettings() can hide it as a whole while rewards are switched
// off. No text is set here, as it depends on the language and the account.
void RewardsAcceptancePage::buildSettings(QWidget* parent, QVBoxLayout* column)
{
    auto* body = new QWidget;
    QVBoxLayout* inner = flushColumn(body, 10);

    auto* switchRow = new QHBoxLayout;
    auto* switchText = new QVBoxLayout;
    switchText->setSpacing(2);
    m_switchTitle = plainTextLabel(body);
    switchText->addWidget(m_switchTitle);
    m_switchHelp = new BidiText(body);
    m_switchHelp->setObjectName(QString::fromLatin1(switchHelpKey));
    switchText->addWidget(m_switchHelp);
    switchRow->addLayout(switchText, 1);
    m_switch = new QCheckBox(body);
    m_switch->setObjectName(QString::fromLatin1(switchKey));
    m_switch->setCursor(Qt::PointingHandCursor);
    switchRow->addWidget(m_switch, 0, Qt::AlignVCenter);
    inner->addLayout(switchRow);

    m_share = new QWidget(body);
    auto* share = new QVBoxLayout(m_share);
    share->setContentsMargins(0, 4, 0, 0);
    share->setSpacing(8);
    m_percentTitle = plainTextLabel(m_share);
    share->addWidget(m_percentTitle);
    auto* sliderRow = new QHBoxLayout;
    m_slider = new QSlider(Qt::Horizontal, m_share);
    m_slider->setObjectName(QString::fromLatin1(percentKey));
    // The same bounds as the clamp in RewardsController::setShare(), so a position the user picks
    // reaches the form unchanged.
    m_slider->setRange(1, 100);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(5);
    m_percentValue = new QLabel(m_share);
    m_percentValue->setObjectName(QString::fromLatin1(percentValueKey));
    m_percentValue->setMinimumWidth(52);
    m_percentValue->setAlignment(Qt::AlignCenter);
    sliderRow->addWidget(m_slider, 1);
    sliderRow->addWidget(m_percentValue);
    share->addLayout(sliderRow);
    // The first function labels a chip, the second passes the chosen share to the controller, and
    // the last gives the end of the chip's key: 25 is shown as "25%" and keyed "rewards-share-25".
    m_chips = ChoiceChips::of<int>(
        kShares, std::nullopt, [](const int& value) { return QString::number(value) + QLatin1Char('%'); },
        [this](const int& value) { m_rewards.setShare(value); }, QString::fromLatin1(sharesKey),
        [](const int& value) { return QString::number(value); }, m_share);
    share->addWidget(m_chips);
    m_percentHelp = new BidiText(m_share);
    m_percentHelp->setObjectName(QStringLiteral("rewards-percent-help"));
    share->addWidget(m_percentHelp);
    inner->addWidget(m_share);

    auto* saveRow = new QHBoxLayout;
    m_ownerOnly = plainTextLabel(body, ownerOnlyKey);
    saveRow->addWidget(m_ownerOnly, 1);
    saveRow->addStretch(0);
    m_saveButton = WidgetStyle::button(saveKey, nullptr, body);
    saveRow->addWidget(m_saveButton, 0, Qt::AlignTrailing);
    inner->addLayout(saveRow);

    m_settings = new VmCard(body, QMargins{16, 16, 16, 16}, std::nullopt, 1, parent);
    m_settings->setObjectName(QStringLiteral("rewards-settings"));
    column->addWidget(m_settings);

    // Connected only after the widgets are set up. A new slider stands at 0, so setRange(1, 100)
    // moves it to 1 and emits valueChanged; with the connection already made, that would overwrite
    // the form's share with 1.
    connect(m_switch, &QCheckBox::toggled, &m_rewards, &RewardsController::setEnabled);
    connect(m_slider, &QSlider::valueChanged, &m_rewards, &RewardsController::setShare);
    connect(m_saveButton, &QPushButton::clicked, &m_rewards, &RewardsController::save);
}

void RewardsAcceptancePage::reload()
{
    m_rewards.reload();
}

// The controller emits this before it reloads a saved account, so the notice does not wait for the
// reload. The language is read at this moment, so the notice follows the current one.
void RewardsAcceptancePage::saveEnded(bool saved)
{
    const RewardsStrings strings = RewardsStrings::of(m_locale.locale());
    Notice::show(this, strings.t(saved ? u"saved" : u"saveFailed"), QString::fromLatin1(noticeKey));
}

void RewardsAcceptancePage::rebuild()
{
    const QString language = m_locale.locale();
    const VmColors& colors = vm(this);
    const RewardsStrings strings = RewardsStrings::of(language);
    setLayoutDirection(m_locale.l10n().layoutDirection());
    WidgetStyle::setFill(this, colors.surfaceLow, 0);

    // An account from an earlier load can still be there during a reload or after a failed one. It
    // stays hidden then, so the user does not edit a form that the running load is about to
    // replace.
    const bool content = !m_rewards.loading() && !m_rewards.failed() && m_rewards.account();
    if (!content) {
        if (m_rewards.loading())
            m_frame->showLoading();
        else
            m_frame->showMessage(strings.t(u"loadFailed"), language, strings.t(u"retry"));
        // The sections keep their old texts and colours while hidden. That is enough because the
        // next rebuild with content sets all of them again.
        return;
    }
    m_frame->showContent();

    const RewardsAccount& account = *m_rewards.account();
    setStyledText(m_subtitle, strings.t(u"subtitle"), colors.textMuted, language, VmTextRole::bodyMedium);
    // The two notices are independent: both, one or neither can show, and the settings below stay
    // visible in each case.
    WidgetStyle::setVisible(m_notKind, !account.eligibleKind);
    setStyledText(m_notKindText, strings.t(u"notKind"), colors.text, language, VmTextRole::bodyMedium);
    WidgetStyle::setVisible(m_featureOff, !account.featureEnabled);
    setStyledText(m_featureOff, strings.t(u"featureOff"), colors.text, language, VmTextRole::bodyMedium);
    WidgetStyle::setFill(m_featureOff, colors.brandSoft, 12);
    rebuildSettings(language, colors);
    // Takes the share from the form, not from the account, so the example follows an edit that has
    // not been saved.
    m_how->display(account, m_rewards.maxPercent(), strings, m_money, language, colors);
    m_balance->display(account, strings, m_money, language, colors);
    m_recent->display(account.recent, strings, m_money, language, colors);
}

// Needs a loaded account, since it dereferences account() without a test; rebuild() calls it only
// past its own check.
void RewardsAcceptancePage::rebuildSettings(const QString& language, const VmColors& colors)
{
    const RewardsStrings strings = RewardsStrings::of(language);
    const bool canEdit = m_rewards.account()->canEdit;
    // Locked during a save as well, so the widgets keep showing the values that were sent.
    const bool editable = canEdit && !m_rewards.saving();
    const int maxPercent = m_rewards.maxPercent();
    const bool enabled = m_rewards.enabled();
    const QString pText = rewards_ui::percentText(QString::number(maxPercent));
    const RewardsStrings::Args p{{QStringLiteral("p"), pText}};

    setStyledText(m_switchTitle, strings.t(u"switch"), colors.text, language, VmTextRole::titleSmall, true);
    setStyledText(m_switchHelp, enabled ? strings.t(u"switchOn", p) : strings.t(u"switchOff"), colors.textMuted,
                  language, VmTextRole::bodySmall);
    {
        // Without the blocker, setting the box would emit toggled, which calls setEnabled(), which
        // notifies and starts another rebuild() inside this one.
        const QSignalBlocker quiet(m_switch);
        m_switch->setChecked(enabled);
    }
    WidgetStyle::setEnabled(m_switch, editable);

    // Hiding the block does not reset the share. It stays in the form, counts in edited() and is
    // sent by save() even when rewards are switched off.
    WidgetStyle::setVisible(m_share, enabled);
    setStyledText(m_percentTitle, strings.t(u"percent"), colors.text, language, VmTextRole::titleSmall, true);
    {
        // Besides a nested rebuild, the blocker prevents a value the slider had to bring into its
        // range from returning to the form as if the user had chosen it.
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(maxPercent);
    }
    WidgetStyle::setEnabled(m_slider, editable);
    setStyledText(m_percentValue, QString::number(maxPercent) + QLatin1Char('%'), colors.text, language,
                  VmTextRole::labelLarge, true);
    // A share of 75 is at position 2 and selects the third chip. A share of 60, set with the
    // slider, gives -1, so no chip is selected.
    const qsizetype chip = kShares.indexOf(maxPercent);
    m_chips->setSelected(chip < 0 ? std::nullopt : std::optional<int>(int(chip)));
    WidgetStyle::setEnabled(m_chips, editable);
    setStyledText(m_percentHelp, strings.t(u"percentHelp", p), colors.textMuted, language, VmTextRole::bodySmall);

    WidgetStyle::setVisible(m_saveButton, canEdit);
    WidgetStyle::setText(m_saveButton, strings.t(u"save"));
    // Follows the form both ways: moving the share from 50 to 60 enables the button, and moving it
    // back to the loaded 50 disables it.
    WidgetStyle::setEnabled(m_saveButton, m_rewards.canSave());
    // Takes the save button's place, so a user who may not edit sees the reason instead of a
    // button.
    WidgetStyle::setVisible(m_ownerOnly, !canEdit);
    setStyledText(m_ownerOnly, strings.t(u"ownerOnly"), colors.outline, language, VmTextRole::bodySmall);
}

} // namespace velmora
