/*
 * Builds the whole waiting page once and then redraws it from a model. The constructor creates the
 * widgets in screen order, with buildReceiverAndSms() adding the middle part, and wires the
 * buttons to signals. present() writes all texts and switches the optional parts on or off, so
 * each call must carry the complete state, not just what changed. applyStyle() is separate and
 * handles fonts and colours, which present() leaves alone.
 */
#include "velmora_auth/ui/reverse_pending_panel.h"

#include "velmora_auth/domain/verify_display.h"
#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_auth/ui/reverse_qr_view.h"
#include "velmora_auth/ui/reverse_verify_view.h"
#include "velmora_auth/ui/verify_note.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icon_label_button.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The navy of content on the brand yellow of filled buttons, the same in light and dark.
const QColor kOnBrand = QColor::fromRgba(0xFF16254F);

using PendingKeys = ReverseVerifyView;

} // namespace

ReversePendingPanel::ReversePendingPanel(QWidget* parent) : QWidget{parent}
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    m_title = WidgetStyle::label(this);
    m_help = WidgetStyle::label(this);
    column->addWidget(m_title);
    column->addWidget(m_help);

    m_errorNote = new VerifyNote(this);
    // The error look of a note is fixed here; present() later changes just its text and
    // visibility.
    m_errorNote->setError(true);
    m_simNote = new VerifyNote(this);
    m_failoverNote = new VerifyNote(this);
    m_mismatchNote = new VerifyNote(this);
    m_mismatchNote->setError(true);
    for (VerifyNote* note : {m_errorNote, m_simNote, m_failoverNote, m_mismatchNote})
        column->addWidget(note);

    m_send = WidgetStyle::button(new IconLabelButton<>(this), PendingKeys::sendKey);
    m_send->setMinimumHeight(56);
    // The icon's colour is the same in both themes, so it is set once here, unlike the chat icon,
    // which applyStyle() renews.
    m_send->setIcon(Icons::icon(IconName::smsText, kOnBrand));
    m_send->setIconSize(QSize(22, 22));
    column->addWidget(m_send);
    connect(m_send, &QPushButton::clicked, this, &ReversePendingPanel::sendClicked);

    // Must stay between the send button and the waiting line: the column shows its items in the
    // order they are added.
    buildReceiverAndSms(column);

    m_waiting = new BidiText(this);
    m_waiting->setObjectName(QString::fromLatin1(PendingKeys::waitingKey));
    column->addWidget(m_waiting);

    m_notArrived = new VerifyNote(this);
    column->addWidget(m_notArrived);
    m_whatsapp = WidgetStyle::button(new IconLabelButton<VmOutlinedButton>(this), PendingKeys::whatsappKey);
    m_whatsapp->setEnabled(false); // announced, not offered yet
    column->addWidget(m_whatsapp);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    m_otherNetwork = WidgetStyle::button(PendingKeys::otherNetworkKey, "text", this);
    m_back = WidgetStyle::button(PendingKeys::backKey, "text", this);
    actions->addWidget(m_otherNetwork);
    actions->addWidget(m_back);
    actions->addStretch(1);
    column->addLayout(actions);
    connect(m_otherNetwork, &QPushButton::clicked, this, &ReversePendingPanel::otherNetworkClicked);
    connect(m_back, &QPushButton::clicked, this, &ReversePendingPanel::backClicked);

    // The picker is a widget of its own so that present() can show or hide the label and all
    // operator buttons with a single call.
    m_picker = new QWidget(this);
    auto* pickerColumn = new QVBoxLayout(m_picker);
    pickerColumn->setContentsMargins(0, 0, 0, 0);
    pickerColumn->setSpacing(8);
    m_pickLabel = WidgetStyle::label(m_picker);
    pickerColumn->addWidget(m_pickLabel);
    auto* choices = new QHBoxLayout;
    choices->setSpacing(8);
    for (Operator op : allOperators()) {
        // Kept in a named variable because constData() points into it and has to stay valid during
        // the button call.
        const QByteArray key = QByteArray(PendingKeys::operatorKeyPrefix) + operatorCode(op).toLatin1();
        QPushButton* choice = WidgetStyle::button(key.constData(), "outlined", m_picker);
        WidgetStyle::setText(choice, operatorLabel(op));
        choices->addWidget(choice);
        // Remembers which operator each button stands for, so present() can hide the one already
        // in use.
        m_operatorButtons.append({op, choice});
        // The operator is captured by value, as the loop variable is gone by the time of a click.
        connect(choice, &QPushButton::clicked, this, [this, op] { emit operatorChosen(op); });
    }
    choices->addStretch(1);
    pickerColumn->addLayout(choices);
    column->addWidget(m_picker);
}

ReversePendingPanel::~ReversePendingPanel() = default;

// Adds one row to the given column: the QR code on the leading side, the caption and two text
// lines in the remaining width. It assigns the member pointers that present() and applyStyle()
// use, so it has to run during construction.
void ReversePendingPanel::buildReceiverAndSms(QVBoxLayout* column)
{
    // The QR code, and beside it the caption, the receiver line and the SMS line.
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    m_qr = new ReverseQrView(QString(), this);
    m_qr->setObjectName(QString::fromLatin1(PendingKeys::qrKey));
    m_qr->setFixedSize(PendingKeys::qrSide, PendingKeys::qrSide);
    row->addWidget(m_qr, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(8);
    m_scan = WidgetStyle::label(this, PendingKeys::scanKey);
    lines->addWidget(m_scan);

    // Builds one line of caption, value and copy button. The pointers are taken by reference, so
    // each call fills three members of the panel.
    const auto line = [this, lines](QLabel*& caption, QLabel*& value, const char* valueKey, QPushButton*& copy,
                                    const char* copyKey) {
        auto* layout = new QHBoxLayout;
        layout->setSpacing(8);
        caption = WidgetStyle::label(this);
        caption->setWordWrap(false);
        value = WidgetStyle::label(this, valueKey);
        value->setWordWrap(false);
        // Receiver number and SMS text keep their left-to-right order on a right-to-left page, and
        // can be selected by mouse as an alternative to the copy button.
        value->setLayoutDirection(Qt::LeftToRight);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        copy = WidgetStyle::button(copyKey, "text", this);
        layout->addWidget(caption);
        layout->addWidget(value);
        // The stretch takes the spare width, which pushes the copy button to the far end of the
        // line.
        layout->addStretch(1);
        layout->addWidget(copy);
        lines->addLayout(layout);
    };
    line(m_toLabel, m_receiver, PendingKeys::receiverKey, m_copyReceiver, PendingKeys::copyReceiverKey);
    line(m_codeLabel, m_smsBody, PendingKeys::smsBodyKey, m_copySms, PendingKeys::copySmsKey);
    // Spare height goes below the two lines, so they stay at the top beside the QR code.
    lines->addStretch(1);
    row->addLayout(lines, 1);
    column->addLayout(row);
    connect(m_copyReceiver, &QPushButton::clicked, this, &ReversePendingPanel::copyReceiverClicked);
    connect(m_copySms, &QPushButton::clicked, this, &ReversePendingPanel::copySmsClicked);
}

void ReversePendingPanel::applyStyle(const QString& languageCode)
{
    const VmColors& colors = vm(this);
    WidgetStyle::setRole(m_title, languageCode, VmTextRole::titleLarge);
    WidgetStyle::setRole(m_help, languageCode, VmTextRole::bodyMedium);
    WidgetStyle::setRole(m_scan, languageCode, VmTextRole::bodySmall);
    for (QWidget* w : std::initializer_list<QWidget*>{m_toLabel, m_codeLabel, m_waiting, m_pickLabel})
        WidgetStyle::setRole(w, languageCode, VmTextRole::bodyMedium);

    // These two values need a weight, and the SMS text also a size and spacing, that their text
    // role doesn't give, so the role's font is fetched, altered and set directly.
    QFont receiver = WidgetStyle::font(languageCode, VmTextRole::bodyLarge);
    receiver.setWeight(QFont::Bold);
    m_receiver->setFont(receiver);
    QFont body = WidgetStyle::font(languageCode, VmTextRole::bodyLarge);
    body.setPixelSize(18);
    body.setWeight(QFont::Bold);
    // Adds 2 pixels between characters, so the SMS text is easier to compare and type by hand.
    body.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    m_smsBody->setFont(body);

    for (QWidget* w : std::initializer_list<QWidget*>{m_title, m_receiver, m_smsBody, m_toLabel, m_codeLabel, m_waiting,
                                                      m_pickLabel})
        WidgetStyle::setTextColor(w, colors.text);
    WidgetStyle::setTextColor(m_help, colors.textMuted);
    WidgetStyle::setTextColor(m_scan, colors.textMuted);
    // The colour is part of the icon, so a theme change needs a new icon, not just a new text
    // colour.
    m_whatsapp->setIcon(Icons::icon(IconName::chat, colors.textMuted));
}

void ReversePendingPanel::present(const Model& model, const AuthV2Strings& s)
{
    // The challenge is dereferenced at once: the caller must set the pointer and keep the object
    // alive for the length of this call. The pointer itself is not kept.
    const ReverseChallenge& challenge = *model.challenge;
    const QString phone = localPhone(challenge.phone);
    m_title->setText(s.title());
    m_help->setText(s.help());
    m_errorNote->setVisible(model.error.has_value());
    m_errorNote->setText(model.error.value_or(QString()));
    // The SIM note has no condition here; it is refreshed for the challenge's number on every
    // call.
    m_simNote->setText(s.simWarn(phone));
    m_failoverNote->setVisible(challenge.failover);
    m_failoverNote->setText(s.failover());
    // Without a mismatch the note is hidden and keeps its old text, which is replaced before it
    // shows again.
    m_mismatchNote->setVisible(model.lastMismatch.has_value());
    if (model.lastMismatch)
        m_mismatchNote->setText(s.mismatch(*model.lastMismatch, phone));

    WidgetStyle::setText(m_send, s.send());
    // Without room, the QR code and its caption both hide, but their contents are still updated,
    // so they are current if the panel becomes wide.
    m_qr->setVisible(model.wide);
    m_qr->setText(challenge.smstoLink);
    m_qr->setAccessibleName(s.scan());
    m_scan->setVisible(model.wide);
    m_scan->setText(s.scan());
    // With "To" as the word and "A" as the operator's label this gives "To (A):".
    m_toLabel->setText(s.to() + QStringLiteral(" (") + operatorLabel(challenge.receiverOperator) +
                       QStringLiteral("):"));
    m_receiver->setText(localPhone(challenge.receiverPhone));
    // Copied holds one value, so at most one of the two copy buttons reads as copied; copying the
    // other text turns this one back.
    WidgetStyle::setText(m_copyReceiver, model.copied == Copied::receiver ? s.copied() : s.copy());
    m_codeLabel->setText(s.code() + QLatin1Char(':'));
    m_smsBody->setText(challenge.smsBody);
    WidgetStyle::setText(m_copySms, model.copied == Copied::smsBody ? s.copied() : s.copy());

    // A countdown of "4:05" is worked into the expiry text and joined to the waiting text by a
    // dot.
    const QString waiting = s.waiting() + QStringLiteral(" · ") + s.expiresIn(model.countdown);
    // Calls that leave the line unchanged skip both setters, so an update elsewhere on the panel
    // doesn't touch the accessible name.
    if (waiting != m_waiting->text()) {
        m_waiting->setText(waiting);
        // Screen readers hear the countdown change like a live region.
        m_waiting->setAccessibleName(waiting);
    }

    m_notArrived->setVisible(model.manualHelp);
    m_notArrived->setText(s.notArrived());
    m_whatsapp->setVisible(model.manualHelp);
    WidgetStyle::setText(m_whatsapp, s.whatsapp());

    WidgetStyle::setText(m_otherNetwork, s.otherNetwork());
    WidgetStyle::setText(m_back, s.back());
    m_picker->setVisible(model.pickerOpen);
    m_pickLabel->setText(s.pickNetwork());
    // The operator now receiving is no alternative, so its button hides: with three operators, two
    // are offered. This is redone on each call because a new challenge may name another receiver.
    for (const auto& [op, choice] : m_operatorButtons)
        choice->setVisible(op != challenge.receiverOperator);
}

} // namespace velmora
