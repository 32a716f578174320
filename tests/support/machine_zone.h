#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace velmora::test {

// The machine's time zone set to `zone` (a tz name: "Etc/GMT-14" is UTC + 14 h) while it lives.
class MachineZone
{
public:
    explicit MachineZone(const QByteArray& zone) : m_saved{qgetenv("TZ")}, m_wasSet{qEnvironmentVariableIsSet("TZ")}
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~MachineZone()
    {
        if (m_wasSet)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    Q_DISABLE_COPY(MachineZone)

private:
    QByteArray m_saved;
    bool m_wasSet;
};

} // namespace velmora::test
