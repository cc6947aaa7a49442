/*
 * Sets the texts and visibility of controls that patient layouts have in common, on fields the
 * caller hands over or, for the heading, on labels found by name. The smaller text functions feed
 * the larger ones: the age and sex line checks the age as a number, then has it put into words.
 */
#include "common/patientreport.h"

#include "common/formatagetext.h"
#include "common/globals.h"
#include "platform/db/values.h"
#include "platform/report/report.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

namespace lab {

using lab::text::Currency;

double numericValue(const QString &text)
{
    return lab::text::val(text);
}

Currency moneyOf(const report::Field *field)
{
    const QVariant &v = field->value();
    // A value already in Currency is returned as it is; any other goes through the printed text
    // and double, so there the field's output format can affect the amount.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::fromDouble(numericValue(field->text()));
}

void setHeaderCaptions(report::Report &layout)
{
    layout.label(u"lblLabName")->setCaption(gLabName.toString());
    layout.label(u"lblAdd1")->setCaption(gAddressLine1.toString());
    layout.label(u"lblAdd2")->setCaption(gAddressLine2.toString());
    layout.label(u"lblAdd3")->setCaption(gAddressLine3);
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

QString ageSexLine(const QString &age, const QString &sex, const QString &sexCaption)
{
    if (numericValue(age) < 0)
        return QString();
    return QStringLiteral("Age: ") + ageInWords(age) + sexCaption + sex;
}

void phoneLineRule(report::Field *phone, report::Label *caption)
{
    // Both controls are set either way, so a record with a phone shows them again after one
    // without.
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
    // Raised before either field is touched: a text that does not parse, or a value of another
    // type that gives no date-time, leaves both with their earlier texts.
    if (!dt.isValid())
        throw Error(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
    date->setText(lab::text::formatDate(dt.date()));
    time->setText(lab::text::formatTime(dt.time()));
}

} // namespace lab
