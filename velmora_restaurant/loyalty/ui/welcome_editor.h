#pragma once

#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_restaurant/loyalty/domain/invite_info.h"

#include <QDialog>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <array>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velmora {

class InviteController;

// The welcome message in Arabic (right to left), French and English, up to 300 characters each,
// opened with the saved message or, when none was ever saved, the platform's defaults. Save sends
// the languages written (null for the three defaults unchanged); all blank is refused in place with
// the help text under each field. "Restore default text" drops the restaurant's own message. The
// dialog accepts once the platform stored what was sent; a refusal keeps it open with every text
// typed and the error above the buttons.
class WelcomeEditor : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WelcomeEditor)

public:
    static constexpr const char* key = "invite-welcome-dialog";
    static constexpr const char* fieldKeyPrefix = "invite-welcome-";
    static constexpr const char* errorKey = "invite-welcome-error";
    static constexpr const char* saveKey = "invite-welcome-save";
    static constexpr const char* restoreKey = "invite-welcome-restore";
    static constexpr int maxLength = 300;

    // `controller` must outlive the dialog or tell it by being destroyed first.
    WelcomeEditor(InviteController& controller, const InviteInfo& info, const QString& language,
                  QWidget* parent = nullptr);
    ~WelcomeEditor() override;

    // The field of "ar", "fr" or "en".
    QPlainTextEdit* field(const QString& language) const;
    WelcomeTexts typed() const;

private:
    struct Field
    {
        QString language;
        QLabel* label{nullptr};
        QPlainTextEdit* edit{nullptr};
        QLabel* counter{nullptr};
        QLabel* error{nullptr};
    };

    void rebuild();
    void save();
    void restore();
    void keepWithinLimit(QPlainTextEdit* edit);
    QCoro::Task<> send(std::optional<WelcomeTexts> message);

    QPointer<InviteController> m_controller;
    WelcomeTexts m_defaults;
    QString m_language;
    DialogFrame m_frame;
    QLabel* m_help{nullptr};
    std::array<Field, 3> m_fields;
    QLabel* m_saveError{nullptr};
    QPushButton* m_restore{nullptr};
    // All three fields were blank at the last save: the help text shows under each field.
    bool m_emptyMark{false};
    bool m_sending{false};
    bool m_failed{false};
};

// Opens the editor over `parent` and, when it stored a message, says "Welcome message saved".
QCoro::Task<> showWelcomeEditor(QWidget* parent, QPointer<InviteController> controller, InviteInfo info,
                                QString language);

} // namespace velmora
