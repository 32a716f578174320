#pragma once

#include <QPushButton>
#include <QString>

namespace velmora {

class PosController;

// The cart of the narrow counter page, folded into one full-width bar: a bag with the number of
// items, the title ("Current order", or the tab being added to) and the total. Always enabled; a
// tap opens the cart sheet. Test key: "pos-cart-bar"; its parts are painted.
class PosCartBar : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(PosCartBar)

public:
    static constexpr int height = 52;

    // `controller` must outlive the bar.
    explicit PosCartBar(PosController& controller, QWidget* parent = nullptr);

    void rebuild(const QString& language);
    const QString& title() const { return m_title; }
    const QString& totalText() const { return m_total; }
    qint64 count() const { return m_count; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PosController& m_controller;
    QString m_language;
    QString m_title;
    QString m_total;
    qint64 m_count{0};
};

} // namespace velmora
