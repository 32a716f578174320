#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velmora {

// The one picture a widget shows, through the shared image loader. The address asked last wins:
// an answer for an earlier address, or one that arrives after cancel(), is dropped.
class ImageFetch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ImageFetch)

public:
    using Done = std::function<void(const QImage& image)>;

    // `done` gets the loaded picture, a null image when it cannot be had.
    ImageFetch(Done done, QObject* parent);

    // The picture at once when it is already decoded (then `done` is not called); otherwise starts
    // loading it and gives none.
    std::optional<QImage> fetch(const QString& address);
    // Drops an answer still on its way.
    void cancel() { ++m_generation; }

private:
    QCoro::Task<> load(QString address, quint64 generation);

    Done m_done;
    quint64 m_generation{0};
};

} // namespace velmora
