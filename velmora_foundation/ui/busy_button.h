#pragma once

#include <QPushButton>
#include <QString>

namespace velmora {

class ProgressSpinner;

// A push button that, while its action runs, shows a small turning progress indicator in place of
// its label and cannot be pressed. The label stays the button's text (for its size and for screen
// readers); it is only not drawn while busy.
class BusyButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(BusyButton)

public:
    explicit BusyButton(QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    // Busy: the indicator replaces the label and the button is disabled. Not busy: the label is back
    // and the button is enabled.
    void setBusy(bool busy);

    ProgressSpinner* spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSpinner();

    ProgressSpinner* m_spinner;
    bool m_busy{false};
};

} // namespace velmora
