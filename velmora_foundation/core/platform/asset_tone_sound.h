#pragma once

#include "velmora_foundation/core/platform/alert_sound.h"

#include <chrono>

namespace velmora {

// The alert sound over the audio playback plug-in: one player for all tones, reading the packaged
// files "sounds/<name>.wav" beside the program.
class AssetToneSound final : public AlertSound
{
public:
    // How long `unlock` lets its clip play before stopping it.
    static constexpr std::chrono::milliseconds unlockClipLength{450};
    static constexpr double unlockVolume = 0.6;
    // How often heard() looks at a tone that has not begun yet.
    static constexpr std::chrono::milliseconds startCheckEvery{50};

    AssetToneSound() = default;

    // False without a player, or when the sound before failed or this one fails at once: a dead
    // output is reported rather than taken for a tone that played.
    bool play(AlertTone tone, double volume = 1.0) override;
    QCoro::Task<bool> heard() override;
    void stop() override;
    // True only when the clip began to play.
    QCoro::Task<bool> unlock() override;
    void setNewOrderTone(NewOrderTone tone) override;

    // The file name `newOrder` plays now ("new_order" at start).
    QString newOrderFileName() const { return m_newOrderFile; }
    // The path handed to the player for a file name: the program's data folder holds the assets.
    static QString playerPath(const QString& fileName);

private:
    QString m_newOrderFile{QStringLiteral("new_order")};
};

} // namespace velmora
