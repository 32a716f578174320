#pragma once

#include <QString>

#include <compare>
#include <string_view>

namespace velmora {

// Names a tab of the home. Each feature names its own tabs in its entry; the name is the tab's part
// of the navigation items' and pages' test keys ("orders", "pos", ...).
class HomeTab
{
public:
    constexpr HomeTab() = default;
    constexpr explicit HomeTab(const char* key) : m_key(key) {}

    constexpr std::string_view key() const { return m_key; }

    friend constexpr bool operator==(HomeTab a, HomeTab b) { return a.key() == b.key(); }
    friend constexpr std::strong_ordering operator<=>(HomeTab a, HomeTab b) { return a.key() <=> b.key(); }

private:
    const char* m_key{""};
};

inline QString toName(HomeTab tab)
{
    return QString::fromLatin1(tab.key().data(), qsizetype(tab.key().size()));
}

} // namespace velmora
