/*
 * Presents one verification run as three blocks stacked in a layout, of which rebuild() shows the
 * one that fits the flow's state: verified label, ended column or pending panel. Clicks become
 * calls on the controller; its changed signal comes back through flowChanged() to rebuild(), which
 * works out the texts and visibility afresh. The repaint timer, a language change and a resize of
 * the window also end in rebuild(). The view itself remembers just what the controller does not
 * know: the open picker, the "copied" mark and the last renewal count seen. The flow is held by a
 * QPointer, so code that uses it after construction tests it first.
 */
#include "velmora_auth/ui/reverse_verify_view.h"

#include "velmora_auth/domain/auth_log_tag.h"
#include "velmora_auth/domain/verify_display.h"
#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_auth/ui/legal_links_tiles.h"
#include "velmora_auth/ui/reverse_pending_panel.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/style_kinds.h"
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

namespace velmora {

// The renewal count starts at the flow's current one, not at 0. With a flow already renewed twice,
// starting at 0 would make the first changed signal look like a renewal and close a picker the
// user had just opened.
ReverseVerifyView::ReverseVerifyView(ReverseVerifyController& flow, LocaleController* locale, QWidget* parent)
    : QWidget{parent}, m_flow{&flow}, m_locale{locale}, m_shownRenewals{flow.renewals()}
{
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
    // Wired straight to the flow: Qt drops the connection when the flow is destroyed, so no null
    // test is needed here, unlike in the view's own slots.
    connect(m_pending, &ReversePendingPanel::backClicked, &flow, &ReverseVerifyController::cancel);
    connect(m_pending, &ReversePendingPanel::operatorChosen, this, &ReverseVerifyView::switchOperator);

    m_tickTimer = new QTimer(this);
    m_tickTimer->setInterval(flow.timing().tick);
    // The tick goes straight to rebuild(), not through flowChanged(), because passing time alone
    // never resets the picker.
    connect(m_tickTimer, &QTimer::timeout, this, &ReverseVerifyView::rebuild);
    m_tickTimer->start();

    connect(&flow, &ReverseVerifyController::changed, this, &ReverseVerifyView::flowChanged);
    if (locale) {
        // Fonts depend on the language as well as the texts, so both steps run. The labels styled
        // here must already exist.
        connect(locale, &LocaleController::changed, this, [this] {
            applyStyle();
            rebuild();
        });
    }
    // These two calls come last because they dereference the labels, the buttons and the pending
    // panel created above.
    applyStyle();
    rebuild();
}

ReverseVerifyView::~ReverseVerifyView()
{
    // The window can outlive the view, for instance when the view is removed from it. The QPointer
    // is null if the window went first.
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
}

// Creates the column shared by the expired and the locked outcome. The texts stay empty until
// rebuild() fills them, and Back starts as a text button, the look that showEndedBackAsText()
// later compares against.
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
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_flow)
            m_flow->renew();
    });
    connect(m_endedBack, &QPushButton::clicked, this, &ReverseVerifyView::cancelFlow);
}

void ReverseVerifyView::cancelFlow()
{
    if (m_flow)
        m_flow->cancel();
}

// A variant is the button's class: Back is made again, in the same place, when its look changes.
void ReverseVerifyView::showEndedBackAsText(bool asText)
{
    // The button's class serves as the record of its current look, so there is no separate flag to
    // keep in step. Without this early return each timer tick on an ended run would replace the
    // button and lose its focus or a press in progress.
    if ((qobject_cast<VmTextButton*>(m_endedBack) != nullptr) == asText)
        return;
    QPushButton* made = WidgetStyle::button(endedBackKey, asText ? "text" : nullptr, m_ended);
    // The text is carried over because rebuild() sets it before calling this method, on the button
    // that is about to go.
    WidgetStyle::setText(made, WidgetStyle::shownText(m_endedBack));
    // replaceWidget() hands back the old layout item, which the caller owns. Deleting it frees the
    // item only; the old button still exists and is disposed of on the next line.
    delete m_ended->layout()->replaceWidget(m_endedBack, made);
    // A click on the old button can lead here through cancel() and a changed signal, so it is not
    // deleted on the spot while it may still be emitting.
    discardLater(m_endedBack);
    m_endedBack = made;
    // The connection made in buildEnded() belonged to the replaced button, so the new one needs
    // its own.
    connect(m_endedBack, &QPushButton::clicked, this, &ReverseVerifyView::cancelFlow);
}

AuthV2Strings ReverseVerifyView::strings() const
{
    return AuthV2Strings::of(m_locale ? m_locale->locale() : QStringLiteral("ar"));
}

// Gives no value when there is no flow or no failure, which lets rebuild() hide the error label
// instead of leaving an empty line.
std::optional<QString> ReverseVerifyView::errorText() const
{
    if (!m_flow || !m_flow->failure())
        return std::nullopt;
    const auto& failure = *m_flow->failure();
    const AuthV2Strings s = strings();
    switch (failure.kind) {
    case ReverseVerifyController::Failure::Kind::refused:
        return s.errorOrCode(failure.code);
    case ReverseVerifyController::Failure::Kind::renewal:
        return s.verifyFailure(failure.network, failure.code);
    // A generic failure carries nothing more to show here and leaves the switch for the general
    // message at the end.
    case ReverseVerifyController::Failure::Kind::generic:
        break;
    }
    return s.errGeneric();
}

// Works on the trimmed text, so a caller must also open the trimmed text, as openAndroidLink()
// does. An "https" link without a host is refused, and so is a text with no scheme at all.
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

// Sets fonts and colours but no texts, so a palette or style change needs this alone. Colours are
// read from the theme on each call, not stored.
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

// Safe to call at any moment after construction, since it derives what is shown from the flow and
// the few fields of the view. Once the flow is gone it returns early and leaves the last picture
// standing.
void ReverseVerifyView::rebuild()
{
    if (!m_flow)
        return;
    const ReverseVerifyController& flow = *m_flow;
    const AuthV2Strings s = strings();
    const VerifyState state = flow.state();
    const std::optional<QString> error = errorText();
    const bool pending = state == VerifyState::pending;
    const bool ended = state == VerifyState::expired || state == VerifyState::locked;
    m_verified->setVisible(state == VerifyState::verified);
    m_ended->setVisible(ended);
    m_pending->setVisible(pending);

    if (state == VerifyState::verified)
        m_verified->setText(s.verified());

    if (ended) {
        const bool expired = state == VerifyState::expired;
        m_endedTitle->setText(expired ? s.expired() : s.locked());
        m_endedError->setVisible(error.has_value());
        m_endedError->setText(error.value_or(QString()));
        // A new code is offered only after expiry; a locked run leaves Back as the one action.
        m_retry->setVisible(expired);
        WidgetStyle::setText(m_retry, s.retry());
        // Disabled while a renewal runs, so that a second click cannot ask for another one.
        m_retry->setEnabled(!flow.isRenewing());
        WidgetStyle::setText(m_endedBack, s.back());
        showEndedBackAsText(expired);
    }

    if (!pending)
        return;
    ReversePendingPanel::Model model;
    // The model borrows the flow's challenge by pointer. It is filled and presented within this
    // one call, while the flow is known to exist.
    model.challenge = &flow.challenge();
    model.error = error;
    model.lastMismatch = flow.lastMismatch();
    if (m_justCopied)
        model.copied = *m_justCopied == CopyItem::receiver ? ReversePendingPanel::Copied::receiver
                                                           : ReversePendingPanel::Copied::smsBody;
    model.countdown = mmss(flow.secondsLeft());
    model.manualHelp = flow.isManualHelpDue();
    model.pickerOpen = m_pickerOpen;
    // The width that counts is the top-level window's, not the view's: at 600 pixels the panel
    // gets the wide form, at 599 it does not.
    const QWidget* top = window();
    model.wide = top && top->width() >= qrMinWindowWidth;
    m_pending->present(model, s);
}

void ReverseVerifyView::flowChanged()
{
    // A renewed challenge starts with the picker closed.
    if (m_flow && m_flow->renewals() != m_shownRenewals) {
        // Remembering the new count makes the reset happen once per renewal; later changed signals
        // leave the picker as the user set it.
        m_shownRenewals = m_flow->renewals();
        m_pickerOpen = false;
    }
    rebuild();
}

// Puts the text on the clipboard and marks that item as copied for a limited time. Example: the
// receiver is copied as generation 1 and the SMS text as generation 2 before the first timer ends.
// The first timer then finds 1 against 2 and does nothing, and the second clears the mark.
void ReverseVerifyView::copy(CopyItem item)
{
    if (!m_flow)
        return;
    const ReverseChallenge& challenge = m_flow->challenge();
    const QString text = item == CopyItem::receiver ? challenge.receiverPhone : challenge.smsBody;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    m_justCopied = item;
    // A later copy takes the mark over; only the latest one clears it.
    const quint64 generation = ++m_copyGeneration;
    // With the view as context object, the timer's function does not run once the view is
    // destroyed.
    QTimer::singleShot(m_flow->timing().copiedFor, this, [this, generation] {
        if (generation != m_copyGeneration)
            return;
        m_justCopied.reset();
        rebuild();
    });
    // Shows the mark at once instead of at the next tick.
    rebuild();
}

void ReverseVerifyView::openAndroidLink()
{
    if (!m_flow)
        return;
    const QString link = m_flow->challenge().androidLink;
    if (!canOpenAndroidLink(link)) {
        // Logs the scheme alone, which keeps the phone number and the message in the link out of
        // the log.
        qDebug().noquote() << kAuthLogTag << "SMS link not opened: scheme" << QUrl(link.trimmed()).scheme();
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
    // Closed before the flow is called, so a changed signal sent during the call already draws a
    // closed picker. The rebuild() below covers the case where no signal comes.
    m_pickerOpen = false;
    if (m_flow)
        m_flow->switchOperator(op);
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
    // The view may have been moved to another window since it was last shown, so the filter moves
    // with it.
    if (top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        // When the view is itself the window no filter is needed: resizeEvent() handles that case.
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
    // The event is only observed; passing it to the base class lets the window still receive its
    // resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
