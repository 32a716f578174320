#pragma once

#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include "velmora_restaurant/menu/state/menu_list_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class MenuSwitch;

// One item of the menu tab: the photo (or the placeholder, or the type's picture) with its badges,
// the name, the price line and the control row: the availability switch with its word and the
// edit button, or the two move buttons in reorder mode. It shows what it is given and sends each
// action to the controller; the controller's answer comes back through update().
class MenuItemCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(MenuItemCard)

public:
    // Under the photo: the name, up to two price lines and the control row (or the move buttons).
    static constexpr int textHeight = 136;
    // The photo is a band two fifths as high as the card is wide: a counter's screen shows rows
    // of items to scan, not one row of large photos.
    static int photoHeightFor(int cardWidth) { return cardWidth * 2 / 5; }

    struct Inputs
    {
        MenuItem item;
        QList<ItemType> itemTypes;
        QString language;
        bool reorder{false};
        bool first{false};
        bool last{false};
        // The item's switch is in flight.
        bool busy{false};
        // A reorder request runs.
        bool reordering{false};
        bool dark{false};

        bool operator==(const Inputs&) const = default;
    };

    // `menu` must outlive the card; `onOpen` opens the editor for the item (none in reorder mode).
    MenuItemCard(MenuListController& menu, std::function<void(const QString& itemId)> onOpen,
                 QWidget* parent = nullptr);

    // Shows the inputs; the same inputs again change nothing.
    void update(const Inputs& inputs);
    const Inputs& inputs() const { return m_inputs; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildPhoto();
    void placePhoto();
    void buildMoveRow();
    void fitMoveLabels();
    void toggle(bool active);
    void move(int delta);

    QPointer<MenuListController> m_menu;
    std::function<void(const QString&)> m_onOpen;
    Inputs m_inputs;
    bool m_shown{false};

    QWidget* m_photoBox{nullptr};
    QWidget* m_photo{nullptr};
    QWidget* m_dim{nullptr};
    QWidget* m_startBadges{nullptr};
    QWidget* m_endBadges{nullptr};
    QAbstractButton* m_open{nullptr};
    QLabel* m_name{nullptr};
    QLabel* m_price{nullptr};
    QWidget* m_controls{nullptr};
    QWidget* m_toggleRow{nullptr};
    MenuSwitch* m_switch{nullptr};
    QLabel* m_word{nullptr};
    QToolButton* m_edit{nullptr};
    QWidget* m_moveRow{nullptr};
    QPushButton* m_up{nullptr};
    QPushButton* m_down{nullptr};
};

} // namespace velmora
