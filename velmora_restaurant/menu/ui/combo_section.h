#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace velmora {

class RowList;
struct ItemDraft;

// Whether the item is a combo meal sold at one price, and its components. The switch moves only
// for a new item; the components of a combo can always be edited. Turning the switch on with no
// components adds two; turning it off hides them without losing them.
class ComboSection : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ComboSection)

public:
    static constexpr const char* switchKey = "item-combo-switch";
    static constexpr const char* addKey = "add-component";

    ComboSection(ItemDraft& draft, QWidget* parent = nullptr);

    void refresh(const QString& languageCode, bool enabled, bool newItem);

signals:
    void changed();

private:
    ItemDraft& m_draft;
    QAbstractButton* m_switch{nullptr};
    QLabel* m_title{nullptr};
    QLabel* m_subtitle{nullptr};
    QWidget* m_components{nullptr};
    QLabel* m_heading{nullptr};
    RowList* m_list{nullptr};
};

} // namespace velmora
