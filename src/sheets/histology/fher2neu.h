#pragma once

#include "common/resultsheet.h"

namespace lab::histology {

// The Her2/neu immunohistochemistry: a score typed into the result box
// becomes its verdict there and its standard description in the comments.
class FHer2Neu : public ResultSheet
{
    Q_OBJECT

public:
    explicit FHer2Neu(QWidget *parent = nullptr);

protected:
    void boxChanged(int i) override;
};

} // namespace lab::histology
