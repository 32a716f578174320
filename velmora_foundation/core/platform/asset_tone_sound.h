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

    AssetToneSound() = default;

    bool play(AlertTone tone, double volume = 1.0) override;
    void stop() override;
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
