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

namespace {

using Outcome = AudioPlaybackService::Outcome;

// The outcome of the last sound once it is known: it began, or it could not. The registry is asked
// again after each wait, since the player (and this sound) may be gone by then.
QCoro::Task<Outcome> settledOutcome()
{
    for (;;) {
        AudioPlaybackService* player = Plugins::audioPlayback();
        if (!player)
            co_return Outcome::failed;
        const Outcome outcome = player->outcome();
        if (outcome != Outcome::starting)
            co_return outcome;
        auto pause = QCoro::sleepFor(AssetToneSound::startCheckEvery);
        co_await pause;
    }
}

} // namespace

bool AssetToneSound::play(AlertTone tone, double volume)
{
    AudioPlaybackService* player = Plugins::audioPlayback();
    if (!player) {
        qDebug().noquote() << "[alert] تعذّر تشغيل النغمة " + toName(tone) + ": no audio player";
        return false;
    }
    // A sound that could not play before means a dead output until the user enables sound again.
    if (player->outcome() == Outcome::failed) {
        qDebug().noquote() << "[alert] تعذّر تشغيل النغمة " + toName(tone) + ": the audio output does not play";
        return false;
    }
    const QString file = tone == AlertTone::newOrder ? m_newOrderFile : toFileName(tone);
    // A NaN volume would pass any clamp unchanged; treat it as silence.
    const double clamped = volume == volume ? std::clamp(volume, 0.0, 1.0) : 0.0;
    player->play(playerPath(file), clamped);
    if (player->outcome() == Outcome::failed) {
        qDebug().noquote() << "[alert] تعذّر تشغيل النغمة " + toName(tone) + ": no audio output";
        return false;
    }
    return true;
}

QCoro::Task<bool> AssetToneSound::heard()
{
    auto settling = settledOutcome();
    const Outcome outcome = co_await std::move(settling);
    co_return outcome != Outcome::failed;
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
    // This object may be gone by now: touch no member.
    auto settling = settledOutcome();
    const Outcome outcome = co_await std::move(settling);
    if (AudioPlaybackService* after = Plugins::audioPlayback())
        after->stop();
    if (outcome != Outcome::started) {
        qDebug().noquote() << "[alert] تعذّر فتح الصوت: the clip did not play";
        co_return false;
    }
    co_return true;
}

void AssetToneSound::setNewOrderTone(NewOrderTone tone)
{
    m_newOrderFile = toFileName(tone);
}

} // namespace velmora
