#pragma once

#include "velmora_restaurant/loyalty/domain/invite_info.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;

namespace velmora {

// The three counts side by side: scanned, signed up and ordered (the last on soft yellow), each a
// large number read left to right, or "—" while no counts are held.
class InviteStatsRow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(InviteStatsRow)

public:
    // The tiles' keys, in order; each number is keyed + "-value".
    static constexpr std::array<const char*, 3> tileKeys{"invite-scanned", "invite-registered", "invite-ordered"};

    explicit InviteStatsRow(QWidget* parent = nullptr);

    void display(const std::optional<InviteStats>& stats, const QString& language);

private:
    struct Tile
    {
        QWidget* box{nullptr};
        QLabel* value{nullptr};
        QLabel* caption{nullptr};
    };
    std::array<Tile, 3> m_tiles;
};

} // namespace velmora
