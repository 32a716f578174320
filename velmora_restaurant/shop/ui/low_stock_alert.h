#pragma once

#include "velmora_foundation/ui/vm_card.h"

#include <QList>
#include <QPointer>
#include <QString>

class QLabel;

namespace velmora {

class BidiText;
class LocaleController;

// One line of the low-stock card: an item's name and its quantity or stock state, as the home
// builds it from the stock alerts.
struct LowStockItem
{
    QString name;
    QString quantityText;

    bool operator==(const LowStockItem&) const = default;
};

// The narrow order board's low-stock card: an error-coloured border of width 2, a warning sign,
// the bold title "Low stock" and the items in list order as "name: quantity", joined by " · ".
class LowStockAlert : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(LowStockAlert)

public:
    static constexpr const char* testKey = "low-stock";

    // `locale` may be null (Arabic) and must outlive the card or be destroyed first.
    LowStockAlert(QList<LowStockItem> items, LocaleController* locale, QWidget* parent = nullptr);

    // The items' line as shown: names and quantities each keep their own direction.
    static QString itemsText(const QList<LowStockItem>& items);

private:
    class Sign;

    void rebuild();

    QList<LowStockItem> m_items;
    QPointer<LocaleController> m_locale;
    QLabel* m_title{nullptr};
    BidiText* m_line{nullptr};
};

} // namespace velmora
