#include "velmora_auth/ui/reverse_verify_view.h"

#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/data/auth_v2_exception.h"
#include "velmora_auth/data/verify_display.h"
#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_auth/ui/legal_links_tiles.h"
#include "velmora_auth/ui/reverse_pending_panel.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QClipboard>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <variant>

namespace velmora {

namespace {

const QString kTag = QStringLiteral("[auth]");

} // namespace

ReverseVerifyView::ReverseVerifyView(ReverseChallenge challenge, AuthV2Api& api, RenewRoute renewRoute,
                                     SessionCallback onVerified, CancelCallback onCancel, LocaleController* locale,
                                     ReverseVerifyTiming timing, QWidget* parent)
    : QWidget{parent}, m_api{api}, m_renewRoute{renewRoute}, m_onVerified{std::move(onVerified)},
      m_onCancel{std::move(onCancel)}, m_locale{locale}, m_timing{timing}, m_challenge{std::move(challenge)}
{
    m_started = now();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_verified = WidgetStyle::label(this, verifiedKey);
    m_verified->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_verified);

    buildEnded();
    layout->addWidget(m_ended);
    m_pending = new ReversePendingPanel(this);
    layout->addWidget(m_pending);
    connect(m_pending, &ReversePendingPanel::sendClicked, this, &ReverseVerifyView::openAndroidLink);
    connect(m_pending, &ReversePendingPanel::copyReceiverClicked, this, [this] { copy(CopyItem::receiver); });
    connect(m_pending, &ReversePendingPanel::copySmsClicked, this, [this] { copy(CopyItem::smsBody); });
    connect(m_pending, &ReversePendingPanel::otherNetworkClicked, this, &ReverseVerifyView::togglePicker);
    connect(m_pending, &ReversePendingPanel::backClicked, this, &ReverseVerifyView::cancelLater);
    connect(m_pending, &ReversePendingPanel::operatorChosen, this, &ReverseVerifyView::switchOperator);

    m_tickTimer = new QTimer(this);
    m_tickTimer->setInterval(m_timing.tick);
    connect(m_tickTimer, &QTimer::timeout, this, &ReverseVerifyView::tick);
    m_tickTimer->start();

    m_pollTimer = new QTimer(this);
    connect(m_pollTimer, &QTimer::timeout, this,
            [this] { launchTask(check(m_challenge, m_renewals), kTag + QStringLiteral(" reverse-SMS poll"), this); });
    startPolling();

    if (locale) {
        connect(locale, &LocaleController::changed, this, [this] {
            applyStyle();
            rebuild();
        });
    }
    applyStyle();
    rebuild();
}

ReverseVerifyView::~ReverseVerifyView()
{
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
}

void ReverseVerifyView::buildEnded()
{
    m_ended = new QWidget(this);
    m_ended->setObjectName(QString::fromLatin1(endedKey));
    auto* column = new QVBoxLayout(m_ended);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_endedTitle = WidgetStyle::label(m_ended);
    m_endedTitle->setAlignment(Qt::AlignCenter);
    m_endedError = WidgetStyle::label(m_ended);
    m_endedError->setAlignment(Qt::AlignCenter);
    m_retry = WidgetStyle::button(retryKey, nullptr, m_ended);
    m_endedBack = WidgetStyle::button(endedBackKey, "text", m_ended);
    column->addWidget(m_endedTitle);
    column->addWidget(m_endedError);
    column->addWidget(m_retry);
    column->addWidget(m_endedBack);
    connect(m_retry, &QPushButton::clicked, this, &ReverseVerifyView::renew);
    connect(m_endedBack, &QPushButton::clicked, this, &ReverseVerifyView::cancelLater);
}

QDateTime ReverseVerifyView::now() const
{
    return (m_timing.clock ? *m_timing.clock : Clock::system()).now();
}

AuthV2Strings ReverseVerifyView::strings() const
{
    return AuthV2Strings::of(m_locale ? m_locale->locale() : QStringLiteral("ar"));
}

bool ReverseVerifyView::isPolling() const
{
    return m_pollTimer->isActive();
}

bool ReverseVerifyView::isManualHelpDue() const
{
    return m_started.msecsTo(now()) >= qint64(std::chrono::milliseconds(m_challenge.manualAfter).count());
}

bool ReverseVerifyView::canOpenAndroidLink(const QString& link)
{
    const QUrl url(link.trimmed());
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"sms" || scheme == u"smsto")
        return true;
    return scheme == u"https" && !url.host().isEmpty();
}

void ReverseVerifyView::applyStyle()
{
    const QString language = m_locale ? m_locale->locale() : QStringLiteral("ar");
    const VmColors& colors = vm(this);
    WidgetStyle::setRole(m_verified, language, VmTextRole::titleLarge);
    WidgetStyle::setRole(m_endedTitle, language, VmTextRole::titleMedium);
    WidgetStyle::setRole(m_endedError, language, VmTextRole::bodyMedium);
    WidgetStyle::setTextColor(m_verified, colors.text);
    WidgetStyle::setTextColor(m_endedTitle, colors.error);
    WidgetStyle::setTextColor(m_endedError, colors.error);
    m_pending->applyStyle(language);
}

void ReverseVerifyView::rebuild()
{
    const AuthV2Strings s = strings();
    const bool pending = m_state == VerifyState::pending;
    const bool ended = m_state == VerifyState::expired || m_state == VerifyState::locked;
    m_verified->setVisible(m_state == VerifyState::verified);
    m_ended->setVisible(ended);
    m_pending->setVisible(pending);

    if (m_state == VerifyState::verified)
        m_verified->setText(s.verified());

    if (ended) {
        const bool expired = m_state == VerifyState::expired;
        m_endedTitle->setText(expired ? s.expired() : s.locked());
        m_endedError->setVisible(m_error.has_value());
        m_endedError->setText(m_error.value_or(QString()));
        m_retry->setVisible(expired);
        m_retry->setText(s.retry());
        m_retry->setEnabled(!m_renewing);
        m_endedBack->setText(s.back());
        // Below "New code" Back is a text button; alone on a locked challenge it is the main action.
        WidgetStyle::setKind(m_endedBack, expired ? "text" : nullptr);
    }

    if (!pending)
        return;
    ReversePendingPanel::Model model;
    model.challenge = &m_challenge;
    model.error = m_error;
    model.lastMismatch = m_lastMismatch;
    if (m_justCopied)
        model.copied = *m_justCopied == CopyItem::receiver ? ReversePendingPanel::Copied::receiver
                                                           : ReversePendingPanel::Copied::smsBody;
    model.countdown = mmss(secondsLeft(m_challenge.expiresAt, now()));
    model.manualHelp = isManualHelpDue();
    model.pickerOpen = m_pickerOpen;
    const QWidget* top = window();
    model.wide = top && top->width() >= qrMinWindowWidth;
    m_pending->present(model, s);
}

void ReverseVerifyView::tick()
{
    rebuild();
    if (m_state == VerifyState::pending && secondsLeft(m_challenge.expiresAt, now()) == 0)
        stop(VerifyState::expired);
}

void ReverseVerifyView::stop(VerifyState state)
{
    m_pollTimer->stop();
    m_state = state;
    rebuild();
}

void ReverseVerifyView::startPolling()
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_challenge.pollInterval).count();
    m_pollTimer->setInterval(std::chrono::milliseconds(m_timing.pollSecond * seconds));
    m_pollTimer->start();
}

void ReverseVerifyView::cancelLater()
{
    // Queued, so that a host may delete the view in the callback: the click that asked for it has
    // returned by then. Nothing is called when the view is gone first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_onCancel)
                m_onCancel();
        },
        Qt::QueuedConnection);
}

void ReverseVerifyView::copy(CopyItem item)
{
    const QString text = item == CopyItem::receiver ? m_challenge.receiverPhone : m_challenge.smsBody;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    m_justCopied = item;
    // A later copy takes the mark over; only the latest one clears it.
    const quint64 generation = ++m_copyGeneration;
    QTimer::singleShot(m_timing.copiedFor, this, [this, generation] {
        if (generation != m_copyGeneration)
            return;
        m_justCopied.reset();
        rebuild();
    });
    rebuild();
}

void ReverseVerifyView::openAndroidLink()
{
    const QString& link = m_challenge.androidLink;
    if (!canOpenAndroidLink(link)) {
        qDebug().noquote() << kTag << "SMS link not opened: scheme" << QUrl(link.trimmed()).scheme();
        return;
    }
    LegalLinksTiles::launch(link.trimmed());
}

void ReverseVerifyView::togglePicker()
{
    m_pickerOpen = !m_pickerOpen;
    rebuild();
}

void ReverseVerifyView::switchOperator(Operator op)
{
    m_pickerOpen = false;
    m_error.reset();
    rebuild();
    launchTask(runSwitch(m_challenge, op), kTag + QStringLiteral(" operator switch"), this);
}

void ReverseVerifyView::renew()
{
    if (m_renewing)
        return;
    m_renewing = true;
    m_error.reset();
    rebuild();
    launchTask(runRenewal(m_challenge.phone), kTag + QStringLiteral(" reverse-SMS renewal"), this);
}

QCoro::Task<> ReverseVerifyView::check(ReverseChallenge challenge, int renewals)
{
    QPointer<ReverseVerifyView> self(this);
    if (m_state != VerifyState::pending)
        co_return;
    AuthV2Api& api = m_api;
    std::optional<VerifyStatus> answer;
    try {
        QCoro::Task<VerifyStatus> request = api.status(std::move(challenge));
        answer = co_await std::move(request);
    } catch (const AuthV2Exception& e) {
        // A refusal is shown and polling goes on; no connection is simply tried again next time.
        if (self && !e.isNetwork()) {
            m_error = strings().errorOrCode(e.code());
            rebuild();
        }
        co_return;
    } catch (...) {
        co_return;
    }
    // Only a pending verification moves; verified and locked are final, and an answer that
    // overlapped a stop, a consumed challenge or a renewal changes nothing.
    if (!self || m_state != VerifyState::pending || m_consumed || renewals != m_renewals)
        co_return;

    switch (answer->state) {
    case VerifyState::locked:
    case VerifyState::expired:
        stop(answer->state);
        break;
    case VerifyState::consumed:
        m_consumed = true;
        m_pollTimer->stop();
        cancelLater();
        break;
    case VerifyState::verified: {
        stop(VerifyState::verified);
        if (m_verifiedOnce || !answer->session)
            break;
        m_verifiedOnce = true;
        SessionCallback onVerified = m_onVerified;
        if (onVerified) {
            QCoro::Task<> handed = onVerified(*answer->session);
            co_await std::move(handed);
        }
        break;
    }
    case VerifyState::pending:
        m_lastMismatch = answer->lastMismatch;
        rebuild();
        break;
    }
}

QCoro::Task<> ReverseVerifyView::runSwitch(ReverseChallenge challenge, Operator op)
{
    QPointer<ReverseVerifyView> self(this);
    AuthV2Api& api = m_api;
    std::optional<ReverseChallenge> next;
    try {
        QCoro::Task<ReverseChallenge> request = api.switchTo(std::move(challenge), op);
        next = co_await std::move(request);
    } catch (const AuthV2Exception& e) {
        if (self) {
            m_error = strings().errorOrCode(e.code());
            rebuild();
        }
        co_return;
    }
    if (!self)
        co_return;
    // Same state, start time and poll timer: the next polls simply use the new challenge.
    m_challenge = std::move(*next);
    m_lastMismatch.reset();
    rebuild();
}

QCoro::Task<> ReverseVerifyView::runRenewal(QString phone)
{
    QPointer<ReverseVerifyView> self(this);
    AuthV2Api& api = m_api;
    std::optional<VerifyChallenge> answer;
    std::optional<QString> failure;
    try {
        QCoro::Task<VerifyChallenge> request =
            m_renewRoute == RenewRoute::phoneChange ? api.phoneStart(std::move(phone)) : api.start(std::move(phone));
        answer = co_await std::move(request);
    } catch (const AuthV2Exception& e) {
        if (self)
            failure = strings().verifyFailure(e.isNetwork(), e.code());
    } catch (...) {
        if (self)
            failure = strings().errGeneric();
    }
    if (!self)
        co_return;
    m_renewing = false;
    if (failure) {
        m_error = failure;
        rebuild();
        co_return;
    }
    if (const auto* renewed = std::get_if<ReverseChallenge>(&*answer)) {
        m_pollTimer->stop();
        ++m_renewals;
        m_challenge = *renewed;
        m_started = now();
        m_state = VerifyState::pending;
        m_lastMismatch.reset();
        m_pickerOpen = false;
        startPolling();
    } else {
        // A typed code cannot be run here: the host goes back to where the number was entered.
        cancelLater();
    }
    rebuild();
}

void ReverseVerifyView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
}

void ReverseVerifyView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The QR code depends on the window's width: follow the window the view is shown in.
    QWidget* top = window();
    if (top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        if (top && top != this)
            top->installEventFilter(this);
    }
    rebuild();
}

void ReverseVerifyView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isWindow())
        rebuild();
}

bool ReverseVerifyView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        rebuild();
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
