#pragma once

#include "velmora_foundation/ui/page_rest.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QPainter;

namespace velmora {

class ProgressSpinner;

// A picture from the platform at imageUrl(Env::apiUrl(), url): an absolute address or a path on
// the API server's host, loaded through the shared image loader (the address asked last wins). The
// picture keeps its own size when it fits and is scaled down to fit otherwise, centred; while it
// loads the area is filled with `surfaceLow` with a small spinner. It comes in two forms:
// - a fixed box, `width` (or `size`) wide and `size` high, with rounded corners: a picture that
//   cannot be loaded, or has no address, shows an outlined picture icon in `textMuted` on
//   `surfaceLow`, never an error text, and is not tried again;
// - standing back for another view: with no address it simply shows `fallback`, without asking the
//   network, and `fallback` stands in when the picture cannot be loaded; the parent lays it out.
// On a page that rests (PageRest) it keeps only what it painted, and reads the picture again when its
// size changes.
class NetImage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(NetImage)

public:
    enum class State { fallback, loading, loaded, failed };

    NetImage(const QString& url, qreal size, qreal radius, std::optional<qreal> width = std::nullopt,
             QWidget* parent = nullptr);
    // Takes ownership of `fallback`.
    NetImage(const std::optional<QString>& url, QWidget* fallback, QWidget* parent = nullptr);

    const QString& url() const { return m_url; }
    // Another address loads that picture; the same address changes nothing.
    void setUrl(const QString& url);
    // The absolute address loaded.
    QString address() const;
    State state() const { return m_state; }
    QWidget* fallback() const { return m_fallback; }
    // The picture shown once loaded; null while its page rests.
    const QImage& image() const { return m_image; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    NetImage(QString url, std::optional<QSizeF> box, qreal radius, QWidget* fallback, QWidget* parent);

    void startLoading();
    QCoro::Task<> load(QString address, quint64 generation);
    void setState(State state);
    void place();
    QRectF box() const;
    // Clips to the fixed box's rounded corners.
    void clipToBox(QPainter& painter) const;
    void paintPicture(QPainter& painter) const;

    QString m_url;
    // The fixed box, or none when the image stands back for `m_fallback`.
    std::optional<QSizeF> m_box;
    qreal m_radius{0};
    QPointer<QWidget> m_fallback;
    State m_state{State::loading};
    QImage m_image;
    // The size of the picture loaded, kept while it rests.
    QSize m_pictureSize;
    // What was painted when the page rested.
    RestedPicture m_rested;
    quint64 m_generation{0};
    ProgressSpinner* m_spinner{nullptr};
};

} // namespace velmora
