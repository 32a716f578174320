#pragma once

#include <QComboBox>

namespace velmora {

// The drop-down of every form and page: a QComboBox whose arrow is the program's own chevron, drawn
// inside the field's rounded border at the end of the line. Like every drop-down it leaves the
// wheel to the form (FormWheel).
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
