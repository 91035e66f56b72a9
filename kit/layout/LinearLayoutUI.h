#pragma once
// Common flow of the vertical and horizontal layouts: children follow each
// other along one axis; those without a fixed size there share what the
// fixed ones (with their padding) leave.
#include "kit/core/ContainerUI.h"

class CLinearLayoutUI : public CContainerUI {
protected:
    explicit CLinearLayoutUI(bool horizontal) : horizontal_(horizontal) {}
    void LayoutFlow(const RECT& rc) override;

private:
    bool horizontal_;
};
