#pragma once

#include <QHash>

#include <functional>
#include <optional>
#include <utility>

namespace velmora {

// What a painted widget lays out at a width, kept: layouts ask heightForWidth again and again at a
// few widths, and painting and hit tests ask for the parts at the widget's own width. `Parts` says
// the height it takes (`height`). Forget it whenever what is laid out changes.
template <class Parts> class LaidOutByWidth
{
public:
    explicit LaidOutByWidth(std::function<Parts(int)> layOut) : m_layOut(std::move(layOut)) {}

    const Parts& at(int width) const
    {
        if (!m_parts || m_parts->first != width)
            m_parts = std::make_pair(width, m_layOut(width));
        return m_parts->second;
    }

    int heightAt(int width) const
    {
        const auto known = m_heights.constFind(width);
        if (known != m_heights.constEnd())
            return *known;
        // A window dragged wider asks every width on its way: only the latest few are kept.
        if (m_heights.size() > kWidthsKept)
            m_heights.clear();
        const int height = at(width).height;
        m_heights.insert(width, height);
        return height;
    }

    void forget()
    {
        m_heights.clear();
        m_parts.reset();
    }

private:
    static constexpr int kWidthsKept = 32;
    std::function<Parts(int)> m_layOut;
    mutable QHash<int, int> m_heights;
    mutable std::optional<std::pair<int, Parts>> m_parts;
};

} // namespace velmora
