#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace velmora::test {

// Sets or removes an environment variable for one scope and puts the old state back after.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, std::optional<QByteArray> value) : m_name{name}
    {
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        apply(value);
    }
    ~ScopedEnv() { apply(m_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void apply(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

    const char* m_name;
    std::optional<QByteArray> m_old;
};

} // namespace velmora::test
