#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ImageFetch;

class ProgressSpinner;

// A picture from the platform that stands back for another view: with no address (none or empty)
// it simply shows `fallback`, without asking the network; otherwise the picture at
// imageUrl(Env::apiUrl(), url), laid out by the parent (its own size when it fits, scaled down
// otherwise, centred). While it loads the area is filled with `surfaceLow` with a small spinner;
// when it cannot be loaded, `fallback` is shown instead.
class NetPhoto : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(NetPhoto)

public:
    enum class State { fallback, loading, loaded, failed };

    // Takes ownership of `fallback`.
    NetPhoto(const std::optional<QString>& url, QWidget* fallback, QWidget* parent = nullptr);

    const std::optional<QString>& url() const { return m_url; }
    // Another address loads that picture; the same address changes nothing.
    void setUrl(const std::optional<QString>& url);
    State state() const { return m_state; }
    QWidget* fallback() const { return m_fallback; }
    const QImage& image() const { return m_image; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void startLoading();
    void setState(State state);
    void place();

    std::optional<QString> m_url;
    QPointer<QWidget> m_fallback;
    State m_state{State::fallback};
    QImage m_image;
    ImageFetch* m_fetch{nullptr};
    ProgressSpinner* m_spinner{nullptr};
};

} // namespace velmora
