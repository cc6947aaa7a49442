#include "common/globals.h"
#include "common/resultsheet.h"
#include "common/resultsheetnumbers.h"
#include "common/sheetrow.h"
#include "platform/db/connection.h"
#include "platform/db/rowwrite.h"
#include "platform/db/values.h"
#include "platform/ui/msgbox.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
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
                   {QStringLiteral("p"), QStringLiteral("POSITIVE"), SheetFocus::SaveButton, false},
                   {QStringLiteral("1"), QStringLiteral("REACTIVE"), 3, true, false}};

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
    QString stayWhenFull; // a full box 0 holding this keeps the focus
    using ResultSheet::rowStored;

protected:
    bool movesOnWhenFull(int i) const override { return i != 0 || fieldText(0) != stayWhenFull; }
    void boxChanged(int i) override
    {
        ++changes;
        if (i < 2 && !firstFocusPending())
            setFieldText(2, (lab::leadingFixed4(fieldText(0)) + lab::leadingFixed4(fieldText(1))).toString());
    }
};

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

    // A leader of dashes in place of the blanks; a name as long as the width takes none.
    void captionsPadWithTheSheetsFill()
    {
        SheetDescription d = sample();
        d.captionFill = QLatin1Char('-');
        d.captionWidth = 11;
        SampleSheet &sheet = open(3, d);
        QCOMPARE(QStringList({sheet.fieldCaption(0)->text(), sheet.fieldCaption(1)->text(), sheet.fieldCaption(3)->text()}),
                 QStringList({"Heamoglobin:", "TLC--------:", "Film"}));
    }

    // A heading stands on a line of its own right above its box, under its
    // own name or a numbered one.
    void headingsStandAboveTheirBoxes()
    {
        SheetDescription d = sample();
        d.boxes[1].heading = QStringLiteral("Chemical Examination:-");
        d.boxes[1].headingName = QStringLiteral("Label1");
        d.boxes[3].heading = QStringLiteral("Microscopic Examination:-");
        SampleSheet &sheet = open(3, d);
        const auto *named = sheet.findChild<QLabel *>(QStringLiteral("Label1"));
        const auto *numbered = sheet.findChild<QLabel *>(QStringLiteral("lblHeading_3"));
        QVERIFY(named && numbered);
        QCOMPARE(named->text(), QStringLiteral("Chemical Examination:-"));
        QCOMPARE(numbered->text(), QStringLiteral("Microscopic Examination:-"));
        const auto below = [](const QWidget *upper, const QWidget *lower) {
            return upper->geometry().bottom() <= lower->geometry().top();
        };
        QVERIFY(below(sheet.testField(0), named));
        QVERIFY(below(named, sheet.testField(1)));
        QVERIFY(below(sheet.testField(2), numbered));
        QVERIFY(below(numbered, sheet.testField(3)));
        QCOMPARE(sheet.findChildren<QLabel *>(QRegularExpression(QStringLiteral("^lblHeading_"))).size(), 1);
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
        QTest::newRow("a code taken as typed") << "1"
                                               << "REACTIVE" << 3;
        QTest::newRow("a code taken as typed, a blank before it") << " 1"
                                                                  << " 1" << 1;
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

    // Boxes of several lines that F5 and Ctrl+W do not leave.
    void noLeaveKeys()
    {
        SheetDescription d = sample();
        d.multiLineLeaveKeys = false;
        SampleSheet &sheet = open(3, d);
        goTo(0);
        goTo(3);
        press(Qt::Key_F5);
        press(Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(focused(), sheet.testField(3));
        QCOMPARE(sheet.fieldText(3), QString());
    }

    void aBoxCanStartANewColumn()
    {
        SheetDescription d = sample();
        d.boxes[1].newColumn = true;
        SampleSheet &sheet = open(3, d);
        const auto place = [&](int i) { return sheet.testField(i)->mapTo(&sheet, QPoint()); };
        QCOMPARE(place(1).y(), place(0).y());
        QVERIFY(place(1).x() > place(0).x() + sheet.testField(0)->width());
        QVERIFY(place(2).y() > place(1).y());
        QCOMPARE(place(2).x(), place(1).x());
    }

    // A code's text longer than the box's limit is written whole: the limit is for typing.
    void aCodeIsWrittenWholePastTheLimit()
    {
        SheetDescription d = sample();
        d.boxes[1].maxLength = 3;
        SampleSheet &sheet = open(3, d);
        goTo(0);
        goTo(1);
        type(QStringLiteral("p"));
        QCOMPARE(sheet.fieldText(1), QStringLiteral("POSITIVE"));
    }

    void aTemplateIsOfferedAndWithdrawn()
    {
        SampleSheet &sheet = open(3);
        const QString form = QStringLiteral("Method:-\r\nFinding:-");
        goTo(0);
        goTo(2);
        QCOMPARE(sheet.fieldText(2), form);
        // All of it selected, where its line break is one character.
        QCOMPARE(static_cast<QPlainTextEdit *>(sheet.testField(2))->textCursor().selectedText().size(),
                 form.size() - 1);
        goTo(3);
        QCOMPARE(sheet.fieldText(2), QString()); // left untouched: withdrawn
        goTo(2);
        QTest::keyClick(focused(), Qt::Key_End);
        type(QStringLiteral(" EDTA"));
        goTo(3);
        QCOMPARE(sheet.fieldText(2), form + QStringLiteral(" EDTA"));
    }

    // The click that enters a box onto a text it offers keeps all of it
    // selected, so what is typed replaces it; a later click places the caret.
    void aClickKeepsAnOfferedTextSelected_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("offered");
        QTest::newRow("a template of several lines") << 2 << "Method:-\r\nFinding:-";
        QTest::newRow("a prompt of one line") << 1 << "Type a finding ...";
    }
    void aClickKeepsAnOfferedTextSelected()
    {
        QFETCH(int, box);
        QFETCH(QString, offered);
        SheetDescription d = sample();
        d.boxes[1].prompt = QStringLiteral("Type a finding ...");
        SampleSheet &sheet = open(3, d);
        goTo(0);
        QWidget *target = sheet.testField(box);
        auto *lines = qobject_cast<QPlainTextEdit *>(target);
        QWidget *surface = lines ? lines->viewport() : target;
        const auto selected = [&] {
            return lines ? lines->textCursor().selectedText().size()
                         : static_cast<QLineEdit *>(target)->selectedText().size();
        };
        const auto caret = [&] {
            return lines ? lines->textCursor().position() : static_cast<QLineEdit *>(target)->cursorPosition();
        };
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(surface->width() - 4, surface->height() / 2));
        QCOMPARE(focused(), target);
        QCOMPARE(sheet.fieldText(box), offered);
        QCOMPARE(selected(), QString(offered).remove(u'\r').size()); // a line break one character there
        type(QStringLiteral("x"));
        QCOMPARE(sheet.fieldText(box), QStringLiteral("x"));
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(2, 4));
        QCOMPARE(caret(), 0);
    }

    // A box of several lines is entered with the caret at the end of its
    // text: the operator goes on typing under it.
    void typingGoesOnUnderATextOfSeveralLines()
    {
        SheetDescription d = sample();
        d.boxes[3].initialText = QStringLiteral("Film:\n");
        d.boxes[3].maxLength = 10; // room for the line break's two characters and the typing
        SampleSheet &sheet = open(3, d);
        goTo(0);
        sheet.testField(3)->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("ok"));
        QCOMPARE(sheet.fieldText(3), QStringLiteral("Film:\r\nok"));
    }

    // A prompt shows in a new sheet, offered selected, and stays until typed
    // over; it is never a result, nor is an untouched template, also where
    // the save comes while the focus is still in the box.
    void promptsAndUntouchedTemplatesAreNeverStored_data() { addDialectRows(); }
    void promptsAndUntouchedTemplatesAreNeverStored()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        SheetDescription d = sample();
        d.boxes[1].prompt = QStringLiteral("Type a finding ...");
        SampleSheet &sheet = open(7, d);
        QCOMPARE(sheet.fieldText(1), QStringLiteral("Type a finding ..."));
        goTo(0);
        goTo(1);
        QCOMPARE(static_cast<QLineEdit *>(sheet.testField(1))->selectedText(), QStringLiteral("Type a finding ..."));
        goTo(3);
        QCOMPARE(sheet.fieldText(1), QStringLiteral("Type a finding ..."));
        type(QStringLiteral("ok"));
        goTo(2);
        QCOMPARE(sheet.fieldText(2), QStringLiteral("Method:-\r\nFinding:-"));
        sheet.save();
        QVERIFY(!sheet.isVisible());
        QCOMPARE(storedTexts(QStringLiteral("tblCbc"), {"Heamoglobin", "TLC", "ESR", "Platelets"}, 7),
                 QStringList({"0.0", "", "", "ok"}));
    }

    // Saving a new sheet on which nothing was typed asks first, once: its
    // offered texts would read as a whole normal report. Typed on, or over
    // a stored row, it saves at once.
    void nothingTypedAsksFirst_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("done"); // "through": every box entered and left; "typed": a key typed
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("saved");
        const int yes = int(lab::ui::Button::Yes), no = int(lab::ui::Button::No);
        QTest::newRow("untouched, saved") << false << "" << yes << true << true;
        QTest::newRow("untouched, kept open") << false << "" << no << true << false;
        QTest::newRow("passed through: templates and normalisers") << false << "through" << yes << true << true;
        QTest::newRow("a key typed") << false << "typed" << no << false << true;
        QTest::newRow("a stored row") << true << "" << no << false << true;
    }
    void nothingTypedAsksFirst()
    {
        QFETCH(bool, stored);
        QFETCH(QString, done);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, saved);
        if (stored)
            lab::gCnn.execute(
                QStringLiteral(R"(INSERT INTO "tblCbc" ("DetailSerial", "Heamoglobin") VALUES (7, '11'))"));
        SampleSheet &sheet = open(7);
        if (done == u"through") {
            for (int i = 0; i < sheet.fieldCount(); ++i)
                goTo(i);
        } else if (done == u"typed") {
            goTo(0);
            goTo(3);
            type(QStringLiteral("x"));
        }
        lab::ui::BoxGuard boxes({lab::ui::Button(answer)});
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press('y');
        QCOMPARE(boxes.requests().size(), asked ? 1 : 0);
        if (asked) {
            const lab::ui::BoxRequest &question = boxes.requests().first();
            QCOMPARE(question.text, NothingTyped);
            QCOMPARE(question.icon, lab::ui::Icon::Question);
            QCOMPARE(question.buttons, QList<lab::ui::Button>({lab::ui::Button::Yes, lab::ui::Button::No}));
            QCOMPARE(question.defaultButton, lab::ui::Button::No);
        }
        QCOMPARE(sheet.isVisible(), !saved);
        QCOMPARE(storedTexts(QStringLiteral("tblCbc"), {"Heamoglobin"}, 7).isEmpty(), !saved && !stored);
        if (!saved)
            QCOMPARE(focused(), sheet.testField(0));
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

    // A sheet may keep the focus in a full box, for the text it holds.
    void aSheetMayKeepTheFocusInAFullBox_data()
    {
        QTest::addColumn<QString>("stay");
        QTest::addColumn<bool>("moves");
        QTest::newRow("moves on") << "" << true;
        QTest::newRow("kept") << "123456" << false;
    }
    void aSheetMayKeepTheFocusInAFullBox()
    {
        QFETCH(QString, stay);
        QFETCH(bool, moves);
        SampleSheet &sheet = open(3);
        sheet.stayWhenFull = stay;
        goTo(1);
        goTo(0);
        type(QStringLiteral("123456"));
        QCOMPARE(sheet.fieldText(0), QStringLiteral("123456"));
        QCOMPARE(focused(), moves ? sheet.testField(1) : sheet.testField(0));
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

    // Boxes side by side: one-line boxes fill a row of the grid in turn,
    // each with its caption before it; a box of several lines starts a row
    // of its own, across the sheet.
    void boxesSideBySide()
    {
        SheetDescription d = sample();
        SheetBox line = d.boxes[0];
        d.boxes = {line, line, line, d.boxes[2], line, line};
        d.boxesPerRow = 3;
        SampleSheet sheet(d);
        auto *grid = sheet.findChild<QGridLayout *>();
        QVERIFY(grid);
        const auto cell = [grid](QWidget *w) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
            return QStringLiteral("%1,%2+%3").arg(row).arg(column).arg(columns);
        };
        QStringList boxes, captions;
        for (int i = 0; i < sheet.fieldCount(); ++i) {
            boxes << cell(sheet.testField(i));
            captions << cell(sheet.fieldCaption(i));
        }
        QCOMPARE(boxes, QStringList({"0,1+1", "0,5+1", "0,9+1", "1,1+11", "2,1+1", "2,5+1"}));
        QCOMPARE(captions, QStringList({"0,0+1", "0,4+1", "0,8+1", "1,0+1", "2,0+1", "2,4+1"}));
    }

    // The look of the boxes is the description's: numbers right-aligned and
    // as wide as their digits, a box beside the one before it, a rule under
    // a box; spare height stays above the save button, not in the status
    // bar; the sheet is as wide as its caption.
    void theBoxesLookAsDescribed()
    {
        SheetDescription d = sample();
        SheetBox line = d.boxes[0];
        line.alignment = Qt::AlignRight;
        line.width = 12;
        SheetBox beside = d.boxes[0];
        beside.sameRow = true;
        beside.unit = QStringLiteral("/100ml");
        SheetBox ruled = d.boxes[0];
        ruled.ruleBelow = true;
        d.boxes = {line, beside, ruled, d.boxes[0]};
        SampleSheet &sheet = open(3, d);
        sheet.setWindowTitle(QStringLiteral("A test name long enough to be cut  For Patinet Id: A012.  (Amina Bibi)"));
        sheet.resize(sheet.width(), 600);
        QApplication::processEvents();
        const auto box = [&](int i) { return qobject_cast<QLineEdit *>(sheet.testField(i)); };
        const auto place = [&](QWidget *w) { return QRect(w->mapTo(&sheet, QPoint()), w->size()); };
        QCOMPARE(box(0)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(box(1)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QVERIFY(box(0)->width() >= box(0)->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")));
        // Caption, box and unit after box 0, on its row.
        const QRect caption1 = place(sheet.fieldCaption(1)), unit1 = place(sheet.lblValue[1]);
        QVERIFY(caption1.left() >= place(box(0)).right());
        QVERIFY(place(box(1)).left() > caption1.left());
        QVERIFY(unit1.left() > place(box(1)).right());
        for (const QRect &r : {caption1, place(box(1)), unit1})
            QCOMPARE(r.center().y(), place(box(0)).center().y());
        QVERIFY(place(box(2)).top() > place(box(0)).bottom());
        // The rule under box 2, over box 3.
        auto *rule = sheet.findChild<QFrame *>(QStringLiteral("linRule_2"));
        QVERIFY(rule);
        QVERIFY(!sheet.findChild<QFrame *>(QStringLiteral("linRule_0")));
        QVERIFY(place(rule).top() >= place(box(2)).bottom());
        QVERIFY(place(rule).bottom() < place(box(3)).top());
        QVERIFY(place(rule).left() < place(box(2)).center().x() && place(rule).right() > place(box(2)).center().x());
        auto *bar = sheet.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
        QCOMPARE(bar->height(), bar->sizeHint().height());
        QVERIFY(sheet.cmdSave->mapTo(&sheet, QPoint()).y() > 600 - 2 * bar->height() - sheet.cmdSave->height());
        QFont bold = sheet.font();
        bold.setBold(true);
        QVERIFY(sheet.width() > QFontMetrics(bold).horizontalAdvance(sheet.windowTitle()));
    }

    // A sheet over an updatable view reads the view and writes its base table.
    void anUpdatableViewWritesItsTable_data() { addDialectRows(); }
    void anUpdatableViewWritesItsTable()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        SheetDescription d;
        d.table = QStringLiteral("vtblHBsAg");
        d.boxes = {SheetBox{}, SheetBox{}};
        const auto stored = [] {
            const auto row = lab::gCnn
                                 .query(QStringLiteral(R"(SELECT "Cutoff Value", "Patient" FROM "tblHBsAg" )"
                                                       R"(WHERE "DetailSerial" = 8)"))
                                 .rows.value(0);
            return QStringList{lab::db::valueText(row.value(0)), lab::db::valueText(row.value(1))};
        };
        SampleSheet &sheet = open(8, d);
        sheet.setFieldText(0, QStringLiteral("0.250"));
        sheet.save();
        QCOMPARE(stored(), QStringList({"0.250", ""}));
        SampleSheet &again = open(8, d);
        QCOMPARE(again.fieldText(0), QStringLiteral("0.250"));
        again.setFieldText(1, QStringLiteral("1.500"));
        again.save();
        QCOMPARE(stored(), QStringList({"0.250", "1.500"}));
    }

    // Two workstations save the same sheet from one reading, the booked test
    // with a stored row or none yet: while the first save is open the second
    // waits, then meets the first one's row and is refused; that row stays.
    void twoSavesFromOneReadingStoreOne_data() { addDialectRows(); }
    void twoSavesFromOneReadingStoreOne()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        const int entry =
            lab::db::insertRow(c, u"PatientEntry", {{QStringLiteral("PatientName"), QStringLiteral("Ali")}}).toInt();
        for (const bool stored : {true, false}) {
            const qint64 detail =
                lab::db::insertRow(c, u"PatEntDetail", {{QStringLiteral("EntrySerial"), entry}}).toLongLong();
            const lab::SheetRow row{QStringLiteral("tblCbc"),
                                    QStringLiteral("DetailSerial"),
                                    {QStringLiteral("Remarks"), QStringLiteral("ActiveFormat")},
                                    detail};
            if (stored)
                lab::saveSheetRow(c, row, std::nullopt, {QStringLiteral("as booked"), QStringLiteral("0")});
            const auto seen = lab::readSheetRow(c, row);
            QCOMPARE(seen.has_value(), stored);
            lab::db::Transaction first(c);
            lab::saveSheetRow(c, row, seen, {QStringLiteral("first"), QStringLiteral("1")});
            QCOMPARE(errorOfSaveBehind(
                         db, first,
                         [&](lab::db::Connection &other) {
                             lab::saveSheetRow(other, row, seen, {QStringLiteral("second"), QStringLiteral("2")});
                         }),
                     lab::ErrorCode::RowChanged);
            const auto now = c.query(
                QStringLiteral(R"(SELECT "Remarks", "ActiveFormat" FROM "tblCbc" WHERE "DetailSerial" = ?)"), {detail});
            QCOMPARE(now.rows.size(), 1);
            QCOMPARE(now.rows.first()[0].toString(), QStringLiteral("first"));
            QCOMPARE(now.rows.first()[1].toString(), QStringLiteral("1"));
        }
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

} // namespace

LAB_TEST_MAIN(tst_ResultSheet)
#include "tst_resultsheet.moc"
