#include "plugins/lazy_audio_playback.h"

#include "plugins/audio_playback_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <cstdio>
#include <utility>

namespace velmora {

LazyAudioPlayback::LazyAudioPlayback(QString libraryPath) : m_libraryPath{std::move(libraryPath)} {}

// The library is never unloaded: the player's code lives there until the player is gone, and Qt
// Multimedia keeps state of its own for the rest of the run.
LazyAudioPlayback::~LazyAudioPlayback() = default;

void LazyAudioPlayback::registerWithRegistrar(PluginRegistrar* registrar)
{
    if (!registrar)
        return;
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(audio_playback_module::libraryName));
    registrar->registerService(std::make_unique<LazyAudioPlayback>(path));
}

void LazyAudioPlayback::play(const QString& filePath, double volume)
{
    if (!m_player && !m_unavailable) {
        QLibrary library(m_libraryPath);
        using Create = void* (*)();
        const auto create = reinterpret_cast<Create>(library.resolve(audio_playback_module::createEntry));
        if (create)
            m_player.reset(static_cast<AudioPlaybackService*>(create()));
        if (!m_player) {
            // Said once; every later sound fails quietly the same way.
            m_unavailable = true;
            const QByteArray why = QStringLiteral("[audio] cannot open the player's library \"%1\": %2\n")
                                       .arg(m_libraryPath, library.errorString())
                                       .toUtf8();
            std::fwrite(why.constData(), 1, static_cast<size_t>(why.size()), stderr);
        }
    }
    if (m_player)
        m_player->play(filePath, volume);
}

void LazyAudioPlayback::stop()
{
    if (m_player)
        m_player->stop();
}

AudioPlaybackService::Outcome LazyAudioPlayback::outcome() const
{
    if (m_player)
        return m_player->outcome();
    return m_unavailable ? Outcome::failed : Outcome::idle;
}

} // namespace velmora
