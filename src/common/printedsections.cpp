/*
 * Places the printed section that belongs to a fixed-format test code into a report's sub-report
 * holder. SetFixFormatSubReport finds the code's table row, takes the section name from that row
 * or from the layout number stored with the blood count, and has the registry build the section.
 * The holder then takes the section over, and the row's label settings are made on it there. The
 * registry is one object for the whole program, so a section's factory must be registered before a
 * sheet that needs it is filled.
 */
#include "common/printedsections.h"

#include "common/fixformats.h"
#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/report/controls.h"
#include "platform/report/report.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

#include <cmath>

namespace lab {

namespace {

// The layout number saved with the booked test's blood count. A count not
// saved yet prints the first layout; so does one that cannot be read, so
// that the rest of the report still prints.
double storedLayoutNumber(qint32 detailSerial)
{
    QVariant stored;
    try {
        stored = gCnn.scalar(QStringLiteral(R"(SELECT "ActiveFormat" FROM "tblCbc" WHERE "DetailSerial" = ?)"),
                             {detailSerial});
    } catch (const Error &) {
        return 0;
    }
    // A null value turns into empty text here, which reads as 0 like a count not saved yet.
    return bloodCountLayoutNumber(stored.toString());
}

// Only a whole number names a layout: a stored 2.5 is none of them.
QString bloodCountSectionFor(double layoutNumber)
{
    // The two tests also make the cast below exact: 2.5 differs from its floor 2, 7 is over the
    // bound, and a NaN is unequal to itself, so none of them reaches it.
    if (layoutNumber != std::floor(layoutNumber) || std::abs(layoutNumber) > 5)
        return {};
    return bloodCountSection(int(layoutNumber));
}

void applyLabelSettings(report::Report &section, const QList<LabelSetting> &settings)
{
    using Kind = LabelSetting::Kind;
    // Settings work in list order, and widths depend on it: doubling a label of width 100 and then
    // copying its width to a second label gives 200, while the opposite order gives the second
    // label 100.
    for (const LabelSetting &s : settings) {
        switch (s.kind) {
        case Kind::Caption: section.label(s.control)->setCaption(s.value); break;
        case Kind::Hidden: section.label(s.control)->setVisible(false); break;
        case Kind::DoubleWidth: {
            report::Label *label = section.label(s.control);
            label->setWidth(label->width() * 2);
            break;
        }
        // Here the value is the name of the label to measure, not a text to show.
        case Kind::WidthOf: section.label(s.control)->setWidth(section.label(s.value)->width()); break;
        case Kind::Member: section.setParameter(s.control, true); break;
        }
    }
}

} // namespace

PrintedSections &PrintedSections::instance()
{
    // Built at the first call, so a library may register from its own start-up code whatever the
    // order in which libraries are initialised.
    static PrintedSections sections;
    return sections;
}

void PrintedSections::registerSection(const QString &name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

void PrintedSections::unregisterSection(const QString &name)
{
    m_factories.remove(name);
}

bool PrintedSections::isRegistered(const QString &name) const
{
    return m_factories.contains(name);
}

std::unique_ptr<report::Report> PrintedSections::create(const QString &name, qint32 detailSerial) const
{
    // Looking up with constFind adds no empty entry for an unknown name. The factory runs on each
    // call, so two holders do not get one section through this table.
    const auto it = m_factories.constFind(name);
    return it == m_factories.constEnd() ? nullptr : (*it)(detailSerial);
}

double bloodCountLayoutNumber(const QString &stored)
{
    return text::val(stored);
}

bool SetFixFormatSubReport(report::SubReport *holder, const QString &code, double detailSerial)
{
    const FixFormat *row = fixFormat(code);
    if (!row)
        return false;
    // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The layout query and the
    // factory both get this one rounded serial, so they speak of the same booked test.
    const auto serial = qint32(text::roundHalfEven(detailSerial));
    const QString name = row->sectionByLayoutNumber() ? bloodCountSectionFor(storedLayoutNumber(serial)) : row->section;
    if (name.isEmpty())
        return false;
    std::unique_ptr<report::Report> section = PrintedSections::instance().create(name, serial);
    if (!section)
        return false;
    // The holder owns the section from here and the local pointer is empty, which is why the
    // settings reach it through the holder.
    holder->setReport(std::move(section));
    applyLabelSettings(*holder->report(), row->labels);
    return true;
}

} // namespace lab
