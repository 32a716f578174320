#pragma once

#include <QList>
#include <QObject>

namespace velmora {

// The quick tender amounts of one counter, in minor units. Kept in memory only: every new counter
// starts again with the default amounts.
class QuickPayPrefs : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(QuickPayPrefs)

public:
    explicit QuickPayPrefs(QObject* parent = nullptr);

    const QList<qint64>& amounts() const { return m_amounts; }
    // One to six amounts replace the current ones and are told of; any other count changes
    // nothing and answers false.
    bool save(const QList<qint64>& amounts);

Q_SIGNALS:
    void changed();

private:
    QList<qint64> m_amounts;
};

} // namespace velmora
