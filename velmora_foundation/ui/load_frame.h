#pragma once

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace velmora {

// What a page, or a part of one, shows in place of its content while its data is awaited or could
// not be had: a spinner, or a message (a failure, or why there is nothing) with a button under it
// that loads again. One face at a time; the frame is as large as the largest, or as the one shown.
// Each page keeps its own look through `Look`; the texts are the page's.
class LoadFrame : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LoadFrame)

public:
    struct Look
    {
        int spinnerSize{36};
        qreal spinnerStroke{3};
        // Around the spinner's face and around the message's face; none: the style's own.
        std::optional<QMargins> spinnerMargins{};
        std::optional<QMargins> messageMargins{};
        // Around the message and its button, inside the card when there is one.
        QMargins messagePadding{};
        // Between the message, its button and what stands under it.
        int messageSpacing{12};
        // The spinner and the message in the middle of the frame's height, or at its top.
        bool centred{true};
        // The message and its button drawn on a card.
        bool onCard{false};
        // The button's variant (WidgetStyle::button); none: the plain button.
        const char* buttonKind{"outlined"};
        VmTextRole textRole{VmTextRole::bodyLarge};
        QColor VmColors::*textColor{&VmColors::text};
        // The frame takes the room of the face shown (a part among others in a column), not that
        // of the largest.
        bool roomOfShown{false};
    };

    explicit LoadFrame(const Look& look, QWidget* parent = nullptr);

    // The spinner's face is keyed `loadingKey`, the message `textKey`, its button `buttonKey`.
    void setKeys(const QString& loadingKey, const QString& textKey, const QString& buttonKey);

    // The content shown once there is data; the frame owns it. An earlier content goes once its
    // events are done (its button may hold the click that led here).
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

    void showLoading();
    // The message in `language`, with the button labelled `buttonText` under it; an empty
    // `buttonText` hides the button.
    void showMessage(const QString& text, const QString& language, const QString& buttonText = {});
    void showContent();

    // A control of the page's own under the message's button (a way to what would lift a refusal).
    void addUnderMessage(QWidget* widget);

    QLabel* text() const { return m_text; }
    QPushButton* button() const { return m_button; }

signals:
    void buttonClicked();

private:
    void showFace(QWidget* face);

    Look m_look;
    // The faces one above the other, in the room of the largest; none: in a column where only the
    // face shown takes room.
    QStackedLayout* m_faces{nullptr};
    QVBoxLayout* m_column{nullptr};
    QVBoxLayout* m_messageColumn{nullptr};
    QWidget* m_loading{nullptr};
    QWidget* m_message{nullptr};
    QLabel* m_text{nullptr};
    QPushButton* m_button{nullptr};
    QPointer<QWidget> m_content;
};

} // namespace velmora
