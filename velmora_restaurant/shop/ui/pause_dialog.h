#pragma once

#include "velmora_restaurant/shop/domain/pause_reason.h"

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QPushButton;

namespace velmora {

class ChoiceChips;

// What the pause dialog answers.
struct PauseChoice
{
    int minutes{0};
    PauseReason reason{PauseReason::other};

    bool operator==(const PauseChoice&) const = default;
};

// "Pause orders": a duration among 15, 30 (chosen at first), 60 and 120 minutes and a reason, which
// must be chosen before "Pause now" can be pressed.
class PauseDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(PauseDialog)

public:
    static constexpr const char* testKey = "pause-dialog";
    static constexpr int initialMinutes = 30;

    PauseDialog(const QString& languageCode, QWidget* parent = nullptr);

    int minutes() const { return m_minutes; }
    std::optional<PauseReason> reason() const { return m_reason; }

private:
    int m_minutes{initialMinutes};
    std::optional<PauseReason> m_reason;
    ChoiceChips* m_durations{nullptr};
    ChoiceChips* m_reasons{nullptr};
    QPushButton* m_confirm{nullptr};
};

// Opens the pause dialog over `parent`; none when it is cancelled or closed.
QCoro::Task<std::optional<PauseChoice>> showPauseDialog(QWidget* parent, QString languageCode);

} // namespace velmora
