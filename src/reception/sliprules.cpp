#include "reception/sliprules.h"

#include "common/formatagetext.h"
#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/values.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "reception/arlabreceipt0.h"
#include "reception/arlabreceipt1.h"
#include "reception/arlabreceipt2.h"
#include "reception/arlabreceipt3.h"

namespace lab::reception {

using lab::text::Currency;

void setSlipPage(report::Report &slip, int printWidth)
{
    report::PageSettings &page = slip.pageSettings();
    page.paper = QPageSize::A4;
    page.orientation = QPageLayout::Portrait;
    page.leftMargin = page.rightMargin = 200;
    page.topMargin = page.bottomMargin = 360;
    slip.setPrintWidth(printWidth);
}

double numericValue(const QString &text)
{
    return lab::text::val(text);
}

Currency moneyOf(const report::Field *field)
{
    const QVariant &v = field->value();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::fromDouble(numericValue(field->text()));
}

void setHeaderCaptions(report::Report &slip)
{
    slip.label(u"lblLabName")->setCaption(gLabName.toString());
    slip.label(u"lblAdd1")->setCaption(gAddressLine1.toString());
    slip.label(u"lblAdd2")->setCaption(gAddressLine2.toString());
    slip.label(u"lblAdd3")->setCaption(gAddressLine3);
}

void nextSerial(report::Label *serial)
{
    serial->setCaption(lab::text::shortestText(numericValue(serial->caption()) + 1) + QLatin1Char('.'));
}

QString sexText(const QVariant &male)
{
    return isTrue(male) ? QStringLiteral("Male") : QStringLiteral("Female");
}

void sexTextRule(report::Field *male)
{
    male->setText(sexText(male->value()));
}

void emptyAgeRule(report::Field *age)
{
    if (db::isNullValue(age->value()))
        age->setText(QString());
}

QString ageInWords(const QString &age)
{
    try {
        return FormatAgeText(age);
    } catch (const lab::Error &) {
        return age.trimmed();
    }
}

QString patientDetailsLine(const QString &name, const QString &age, const QString &sex)
{
    return name.trimmed() + QLatin1Char(' ') + ageInWords(age) + QLatin1Char(' ') + sex;
}

QString ageSexLine(const QString &age, const QString &sex, const QString &sexCaption)
{
    if (numericValue(age) < 0)
        return QString();
    return QStringLiteral("Age: ") + ageInWords(age) + sexCaption + sex;
}

bool customerLineRule(report::Field *title, report::Label *caption)
{
    if (!title->text().isEmpty())
        return true;
    caption->setVisible(false);
    title->setVisible(false);
    return false;
}

void phoneLineRule(report::Field *phone, report::Label *caption)
{
    const bool shown = !phone->text().isEmpty();
    caption->setVisible(shown);
    phone->setVisible(shown);
}

void splitDateTime(const QVariant &value, report::Field *date, report::Field *time)
{
    if (db::isNullValue(value)) {
        date->setText(QString());
        time->setText(QString());
        return;
    }
    QDateTime dt = value.toDateTime();
    if (value.typeId() == QMetaType::QString)
        dt = lab::text::parseDateTime(value.toString()).value_or(QDateTime());
    if (!dt.isValid())
        throw Error(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
    date->setText(lab::text::formatDate(dt.date()));
    time->setText(lab::text::formatTime(dt.time()));
}

void discountBlockRule(report::Field *amount, report::Field *reason, report::Label *caption, report::Shape *frame)
{
    const bool shown = numericValue(amount->text()) != 0;
    amount->setVisible(shown);
    reason->setVisible(shown);
    caption->setVisible(shown);
    frame->setVisible(shown);
}

void refundRule(report::Field *due, std::initializer_list<report::Label *> captions)
{
    if (moneyOf(due) >= Currency())
        return;
    due->font().bold = true;
    due->font().italic = true;
    for (report::Label *caption : captions)
        caption->setCaption(QStringLiteral("Refundable Rs."));
}

bool addOtherCharges(report::Field *total, report::Field *otherCharges)
{
    if (numericValue(otherCharges->text()) == 0)
        return false;
    total->setValue(QVariant::fromValue(moneyOf(total) + moneyOf(otherCharges)));
    return true;
}

std::shared_ptr<db::Recordset> openSlipRows(db::Connection &connection, const QVariant &entrySerial)
{
    auto rows = std::make_shared<db::Recordset>();
    // In booking order: a view's own order does not bind the query over it.
    rows->open(connection,
               QStringLiteral(R"(SELECT * FROM "vTestEntryWithDetails" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"),
               {entrySerial});
    return rows;
}

std::unique_ptr<report::Report> createSlipLayout(int slipStyle)
{
    switch (slipStyle) {
    case 0:
        return std::make_unique<ARLabReceipt0>();
    case 1:
        return std::make_unique<ARLabReceipt1>();
    case 2:
        return std::make_unique<ARLabReceipt3>();
    case 3:
        return std::make_unique<ARLabReceipt2>();
    default:
        return nullptr;
    }
}

void applyLetterHeadChanges(report::Report &slip, int topMargin)
{
    for (const char16_t *name : {u"lblLabName", u"lblAdd1", u"lblAdd2", u"lblAdd3"})
        slip.label(name)->setVisible(false);
    slip.ReportHeader->setHeight(qRound(slip.ReportHeader->height() + topMargin / 3.0));
}

void sendSlip(std::unique_ptr<report::Report> slip, std::shared_ptr<db::Recordset> rows, bool print)
{
    report::closePreview(slip->name());
    slip->dataControl().setRecordset(std::move(rows));
    if (print)
        report::printDirect(*slip);
    else
        report::showPreview(std::move(slip));
}

} // namespace lab::reception
