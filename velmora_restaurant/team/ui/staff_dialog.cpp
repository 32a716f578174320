/*
 * Runs a form that either adds a staff member or edits one, the choice being fixed by whether a
 * member was passed in. The constructor creates the fields; rebuild() then refreshes texts,
 * colours, visibility and the save button from the dialog's own state and the controller, without
 * touching what was typed. save() trims and checks the fields, then starts runAdd() or
 * runUpdate(), which wait for the controller and hand the result to finish(). A failed check stops
 * before the controller is called and turns on the message that recheck() keeps current.
 */
#include "velmora_restaurant/team/ui/staff_dialog.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/team/domain/staff_form_check.h"
#include "velmora_restaurant/team/domain/team_log_tag.h"
#include "velmora_restaurant/team/l10n/staff_screen_texts.h"
#include "velmora_restaurant/team/l10n/staff_texts.h"
#include "velmora_restaurant/team/state/staff_controller.h"
#include "velmora_restaurant/team/ui/pin_toggle.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace velmora {

namespace {

constexpr int kContentWidth = 400;

namespace texts = staff_screen_texts;

// The roles a member can be given here; the owner's is never offered.
const QList<StaffRole> kRoles{StaffRole::manager, StaffRole::cashier, StaffRole::waiter, StaffRole::kitchen};

// The lower-case code serves as the chip's key, not as text to read; the visible names come from
// label() in the chosen language.
QString roleName(StaffRole role)
{
    return toCode(role).toLower();
}

} // namespace

// m_member is declared before m_role and so is initialised first. The role must be read from
// m_member, since the parameter has been moved from by then. A new member starts as cashier.
StaffDialog::StaffDialog(StaffController& controller, std::optional<StaffMember> member, LocaleController& locale,
                         QWidget* parent)
    : QDialog(parent), m_controller(controller), m_member(std::move(member)), m_locale(locale),
      m_role(m_member ? m_member->role : StaffRole::cashier)
{
    setModal(true);
    setObjectName(QString::fromLatin1(key));
    const QString language = m_locale.locale();
    DialogFrameOptions options;
    options.contentWidth = kContentWidth;
    // The confirm button must not close the dialog by itself: it is connected to save(), and
    // finish() accepts once the change is stored.
    options.confirmAccepts = false;
    options.confirmKey = QString::fromLatin1(saveKey);
    m_frame =
        DialogFrame::build(this, language, (m_member ? texts::edit : texts::addMember).pick(language),
                           words::cancel.pick(language), words::save.pick(language), QString::fromLatin1(key), options);

    m_nameLabel = WidgetStyle::label(this);
    m_name = new QLineEdit(m_member ? m_member->fullName.value_or(QString()) : QString(), this);
    m_name->setObjectName(QString::fromLatin1(nameKey));
    m_frame.content->addWidget(m_nameLabel);
    m_frame.content->addWidget(m_name);

    // The phone widgets exist only when adding. For an edit both pointers stay null, and the other
    // methods test them before use.
    if (!m_member) {
        m_phoneLabel = WidgetStyle::label(this);
        m_phone = new QLineEdit(this);
        m_phone->setObjectName(QString::fromLatin1(phoneKey));
        // A phone number reads left to right even when the dialog is in a right-to-left language.
        m_phone->setLayoutDirection(Qt::LeftToRight);
        m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        m_frame.content->addWidget(m_phoneLabel);
        m_frame.content->addWidget(m_phone);
    }

    m_roleLabel = DialogFrame::caption(language, texts::role.pick(language));
    m_frame.content->addWidget(m_roleLabel);
    // A click stores the role first and then rebuilds, because rebuild() sets the selected chip
    // from m_role.
    m_roles = ChoiceChips::of<StaffRole>(
        kRoles, m_role, [language](const StaffRole& role) { return label(role, language); },
        [this](const StaffRole& role) {
            m_role = role;
            rebuild();
        },
        QStringLiteral("staff-role"), [](const StaffRole& role) { return roleName(role); }, this);
    m_frame.content->addWidget(m_roles);

    m_pinLabel = WidgetStyle::label(this);
    auto* pinRow = new QWidget(this);
    // The code and its eye read left to right, the eye at the field's end.
    pinRow->setLayoutDirection(Qt::LeftToRight);
    QHBoxLayout* pinLine = flushRow(pinRow, 4);
    m_pin = new QLineEdit(pinRow);
    m_pin->setObjectName(QString::fromLatin1(pinKey));
    m_pin->setLayoutDirection(Qt::LeftToRight);
    m_pin->setMaxLength(maxPinLength);
    // A code is no word: no suggestions, no memory of it in the input method.
    m_pin->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData |
                               Qt::ImhNoAutoUppercase);
    m_pinToggle = new PinToggle(pinToggleKey, pinRow);
    pinLine->addWidget(m_pin, 1);
    pinLine->addWidget(m_pinToggle);
    m_pinHint = WidgetStyle::label(this, "staff-pin-hint");
    m_frame.content->addWidget(m_pinLabel);
    m_frame.content->addWidget(pinRow);
    m_frame.content->addWidget(m_pinHint);

    m_invalidLabel = WidgetStyle::label(this, invalidKey);
    m_error = WidgetStyle::label(this, errorKey);
    m_frame.content->addWidget(m_invalidLabel);
    m_frame.content->addWidget(m_error);
    m_frame.content->addStretch(1);

    connect(m_pinToggle, &QToolButton::clicked, this, [this] {
        m_showPin = !m_showPin;
        rebuild();
    });
    // The PIN goes straight to rebuild(), as the counter under the field changes with each
    // character. It takes no part in the form check, so recheck() is not needed. rebuild() must
    // not set this field's text, or it would call itself through this signal.
    connect(m_pin, &QLineEdit::textChanged, this, &StaffDialog::rebuild);
    // Name and phone are what the check looks at, so typing in them goes through recheck(), which
    // does nothing until a save has failed.
    connect(m_name, &QLineEdit::textChanged, this, &StaffDialog::recheck);
    if (m_phone)
        connect(m_phone, &QLineEdit::textChanged, this, &StaffDialog::recheck);
    connect(m_frame.confirm, &QPushButton::clicked, this, &StaffDialog::save);
    // Brings in the controller's error and busy state, which show in the error label and the save
    // button.
    connect(&m_controller, &StaffController::changed, this, &StaffDialog::rebuild);
    followLanguageAndTheme(this, &m_locale, &StaffDialog::rebuild);
    // Comes after the fields and connections are in place, since rebuild() uses nearly all of
    // them; the labels have no text until it runs.
    rebuild();
    m_name->setFocus();
}

StaffDialog::~StaffDialog() = default;

// Runs on typing, clicks, controller changes and language or theme changes, so it works from
// current state alone and can be repeated freely.
void StaffDialog::rebuild()
{
    const QString language = m_locale.locale();
    const VmColors& colors = vm(this);
    m_frame.retitle(this, language, (m_member ? texts::edit : texts::addMember).pick(language));
    const auto caption = [&](QLabel* label, const UiText& text) {
        setStyledText(label, text.pick(language), colors.textMuted, language, VmTextRole::labelMedium, true);
    };
    caption(m_nameLabel, texts::name);
    if (m_phoneLabel)
        caption(m_phoneLabel, texts::phone);
    caption(m_roleLabel, texts::role);
    caption(m_pinLabel, m_member ? texts::pinChange : texts::pinNew);
    QStringList roleLabels;
    for (StaffRole role : kRoles)
        roleLabels << label(role, language);
    m_roles->setLabels(roleLabels);
    // The selection is a position in kRoles: cashier selects chip 1. A role outside that list
    // gives -1.
    m_roles->setSelected(static_cast<int>(kRoles.indexOf(m_role)));

    m_pin->setEchoMode(m_showPin ? QLineEdit::Normal : QLineEdit::Password);
    m_pinToggle->present(m_showPin, language, colors.textMuted);
    // The hint and the usual counter of typed characters under the field.
    setStyledText(m_pinHint,
                  texts::pinHint.pick(language) + QStringLiteral("  ·  ") +
                      QStringLiteral("%1/%2").arg(m_pin->text().size()).arg(maxPinLength),
                  colors.textMuted, language, VmTextRole::bodySmall);

    // Two conditions: a save has failed before, and the latest check still fails. After a refused
    // one-letter name, typing a second letter hides the message, and deleting it again brings the
    // message back.
    WidgetStyle::setVisible(m_invalidLabel, m_invalid && !m_check.passes());
    setStyledText(m_invalidLabel, staffFormCheckText(language, m_check), colors.error, language, VmTextRole::bodySmall);
    const StaffError error = m_controller.error();
    WidgetStyle::setVisible(m_error, error != StaffError::none);
    setStyledText(m_error, staffErrorText(language, error), colors.error, language, VmTextRole::bodySmall);
    m_frame.relabel(words::cancel.pick(language), words::save.pick(language));
    WidgetStyle::setEnabled(m_frame.confirm, !m_controller.busy());
}

// Starts the request and returns at once; the outcome arrives later in finish().
void StaffDialog::save()
{
    // Stops a second request from starting while the controller is still working on one, even if
    // the button has not been disabled yet.
    if (m_controller.busy())
        return;
    const QString name = m_name->text().trimmed();
    const QString pin = m_pin->text().trimmed();
    // No value means the form has no phone field, which differs from a field left empty.
    const std::optional<QString> phone = m_phone ? std::optional<QString>(m_phone->text().trimmed()) : std::nullopt;
    // Stored in the member because rebuild() builds the message from it.
    m_check = checkTyped();
    if (!m_check.passes()) {
        // Stays true for the rest of the dialog's life, so that recheck() follows the typing from
        // here on.
        m_invalid = true;
        rebuild();
        return;
    }
    // Reading *phone is valid here because the phone field exists exactly when there is no member.
    if (!m_member) {
        launchTask(runAdd(name, *phone, pin, m_role), kTeamLogTag, this);
        return;
    }
    // Only what changed is sent; a member without a name always gets one.
    const std::optional<QString> changedName = m_member->fullName == name ? std::nullopt : std::optional<QString>(name);
    // An unchanged role is passed as no value. Changing just a cashier to a waiter therefore
    // passes no name, the role waiter and the PIN as typed, which is empty if the field was left
    // alone.
    const std::optional<StaffRole> changedRole =
        m_role == m_member->role ? std::nullopt : std::optional<StaffRole>(m_role);
    launchTask(runUpdate(m_member->userId, changedName, pin, changedRole), kTeamLogTag, this);
}

// Trims in the same way as save(), so what is checked is what would be sent: a name of spaces
// counts as empty.
StaffFormCheck StaffDialog::checkTyped() const
{
    return StaffFormCheck::of(m_name->text().trimmed(),
                              m_phone ? std::optional<QString>(m_phone->text().trimmed()) : std::nullopt);
}

void StaffDialog::recheck()
{
    // Before the first failed save nothing is reported, so a half-typed name brings up no message.
    if (!m_invalid)
        return;
    m_check = checkTyped();
    rebuild();
}

// The arguments are taken by value because save() returns while this coroutine is suspended;
// references to its local strings would then dangle.
QCoro::Task<> StaffDialog::runAdd(QString name, QString phone, QString pin, StaffRole role)
{
    // The dialog can be destroyed while the request runs. The guarded pointer lives in the
    // coroutine and turns null in that case, so after the wait no member may be touched before it
    // is tested.
    const QPointer<StaffDialog> self(this);
    auto adding = m_controller.add(name, phone, pin, role);
    const bool stored = co_await std::move(adding);
    if (self)
        finish(stored);
}

// Waits in the same way as runAdd(). An empty optional stands for a name or role left as it was,
// whereas the PIN is a plain string and is passed on even when empty.
QCoro::Task<> StaffDialog::runUpdate(QString userId, std::optional<QString> name, QString pin,
                                     std::optional<StaffRole> role)
{
    const QPointer<StaffDialog> self(this);
    auto updating = m_controller.update(userId, name, pin, role);
    const bool stored = co_await std::move(updating);
    if (self)
        finish(stored);
}

// Reached only while the dialog still exists, since both callers test their guarded pointer first.
void StaffDialog::finish(bool stored)
{
    // A refusal keeps the dialog and everything typed: the controller's error shows under the fields.
    if (stored)
        accept();
}

} // namespace velmora
