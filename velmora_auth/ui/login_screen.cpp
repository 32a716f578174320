/*
 * Shows the sign-in as one page whose widgets are built once in the constructor; afterwards
 * rebuild() shows, hides, relabels and enables them to match the AuthController. The actions
 * change no widgets: they start a task on the controller or call it, and its changed() signal
 * leads back to rebuild(). A timer repeats rebuild() while the wait for another code runs.
 * m_shownStage, m_shownBusy and m_focusBeforeBusy carry what the last rebuild showed into the
 * next, which is how the focus is moved only when something really changed.
 */
#include "velmora_auth/ui/login_screen.h"

#include "velmora_auth/domain/auth_log_tag.h"
#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_auth/l10n/login_strings.h"
#include "velmora_auth/state/auth_controller.h"
#include "velmora_auth/ui/reverse_verify_view.h"
#include "velmora_auth/ui/staff_code_login.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/busy_button.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/language_menu.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// What the screen shows for the controller's state; compared between rebuilds to move the focus.
enum class Shown { phone, code, reverse, signedIn };

// Asks the server's sign-in capabilities again; the load never fails and the controller announces
// the result.
QCoro::Task<> refreshMethodsOf(QPointer<AuthController> auth)
{
    // The pointer is a QPointer, so a controller that is already gone by the time this runs ends
    // the task without a call.
    if (!auth)
        co_return;
    auto loading = auth->refreshMethods();
    co_await std::move(loading);
}

// The validator takes the digits 0 to 9 and refuses everything else, pasted text included. It
// accepts shorter input too, down to none, and QLineEdit sends returnPressed only for accepted
// input, so Enter also works on an incomplete code and the controller has to judge it.
QLineEdit* codeField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setMaxLength(6);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), field));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setLayoutDirection(Qt::LeftToRight);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return field;
}

QLabel* wrappedLabel(const char* key, QWidget* parent)
{
    auto* label = new QLabel(parent);
    if (key)
        label->setObjectName(key);
    label->setWordWrap(true);
    return label;
}

} // namespace

LoginScreen::LoginScreen(AuthController& auth, LocaleController& locale, QWidget* parent)
    : LoginScreen(auth, locale, countdownTick, parent)
{
}

// `tick` sets just how often the countdown is repainted. The seconds themselves come from the
// controller, so another interval does not change how long the user waits.
LoginScreen::LoginScreen(AuthController& auth, LocaleController& locale, std::chrono::milliseconds tick,
                         QWidget* parent)
    : QWidget(parent), m_auth(auth), m_locale(locale), m_tick(new QTimer(this))
{
    setObjectName(screenKey);
    m_tick->setInterval(tick);
    connect(m_tick, &QTimer::timeout, this, &LoginScreen::tick);

    // A column of at most maxContentWidth, centred, that scrolls when the window is short.
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(24, 24, 24, 24);
    columnLayout->setSpacing(12);

    m_heading = new QLabel(column);
    m_heading->setObjectName(headingKey);
    m_heading->setWordWrap(true);
    m_intro = new BidiText(column);
    m_intro->setObjectName(introKey);
    // Both stages are made without a parent and become children of the column when they are added
    // to its layout below.
    m_phoneStage = buildPhoneStage();
    m_codeStage = buildCodeStage();

    m_reverseSlot = new QWidget(column);
    m_reverseSlot->setObjectName(reverseKey);
    m_reverseLayout = new QVBoxLayout(m_reverseSlot);
    m_reverseLayout->setContentsMargins(0, 0, 0, 0);

    m_error = wrappedLabel(errorKey, column);
    m_devHint = wrappedLabel(devHintKey, column);

    columnLayout->addWidget(m_heading);
    columnLayout->addWidget(m_intro);
    columnLayout->addWidget(m_phoneStage);
    columnLayout->addWidget(m_codeStage);
    columnLayout->addWidget(m_reverseSlot);
    columnLayout->addWidget(m_error);
    columnLayout->addWidget(m_devHint);
    columnLayout->addStretch();

    m_page = new QWidget;
    auto* pageLayout = new QHBoxLayout(m_page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(column);
    // The filter is installed before the scroll area takes the page over, so the first resize
    // already sets the side margins.
    m_page->installEventFilter(this);

    m_scroll = fittedScroll(this);
    m_scroll->setWidget(m_page);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildAppBar());
    layout->addWidget(m_scroll, 1);

    connect(&m_auth, &AuthController::changed, this, &LoginScreen::rebuild);
    connect(&m_locale, &LocaleController::changed, this, &LoginScreen::rebuild);
    // Comes last, because rebuild() touches every part made above, including the title that
    // buildAppBar() creates. Until this call the widgets have no text, and all the stages count as
    // visible.
    rebuild();
}

LoginScreen::~LoginScreen()
{
    m_tick->stop();
}

QWidget* LoginScreen::buildAppBar()
{
    auto* bar = new VmAppBar(this);
    m_appTitle = new VmAppBarTitle(bar);
    m_appTitle->setObjectName(appTitleKey);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 8, 8, 8);
    layout->addWidget(m_appTitle, 1);
    layout->addWidget(new LanguageMenu(&m_locale, bar));
    return bar;
}

QWidget* LoginScreen::buildPhoneStage()
{
    auto* stage = new QWidget;
    m_phoneLabel = new QLabel(stage);
    m_phoneField = new QLineEdit(stage);
    m_phoneField->setObjectName(phoneKey);
    m_phoneLabel->setBuddy(m_phoneField);
    m_phoneField->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Phone numbers are written from left to right in Arabic as well, so the field does not follow
    // the direction of the interface.
    m_phoneField->setLayoutDirection(Qt::LeftToRight);
    m_phoneField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Enter reaches sendCode() without passing through the button, so the disabled state of the
    // button does not cover it; sendCode() tests for a running request itself.
    connect(m_phoneField, &QLineEdit::returnPressed, this, &LoginScreen::sendCode);

    m_send = new BusyButton(stage);
    m_send->setObjectName(sendKey);
    connect(m_send, &QPushButton::clicked, this, &LoginScreen::sendCode);

    m_emergencyNote = wrappedLabel(emergencyNoteKey, stage);
    m_emergency = new VmOutlinedButton(stage);
    m_emergency->setObjectName(emergencyKey);
    connect(m_emergency, &QPushButton::clicked, this, &LoginScreen::continueUnverified);

    // The callback delivers just the staff code; signInWithStaffCode() adds the number from the
    // phone field above. The busy state passed here is the one at construction, and rebuild()
    // keeps it up to date afterwards.
    m_staffCode = new StaffCodeLogin(
        m_auth.busy(), [this](const QString& code) { signInWithStaffCode(code); }, &m_locale, stage);
    m_staffCode->setObjectName(staffCodeKey);

    auto* layout = new QVBoxLayout(stage);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_phoneLabel);
    layout->addWidget(m_phoneField);
    layout->addSpacing(4);
    layout->addWidget(m_send);
    layout->addSpacing(8);
    layout->addWidget(m_emergencyNote);
    layout->addWidget(m_emergency);
    layout->addSpacing(8);
    layout->addWidget(m_staffCode);
    return stage;
}

QWidget* LoginScreen::buildCodeStage()
{
    auto* stage = new QWidget;
    m_codeLabel = new QLabel(stage);
    m_codeField = codeField(stage);
    m_codeField->setObjectName(codeKey);
    m_codeLabel->setBuddy(m_codeField);
    connect(m_codeField, &QLineEdit::returnPressed, this, &LoginScreen::verifyCode);

    m_verify = new BusyButton(stage);
    m_verify->setObjectName(verifyKey);
    connect(m_verify, &QPushButton::clicked, this, &LoginScreen::verifyCode);

    m_resend = new VmTextButton(stage);
    m_resend->setObjectName(resendKey);
    connect(m_resend, &QPushButton::clicked, this, &LoginScreen::resendCode);

    m_changeNumber = new VmTextButton(stage);
    m_changeNumber->setObjectName(changeNumberKey);
    connect(m_changeNumber, &QPushButton::clicked, this, &LoginScreen::changeNumber);

    auto* layout = new QVBoxLayout(stage);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_codeLabel);
    layout->addWidget(m_codeField);
    layout->addSpacing(4);
    layout->addWidget(m_verify);
    // The two text buttons share a row, with the stretch pushing them to its opposite ends.
    auto* row = new QHBoxLayout;
    row->addWidget(m_resend);
    row->addStretch();
    row->addWidget(m_changeNumber);
    layout->addLayout(row);
    return stage;
}

void LoginScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The scroll area shows or hides its bar in a queued call after its range changed, and its range
    // was last set for the size it has now, on its way to the screen: that call is made here, so the
    // first frame has the bar it keeps (none where the column fits) and is not painted again.
    QCoreApplication::sendPostedEvents(m_scroll, QEvent::MetaCall);
    // A widget can be shown many times, for example after being hidden or minimised, but the
    // capabilities are asked for once in the life of the screen.
    if (m_methodsAsked)
        return;
    // Fresh capabilities decide the reverse-SMS path, the emergency sign-in and the hint.
    m_methodsAsked = true;
    launchTask(refreshMethodsOf(QPointer<AuthController>(&m_auth)), kAuthLogTag, this);
}

bool LoginScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page && event->type() == QEvent::Resize) {
        // The column keeps its width up to maxContentWidth and stays centred in wider windows.
        const int side = std::max(0, (m_page->width() - maxContentWidth) / 2);
        if (m_page->layout()->contentsMargins().left() != side)
            m_page->layout()->setContentsMargins(side, 0, side, 0);
    }
    // The event is passed on rather than consumed, so the page still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void LoginScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // applyColors() puts fixed colours on two labels, and those would not follow a new theme by
    // themselves. It changes the palettes of the labels and not of the screen, so it does not set
    // off this event again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyColors();
}

void LoginScreen::applyColors()
{
    const VmColors& colors = vm(this);
    WidgetStyle::setTextColor(m_error, colors.error);
    WidgetStyle::setTextColor(m_devHint, colors.textMuted);
}

// ---- rebuild ----

void LoginScreen::rebuild()
{
    // Must run first: it brings m_secondsLeft up to date, which decides the caption and state of
    // the resend button below, and it empties the code field for a new challenge.
    followChallenge();

    const QString& language = m_locale.locale();
    const LoginStrings texts = LoginStrings::of(language);
    const AuthV2Strings v2 = AuthV2Strings::of(language);
    const AuthMethods methods = m_auth.methods();
    const bool busy = m_auth.busy();
    const auto reverse = m_auth.reverseChallenge();
    const auto challenge = m_auth.otpChallenge();

    // A reverse challenge wins over the controller's stage. A stage that is neither phone nor code
    // leaves signedIn, and then the phone, code and reverse parts are all hidden.
    Shown shown = Shown::signedIn;
    if (reverse)
        shown = Shown::reverse;
    else if (m_auth.stage() == AuthStage::phone)
        shown = Shown::phone;
    else if (m_auth.stage() == AuthStage::code)
        shown = Shown::code;

    // Before anything is disabled: the busy state takes the focus away from the inputs.
    if (busy && !m_shownBusy) {
        QWidget* focused = QApplication::focusWidget();
        // Recorded only on the change from idle to busy. Later rebuilds during the same request,
        // such as those of the timer, would find the focus already moved by the disabling and
        // store the wrong widget. Focus outside this screen is not recorded, so it is not pulled
        // back here afterwards.
        m_focusBeforeBusy = focused && isAncestorOf(focused) ? focused : nullptr;
    }

    m_appTitle->setText(texts.appTitle());
    m_heading->setText(texts.heading());
    WidgetStyle::setRole(m_heading, language, VmTextRole::headlineSmall);

    // Intro.
    WidgetStyle::setRole(m_intro, language, VmTextRole::bodyLarge);
    if (shown == Shown::code)
        m_intro->setText(texts.codeSentTo(m_auth.codePhone()));
    else
        m_intro->setText(methods.reverseSms ? v2.reverseIntro() : texts.phoneIntro());
    m_intro->setVisible(shown == Shown::phone || shown == Shown::code);

    // Phone stage.
    m_phoneStage->setVisible(shown == Shown::phone);
    m_phoneLabel->setText(WidgetStyle::literal(texts.phoneLabel()));
    WidgetStyle::setRole(m_phoneLabel, language, VmTextRole::labelLarge);
    m_phoneField->setEnabled(!busy);
    // Only the caption depends on the method; in both cases the button runs sendCode(), and the
    // controller's answer decides which stage follows.
    WidgetStyle::setText(m_send, methods.reverseSms ? v2.title() : texts.sendCode());
    m_send->setBusy(busy);
    m_emergencyNote->setText(v2.partnerEmergencyNote());
    WidgetStyle::setRole(m_emergencyNote, language, VmTextRole::bodySmall);
    m_emergencyNote->setVisible(methods.emergency);
    WidgetStyle::setText(m_emergency, v2.emergencyContinue());
    m_emergency->setVisible(methods.emergency);
    m_emergency->setEnabled(!busy);
    m_staffCode->setBusy(busy);

    // Code stage.
    m_codeStage->setVisible(shown == Shown::code);
    m_codeLabel->setText(WidgetStyle::literal(texts.codeLabel()));
    WidgetStyle::setRole(m_codeLabel, language, VmTextRole::labelLarge);
    m_codeField->setEnabled(!busy);
    WidgetStyle::setText(m_verify, texts.verify());
    m_verify->setBusy(busy);
    // With 12 seconds left the caption counts them and the button is disabled. At 0 it changes to
    // the plain caption, and the button works again unless a request is running.
    WidgetStyle::setText(m_resend, m_secondsLeft > 0 ? texts.resendIn(m_secondsLeft) : texts.resendCode());
    m_resend->setEnabled(m_secondsLeft == 0 && !busy);
    WidgetStyle::setText(m_changeNumber, texts.changeNumber());
    m_changeNumber->setEnabled(!busy);

    // Reverse SMS.
    m_reverseSlot->setVisible(shown == Shown::reverse);
    showReverseView();

    // Error line: the server code's own text when there is one, else the error's.
    const auto error = m_auth.error();
    if (error) {
        const auto code = m_auth.errorCode();
        // Falls back twice: with no server code, or with one that v2 has no text for, `coded`
        // stays empty and the general text of the error is used.
        const std::optional<QString> coded = code ? v2.error(*code) : std::nullopt;
        m_error->setText(coded ? *coded : texts.authErrorText(*error));
    }
    WidgetStyle::setRole(m_error, language, VmTextRole::bodyMedium);
    // Without an error the label keeps its last text and is simply hidden.
    m_error->setVisible(error.has_value());

    // Development hint: never against a test environment.
    m_devHint->setText(texts.devHint());
    WidgetStyle::setRole(m_devHint, language, VmTextRole::bodySmall);
    m_devHint->setVisible(challenge && challenge->devSms && !methods.isTest);

    applyColors();

    // The Shown value is kept as an int, since the enum is known only inside this source file.
    const bool stageChanged = m_shownStage != static_cast<int>(shown);
    m_shownStage = static_cast<int>(shown);
    // Placed after all the showing and enabling above, because a disabled field cannot take the
    // focus. m_shownBusy is updated after this call, since placeFocus() compares it with the new
    // state to notice that a request has ended.
    placeFocus(stageChanged, busy);
    m_shownBusy = busy;
}

// The code field empties whenever another challenge arrives; the countdown shown follows the
// controller's deadline, repainted while it runs.
void LoginScreen::followChallenge()
{
    const auto challenge = m_auth.otpChallenge();
    // Challenges are told apart by their id: a code sent again brings a new id and clears the
    // field, while a rebuild for the same challenge leaves the typed digits alone.
    if (challenge && challenge->challengeId != m_countdownFor) {
        m_countdownFor = challenge->challengeId;
        m_codeField->clear();
    }
    m_secondsLeft = m_auth.resendSecondsLeft();
    // Starting a running timer would begin its interval anew, so frequent rebuilds could hold the
    // next tick back; hence the test. The tick that finds 0 seconds left stops the timer here, and
    // the same rebuild then enables the resend button.
    if (m_secondsLeft > 0 && !m_tick->isActive())
        m_tick->start();
    else if (m_secondsLeft == 0)
        m_tick->stop();
}

void LoginScreen::tick()
{
    rebuild();
}

void LoginScreen::showReverseView()
{
    ReverseVerifyController* flow = m_auth.reverseFlow();
    // The view is tied to the controller it was made for, so it is kept only as long as
    // reverseFlow() returns that same object.
    if (m_reverseView && m_reverseView->flow() != flow) {
        // Gone, or another challenge: that one gets a fresh view. The view may be the sender of
        // what brought us here, so it goes once control is back in the event loop.
        m_reverseView->hide();
        m_reverseView->deleteLater();
        m_reverseView = nullptr;
    }
    // Either there is nothing to show, or the present view already belongs to this flow and keeps
    // its state through the rebuild.
    if (!flow || m_reverseView)
        return;
    m_reverseView = new ReverseVerifyView(*flow, &m_locale, m_reverseSlot);
    m_reverseLayout->addWidget(m_reverseView);
    m_reverseView->show();
}

// The stage's field is focused when its stage appears; after an action the focus returns to where
// it was before the inputs were disabled.
void LoginScreen::placeFocus(bool stageChanged, bool busy)
{
    if (stageChanged) {
        m_focusBeforeBusy = nullptr;
        // isVisibleTo() asks whether the stage would be seen once the screen is shown. isVisible()
        // would still be false during the rebuild in the constructor, and the first field would
        // get no focus.
        if (m_phoneStage->isVisibleTo(this))
            m_phoneField->setFocus();
        else if (m_codeStage->isVisibleTo(this))
            m_codeField->setFocus();
        // In the reverse and signed-in states neither field is visible, so the focus stays where
        // it is.
        return;
    }
    // Acts only in the rebuild that ends a request, and only if the remembered widget can still
    // take the focus. After a resend that started a new countdown, for example, the resend button
    // is disabled and the focus is not returned to it.
    if (!busy && m_shownBusy && m_focusBeforeBusy && m_focusBeforeBusy->isEnabled() &&
        m_focusBeforeBusy->isVisibleTo(this)) {
        m_focusBeforeBusy->setFocus();
        m_focusBeforeBusy = nullptr;
    }
}

// ---- actions ----

void LoginScreen::sendCode()
{
    // The actions each test for a running request even though rebuild() disables the inputs,
    // because Enter or a callback can arrive without a button. A second attempt is dropped, not
    // queued.
    if (m_auth.busy())
        return;
    // The number is passed on as it was typed; this screen does not check it, and a failure comes
    // back through the error line.
    launchTask(m_auth.requestCode(m_phoneField->text()), kAuthLogTag, this);
}

void LoginScreen::verifyCode()
{
    if (m_auth.busy())
        return;
    launchTask(m_auth.verify(m_codeField->text()), kAuthLogTag, this);
}

void LoginScreen::resendCode()
{
    // m_secondsLeft is the value of the last rebuild, so this test agrees with the caption the
    // user sees.
    if (m_auth.busy() || m_secondsLeft > 0)
        return;
    // The number the pending code went to; when the server named none, the number that was typed.
    QString phone = m_auth.codePhone();
    if (phone.trimmed().isEmpty())
        phone = m_phoneField->text();
    launchTask(m_auth.requestCode(phone), kAuthLogTag, this);
}

void LoginScreen::changeNumber()
{
    if (m_auth.busy())
        return;
    // A direct call rather than a task, unlike the actions that request or verify something.
    m_auth.changePhone();
}

void LoginScreen::continueUnverified()
{
    if (m_auth.busy())
        return;
    // Takes the number from the phone field as sendCode() does, but no code is requested first.
    launchTask(m_auth.continueUnverified(m_phoneField->text()), kAuthLogTag, this);
}

void LoginScreen::signInWithStaffCode(const QString& code)
{
    if (m_auth.busy())
        return;
    launchTask(m_auth.signInWithStaffCode(m_phoneField->text(), code), kAuthLogTag, this);
}

} // namespace velmora
