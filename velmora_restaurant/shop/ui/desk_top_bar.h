#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace velmora {

class AcceptingPill;
class BidiText;
class LocaleController;
class RushBadge;
class ShopController;

// The wide order board's header, a row that wraps: the title "Live orders", the outlined accepting
// pill (labelled "Open — receiving orders" while nothing blocks a loaded state), the status in its
// colour whenever the pill has no label, and the busy-mode badge while a busy mode runs. It follows
// the shop controller by itself.
class DeskTopBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(DeskTopBar)

public:
    // `shop` and `locale` (may be null: Arabic) must outlive the bar or be destroyed first.
    DeskTopBar(ShopController& shop, LocaleController* locale, QWidget* parent = nullptr);

private:
    void rebuild();

    QPointer<ShopController> m_shop;
    QPointer<LocaleController> m_locale;
    QLabel* m_title{nullptr};
    AcceptingPill* m_pill{nullptr};
    BidiText* m_status{nullptr};
    RushBadge* m_rush{nullptr};
};

} // namespace velmora
