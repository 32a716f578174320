/*
 * Collects a change to the restaurant's details and submits it. Pressing send compares the typed
 * form with the values the dialog was opened with; an unusable form only raises a message, while a
 * usable one goes to the controller in a coroutine that closes the dialog on success. The
 * controller's changed signal and any switch of language or theme lead to rebuild(), which
 * refreshes texts, messages and the send button from the shared state.
 */
#include "velmora_restaurant/shop/ui/profile_request_dialog.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"
#include "velmora_restaurant/shop/l10n/profile_texts.h"
#include "velmora_restaurant/shop/state/profile_request_controller.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace velmora {

namespace {

constexpr int kContentWidth = 420;

// Same order as the field() calls in the constructor: rebuild() gives label i the text at index i,
// so a field added or moved there must be added or moved here.
const std::array<const UiText*, 5> kLabels{&ProfileTexts::nameLabel, &ProfileTexts::nameFrLabel,
                                           &ProfileTexts::nameEnLabel, &ProfileTexts::addressLabel,
                                           &ProfileTexts::phoneLabel};

} // namespace

ProfileRequestDialog::ProfileRequestDialog(ProfileRequestController& controller, ProfileValues current,
                                           LocaleController& locale, QWidget* parent)
    : QDialog{parent}, m_controller{controller}, m_current{std::move(current)}, m_locale{locale}
{
    setModal(true);
    setObjectName(QString::fromLatin1(key));
    const QString code = language();
    DialogFrameOptions options;
    options.contentWidth = kContentWidth;
    // The confirm button must not close the dialog by itself; runSend() accepts it only after the
    // controller reports success.
    options.confirmAccepts = false;
    options.confirmKey = QString::fromLatin1(sendKey);
    m_frame = DialogFrame::build(this, code, ProfileTexts::dialogTitle.pick(code), words::cancel.pick(code),
                                 ProfileTexts::send.pick(code), QString::fromLatin1(key), options);

    m_hint = WidgetStyle::label(this);
    m_frame.content->addWidget(m_hint);
    // Adds a label and its input to the frame. The label is left without text and only queued in
    // m_labels; rebuild() fills it in, so the order of the calls decides which text it gets.
    const auto field = [this](const char* fieldKey, const QString& value, bool leftToRight) {
        auto* label = WidgetStyle::label(this);
        m_labels.append(label);
        auto* edit = new QLineEdit(value, this);
        edit->setObjectName(QString::fromLatin1(fieldKey));
        // Latin names and phone numbers read left to right whatever the interface language.
        if (leftToRight)
            edit->setLayoutDirection(Qt::LeftToRight);
        m_frame.content->addWidget(label);
        m_frame.content->addWidget(edit);
        return edit;
    };
    m_name = field(nameKey, m_current.displayName, false);
    // A value that is not set shows as an empty input.
    m_nameFr = field(nameFrKey, m_current.displayNameFr.value_or(QString()), true);
    m_nameEn = field(nameEnKey, m_current.displayNameEn.value_or(QString()), true);
    m_address = field(addressKey, m_current.address.value_or(QString()), false);
    m_phone = field(phoneKey, m_current.phone.value_or(QString()), true);
    // Only a hint to on-screen keyboards: letters can still be typed or pasted, so the form check
    // has to deal with them.
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    m_invalidText = WidgetStyle::label(this, invalidKey);
    m_errorText = WidgetStyle::label(this, errorKey);
    m_frame.content->addWidget(m_invalidText);
    m_frame.content->addWidget(m_errorText);
    m_frame.content->addStretch(1);

    connect(m_frame.confirm, &QPushButton::clicked, this, &ProfileRequestDialog::send);
    connect(&m_controller, &ProfileRequestController::changed, this, &ProfileRequestDialog::rebuild);
    followLanguageAndTheme(this, &m_locale, &ProfileRequestDialog::rebuild);
    rebuild();
}

ProfileRequestDialog::~ProfileRequestDialog() = default;

QString ProfileRequestDialog::language() const
{
    return m_locale.locale();
}

// Hands over the raw texts by position, in the order of the form's members, with no trimming here.
ProfileForm ProfileRequestDialog::typed() const
{
    return ProfileForm{m_name->text(), m_nameFr->text(), m_nameEn->text(), m_address->text(), m_phone->text()};
}

void ProfileRequestDialog::send()
{
    // Keeps to one submission at a time, even if a click arrives before the button is disabled.
    if (m_controller.busy())
        return;
    const std::optional<ProfileChanges> changes = ProfileChanges::fromForm(m_current, typed());
    // Set on every attempt, so a usable form also clears the message left by an earlier one;
    // rebuild() runs before sending to show that at once.
    m_invalid = !changes;
    rebuild();
    if (changes)
        launchTask(runSend(*changes), kShopLogTag, this);
}

QCoro::Task<> ProfileRequestDialog::runSend(ProfileChanges changes)
{
    // Taken before the wait, since the dialog may be closed and destroyed during it; afterwards
    // members are touched only once this has been tested.
    const QPointer<ProfileRequestDialog> self(this);
    auto sending = m_controller.submit(std::move(changes));
    const bool sent = co_await std::move(sending);
    // A refusal stays open: the controller's error shows under the fields.
    if (self && sent)
        accept();
}

// Leaves the five inputs alone, so what the user typed survives a change of language, theme or
// controller state.
void ProfileRequestDialog::rebuild()
{
    const QString code = language();
    const VmColors& colors = vm(this);
    m_frame.retitle(this, code, ProfileTexts::dialogTitle.pick(code));
    WidgetStyle::setText(m_hint, ProfileTexts::hint.pick(code));
    WidgetStyle::setTextStyle(m_hint, colors.textMuted, code, VmTextRole::bodyMedium);
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        WidgetStyle::setText(m_labels[i], kLabels[i]->pick(code));
        WidgetStyle::setTextStyle(m_labels[i], colors.textMuted, code, VmTextRole::labelMedium, true);
    }
    WidgetStyle::setVisible(m_invalidText, m_invalid);
    WidgetStyle::setText(m_invalidText, ProfileTexts::errorInvalid.pick(code));
    WidgetStyle::setTextStyle(m_invalidText, colors.error, code, VmTextRole::bodySmall);
    const ProfileRequestError error = m_controller.error();
    // This message comes from the controller and the one above from the local check; they have
    // separate labels because either can apply without the other.
    WidgetStyle::setVisible(m_errorText, error != ProfileRequestError::none);
    WidgetStyle::setText(m_errorText, profileErrorText(code, error));
    WidgetStyle::setTextStyle(m_errorText, colors.error, code, VmTextRole::bodySmall);
    // The frame may come without a cancel button, hence the test.
    if (m_frame.cancel)
        WidgetStyle::setText(m_frame.cancel, words::cancel.pick(code));
    WidgetStyle::setText(m_frame.confirm, ProfileTexts::send.pick(code));
    // Greyed out while the controller is busy and released by the changed signal, which lets the
    // user correct and send again after a refusal.
    WidgetStyle::setEnabled(m_frame.confirm, !m_controller.busy());
}

} // namespace velmora
