/*
 * Shows one of four steps of a phone verification and passes the user's input to a
 * PhoneChangeController. The entry, code and success widgets are built once in the constructor;
 * rebuild() then derives the title, error, visible step and button states from the controller and
 * the two fields, and runs again on edits, controller changes and locale changes. In the other
 * direction, start() and confirm() hand trimmed text to the controller. The reverse-SMS view is
 * the exception, created and dropped as the controller's reverse flow comes and goes.
 */
#include "velmora_auth/ui/phone_change_screen.h"

#include "velmora_auth/domain/verify_display.h"
#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_auth/ui/new_phone_number.h"
#include "velmora_auth/ui/phone_code_section.h"
#include "velmora_auth/ui/phone_entry_section.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kColumnWidth = 560;
constexpr int kSuccessIcon = 72;

// Hands the layout back through `column`. The widget belongs to `parent`, but placing it in the
// parent's layout is left to the caller.
QWidget* section(QWidget* parent, QVBoxLayout*& column)
{
    auto* w = new QWidget(parent);
    column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    return w;
}

} // namespace

// Creates the widgets before connecting or styling, because applyStyle() and rebuild() use them
// without null checks. The order of the addWidget calls is the order on screen.
PhoneChangeScreen::PhoneChangeScreen(std::unique_ptr<PhoneChangeController> flow, std::optional<QString> currentPhone,
                                     PhoneFlowMode mode, bool emergencyActive, LaterCallback onLater,
                                     LocaleController* locale, QWidget* parent)
    : TitledPage{nullptr, parent}, m_flow{adoptChild(std::move(flow), this)}, m_currentPhone{std::move(currentPhone)},
      m_mode{mode}, m_emergencyActive{emergencyActive}, m_onLater{std::move(onLater)}, m_locale{locale}
{
    setKeys(QString::fromLatin1(topBackKey), QString::fromLatin1(titleKey));
    QVBoxLayout* column = setScrollingColumn(kColumnWidth);
    auto* content = column->parentWidget();
    m_errorLine = WidgetStyle::label(content, errorKey);
    column->addWidget(m_errorLine);
    buildSuccess(content, column);
    m_reverseSlot = new QWidget(content);
    m_reverseLayout = new QVBoxLayout(m_reverseSlot);
    m_reverseLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_reverseSlot);
    m_code = new PhoneCodeSection(content);
    column->addWidget(m_code);
    m_entry = new PhoneEntrySection(m_mode, content);
    column->addWidget(m_entry);
    column->addStretch(1);

    // In mode confirm the number to confirm is offered as it stands, so Continue works at once.
    if (m_mode == PhoneFlowMode::confirm && m_currentPhone)
        m_entry->field()->setText(localPhone(*m_currentPhone));

    connect(m_entry, &PhoneEntrySection::edited, this, &PhoneChangeScreen::rebuild);
    connect(m_entry, &PhoneEntrySection::returnPressed, this, [this] {
        if (!isBusy() && canStart())
            start();
    });
    connect(m_entry, &PhoneEntrySection::continueClicked, this, &PhoneChangeScreen::start);
    connect(m_entry, &PhoneEntrySection::laterClicked, this, [this] {
        if (m_onLater && !isBusy())
            m_onLater();
    });
    connect(m_code, &PhoneCodeSection::edited, this, &PhoneChangeScreen::rebuild);
    // Enter checks the length only; the button asks for six digits.
    connect(m_code, &PhoneCodeSection::returnPressed, this, [this] {
        if (!isBusy() && m_code->field()->text().trimmed().size() == 6)
            confirm();
    });
    connect(m_code, &PhoneCodeSection::confirmClicked, this, &PhoneChangeScreen::confirm);
    connect(m_code, &PhoneCodeSection::backClicked, m_flow, &PhoneChangeController::restart);
    connect(m_flow, &PhoneChangeController::changed, this, &PhoneChangeScreen::rebuild);

    if (locale) {
        connect(locale, &LocaleController::changed, this, [this] {
            applyStyle();
            rebuild();
        });
    }
    applyStyle();
    rebuild();
}

PhoneChangeScreen::~PhoneChangeScreen() = default;

void PhoneChangeScreen::buildSuccess(QWidget* parent, QVBoxLayout* column)
{
    QVBoxLayout* inner = nullptr;
    m_success = section(parent, inner);
    m_successIcon = new QLabel(m_success);
    m_successIcon->setAlignment(Qt::AlignCenter);
    m_successText = new BidiText(m_success);
    m_successText->setObjectName(QString::fromLatin1(successKey));
    m_successText->setAlignment(Qt::AlignHCenter);
    m_done = new QPushButton(m_success);
    m_done->setObjectName(QString::fromLatin1(doneKey));
    inner->addWidget(m_successIcon);
    inner->addWidget(m_successText);
    inner->addWidget(m_done);
    column->addWidget(m_success);
    connect(m_done, &QPushButton::clicked, this, &PhoneChangeScreen::requestClose);
}

QString PhoneChangeScreen::language() const
{
    // m_locale is a QPointer and turns null when the locale controller is destroyed, so the screen
    // then falls back to Arabic instead of using a dangling pointer.
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

AuthV2Strings PhoneChangeScreen::strings() const
{
    return AuthV2Strings::of(language());
}

std::optional<QString> PhoneChangeScreen::errorText() const
{
    const auto& failure = m_flow->failure();
    if (!failure)
        return std::nullopt;
    // Looked up on every call, not stored, so an error already showing changes language with the
    // rest of the screen.
    return strings().changeFailure(failure->network, failure->code);
}

void PhoneChangeScreen::setClosable(bool closable)
{
    m_closable = closable;
    rebuild();
}

bool PhoneChangeScreen::canStart() const
{
    // The current number is refused only in mode change. With +213555123456 signed in, typing
    // 0555123456 is refused there but accepted in mode confirm, where the prefilled current number
    // has to pass.
    const std::optional<QString> current = m_mode == PhoneFlowMode::change ? m_currentPhone : std::nullopt;
    return canSubmitNewPhone(m_entry->field()->text(), current);
}

bool PhoneChangeScreen::canConfirm() const
{
    // ASCII digits only, after trimming: " 123456 " passes, while 12345 and "123 456" do not.
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    return sixDigits.match(m_code->field()->text().trimmed()).hasMatch();
}

void PhoneChangeScreen::applyStyle()
{
    const QString code = language();
    const VmColors& colors = vm(this);
    WidgetStyle::setRole(m_errorLine, code, VmTextRole::bodyMedium);
    WidgetStyle::setTextColor(m_errorLine, colors.error);
    WidgetStyle::setRole(m_successText, code, VmTextRole::bodyLarge);
    WidgetStyle::setTextColor(m_successText, colors.text);
    m_entry->applyStyle(code);
    m_code->applyStyle(code);
    // The icon is a pixmap drawn for the current highlight colour and pixel ratio, so a palette
    // change shows only after it is drawn again here.
    m_successIcon->setPixmap(Icons::pixmap(IconName::checkCircleFilled, palette().color(QPalette::Highlight),
                                           kSuccessIcon, devicePixelRatioF()));
}

void PhoneChangeScreen::rebuild()
{
    const AuthV2Strings s = strings();
    const bool change = m_mode == PhoneFlowMode::change;

    switch (m_mode) {
    case PhoneFlowMode::change:
        setTitle(s.changePhone());
        break;
    case PhoneFlowMode::confirm:
        setTitle(s.partnerConfirmTitle());
        break;
    case PhoneFlowMode::reassigned:
        setTitle(s.reassignedTitle());
        break;
    }
    setBackVisible(m_closable && m_mode != PhoneFlowMode::reassigned);
    setBackText(s.back());

    const std::optional<QString> error = errorText();
    m_errorLine->setVisible(error.has_value());
    m_errorLine->setText(error.value_or(QString()));

    const PhoneChangeController& flow = *m_flow;
    const bool busy = flow.busy();
    // The four flags exclude one another, with success first, then reverse SMS, code and entry. If
    // a code challenge is still held once a number is confirmed, only the success step shows.
    const bool success = flow.confirmedPhone().has_value();
    const bool reverse = !success && flow.reverseFlow();
    const bool code = !success && !reverse && flow.codeChallenge().has_value();
    const bool entry = !success && !reverse && !code;
    // A new code step starts with an empty field.
    if (code && !m_codeShown)
        m_code->field()->clear();
    // Updated after the check above, so the field is cleared only on the way into the step.
    // Rebuilds caused by typing find it true and leave the digits alone.
    m_codeShown = code;
    m_success->setVisible(success);
    m_code->setVisible(code);
    m_entry->setVisible(entry);
    syncReverseView();

    if (success) {
        const QString phone = localPhone(*flow.confirmedPhone());
        m_successText->setText(change ? s.phoneChanged(phone) : s.phoneConfirmed(phone));
        WidgetStyle::setText(m_done, s.done());
    }

    if (code) {
        PhoneCodeSection::Model model;
        model.phone = flow.codeChallenge()->phone;
        model.changeMode = change;
        model.busy = busy;
        model.canConfirm = canConfirm();
        m_code->present(model, s);
    }

    if (entry) {
        PhoneEntrySection::Model model;
        model.currentPhone = m_currentPhone;
        model.emergencyActive = m_emergencyActive;
        model.busy = busy;
        model.canStart = canStart();
        model.laterOffered = bool(m_onLater);
        m_entry->present(model, s);
    }
}

// Ties the view to the controller's present reverse flow. When one flow replaces another, the old
// view is dropped and a new one made in the same call; an unchanged flow keeps its view across
// rebuilds.
void PhoneChangeScreen::syncReverseView()
{
    ReverseVerifyController* flow = m_flow->confirmedPhone() ? nullptr : m_flow->reverseFlow();
    if (m_reverseView && m_reverseView->flow() != flow) {
        // The view may be the one that brought us here (its back button): it goes once that call
        // has returned.
        m_reverseView->hide();
        m_reverseView->deleteLater();
        m_reverseView = nullptr;
    }
    if (flow && !m_reverseView) {
        m_reverseView = new ReverseVerifyView(*flow, m_locale, m_reverseSlot);
        m_reverseLayout->addWidget(m_reverseView);
    }
    m_reverseSlot->setVisible(flow != nullptr);
}

void PhoneChangeScreen::requestClose()
{
    if (!m_closable)
        return;
    // With `this` as the context object, the queued call is dropped if the screen is destroyed
    // before it runs.
    QMetaObject::invokeMethod(
        this, [this] { emit closeRequested(); }, Qt::QueuedConnection);
}

void PhoneChangeScreen::start()
{
    // Checked again here because continueClicked is connected straight to this method. The text
    // goes out trimmed but otherwise as typed: "0555 12 34 56" keeps its inner spaces.
    if (isBusy() || !canStart())
        return;
    m_flow->start(m_entry->field()->text().trimmed());
}

void PhoneChangeScreen::confirm()
{
    // Refuses only while a request runs. The form of the code is left to the callers: the Enter
    // handler checks the length, the button relies on the canConfirm flag given to the section.
    if (isBusy())
        return;
    m_flow->confirm(m_code->field()->text().trimmed());
}

void PhoneChangeScreen::goBack()
{
    requestClose();
}

void PhoneChangeScreen::changeEvent(QEvent* event)
{
    TitledPage::changeEvent(event);
    // Colours and the icon depend on these events, the texts do not, so applyStyle() is enough;
    // language changes arrive through the locale's changed() instead.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::LayoutDirectionChange)
        applyStyle();
}

} // namespace velmora
