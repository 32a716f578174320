#pragma once

#include "velmora_restaurant/menu/ui/row_list.h"

namespace velmora {

struct ItemDraft;

// The sizes of the draft: one card per size with its names and price, bound to it by uid, and
// "Add size" while fewer than ten. An empty list is allowed here: Save reports it.
class SizesEditor : public RowList
{
    Q_OBJECT
    Q_DISABLE_COPY(SizesEditor)

public:
    static constexpr const char* addKey = "add-size";

    explicit SizesEditor(ItemDraft& draft, QWidget* parent = nullptr);

    void refresh(const QString& languageCode, bool enabled);

private:
    ItemDraft& m_draft;
};

} // namespace velmora
