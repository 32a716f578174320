#pragma once

#include "velmora_foundation/core/platform/new_order_tone.h"

#include <QList>
#include <QPointer>

#include "velmora_foundation/ui/titled_page.h"

#include <qcoro/qcorotask.h>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace velmora {

class AlertController;
class LocaleController;

// How the application rings for new orders: volume, the new-order tone, how often the loud ring
// repeats and quiet hours. Every change goes straight to the alert controller's settings, which
// store it; the next ring already uses it. The page follows the controller and its settings.
class AlertSettingsPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(AlertSettingsPage)

public:
    // Test keys; a tone's chip is toneKeyPrefix + the tone's name, a repeat chip repeatKeyPrefix +
    // the seconds.
    static constexpr const char* volumeKey = "alerts-volume";
    static constexpr const char* volumeValueKey = "alerts-volume-value";
    static constexpr const char* testKey = "alerts-test";
    static constexpr const char* soundOffKey = "alerts-sound-off";
    static constexpr const char* toneKeyPrefix = "alerts-tone-";
    static constexpr const char* repeatKeyPrefix = "alerts-repeat-";
    static constexpr const char* quietKey = "alerts-quiet";
    static constexpr const char* quietFromKey = "alerts-quiet-from";
    static constexpr const char* quietToKey = "alerts-quiet-to";
    static constexpr const char* quietWarningKey = "alerts-quiet-warning";
    // The slider's five positions: 0.2, 0.4, 0.6, 0.8 and 1.0.
    static constexpr int volumeSteps = 4;

    // `alerts` must outlive the page or be destroyed first; `locale` chooses the language (null:
    // Arabic).
    AlertSettingsPage(AlertController& alerts, LocaleController* locale, QWidget* parent = nullptr);
    ~AlertSettingsPage() override;

private:
    enum class Bound { from, to };

    QString language() const;
    void rebuild();
    void pickTime(Bound bound);
    static QCoro::Task<> runPickTime(QPointer<AlertSettingsPage> self, Bound bound);

    QPointer<AlertController> m_alerts;
    QPointer<LocaleController> m_locale;

    QList<QLabel*> m_headings;
    QList<QLabel*> m_hints;
    QSlider* m_volume{nullptr};
    QLabel* m_volumeValue{nullptr};
    QPushButton* m_test{nullptr};
    QList<QPushButton*> m_tones;
    QList<QPushButton*> m_repeats;
    QCheckBox* m_quiet{nullptr};
    QLabel* m_quietSubtitle{nullptr};
    QWidget* m_quietTimes{nullptr};
    QPushButton* m_quietFrom{nullptr};
    QPushButton* m_quietTo{nullptr};
    QLabel* m_warning{nullptr};
    // Shown while sound is off: the last sound, a test or a ring, could not be played.
    QLabel* m_soundOff{nullptr};
};

} // namespace velmora
