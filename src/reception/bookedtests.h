#pragma once
#include "platform/text/currency.h"
#include <QList>
#include <QObject>
#include <QVariant>
#include <functional>
class QTreeWidget;
namespace lab::widgets { class EditGrid; }
namespace lab::reception {
struct CounterTest { int testId = 0; QString categoryId; QString testName; text::Currency rate; QString testDetailFileName; };
struct CounterCategory { QString categoryId; QString categoryName; };
struct BookedLine { QVariant detailSerial; int testId = 0; QString testName; text::Currency rate; QString remarks; };
struct BookingHost {
    std::function<bool()> addMode, isManager, modifying;
    std::function<QString()> entrySerialText;
    std::function<void()> refuse, updateAmountTotal;
    std::function<bool()> duplicatesAllowed, changeRateTicked, fixedLengthCodes;
};
class BookedTests : public QObject {
public:
    BookedTests(widgets::EditGrid *grid, QTreeWidget *tree, BookingHost host, QObject *parent = nullptr) : QObject(parent), m_grid(grid) {}
    void setCatalogue(QList<CounterTest>, QList<CounterCategory>) {}
    void setCodeWidth(int w) { m_w = w; }
    int codeWidth() const { return m_w; }
    void SetupTestsGrid() {}
    void LoadTestsTree() {}
    void prepareNewEntry() {}
    void RefreshTestsGrid(const QList<BookedLine> &, int) {}
    text::Currency total() const { return {}; }
    QList<BookedLine> linesToSave() const { return {}; }
    QList<QVariant> detailSerialsToDelete() const { return {}; }
    QString refusalForSave() const { return {}; }
    void clearListFilled() {}
    int rowState(int) const { return 0; }
private:
    widgets::EditGrid *m_grid; int m_w = 4;
};
}
