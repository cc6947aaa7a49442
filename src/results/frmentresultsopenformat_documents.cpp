// The document area of the open-format result window: each booked test's
// picture or PDF, shown, replaced from the test's template, opened in the
// desktop's viewer, and the size it prints at.

#include "results/frmentresultsopenformat.h"

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/rowwrite.h"
#include "platform/db/values.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/editgrid.h"
#include "results/arpatientresultsof.h"
#include "results/resultsshared.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <cmath>

namespace lab::results {

namespace {

// The layouts were drawn on screens of 15 twips to the pixel.
constexpr double TwipsPerPixel = 15;
// Where the report's printable width ends, from the document's left edge.
constexpr int ReportEdgeTwips = 10250;
// White space kept around the document box in the view. The box starts this far in from the
// canvas's left and top edges, so positions measured from the document must add it.
constexpr int MarginTwips = 300;
// An inch is 1440 twips and 2.54 cm, which gives about 566.93 twips to the centimetre. Used only
// to word sizes for the user.
constexpr double TwipsPerCentimetre = 1440 / 2.54;

// Adding a half before the cut to int rounds to the nearest pixel for sizes of zero and up: 300
// twips give 20, 10550 give 703 (from 703.33).
int pixels(double twips)
{
    return int(twips / TwipsPerPixel + 0.5);
}

// A picture when nothing can be read from the program's data folder: one
// white dot, whose kept size prints the test as a plain line.
ResultDocument blankPicture()
{
    // Decoded once, on the first call; later calls hand out the same bytes.
    static const QByteArray bmp = QByteArray::fromBase64(
        "Qk06AAAAAAAAADYAAAAoAAAAAQAAAAEAAAABABgAAAAAAAQAAAATCwAAEwsAAAAAAAAAAAAA////AA==");
    return {QStringLiteral("image/bmp"), bmp};
}

} // namespace

// Returns null for a test that the prepared visit does not hold. The pointer leads into
// m_documents, so use it at once and ask again after anything that inserts into or clears the
// hash.
const frmEntResultsOpenFormat::TestDocument *frmEntResultsOpenFormat::documentOf(int detailSerial) const
{
    const auto it = m_documents.constFind(detailSerial);
    return it == m_documents.constEnd() ? nullptr : &*it;
}

// Builds the area's controls once and wires them. It ends up disabled and without a document;
// PrepareResultDocuments fills it for a visit, and ArrangeDocumentView does the sizing of box and
// canvas. The object names are what the controls can be found by, so keep them in step with the
// members.
void frmEntResultsOpenFormat::buildDocumentArea()
{
    FrameOleInput = new QGroupBox(QStringLiteral("Format For..."), this);
    FrameOleInput->setObjectName(QStringLiteral("FrameOleInput"));
    // While the area is disabled txtDetailSerial_Change returns at once, so filling the hidden
    // fields does not bring up a document.
    FrameOleInput->setEnabled(false);

    PicOle = new QScrollArea(FrameOleInput);
    PicOle->setObjectName(QStringLiteral("PicOle"));
    // The canvas must keep the size ArrangeDocumentView gives it, or it would be fitted to the
    // viewport and a large document could not be scrolled.
    PicOle->setWidgetResizable(false);
    PicOle->setBackgroundRole(QPalette::Dark);
    PicOle->verticalScrollBar()->setObjectName(QStringLiteral("VScroll"));
    PicOle->horizontalScrollBar()->setObjectName(QStringLiteral("HScroll"));
    // Made without a parent because setWidget below hands it over to the scroll area, which then
    // deletes it.
    auto *canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("PicOleCanvas"));
    OLE2 = new QLabel(canvas);
    OLE2->setObjectName(QStringLiteral("OLE2"));
    OLE2->setFrameShape(QFrame::Box);
    // In Clip mode the picture may be larger than the label; this alignment keeps its top left
    // corner in view.
    OLE2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    OLE2->setFocusPolicy(Qt::StrongFocus);
    OLE2->move(pixels(MarginTwips), pixels(MarginTwips));
    ShapeMarginIndicator = new QLabel(canvas);
    ShapeMarginIndicator->setObjectName(QStringLiteral("ShapeMarginIndicator"));
    ShapeMarginIndicator->setToolTip(QStringLiteral("Correctly Adjusted with Report. Left=10250"));
    ShapeMarginIndicator->setStyleSheet(QStringLiteral("background: red"));
    // The margin is added because the document itself starts there: 300 + 10250 = 10550 twips puts
    // the line at pixel 703. A document box that crosses it is wider than the report's printable
    // width.
    ShapeMarginIndicator->setGeometry(pixels(MarginTwips + ReportEdgeTwips), 0, 2, pixels(5000));
    PicOle->setWidget(canvas);

    ChkMoveRdo = new QCheckBox(QStringLiteral("&Display Formats"), FrameOleInput);
    ChkMoveRdo->setObjectName(QStringLiteral("ChkMoveRdo"));
    ChkMoveRdo->setChecked(true);
    cmdInsertFormat = new QPushButton(QStringLiteral("&Insert Format"), FrameOleInput);
    cmdInsertFormat->setObjectName(QStringLiteral("cmdInsertFormat"));
    cmdOpenFormat = new QPushButton(QStringLiteral("&Open Format"), FrameOleInput);
    cmdOpenFormat->setObjectName(QStringLiteral("cmdOpenFormat"));
    cmdTakeBackFormat = new QPushButton(QStringLiteral("&Take Back Changes"), FrameOleInput);
    cmdTakeBackFormat->setObjectName(QStringLiteral("cmdTakeBackFormat"));
    cmdTakeBackFormat->setToolTip(QStringLiteral("Keep what was changed in the opened copy"));
    cmdTakeBackFormat->setEnabled(false);
    cmdOleResize = new QPushButton(QStringLiteral("<>"), FrameOleInput);
    cmdOleResize->setObjectName(QStringLiteral("cmdOleResize"));
    cmdOleResize->setToolTip(QStringLiteral("Beside or over the patient's data"));

    mnuOleSizes = new QToolButton(FrameOleInput);
    mnuOleSizes->setObjectName(QStringLiteral("mnuOleSizes"));
    mnuOleSizes->setText(QStringLiteral("Si&zeMode"));
    mnuOleSizes->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(mnuOleSizes);
    auto *group = new QActionGroup(menu);
    const std::pair<const char *, SizeMode> items[] = {{"&Clip", SizeMode::Clip},
                                                       {"&Strech", SizeMode::Stretch},
                                                       {"&AutoSize", SizeMode::AutoSize},
                                                       {"&Zoom", SizeMode::Zoom}};
    // Runs parallel to the items above, matched by position through n. setSizeMode looks the
    // actions up by these names, so a new mode needs an entry here, in the items and in the list
    // there.
    const char *names[] = {"mnuClip", "mnuStrech", "mnuAutoSize", "mnuZoom"};
    int n = 0;
    for (const auto &[caption, mode] : items) {
        QAction *action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(names[n++]));
        action->setCheckable(true);
        group->addAction(action);
        // The mode is copied under a new name since C++17 does not let a lambda capture a
        // structured binding directly; the copy also outlives the loop.
        connect(action, &QAction::triggered, this, [this, m = mode] { setSizeMode(m); });
    }
    mnuOleSizes->setMenu(menu);

    // The current test's particulars, filled from the result grid.
    txtFilePath = new QLineEdit(FrameOleInput);
    txtFilePath->setObjectName(QStringLiteral("txtFilePath"));
    txtDetailSerial = new QLineEdit(FrameOleInput);
    txtDetailSerial->setObjectName(QStringLiteral("txtDetailSerial"));
    txtDisplayCaption = new QLineEdit(FrameOleInput);
    txtDisplayCaption->setObjectName(QStringLiteral("txtDisplayCaption"));
    for (QLineEdit *hidden : {txtFilePath, txtDetailSerial, txtDisplayCaption})
        hidden->hide();
    // This hidden field carries the current test to the document area. textChanged fires only when
    // the text differs, so writing the same serial again does not redraw the document.
    connect(txtDetailSerial, &QLineEdit::textChanged, this, &frmEntResultsOpenFormat::txtDetailSerial_Change);

    auto *grid = new QGridLayout(FrameOleInput);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(ChkMoveRdo, 0, 0);
    grid->addWidget(mnuOleSizes, 0, 1);
    grid->addWidget(cmdOleResize, 0, 5);
    grid->addWidget(PicOle, 1, 0, 1, 6);
    grid->addWidget(cmdInsertFormat, 2, 0);
    grid->addWidget(cmdOpenFormat, 2, 1);
    grid->addWidget(cmdTakeBackFormat, 2, 2);
    grid->setRowStretch(1, 1);
    // Column 4 stays empty and takes the spare width, which pushes the layout button in column 5
    // to the right edge.
    grid->setColumnStretch(4, 1);

    connect(cmdInsertFormat, &QPushButton::clicked, this, &frmEntResultsOpenFormat::cmdInsertFormat_Click);
    connect(cmdOpenFormat, &QPushButton::clicked, this, &frmEntResultsOpenFormat::cmdOpenFormat_Click);
    connect(cmdTakeBackFormat, &QPushButton::clicked, this, &frmEntResultsOpenFormat::cmdTakeBackFormat_Click);
    connect(cmdOleResize, &QPushButton::clicked, this, &frmEntResultsOpenFormat::cmdOleResize_Click);
}

// ------------------------------------------------------------- loading

void frmEntResultsOpenFormat::PrepareResultDocuments(int entrySerial)
{
    // Forgets the former visit entirely. The opened copies are dropped from the list together with
    // the documents, so an edit made for one visit cannot be taken back into the next.
    m_documents.clear();
    m_openedFiles.clear();
    cmdTakeBackFormat->setEnabled(false);
    const auto rows = gCnn.query(
        QStringLiteral(R"(SELECT "DetailSerial", "DetailedResult", "OLEPrintHeight", "OLEPrintWidth" )"
                       R"(FROM "PatEntDetail" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"),
        {entrySerial});
    // The default picture is read at most once per visit, when the first test without a document
    // turns up, and then shared by the others.
    ResultDocument fallback;
    for (const QVariantList &row : rows.rows) {
        TestDocument d;
        // The loaded values are kept just as read, apart from the working copy below, because
        // saveDocuments compares them with the row to notice a change made elsewhere.
        d.loadedBytes = db::isNullValue(row[1]) ? QByteArray() : row[1].toByteArray();
        d.loadedHeight = row[2];
        d.loadedWidth = row[3];
        d.document = ResultDocument::fromStored(d.loadedBytes);
        d.height = text::val(db::valueText(row[2]));
        d.width = text::val(db::valueText(row[3]));
        const int detail = row[0].toInt();
        // Goes in before the fallback is set: setDocument replaces only the document, its size and
        // the changed flag, so the loaded values stored here survive it.
        m_documents.insert(detail, d);
        if (!d.document.isNull())
            continue;
        // Every test starts with the default picture, kept at its own size.
        if (fallback.isNull()) {
            try {
                fallback = ResultDocument::fromFile(defaultPicturePath());
            } catch (const Error &) {
                fallback = blankPicture();
            }
        }
        // This also marks the test as changed, so the default picture is written to the booked
        // test at the next save even if the user never touches it.
        setDocument(detail, fallback);
    }
    // The first grid row decides what is shown, so the result grid must already hold this visit's
    // tests when this method runs.
    m_shownDetail = 0;
    if (grdTestResults->rows() > 0)
        showDocument(int(text::val(grdTestResults->text(0, ColDetailSerial))));
}

// ----------------------------------------------------------- following

void frmEntResultsOpenFormat::txtDetailSerial_Change()
{
    // With the tick off the area stays on the document it shows while the user moves through the
    // grid; actOnCurrentTest sets the tick for a moment to get past this.
    if (!ChkMoveRdo->isChecked() || !FrameOleInput->isEnabled())
        return;
    showDocument(int(text::val(txtDetailSerial->text())));
}

void frmEntResultsOpenFormat::showDocument(int detailSerial)
{
    // A serial the visit does not hold becomes 0, so m_shownDetail names either a test in
    // m_documents or none, and the commands can rely on that.
    m_shownDetail = m_documents.contains(detailSerial) ? detailSerial : 0;
    const TestDocument *d = documentOf(m_shownDetail);
    QString caption = QStringLiteral("Format For...");
    // Searches the grid for the shown test rather than asking for the current row, as the two can
    // differ. SrNo counts from 1: a test in row 2 is shown as SrNo 3.
    for (int r = 0; d && r < grdTestResults->rows(); ++r)
        if (int(text::val(grdTestResults->text(r, ColDetailSerial))) == m_shownDetail)
            caption = QStringLiteral("Format For TestId: ") + grdTestResults->text(r, ColTestId)
                      + QStringLiteral("   SrNo: ") + QString::number(r + 1);
    FrameOleInput->setTitle(caption);
    // Hidden as well as cleared, since an empty label would still draw its frame.
    if (!d || d->document.isNull()) {
        OLE2->clear();
        OLE2->resize(0, 0);
        OLE2->hide();
    } else {
        OLE2->show();
        ArrangeDocumentView();
    }
}

// The document box at its mode's size in the viewport; without a mode, at
// the size it prints at. A mode that sizes the box keeps that size as the
// print size.
void frmEntResultsOpenFormat::ArrangeDocumentView()
{
    // The iterator is a writable one because showing a document can also change its kept size,
    // further down.
    auto it = m_documents.find(m_shownDetail);
    if (it == m_documents.end() || it->document.isNull())
        return;
    const QImage picture = it->document.image(96);
    const QSize view = PicOle->viewport()->size();
    const int margin = pixels(MarginTwips);
    QSize box;
    switch (m_sizeMode) {
    case SizeMode::Clip:
    case SizeMode::Zoom:
        // In a viewport of 640 x 480 pixels the margin of 20 on each side leaves 600 x 440, kept
        // as 9000 x 6600 twips. Zoom keeps this whole box as the print size, even where the
        // picture fills only part of it.
        box = QSize(view.width() - 2 * margin, view.height() - 2 * margin);
        break;
    case SizeMode::Stretch:
        // Takes two more margins off the height than Clip does: 640 x 480 gives 600 x 400 pixels.
        box = QSize(view.width() - 2 * margin, view.height() - 4 * margin);
        break;
    case SizeMode::AutoSize: {
        // The document's own size passes through whole pixels, so what is kept is a multiple of
        // 15: 2000 twips become 133 pixels and are kept as 1995.
        const QSizeF own = it->document.naturalSize();
        box = QSize(pixels(own.width()), pixels(own.height()));
        break;
    }
    case SizeMode::None:
        box = QSize(pixels(it->width), pixels(it->height));
        break;
    }
    // Too small a viewport leaves the box as small as can be seen.
    box = box.expandedTo(QSize(16, 16));
    QPixmap shown;
    // Clip leaves the picture's scale alone and lets the box cut it off, Zoom fits it inside the
    // box in its own proportions, and the other modes fill the box, distorting the picture where
    // the proportions differ.
    switch (m_sizeMode) {
    case SizeMode::Clip:
        shown = QPixmap::fromImage(picture);
        break;
    case SizeMode::Zoom:
        shown = QPixmap::fromImage(picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        break;
    default:
        shown = QPixmap::fromImage(picture.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        break;
    }
    OLE2->setPixmap(shown);
    OLE2->setGeometry(margin, margin, box.width(), box.height());
    // Without a mode the kept size is only read. A kept size of 0 is thus drawn as a box of 16
    // pixels but stays 0, whereas a mode would keep at least 240 twips.
    if (m_sizeMode != SizeMode::None) {
        const double height = box.height() * TwipsPerPixel;
        const double width = box.width() * TwipsPerPixel;
        // Both sides are whole multiples of 15 once a mode has set them, so the exact comparison
        // holds. Showing the document again at the same size then does not flag it for saving.
        if (height != it->height || width != it->width) {
            it->height = height;
            it->width = width;
            it->changed = true;
        }
    }
    // The canvas must hold both the box with its margins and the red line. The line's right edge
    // at 704 plus the margin of 20 makes it at least 724 pixels wide, so a box of 600 still leaves
    // the line within reach of scrolling.
    PicOle->widget()->resize(std::max(margin * 2 + box.width(), ShapeMarginIndicator->geometry().right() + margin),
                             std::max(margin * 2 + box.height(), ShapeMarginIndicator->height()));
}

void frmEntResultsOpenFormat::setSizeMode(SizeMode mode)
{
    // The mode belongs to the window, not to one test: each document shown from now on is sized by
    // it, and gets its kept print size from it.
    m_sizeMode = mode;
    // Indexed by the value of SizeMode, so the order must follow the enum. None gives the empty
    // name, which matches no action and leaves all four unticked.
    const char *names[] = {"", "mnuClip", "mnuStrech", "mnuAutoSize", "mnuZoom"};
    for (QAction *action : mnuOleSizes->menu()->actions())
        action->setChecked(action->objectName() == QLatin1String(names[int(mode)]));
    ui::trap(QStringLiteral("Repositions Error"), [this] { ArrangeDocumentView(); });
}

// ---------------------------------------------------------- the layout

void frmEntResultsOpenFormat::cmdOleResize_Click()
{
    m_beside = !m_beside;
    applyDocumentLayout();
    gridTakesFocusBack();
}

// Beside: right of the patient's frame to the window's edge. Over: from
// the frame's left edge, covering it.
void frmEntResultsOpenFormat::applyDocumentLayout()
{
    // Nothing can be placed until both frames exist; a call made before then does nothing.
    if (!FrameOleInput || !Frame2)
        return;
    // Beside, the area starts one pixel past the frame. With the frame's right edge at 399 in a
    // window 1000 wide, left is 400 and the width 596, after 4 pixels kept free at the window's
    // edge.
    const int left = m_beside ? Frame2->geometry().right() + 1 : Frame2->x();
    const int width = std::max(rect().width() - left - 4, 0);
    FrameOleInput->setGeometry(left, Frame2->y(), width, Frame2->height());
    // The order matters: the area goes above the patient's frame it may cover, then the list of
    // found visits above the area, or an open list would be hidden behind it.
    FrameOleInput->raise();
    if (grdFoundRecords->isVisible())
        grdFoundRecords->raise();
    // Clip, Zoom and Stretch take their box from the viewport, so a new layout in one of these
    // modes can also change the shown document's print size.
    ArrangeDocumentView();
}

// Hands the keyboard back to the result grid when the user has locked it there, so that typing of
// results can go on after a document command.
void frmEntResultsOpenFormat::gridTakesFocusBack()
{
    if (chkGridLock->isChecked() && grdTestResults->isEnabled())
        grdTestResults->setFocus();
}

// ----------------------------------------------------------- commands

// The commands act on the grid's current test, the area following it or not.
bool frmEntResultsOpenFormat::actOnCurrentTest()
{
    // A test without a template name is refused for opening as well as inserting, since both
    // commands start here.
    if (txtFilePath->text().trimmed().isEmpty()) {
        gridTakesFocusBack();
        setPanel(QStringLiteral("No Detail Format File !"));
        return false;
    }
    // The tick is set only for the call, so that the area moves to the grid's current test, and
    // then put back as the user had it.
    const bool followed = ChkMoveRdo->isChecked();
    ChkMoveRdo->setChecked(true);
    txtDetailSerial_Change();
    ChkMoveRdo->setChecked(followed);
    // False without a message when the visit has no document entry for the test; callers just
    // stop.
    return m_shownDetail != 0;
}

// A catalogue's template name is only ever read as a file; a name without
// a folder is looked for in the program's data folder.
QString frmEntResultsOpenFormat::templatePath() const
{
    const QString name = txtFilePath->text().trimmed();
    if (QDir::isAbsolutePath(name))
        return name;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absoluteFilePath(name);
}

void frmEntResultsOpenFormat::setDocument(int detailSerial, ResultDocument document)
{
    TestDocument &d = m_documents[detailSerial];
    // Must be read before the document is moved from on the next line.
    const QSizeF size = document.naturalSize();
    d.document = std::move(document);
    // Resets the print size to the document's own, in whole twips: 2834.65 becomes 2835. A caller
    // that wants to keep the chosen size has to save it first and restore it, as
    // cmdTakeBackFormat_Click does.
    d.height = std::round(size.height());
    d.width = std::round(size.width());
    d.changed = true;
}

// The report makes a document larger than its page smaller to fit; the
// technician hears so when the document comes in, not from the paper.
void frmEntResultsOpenFormat::tellIfLargerThanPage(int detailSerial)
{
    // Either side being too large is enough for the message. It judges the kept size, not the
    // document's own, so it has to be called after any restoring of the chosen size.
    const TestDocument *d = documentOf(detailSerial);
    const QSizeF most = largestOpenFormatDocument();
    if (!d || d->document.isNull() || (d->width <= most.width() && d->height <= most.height()))
        return;
    // One decimal is enough here: 11339 twips read as 20.0 cm.
    auto cm = [](double twips) { return QString::number(twips / TwipsPerCentimetre, 'f', 1); };
    ui::msgBox(
        QStringLiteral("This document is %1 x %2 cm, larger than a page of the result report holds (%3 x %4 cm). "
                       "It will be printed smaller, keeping its shape, to fit the page.")
            .arg(cm(d->width), cm(d->height), cm(most.width()), cm(most.height())),
        ui::Style::Information, BoxTitle);
}

void frmEntResultsOpenFormat::cmdInsertFormat_Click()
{
    try {
        if (!actOnCurrentTest())
            return;
        const TestDocument *d = documentOf(m_shownDetail);
        // The question is asked only if the kept size lets the present document be seen; one that
        // would not show is replaced without asking.
        if (d && !d->document.isNull() && keptSizeShowsDocument(d->height, d->width)) {
            if (ui::msgBox(QStringLiteral("Do you want to overwrite existing \nResult with initial File Format ?"),
                           ui::Style::OKCancel | ui::Style::Critical)
                == ui::Button::Cancel) {
                gridTakesFocusBack();
                return;
            }
        }
        // The file is read before setDocument starts, so a template that cannot be read throws
        // here and leaves the test's present document and size as they were.
        setDocument(m_shownDetail, ResultDocument::fromFile(templatePath()));
        // A copy opened earlier belongs to the document just replaced; forgetting it keeps Take
        // Back Changes from putting the old one over the new.
        m_openedFiles.remove(m_shownDetail);
        showDocument(m_shownDetail);
        m_blnGridSaved = false;
        tellIfLargerThanPage(m_shownDetail);
        gridTakesFocusBack();
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("File/Format Insertion Failed"));
    }
}

// A private copy with a name of our own goes to the desktop's viewer; what
// is changed there comes back only through Take Back Changes.
void frmEntResultsOpenFormat::cmdOpenFormat_Click()
{
    try {
        if (!actOnCurrentTest())
            return;
        const TestDocument *d = documentOf(m_shownDetail);
        if (!d || d->document.isNull() || !keptSizeShowsDocument(d->height, d->width)) {
            if (ui::msgBox(QStringLiteral("Insert File Format First."), ui::Style::YesNo | ui::Style::Question, BoxTitle)
                == ui::Button::No) {
                gridTakesFocusBack();
                return;
            }
            cmdInsertFormat_Click();
            // The insert may have been cancelled or have failed, and it reports that itself
            // without returning anything, so the document is looked up again instead of using the
            // earlier pointer.
            d = documentOf(m_shownDetail);
            if (!d || d->document.isNull())
                return;
        }
        gridTakesFocusBack();
        // One folder serves the whole window: made at the first opening, used again after that,
        // and tried anew if it could not be made before.
        if (!m_openedCopies || !m_openedCopies->isValid())
            m_openedCopies = std::make_unique<QTemporaryDir>();
        if (!m_openedCopies->isValid())
            throw Error(75, QStringLiteral("No private folder can be made for the opened copy."));
        // Named by the test's serial, so each test has its own copy. Opening the same test again
        // with the same suffix overwrites the earlier copy, including edits there that were not
        // taken back.
        const QString path = m_openedCopies->filePath(QStringLiteral("result-") + QString::number(m_shownDetail)
                                                      + QStringLiteral(".") + d->document.suffix());
        QFile copy(path);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) || copy.write(d->document.bytes()) < 0)
            throw Error(75, QStringLiteral("The opened copy cannot be written: ") + copy.errorString());
        // Closed before the viewer starts, so that the whole document is on disk when it is read.
        copy.close();
        copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Noted before the viewer is started: if none can be, the error is shown but the written
        // copy can still be edited by hand and taken back.
        m_openedFiles.insert(m_shownDetail, path);
        cmdTakeBackFormat->setEnabled(true);
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            throw Error(75, QStringLiteral("No viewer could be started for ") + QDir::toNativeSeparators(path));
        setPanel(txtDisplayCaption->text());
        m_blnGridSaved = false;
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Application Open Error"));
    }
}

void frmEntResultsOpenFormat::cmdTakeBackFormat_Click()
{
    try {
        // Works on the document the area shows, not on the grid's current test; with the display
        // tick off these can differ.
        const auto it = m_openedFiles.constFind(m_shownDetail);
        if (it == m_openedFiles.constEnd()) {
            setPanel(QStringLiteral("This test's document was not opened."));
            return;
        }
        // The copy stays listed after this, so further edits to it can be taken back again.
        ResultDocument changed = ResultDocument::fromFile(*it);
        // This reference stays good across setDocument, which finds the same existing entry and
        // inserts nothing.
        TestDocument &d = m_documents[m_shownDetail];
        bool resized = false;
        // Identical bytes leave the document, its size and its changed flag untouched.
        if (changed.bytes() != d.document.bytes()) {
            // The size it prints at stays as chosen unless the document's own changed.
            const QSizeF before = d.document.naturalSize();
            // Saved because setDocument overwrites both. With a chosen height of 3000 for a
            // document 6000 high, a retouched copy still 6000 high goes back to 3000, while one
            // cut to 4000 is kept at 4000 and checked against the page.
            const double height = d.height, width = d.width;
            setDocument(m_shownDetail, std::move(changed));
            resized = d.document.naturalSize() != before;
            if (!resized) {
                d.height = height;
                d.width = width;
            }
        }
        showDocument(m_shownDetail);
        m_blnGridSaved = false;
        if (resized)
            tellIfLargerThanPage(m_shownDetail);
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Application Open Error"));
    }
}

// ------------------------------------------------------------- saving

// Writes each test's document that changed, with its print size, to the
// booked test; one that another workstation changed since the visit was
// prepared refuses the save.
void frmEntResultsOpenFormat::saveDocuments()
{
    // Rows are written one by one, and a later test can still throw after earlier ones were
    // updated. The messages' "Nothing was saved" therefore holds only if the caller runs this in a
    // transaction and rolls it back on an error.
    for (auto it = m_documents.cbegin(); it != m_documents.cend(); ++it) {
        const TestDocument &d = *it;
        if (!d.changed)
            continue;
        // Read for update, so that the row cannot change between this comparison and the write
        // below.
        const auto now = gCnn.queryForUpdate(
            QStringLiteral(R"(SELECT "DetailedResult", "OLEPrintHeight", "OLEPrintWidth" FROM "PatEntDetail" WHERE "DetailSerial" = ?)"),
            {it.key()});
        if (now.rows.isEmpty())
            throw Error(ErrorCode::NoCurrentRecord,
                        QStringLiteral("A test of this visit is no longer booked. Nothing was saved."));
        const QVariantList &row = now.rows.first();
        const QByteArray bytes = db::isNullValue(row[0]) ? QByteArray() : row[0].toByteArray();
        // Any of the three values differing refuses the save, even if only the print size was
        // changed elsewhere. Sizes are compared as numbers, not by how they are written.
        if (bytes != d.loadedBytes || text::val(db::valueText(row[1])) != text::val(db::valueText(d.loadedHeight))
            || text::val(db::valueText(row[2])) != text::val(db::valueText(d.loadedWidth)))
            throw Error(ErrorCode::RowChanged,
                        QStringLiteral("A result document of this visit was changed at another workstation since the "
                                       "visit was opened here. Nothing was saved: find the visit again to see the change."));
        // The loaded values and the changed flag stay as they were. The visit must be prepared
        // again before another save, or the document written here would be taken for another
        // workstation's change.
        db::updateRows(gCnn, u"PatEntDetail",
                       {{QStringLiteral("DetailedResult"), d.document.stored()},
                        {QStringLiteral("OLEPrintHeight"), d.height},
                        {QStringLiteral("OLEPrintWidth"), d.width},
                        {QStringLiteral("IsObjectPresent"), d.document.isNull() ? 0 : -1}},
                       {{QStringLiteral("DetailSerial"), it.key()}});
    }
}

} // namespace lab::results
