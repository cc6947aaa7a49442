#include "sheets/serology/fwidal.h"

#include "sheets/serology/serologyboxes.h"

#include <QGridLayout>
#include <QLabel>

namespace lab::serology {

namespace {

SheetDescription widal()
{
    SheetDescription d = titreSheet("tblWidal", 1);
    // O, H, A and B, each moving on to the next; B to the save button.
    for (int i = 0; i < 4; ++i)
        d.boxes << titreBox("1 : ", i < 3 ? i + 1 : SheetFocus::SaveButton, true);
    // The dilution cells carried here keep their text: no code expands in them.
    SheetBox carrier;
    carrier.initialText = QStringLiteral("1:");
    carrier.hint = QString::fromLatin1(NegativeHint);
    for (int i = 4; i < FWidal::RemarksBox; ++i)
        d.boxes << carrier;
    SheetBox remarks = remarksBox();
    remarks.hint = QStringLiteral("0 = Negative. 1 = Positive. 2 = Negative for current infection.");
    const auto code = [](const char *key, const char *text) {
        return OneKeyCode{QString::fromLatin1(key), QString::fromLatin1(text), SheetFocus::SaveButton, true, false};
    };
    remarks.codes = {code("0", "Negative."), code("1", "Positive."), code("2", "Negative for current infection.")};
    d.boxes << remarks;
    return d;
}

} // namespace

FWidal::FWidal(QWidget *parent)
    : ResultSheet(widal(), parent)
{
    // Two rows of two titres under their antigens' headings, the remarks
    // below; the carried dilution cells are neither shown nor reachable.
    auto *grid = qobject_cast<QGridLayout *>(layout()->itemAt(0)->layout());
    for (int i = 0; i < fieldCount(); ++i) {
        grid->removeWidget(testField(i));
        grid->removeWidget(fieldCaption(i));
        if (isCarrier(i)) {
            testField(i)->hide();
            testField(i)->setFocusPolicy(Qt::NoFocus);
            fieldCaption(i)->hide();
        }
    }
    auto *typhi = new QLabel(QStringLiteral("Salmonella  Typhil"), this);
    typhi->setObjectName(QStringLiteral("Label1"));
    auto *paratyphi = new QLabel(QStringLiteral("S. Paratyphii"), this);
    paratyphi->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(typhi, 0, 0);
    grid->addWidget(paratyphi, 1, 0);
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(fieldCaption(i), i / 2, 1 + 2 * (i % 2), Qt::AlignRight);
        grid->addWidget(testField(i), i / 2, 2 + 2 * (i % 2));
    }
    grid->addWidget(fieldCaption(RemarksBox), 2, 0);
    grid->addWidget(testField(RemarksBox), 3, 0, 1, 5);
    grid->setColumnStretch(3, 0);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    resize(792, 491);
}

} // namespace lab::serology
