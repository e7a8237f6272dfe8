#pragma once
#include <string>
#include <vector>

namespace sk {

// The sorting layers renderers draw in, back to front. "Default" (id 0) always exists. The table
// comes from "SortingLayers.json" in the assets folder when there is one:
//   {"layers": ["Background", "Default", "Foreground"]}
// (back to front; "Default" goes first when the file leaves it out), or from SetLayers.
// An id stays with its name while the table is the same; values give the drawing order.
class SortingLayer {
public:
    static constexpr int kDefaultId = 0;

    // -1 when there is no layer of that name.
    static int NameToID(const std::string& name);
    // "" for an unknown id.
    static std::string IDToName(int id);
    // Position back to front (Default's when the id is unknown).
    static int GetLayerValueFromID(int id);
    static std::vector<std::string> layerNames();

    // Replaces the table (names back to front); reading the assets file stops until Reload.
    static void SetLayers(const std::vector<std::string>& backToFront);
    // Reads the assets folder's table again (tests switching assets folders; start-up).
    static void Reload();

private:
    static void EnsureLoaded();
};

}  // namespace sk
