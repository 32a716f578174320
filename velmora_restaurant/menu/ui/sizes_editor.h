#pragma once

#include "velmora_restaurant/menu/ui/keyed_rows.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace velmora {

struct ItemDraft;

// The sizes of the draft: one card per size, bound to it by uid, and "Add size" while fewer than
// ten. An empty list is allowed here: Save reports it.
class SizesEditor : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(SizesEditor)

public:
    static constexpr const char* addKey = "add-size";

    explicit SizesEditor(ItemDraft& draft, QWidget* parent = nullptr);

    void refresh(const QString& languageCode, bool enabled);

signals:
    // A size was added or removed.
    void changed();

private:
    ItemDraft& m_draft;
    QVBoxLayout* m_column{nullptr};
    KeyedRows m_rows;
    QPushButton* m_add{nullptr};
};

} // namespace velmora
