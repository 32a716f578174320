#pragma once

#include "plugins/audio_playback_service.h"

#include <QString>

#include <memory>

namespace velmora {

// The audio playback plug-in as registered: the player itself, with Qt Multimedia and the system's
// audio libraries, lives in a library of its own that is opened on the first sound, not at start-up.
// Until then nothing plays and nothing needs stopping. When the library cannot be opened every sound
// fails at once, as without an output device.
class LazyAudioPlayback : public AudioPlaybackService
{
public:
    // `libraryPath`: the player's library, with or without the system's prefix and suffix.
    explicit LazyAudioPlayback(QString libraryPath);
    ~LazyAudioPlayback() override;
    LazyAudioPlayback(const LazyAudioPlayback&) = delete;
    LazyAudioPlayback& operator=(const LazyAudioPlayback&) = delete;

    // Registers the plug-in with the library beside the program.
    static void registerWithRegistrar(PluginRegistrar* registrar);

    void play(const QString& filePath, double volume) override;
    void stop() override;
    Outcome outcome() const override;

    // Whether the player's library has been opened (by the first sound).
    bool isLoaded() const { return m_player != nullptr; }

private:
    QString m_libraryPath;
    std::unique_ptr<AudioPlaybackService> m_player;
    bool m_unavailable{false};
};

} // namespace velmora
