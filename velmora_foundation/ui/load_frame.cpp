/*
 * Builds a spinner face and a message face up front, takes a content face later, and shows one of
 * them at a time. The constructor picks one of two layouts, stacked or column, and showFace is the
 * one place that switches faces in either. New content stays out of view until showContent is
 * called. The button only emits buttonClicked: loading again, and calling showLoading, is left to
 * the owner.
 */
#include "velmora_foundation/ui/load_frame.h"

#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Absent margins are not zero margins: the layout then keeps those of the style.
QVBoxLayout* faceLayout(QWidget* face, const std::optional<QMargins>& margins)
{
    auto* layout = new QVBoxLayout(face);
    if (margins)
        layout->setContentsMargins(*margins);
    return layout;
}

} // namespace

LoadFrame::LoadFrame(const Look& look, QWidget* parent) : QWidget{parent}, m_look{look}
{
    // Exactly one of m_column and m_faces is set from here on. Later code goes through layout()
    // for what both can do and tests the pointers where they differ.
    if (look.roomOfShown) {
        m_column = new QVBoxLayout(this);
        m_column->setSpacing(0);
    } else {
        m_faces = new QStackedLayout(this);
    }
    layout()->setContentsMargins(0, 0, 0, 0);

    m_loading = new QWidget(this);
    QVBoxLayout* loading = faceLayout(m_loading, look.spinnerMargins);
    auto* spinner = new ProgressSpinner(look.spinnerSize, look.spinnerStroke, m_loading);
    if (look.centred) {
        loading->addStretch(1);
        loading->addWidget(spinner, 0, Qt::AlignCenter);
    } else {
        loading->addWidget(spinner, 0, Qt::AlignHCenter | Qt::AlignTop);
    }
    loading->addStretch(1);
    layout()->addWidget(m_loading);

    m_message = new QWidget(this);
    QVBoxLayout* message = faceLayout(m_message, look.messageMargins);
    auto* inside = new QWidget;
    auto* column = new QVBoxLayout(inside);
    m_messageColumn = column;
    column->setContentsMargins(look.messagePadding);
    column->setSpacing(look.messageSpacing);
    m_text = plainTextLabel(inside);
    m_text->setAlignment(Qt::AlignCenter);
    m_button = WidgetStyle::button(nullptr, look.buttonKind, inside);
    connect(m_button, &QPushButton::clicked, this, &LoadFrame::buttonClicked);
    if (look.centred)
        column->addStretch(1);
    column->addWidget(m_text);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    if (look.centred)
        column->addStretch(1);
    if (look.onCard)
        message->addWidget(new VmCard(inside, QMargins(16, 16, 16, 16), std::nullopt, 1, m_message));
    else
        message->addWidget(inside);
    // The stretch stands outside the card, so a message at the top keeps its own height instead of
    // a card drawn down the whole frame.
    if (!look.centred)
        message->addStretch(1);
    layout()->addWidget(m_message);
    showFace(m_loading);
}

void LoadFrame::setKeys(const QString& loadingKey, const QString& textKey, const QString& buttonKey)
{
    m_loading->setObjectName(loadingKey);
    m_text->setObjectName(textKey);
    m_button->setObjectName(buttonKey);
}

void LoadFrame::setContent(QWidget* content)
{
    // m_content is a QPointer, so content already destroyed elsewhere reads as null and is
    // skipped.
    if (m_content) {
        layout()->removeWidget(m_content);
        discardLater(m_content);
    }
    m_content = content;
    if (!content)
        return;
    // In the column a visible widget would take room beside the face shown. The stacked layout
    // hides what is not current by itself.
    if (m_column)
        content->hide();
    layout()->addWidget(content);
}

// Each widget goes directly under the button, so adding A and then B gives the button, B, A.
void LoadFrame::addUnderMessage(QWidget* widget)
{
    // Under the button, above the stretch that centres the message.
    m_messageColumn->insertWidget(m_messageColumn->indexOf(m_button) + 1, widget, 0, Qt::AlignHCenter);
}

void LoadFrame::showFace(QWidget* face)
{
    if (m_faces) {
        m_faces->setCurrentWidget(face);
        return;
    }
    for (QWidget* each : {m_loading, m_message, m_content.data()}) {
        if (each)
            WidgetStyle::setVisible(each, each == face);
    }
}

void LoadFrame::showLoading()
{
    showFace(m_loading);
}

void LoadFrame::showMessage(const QString& text, const QString& language, const QString& buttonText)
{
    // The look holds a pointer to a member of VmColors, not a colour: it is read from the theme in
    // force at this call.
    setStyledText(m_text, text, vm(this).*m_look.textColor, language, m_look.textRole);
    WidgetStyle::setText(m_button, buttonText);
    m_button->setVisible(!buttonText.isEmpty());
    showFace(m_message);
}

void LoadFrame::showContent()
{
    // Without content the face now shown stays, rather than an empty frame.
    if (m_content)
        showFace(m_content);
}

} // namespace velmora
