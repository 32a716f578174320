#pragma once

#include "plugins/audio_playback_service.h"

#include <QObject>

class QAudioOutput;
class QMediaPlayer;

namespace velmora {

// Plays sound files through Qt Multimedia. The player is made on the first sound, so a run that
// never plays anything never opens the audio system.
class AudioPlaybackPlugin : public QObject, public AudioPlaybackService
{
    Q_OBJECT
    Q_DISABLE_COPY(AudioPlaybackPlugin)

public:
    AudioPlaybackPlugin();
    ~AudioPlaybackPlugin() override;

    static void registerWithRegistrar(PluginRegistrar* registrar);

    // Relative paths are taken from the program's folder, where the sounds are shipped.
    void play(const QString& filePath, double volume) override;
    void stop() override;

    // The volume actually used: 0 to 1, anything else (including not-a-number) clamped.
    static float clampVolume(double volume);
    static QString resolvePath(const QString& filePath);

private:
    QMediaPlayer* m_player{nullptr};
    QAudioOutput* m_output{nullptr};
};

} // namespace velmora
