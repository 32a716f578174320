#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>

#include <optional>

namespace velmora {

class LocaleController;
class ShopController;

// The switch for receiving orders: a pill with a dot (success colour while accepting, error colour
// while not) and a bold text, the given label or "Receiving" / "Paused". It reflects only the
// restaurant's own switch. A tap asks the controller for the opposite at once; the pill follows
// the state the controller then holds. Usable once a state is loaded and while no shop action
// runs. The desk form is outlined.
class AcceptingPill : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY(AcceptingPill)

public:
    static constexpr const char* testKey = "accepting-switch";

    // `shop` and `locale` (may be null: Arabic) must outlive the pill or be destroyed first.
    AcceptingPill(ShopController& shop, bool desk, std::optional<QString> label, LocaleController* locale,
                  QWidget* parent = nullptr);

    void setLabel(std::optional<QString> label);
    // The state's switch; true while no state is loaded.
    bool accepting() const { return isChecked(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The state decides; a tap only asks.
    void nextCheckState() override {}

private:
    void rebuild();
    void toggle();
    QFont labelFont() const;

    QPointer<ShopController> m_shop;
    QPointer<LocaleController> m_locale;
    bool m_desk;
    // Orders arrive: the switch is on, nothing else keeps them away and the platform is reached.
    bool m_receiving{false};
    std::optional<QString> m_label;
};

} // namespace velmora
