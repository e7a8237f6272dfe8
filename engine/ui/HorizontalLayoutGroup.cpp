/*
 * Lays children out in a row by handing each pass to the shared row-or-column code with isVertical
 * false.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/FieldCodec.h"

namespace sk::ui {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// For a row axis 1 runs across it, so the tallest child sets the height.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

SK_REGISTER(HorizontalLayoutGroup) {
    RegisterComponent<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
}

}  // namespace sk::ui
