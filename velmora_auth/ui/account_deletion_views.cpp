// The views of the account deletion screen: preview, SMS, code, points loss and done.

#include "velmora_auth/domain/verify_display.h"
#include "velmora_auth/l10n/deletion_strings.h"
#include "velmora_auth/ui/account_deletion_screen.h"
#include "velmora_auth/ui/legal_links_tiles.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icon_label_button.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Widest the column grows, in logical pixels; in a wider window the two stretches in rebuild()
// take up the rest.
constexpr int kMaxWidth = 640;

// Plain text for all the views. The label belongs to `parent`, but the caller still has to add it
// to a layout and set any colour or alignment of its own.
QLabel* text(QWidget* parent, const QString& value, const QString& code, VmTextRole role, const char* key = nullptr)
{
    QLabel* label = WidgetStyle::label(parent, key);
    label->setText(value);
    WidgetStyle::setRole(label, code, role);
    return label;
}

// Used instead of text() for the sentences that can have a phone number, a code or an amount of
// points set into them. Unlike in text(), the key is not optional.
BidiText* bidi(QWidget* parent, const QString& value, const QString& code, VmTextRole role, const char* key)
{
    auto* view = new BidiText(value, parent);
    view->setObjectName(QString::fromLatin1(key));
    view->setFont(WidgetStyle::font(code, role));
    return view;
}

// A box with an error-coloured border and rounded corners.
QFrame* warningBox(QWidget* parent, const VmColors& colors, QVBoxLayout*& inner)
{
    // The caller gets the box as the result and its inner layout through `inner`: lines are added
    // to the layout, and the box itself has yet to be added to the column.
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("deletion-box"));
    WidgetStyle::setFill(box, {}, 12, colors.error);
    inner = new QVBoxLayout(box);
    inner->setContentsMargins(14, 12, 14, 12);
    inner->setSpacing(6);
    return box;
}

// Draws the icon at the parent's pixel ratio, so it is not scaled up and blurred on a dense
// screen; without a parent the ratio is taken as 1.
QLabel* bigIcon(QWidget* parent, IconName kind, const QColor& color)
{
    auto* icon = new QLabel(parent);
    icon->setPixmap(Icons::pixmap(kind, color, 72, parent ? parent->devicePixelRatioF() : 1.0));
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

} // namespace

// Draws the controller's current state from scratch: first the title and direction, then the error
// line, then exactly one view. The order of the tests below is a priority: loading comes before
// everything, then the points question, the finished deletion, the SMS challenge and the code, and
// the preview is what remains.
void AccountDeletionScreen::rebuild()
{
    const QString code = language();
    const DeletionStrings s = strings();
    // Child widgets inherit this direction unless they set their own, as the SMS code label and
    // the code field do.
    setLayoutDirection(code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    const AccountDeletionController& flow = *m_flow;
    setTitle(s.title());
    // After the deletion there is no step to return to; the button made by buildDone() leads on
    // instead.
    setBackVisible(!flow.deleted());
    // A new code step starts with an empty field.
    const bool codeStep = !flow.loading() && !flow.pointsQuestion() && !flow.deleted() && !flow.reverseChallenge() &&
                          flow.codeChallenge();
    // Only the change into the code step clears the text. A rebuild within the step, such as one
    // for a changed busy state, finds m_codeShown true and keeps the typed digits; if a loading
    // state came in between, the next code view starts empty.
    if (codeStep && !m_codeShown)
        m_codeText.clear();
    m_codeShown = codeStep;

    // The content is made anew for every state; what was typed lives in m_codeText.
    // Later, since a rebuild may come from a click on one of the old view's own controls.
    for (QWidget* old :
         m_content->findChildren<QWidget*>(QStringLiteral("deletion-column"), Qt::FindDirectChildrenOnly)) {
        // Hidden at once, because deleteLater() waits for the event loop and the old column would
        // otherwise be seen together with the new one. The search runs before the new column
        // exists, so it cannot catch that one, although both bear the same name.
        old->hide();
        old->deleteLater();
    }
    // A widget holds one layout at a time, so the old one must go before the next is installed.
    // Deleting a layout does not delete its widgets, which is why the columns are dealt with
    // above. On the first build there is no layout, and deleting null does nothing.
    delete m_content->layout();
    auto* centre = new QHBoxLayout(m_content);
    centre->setContentsMargins(16, 16, 16, 24);
    auto* columnWidget = new QWidget(m_content);
    columnWidget->setObjectName(QStringLiteral("deletion-column"));
    columnWidget->setMaximumWidth(kMaxWidth);
    auto* column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    centre->addStretch();
    // The stretch of 100 against 0 on both sides gives the column the width first. Once it has
    // reached its maximum, the sides share the rest: content 1000 wide less margins of 32 leaves
    // 968, so the column gets 640 and each side about 164.
    centre->addWidget(columnWidget, 100);
    centre->addStretch();

    // The error line stands above whichever view follows, the spinner included; without an error
    // no space is reserved for it.
    if (const std::optional<QString> failure = errorText()) {
        QLabel* error = text(columnWidget, *failure, code, VmTextRole::bodyMedium, errorKey);
        WidgetStyle::setTextColor(error, vm(this).error);
        column->addWidget(error);
    }
    if (flow.loading()) {
        auto* spinner = new ProgressSpinner(40, 3, columnWidget);
        spinner->setObjectName(QString::fromLatin1(loadingKey));
        column->addSpacing(32);
        column->addWidget(spinner, 0, Qt::AlignHCenter);
    } else if (flow.pointsQuestion()) {
        buildLoss(column, s);
    } else if (flow.deleted()) {
        buildDone(column, s);
    } else if (flow.reverseChallenge()) {
        // This chain is the guard for the build methods: buildLoss(), buildSms() and buildCode()
        // dereference their question or challenge without testing it, so they may be called only
        // from the branch that found it set.
        buildSms(column, s);
    } else if (codeStep) {
        buildCode(column, s);
    } else {
        buildPreview(column, s);
    }
    // Takes the spare height, so a short view stays at the top instead of being spread over the
    // screen.
    column->addStretch();
    // A child made under a parent that is already on screen starts out hidden, so the column is
    // shown here, in the same pass that hid the old one.
    columnWidget->show();
}

// The first step. Below the general texts it takes one of three forms: the list of blockers with a
// retry button, the warnings with the acknowledgement, or the note that there is no phone.
// Blockers are tested first, so the start button is never offered beside them.
void AccountDeletionScreen::buildPreview(QVBoxLayout* column, const DeletionStrings& s)
{
    // The layout was created on the column widget, so this is that widget. Everything made with it
    // as parent is deleted together with the column at the next rebuild.
    QWidget* parent = column->parentWidget();
    const QString code = language();
    const VmColors& colors = vm(this);
    const AccountDeletionController& flow = *m_flow;
    const DeletionPreviewInfo& preview = flow.preview();
    const bool busy = flow.busy();
    column->addWidget(text(parent, s.intro(), code, VmTextRole::bodyLarge, introKey));
    column->addWidget(text(parent, s.erased(), code, VmTextRole::bodyMedium));
    column->addWidget(text(parent, s.kept(), code, VmTextRole::bodyMedium));
    if (flow.expired()) {
        QLabel* expired = text(parent, s.expired(), code, VmTextRole::bodyMedium, expiredKey);
        WidgetStyle::setTextColor(expired, colors.error);
        column->addWidget(expired);
    }

    const bool hasPhone = flow.hasPhone();
    if (!flow.blockers().isEmpty()) {
        QVBoxLayout* inner = nullptr;
        QFrame* box = warningBox(parent, colors, inner);
        // Replaces the general name given by warningBox(), so this box can be told from the one
        // for the points.
        box->setObjectName(QString::fromLatin1(blockedKey));
        QLabel* title = text(box, s.blockedTitle(), code, VmTextRole::titleSmall);
        WidgetStyle::setTextColor(title, colors.error);
        inner->addWidget(title);
        for (const QString& blocker : flow.blockers())
            inner->addWidget(text(box, QStringLiteral("• ") + s.blocker(blocker), code, VmTextRole::bodyMedium));
        column->addWidget(box);
        QPushButton* again = WidgetStyle::button(againKey, "outlined", parent);
        WidgetStyle::setText(again, s.again());
        again->setEnabled(!busy);
        // Loads the preview again through the controller; the button is disabled while busy, so a
        // running request is not joined by a second.
        connect(again, &QPushButton::clicked, m_flow, &AccountDeletionController::load);
        // Leading means the left side in French and English and the right side in Arabic.
        column->addWidget(again, 0, Qt::AlignLeading);
    } else if (hasPhone || preview.confirmWith == u"GOOGLE") {
        // The box and the acknowledgement further down take their figures from the same
        // lossPoints() and lossText(), so the user confirms the same loss that the warning names.
        if (preview.hasPointsLoss()) {
            QVBoxLayout* inner = nullptr;
            QFrame* box = warningBox(parent, colors, inner);
            BidiText* forfeit =
                bidi(box, s.forfeit(lossPoints(), lossText()), code, VmTextRole::titleSmall, forfeitKey);
            // The palette is changed in a copy and has to be set back; altering the copy alone
            // would not recolour the text.
            QPalette palette = forfeit->palette();
            palette.setColor(QPalette::WindowText, colors.error);
            forfeit->setPalette(palette);
            inner->addWidget(forfeit);
            column->addWidget(box);
        }
        if (preview.cancelledApplications > 0)
            column->addWidget(text(parent, s.cancelApps(), code, VmTextRole::bodyMedium, cancelAppsKey));

        auto* ackRow = new QHBoxLayout;
        auto* ack = new QCheckBox(parent);
        ack->setObjectName(QString::fromLatin1(ackKey));
        // Set before the signal is connected, so restoring the tick after a rebuild is not
        // reported to the controller as a new choice. The tick itself lives in the controller,
        // since this box is replaced at each rebuild.
        ack->setChecked(flow.acknowledged());
        connect(ack, &QCheckBox::toggled, m_flow, &AccountDeletionController::setAcknowledged);
        BidiText* ackText = bidi(parent, preview.hasPointsLoss() ? s.ackPoints(lossPoints(), lossText()) : s.ack(),
                                 code, VmTextRole::bodyMedium, ackTextKey);
        // Keeps the box beside the first line when the sentence wraps over several.
        ackRow->addWidget(ack, 0, Qt::AlignTop);
        ackRow->addWidget(ackText, 1);
        column->addLayout(ackRow);

        // Within this branch, having no phone means that confirmWith is GOOGLE. That case gets two
        // explanatory lines and no start button.
        if (!hasPhone) {
            column->addWidget(text(parent, s.googleConfirm(), code, VmTextRole::bodyMedium, googleKey));
            QLabel* unsupported = text(parent, s.googleUnsupported(), code, VmTextRole::bodyMedium);
            WidgetStyle::setTextColor(unsupported, colors.error);
            column->addWidget(unsupported);
        } else {
            auto* start = new VmDangerBusyButton(parent);
            start->setObjectName(QString::fromLatin1(startKey));
            WidgetStyle::setText(start, s.start());
            start->setBusy(busy);
            // Set after setBusy(), so this rule has the last word on the enabled state: with the
            // tick set and a request running the button is disabled, and with neither it is
            // disabled too.
            start->setEnabled(flow.acknowledged() && !busy);
            connect(start, &QPushButton::clicked, m_flow, &AccountDeletionController::start);
            column->addWidget(start);
        }
    } else {
        // Reached with no blockers, no phone and a confirmation other than GOOGLE, so there is
        // nothing to confirm the deletion with and just the note is shown.
        QLabel* noPhone = text(parent, s.noPhone(), code, VmTextRole::bodyMedium, noPhoneKey);
        WidgetStyle::setTextColor(noPhone, colors.error);
        column->addWidget(noPhone);
    }
    column->addSpacing(8);
    column->addWidget(new LegalLinksTiles(m_locale, parent));
}

// The step in which the user sends a message instead of receiving one: it shows the text to send,
// the number it goes to and the code on its own. There is no confirm button; the view stays until
// the controller's state changes or the user goes back.
void AccountDeletionScreen::buildSms(QVBoxLayout* column, const DeletionStrings& s)
{
    QWidget* parent = column->parentWidget();
    const QString code = language();
    const ReverseChallenge& challenge = *m_flow->reverseChallenge();
    column->addWidget(bidi(parent, s.sendSms(challenge.smsBody, localPhone(challenge.receiverPhone)), code,
                           VmTextRole::bodyLarge, smsTextKey));
    QLabel* codeLabel = text(parent, challenge.code, code, VmTextRole::headlineMedium, smsCodeKey);
    codeLabel->setAlignment(Qt::AlignCenter);
    // Keeps the characters of the code in their order when the rest of the screen runs right to
    // left.
    codeLabel->setLayoutDirection(Qt::LeftToRight);
    // Lets the code be selected and copied for a message written by hand.
    codeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(codeLabel);
    QPushButton* open = WidgetStyle::button(new IconLabelButton<>(parent), openSmsKey);
    WidgetStyle::setText(open, s.openSms());
    open->setIcon(Icons::icon(IconName::sms, vm(this).navy));
    connect(open, &QPushButton::clicked, this, &AccountDeletionScreen::openSms);
    column->addWidget(open);
    QLabel* waiting = text(parent, s.waiting(), code, VmTextRole::bodySmall, waitingKey);
    waiting->setAlignment(Qt::AlignCenter);
    column->addWidget(waiting);
    QPushButton* back = WidgetStyle::button(backKey, "text", parent);
    WidgetStyle::setText(back, s.back());
    connect(back, &QPushButton::clicked, m_flow, &AccountDeletionController::restart);
    column->addWidget(back, 0, Qt::AlignHCenter);
}

// The step in which the user types the code that was sent. The typed text is mirrored in
// m_codeText and the field is filled from it, so the digits outlive the field when a rebuild
// replaces it.
void AccountDeletionScreen::buildCode(QVBoxLayout* column, const DeletionStrings& s)
{
    QWidget* parent = column->parentWidget();
    const QString code = language();
    column->addWidget(
        bidi(parent, s.codeSent(localPhone(m_flow->codeChallenge()->phone)), code, VmTextRole::bodyLarge, codeSentKey));
    column->addWidget(text(parent, s.codeLabel(), code, VmTextRole::labelLarge));
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(codeKey));
    field->setLayoutDirection(Qt::LeftToRight);
    field->setMaxLength(6);
    // The hint merely suggests a digit keyboard to input methods and rejects nothing; the field
    // itself limits just the length. Whether the text can be sent is decided by canConfirm().
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setText(m_codeText);
    column->addWidget(field);
    auto* confirm = new VmDangerBusyButton(parent);
    confirm->setObjectName(QString::fromLatin1(confirmKey));
    WidgetStyle::setText(confirm, s.confirm());
    const bool busy = m_flow->busy();
    confirm->setBusy(busy);
    confirm->setEnabled(canConfirm());
    // textEdited is sent for the user's own edits and not for setText(), so filling the field does
    // not come back here. The captured button belongs to the same column as the field and goes
    // away with it.
    connect(field, &QLineEdit::textEdited, this, [this, confirm](const QString& typed) {
        m_codeText = typed;
        confirm->setEnabled(canConfirm());
    });
    // The condition is tested again at the click, and the code is taken from m_codeText, without
    // surrounding spaces, rather than from the field.
    connect(confirm, &QPushButton::clicked, this, [this] {
        if (canConfirm())
            m_flow->confirm(m_codeText.trimmed());
    });
    column->addWidget(confirm);
    QPushButton* back = WidgetStyle::button(backKey, "text", parent);
    WidgetStyle::setText(back, s.back());
    back->setEnabled(!busy);
    connect(back, &QPushButton::clicked, m_flow, &AccountDeletionController::restart);
    column->addWidget(back, 0, Qt::AlignHCenter);
    // Each rebuild makes a new field, so the focus must be given again for typing to go on. The
    // column is not shown yet at this point; Qt remembers the request and applies it once
    // rebuild() shows the column.
    if (!busy)
        field->setFocus();
}

// The extra question about losing points. rebuild() tests for it before the challenges, so it
// takes the place of the SMS or code view even if a challenge is still set. Confirming calls
// finalize(), and going back calls restart().
void AccountDeletionScreen::buildLoss(QVBoxLayout* column, const DeletionStrings& s)
{
    QWidget* parent = column->parentWidget();
    const QString code = language();
    const VmColors& colors = vm(this);
    column->addWidget(bigIcon(parent, IconName::warning, colors.error));
    const bool busy = m_flow->busy();
    BidiText* title =
        bidi(parent, s.lossTitle(m_flow->pointsQuestion()->points), code, VmTextRole::titleLarge, lossTitleKey);
    // Starts from the font that bidi() chose for the language and role, so just the weight
    // differs.
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignHCenter);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, colors.error);
    title->setPalette(palette);
    column->addWidget(title);
    QLabel* body = text(parent, s.lossBody(), code, VmTextRole::bodyMedium);
    body->setAlignment(Qt::AlignCenter);
    column->addWidget(body);
    auto* confirm = new VmDangerBusyButton(parent);
    confirm->setObjectName(QString::fromLatin1(lossConfirmKey));
    WidgetStyle::setText(confirm, s.lossConfirm());
    confirm->setBusy(busy);
    connect(confirm, &QPushButton::clicked, m_flow, &AccountDeletionController::finalize);
    column->addWidget(confirm);
    QPushButton* back = WidgetStyle::button(backKey, "text", parent);
    WidgetStyle::setText(back, s.back());
    back->setEnabled(!busy);
    connect(back, &QPushButton::clicked, m_flow, &AccountDeletionController::restart);
    column->addWidget(back, 0, Qt::AlignHCenter);
}

// The last view. The back arrow is hidden by now, so the button that calls finish() is the way on
// that this view offers.
void AccountDeletionScreen::buildDone(QVBoxLayout* column, const DeletionStrings& s)
{
    QWidget* parent = column->parentWidget();
    const QString code = language();
    column->addSpacing(24);
    column->addWidget(bigIcon(parent, IconName::checkCircle, vm(this).navy));
    QLabel* deleted = text(parent, s.deleted(), code, VmTextRole::bodyLarge, deletedKey);
    deleted->setAlignment(Qt::AlignCenter);
    column->addWidget(deleted);
    QPushButton* done = WidgetStyle::button(doneKey, nullptr, parent);
    WidgetStyle::setText(done, s.done());
    connect(done, &QPushButton::clicked, this, &AccountDeletionScreen::finish);
    column->addWidget(done);
}

} // namespace velmora
