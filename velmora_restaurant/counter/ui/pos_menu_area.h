#pragma once

#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace velmora {

class PosController;
class PosTileGrid;

// The menu side of the counter page: the search field, the row of category chips and the item
// tiles (or why there is none). Typing calls the counter's setQuery with the text as typed; a chip
// chooses its category. Test keys: "pos-search", "pos-cat-all", "pos-cat-" + category,
// "pos-menu-empty".
class PosMenuArea : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PosMenuArea)

public:
    // `controller` must outlive the area.
    explicit PosMenuArea(PosController& controller, QWidget* parent = nullptr);

    void rebuild(const QString& language);
    QLineEdit* search() const { return m_search; }
    PosTileGrid* grid() const { return m_grid; }

Q_SIGNALS:
    void tapped(const velmora::MenuItem& item);

private:
    // Chips made in one turn of the event loop. A menu of hundreds of categories has its chips made
    // over the turns that follow, in order, so that the window never waits for all of them.
    static constexpr int chipsPerTurn = 40;

    // The chips of the counter's categories in `language`, each label found again in the menu.
    void rebuildChips(const QString& language);
    // Makes the chips still missing, up to chipsPerTurn of them, drops those of categories gone, and
    // brings the chips from index `from` on (and every one made now) up to date.
    void showChips(int from);

    PosController& m_controller;
    QLineEdit* m_search{nullptr};
    QScrollArea* m_chipScroll{nullptr};
    QHBoxLayout* m_chipRow{nullptr};
    QList<QPushButton*> m_chips;
    // More chips are to be made on the next turn, in this language, with these labels by category.
    bool m_chipsLater{false};
    QString m_chipLanguage;
    QHash<QString, QString> m_chipLabels;
    QStackedWidget* m_body{nullptr};
    QLabel* m_empty{nullptr};
    QScrollArea* m_scroll{nullptr};
    PosTileGrid* m_grid{nullptr};
};

} // namespace velmora
