/*
 * Arranges children in a grid of equal cells and reports the size such a grid needs. The two
 * Calculate methods turn the child count and the constraint into columns and rows, then into
 * lengths for the parent layout. The horizontal set pass only sizes the children; the vertical one
 * places them on both axes, since a flexible grid needs the final width and height. The order is
 * therefore horizontal input, horizontal set, vertical input, vertical set.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {
namespace {
// Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, and no children give 0.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren_.size());
    const int cc = std::max(1, constraintCount);
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = cc;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, cc);
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children have a root of about 3.16, so 4 columns are
        // preferred, while one column is the minimum.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float h = static_cast<float>(padding.horizontal());
    // The sum gives each column a gap, and the last has none, hence the subtraction: 3 columns of
    // 100 with spacing 10 need 3 * 110 - 10 = 320 plus padding. Minimum and preferred differ only
    // for a flexible grid.
    SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          h + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1.f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    const int cc = std::max(1, constraintCount);
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, cc);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = cc;
    } else {
        // Reads the current width, so the horizontal pass must have settled it before the rows are
        // counted.
        float width = RectSize(0);
        // Adding one gap makes up for the last column having none: an inner width of 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from
        // losing a column that just fits.
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) +
                                                                   spacing.x + 0.001f) /
                                                                  (cellSize.x + spacing.x))));
        minRows = CeilDiv(count, cellCountX);
    }
    float space = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1.f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes first; the places follow on the vertical pass, once every size is known.
        for (RectTransform* rt : rectChildren_) {
            // With both anchors on the parent's upper left corner, the size delta is the child's
            // size itself, whatever the parent measures.
            rt->setAnchorMin({0.f, 1.f});
            rt->setAnchorMax({0.f, 1.f});
            rt->setSizeDelta(cellSize);
        }
        return;
    }
    // std::clamp below needs an upper bound of at least 1, which an empty group would not give.
    if (count == 0) return;
    float width = RectSize(0), height = RectSize(1);
    int cellCountX = 1, cellCountY = 1;
    const int cc = std::max(1, constraintCount);
    auto fit = [](float space, float cell, float gap) {
        if (cell + gap <= 0.f) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = cc;
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = cc;
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        cellCountX = fit(width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        cellCountY = fit(height - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
    }
    // The corner values encode two flags: the remainder by 2 means right, the quotient means
    // lower. LowerRight is 3, so both are 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // The block actually occupied, which is what gets aligned: 2 children in a grid of 3 fixed
        // columns take up 2 columns, not 3.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }
    Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                     static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            // Child 4 in rows of 3 lands in column 1, row 1; with a vertical start axis the
            // quotient and remainder swap roles.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index inside the occupied block: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* rt = rectChildren_[static_cast<std::size_t>(i)];
        SetChildAlongAxis(rt, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x, 1.f);
        SetChildAlongAxis(rt, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y, 1.f);
    }
}

SK_REGISTER(GridLayoutGroup) {
    using G = GridLayoutGroup;
    RegisterComponent<G, LayoutGroup>("GridLayoutGroup")
        .Field("startCorner", &G::startCorner)
        .Field("startAxis", &G::startAxis)
        .Field("cellSize", &G::cellSize)
        .Field("spacing", &G::spacing)
        .Field("constraint", &G::constraint)
        .Field("constraintCount", &G::constraintCount);
}

}  // namespace sk::ui
