#include "platform/text/error.h"
#include "resultdocumentfixture.h"
#include "results/resultdocument.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using lab::results::ResultDocument;

// A test's result document as it is kept: its type and bytes, the size it
// prints at, and the files it may be made from.
class tst_ResultDocument : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    // Kept and read back, a document is the same document at the same size:
    // a picture at its resolution, a PDF at its page's size.
    void aDocumentKeepsItsTypeAndSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QSizeF>("twips");
        QVERIFY(lab::test::writePicture(path("slide.png"), 480, 240));
        QVERIFY(lab::test::writePicture(path("scan.jpg"), 300, 150, 150));
        lab::test::writePdf(path("narrative.pdf"), 360, 144);
        QTest::newRow("a picture at the screen's resolution")
            << path("slide.png") << QStringLiteral("image/png") << QSizeF(7200, 3600);
        QTest::newRow("a picture at its own resolution")
            << path("scan.jpg") << QStringLiteral("image/jpeg") << QSizeF(2880, 1440);
        QVERIFY(lab::test::writePicture(path("tall.png"), 100, 2400));
        QTest::newRow("a picture taller than a page and more")
            << path("tall.png") << QStringLiteral("image/png") << QSizeF(1500, 36000);
        QTest::newRow("a PDF page") << path("narrative.pdf") << QStringLiteral("application/pdf") << QSizeF(7200, 2880);
    }
    void aDocumentKeepsItsTypeAndSize()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        QFETCH(QSizeF, twips);
        const ResultDocument read = ResultDocument::fromFile(file);
        QCOMPARE(read.mimeType(), type);
        const ResultDocument kept = ResultDocument::fromStored(read.stored());
        QCOMPARE(kept.mimeType(), type);
        QCOMPARE(kept.bytes(), read.bytes());
        const QSizeF size = kept.naturalSize();
        QVERIFY2(qAbs(size.width() - twips.width()) < 20 && qAbs(size.height() - twips.height()) < 20,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        // Drawn at any resolution, the image keeps the size it prints at.
        const QImage image = kept.image(200);
        QVERIFY(!image.isNull());
        const double printedWidth = image.width() / (image.dotsPerMeterX() * 0.0254) * 1440;
        QVERIFY2(qAbs(printedWidth - twips.width()) < 30, qPrintable(QString::number(printedWidth)));
    }

    // Bytes stored without a type (an older row) are read by what they are.
    void bareBytesAreReadByWhatTheyAre()
    {
        QVERIFY(lab::test::writePicture(path("bare.png"), 20, 10));
        QFile file(path("bare.png"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const ResultDocument kept = ResultDocument::fromStored(file.readAll());
        QCOMPARE(kept.mimeType(), QStringLiteral("image/png"));
        QCOMPARE(kept.image().size(), QSize(20, 10));
        QVERIFY(ResultDocument::fromStored({}).isNull());
    }

    // Anything but a picture or a PDF is refused with a message naming it,
    // and so is a PDF that cannot be read.
    void otherFilesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        QTest::newRow("a script") << QStringLiteral("report.sh") << QByteArray("#!/bin/sh\nrm -rf ~\n")
                                  << QStringLiteral("Only a picture or a PDF document can be kept");
        QTest::newRow("a text") << QStringLiteral("notes.txt") << QByteArray("Normal study.\n")
                                << QStringLiteral("Only a picture or a PDF document can be kept");
        QTest::newRow("a broken PDF") << QStringLiteral("broken.pdf") << QByteArray("%PDF-1.4\nnothing here")
                                      << QStringLiteral("cannot be read");
    }
    void otherFilesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        try {
            ResultDocument::fromFile(file.fileName());
            QFAIL("the file was taken");
        } catch (const lab::Error &e) {
            QVERIFY2(e.description().contains(said), qPrintable(e.description()));
            QVERIFY(e.description().contains(name));
        }
    }

    void theThresholdCountsAsNoDocument()
    {
        QVERIFY(!lab::results::keptSizeShowsDocument(225, 225));
        QVERIFY(lab::results::keptSizeShowsDocument(225, 226));
        QVERIFY(!lab::results::keptSizeShowsDocument(0, 0));
    }
};

LAB_TEST_MAIN(tst_ResultDocument)
#include "tst_resultdocument.moc"
