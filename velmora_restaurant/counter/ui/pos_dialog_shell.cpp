#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"

#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Between the box and the edges of the window it covers.
constexpr int kInsetX = 40;
constexpr int kInsetY = 24;
constexpr int kBoxRadius = 24;
// The least of the content shown when the window is low.
constexpr int kMinScrollHeight = 64;
// How dark the window below gets.
constexpr int kDimAlpha = 138;

// The box of the dialog: the program's dialog frame laid out in a child of the covering window.
// Its cancelling button and Escape reject it, which the shell passes on as its own answer.
class DialogBox : public QDialog
{
public:
    explicit DialogBox(PosDialogShell* shell) : QDialog(shell), m_shell{shell}
    {
        setWindowFlags(Qt::Widget);
        setAttribute(Qt::WA_StyledBackground, false);
    }

    void reject() override
    {
        if (!m_shell->frame().isBusy())
            QDialog::reject();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kBoxRadius, kBoxRadius);
        painter.fillPath(shape, vm(this).surface);
    }

private:
    PosDialogShell* m_shell;
};

} // namespace

PosDialogShell::PosDialogShell(QWidget* context, const QString& languageCode, const QString& title,
                               const QString& cancelLabel, const QString& confirmLabel, const QString& keyPrefix,
                               DialogFrameOptions frameOptions, bool closesOnTapOutside)
    : QDialog(context ? context->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      m_languageCode{languageCode}, m_closesOnTapOutside{closesOnTapOutside}, m_below{context ? context->window()
                                                                                              : nullptr}
{
    setObjectName(keyPrefix + QStringLiteral("-dialog"));
    setWindowTitle(title);
    auto* box = new DialogBox(this);
    m_box = box;
    m_box->setObjectName(keyPrefix + QStringLiteral("-box"));
    // The box's own accepting would only close the box: the shell accepts.
    const bool confirmAccepts = frameOptions.confirmAccepts;
    frameOptions.confirmAccepts = false;
    frameOptions.narrowestContentWidth = kMinContentWidth;
    frameOptions.confirmMinHeight = kConfirmMinHeight;
    m_frame = DialogFrame::build(m_box, languageCode, title, cancelLabel, confirmLabel, keyPrefix, frameOptions);
    // The content scrolls inside the window it covers, however low that window is.
    if (auto* scroll = m_box->findChild<QScrollArea*>())
        scroll->setMinimumHeight(kMinScrollHeight);
    if (confirmAccepts)
        connect(m_frame.confirm, &QPushButton::clicked, this, &QDialog::accept);
    // Back and Escape inside the box are the dialog's own.
    connect(m_box, &QDialog::finished, this, &QDialog::done);

    auto* cover = new QVBoxLayout(this);
    cover->setContentsMargins(kInsetX, kInsetY, kInsetX, kInsetY);
    cover->addWidget(m_box, 0, Qt::AlignCenter);
    setLayoutDirection(m_box->layoutDirection());
    if (m_below)
        m_below->installEventFilter(this);
}

void PosDialogShell::reject()
{
    if (!m_frame.isBusy())
        QDialog::reject();
}

void PosDialogShell::setVisible(bool visible)
{
    if (visible && !isVisible())
        cover();
    QDialog::setVisible(visible);
}

void PosDialogShell::cover()
{
    if (!m_below) {
        adjustSize();
        return;
    }
    setGeometry(m_below->geometry());
    m_belowPicture = m_below->grab();
    update();
}

void PosDialogShell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_belowPicture.isNull())
        painter.fillRect(rect(), vm(this).surface);
    else
        painter.drawPixmap(rect(), m_belowPicture);
    painter.fillRect(rect(), QColor(0, 0, 0, kDimAlpha));
}

void PosDialogShell::mousePressEvent(QMouseEvent* event)
{
    // Only a press beside the box reaches here: the box's own presses stop in it.
    if (m_closesOnTapOutside && !m_box->geometry().contains(event->position().toPoint()))
        reject();
    event->accept();
}

void PosDialogShell::coverLater()
{
    if (m_coverAsked)
        return;
    m_coverAsked = true;
    QTimer::singleShot(0, this, [this] {
        m_coverAsked = false;
        cover();
    });
}

bool PosDialogShell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_below || !isVisible())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    // A notice comes and goes as a child of the window: a picture taken before it went would keep
    // it painted behind the dialog long after the window lost it.
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        // The window below has its new layout and children's places on the next turn of the loop.
        coverLater();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora
