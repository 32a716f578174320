#pragma once

#include "velmora_restaurant/menu/state/menu_list_controller.h"

#include <QPointer>
#include <QWidget>

namespace velmora {

class LocaleController;
class MenuListController;
class ShopController;

// The order board's quick actions for users who may operate the shop: "Pause orders" (the pause
// dialog, then the pause) or "Resume orders" at once while paused, "Busy mode" (its dialog,
// then the busy mode) or switching a running busy mode off at once, and, with the restaurant's menu,
// "Item sold out" (the sold-out sheet, usable at any time). A button is highlighted while
// the thing it controls is on, and usable once a state is loaded and while no shop action runs.
// Dense: pills 32 high in a wrapping row (the wide board's bar); full: one row of 48-high buttons.
// A refused or unreachable request is told in a notice; the buttons follow the controller.
class QuickActions : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(QuickActions)

public:
    // `shop` and `locale` (may be null: Arabic) must outlive the actions or be destroyed first.
    QuickActions(ShopController& shop, bool dense, LocaleController* locale, QWidget* parent = nullptr);
    // `menu` (may be null: no sold-out action) must outlive the actions or be destroyed first.
    QuickActions(ShopController& shop, MenuListController* menu, bool dense, LocaleController* locale,
                 QWidget* parent = nullptr);

private:
    class QuickButton;

    void rebuild();
    void pressPause();
    void pressRush();
    void pressSoldOut();

    QPointer<ShopController> m_shop;
    QPointer<LocaleController> m_locale;
    QPointer<MenuListController> m_menu;
    bool m_dense;
    QuickButton* m_pause{nullptr};
    QuickButton* m_rush{nullptr};
    QuickButton* m_soldOut{nullptr};
};

// The wide order board's quick actions: the dense form, aligned to the start edge.
class DeskQuickBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(DeskQuickBar)

public:
    DeskQuickBar(ShopController& shop, LocaleController* locale, QWidget* parent = nullptr);
    DeskQuickBar(ShopController& shop, MenuListController* menu, LocaleController* locale, QWidget* parent = nullptr);
};

} // namespace velmora
