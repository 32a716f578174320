#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace velmora {

class AuthController;
class LocaleController;
class RestaurantSelection;

// The signed-in home until the restaurant's home screen exists: who is signed in, the restaurant
// being worked on, and sign-out.
class HomePlaceholder : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HomePlaceholder)

public:
    HomePlaceholder(AuthController& auth, LocaleController& locale, const RestaurantSelection& selection,
                    QWidget* parent = nullptr);

private:
    void rebuild();

    AuthController& m_auth;
    LocaleController& m_locale;
    const RestaurantSelection& m_selection;
    QLabel* m_title{nullptr};
    QLabel* m_who{nullptr};
    QPushButton* m_logout{nullptr};
};

} // namespace velmora
