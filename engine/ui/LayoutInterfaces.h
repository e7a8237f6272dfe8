#pragma once
// The layout contracts: elements report their sizes, controllers place and size rect transforms.

namespace sk::ui {

// Sizes a layout group or size fitter reads. Negative flexible (and min/preferred) sizes mean
// "not set"; among several elements of one object the highest priority wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0.f; }
    virtual float preferredWidth() const { return 0.f; }
    virtual float flexibleWidth() const { return -1.f; }
    virtual float minHeight() const { return 0.f; }
    virtual float preferredHeight() const { return 0.f; }
    virtual float flexibleHeight() const { return -1.f; }
    virtual int layoutPriority() const { return 0; }
};

// Sets the size and place of rect transforms: the horizontal axis for the whole tree first, then
// the vertical one (heights may depend on widths, as wrapped text does).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls its children (layout groups).
class ILayoutGroup : public ILayoutController {};
// Controls its own rect transform (size fitters); runs before the groups of the same object.
class ILayoutSelfController : public ILayoutController {};

// An element that layout groups leave where it is.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace sk::ui
