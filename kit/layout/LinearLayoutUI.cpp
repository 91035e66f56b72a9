/*
 * Hands the visible, non-floating children to LinearFlow and gives each the rectangle at its own
 * index, so both lists must be filled in step.
 */
#include "kit/layout/LinearLayoutUI.h"

#include <vector>

void CLinearLayoutUI::LayoutFlow(const RECT& rc) {
    std::vector<CControlUI*> flow;
    std::vector<LayoutChild> children;
    for (CControlUI* item : items_) {
        if (!item->IsVisible() || item->IsFloat()) continue;
        flow.push_back(item);
        children.push_back(item->GetLayoutChild());
    }
    const std::vector<RECT> placed = LinearFlow(children, rc, horizontal_);
    for (std::size_t i = 0; i < flow.size(); ++i) flow[i]->SetPos(placed[i]);
}
