#pragma once

#include "common/recordeditor.h"

namespace lab::catalogue {

// The test categories: a code of up to three capitals and a name.
class frmEntTestsCategory : public RecordEditor
{
    Q_OBJECT

public:
    explicit frmEntTestsCategory(QWidget *parent = nullptr);

protected:
    void cmdDelete() override;
};

} // namespace lab::catalogue
