/*
 * Forwards each layout pass to the inherited code, with axis 0 for horizontal and 1 for vertical,
 * and true both times because the stack is vertical whichever axis is handled.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/FieldCodec.h"

namespace sk::ui {

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

SK_REGISTER(VerticalLayoutGroup) {
    RegisterComponent<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
}

}  // namespace sk::ui
