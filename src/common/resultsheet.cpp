#include "common/resultsheet.h"

#include "common/globals.h"
#include "platform/text/error.h"
#include "platform/ui/windowregistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>

namespace lab {

namespace {

Error noElement(const char *array, int i)
{
    return Error(ErrorCode::ItemNotFound, QStringLiteral("Control array element '") + QString::number(i)
                                              + QStringLiteral("' of ") + QString::fromLatin1(array)
                                              + QStringLiteral(" doesn't exist"));
}

// A box of one line or of several: the text goes through the box's own
// "text" property where it has one (ui::TextBox keeps its limit there).
QString textOf(const QWidget *box)
{
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(box); edit && box->metaObject()->indexOfProperty("text") < 0)
        return edit->toPlainText();
    return box->property("text").toString();
}

void setTextOf(QWidget *box, const QString &text)
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box); edit && box->metaObject()->indexOfProperty("text") < 0)
        edit->setPlainText(text);
    else
        box->setProperty("text", text);
}

} // namespace

ResultSheet::ResultSheet(QWidget *parent)
    : QDialog(parent)
{
    txtDetailSerial = new QLineEdit(this);
    txtDetailSerial->setObjectName(QStringLiteral("txtDetailSerial"));
    txtDetailSerial->hide();
}

int ResultSheet::addTestField(QWidget *box, QLabel *caption)
{
    const int i = int(txtTestFields.size());
    box->setObjectName(QStringLiteral("txtTestFields_") + QString::number(i));
    caption->setObjectName(QStringLiteral("lblFieldsCaption_") + QString::number(i));
    txtTestFields.append(box);
    lblFieldsCaption.append(caption);
    return i;
}

QWidget *ResultSheet::testField(int i) const
{
    if (i < 0 || i >= txtTestFields.size())
        throw noElement("txtTestFields", i);
    return txtTestFields[i];
}

QLabel *ResultSheet::fieldCaption(int i) const
{
    if (i < 0 || i >= lblFieldsCaption.size())
        throw noElement("lblFieldsCaption", i);
    return lblFieldsCaption[i];
}

QString ResultSheet::fieldText(int i) const
{
    return textOf(testField(i));
}

void ResultSheet::setFieldText(int i, const QString &text)
{
    setTextOf(testField(i), text);
}

bool ResultSheet::isFieldLocked(int i) const
{
    return testField(i)->property("readOnly").toBool();
}

void ResultSheet::setFieldLocked(int i, bool locked)
{
    testField(i)->setProperty("readOnly", locked);
}

void ResultSheet::setMember(const char *name, const QVariant &value)
{
    const QMetaObject *meta = metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0 || !meta->property(index).write(this, value))
        throw Error(ErrorCode::ItemNotFound, QString::fromLatin1(meta->className()) + QStringLiteral(" has no member ")
                                                 + QString::fromLatin1(name));
}

void ResultSheet::done(int result)
{
    QDialog::done(result);
    const QString window = gDirectLab ? QStringLiteral("frmEntTestDirect") : QStringLiteral("frmEntResultsFixFormat");
    if (QWidget *open = ui::WindowRegistry::instance().find(window)) {
        // Its window is still behind the sheet: the grid gets the focus as that window comes back.
        if (auto *grid = open->findChild<QWidget *>(QStringLiteral("grdTestResults")))
            grid->setFocus(Qt::OtherFocusReason);
    }
}

QLineEdit *ResultSheet::namedBox(const QString &objectName) const
{
    auto *box = findChild<QLineEdit *>(objectName);
    if (!box)
        throw Error(ErrorCode::ItemNotFound,
                    QString::fromLatin1(metaObject()->className()) + QStringLiteral(" has no box ") + objectName);
    return box;
}

void ResultSheet::setBoxText(const QString &objectName, const QString &text)
{
    namedBox(objectName)->setText(text);
}

QString ResultSheet::boxText(const QString &objectName) const
{
    return namedBox(objectName)->text();
}

ResultSheets &ResultSheets::instance()
{
    static ResultSheets sheets;
    return sheets;
}

void ResultSheets::registerSheet(const QString &name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

void ResultSheets::unregisterSheet(const QString &name)
{
    m_factories.remove(name);
}

ResultSheet *ResultSheets::create(const QString &name, QWidget *parent) const
{
    const auto it = m_factories.constFind(name);
    return it == m_factories.constEnd() ? nullptr : (*it)(parent);
}

} // namespace lab
