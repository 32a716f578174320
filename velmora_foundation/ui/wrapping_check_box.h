#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace velmora {

// A check box whose words wrap onto further lines where the column is narrow, where a QCheckBox
// keeps them on one line and is cut by a dialog that does not scroll sideways: the box, keyed as
// asked, with its words (keyed the same and "-text") beside it at the start of the line. A click on
// the words toggles the box, as one on a check box's own text does.
class WrappingCheckBox : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WrappingCheckBox)

public:
    WrappingCheckBox(const QString& text, const QString& key, QWidget* parent = nullptr);

    QCheckBox* box() const { return m_box; }
    QLabel* label() const { return m_label; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCheckBox* m_box;
    QLabel* m_label;
};

} // namespace velmora
