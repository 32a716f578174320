#pragma once

#include "velmora_restaurant/menu/ui/row_list.h"

#include <QList>

namespace velmora {

struct DraftWindow;

// A list of time windows edited in place: one card per window and "Add a window" while the list
// holds fewer than `limit`. Keys start with `keyPrefix`.
class WindowsEditor : public RowList
{
    Q_OBJECT
    Q_DISABLE_COPY(WindowsEditor)

public:
    // `windows` must outlive the editor.
    WindowsEditor(const QString& keyPrefix, QList<DraftWindow>& windows, int limit, QWidget* parent = nullptr);

    void refresh(const QString& languageCode, bool enabled);

private:
    QString m_prefix;
    QList<DraftWindow>& m_windows;
    int m_limit;
};

} // namespace velmora
