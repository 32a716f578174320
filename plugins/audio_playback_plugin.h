#pragma once

#include "plugins/audio_playback_service.h"

#include <QElapsedTimer>
#include <QObject>

class QSoundEffect;

namespace velmora {

// Plays the program's short sound files (uncompressed WAV tones) through Qt Multimedia's sound
// effect, which writes straight to the audio output. Qt's media player is not used: on Linux it
// builds a GStreamer pipeline and crashes in its constructor when GStreamer's plug-ins are missing.
// The effect is made on the first sound, so a run that never plays anything never opens the audio
// system. It lives in the audio player's own library, opened on the first sound (LazyAudioPlayback).
class AudioPlaybackPlugin : public QObject, public AudioPlaybackService
{
    Q_OBJECT
    Q_DISABLE_COPY(AudioPlaybackPlugin)

public:
    AudioPlaybackPlugin();
    ~AudioPlaybackPlugin() override;

    // Relative paths are taken from the program's folder, where the sounds are shipped.
    void play(const QString& filePath, double volume) override;
    void stop() override;
    // Failed at once without an output device, when the effect reports an error, or when the
    // sound has not begun within startBound.
    Outcome outcome() const override;

    // The volume actually used: 0 to 1, anything else (including not-a-number) clamped.
    static float clampVolume(double volume);
    static QString resolvePath(const QString& filePath);

private:
    QSoundEffect* m_effect{nullptr};
    Outcome m_outcome{Outcome::idle};
    QElapsedTimer m_askedAt;
};

} // namespace velmora
