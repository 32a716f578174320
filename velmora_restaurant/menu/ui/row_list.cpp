/*
 * Keeps an add button under a column of cards that m_rows brings in line with a list of uids. A
 * click changes the draft through `add` and then emits changed(); the new card appears when the
 * owner calls refresh() with the new uids.
 */
#include "velmora_restaurant/menu/ui/row_list.h"

#include "velmora_restaurant/menu/ui/editor_controls.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

// m_column is declared before m_rows and so initialised first, which m_rows relies on as it is
// given the layout.
RowList::RowList(const QString& addKey, std::function<void()> add, QWidget* parent)
    : QWidget(parent), m_column(new QVBoxLayout(this)), m_rows(m_column)
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    m_add = editor_controls::addButton(addKey, this);
    m_column->addWidget(m_add, 0, Qt::AlignLeading);
    connect(m_add, &QPushButton::clicked, this, [this, add = std::move(add)] {
        add();
        emit changed();
    });
}

void RowList::refresh(const QStringList& uids, const std::function<QWidget*(const QString& uid)>& make,
                      const std::function<void(QWidget* card, int position)>& update, const QString& addText,
                      const QString& languageCode, bool canAdd)
{
    m_rows.sync(uids, make, update);
    editor_controls::restyleAdd(m_add, addText, languageCode, canAdd);
}

} // namespace velmora
