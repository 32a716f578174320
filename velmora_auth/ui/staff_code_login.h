#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class LocaleController;

// The small form under the login screen's phone field for a user who can neither receive nor send
// the verification SMS: the platform's staff or the restaurant's agent reads out a 6-digit code on
// the phone, and the user types it here. Closed, it is one text button; pressing it opens the form
// (help, code field, submit button) for the life of the form. It only collects the code: a trimmed
// code of exactly 6 characters is handed to `onSubmit`, anything else is ignored without a message,
// and the field keeps its text whatever the sign-in's outcome.
class StaffCodeLogin : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(StaffCodeLogin)

public:
    using OnSubmit = std::function<void(const QString& code)>;

    static constexpr const char* linkKey = "staff-code-link";
    static constexpr const char* helpKey = "staff-code-help";
    static constexpr const char* fieldKey = "staff-code-field";
    static constexpr const char* submitKey = "staff-code-submit";
    static constexpr int codeLength = 6;

    // `locale` chooses the language of the texts and may be null (Arabic then); it must outlive the
    // form or be destroyed first.
    StaffCodeLogin(bool busy, OnSubmit onSubmit, LocaleController* locale, QWidget* parent = nullptr);
    ~StaffCodeLogin() override;

    bool isBusy() const { return m_busy; }
    // While a sign-in runs the link, the field and the button are disabled.
    void setBusy(bool busy);

    bool isOpen() const { return m_open; }
    QString code() const;

private:
    void open();
    void submit();
    void rebuild();

    QPointer<LocaleController> m_locale;
    OnSubmit m_onSubmit;
    bool m_busy;
    bool m_open{false};
    QPushButton* m_link{nullptr};
    QWidget* m_form{nullptr};
    QLabel* m_help{nullptr};
    QLabel* m_fieldLabel{nullptr};
    QLineEdit* m_field{nullptr};
    QPushButton* m_submit{nullptr};
};

} // namespace velmora
