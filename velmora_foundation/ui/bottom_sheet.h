#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <optional>

class QVBoxLayout;

namespace velmora {

// A panel that rises from the bottom of the window it opens over, with a drag handle to make it
// taller or lower: a list or a detail shown over a screen without leaving it, such as a narrow
// window's side panel. Keyed `key` + "-sheet"; its handle `key` + "-handle".
class BottomSheet : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(BottomSheet)

public:
    // The tallest a sheet gets, as a share of its window's height.
    static constexpr double kMaxShare = 0.95;
    // The lowest a sheet gets, in pixels, when its window has the room.
    static constexpr int kMinHeight = 160;
    // The widest a sheet gets unless it asks otherwise; QWIDGETSIZE_MAX: across the whole window.
    static constexpr int kMaxWidth = 720;

    // `startShare` of the window's height at first; none: as tall as its content (its sizeHint()).
    BottomSheet(QWidget* context, const QString& languageCode, const QString& key, std::optional<double> startShare,
                int maxWidth = kMaxWidth);

    const QString& languageCode() const { return m_languageCode; }
    // Where the sheet's content goes, under the handle.
    QVBoxLayout* body() const { return m_body; }
    // Takes its place at the bottom of the window again (after its content changed).
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect windowArea() const;

    QString m_languageCode;
    QPointer<QWidget> m_window;
    std::optional<double> m_share;
    int m_maxWidth;
    QWidget* m_handle{nullptr};
    QVBoxLayout* m_body{nullptr};
    int m_dragFrom{-1};
    int m_heightFrom{0};
};

} // namespace velmora
