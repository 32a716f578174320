#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace velmora {

// What a page shows in place of its content when its load failed: the reason, centred, and a
// button under it that loads again. The page sets the texts and connects the button.
class LoadFailedView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LoadFailedView)

public:
    // The text is keyed `textKey`, the button `buttonKey` in the style sheet variant `buttonKind`.
    LoadFailedView(const char* textKey, const char* buttonKey, const char* buttonKind, QWidget* parent = nullptr);

    QLabel* text() const { return m_text; }
    QPushButton* button() const { return m_button; }

private:
    QLabel* m_text{nullptr};
    QPushButton* m_button{nullptr};
};

} // namespace velmora
