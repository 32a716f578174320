/*
 * Plays one sound at a time through a single reused QSoundEffect and tracks its fate in m_outcome.
 * A call to play() sets starting, and the effect's signals then move it to started or failed.
 * Those handlers act only while the outcome is starting, so a late signal cannot overturn a
 * settled result.
 */
#include "plugins/audio_playback_plugin.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace velmora {

AudioPlaybackPlugin::AudioPlaybackPlugin() = default;

AudioPlaybackPlugin::~AudioPlaybackPlugin()
{
    if (m_effect)
        m_effect->stop();
}

void AudioPlaybackPlugin::play(const QString& filePath, double volume)
{
    if (QMediaDevices::audioOutputs().isEmpty()) {
        m_outcome = Outcome::failed;
        return;
    }
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
        connect(m_effect, &QSoundEffect::playingChanged, this, [this] {
            if (m_effect->isPlaying() && m_outcome == Outcome::starting)
                m_outcome = Outcome::started;
        });
        connect(m_effect, &QSoundEffect::statusChanged, this, [this] {
            if (m_effect->status() == QSoundEffect::Error && m_outcome == Outcome::starting)
                m_outcome = Outcome::failed;
        });
    }
    m_effect->stop();
    // The outcome and clock are set before the source and play calls, since the handlers ignore
    // signals that arrive in any other state.
    m_outcome = Outcome::starting;
    m_askedAt.start();
    const QUrl source = QUrl::fromLocalFile(resolvePath(filePath));
    // A tone played again is not loaded again; a new one plays as soon as it is loaded.
    if (m_effect->source() != source)
        m_effect->setSource(source);
    m_effect->setVolume(clampVolume(volume));
    m_effect->play();
}

void AudioPlaybackPlugin::stop()
{
    // Only a pending request returns to idle, so a sound stopped before it began does not later
    // time out as failed.
    if (m_outcome == Outcome::starting)
        m_outcome = Outcome::idle;
    if (m_effect)
        m_effect->stop();
}

AudioPlaybackService::Outcome AudioPlaybackPlugin::outcome() const
{
    // The timeout is worked out on reading and not stored: after 1600 ms this reports failed, yet
    // a sound that then begins still becomes started.
    if (m_outcome == Outcome::starting && m_askedAt.hasExpired(startBound.count()))
        return Outcome::failed;
    return m_outcome;
}

float AudioPlaybackPlugin::clampVolume(double volume)
{
    if (!(volume > 0.0)) // also not-a-number
        return 0.0f;
    if (volume > 1.0)
        return 1.0f;
    return static_cast<float>(volume);
}

QString AudioPlaybackPlugin::resolvePath(const QString& filePath)
{
    if (filePath.isEmpty() || QDir::isAbsolutePath(filePath))
        return filePath;
    // With the program in /opt/app, "sounds/a.wav" becomes "/opt/app/sounds/a.wav".
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(filePath));
}

} // namespace velmora
