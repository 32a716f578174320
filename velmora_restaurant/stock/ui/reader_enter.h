#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

namespace velmora {

// The Enter of a field that a handheld barcode reader types into. The reader ends every code with
// Enter; left to the field, that key would go on to a shortcut of the window or the page around
// it. Here Enter, or the keypad's, ends at the field: it runs `onEnter` (which may do nothing) and
// nothing else hears it.
class ReaderEnter : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ReaderEnter)

public:
    static void install(QLineEdit* field, std::function<void()> onEnter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReaderEnter(QLineEdit* field, std::function<void()> onEnter);

    std::function<void()> m_onEnter;
};

} // namespace velmora
