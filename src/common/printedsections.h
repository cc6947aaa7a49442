#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace lab::report {
class Report;
class SubReport;
} // namespace lab::report

namespace lab {

// A printed section: the small layout of a result sheet that prints one
// booked test's row of its result table inside the patient report's detail
// row. It is told that row's DetailSerial when it is made and reads its row
// itself (on gCnn) when its run starts; nothing it prints comes from a
// report object it shares with others, so any layout holding it prints the
// right row.
//
// A Boolean member a code sets on its section (the semen section's
// gBlnMorphologyYesNo) is a report parameter of that name, read by the
// section's hooks with `parameter(name).toBool()`; a new section has none.
class PrintedSections
{
public:
    using Factory = std::function<std::unique_ptr<report::Report>(qint32 detailSerial)>;

    static PrintedSections &instance();

    // The libraries that hold sections register them when the program
    // starts; a second registration of a name replaces the first.
    void registerSection(const QString &name, Factory factory);
    void unregisterSection(const QString &name);
    bool isRegistered(const QString &name) const;

    // A new section of that name for the booked test; null when none is registered.
    std::unique_ptr<report::Report> create(const QString &name, qint32 detailSerial) const;

private:
    PrintedSections() = default;

    QHash<QString, Factory> m_factories;
};

// The blood count's layout number as a stored text gives it: the number the
// text begins with (blanks before it skipped), 0 for an empty text or one
// that does not begin with a number. "3.0" reads 3, "2.5" reads 2.5.
double bloodCountLayoutNumber(const QString &stored);

// Places in `holder` a new section for a booked test of a fixed-format
// code, chosen by the code table (the blood count's by the layout number
// stored with its result), and makes the code's label settings on it.
// Returns whether a section was placed; nothing is placed, and `holder` is
// left as it was, for a code not in the table, a layout number other than
// 0 to 5, or a section no library has registered.
bool SetFixFormatSubReport(report::SubReport *holder, const QString &code, double detailSerial);

} // namespace lab
