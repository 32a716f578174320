#pragma once

#include <QToolButton>

namespace velmora {

// The eye beside a PIN that shows or hides its digits: flat, with the hand cursor and a 22 px
// icon, named `key`. Its icon, tooltip and accessible name say what a click does now.
class PinToggle : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY(PinToggle)

public:
    PinToggle(const char* key, QWidget* parent);
    ~PinToggle() override;

    // The eye of a PIN now shown (`shown`) or hidden, in `language`, drawn in `color`.
    void present(bool shown, const QString& language, const QColor& color);
};

} // namespace velmora
