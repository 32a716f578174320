#include "plugins/audio_playback_plugin.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QMediaPlayer>
#include <QUrl>

#include <memory>

namespace velmora {

AudioPlaybackPlugin::AudioPlaybackPlugin() = default;

AudioPlaybackPlugin::~AudioPlaybackPlugin()
{
    if (m_player)
        m_player->stop();
}

void AudioPlaybackPlugin::registerWithRegistrar(PluginRegistrar* registrar)
{
    if (registrar)
        registrar->registerService(std::make_unique<AudioPlaybackPlugin>());
}

void AudioPlaybackPlugin::play(const QString& filePath, double volume)
{
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
    }
    m_player->stop();
    m_output->setVolume(clampVolume(volume));
    m_player->setSource(QUrl::fromLocalFile(resolvePath(filePath)));
    m_player->play();
}

void AudioPlaybackPlugin::stop()
{
    if (m_player)
        m_player->stop();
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
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(filePath));
}

} // namespace velmora
