#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace velmora {

class ConnectionController;
class LocaleController;

// The full-width strip the home shows while the platform cannot be reached: a wifi-off icon and
// one bold sentence in the theme's `onError` on `error`. It follows the connection controller by
// itself, shown while offline and hidden otherwise, and rebuilds its text on a language change.
class OfflineBanner : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OfflineBanner)

public:
    // Test key of the strip.
    static constexpr const char* testKey = "offline-banner";

    // `connection` and `locale` may be null (always shown, Arabic); each must outlive the banner or
    // be destroyed first.
    OfflineBanner(ConnectionController* connection, LocaleController* locale, QWidget* parent = nullptr);

    // The sentence in the current language.
    QString text() const { return m_text; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void followConnection();
    QRect textRect(int width) const;

    QPointer<ConnectionController> m_connection;
    QPointer<LocaleController> m_locale;
    QString m_text;
};

} // namespace velmora
