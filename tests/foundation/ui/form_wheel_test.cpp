// The wheel over a control that would change its value on it, with the program's theme in force:
// the form around it scrolls and the value stays, whether the control has the focus or not. An
// open drop-down list scrolls itself.
#include "tests/support/screen_kit.h"
#include "velmora_foundation/ui/choice_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QDial>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::test;

namespace {

using MakeControl = std::function<QWidget*()>;

// The control's value, whatever its kind, as text.
QString valueOf(QWidget* control)
{
    if (auto* box = qobject_cast<QComboBox*>(control))
        return box->currentText();
    if (auto* slider = qobject_cast<QAbstractSlider*>(control))
        return QString::number(slider->value());
    return static_cast<QAbstractSpinBox*>(control)->text();
}

template <class Box> QWidget* comboBox()
{
    auto* box = new Box;
    box->addItems({"Hot kitchen", "Cold & salads", "Drinks"});
    return box;
}

template <class Slider> QWidget* slider()
{
    auto* slider = new Slider;
    slider->setRange(0, 10);
    slider->setValue(5);
    return slider;
}

template <class Spin> QWidget* spinBox()
{
    auto* spin = new Spin;
    spin->setRange(0, 100);
    spin->setValue(50);
    return spin;
}

// A form taller than its scroll area: a field at the top, the control further down.
struct Form
{
    ThemedScreen themed;
    QScrollArea area;
    QLineEdit* field{nullptr};
    QWidget* control{nullptr};

    explicit Form(const MakeControl& make)
    {
        auto* form = new QWidget;
        auto* column = new QVBoxLayout(form);
        field = new QLineEdit;
        column->addWidget(field);
        column->addSpacing(300);
        control = make();
        column->addWidget(control);
        column->addSpacing(900);
        area.setWidget(form);
        area.resize(400, 400);
        area.show();
        area.activateWindow();
    }
    QScrollBar* bar() const { return area.verticalScrollBar(); }
};

} // namespace

Q_DECLARE_METATYPE(MakeControl)

class FormWheelTest : public QObject
{
    Q_OBJECT

private slots:
    void theFormScrollsAndTheValueStays_data()
    {
        QTest::addColumn<MakeControl>("make");
        QTest::addColumn<bool>("focused");
        const QList<std::pair<const char*, MakeControl>> controls{
            {"drop-down", comboBox<ChoiceBox>},
            {"plain drop-down", comboBox<QComboBox>},
            {"slider", slider<QSlider>},
            {"dial", slider<QDial>},
            {"spin box", spinBox<QSpinBox>},
            {"decimal spin box", spinBox<QDoubleSpinBox>},
            {"date", [] { return new QDateEdit(QDate(2026, 3, 29)); }},
            {"time", [] { return new QTimeEdit(QTime(12, 30)); }},
        };
        for (const auto& [name, make] : controls) {
            QTest::addRow("%s, focus elsewhere", name) << make << false;
            // Just chosen from, clicked or typed in: it keeps the focus.
            QTest::addRow("%s, focused", name) << make << true;
        }
    }
    void theFormScrollsAndTheValueStays()
    {
        QFETCH(MakeControl, make);
        QFETCH(bool, focused);
        Form form(make);
        QVERIFY(QTest::qWaitForWindowActive(&form.area));
        QWidget* focus = focused ? form.control : form.field;
        focus->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(focus->hasFocus());
        // The wheel gives it no focus either.
        QVERIFY(form.control->focusPolicy() != Qt::WheelFocus);

        const QString value = valueOf(form.control);
        int scrolled = form.bar()->value();
        for (int notch = 0; notch < 3; ++notch) {
            turnWheel(form.control);
            QCOMPARE(valueOf(form.control), value);
            QVERIFY(form.bar()->value() > scrolled);
            scrolled = form.bar()->value();
        }
        QVERIFY(focus->hasFocus());
    }

    // The list of a drop-down, once opened, is what the wheel scrolls: the choice and the form stay.
    void anOpenListScrollsItself()
    {
        Form form([] {
            auto* box = new ChoiceBox;
            for (int row = 0; row < 60; ++row)
                box->addItem(QStringLiteral("Material %1").arg(row));
            return box;
        });
        QVERIFY(QTest::qWaitForWindowActive(&form.area));
        auto* box = static_cast<QComboBox*>(form.control);
        box->showPopup();
        QTRY_VERIFY(box->view()->isVisible());
        QScrollBar* listBar = box->view()->verticalScrollBar();
        QVERIFY(listBar->maximum() > 0);
        const int listAt = listBar->value();
        const int formAt = form.bar()->value();
        turnWheel(box->view()->viewport());
        QVERIFY(listBar->value() > listAt);
        QCOMPARE(form.bar()->value(), formAt);
        QCOMPARE(box->currentIndex(), 0);
        box->hidePopup();
    }
};

QTEST_MAIN(FormWheelTest)
#include "form_wheel_test.moc"
