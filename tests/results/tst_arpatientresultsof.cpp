#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/report/page.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"
#include "receptionfixture.h"
#include "resultdocumentfixture.h"
#include "results/arpatientresultsof.h"
#include "results/frmarpatientresultsof.h"
#include "results/resultdocument.h"
#include "slipfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace lab::test;
using lab::results::ARPatientResultsOF;
using lab::results::ResultDocument;
using lab::ui::BoxGuard;
using lab::ui::Button;

namespace {

const QString OpenFormatReport = QStringLiteral("ARPatientResultsOF");

// A document kept for a test, at `height` x `width` twips.
void keepDocument(int detailSerial, const ResultDocument &document, double height, double width)
{
    lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "DetailedResult" = ?, "OLEPrintHeight" = ?, )"
                                     R"("OLEPrintWidth" = ?, "IsObjectPresent" = -1 WHERE "DetailSerial" = ?)"),
                      {document.stored(), height, width, detailSerial});
}

} // namespace

// The open-format report: each test as a plain line or as its document at
// its kept size, and the window it is run from.
class tst_ARPatientResultsOF : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    QTemporaryDir m_files;
    int m_serial = 0;
    QList<int> m_details; // Blood Sugar, Urea, Haemoglobin, Complete Blood Count

    ResultDocument picture(int width, int height)
    {
        const QString path = m_files.filePath(QStringLiteral("p%1x%2.png").arg(width).arg(height));
        writePicture(path, width, height);
        return ResultDocument::fromFile(path);
    }

    void prepare()
    {
        addSampleCatalogue(lab::gCnn);
        setSlipGlobals();
        m_station->logInAsManager();
        lab::gEntryDate = QDate(2024, 3, 15);
        const auto saved = lab::reception::saveNewEntry(
            lab::gCnn, sampleContext(), sampleFields(),
            {line(20, QStringLiteral("Blood Sugar"), "120.5"), line(21, QStringLiteral("Urea"), "200"),
             line(10, QStringLiteral("Haemoglobin"), "150"), line(11, QStringLiteral("Complete Blood Count"), "400")},
            QTime(9, 30));
        m_serial = saved.entrySerial;
        m_details = saved.detailSerials;
        // Plain lines carry a dot of a picture; Urea a slide of 6000 x 3000.
        const ResultDocument dot = picture(1, 1);
        for (int detail : std::as_const(m_details))
            keepDocument(detail, dot, 15, 15);
        keepDocument(m_details[1], picture(400, 200), 3000, 6000);
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = '98' WHERE "DetailSerial" = ?)"),
                          {m_details[0]});
    }

    lab::report::Document printed()
    {
        ARPatientResultsOF layout;
        layout.dataControl().setRecordset(lab::results::openOpenFormatRows(m_serial));
        return layout.run();
    }

private Q_SLOTS:
    void init()
    {
        m_station = std::make_unique<Workstation>();
        prepare();
    }
    void cleanup()
    {
        lab::report::closePreview(OpenFormatReport);
        m_station.reset();
    }

    // Rows with and without a document on one page: the document at its
    // kept size inside its box, the headings on the first plain row and on
    // the first after a document, every plain row laid out alike.
    void documentAndPlainRowsShareAPage_data()
    {
        addDialectRows();
    }
    void documentAndPlainRowsShareAPage()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        const lab::report::Document doc = printed();
        QCOMPARE(doc.pages.size(), 1);
        const lab::report::Page &page = doc.pages[0];
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), OpenFormatReport),
                 (QStringList{QStringLiteral("Blood Sugar"), QStringLiteral("Urea"), QStringLiteral("Haemoglobin"),
                              QStringLiteral("Complete Blood Count")}));
        const QList<const lab::report::Item *> names = page.findAll(u"txtTestName", OpenFormatReport);
        const QList<const lab::report::Item *> boxes = page.findAll(u"ShapeOleAround", OpenFormatReport);
        QCOMPARE(boxes.size(), 4);

        const QList<const lab::report::Item *> documents = page.findAll(u"OLE1", OpenFormatReport);
        QCOMPARE(documents.size(), 1);
        const QRectF slide = documents[0]->rect;
        QCOMPARE(slide.size(), QSizeF(6000, 3000));
        QCOMPARE(slide.top() - (names[1]->rect.top() - 60), 360.0);
        QCOMPARE(boxes[1]->rect, slide);
        QVERIFY(!documents[0]->image.isNull());

        // Headings on Blood Sugar and on Haemoglobin (after the document),
        // each row's name the same distance below its headings.
        const QList<const lab::report::Item *> headings = page.findAll(u"lblResult", OpenFormatReport);
        QCOMPARE(headings.size(), 2);
        QCOMPARE(names[0]->rect.top() - headings[0]->rect.top(), 310.0);
        QCOMPARE(names[2]->rect.top() - headings[1]->rect.top(), 310.0);
        QCOMPARE(boxes[0]->rect.top() - headings[0]->rect.top(), 250.0);
        QCOMPARE(boxes[2]->rect.top() - headings[1]->rect.top(), 250.0);
        // A plain row without headings: its box from the row's top.
        QCOMPARE(names[3]->rect.top() - boxes[3]->rect.top(), 60.0);
        QCOMPARE(boxes[3]->rect.height(), 380.0);
        QCOMPARE(boxes[0]->rect.height(), boxes[2]->rect.height());
        // The line over a document that follows plain rows.
        QCOMPARE(page.findAll(u"UperLineForBottom", OpenFormatReport).size(), 1);
        QCOMPARE(textsOf(doc, QStringLiteral("txtResultWithValue"), OpenFormatReport).first(),
                 QStringLiteral("98 mg/dl"));
    }

    // A document larger than the page is made smaller, keeping its shape,
    // to the width the margins leave and the height left above the page's
    // footer; when less than a third of the page is left it goes on to the
    // next. Every page shows something.
    void documentsFitThePage_data()
    {
        // A document per test in print order (Blood Sugar, Urea,
        // Haemoglobin, Complete Blood Count), none for a plain line.
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<int>("pages");
        const QString none, pdf = QStringLiteral("pdf"), photo = QStringLiteral("photo"), tall = QStringLiteral("tall");
        QTest::newRow("a PDF in what is left, then a photo") << QStringList{none, pdf, none, photo} << 2;
        QTest::newRow("a photo, then a PDF on a page of its own") << QStringList{photo, pdf, none, none} << 3;
        QTest::newRow("a PDF after a page nearly filled") << QStringList{none, tall, none, pdf} << 3;
    }
    void documentsFitThePage()
    {
        QFETCH(QStringList, documents);
        QFETCH(int, pages);
        // An A4 page, a camera's photo of 3200 dots at 96 an inch (48000
        // twips a side) and a picture that fits (9000 twips a side).
        const QString a4 = m_files.filePath(QStringLiteral("a4.pdf"));
        writePdf(a4, 595, 842);
        const QString camera = m_files.filePath(QStringLiteral("camera.png"));
        QVERIFY(writePicture(camera, 3200, 3200));
        const QHash<QString, ResultDocument> kinds{{QStringLiteral("pdf"), ResultDocument::fromFile(a4)},
                                                   {QStringLiteral("photo"), ResultDocument::fromFile(camera)},
                                                   {QStringLiteral("tall"), picture(600, 600)}};
        QList<QSizeF> kept;
        for (int i = 0; i < documents.size(); ++i)
            if (!documents[i].isEmpty()) {
                const ResultDocument &d = kinds[documents[i]];
                const QSizeF size(std::round(d.naturalSize().width()), std::round(d.naturalSize().height()));
                keepDocument(m_details[i], d, size.height(), size.width());
                kept << size;
            }

        const lab::report::Document doc = printed();
        const lab::report::PageSettings settings = ARPatientResultsOF().pageSettings();
        const double left = settings.leftMargin;
        const double right = doc.paper.width() - settings.rightMargin;
        const double top = settings.topMargin;
        QList<std::pair<QRectF, double>> shown; // each document, with its page's footer
        double roomBefore = 0;                  // left at the foot of the page before
        for (const lab::report::Page &page : doc.pages) {
            const double footer = page.find(u"LBLPage", OpenFormatReport)->rect.top();
            const QRectF body(left, top, right - left, footer - top);
            const double third = body.height() / 3;
            const QRectF inside = body.adjusted(-0.5, -0.5, 0.5, 0.5);
            double lowest = top;
            bool showsSomething = false;
            for (const lab::report::Item &item : page.items) {
                if (item.kind == lab::report::Item::Kind::Line || item.rect.top() >= footer - 0.5)
                    continue;
                lowest = qMax(lowest, item.rect.bottom());
                showsSomething = showsSomething || item.kind != lab::report::Item::Kind::Box;
            }
            QVERIFY2(showsSomething, qPrintable(QStringLiteral("page %1 is empty").arg(page.number)));
            for (const lab::report::Item *box : page.findAll(u"ShapeOleAround", OpenFormatReport))
                QVERIFY2(inside.contains(box->rect), qPrintable(QStringLiteral("a box off page %1").arg(page.number)));
            for (const lab::report::Item *document : page.findAll(u"OLE1", OpenFormatReport)) {
                const QRectF r = document->rect;
                QVERIFY2(inside.contains(r), qPrintable(QStringLiteral("a document off page %1").arg(page.number)));
                // The row starts 360 twips above its document.
                const double rowTop = r.top() - 360;
                if (qAbs(r.bottom() - footer) <= 2)
                    QVERIFY2(footer - rowTop >= third, "made smaller for less than a third of the page");
                if (qAbs(rowTop - top) <= 0.5 && page.number > 1)
                    QVERIFY2(roomBefore < third, "sent on to a new page with room for it");
                shown.append({r, footer});
            }
            roomBefore = footer - lowest;
        }
        QCOMPARE(shown.size(), kept.size());
        for (int i = 0; i < kept.size(); ++i) {
            const auto [r, footer] = shown[i];
            const double shape = kept[i].width() / kept[i].height();
            QVERIFY2(qAbs(r.width() / r.height() - shape) <= 0.01 * shape, "the shape changed");
            const bool keptSize = qAbs(r.width() - kept[i].width()) <= 1 && qAbs(r.height() - kept[i].height()) <= 1;
            const bool widest = qAbs(r.right() - right) <= 2;
            const bool tallest = qAbs(r.bottom() - footer) <= 2;
            QVERIFY2(keptSize || widest || tallest, "made smaller than it needs");
        }
        QCOMPARE(doc.pages.size(), pages);
    }

    // A test waiting for its sample, or without a document, is left out.
    void dueOrUndocumentedTestsAreLeftOut()
    {
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "SampleDue" = -1 WHERE "DetailSerial" = ?)"),
                          {m_details[0]});
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "DetailedResult" = NULL WHERE "DetailSerial" = ?)"),
                          {m_details[3]});
        QCOMPARE(textsOf(printed(), QStringLiteral("txtTestName"), OpenFormatReport),
                 (QStringList{QStringLiteral("Urea"), QStringLiteral("Haemoglobin")}));
    }

    // The window runs the report only for a visit whose every test has its
    // result document and whose dues are cleared, reading it afresh on
    // every run.
    void theWindowRunsOnlyAFinishedVisit()
    {
        lab::results::frmARPatientResultsOF window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.txtCriteria[0]->setText(QString::number(m_serial));
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "DueBalance" = 0)"));
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "DetailedResult" = NULL, "SampleDue" = -1 WHERE "DetailSerial" = ?)"),
                          {m_details[3]});
        {
            BoxGuard boxes;
            window.cmdRunReport->click();
            QCOMPARE(boxes.requests().size(), 1);
            QVERIFY(boxes.requests()[0].text.startsWith(QStringLiteral("Result is not Entered yet for Patient: ")));
        }
        QVERIFY(!lab::report::findPreview(OpenFormatReport));
        keepDocument(m_details[3], picture(1, 1), 15, 15);
        {
            BoxGuard boxes;
            window.cmdRunReport->click();
            QVERIFY(boxes.requests().isEmpty());
        }
        QVERIFY(lab::report::findPreview(OpenFormatReport));
        QCOMPARE(lab::report::findPreview(OpenFormatReport)->report()->dataControl().recordset()->recordCount(), 3);
        // A result saved since shows on the next run.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "SampleDue" = 0 WHERE "DetailSerial" = ?)"),
                          {m_details[3]});
        window.cmdRunReport->click();
        QCOMPARE(lab::report::findPreview(OpenFormatReport)->report()->dataControl().recordset()->recordCount(), 4);
    }
};

LAB_TEST_MAIN(tst_ARPatientResultsOF)
#include "tst_arpatientresultsof.moc"
