#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"

#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QEvent>
#include <QHBoxLayout>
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
// The frame's margins on each side of the content.
constexpr int kFrameSides = 48;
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
        if (!m_shell->isBusy())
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
                               Options options)
    : QDialog(context ? context->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      m_languageCode{languageCode}, m_options{options}, m_below{context ? context->window() : nullptr},
      m_confirmText{confirmLabel}
{
    setObjectName(keyPrefix + QStringLiteral("-dialog"));
    setWindowTitle(title);
    auto* box = new DialogBox(this);
    m_box = box;
    m_box->setObjectName(keyPrefix + QStringLiteral("-box"));
    const DialogFrame frame =
        DialogFrame::build(m_box, languageCode, title, cancelLabel, confirmLabel, keyPrefix,
                           {.contentWidth = options.maxWidth, .confirmAccepts = false, .confirmKey = {}});
    m_box->setMinimumWidth(kMinContentWidth + kFrameSides);
    m_box->setMaximumWidth(options.maxWidth + kFrameSides);
    m_content = frame.content;
    // The content scrolls inside the window it covers, however low that window is.
    if (auto* scroll = m_box->findChild<QScrollArea*>())
        scroll->setMinimumHeight(kMinScrollHeight);
    m_cancel = frame.cancel;
    m_confirm = frame.confirm;
    m_actionRow = frame.actionRow;
    m_confirm->setMinimumHeight(kConfirmMinHeight);
    if (options.confirmAccepts)
        connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    // Back and Escape inside the box are the dialog's own.
    connect(m_box, &QDialog::finished, this, &QDialog::done);

    // The ring that stands for the text while a request runs.
    auto* inButton = new QHBoxLayout(m_confirm);
    inButton->setContentsMargins(0, 0, 0, 0);
    m_spinner = new ProgressSpinner(18, 2, m_confirm);
    m_spinner->setObjectName(keyPrefix + QStringLiteral("-busy"));
    inButton->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_spinner->hide();

    auto* cover = new QVBoxLayout(this);
    cover->setContentsMargins(kInsetX, kInsetY, kInsetX, kInsetY);
    cover->addWidget(m_box, 0, Qt::AlignCenter);
    setLayoutDirection(m_box->layoutDirection());
    if (m_below)
        m_below->installEventFilter(this);
}

QPushButton* PosDialogShell::addLeadingAction(const QString& key, const QString& text)
{
    auto* button = new VmTextButton(text, m_box);
    button->setObjectName(key);
    button->setAutoDefault(false);
    // After the stretch that pushes the actions to the end of the row.
    m_actionRow->insertWidget(1, button);
    return button;
}

void PosDialogShell::setConfirmLabel(const QString& text)
{
    m_confirmText = text;
    if (!m_busy)
        m_confirm->setText(text);
}

void PosDialogShell::setConfirmDestructive()
{
    const VmColors& colors = vm(this);
    m_confirm->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: %2; }"
                       "QPushButton:disabled { background-color: %3; color: %4; }")
            .arg(colors.error.name(), colors.onError.name(), colors.surfaceHigh.name(), colors.textMuted.name()));
}

void PosDialogShell::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy) {
        // The button keeps its width without its text.
        m_confirm->setMinimumWidth(m_confirm->width());
        m_confirm->setText(QString());
    } else {
        m_confirm->setMinimumWidth(0);
        m_confirm->setText(m_confirmText);
    }
    m_confirm->setEnabled(!busy);
    m_spinner->setVisible(busy);
    if (m_cancel)
        m_cancel->setEnabled(!busy);
}

void PosDialogShell::reject()
{
    if (!m_busy)
        QDialog::reject();
}

void PosDialogShell::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // Enter presses the confirming button alone: a button that once had the focus stays the
        // box's default otherwise (the box is no window, so Qt never takes that back) and Enter in
        // a field would press Back.
        for (QPushButton* button : m_box->findChildren<QPushButton*>()) {
            if (button != m_confirm)
                button->setAutoDefault(false);
        }
        cover();
    }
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
    if (m_options.closesOnTapOutside && !m_box->geometry().contains(event->position().toPoint()))
        reject();
    event->accept();
}

bool PosDialogShell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_below && isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // The window below has its new layout on the next turn of the loop.
        QTimer::singleShot(0, this, &PosDialogShell::cover);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora
