/*
 * Runs one points action through two steps of a single dialog, a form and a confirmation, with
 * PointsActionFlow holding the state. The buttons pass the typed text or the user's choice to the
 * flow; its changed signal brings rebuild(), which redraws both steps from the flow. Its sent
 * signal accepts the dialog. showPointsAction() opens the dialog, waits for the result and shows
 * the notice only when it was accepted.
 */
#include "velmora_restaurant/loyalty/ui/points_action_dialog.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/loyalty/l10n/points_texts.h"
#include "velmora_restaurant/loyalty/state/points_action_flow.h"
#include "velmora_restaurant/loyalty/state/points_controller.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr const char* kDoneKey = "pts-done";

// The dialog's title of an action, and the notice once it is done.
struct ActionTexts
{
    // These refer to the texts in all languages; the language is picked where they are shown, so
    // the notice can use one chosen after the dialog opened.
    const UiText& title;
    const UiText& done;
};

// Withdraw leaves the switch for the final return, which gives the function a result on every
// path.
ActionTexts textsOf(PointsAction action)
{
    switch (action) {
    case PointsAction::redeem:
        return {points_texts::titleRedeem, points_texts::doneRedeem};
    case PointsAction::gift:
        return {points_texts::titleGift, points_texts::doneGift};
    case PointsAction::withdraw:
        break;
    }
    return {points_texts::titleWithdraw, points_texts::doneWithdraw};
}

// An empty result means no fault, and rebuild() hides the error label on it. A refusal is worded
// from the platform's code, while an unreadable answer gets the general unexpected-error text.
QString faultText(const QString& language, const PointsActionFlow& flow)
{
    switch (flow.fault()) {
    case PointsActionFlow::Fault::none:
        return {};
    case PointsActionFlow::Fault::badAmount:
        return points_texts::badAmount.pick(language);
    case PointsActionFlow::Fault::aboveMaximum:
        return points_texts::aboveMaximum.pick(language);
    case PointsActionFlow::Fault::badPhone:
        return points_texts::badPhone.pick(language);
    case PointsActionFlow::Fault::refused:
        return points_page::pointsErrorText(language, flow.refusalCode());
    case PointsActionFlow::Fault::unreadable:
        break;
    }
    return words::errorUnexpected.pick(language);
}

// Takes the amount and phone from the flow, not from the input fields. The phone is isolated as
// left-to-right so that its digits keep their order inside an Arabic sentence. rebuild() calls
// this only on the confirmation step.
QString confirmationText(const QString& language, const PointsActionFlow& flow)
{
    const QString amount = points_page::pointsText(language, flow.amountMinor());
    switch (flow.action()) {
    case PointsAction::redeem:
        return points_texts::ptsRedeemConfirm.fill(language, {{QStringLiteral("amount"), amount}});
    case PointsAction::gift:
        return points_texts::ptsGiftConfirm.fill(
            language, {{QStringLiteral("amount"), amount}, {QStringLiteral("phone"), ltrIsolate(flow.phone())}});
    case PointsAction::withdraw:
        break;
    }
    return points_texts::ptsWithdrawConfirm.fill(language, {{QStringLiteral("amount"), amount}});
}

} // namespace

PointsActionDialog::PointsActionDialog(PointsController& controller, PointsAction action, LocaleController& locale,
                                       QWidget* parent)
    : QDialog(parent), m_action(action), m_locale(locale)
{
    setModal(true);
    setObjectName(QString::fromLatin1(key));
    // Owned by the dialog, so the flow goes when the dialog does.
    m_flow = new PointsActionFlow(controller, action, this);
    const QString language = m_locale.locale();
    DialogFrameOptions options;
    options.contentWidth = 400;
    // The confirm button must not close the dialog by itself: its first press only moves to the
    // confirmation, and acceptance comes from the flow's sent signal.
    options.confirmAccepts = false;
    options.confirmKey = QString::fromLatin1(submitKey);
    m_frame = DialogFrame::build(this, language, textsOf(action).title.pick(language), words::cancel.pick(language),
                                 points_texts::continueStep.pick(language), QString::fromLatin1(key), options);
    // The cancelling button is "Back" on the confirmation step.
    disconnect(m_frame.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With the earlier connection still in place, one press of "Back" would both return to the
    // form and close the dialog.
    connect(m_frame.cancel, &QPushButton::clicked, this, &PointsActionDialog::cancelOrBack);
    connect(m_frame.confirm, &QPushButton::clicked, this, &PointsActionDialog::submit);

    m_error = plainTextLabel(this, errorKey);
    m_error->setContentsMargins(12, 8, 12, 8);
    m_frame.content->addWidget(m_error);

    m_form = new QWidget(this);
    QVBoxLayout* form = flushColumn(m_form, 6);
    m_phoneLabel = plainTextLabel(m_form, nullptr);
    form->addWidget(m_phoneLabel);
    m_phone = new QLineEdit(m_form);
    m_phone->setObjectName(QString::fromLatin1(phoneKey));
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // A phone number reads left to right in every language.
    m_phone->setLayoutDirection(Qt::LeftToRight);
    form->addWidget(m_phone);
    form->addSpacing(6);
    m_amountLabel = plainTextLabel(m_form, nullptr);
    form->addWidget(m_amountLabel);
    m_amount = new QLineEdit(m_form);
    m_amount->setObjectName(QString::fromLatin1(amountKey));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    form->addWidget(m_amount);
    m_maximum = plainTextLabel(m_form, maximumKey);
    form->addWidget(m_maximum);
    // The phone field exists for every action and is only hidden when there is no recipient.
    // submit() still passes its text, which is then empty.
    const bool gift = action == PointsAction::gift;
    m_phoneLabel->setVisible(gift);
    m_phone->setVisible(gift);
    m_frame.content->addWidget(m_form);

    m_confirmText = WidgetStyle::bidiText(this, QString(), vm(this).text, language, VmTextRole::bodyLarge, false,
                                          QString::fromLatin1(confirmTextKey));
    m_frame.content->addWidget(m_confirmText);
    m_frame.content->addStretch(1);

    // Both the flow and the controller lead to rebuild(), because the maximum and the sending
    // state may change without a press in this dialog. Acceptance does not go through reject(), so
    // the sending check there cannot hold the dialog open.
    connect(m_flow, &PointsActionFlow::changed, this, &PointsActionDialog::rebuild);
    connect(m_flow, &PointsActionFlow::sent, this, &QDialog::accept);
    connect(&controller, &PointsController::changed, this, &PointsActionDialog::rebuild);
    followLanguageAndTheme(this, &m_locale, &PointsActionDialog::rebuild);
    rebuild();
    (gift ? m_phone : m_amount)->setFocus();
}

PointsActionDialog::~PointsActionDialog() = default;

// rebuild() disables the buttons while sending; this covers the ways of closing that use no
// button. done() is not blocked, and the tap outside relies on that.
void PointsActionDialog::reject()
{
    if (!m_flow->sending())
        QDialog::reject();
}

void PointsActionDialog::cancelOrBack()
{
    if (m_flow->confirming())
        m_flow->back();
    else
        reject();
}

// One button serves both steps. Nothing is returned here: a fault or the next step shows up when
// the flow signals changed and rebuild() reads it.
void PointsActionDialog::submit()
{
    if (m_flow->confirming())
        m_flow->send();
    else
        m_flow->next(m_amount->text(), m_phone->text());
}

// Redraws everything from the flow and may run at any moment, even while the user types. It
// therefore never writes to the phone and amount fields, and what was typed also survives a trip
// to the confirmation and back.
void PointsActionDialog::rebuild()
{
    const QString language = m_locale.locale();
    const VmColors& colors = vm(this);
    const bool confirming = m_flow->confirming();
    m_frame.retitle(this, language, textsOf(m_action).title.pick(language));

    const QString error = faultText(language, *m_flow);
    WidgetStyle::setVisible(m_error, !error.isEmpty());
    WidgetStyle::setText(m_error, error);
    WidgetStyle::setRole(m_error, language, VmTextRole::bodyMedium, QFont::Bold);
    // The background is the error colour at 12% opacity, so the text in the full colour stays
    // readable on it in whichever theme is active.
    QColor tint = colors.error;
    tint.setAlphaF(0.12f);
    WidgetStyle::keepTextColor(m_error, colors.error);
    WidgetStyle::setFill(m_error, tint, 8);

    WidgetStyle::setVisible(m_form, !confirming);
    setStyledText(m_phoneLabel, points_texts::phoneField.pick(language), colors.text, language, VmTextRole::labelLarge,
                  true);
    setStyledText(m_amountLabel, points_texts::amountField.pick(language), colors.text, language,
                  VmTextRole::labelLarge, true);
    setStyledText(m_maximum,
                  points_texts::credited.pick(language) + QStringLiteral(": ") +
                      points_page::pointsText(language, m_flow->maximumMinor()),
                  colors.textMuted, language, VmTextRole::bodySmall);

    WidgetStyle::setVisible(m_confirmText, confirming);
    // The sentence is compared before it is set, because rebuild() also runs for changes that
    // leave it as it was.
    const QString confirmation = confirming ? confirmationText(language, *m_flow) : QString();
    if (m_confirmText->text() != confirmation)
        m_confirmText->setText(confirmation);
    WidgetStyle::setTextStyle(m_confirmText, colors.text, language, VmTextRole::bodyLarge);

    const bool sending = m_flow->sending();
    // The fields become read-only instead of disabled, so their text keeps its normal look while
    // the action is on its way.
    m_phone->setReadOnly(sending);
    m_amount->setReadOnly(sending);
    WidgetStyle::setText(m_frame.cancel, (confirming ? words::back : words::cancel).pick(language));
    WidgetStyle::setText(m_frame.confirm,
                         (confirming ? points_texts::confirmSend : points_texts::continueStep).pick(language));
    WidgetStyle::setEnabled(m_frame.cancel, !sending);
    WidgetStyle::setEnabled(m_frame.confirm, !sending);
    // Resizes only when the step changes, so a controller refresh does not make the dialog jump.
    // The first run compares false with false and does nothing; "Continue" makes it true against
    // false and resizes once. The inner layout is activated before the outer one so that
    // adjustSize() sees the height of the step now visible.
    if (confirming != m_shownConfirming) {
        m_shownConfirming = confirming;
        m_frame.content->activate();
        layout()->activate();
        adjustSize();
    }
}

// The pointers are taken by value because the coroutine outlives the caller's statement, and as
// QPointers because their objects may be destroyed while it waits. If the controller or locale is
// already gone, no dialog opens.
QCoro::Task<> showPointsAction(QWidget* parent, QPointer<PointsController> controller, PointsAction action,
                               QPointer<LocaleController> locale)
{
    if (!controller || !locale)
        co_return;
    const QPointer<QWidget> anchor(parent);
    auto* dialog = new PointsActionDialog(*controller, action, *locale, parent);
    // The dialog deletes itself once closed, so the raw pointer must not be used after the wait;
    // the tap handler holds a guarded one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Left by a tap outside even while sending: the action goes on in the controller.
    const QPointer<PointsActionDialog> shown(dialog);
    const auto tapped = [shown] {
        if (shown)
            shown->done(QDialog::Rejected);
    };
    auto running = runDialogLeftOutside(dialog, tapped);
    // Suspends until the dialog closes. The parent and locale are checked again afterwards, since
    // either may have gone meanwhile, and the notice uses the language current at that moment.
    const int result = co_await std::move(running);
    if (result == QDialog::Accepted && anchor && locale)
        Notice::show(anchor, textsOf(action).done.pick(locale->locale()), QString::fromLatin1(kDoneKey));
}

} // namespace velmora
