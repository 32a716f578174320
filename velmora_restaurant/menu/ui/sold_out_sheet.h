#pragma once

#include "velmora_restaurant/menu/state/menu_list_controller.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace velmora {

class ProgressSpinner;

// "Item sold out" of the order board: every item switched on in the menu, each with a switch that
// hides it from customers (after asking until when) or brings it back at once. It follows the
// menu controller: a tile shows what the platform answered, and stays as it was when a request
// fails. It starts loading the menu when it opens on an empty one.
class SoldOutSheet : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(SoldOutSheet)

public:
    static constexpr const char* testKey = "soldout-sheet";

    // `menu` must outlive the sheet or be destroyed first.
    SoldOutSheet(MenuListController& menu, QString language, QWidget* parent = nullptr);

    void rebuild();

private:
    void toggle(const QString& itemId);

    QPointer<MenuListController> m_menu;
    QString m_language;
    QLabel* m_title{nullptr};
    QLabel* m_hint{nullptr};
    ProgressSpinner* m_spinner{nullptr};
    QLabel* m_empty{nullptr};
    QWidget* m_list{nullptr};
    QVBoxLayout* m_tiles{nullptr};
};

// Opens the sold-out sheet over `parent` and completes when it closes.
QCoro::Task<> showSoldOutSheet(QWidget* parent, MenuListController* menu, QString language);

// "Until when?": "TODAY" (back by itself the next morning), "MANUAL", or none when dismissed.
QCoro::Task<std::optional<QString>> askSoldOutUntil(QWidget* parent, QString language);

} // namespace velmora
