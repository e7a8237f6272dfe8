#include "engine/ui/LayoutElement.h"

#include "engine/core/FieldCodec.h"

namespace sk::ui {

SK_REGISTER(LayoutElement) {
    using L = LayoutElement;
    RegisterComponent<L, Behaviour>("LayoutElement")
        .Property("ignoreLayout", &L::ignoreLayout, &L::setIgnoreLayout)
        .Property("minWidth", &L::minWidth, &L::setMinWidth)
        .Property("minHeight", &L::minHeight, &L::setMinHeight)
        .Property("preferredWidth", &L::preferredWidth, &L::setPreferredWidth)
        .Property("preferredHeight", &L::preferredHeight, &L::setPreferredHeight)
        .Property("flexibleWidth", &L::flexibleWidth, &L::setFlexibleWidth)
        .Property("flexibleHeight", &L::flexibleHeight, &L::setFlexibleHeight)
        .Property("layoutPriority", &L::layoutPriority, &L::setLayoutPriority);
}

}  // namespace sk::ui
