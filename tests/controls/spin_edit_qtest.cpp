#include "controls/extended_edit.h"
#include "controls/spin_button.h"
#include "controls/spin_edit.h"
#include "platform/user_messages.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <cstdio>

class SpinEditTest : public QObject {
    Q_OBJECT
private slots:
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

    // ./test runs the Qt tests under a decimal-comma locale; a locale missing
    // from the system would leave them in "C" and prove nothing.
    void theCommaLocaleIsInEffectWhenExpected() {
        if (!qEnvironmentVariableIsSet("QLR_EXPECT_COMMA_LOCALE"))
            QSKIP("not run under the decimal-comma locale");
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5); // what Qt set LC_NUMERIC to
        QCOMPARE(QByteArray(text), QByteArray("1,5"));
    }

    // Whatever the locale the tests run under, the field writes and reads "."
    // and never a group separator.
    void numbersUseThePointWhateverTheLocale() {
        TtwkExtendedSpinEdit edit;
        edit.SetValue(-1234567.5);
        QCOMPARE(edit.text(), QStringLiteral("-1234567.50"));
        edit.setText("2.25");
        QCOMPARE(edit.Value(), 2.25);
        edit.setText("3,5"); // the comma is no decimal point here
        QCOMPARE(edit.text(), QStringLiteral("2.25"));
        // A keypad's "," types the point.
        edit.setText("1");
        edit.end(false);
        QTest::keyClicks(&edit, ",5");
        QCOMPARE(edit.text(), QStringLiteral("1.5"));
        QCOMPARE(edit.Value(), 1.5);
    }

    // Beyond 2^63 a whole-number conversion would be undefined (the UBSan
    // build stops on it): stepping stays in doubles, finite and clamped.
    void stepsBeyondTheIntegerRangeStayFinite() {
        TtwkExtendedSpinEdit unbounded;
        unbounded.setText("100000000000000000000");
        unbounded.UpClick();
        QCOMPARE(unbounded.Value(), 1e20);
        unbounded.SetValue(-1e300);
        unbounded.DownClick();
        QCOMPARE(unbounded.Value(), -1e300);
        unbounded.SetValue(9007199254740990.0); // 2^53 - 2: steps stay exact below 2^53
        unbounded.UpClick();
        QCOMPARE(unbounded.Value(), 9007199254740991.0);

        TtwkExtendedSpinEdit bounded;
        bounded.SetMinValue(-360);
        bounded.SetMaxValue(360);
        bounded.setText("1e20");
        bounded.UpClick();
        QCOMPARE(bounded.text(), QStringLiteral("360.00"));
        QCOMPARE(bounded.Value(), 360.0);
    }

    // The first step comes with the press, not the release; holding on adds
    // steps after 400 ms and then every 100 ms; the release adds none.
    void theSpinButtonStepsAtThePressAndRepeatsWhileHeld() {
        TtwkExtendedSpinEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        TtwkTimerSpeedButton* up = edit.SpinButton()->UpButton();
        TtwkTimerSpeedButton* down = edit.SpinButton()->DownButton();
        QSignalSpy ups(edit.SpinButton(), &TtwkSpinButton::UpClick);

        QTest::mousePress(up, Qt::LeftButton);
        QCOMPARE(ups.count(), 1);
        QCOMPARE(edit.Value(), 1.0);
        QTest::mouseRelease(up, Qt::LeftButton);
        QCOMPARE(ups.count(), 1);
        QCOMPARE(edit.Value(), 1.0);

        QTest::mousePress(down, Qt::LeftButton);
        QCOMPARE(edit.Value(), 0.0);
        QCOMPARE(edit.SpinButton()->CurrentButton(), down);
        QTest::mouseRelease(down, Qt::LeftButton);

        QTest::mousePress(up, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ups.count() >= 4, 5000); // the press and two repeats
        QTest::mouseRelease(up, Qt::LeftButton);
        const int steps = ups.count();
        QTest::qWait(300);
        QCOMPARE(ups.count(), steps);
        QCOMPARE(edit.Value(), double(steps - 1)); // one down step in between
    }

    // Enter is the default button's in a dialog; a tool window has none to
    // take it, and the field refuses it with the beep.
    void enterBelongsToTheDialogsDefaultButton() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);

        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* inDialog = new TtwkExtendedSpinEdit(&dialog);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        layout->addWidget(inDialog);
        layout->addWidget(buttons);
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        inDialog->setFocus();
        QTest::keyClick(inDialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(messages.beeps, 0);

        QWidget toolWindow;
        auto* inTool = new TtwkExtendedSpinEdit(&toolWindow);
        toolWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolWindow));
        inTool->setFocus();
        QTest::keyClick(inTool, Qt::Key_Return);
        QTest::keyClick(inTool, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(messages.beeps, 2);
    }
};

QTEST_MAIN(SpinEditTest)
#include "spin_edit_qtest.moc"
