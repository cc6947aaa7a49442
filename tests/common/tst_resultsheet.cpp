#include "common/globals.h"
#include "common/resultsheet.h"
#include "common/resultsheetnumbers.h"
#include "platform/db/values.h"
#include "platform/ui/msgbox.h"
#include "sheetkit.h"
#include "workstation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::SheetBox;
using lab::SheetDescription;
namespace SheetFocus = lab::SheetFocus;

namespace {

// A small sheet over the blood count's table, using what the lipid profile does not.
SheetDescription sample(int offset = 1)
{
    SheetDescription d;
    d.table = QStringLiteral("tblCbc");
    d.columnOffset = offset;
    d.captionWidth = 12;
    d.hints = true;
    d.enterInMultiLine = false;
    d.autoAdvance = lab::AutoAdvance::NextBoxOrSave;

    SheetBox number;
    number.keys = QString::fromLatin1(lab::NumericKeys);
    number.onLeave = lab::numberWithPointOnLeave();
    number.maxLength = 6;
    number.initialText = QStringLiteral("0.0");

    SheetBox coded;
    coded.hint = QStringLiteral("0 Negative, 1 Positive");
    coded.codes = {{QStringLiteral("0"), QStringLiteral("NEGATIVE"), SheetFocus::NextBox},
                   {QStringLiteral("p"), QStringLiteral("POSITIVE"), SheetFocus::SaveButton, false}};

    SheetBox form;
    form.templateText = QStringLiteral("Method:-\r\nFinding:-");
    form.multiLine = true;

    SheetBox film;
    film.caption = QStringLiteral("Film");
    film.fixedCaption = true;
    film.multiLine = true;
    film.maxLength = 8;

    d.boxes = {number, coded, form, film};
    return d;
}

// Its computed value: box 3 shows the sum of boxes 0 and 1 once the row is in.
class SampleSheet : public lab::ResultSheet
{
public:
    explicit SampleSheet(SheetDescription d = sample())
        : ResultSheet(std::move(d), nullptr)
    {
    }

    int changes = 0;
    using ResultSheet::rowStored;

protected:
    void boxChanged(int i) override
    {
        ++changes;
        if (i < 2 && !firstFocusPending())
            setFieldText(2, (lab::leadingFixed4(fieldText(0)) + lab::leadingFixed4(fieldText(1))).toString());
    }
};

QString statusText(const lab::ResultSheet &sheet)
{
    const auto *bar = sheet.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    const auto panels = bar->findChildren<QLabel *>();
    return panels.isEmpty() ? QString() : panels.first()->text();
}

} // namespace

class tst_ResultSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<SampleSheet> m_sheet;

    SampleSheet &open(int detailSerial, SheetDescription d = sample())
    {
        m_sheet = std::make_unique<SampleSheet>(std::move(d));
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    void goTo(int i)
    {
        m_sheet->testField(i)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

private Q_SLOTS:
    void init() { m_station = std::make_unique<Workstation>(); }

    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    void captionsAndLengthsComeFromTheTable()
    {
        SampleSheet &sheet = open(3);
        QStringList captions, lengths;
        for (int i = 0; i < sheet.fieldCount(); ++i) {
            captions << sheet.fieldCaption(i)->text();
            lengths << QString::number(sheet.maxLength(i));
        }
        // Names padded to the width, a fixed caption kept; a box's own length kept.
        QCOMPARE(captions, QStringList({"Heamoglobin :", "TLC         :", "ESR         :", "Film"}));
        QCOMPARE(lengths, QStringList({"6", "50", "50", "8"}));
    }

    void aColumnOffsetShiftsTheBoxes_data() { addDialectRows(); }
    void aColumnOffsetShiftsTheBoxes()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "tblCbc" ("DetailSerial", "Heamoglobin", "TLC", "ESR", )"
                                         R"("Platelets", "Neutrophil") VALUES (4, '11', '7000', '0', '250', '60'))"));
        SampleSheet &sheet = open(4, sample(2));
        QCOMPARE(sheet.fieldCaption(0)->text(), QStringLiteral("TLC         :"));
        // The stored "0" in the coded box is expanded as it is shown.
        QCOMPARE(QStringList({sheet.fieldText(0), sheet.fieldText(1), sheet.fieldText(2), sheet.fieldText(3)}),
                 QStringList({"7000", "NEGATIVE", "250", "60"}));
        sheet.setFieldText(3, QStringLiteral("55"));
        sheet.save();
        const auto row = lab::gCnn
                             .query(QStringLiteral(R"(SELECT "Heamoglobin", "TLC", "ESR", "Platelets", "Neutrophil" )"
                                                   R"(FROM "tblCbc" WHERE "DetailSerial" = 4)"))
                             .rows.value(0);
        QStringList stored;
        for (const QVariant &v : row)
            stored << lab::db::valueText(v);
        // Columns before the offset are neither shown nor written.
        QCOMPARE(stored, QStringList({"11", "7000", "NEGATIVE", "250", "55"}));
    }

    void oneKeyCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("focus"); // a box, or -1 for the save button
        QTest::newRow("a code, then the next box") << "0"
                                                   << "NEGATIVE" << 2;
        QTest::newRow("a code of any case, then the save button") << "P"
                                                                  << "POSITIVE" << -1;
        QTest::newRow("blanks around a code") << " 0"
                                              << "NEGATIVE" << 2;
        QTest::newRow("not a code") << "2"
                                    << "2" << 1;
        QTest::newRow("more than one character") << "20"
                                                 << "20" << 1;
    }
    void oneKeyCodes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, focus);
        SampleSheet &sheet = open(3);
        goTo(0);
        goTo(1);
        type(typed);
        QCOMPARE(sheet.fieldText(1), shown);
        QCOMPARE(focused(), focus < 0 ? saveButton(sheet) : sheet.testField(focus));
    }

    void aTemplateIsOfferedAndWithdrawn()
    {
        SampleSheet &sheet = open(3);
        const QString form = QStringLiteral("Method:-\nFinding:-");
        goTo(0);
        goTo(2);
        QCOMPARE(sheet.fieldText(2), form);
        QCOMPARE(static_cast<QPlainTextEdit *>(sheet.testField(2))->textCursor().selectedText().size(), form.size());
        goTo(3);
        QCOMPARE(sheet.fieldText(2), QString()); // left untouched: withdrawn
        goTo(2);
        QTest::keyClick(focused(), Qt::Key_End);
        type(QStringLiteral(" EDTA"));
        goTo(3);
        QCOMPARE(sheet.fieldText(2), form + QStringLiteral(" EDTA"));
    }

    void leavingABoxNormalisesIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("a fraction") << "12/3"
                                    << "12.0";
        QTest::newRow("nothing") << ""
                                 << "0.0";
        QTest::newRow("a full box") << "123456"
                                    << "123456";
        // Cut, the ".0" would leave a trailing point: a "more than" result nobody typed.
        QTest::newRow("a suffix that does not fit") << "12345"
                                                    << "12345";
        QTest::newRow("a suffix that fits") << "1234"
                                            << "1234.0";
    }
    void leavingABoxNormalisesIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        SampleSheet &sheet = open(3);
        goTo(0);
        QTest::keyClick(focused(), Qt::Key_Backspace);
        for (QChar c : typed)
            QTest::keyClick(sheet.testField(0), c.toLatin1());
        goTo(3);
        QCOMPARE(sheet.fieldText(0), left);
    }

    void hintsEnterAndAFullLastBox()
    {
        SampleSheet &sheet = open(3);
        goTo(0);
        QCOMPARE(statusText(sheet), QString());
        goTo(1);
        QCOMPARE(statusText(sheet), QStringLiteral("0 Negative, 1 Positive"));
        // This sheet moves on with Enter from a box of several lines too.
        goTo(2);
        press(Qt::Key_Return);
        QCOMPARE(focused(), sheet.testField(3));
        QVERIFY(!sheet.fieldText(2).contains(QLatin1Char('\n')));
        // The last box full: the save button.
        type(QStringLiteral("1234567"));
        QCOMPARE(focused(), sheet.testField(3));
        type(QStringLiteral("8"));
        QCOMPARE(focused(), saveButton(sheet));
    }

    void theComputedValueHook()
    {
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "tblCbc" ("DetailSerial", "Heamoglobin", "TLC", "ESR") )"
                                         R"(VALUES (6, '1.5', '2', 'kept'))"));
        QVERIFY(!open(5).rowStored());
        SampleSheet &sheet = open(6);
        QVERIFY(sheet.rowStored());
        // Quiet while the row is shown, as the sheet asks ...
        QVERIFY(sheet.changes >= 3);
        QCOMPARE(sheet.fieldText(2), QStringLiteral("kept"));
        // ... and computing on every change after.
        goTo(0);
        goTo(1);
        type(QStringLiteral("2.25"));
        QCOMPARE(sheet.fieldText(2), QStringLiteral("3.75"));
    }

    void aTableTheCatalogueLacksIsReported()
    {
        SheetDescription d = sample();
        d.table = QStringLiteral("tblNowhere");
        lab::ui::BoxGuard boxes;
        SampleSheet &sheet = open(3, d);
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests()[0].title, QStringLiteral("Test Detail Opening Failed. Please Try Again."));
        QCOMPARE(boxes.requests()[0].icon, lab::ui::Icon::Critical);
        QCOMPARE(sheet.fieldText(0), QStringLiteral("0.0"));
        // Nothing read, nothing to save over: the sheet says so and stays.
        sheet.save();
        QCOMPARE(boxes.requests().size(), 2);
        QCOMPARE(boxes.requests()[1].title, QStringLiteral("Test Detail Saving Failed. Please Try Again."));
        QVERIFY(sheet.isVisible());
    }
};

QTEST_MAIN(tst_ResultSheet)
#include "tst_resultsheet.moc"
