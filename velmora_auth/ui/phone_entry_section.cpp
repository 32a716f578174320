/*
 * Builds every widget of the number entry once, for all modes, and lets present() choose which of
 * them show. The choice rests on the mode fixed at construction and on the model's flags, so a
 * widget that is hidden now can return on the next call. User actions leave as signals and the
 * typed number stays in the field, which present() shows or hides but does not rewrite. Colours,
 * including the phone icon's, come from applyStyle(), which has to run again when the theme or
 * language changes.
 */
#include "velmora_auth/ui/phone_entry_section.h"

#include "velmora_auth/domain/verify_display.h"
#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_auth/ui/phone_change_screen.h"
#include "velmora_foundation/ui/busy_button.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {
using EntryKeys = PhoneChangeScreen;
} // namespace

PhoneEntrySection::PhoneEntrySection(PhoneFlowMode mode, QWidget* parent) : QWidget{parent}, m_mode{mode}
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_modeHelp = WidgetStyle::label(this, EntryKeys::modeHelpKey);
    m_emergencyNote = WidgetStyle::label(this, EntryKeys::emergencyNoteKey);
    m_currentCaption = WidgetStyle::label(this);
    m_current = WidgetStyle::label(this, EntryKeys::currentKey);
    // A phone number must stay on one line and read left to right, also on a right-to-left page.
    m_current->setWordWrap(false);
    m_current->setLayoutDirection(Qt::LeftToRight);
    m_changeHelp = WidgetStyle::label(this);
    m_newPhoneCaption = WidgetStyle::label(this);
    m_newPhone = new QLineEdit(this);
    m_newPhone->setObjectName(QString::fromLatin1(EntryKeys::newPhoneKey));
    m_newPhone->setLayoutDirection(Qt::LeftToRight);
    m_newPhone->setPlaceholderText(QString::fromLatin1(EntryKeys::exampleNumber));
    m_newPhone->setInputMethodHints(Qt::ImhDialableCharactersOnly | Qt::ImhNoPredictiveText);
    m_newPhoneCaption->setBuddy(m_newPhone);
    // The action starts with an empty icon; applyStyle() gives it one in the theme's muted colour.
    m_phoneIcon = m_newPhone->addAction(QIcon(), QLineEdit::LeadingPosition);
    m_continue = new BusyButton(this);
    m_continue->setObjectName(QString::fromLatin1(EntryKeys::continueKey));
    m_signOutOthers = WidgetStyle::label(this);
    m_later = WidgetStyle::button(EntryKeys::laterKey, "text", this);
    // The element type is spelled out because the list mixes label, line edit and button pointers,
    // from which no common type can be deduced. The order here is the order on screen.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_modeHelp, m_emergencyNote, m_currentCaption, m_current, m_changeHelp,
                                         m_newPhoneCaption, m_newPhone, m_continue, m_signOutOthers})
        column->addWidget(w);
    // Aligned to the leading edge, the button keeps its own width instead of filling the column
    // like the widgets above.
    column->addWidget(m_later, 0, Qt::AlignLeading);

    connect(m_newPhone, &QLineEdit::textChanged, this, &PhoneEntrySection::edited);
    // Enter is passed on whether or not Continue is enabled, so the receiver must check the state
    // before it starts anything.
    connect(m_newPhone, &QLineEdit::returnPressed, this, &PhoneEntrySection::returnPressed);
    connect(m_continue, &QPushButton::clicked, this, &PhoneEntrySection::continueClicked);
    connect(m_later, &QPushButton::clicked, this, &PhoneEntrySection::laterClicked);
}

PhoneEntrySection::~PhoneEntrySection() = default;

void PhoneEntrySection::applyStyle(const QString& languageCode)
{
    const VmColors& colors = vm(this);
    for (QLabel* help : {m_modeHelp, m_changeHelp}) {
        WidgetStyle::setRole(help, languageCode, VmTextRole::bodyLarge);
        WidgetStyle::setTextColor(help, colors.text);
    }
    WidgetStyle::setRole(m_emergencyNote, languageCode, VmTextRole::bodyMedium);
    WidgetStyle::setTextColor(m_emergencyNote, colors.error);
    for (QLabel* caption : {m_currentCaption, m_newPhoneCaption}) {
        WidgetStyle::setRole(caption, languageCode, VmTextRole::labelLarge);
        WidgetStyle::setTextColor(caption, colors.textMuted);
    }
    // The number reads left to right but sits at the start of the page's own direction.
    alignToStart(m_current, layoutDirection());
    WidgetStyle::setRole(m_current, languageCode, VmTextRole::headlineSmall);
    WidgetStyle::setTextColor(m_current, colors.text);
    WidgetStyle::setRole(m_signOutOthers, languageCode, VmTextRole::bodySmall);
    WidgetStyle::setTextColor(m_signOutOthers, colors.textMuted);
    m_phoneIcon->setIcon(Icons::icon(IconName::phone, colors.textMuted));
}

void PhoneEntrySection::present(const Model& model, const AuthV2Strings& s)
{
    const bool change = m_mode == PhoneFlowMode::change;
    // Requires a number that is both present and not empty, which also makes it the guard for
    // dereferencing currentPhone further down.
    const bool showCurrent = change && model.currentPhone && !model.currentPhone->isEmpty();
    // While verification is paused a number can only be confirmed later, except when changing it.
    const bool showField = change || !model.emergencyActive;
    // Example: in mode confirm with emergencyActive true, showField is false, so the caption,
    // field and Continue disappear and the help, the waiting note and perhaps Later remain. In
    // mode change the same flag alters nothing.
    m_modeHelp->setVisible(!change);
    m_modeHelp->setText(m_mode == PhoneFlowMode::reassigned ? s.reassignedHelp() : s.partnerConfirmHelp());
    m_emergencyNote->setVisible(!change && model.emergencyActive);
    m_emergencyNote->setText(s.partnerConfirmWaiting());
    m_currentCaption->setVisible(showCurrent);
    m_currentCaption->setText(s.currentPhone());
    m_current->setVisible(showCurrent);
    m_current->setText(showCurrent ? localPhone(*model.currentPhone) : QString());
    m_changeHelp->setVisible(change);
    m_changeHelp->setText(s.changePhoneHelp());
    m_newPhoneCaption->setVisible(showField);
    m_newPhoneCaption->setText(WidgetStyle::literal(s.newPhone()));
    m_newPhone->setVisible(showField);
    m_newPhone->setAccessibleName(s.newPhone());
    m_continue->setVisible(showField);
    WidgetStyle::setText(m_continue, s.continueLabel());
    // Passed on only when the flag differs, so repeated calls with the same state don't set the
    // button busy again.
    if (m_continue->isBusy() != model.busy)
        m_continue->setBusy(model.busy);
    // Comes after setBusy(), so the enabled state set here is the one that holds.
    m_continue->setEnabled(!model.busy && model.canStart);
    m_signOutOthers->setVisible(change);
    m_signOutOthers->setText(s.signOutOthers());
    // The mode is checked as well: laterOffered has no effect in change or reassigned.
    m_later->setVisible(m_mode == PhoneFlowMode::confirm && model.laterOffered);
    WidgetStyle::setText(m_later, s.later());
    m_later->setEnabled(!model.busy);
}

} // namespace velmora
