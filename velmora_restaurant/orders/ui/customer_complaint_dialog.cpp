/*
 * Lets staff pick a reason, add a note and send the report through a callback run as a coroutine.
 * The dialog's state is the chosen reason, the busy and sent flags and the error; each handler
 * changes that state and then calls rebuild(), which derives every widget's text, visibility and
 * enabled state from it. The button opens the dialog, and installCustomerComplaint() registers the
 * factory through which the order detail screen gets the button.
 */
#include "velmora_restaurant/orders/ui/customer_complaint_dialog.h"

#include "velmora_auth/data/auth_v2_exception.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/domain/orders_log_tag.h"
#include "velmora_restaurant/orders/l10n/complaint_strings.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/order_detail_screen.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

namespace {
constexpr int kNoteLines = 3;
} // namespace

CustomerComplaintDialog::CustomerComplaintDialog(ComplaintSubmit onSubmit, OrderHeadingFor heading,
                                                 LocaleController* locale, QWidget* parent)
    : QDialog{parent}, m_onSubmit{std::move(onSubmit)}, m_heading{std::move(heading)}, m_locale{locale}
{
    setModal(true);
    const QString code = language();
    const ComplaintStrings strings = ComplaintStrings::of(code);
    DialogFrameOptions options;
    options.contentWidth = 392;
    // Send leads to submit(), and the dialog has to stay open to show the error or the sent text.
    options.confirmAccepts = false;
    options.confirmKey = QString::fromLatin1(sendKey);
    m_frame = DialogFrame::build(this, code, title(code), strings.cancel(), strings.send(), QStringLiteral("complaint"),
                                 options);
    // A fixed width lets the wrapped help text take the height it needs.
    setFixedWidth(options.contentWidth + 48);

    // Everything to fill in sits in one widget, so rebuild() can swap it for the sent text with a
    // single call.
    m_form = new QWidget(this);
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(8);
    m_help = WidgetStyle::label(m_form);
    form->addWidget(m_help);

    auto* group = new QButtonGroup(this);
    for (const ComplaintReason reason : kComplaintReasons) {
        auto* radio = new QRadioButton(m_form);
        radio->setObjectName(QString::fromLatin1(reasonKeyPrefix) + labelKey(reason).mid(2));
        group->addButton(radio);
        // A change of choice toggles two buttons, one off and one on. Only the one turned on is
        // acted upon, so choose() runs once.
        connect(radio, &QRadioButton::toggled, this, [this, reason](bool on) {
            if (on)
                choose(reason);
        });
        form->addWidget(radio);
        // Kept in the order of kComplaintReasons, because rebuild() pairs the two by index.
        m_reasons.append(radio);
    }

    m_note = new QPlainTextEdit(m_form);
    m_note->setObjectName(QString::fromLatin1(noteKey));
    m_note->setTabChangesFocus(true);
    const int lineHeight = QFontMetrics{m_note->font()}.lineSpacing();
    // Three lines of text with 14 pixels above and below: a line spacing of 20 gives 88.
    m_note->setFixedHeight(kNoteLines * lineHeight + 2 * 14);
    connect(m_note, &QPlainTextEdit::textChanged, this, &CustomerComplaintDialog::noteEdited);
    m_noteCount = new QLabel(m_form);
    m_noteCount->setObjectName(QString::fromLatin1(noteCountKey));
    m_noteCount->setAlignment(Qt::AlignTrailing);
    // A count keeps to the end of the field in either direction, whatever its figures' own.
    alignToReadingSide(m_noteCount);
    form->addWidget(m_note);
    form->addWidget(m_noteCount);

    m_errorLine = WidgetStyle::label(m_form, errorKey);
    form->addWidget(m_errorLine);
    m_frame.content->addWidget(m_form);

    m_sentText = WidgetStyle::label(this, sentKey);
    m_frame.content->addWidget(m_sentText);
    m_frame.content->addStretch(1);

    m_cancel = m_frame.cancel;
    m_send = m_frame.confirm;
    connect(m_send, &QPushButton::clicked, this, &CustomerComplaintDialog::submit);
    // After a report is recorded, OK alone closes the dialog.
    m_ok = WidgetStyle::button(okKey, nullptr, this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    m_frame.actionRow->addWidget(m_ok);

    if (locale)
        connect(locale, &LocaleController::changed, this, &CustomerComplaintDialog::rebuild);
    // Has to come last: rebuild() touches every widget made above.
    rebuild();
}

CustomerComplaintDialog::~CustomerComplaintDialog() = default;

QString CustomerComplaintDialog::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

QString CustomerComplaintDialog::title(const QString& languageCode) const
{
    const QString title = ComplaintStrings::of(languageCode).title();
    return m_heading ? orderDialogTitle(title, m_heading(languageCode)) : title;
}

// The note and any earlier error are left as they are; the error goes at the next submit().
void CustomerComplaintDialog::choose(ComplaintReason reason)
{
    m_reason = reason;
    rebuild();
}

void CustomerComplaintDialog::noteEdited()
{
    const QString text = m_note->toPlainText();
    // Pasted text can go over the limit by any amount, so the whole text is cut, not just the last
    // character.
    if (text.size() > kComplaintNoteMax) {
        // The counter stops at the limit: what goes over it is not taken.
        const QSignalBlocker block(m_note);
        // Replacing the text would emit textChanged and enter noteEdited() again, hence the
        // blocker. It also puts the cursor at the start, so the cursor is moved back to the end
        // for further typing.
        m_note->setPlainText(text.left(kComplaintNoteMax));
        m_note->moveCursor(QTextCursor::End);
    }
    rebuild();
}

void CustomerComplaintDialog::submit()
{
    // Refuses a second report while one is on its way.
    if (m_busy || !m_reason)
        return;
    const std::optional<QString> reasonText = complaintReasonText(*m_reason, m_note->toPlainText());
    if (!reasonText)
        return;
    // Set before the task starts, so the controls are already locked when the first wait begins.
    m_busy = true;
    m_error.reset();
    rebuild();
    launchTask(runSubmit(*reasonText), kOrdersLogTag, this);
}

QCoro::Task<> CustomerComplaintDialog::runSubmit(QString reasonText)
{
    // The dialog may be destroyed while the call is awaited. No member may be touched after the
    // wait until this pointer has been checked.
    QPointer<CustomerComplaintDialog> self(this);
    // Taken before the wait, so a failure is worded in the language in use when the report was
    // sent. The error is stored as text and a later language change does not translate it.
    const ComplaintStrings strings = ComplaintStrings::of(language());
    std::optional<QString> failure;
    try {
        // Called inside the try, so an exception from starting the call is handled like one from
        // awaiting it.
        auto call = m_onSubmit(std::move(reasonText));
        co_await std::move(call);
    } catch (const AuthV2Exception& error) {
        // Only a closed complaint window has a message of its own; other failures share the
        // general one.
        failure = error.code() == u"COMPLAINT_WINDOW_CLOSED" ? strings.windowClosed() : strings.failed();
    } catch (...) {
        // Nothing may escape here, or m_busy would stay set and the dialog would remain locked
        // with Cancel disabled.
        failure = strings.failed();
    }
    if (!self)
        co_return;
    if (failure)
        m_error = failure;
    else
        m_sent = true;
    m_busy = false;
    rebuild();
}

// Safe to repeat at any time, as it reads state and changes none. It runs after each choice, note
// edit and step of sending, and on a language change.
void CustomerComplaintDialog::rebuild()
{
    const QString code = language();
    const ComplaintStrings strings = ComplaintStrings::of(code);
    const VmColors& colors = vm(this);
    m_frame.retitle(this, code, title(code));

    m_form->setVisible(!m_sent);
    m_sentText->setVisible(m_sent);
    m_cancel->setVisible(!m_sent);
    m_send->setVisible(!m_sent);
    m_ok->setVisible(m_sent);
    m_help->setText(strings.help());
    WidgetStyle::setRole(m_help, code, VmTextRole::bodySmall);
    WidgetStyle::setTextColor(m_help, colors.textMuted);
    for (int i = 0; i < m_reasons.size(); ++i) {
        WidgetStyle::setText(m_reasons[i], strings.reason(kComplaintReasons[i]));
        // Locked while sending, so the choice on screen stays the one being reported.
        m_reasons[i]->setEnabled(!m_busy);
    }

    // Hiding the note does not clear it, so its text is back when "other" is chosen again.
    const bool other = m_reason == ComplaintReason::other;
    m_note->setVisible(other);
    m_noteCount->setVisible(other);
    m_note->setPlaceholderText(strings.note());
    m_note->setReadOnly(m_busy);
    m_noteCount->setText(QStringLiteral("%1/%2").arg(m_note->toPlainText().size()).arg(kComplaintNoteMax));
    WidgetStyle::setRole(m_noteCount, code, VmTextRole::bodySmall);
    WidgetStyle::setTextColor(m_noteCount, colors.textMuted);

    m_errorLine->setVisible(m_error.has_value());
    m_errorLine->setText(m_error.value_or(QString()));
    WidgetStyle::setTextColor(m_errorLine, colors.error);

    WidgetStyle::setText(m_cancel, strings.cancel());
    m_cancel->setEnabled(!m_busy);
    WidgetStyle::setText(m_send, strings.send());
    // The same test as in submit(), so Send is enabled only when a press would really send.
    const bool sendable = m_reason && complaintReasonText(*m_reason, m_note->toPlainText()).has_value();
    m_send->setEnabled(!m_busy && sendable);

    m_sentText->setText(strings.sent());
    WidgetStyle::setRole(m_sentText, code, VmTextRole::bodyLarge);
    WidgetStyle::setText(m_ok, strings.ok());
}

CustomerComplaintButton::CustomerComplaintButton(ComplaintSubmit onSubmit, OrderHeadingFor heading,
                                                 LocaleController* locale, QWidget* parent)
    : VmOutlinedButton{parent}, m_onSubmit{std::move(onSubmit)}, m_heading{std::move(heading)}, m_locale{locale}
{
    setObjectName(QString::fromLatin1(key));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, [this] { launchTask(openDialog(this), kOrdersLogTag, this); });
    if (locale)
        connect(locale, &LocaleController::changed, this, &CustomerComplaintButton::rebuild);
    rebuild();
}

void CustomerComplaintButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // The icon is drawn in the theme's text colour, so it has to be made again when the palette
    // changes.
    if (event->type() == QEvent::PaletteChange)
        rebuild();
}

void CustomerComplaintButton::rebuild()
{
    const QString code = m_locale ? m_locale->locale() : QStringLiteral("ar");
    WidgetStyle::setText(this, ComplaintStrings::of(code).button());
    setIcon(Icons::icon(IconName::report, vm(this).text));
}

QCoro::Task<> CustomerComplaintButton::openDialog(QPointer<CustomerComplaintButton> self)
{
    // The dialog belongs to the window, not to the button, and gets its own copies of the
    // callbacks, so it does not depend on the button once open. It deletes itself on closing, and
    // nothing after the wait reads `self`.
    auto* dialog = new CustomerComplaintDialog(self->m_onSubmit, self->m_heading, self->m_locale, self->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto shown = runDialog(dialog);
    co_await std::move(shown);
}

void installCustomerComplaint(LocaleController* locale, const Clock* clock)
{
    // The factory keeps a reference to this clock, so a clock passed in has to outlive the
    // factory.
    const Clock& now = clock ? *clock : Clock::system();
    OrderDetailScreen::setComplaintButtonFactory([locale = QPointer<LocaleController>(locale),
                                                  &now](OrdersController& orders, const Order& order,
                                                        QWidget* parent) -> QWidget* {
        // Judged once, when the screen asks for the button; null means that no button is offered.
        if (!canComplainAbout(order.completedAt, now.now()))
            return nullptr;
        // Holds its own copy of the order and of the finance permission, so the title can be made
        // again in another language later. Whether the total is named is settled here.
        OrderHeadingFor heading = [order, withTotal = orders.permissions().viewFinance()](const QString& code) {
            return orderHeading(AppL10n::of(code), order, withTotal);
        };
        return new CustomerComplaintButton(complaintSubmitFor(&orders, order.id), std::move(heading), locale, parent);
    });
}

} // namespace velmora
