#pragma once

#include <QPointer>
#include <QWidget>

namespace velmora {

class LocaleController;

// A small dot telling whether the platform answers: filled in the success colour while online,
// outlined in the error colour while offline, with the tooltip "Connected" or "Offline".
class ConnectionDotInline : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ConnectionDotInline)

public:
    static constexpr const char* testKey = "connection-indicator";

    // `locale` may be null (Arabic) and must outlive the dot or be destroyed first.
    ConnectionDotInline(bool online, LocaleController* locale, QWidget* parent = nullptr);

    bool online() const { return m_online; }
    void setOnline(bool online);

    QSize sizeHint() const override { return {10, 10}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    bool m_online;
    QPointer<LocaleController> m_locale;
};

} // namespace velmora
