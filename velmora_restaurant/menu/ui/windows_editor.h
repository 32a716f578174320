#pragma once

#include "velmora_restaurant/menu/ui/keyed_rows.h"

#include <QList>
#include <QString>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace velmora {

struct DraftWindow;

// A list of time windows edited in place: one card per window and "Add a window" while the list
// holds fewer than `limit`. Keys start with `keyPrefix`.
class WindowsEditor : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WindowsEditor)

public:
    // `windows` must outlive the editor.
    WindowsEditor(const QString& keyPrefix, QList<DraftWindow>& windows, int limit, QWidget* parent = nullptr);

    void refresh(const QString& languageCode, bool enabled);

signals:
    void changed();

private:
    QString m_prefix;
    QList<DraftWindow>& m_windows;
    int m_limit;
    QVBoxLayout* m_column{nullptr};
    KeyedRows m_rows;
    QPushButton* m_add{nullptr};
};

} // namespace velmora
