#include "velmora_foundation/core/platform/asset_tone_sound.h"

#include "plugins/audio_playback_service.h"
#include "velmora_foundation/core/platform/plugins.h"

#include <qcoro/qcorotimer.h>

#include <QDebug>

#include <algorithm>

namespace velmora {

QString AssetToneSound::playerPath(const QString& fileName)
{
    // The player resolves relative paths against the program's folder; assets live in data/.
    return QStringLiteral("data/") + soundAssetPath(fileName);
}

bool AssetToneSound::play(AlertTone tone, double volume)
{
    AudioPlaybackService* player = Plugins::audioPlayback();
    if (!player) {
        qDebug().noquote() << "[alert] تعذّر تشغيل النغمة " + toName(tone) + ": no audio player";
        return false;
    }
    const QString file = tone == AlertTone::newOrder ? m_newOrderFile : toFileName(tone);
    // A NaN volume would pass any clamp unchanged; treat it as silence.
    const double clamped = volume == volume ? std::clamp(volume, 0.0, 1.0) : 0.0;
    player->play(playerPath(file), clamped);
    return true;
}

void AssetToneSound::stop()
{
    if (AudioPlaybackService* player = Plugins::audioPlayback())
        player->stop();
}

QCoro::Task<bool> AssetToneSound::unlock()
{
    AudioPlaybackService* player = Plugins::audioPlayback();
    if (!player) {
        qDebug().noquote() << "[alert] تعذّر فتح الصوت: no audio player";
        co_return false;
    }
    player->play(playerPath(toFileName(AlertTone::reminder)), unlockVolume);
    auto clip = QCoro::sleepFor(unlockClipLength);
    co_await clip;
    // This object may be gone by now: ask the registry again and touch no member.
    if (AudioPlaybackService* after = Plugins::audioPlayback())
        after->stop();
    co_return true;
}

void AssetToneSound::setNewOrderTone(NewOrderTone tone)
{
    m_newOrderFile = toFileName(tone);
}

} // namespace velmora
