#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace sk::ui {

// Sizes set by hand for the layout group above (-1: not set), or taking the object out of it.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void setIgnoreLayout(bool v) { ignoreLayout_ = v; }
    float minWidth() const override { return minWidth_; }
    void setMinWidth(float v) { minWidth_ = v; }
    float preferredWidth() const override { return preferredWidth_; }
    void setPreferredWidth(float v) { preferredWidth_ = v; }
    float flexibleWidth() const override { return flexibleWidth_; }
    void setFlexibleWidth(float v) { flexibleWidth_ = v; }
    float minHeight() const override { return minHeight_; }
    void setMinHeight(float v) { minHeight_ = v; }
    float preferredHeight() const override { return preferredHeight_; }
    void setPreferredHeight(float v) { preferredHeight_ = v; }
    float flexibleHeight() const override { return flexibleHeight_; }
    void setFlexibleHeight(float v) { flexibleHeight_ = v; }
    int layoutPriority() const override { return layoutPriority_; }
    void setLayoutPriority(int v) { layoutPriority_ = v; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.f, minHeight_ = -1.f;
    float preferredWidth_ = -1.f, preferredHeight_ = -1.f;
    float flexibleWidth_ = -1.f, flexibleHeight_ = -1.f;
    int layoutPriority_ = 1;
};

}  // namespace sk::ui
