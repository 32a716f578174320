#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace velmora {

class LocaleController;
class MenuSwitch;
class NotifyReadyController;
class VmCard;

// "Alert the waiter when an order is ready": the counter setting as a switch in a bordered card.
// It loads the settings when first shown and takes no room without them; a failed save puts the
// switch back and says there is no connection until the next switch.
class NotifyReadySwitch : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(NotifyReadySwitch)

public:
    // The switch keeps `controller`; `locale` must outlive the switch.
    NotifyReadySwitch(std::unique_ptr<NotifyReadyController> controller, LocaleController& locale,
                      QWidget* parent = nullptr);

    NotifyReadyController& controller() const { return *m_controller; }
    void rebuild();

protected:
    void showEvent(QShowEvent* event) override;

private:
    NotifyReadyController* m_controller{nullptr};
    LocaleController& m_locale;
    VmCard* m_card{nullptr};
    QLabel* m_title{nullptr};
    QLabel* m_hint{nullptr};
    MenuSwitch* m_switch{nullptr};
    QLabel* m_error{nullptr};
};

} // namespace velmora
