#pragma once

#include "common/reportcriteria.h"

#include <QList>
#include <QStringList>

class QRadioButton;

namespace lab::reports {

// The window of the price and normal-range lists: the tests of one category
// or of all (ticked on open), with option buttons Option1, Option2, ...
// choosing the layout; the last is chosen on open. Choosing another marks
// the criteria changed.
class TestListWindow : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    // The chosen layout, from 1.
    int chosenLayout() const;

    QList<QRadioButton *> layoutOptions;

protected:
    TestListWindow(const QString &windowName, const QString &title, const QStringList &optionCaptions, QWidget *parent);

    // `SELECT * FROM "vTestsCategoryWise" WHERE ` followed by `condition`
    // and the category's (when one is chosen), ordered by category and
    // name when `byCategory` and all categories are shown, else by name.
    static ReportQuery listQuery(const ReportCriteria &criteria, const QString &condition, bool byCategory);
};

} // namespace lab::reports
