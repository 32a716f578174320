#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <optional>

class QVBoxLayout;

namespace velmora {

// The counter's sheets (open tabs, today's orders, held carts): a panel that rises from the
// bottom of the window it opens over, with a drag handle to make it taller or lower. Keyed
// `key` + "-sheet"; its handle `key` + "-handle".
class PosBottomSheet : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(PosBottomSheet)

public:
    // The tallest a sheet gets, as a share of its window's height.
    static constexpr double kMaxShare = 0.95;
    static constexpr int kMaxWidth = 720;

    // `startShare` of the window's height at first; none: as tall as its content.
    PosBottomSheet(QWidget* context, const QString& languageCode, const QString& key, std::optional<double> startShare);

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
    QWidget* m_handle{nullptr};
    QVBoxLayout* m_body{nullptr};
    int m_dragFrom{-1};
    int m_heightFrom{0};
};

} // namespace velmora
