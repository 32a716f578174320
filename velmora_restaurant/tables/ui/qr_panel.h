#pragma once

#include "velmora_foundation/ui/vm_card.h"

#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;

namespace velmora {

class LocaleController;
class QrView;
class TablesController;

// The selected table's QR code: its title, the code (captured under this panel's own key for the
// PNG), the note that it only works in the restaurant, the link to copy, printing its sticker,
// saving the PNG, today's QR figures ("—" until they arrive) and replacing the code. Shows the
// controller's selected table; hides itself while none is selected.
class QrPanel : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(QrPanel)

public:
    static constexpr int codeSize = 180;

    // `controller` and `locale` must outlive the panel.
    QrPanel(TablesController& controller, LocaleController& locale, QString restaurantName, QWidget* parent = nullptr);

    void setRestaurantName(const QString& name) { m_restaurantName = name; }
    // The key its QR view is captured by.
    const QString& captureKey() const { return m_captureKey; }
    void rebuild();

private:
    void print();
    void download();
    void replace();

    QPointer<TablesController> m_controller;
    LocaleController& m_locale;
    QString m_restaurantName;
    QString m_captureKey;
    QLabel* m_title{nullptr};
    QrView* m_code{nullptr};
    QWidget* m_frame{nullptr};
    QLabel* m_note{nullptr};
    QLabel* m_link{nullptr};
    QPushButton* m_print{nullptr};
    QPushButton* m_download{nullptr};
    QLabel* m_ordersLabel{nullptr};
    QLabel* m_orders{nullptr};
    QLabel* m_signupsLabel{nullptr};
    QLabel* m_signups{nullptr};
    QLabel* m_averageLabel{nullptr};
    QLabel* m_average{nullptr};
    QWidget* m_divider{nullptr};
    QPushButton* m_rotate{nullptr};
};

} // namespace velmora
