#include "velmora_foundation/ui/notice.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace velmora {

namespace {

struct TestHooks
{
    QString lastText;
    QString lastKey;
};

TestHooks& hooks()
{
    static TestHooks instance;
    return instance;
}

constexpr char kNoticeMark[] = "velmoraNotice";
constexpr int kMargin = 16;
constexpr int kMaxWidth = 560;

// The bar itself: a child of the window that keeps itself at the window's bottom centre.
class NoticeBar : public QWidget
{
public:
    NoticeBar(QWidget* window, const QString& text, const QString& key, std::optional<Notice::Action> action)
        : QWidget(window)
    {
        setObjectName(key.isEmpty() ? QStringLiteral("notice") : key);
        setProperty(kNoticeMark, true);
        setProperty("vmKind", "snackBar");
        setAttribute(Qt::WA_StyledBackground);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 10, 8, 10);
        auto* label = new QLabel(text, this);
        label->setObjectName(objectName() + QStringLiteral("-text"));
        label->setWordWrap(true);
        layout->addWidget(label, 1);
        if (action) {
            auto* button = new QPushButton(action->label, this);
            button->setObjectName(objectName() + QStringLiteral("-action"));
            button->setProperty("vmKind", "text");
            button->setStyleSheet(QStringLiteral("color: #ffd54f;"));
            QObject::connect(button, &QPushButton::clicked, this, [this, run = action->run] {
                // The bar goes first: the action may open a page or replace the window's content.
                hide();
                setProperty(kNoticeMark, false);
                deleteLater();
                if (run)
                    run();
            });
            layout->addWidget(button);
        }
        const bool stays = action && action->stays;
        if (stays) {
            auto* close = new QPushButton(QStringLiteral("✕"), this);
            close->setObjectName(objectName() + QStringLiteral("-close"));
            close->setProperty("vmKind", "text");
            close->setStyleSheet(QStringLiteral("color: #ffffff;"));
            QObject::connect(close, &QPushButton::clicked, this, [this] {
                hide();
                setProperty(kNoticeMark, false);
                deleteLater();
            });
            layout->addWidget(close);
        }
        window->installEventFilter(this);
        place();
        if (!stays)
            QTimer::singleShot(Notice::kShownMs, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    void place()
    {
        const QWidget* window = parentWidget();
        const int width = std::min(kMaxWidth, window->width() - 2 * kMargin);
        setFixedWidth(std::max(width, 120));
        adjustSize();
        move((window->width() - this->width()) / 2, window->height() - height() - kMargin);
        raise();
    }
};

} // namespace

void Notice::show(QWidget* anchor, const QString& text, const QString& key, std::optional<Action> action)
{
    hooks().lastText = text;
    hooks().lastKey = key;
    if (!anchor)
        return;
    QWidget* window = anchor->window();
    const QList<QWidget*> shown = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* previous : shown) {
        if (previous->property(kNoticeMark).toBool())
            delete previous;
    }
    auto* bar = new NoticeBar(window, text, key, std::move(action));
    bar->show();
}

QString Notice::lastText()
{
    return hooks().lastText;
}

QString Notice::lastKey()
{
    return hooks().lastKey;
}

void Notice::resetTestHooks()
{
    hooks() = {};
}

} // namespace velmora
