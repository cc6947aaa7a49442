#pragma once

#include "common/globals.h"
#include "common/recoveryhandover.h"
#include "platform/ui/windowregistry.h"

#include <QWidget>

namespace lab::test {

// Stands in for the recovery window: it remembers what the hand-over did to
// it, and the caller mode as it stood when it loaded and when it received.
class FakeRecoveryDesk : public QWidget, public RecoveryDesk
{
public:
    struct Record
    {
        int loads = 0;
        qint16 callerAtLoad = -1;
        qint16 callerAtReceive = -1;
        qint32 serial = 0;
        QString labNo;
        bool repaint = false;
        QString typing; // what the next window reports as being typed
    };

    static Record &record()
    {
        static Record r;
        return r;
    }
    static void install()
    {
        record() = Record();
        ui::WindowRegistry::instance().registerWindow<FakeRecoveryDesk>(RecoveryDesk::windowName());
    }

    explicit FakeRecoveryDesk(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        ++record().loads;
        record().callerAtLoad = gRecoveryCaller;
    }

    QString recoveryBeingTyped() const override { return record().typing; }
    void receiveVisit(qint32 entrySerial, const QString &labNo, bool repaint) override
    {
        Record &r = record();
        r.callerAtReceive = gRecoveryCaller;
        r.serial = entrySerial;
        r.labNo = labNo;
        r.repaint = repaint;
    }
};

} // namespace lab::test
