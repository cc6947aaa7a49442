/*
 * Holds the process-wide values and the steps that fill them. OpenMainConnection comes first,
 * since LoadSysValues reads the settings row through gCnn, and LookUpActiveShiftName comes last
 * because it needs the gActiveShiftId that row supplies. The helpers in between decide which
 * columns must hold a value and which may keep an earlier one. OpenMainConnection raises its
 * failures to the caller, while LoadSysValues shows them in a message box and returns, leaving the
 * values it had already copied in place.
 */
#include "common/globals.h"

#include "platform/db/datasource.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"

#include <cmath>

namespace lab {

db::Connection gCnn;
QVariant gEmptyNewOption;
QVariant gDelConfirmOption;
db::Connection gCnnJet;

QVariant gEmployeeId;
qint32 gActiveShiftId = 0;
QVariant gActiveShiftName;
QVariant gUserName;
QVariant gReceptionLastValue;

QVariant gLabName;
QVariant gAddressLine1;
QVariant gAddressLine2;
QString gAddressLine3;
QVariant gReportDateFrom;
QVariant gReportDateTo;
QDate gEntryDate;
qint16 gRecoveryCaller = 0;
QVariant gIsManager;
qint16 gOperatorLoggedIn = 0;
bool gStockControl = false;
bool gDirectLab = false;
quint8 gPatientSlipStyle = 0;
qint32 gTopMargin = 0;
bool gPrintOnLetterPad = false;
quint8 gResultHeadBoxShape = 0;
quint8 gResultHeadBoxLineStyle = 0;
quint8 gResultHeadBoxHeight = 0;
quint8 gResultHeadBoxWidth = 0;
QString gDsnNewFixFormat;
bool gForceBackupOnShiftChange = false;
QString gLogoPath;
qint16 gFixFormatAllowed = 0;
QString gConsultantName;
quint8 gSlipSerialType = 0;

bool isTrue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    // Text is judged here because QVariant's own toBool takes nearly any text as true, "No"
    // included. Here only "True" in any letter case or a number other than 0 counts, so "-1" is
    // true and "No" is false.
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        return text::isNumeric(t) && text::val(t) != 0.0;
    }
    return value.toDouble() != 0.0 || value.toBool();
}

void resetProcessValues()
{
    gCnn.close();
    gCnnJet.close();
    // The two options become empty, not true, so InitEntryOptions has to run again after a reset
    // before they read as true.
    gEmptyNewOption = gDelConfirmOption = QVariant();
    gEmployeeId = gActiveShiftName = gUserName = gReceptionLastValue = QVariant();
    gLabName = gAddressLine1 = gAddressLine2 = QVariant();
    gReportDateFrom = gReportDateTo = gIsManager = QVariant();
    gAddressLine3.clear();
    gActiveShiftId = 0;
    gEntryDate = QDate();
    gRecoveryCaller = 0;
    gOperatorLoggedIn = 0;
    gStockControl = gDirectLab = gPrintOnLetterPad = gForceBackupOnShiftChange = false;
    gPatientSlipStyle = gSlipSerialType = 0;
    gResultHeadBoxShape = gResultHeadBoxLineStyle = gResultHeadBoxHeight = gResultHeadBoxWidth = 0;
    gTopMargin = 0;
    gDsnNewFixFormat.clear();
    gLogoPath.clear();
    gFixFormatAllowed = 0;
    gConsultantName.clear();
}

void OpenMainConnection()
{
    try {
        gCnn.open(db::DataSources().main());
    } catch (const Error &e) {
        // Closed before raising, so a failed attempt does not leave gCnn half open. The driver's
        // number is kept for the caller; only the text is extended.
        gCnn.close();
        // The last line says which database failed and why (a server's host
        // and database, never its password).
        throw Error(e.number(), QStringLiteral("Could Not Make Connection with Ulma_Rin.mdb. Check Path..\r\n"
                                               "Make sure Your Application Shorcut starts in the Lab Application\r\n"
                                               "OR relevant drivers properly installed on this Computer.\r\n")
                                    + e.description());
    }
    // The connection stands; a database it cannot use (made by a newer
    // program, an upgrade that failed) says so alone, not as a connection fault.
    try {
        db::createOrUpgrade(gCnn);
    } catch (const Error &) {
        // A database whose schema could not be brought up to date must not stay usable through
        // gCnn. The bare throw passes the first error on with its number and text unchanged.
        gCnn.close();
        throw;
    }
}

void InitEntryOptions()
{
    gEmptyNewOption = true;
    gDelConfirmOption = true;
}

namespace {

[[noreturn]] void invalidUseOfNull()
{
    throw Error(ErrorCode::InvalidUse, QStringLiteral("Invalid use of Null"));
}

// The conversions of the settings row: a Null where a value is needed is an error.
const QVariant &required(const QVariant &v)
{
    // Returns the argument itself and not a copy, so when a temporary is passed the result is
    // valid only within that same expression, as in required(rs.value(...)).toString().
    if (!v.isValid() || v.isNull())
        invalidUseOfNull();
    return v;
}

bool toBoolean(const QVariant &v)
{
    // Differs from isTrue only for a Null, which raises an error here instead of reading as false.
    return isTrue(required(v));
}

// Text has to parse as a whole number, while other values are rounded half to even, so 2.5 gives 2
// and 3.5 gives 4.
qint64 toWhole(const QVariant &v, qint64 low, qint64 high)
{
    const QVariant &value = required(v);
    qint64 n = 0;
    if (value.typeId() == QMetaType::QString) {
        const auto parsed = text::parseWhole(value.toString());
        if (!parsed)
            throw Error(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
        n = *parsed;
    } else {
        n = text::roundHalfEven(value.toDouble());
    }
    // Checked before the caller narrows the result: 300 for a column limited to 0 to 255 raises
    // Overflow, where a plain cast to quint8 would give 44.
    if (n < low || n > high)
        throw Error(ErrorCode::Overflow, QStringLiteral("Overflow"));
    return n;
}

// The small numbers kept as the number at the start of their text; a value
// outside 0 to 255 leaves the previous one.
void loadByte(const db::Recordset &rs, const char *column, quint8 &target)
{
    try {
        const QVariant v = rs.value(QString::fromLatin1(column));
        double number = 0;
        // A Null counts as 0 and is stored as such, unlike 300 or a column that cannot be read,
        // which both leave the target as it was.
        if (v.isValid() && !v.isNull())
            number = text::val(rs.text(QString::fromLatin1(column)));
        const qint64 n = text::roundHalfEven(number);
        if (n >= 0 && n <= 255)
            target = quint8(n);
    } catch (const Error &) {
    }
}

void probeFixFormatSource()
{
    // Starts from "not allowed", so each early return and each swallowed error below leaves 0; -1
    // is set only after the trial connection has opened.
    gFixFormatAllowed = 0;
    try {
        std::optional<db::DataSource> source;
        // The main data source is the one gCnn opened.
        if (gDsnNewFixFormat.compare(QLatin1String(db::MainDataSourceName), Qt::CaseInsensitive) == 0)
            source = gCnn.dataSource();
        else if (!gDsnNewFixFormat.trimmed().isEmpty())
            source = db::DataSources().find(gDsnNewFixFormat);
        if (!source)
            return;
        db::Connection probe;
        // The trial must not create the database it is looking for, or a missing one would seem to
        // be present. The probe is a local connection, so gCnn is not disturbed.
        source->createIfMissing = false;
        probe.open(*source);
        gFixFormatAllowed = -1;
    } catch (const Error &) {
    }
}

} // namespace

void LoadSysValues()
{
    // Declared outside the try block because the loadByte calls at the end still read from the
    // same row.
    db::Recordset rs;
    try {
        rs.open(gCnn, QStringLiteral(R"(SELECT * FROM "SysValues")"));
        // These three are kept as variants and may be Null. AddressLine3 passes through required,
        // so a Null there ends the load with the message box.
        gLabName = rs.value(u"LabName");
        gAddressLine1 = rs.value(u"AddressLine1");
        gAddressLine2 = rs.value(u"AddressLine2");
        gAddressLine3 = required(rs.value(u"AddressLine3")).toString();
        gEntryDate = required(rs.value(u"EntryDate")).toDate();
        gActiveShiftId = qint32(toWhole(rs.value(u"ActiveShiftId"), INT32_MIN, INT32_MAX));
        // The name is blanked because it belongs to the shift id loaded before;
        // LookUpActiveShiftName fills it in afterwards.
        gActiveShiftName = QString();
        // Each load sets the report period back to the single day of the entry date.
        gReportDateFrom = gEntryDate;
        gReportDateTo = gEntryDate;
        gTopMargin = qint32(toWhole(rs.value(u"TopMargin"), INT32_MIN, INT32_MAX));
        gPrintOnLetterPad = toBoolean(rs.value(u"PrintOnLetterPad"));
        gPatientSlipStyle = quint8(toWhole(rs.value(u"PatientSlipStyle"), 0, 255));
        gStockControl = toBoolean(rs.value(u"StockControl"));
        gDsnNewFixFormat = required(rs.value(u"DsnNewFixFormat")).toString();
        gForceBackupOnShiftChange = toBoolean(rs.value(u"ForceBackupOnShiftChange"));
        gDirectLab = toBoolean(rs.value(u"DirectLab"));
        gConsultantName = rs.text(u"ConsultantName");
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Lab Name Get Error"), ui::Style::Information);
        return;
    }

    probeFixFormatSource();

    // The second connection: the same database, left closed for whoever reopens it.
    gCnnJet.setDataSource(gCnn.dataSource());

    loadByte(rs, "SlipSerialType", gSlipSerialType);
    loadByte(rs, "ResultHeadBoxShape", gResultHeadBoxShape);
    loadByte(rs, "ResultHeadBoxLineStyle", gResultHeadBoxLineStyle);
    loadByte(rs, "ResultHeadBoxHeight", gResultHeadBoxHeight);
    loadByte(rs, "ResultHeadBoxWidth", gResultHeadBoxWidth);
}

void LookUpActiveShiftName()
{
    db::Recordset rs;
    rs.open(gCnn, QStringLiteral(R"(SELECT * FROM "Shifts")"));
    // Without a matching shift the name stays as it was, which after LoadSysValues is the empty
    // text.
    if (rs.find(db::Criteria::equals(QStringLiteral("ShiftId"), gActiveShiftId)))
        gActiveShiftName = rs.value(u"ShiftName");
}

} // namespace lab
