#pragma once

#include <QWidget>

namespace velmora {

// Marks something that no longer applies but stays in its place a while, so that nothing moves
// under the user's pointer: a veil of the page's colour over it, which fades it, and it takes no
// press.
class WithdrawnVeil : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WithdrawnVeil)

public:
    // Puts the veil over `widget` or takes it away.
    static void set(QWidget* widget, bool withdrawn);
    static bool isWithdrawn(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit WithdrawnVeil(QWidget* over);
};

} // namespace velmora
