/*
 * Builds a page as a fixed-height bar above one replaceable body, and sends back and the closing
 * of its own window through the same guard. The back button and Escape end in goBack(), which
 * hands the pop to leaveThen(); closing the window refuses the first close event and closes again
 * once the guard runs the action. The guard gets its question from the virtual leaveQuestion(), so
 * a derived page decides when there is something to lose. restyle() runs at construction and again
 * on a palette or direction change, which keeps the arrow and background in step with the theme.
 */
#include "velmora_foundation/ui/titled_page.h"

#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

// The guard gets a function, not an answer: leaveQuestion() is then called when it is needed, on
// the finished object, and reaches the derived page's override.
TitledPage::TitledPage(QWidget* body, QWidget* parent)
    : QWidget{parent}, m_leave{new LeaveGuard(
                           this, [this] { return leaveQuestion(); }, QStringLiteral("[pages]"))}
{
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_bar = new VmAppBar(this);
    m_bar->setFixedHeight(56);
    auto* bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(8, 0, 16, 0);
    bar->setSpacing(8);
    m_back = new VmTextToolButton(m_bar);
    m_back->setObjectName(QString::fromLatin1(backKey));
    m_back->setAutoRaise(true);
    m_back->setIconSize(QSize(24, 24));
    m_back->setCursor(Qt::PointingHandCursor);
    connect(m_back, &QToolButton::clicked, this, &TitledPage::goBack);
    m_title = new VmAppBarTitle(m_bar);
    m_title->setObjectName(QString::fromLatin1(titleKey));
    bar->addWidget(m_back);
    bar->addWidget(m_title, 1);
    layout->addWidget(m_bar);
    setBody(body);
    restyle();
    // Escape goes back like the back button, while the page is the one shown in its window (a
    // dialog over it keeps its own Escape).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    // isVisibleTo(this) asks whether the button is hidden within the page, so a page that called
    // setBackVisible(false) does not leave on Escape either.
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_back->isVisibleTo(this) && m_back->isEnabled())
            goBack();
    });
}

void TitledPage::setBody(QWidget* body)
{
    // The old body is deleted before the new one is stored, so `body` must be a different widget
    // from the one held.
    delete m_body;
    m_body = body;
    if (body) {
        body->setParent(this);
        static_cast<QVBoxLayout*>(layout())->addWidget(body, 1);
    }
}

QVBoxLayout* TitledPage::setScrollingColumn(int maxWidth)
{
    auto* content = new QWidget;
    content->setMaximumWidth(maxWidth);
    auto* column = new QVBoxLayout{content};
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(16);
    auto* centre = new QWidget;
    auto* centreRow = new QHBoxLayout{centre};
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->addStretch(1);
    // The content takes 100 of 102 parts of the width until it reaches `maxWidth`; the two
    // stretches then share the rest. With a maximum of 720, a row 1000 wide leaves 140 on each
    // side.
    centreRow->addWidget(content, 100);
    centreRow->addStretch(1);
    auto* scroll = fittedScroll(nullptr, Qt::ScrollBarAsNeeded);
    scroll->setWidget(centre);
    setBody(scroll);
    // The column belongs to the content widget, so the pointer is good until the next setBody()
    // deletes that body.
    return column;
}

void TitledPage::setTitle(const QString& title)
{
    m_title->setText(title);
    setWindowTitle(title);
}

QString TitledPage::title() const
{
    return m_title->text();
}

void TitledPage::setBackVisible(bool visible)
{
    m_back->setVisible(visible);
}

void TitledPage::setBackText(const QString& text)
{
    m_back->setToolTip(text);
    m_back->setAccessibleName(text);
}

void TitledPage::setKeys(const QString& backKey, const QString& titleKey)
{
    m_back->setObjectName(backKey);
    m_title->setObjectName(titleKey);
}

void TitledPage::goBack()
{
    leaveThen([this] { Navigator::pop(this); });
}

bool TitledPage::holdsWork() const
{
    return m_leave->holdsWork();
}

bool TitledPage::leaveThen(std::function<void()> leave)
{
    return m_leave->leaveThen(std::move(leave));
}

void TitledPage::closeEvent(QCloseEvent* event)
{
    // Inside another widget, or with nothing to lose, the close goes ahead as usual.
    if (!isWindow() || !holdsWork()) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    // Closed again after the answer, once this close is over.
    leaveThen([this] { QTimer::singleShot(0, this, &QWidget::close); });
}

void TitledPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        restyle();
}

void TitledPage::restyle()
{
    // The arrow points back: to the left, or to the right in right-to-left languages.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_back->setIcon(Icons::icon(IconName::chevron, vm(this).text, rtl ? Qt::LeftToRight : Qt::RightToLeft));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, vm(this).surface);
    // This runs from a palette change and causes one itself, so the colours it sets must not
    // depend on the palette being replaced.
    setPalette(palette);
}

} // namespace velmora
