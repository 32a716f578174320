#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;

namespace velmora {

// A clear cover over the window below an open dialog, for a dialog that a tap outside it leaves.
// It takes every press, wheel turn and key meant for that window, so the window stays as still as
// under Qt's modality (which would keep the press from reaching it), and a press on it calls
// `tapped`. It goes with the dialog, giving the window's focus back to where it was.
class OutsideTapCover : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OutsideTapCover)

public:
    // Over the window of `dialog`'s parent, which it needs.
    OutsideTapCover(QDialog* dialog, std::function<void()> tapped);
    ~OutsideTapCover() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The dialog closed: the window is the user's again.
    void leave();

    QPointer<QDialog> m_dialog;
    std::function<void()> m_tapped;
    QPointer<QWidget> m_focusBefore;
};

} // namespace velmora
