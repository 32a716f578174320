#pragma once

#include "velmora_foundation/ui/style_kinds.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

struct DraftWindow;

// One time window: its "From" and "To" times on the clock picker, a remove button, the seven day
// chips from Sunday and "Every day" while no day is chosen. Bound to the window's uid.
class WindowCard : public VmCardFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(WindowCard)

public:
    WindowCard(QList<DraftWindow>& windows, const QString& uid, const QString& keyPrefix, QWidget* parent = nullptr);

    void refresh(int position, const QString& languageCode, bool enabled);

signals:
    // A time or a day was chosen, or the window was removed.
    void changed();

private:
    QCoro::Task<> pickTime(bool from);

    QList<DraftWindow>& m_windows;
    QString m_uid;
    QString m_prefix;
    QString m_language;
    QPushButton* m_from{nullptr};
    QPushButton* m_to{nullptr};
    QToolButton* m_remove{nullptr};
    QList<QPushButton*> m_days;
    QLabel* m_everyDay{nullptr};
};

} // namespace velmora
