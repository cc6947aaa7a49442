#pragma once

#include "results/resultdocument.h"
#include "results/visitresultswindow.h"

#include <memory>

class QLabel;
class QScrollArea;
class QTemporaryDir;
class QToolButton;

namespace lab::results {

// One test's row of the open-format save, from what was read when the visit
// was prepared (SampleDue, Result, AbnormalResult, OLEPrintHeight, Remarks,
// TestName) and what the grid holds: a result of "?" or nothing leaves the
// stored one alone.
ResultEdit openFormatEdit(const QVariantList &loaded, int detailSerial, const QString &sampleDue,
                          const QString &result, const QString &abnormal);

// Open-format result entry: a visit found by its date and lab number (or
// serial) shows its booked tests, one typed result and a sample-due tick
// each; beside them each test's result document (a picture or a PDF) with
// the size it prints at. A save writes what changed, documents included,
// then prints or shows the visit's open-format report once its dues are
// cleared.
class frmEntResultsOpenFormat : public VisitResultsWindow
{
    Q_OBJECT

public:
    // The result table's columns, as the grid shows them.
    enum Column {
        ColDetailSerial = 0, ColEntrySerial, ColTestId, ColSampleDue, ColTestName, ColResult, ColValue,
        ColDetailFileName, ColAbnormal, ColumnCount
    };
    enum class SizeMode { None, Clip, Stretch, AutoSize, Zoom };

    explicit frmEntResultsOpenFormat(QWidget *parent = nullptr);
    ~frmEntResultsOpenFormat() override;

    // The document area lies beside the patient's frame (else over it).
    bool documentsBeside() const { return m_beside; }

    // A test's document as it stands in the window, saved or not.
    struct TestDocument
    {
        ResultDocument document;
        double height = 0; // kept print size, twips
        double width = 0;
        bool changed = false;
        // As read when the visit was prepared: what the save checks.
        QByteArray loadedBytes;
        QVariant loadedHeight;
        QVariant loadedWidth;
    };
    const TestDocument *documentOf(int detailSerial) const;
    // The test whose document the area shows; 0 for none.
    int shownDetailSerial() const { return m_shownDetail; }

    void cmdInsertFormat_Click();
    void cmdOpenFormat_Click();
    void cmdTakeBackFormat_Click();
    void cmdOleResize_Click();
    void setSizeMode(SizeMode mode);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void EnableResultControls(bool enabled) override;
    void PrepareResultEdit() override;
    bool SaveResults() override;
    void ClearResultEntry() override;
    void printAfterSave(bool print) override { PrintOpenFormatReport(print); }
    void listFoundVisits() override;
    void resizeFoundList() override;

private:
    void buildControls();
    void buildDocumentArea();
    void Form_Load();
    void PrintOpenFormatReport(bool print);

    // The grids.
    void SetResultGridColumns();
    void grdTestResults_GotFocus();
    void grdTestResults_LostFocus();
    void grdTestResults_RowColChange(int row, int column);
    void checkTypedResult();
    void placeFoundGrid(bool wide);

    // The document area.
    void PrepareResultDocuments(int entrySerial);
    void txtDetailSerial_Change();
    void showDocument(int detailSerial);
    void ArrangeDocumentView();
    void applyDocumentLayout();
    void gridTakesFocusBack();
    bool actOnCurrentTest();
    void setDocument(int detailSerial, ResultDocument document);
    void tellIfLargerThanPage(int detailSerial);
    QString templatePath() const;
    void saveDocuments();

public:
    // Controls, by the names the tests and the rest of the system use.
    QGroupBox *Frame2 = nullptr;
    QCheckBox *chkGridLock = nullptr;
    widgets::EditGrid *grdFoundRecords = nullptr;
    // The document area.
    QGroupBox *FrameOleInput = nullptr;
    QScrollArea *PicOle = nullptr;
    QLabel *OLE2 = nullptr;
    QLabel *ShapeMarginIndicator = nullptr;
    QCheckBox *ChkMoveRdo = nullptr;
    QPushButton *cmdInsertFormat = nullptr;
    QPushButton *cmdOpenFormat = nullptr;
    QPushButton *cmdTakeBackFormat = nullptr;
    QPushButton *cmdOleResize = nullptr;
    QToolButton *mnuOleSizes = nullptr;
    QLineEdit *txtFilePath = nullptr;
    QLineEdit *txtDetailSerial = nullptr;
    QLineEdit *txtDisplayCaption = nullptr;

private:
    bool m_blnGridSaved = true;
    bool m_beside = false;

    QHash<int, TestDocument> m_documents; // by DetailSerial
    int m_shownDetail = 0;
    SizeMode m_sizeMode = SizeMode::None;
    // Where opened documents are copied for the desktop's viewer; removed
    // with the window.
    std::unique_ptr<QTemporaryDir> m_openedCopies;
    QHash<int, QString> m_openedFiles; // by DetailSerial
};

} // namespace lab::results
