// The wheel over a control that changes its value on it: without the focus the form around it
// scrolls and the value stays; with the focus the control takes the wheel.
#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/focused_wheel.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <optional>

using namespace velmora;

namespace {

using MakeControl = std::function<QWidget*()>;

// The control's value, whatever its kind.
int valueOf(QWidget* control)
{
    if (auto* box = qobject_cast<QComboBox*>(control))
        return box->currentIndex();
    return static_cast<QSlider*>(control)->value();
}

// One notch of the wheel, turned towards the user, over `at` in `control` (its middle by default).
void turn(QWidget* control, std::optional<QPointF> where = std::nullopt)
{
    const QPointF at = where.value_or(QPointF(control->width() / 2.0, control->height() / 2.0));
    QWheelEvent wheel(at, control->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &wheel);
}

} // namespace

Q_DECLARE_METATYPE(MakeControl)

class FocusedWheelTest : public QObject
{
    Q_OBJECT

private slots:
    void theFormScrollsUntilTheControlHasFocus_data()
    {
        QTest::addColumn<MakeControl>("make");
        QTest::newRow("drop-down") << MakeControl([] {
            auto* box = new ChoiceBox;
            box->addItems({"Hot kitchen", "Cold & salads", "Drinks"});
            return box;
        });
        QTest::newRow("slider") << MakeControl([] {
            auto* slider = new QSlider(Qt::Horizontal);
            slider->setRange(0, 10);
            slider->setValue(5);
            FocusedWheel::install(slider);
            return slider;
        });
    }
    void theFormScrollsUntilTheControlHasFocus()
    {
        QFETCH(MakeControl, make);
        QScrollArea area;
        auto* form = new QWidget;
        auto* column = new QVBoxLayout(form);
        // The field the user typed in last has the focus.
        auto* field = new QLineEdit;
        column->addWidget(field);
        column->addSpacing(300);
        QWidget* control = make();
        column->addWidget(control);
        column->addSpacing(900);
        area.setWidget(form);
        area.resize(400, 400);
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // The wheel never gives it the focus.
        QCOMPARE(control->focusPolicy(), Qt::StrongFocus);

        QScrollBar* bar = area.verticalScrollBar();
        const int value = valueOf(control);
        turn(control);
        QCOMPARE(valueOf(control), value);
        QVERIFY(bar->value() > 0);

        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus());
        const int scrolled = bar->value();
        turn(control);
        QVERIFY(valueOf(control) != value);
        QCOMPARE(bar->value(), scrolled);
    }

    // A choice just made keeps the focus in the control; the wheel that then scrolls the form on
    // passes over it when it slides under the pointer, as over any other part of the form.
    void aWheelScrollingTheFormPassesOverTheFocusedControl_data() { theFormScrollsUntilTheControlHasFocus_data(); }
    void aWheelScrollingTheFormPassesOverTheFocusedControl()
    {
        QFETCH(MakeControl, make);
        QScrollArea area;
        auto* form = new QWidget;
        auto* column = new QVBoxLayout(form);
        column->addSpacing(300);
        QWidget* control = make();
        column->addWidget(control);
        column->addSpacing(900);
        area.setWidget(form);
        area.resize(400, 400);
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        control->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(control->hasFocus());

        const int value = valueOf(control);
        QScrollBar* bar = area.verticalScrollBar();
        turn(area.viewport(), QPointF(20, 20));
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        for (int notch = 0; notch < 2; ++notch)
            turn(control);
        QCOMPARE(valueOf(control), value);
        QVERIFY(bar->value() > scrolled);
    }
};

QTEST_MAIN(FocusedWheelTest)
#include "focused_wheel_test.moc"
