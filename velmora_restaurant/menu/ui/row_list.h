#pragma once

#include "velmora_restaurant/menu/ui/keyed_rows.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace velmora {

// A list of a draft's rows as cards (kept by uid, see KeyedRows) with an add button under them.
class RowList : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RowList)

public:
    // `add` appends a row to the draft; the list then reports changed().
    RowList(const QString& addKey, std::function<void()> add, QWidget* parent = nullptr);

    // Shows the cards of `uids`, made by `make` and brought up to date by `update`, and the add
    // button with `addText`, usable while `canAdd`.
    void refresh(const QStringList& uids, const std::function<QWidget*(const QString& uid)>& make,
                 const std::function<void(QWidget* card, int position)>& update, const QString& addText,
                 const QString& languageCode, bool canAdd);

signals:
    // A row was added, or a card reported a change.
    void changed();

private:
    QVBoxLayout* m_column{nullptr};
    KeyedRows m_rows;
    QPushButton* m_add{nullptr};
};

} // namespace velmora
