#include "controls/extended_edit.h"
#include "controls/spin_button.h"
#include "controls/spin_edit.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

class SpinEditTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void upAndDownStepToWholeNumbers_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("up");
        QTest::addColumn<double>("down");
        QTest::newRow("2.5") << 2.5 << 3.0 << 2.0;
        QTest::newRow("2") << 2.0 << 3.0 << 1.0;
        QTest::newRow("-2.5") << -2.5 << -2.0 << -3.0;
        QTest::newRow("-2") << -2.0 << -1.0 << -3.0;
        QTest::newRow("0") << 0.0 << 1.0 << -1.0;
    }
    void upAndDownStepToWholeNumbers() {
        QFETCH(double, start);
        QFETCH(double, up);
        QFETCH(double, down);
        TtwkExtendedSpinEdit edit;
        edit.SetValue(start);
        edit.UpClick();
        QCOMPARE(edit.Value(), up);
        edit.SetValue(start);
        edit.DownClick();
        QCOMPARE(edit.Value(), down);
        edit.SetValue(start);
        QTest::keyClick(&edit, Qt::Key_Up);
        QCOMPARE(edit.Value(), up);
    }

    void equalBoundsMeanNoBoundsAndLeavingClampsTheShownValue() {
        TtwkExtendedSpinEdit free;
        free.SetValue(5000);
        QCOMPARE(free.Value(), 5000.0);

        QWidget window;
        auto* edit = new TtwkExtendedSpinEdit(&window);
        auto* other = new QLineEdit(&window);
        edit->SetMinValue(-360);
        edit->SetMaxValue(360);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit->setFocus();
        edit->selectAll(); // typing over the whole text, as after tabbing into the field
        QTest::keyClicks(edit, "500");
        other->setFocus();
        QCOMPARE(edit->text(), QStringLiteral("360.00"));
        QCOMPARE(edit->Value(), 360.0);
    }

    void textThatIsNotANumberFallsBackToTheLastValue() {
        TtwkExtendedSpinEdit edit;
        edit.SetValue(12);
        edit.setText("abc"); // a paste of text
        QCOMPARE(edit.text(), QStringLiteral("12.00"));
        QCOMPARE(edit.Value(), 12.0);
        edit.setText("");
        QCOMPARE(edit.text(), QStringLiteral("12.00")); // empty is not allowed
        edit.SetAllowEmpty(true);
        edit.setText("");
        QCOMPARE(edit.Value(), 0.0);
        QCOMPARE(edit.text(), QString());
    }

    void digitsAreClampedAndReformatTheText() {
        TtwkExtendedSpinEdit edit;
        edit.SetValue(1.5);
        edit.SetDigits(25);
        QCOMPARE(edit.Digits(), 18);
        edit.SetDigits(0);
        QCOMPARE(edit.text(), QStringLiteral("2")); // 1.5 rounds to even
        edit.SetDigits(-3);
        QCOMPARE(edit.Digits(), 0);
    }

    void refusedCharactersAreDroppedAndTheEditorCanBeLocked() {
        TtwkExtendedSpinEdit edit;
        edit.selectAll();
        QTest::keyClicks(&edit, "1x2");
        QCOMPARE(edit.text(), QStringLiteral("12"));
        edit.SetEditorEnabled(false);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, "3");
        QCOMPARE(edit.text(), QStringLiteral("12"));
    }

    void hiddenTextWhileDisabledStillGivesTheValue() {
        TtwkExtendedSpinEdit edit;
        edit.SetClearTextWhileDisabled(true);
        edit.SetValue(42);
        edit.setEnabled(false);
        QCOMPARE(edit.text(), QString());
        QCOMPARE(edit.Value(), 42.0);
        edit.SetValue(7); // set while hidden: kept for later
        QCOMPARE(edit.text(), QString());
        edit.setEnabled(true);
        QCOMPARE(edit.text(), QStringLiteral("7.00"));
        QCOMPARE(edit.palette().color(QPalette::Base), edit.ColorEnabled());
    }

    void extendedEditKeepsTextSetWhileHidden() {
        TtwkExtendedEdit edit;
        edit.setText("name");
        edit.SetClearTextWhileDisabled(true);
        edit.setEnabled(false);
        QCOMPARE(edit.text(), QString());
        edit.setText("other");
        QCOMPARE(edit.text(), QString());
        QCOMPARE(edit.SavedText(), QStringLiteral("other"));
        edit.setEnabled(true);
        QCOMPARE(edit.text(), QStringLiteral("other"));
        QCOMPARE(edit.palette().color(QPalette::Base), edit.ColorEnabled());
        edit.setEnabled(false);
        QCOMPARE(edit.palette().color(QPalette::Base), edit.ColorDisabled());
    }

    void holdingTheUpButtonRepeatsAfter400AndEvery100Milliseconds() {
        TtwkExtendedSpinEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        TtwkTimerSpeedButton* up = edit.SpinButton()->UpButton();
        QCOMPARE(up->autoRepeatDelay(), 400);
        QCOMPARE(up->autoRepeatInterval(), 100);
        QSignalSpy clicks(edit.SpinButton(), &TtwkSpinButton::UpClick);
        QTest::mousePress(up, Qt::LeftButton);
        QTest::qWait(650); // clicks at about 400, 500, 600 ms
        QTest::mouseRelease(up, Qt::LeftButton);
        QVERIFY2(clicks.count() >= 3 && clicks.count() <= 5,
                 qPrintable(QString::number(clicks.count())));
        QCOMPARE(edit.Value(), double(clicks.count()));
    }
};

QTEST_MAIN(SpinEditTest)
#include "spin_edit_qtest.moc"
