#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ImageFetch;

class ProgressSpinner;

// A fixed-size picture from the platform with rounded corners: `width` (or `size`) wide and `size`
// high. `url` is the address the platform gives, absolute or a path on the API server's host
// (imageUrl() with Env::apiUrl()). The picture keeps its own size when it fits and is scaled down
// to fit otherwise, centred. While it loads the box is filled with `surfaceLow` with a small
// spinner; a picture that cannot be loaded shows an outlined picture icon in `textMuted` on
// `surfaceLow`, never an error text, and is not tried again.
class NetImage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(NetImage)

public:
    enum class State { loading, loaded, failed };

    NetImage(const QString& url, qreal size, qreal radius, std::optional<qreal> width = std::nullopt,
             QWidget* parent = nullptr);

    const QString& url() const { return m_url; }
    // Another address loads that picture; the same address changes nothing.
    void setUrl(const QString& url);
    // The absolute address loaded.
    QString address() const;
    State state() const { return m_state; }
    // The picture shown once loaded.
    const QImage& image() const { return m_image; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void startLoading();
    void setState(State state);

    QString m_url;
    QSizeF m_box;
    qreal m_radius;
    State m_state{State::loading};
    QImage m_image;
    ImageFetch* m_fetch{nullptr};
    ProgressSpinner* m_spinner{nullptr};
};

} // namespace velmora
