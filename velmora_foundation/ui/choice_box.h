#pragma once

#include <QComboBox>

namespace velmora {

// The drop-down of every form and page: a QComboBox that takes the wheel only while it has focus
// (FocusedWheel), so scrolling a form over it never changes, nor sends, a choice. Its arrow is the
// program's own chevron, drawn inside the field's rounded border at the end of the line.
class ChoiceBox : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY(ChoiceBox)

public:
    explicit ChoiceBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmora
