#pragma once

#include "velmora_restaurant/stock/ui/section_states.h"
#include "velmora_restaurant/stock/ui/stock_view_frame.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace velmora {

class LocaleController;
class StockController;

// A section of the stock hub that keeps nothing of its own: it draws again from the controller
// whenever the controller's data, the language or the theme changes, and only when what it shows
// changed. `Shown` is what it draws from, compared with ==; current() reads it from the controller,
// draw() puts it on screen in the section's faces. The constructor of the view calls rebuild() once
// it is built.
template <typename Shown> class StockSectionView : public QWidget
{
public:
    void rebuild()
    {
        if (!m_controller)
            return;
        const Shown shown = current();
        if (m_shown && *m_shown == shown)
            return;
        m_shown = shown;
        // Its own copy: what draw() starts may draw again meanwhile.
        draw(shown);
    }

protected:
    // The view is named `name` + "-view", its spinner `name` + "-loading". The controller and the
    // locale must outlive the view.
    StockSectionView(StockController& controller, LocaleController& locale, const QString& name, QWidget* parent)
        : QWidget(parent), m_controller(&controller), m_locale(locale)
    {
        setObjectName(name + QStringLiteral("-view"));
        m_section = SectionStates::fill(this, name + QStringLiteral("-loading"));
        followStockView(
            this, controller, m_locale, [this] { rebuild(); }, [this] { m_shown.reset(); });
    }

    virtual Shown current() const = 0;
    virtual void draw(const Shown& shown) = 0;

    QPointer<StockController> m_controller;
    LocaleController& m_locale;
    SectionStates m_section;

private:
    // What the view was last drawn from: a change elsewhere in the controller redraws nothing.
    std::optional<Shown> m_shown;
};

} // namespace velmora
