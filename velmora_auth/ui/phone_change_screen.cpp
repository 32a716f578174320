#include "velmora_auth/ui/phone_change_screen.h"

#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/data/auth_v2_exception.h"
#include "velmora_auth/data/verify_display.h"
#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_auth/ui/auth_widget_style.h"
#include "velmora_auth/ui/new_phone_number.h"
#include "velmora_auth/ui/phone_code_section.h"
#include "velmora_auth/ui/phone_entry_section.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <variant>

namespace velmora {

namespace {

const QString kTag = QStringLiteral("[auth]");
constexpr int kColumnWidth = 560;
constexpr int kSuccessIcon = 72;

QWidget* section(QWidget* parent, QVBoxLayout*& column)
{
    auto* w = new QWidget(parent);
    column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    return w;
}

} // namespace

PhoneChangeScreen::PhoneChangeScreen(AuthV2Api& api, std::optional<QString> currentPhone, SessionCallback onConfirmed,
                                     PhoneFlowMode mode, bool emergencyActive, LaterCallback onLater,
                                     LocaleController* locale, ReverseVerifyTiming timing, QWidget* parent)
    : QWidget{parent}, m_api{api}, m_currentPhone{std::move(currentPhone)}, m_onConfirmed{std::move(onConfirmed)},
      m_mode{mode}, m_emergencyActive{emergencyActive}, m_onLater{std::move(onLater)}, m_locale{locale}, m_timing{
                                                                                                             timing}
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTopBar(layout);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(24, 24, 24, 24);
    auto* content = new QWidget(page);
    content->setMaximumWidth(kColumnWidth);
    centring->addStretch(1);
    centring->addWidget(content, 100);
    centring->addStretch(1);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    m_errorLine = AuthWidgetStyle::label(content, errorKey);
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
    scroll->setWidget(page);
    layout->addWidget(scroll, 1);

    // In mode confirm the number to confirm is offered as it stands, so Continue works at once.
    if (m_mode == PhoneFlowMode::confirm && m_currentPhone)
        m_entry->field()->setText(localPhone(*m_currentPhone));

    connect(m_entry, &PhoneEntrySection::edited, this, &PhoneChangeScreen::rebuild);
    connect(m_entry, &PhoneEntrySection::returnPressed, this, [this] {
        if (!m_busy && canStart())
            start();
    });
    connect(m_entry, &PhoneEntrySection::continueClicked, this, &PhoneChangeScreen::start);
    connect(m_entry, &PhoneEntrySection::laterClicked, this, [this] {
        if (m_onLater && !m_busy)
            m_onLater();
    });
    connect(m_code, &PhoneCodeSection::edited, this, &PhoneChangeScreen::rebuild);
    // Enter checks the length only; the button asks for six digits.
    connect(m_code, &PhoneCodeSection::returnPressed, this, [this] {
        if (!m_busy && m_code->field()->text().trimmed().size() == 6)
            confirm();
    });
    connect(m_code, &PhoneCodeSection::confirmClicked, this, &PhoneChangeScreen::confirm);
    connect(m_code, &PhoneCodeSection::backClicked, this, &PhoneChangeScreen::restart);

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

void PhoneChangeScreen::buildTopBar(QVBoxLayout* layout)
{
    m_topBar = new QWidget(this);
    m_topBar->setProperty("vmKind", QStringLiteral("appBar"));
    m_topBar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(m_topBar);
    row->setContentsMargins(8, 8, 16, 8);
    row->setSpacing(8);
    m_topBack = new QToolButton(m_topBar);
    m_topBack->setObjectName(QString::fromLatin1(topBackKey));
    m_topBack->setProperty("vmKind", QStringLiteral("text"));
    m_topBack->setIconSize(QSize(24, 24));
    m_topBack->setCursor(Qt::PointingHandCursor);
    m_title = new QLabel(m_topBar);
    m_title->setObjectName(QString::fromLatin1(titleKey));
    m_title->setProperty("vmKind", QStringLiteral("appBarTitle"));
    m_title->setWordWrap(true);
    row->addWidget(m_topBack);
    row->addWidget(m_title, 1);
    layout->addWidget(m_topBar);
    connect(m_topBack, &QToolButton::clicked, this, &PhoneChangeScreen::requestClose);
}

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
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

AuthV2Strings PhoneChangeScreen::strings() const
{
    return AuthV2Strings::of(language());
}

void PhoneChangeScreen::setClosable(bool closable)
{
    m_closable = closable;
    rebuild();
}

bool PhoneChangeScreen::canStart() const
{
    const std::optional<QString> current = m_mode == PhoneFlowMode::change ? m_currentPhone : std::nullopt;
    return canSubmitNewPhone(m_entry->field()->text(), current);
}

bool PhoneChangeScreen::canConfirm() const
{
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    return sixDigits.match(m_code->field()->text().trimmed()).hasMatch();
}

void PhoneChangeScreen::applyStyle()
{
    const QString code = language();
    const VmColors& colors = vm(this);
    AuthWidgetStyle::setRole(m_errorLine, code, VmTextRole::bodyMedium);
    AuthWidgetStyle::setTextColor(m_errorLine, colors.error);
    AuthWidgetStyle::setRole(m_successText, code, VmTextRole::bodyLarge);
    AuthWidgetStyle::setTextColor(m_successText, colors.text);
    m_entry->applyStyle(code);
    m_code->applyStyle(code);
    m_topBack->setIcon(Icons::icon(IconName::back, colors.text, layoutDirection()));
    m_successIcon->setPixmap(Icons::pixmap(IconName::checkCircleFilled, palette().color(QPalette::Highlight),
                                           kSuccessIcon, devicePixelRatioF()));
}

void PhoneChangeScreen::rebuild()
{
    const AuthV2Strings s = strings();
    const bool change = m_mode == PhoneFlowMode::change;

    switch (m_mode) {
    case PhoneFlowMode::change:
        m_title->setText(s.changePhone());
        break;
    case PhoneFlowMode::confirm:
        m_title->setText(s.partnerConfirmTitle());
        break;
    case PhoneFlowMode::reassigned:
        m_title->setText(s.reassignedTitle());
        break;
    }
    m_topBack->setVisible(m_closable && m_mode != PhoneFlowMode::reassigned);
    m_topBack->setToolTip(s.back());
    m_topBack->setAccessibleName(s.back());

    m_errorLine->setVisible(m_error.has_value());
    m_errorLine->setText(m_error.value_or(QString()));

    const bool success = m_confirmedPhone.has_value();
    const bool reverse = !success && m_reverseChallenge.has_value();
    const bool code = !success && !reverse && m_codeChallenge.has_value();
    const bool entry = !success && !reverse && !code;
    m_success->setVisible(success);
    m_code->setVisible(code);
    m_entry->setVisible(entry);
    syncReverseView();

    if (success) {
        const QString phone = localPhone(*m_confirmedPhone);
        m_successText->setText(change ? s.phoneChanged(phone) : s.phoneConfirmed(phone));
        m_done->setText(s.done());
    }

    if (code) {
        PhoneCodeSection::Model model;
        model.phone = m_codeChallenge->phone;
        model.changeMode = change;
        model.busy = m_busy;
        model.canConfirm = canConfirm();
        m_code->present(model, s);
    }

    if (entry) {
        PhoneEntrySection::Model model;
        model.currentPhone = m_currentPhone;
        model.emergencyActive = m_emergencyActive;
        model.busy = m_busy;
        model.canStart = canStart();
        model.laterOffered = bool(m_onLater);
        m_entry->present(model, s);
    }
}

void PhoneChangeScreen::syncReverseView()
{
    const bool wanted = !m_confirmedPhone && m_reverseChallenge;
    if (m_reverseView && (!wanted || m_reverseFor != m_reverseChallenge->requestId)) {
        // The view may be the one calling us (its cancel or verified callback): it goes once that
        // call has returned.
        m_reverseView->hide();
        m_reverseView->deleteLater();
        m_reverseView = nullptr;
        m_reverseFor.clear();
    }
    if (wanted && !m_reverseView) {
        QPointer<PhoneChangeScreen> self(this);
        SessionCallback verified = [self](QJsonObject session) { return reverseVerified(self, std::move(session)); };
        m_reverseView = new ReverseVerifyView(
            *m_reverseChallenge, m_api, ReverseVerifyView::RenewRoute::phoneChange, verified,
            [self] {
                if (self)
                    self->restart();
            },
            m_locale, m_timing, m_reverseSlot);
        m_reverseFor = m_reverseChallenge->requestId;
        m_reverseLayout->addWidget(m_reverseView);
    }
    m_reverseSlot->setVisible(wanted);
}

void PhoneChangeScreen::requestClose()
{
    if (!m_closable)
        return;
    QMetaObject::invokeMethod(
        this, [this] { emit closeRequested(); }, Qt::QueuedConnection);
}

void PhoneChangeScreen::start()
{
    if (m_busy || !canStart())
        return;
    launchTask(runStart(m_entry->field()->text().trimmed()), kTag + QStringLiteral(" phone start"), this);
}

void PhoneChangeScreen::confirm()
{
    if (m_busy || !m_codeChallenge)
        return;
    launchTask(runConfirm(m_codeChallenge->challengeId, m_code->field()->text().trimmed()),
               kTag + QStringLiteral(" phone confirm"), this);
}

void PhoneChangeScreen::restart()
{
    m_reverseChallenge.reset();
    m_codeChallenge.reset();
    rebuild();
}

void PhoneChangeScreen::beginRun()
{
    m_busy = true;
    m_error.reset();
    rebuild();
}

void PhoneChangeScreen::endRun(std::optional<QString> failure)
{
    if (failure)
        m_error = std::move(failure);
    m_busy = false;
    rebuild();
}

QCoro::Task<> PhoneChangeScreen::runStart(QString phone)
{
    QPointer<PhoneChangeScreen> self(this);
    AuthV2Api& api = m_api;
    beginRun();
    std::optional<VerifyChallenge> answer;
    std::optional<QString> failure;
    try {
        QCoro::Task<VerifyChallenge> request = api.phoneStart(std::move(phone));
        answer = co_await std::move(request);
    } catch (const AuthV2Exception& e) {
        if (self)
            failure = strings().changeFailure(e.isNetwork(), e.code());
    } catch (...) {
        if (self)
            failure = strings().errGeneric();
    }
    if (!self)
        co_return;
    if (answer) {
        if (auto* reverse = std::get_if<ReverseChallenge>(&*answer)) {
            m_codeChallenge.reset();
            m_reverseChallenge = std::move(*reverse);
        } else {
            m_reverseChallenge.reset();
            m_codeChallenge = std::get<EnterCodeChallenge>(std::move(*answer));
            m_code->field()->clear();
        }
    }
    endRun(std::move(failure));
}

QCoro::Task<> PhoneChangeScreen::runConfirm(QString challengeId, QString code)
{
    QPointer<PhoneChangeScreen> self(this);
    AuthV2Api& api = m_api;
    beginRun();
    std::optional<QString> failure;
    try {
        QCoro::Task<QJsonObject> request = api.phoneConfirm(std::move(challengeId), std::move(code));
        QJsonObject session = co_await std::move(request);
        if (!self)
            co_return;
        QCoro::Task<> done = finish(std::move(session));
        co_await std::move(done);
    } catch (const AuthV2Exception& e) {
        if (self)
            failure = strings().changeFailure(e.isNetwork(), e.code());
    } catch (...) {
        if (self)
            failure = strings().errGeneric();
    }
    if (self)
        endRun(std::move(failure));
}

QCoro::Task<> PhoneChangeScreen::finish(QJsonObject session)
{
    QPointer<PhoneChangeScreen> self(this);
    // A copy: the owner may discard the screen, and with it the callback, while it runs.
    SessionCallback onConfirmed = m_onConfirmed;
    if (onConfirmed) {
        QCoro::Task<> handed = onConfirmed(session);
        co_await std::move(handed);
    }
    if (!self)
        co_return;
    QString phone = m_entry->field()->text().trimmed();
    const QJsonValue user = session.value(QStringLiteral("user"));
    if (user.isObject()) {
        const QJsonValue confirmed = user.toObject().value(QStringLiteral("phone"));
        if (confirmed.isString())
            phone = confirmed.toString();
    }
    m_confirmedPhone = phone;
    m_codeChallenge.reset();
    m_reverseChallenge.reset();
    rebuild();
}

QCoro::Task<> PhoneChangeScreen::reverseVerified(QPointer<PhoneChangeScreen> self, QJsonObject session)
{
    if (!self)
        co_return;
    bool failed = false;
    try {
        QCoro::Task<> done = self->finish(std::move(session));
        co_await std::move(done);
    } catch (...) {
        failed = true;
    }
    // The owner could not take the session: back to the number, with the error, so the user can
    // try again rather than stay on a confirmation that did not happen.
    if (failed && self) {
        self->m_error = self->strings().errGeneric();
        self->restart();
    }
}

void PhoneChangeScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::LayoutDirectionChange)
        applyStyle();
}

} // namespace velmora
