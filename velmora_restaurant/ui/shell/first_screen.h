#pragma once

#include <QWidget>

class QLabel;

namespace velmora {

class LocaleController;
class TokenStore;

// The first screen until sign-in exists: the program's name and whether a session is stored on
// this machine, with the language control.
class FirstScreen : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(FirstScreen)

public:
    FirstScreen(LocaleController& locale, const TokenStore& tokens, QWidget* parent = nullptr);

private:
    void rebuild();

    LocaleController& m_locale;
    const TokenStore& m_tokens;
    QLabel* m_title{nullptr};
    QLabel* m_session{nullptr};
};

} // namespace velmora
