/*
 * Being busy changes what is painted, not the button's text. setBusy() disables the button and
 * shows a child spinner, while paintEvent() draws the style's face without its content. The
 * spinner is centred again at each change of state and each resize.
 */
#include "velmora_foundation/ui/busy_button.h"

#include "velmora_foundation/ui/progress_spinner.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace velmora {

namespace {
constexpr int kSpinnerDiameter = 20;
constexpr qreal kSpinnerStroke = 2;
} // namespace

BusyButton::BusyButton(QWidget* parent)
    : QPushButton(parent), m_spinner(new ProgressSpinner(kSpinnerDiameter, kSpinnerStroke, this))
{
    m_spinner->hide();
}

void BusyButton::setBusy(bool busy)
{
    m_busy = busy;
    setEnabled(!busy);
    m_spinner->setVisible(busy);
    placeSpinner();
    update();
}

void BusyButton::paintEvent(QPaintEvent* event)
{
    if (!m_busy) {
        QPushButton::paintEvent(event);
        return;
    }
    // The button's face without its label; the indicator is drawn on top by its own widget.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only this copy of the option is emptied; text() and the size hint stay as they were, so the
    // button keeps its width.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
}

void BusyButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    placeSpinner();
}

void BusyButton::placeSpinner()
{
    QRect box = m_spinner->geometry();
    box.moveCenter(rect().center());
    m_spinner->setGeometry(box);
}

} // namespace velmora
