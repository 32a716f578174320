#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace velmora {

class BidiText;
class IndicatorsRow;
class LocaleController;
class RestaurantLogo;
class ShopController;

// The narrow order board's header: a panel in the accent red with the restaurant's logo, its name
// (a tap opens the restaurant switcher when one is given), the shop status, the accepting pill with
// the busy-mode badge over its corner and, for users who may see them, today's sales with the
// change against yesterday and the indicators overlapping the panel's lower edge. It follows the
// shop controller's state and today's figures by itself.
class MobileHero : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(MobileHero)

public:
    // How far the indicators reach below the panel.
    static constexpr int indicatorsOverhang = 28;

    // `onSwitch` empty: the name cannot be tapped. `shop` and `locale` (may be null: Arabic) must
    // outlive the header or be destroyed first.
    MobileHero(QString name, bool showSales, std::function<void()> onSwitch, ShopController& shop,
               LocaleController* locale, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class NameButton;
    class PillCorner;

    void rebuild();

    QString m_name;
    bool m_showSales;
    std::function<void()> m_onSwitch;
    QPointer<ShopController> m_shop;
    QPointer<LocaleController> m_locale;

    RestaurantLogo* m_logo{nullptr};
    NameButton* m_nameButton{nullptr};
    BidiText* m_status{nullptr};
    PillCorner* m_corner{nullptr};
    QWidget* m_salesRow{nullptr};
    QLabel* m_salesTitle{nullptr};
    BidiText* m_sales{nullptr};
    QWidget* m_changePill{nullptr};
    BidiText* m_change{nullptr};
    IndicatorsRow* m_indicators{nullptr};
};

} // namespace velmora
