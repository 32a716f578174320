#pragma once

#include "tests/support/memory_alert_memory.h"
#include "velmora_foundation/core/platform/alert_tone.h"
#include "velmora_restaurant/orders/data/alert_platform.h"

#include <QList>
#include <QString>

#include <memory>

namespace velmora::test {

// The alert platform of screen tests: tones are recorded instead of played, notifications are
// recorded instead of shown, the wake lock does nothing, and the memory lives in memory.
class QuietAlertPlatform
{
public:
    struct Sound final : AlertSound
    {
        QList<AlertTone> played;
        // The volume of each tone played, in the same order.
        QList<double> volumes;
        bool play(AlertTone tone, double volume) override
        {
            played.append(tone);
            volumes.append(volume);
            return true;
        }
        void stop() override {}
        QCoro::Task<bool> unlock() override { co_return true; }
        void setNewOrderTone(NewOrderTone) override {}
    };
    struct Notifier final : BrowserNotifier
    {
        QList<std::pair<QString, QString>> shown;
        QString permission() const override { return QStringLiteral("granted"); }
        bool canRequestPermission() const override { return false; }
        QString requestPermission() override { return permission(); }
        void show(const QString& title, const QString& body) override { shown.append({title, body}); }
    };
    struct WakeLock final : ScreenWakeLock
    {
        void enable() override {}
        void disable() override {}
    };
    using Memory = MemoryAlertMemory;

    QuietAlertPlatform()
    {
        auto sound = std::make_unique<Sound>();
        auto notifier = std::make_unique<Notifier>();
        m_sound = sound.get();
        m_notifier = notifier.get();
        m_platform = std::make_unique<AlertPlatform>(std::move(sound), std::move(notifier),
                                                     std::make_unique<WakeLock>(), m_memory);
    }

    AlertPlatform& platform() { return *m_platform; }
    Sound& sound() { return *m_sound; }
    Notifier& notifier() { return *m_notifier; }
    Memory& memory() { return m_memory; }

private:
    Memory m_memory;
    Sound* m_sound{nullptr};
    Notifier* m_notifier{nullptr};
    std::unique_ptr<AlertPlatform> m_platform;
};

} // namespace velmora::test
